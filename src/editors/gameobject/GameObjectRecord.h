#pragma once
// Loading one game object into the game object editors, without widgets: the template row,
// its spawns and its loot rows, over an EditorSet holding the editors ("edgt", "edgl", "edgo")
// and the lists by name.
#include "editors/kit/NumericFilter.h"
#include "binding/EditorSet.h"
#include "binding/RecordSnapshot.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace orv::db {
class Connection;
}

namespace orv::gameobject {

namespace names {
inline const QString entry = QStringLiteral("edgtentry");
inline const QString type = QStringLiteral("edgttype");
inline const QString locationList = QStringLiteral("lvglGOLocation");
inline const QString lootList = QStringLiteral("lvgoGOLoot");
inline const QString scriptList = QStringLiteral("lvgbButtonScript");
inline const QString spawnGuid = QStringLiteral("edglguid");
} // namespace names

// The template's data field editor holding its loot id for the type in the editors
// ("edgtdata1" for chests and fishing holes); empty for a type without loot.
QString lootKeyEditor(const binding::EditorSet& editors);
// The loot id of the template in the editors: the text of its loot field read as a number
// (0 when it is none); nullopt for a type without loot.
std::optional<qint64> lootKey(const binding::EditorSet& editors);

// The columns of the spawn list: guid, id, map, position_x, position_y, position_z, orientation.
const QStringList& locationColumns();
// The spawns of a template for the spawn list.
QString locationStatement(qint64 entry);
// The loot rows of a loot id with their item's name.
QString lootStatement(qint64 lootId);

// A spawn selected in the spawn list: its `gameobject` row into the "gl" editors (emptied when
// it is gone); nothing for a guid below 1. Errors come as message 90, LF, CR, the error.
void loadSpawn(db::Connection& conn, binding::EditorSet& editors, qint64 guid);

// Load game object (entry N): ClearEditors for the game object kind; nothing more when N < 1.
// Otherwise the template row into the "gt" editors (message 88 when there is none), then the
// spawn list and the loot list of the template's loot id. An error is raised as an OrvError
// whose text is message 89, LF, CR and the error's own text; a missing template ends the load
// at once, a failing list is reported after the other list was filled. Returns the type.
int loadGameObject(db::Connection& conn, binding::EditorSet& editors, int entry);

// What loadGameObjectWithFirstSpawn() read besides the editors.
struct GameObjectLoaded {
    int type = 0;
    qint64 firstSpawn = 0;          // the guid of the spawn shown (0: none)
    QString spawnError;             // its records' failure (as loadSpawn raises it)
    binding::RecordSnapshot stored; // gameObjectRecordParts() with that spawn's script rows
};
// loadGameObject() with every read sent in one batch: the spawn list ordered by guid, the
// first spawn into the "gl" editors with its script rows in the script list, and the stored
// rows for the check before a script runs.
GameObjectLoaded loadGameObjectWithFirstSpawn(db::Connection& conn, binding::EditorSet& editors, int entry);
// Message 89, LF, CR, then `error`.
QString loadErrorText(const QString& error);

// The stored rows of the game object the editors hold: its template, its loot rows and the
// script rows of the spawn `scriptGuid` (none when empty or 0).
QList<binding::RecordPart> gameObjectRecordParts(const binding::EditorSet& editors, const QString& scriptGuid);

// The entry of the entry editor's side button (the kit's rule).
using editors::entryButtonValue;

} // namespace orv::gameobject
