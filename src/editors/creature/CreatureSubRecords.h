#pragma once
// The records that hang off one spawn or one template besides the template's own lists,
// without widgets: a spawn selected in the spawn list (its record, its waypoints, its addon),
// the on-kill reputation, and the model search of the model info tab.
#include "binding/EditorSet.h"
#include "binding/EditorState.h"
#include "binding/LoadBatch.h"
#include "binding/RecordSnapshot.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace orv::db {
class Connection;
}

namespace orv::creature {

namespace names {
inline const QString movementList = QStringLiteral("lvcmMovement");
inline const QString movementScriptList = QStringLiteral("lvcmsCreatureMovementScript");
inline const QString modelList = QStringLiteral("lvCreatureModelSearch");
} // namespace names

// The first row of `sql` into the editors "ed"/"cb" + alias; with no row, the text editors of
// the result's columns are emptied and their check boxes cleared.
void loadFirstRow(db::Connection& conn, binding::EditorSet& editors, const QString& alias, const QString& sql);

// The eighteen waypoint columns in list order (id, point, position_x ... model2).
const QStringList& movementColumns();

// A spawn's records, read as part of a batch: the statements for the spawn whose guid the SQL
// expression `guid` gives (a number, or a subquery finding it), and, once the batch ran, its
// `creature` row into "cl", its waypoints into the waypoint list and its `creature_addon` row
// into "ca" (emptied when it has none). A failing read raises an OrvError: message 86 for the
// spawn, 139 for the addon, then "\n\r" and the error's own text; what was read before stays.
struct SpawnReads {
    int spawn = -1, waypoints = -1, addon = -1;
};
SpawnReads addSpawnReads(binding::LoadBatch& batch, const QString& guid);
void applySpawnReads(const binding::LoadBatch& batch, const SpawnReads& reads, binding::EditorSet& editors);
// The tables those reads select from.
QList<binding::TableRef> spawnTables();

// The on-kill reputation of the template `entry` into "ck" (emptied when it has none); nothing
// for a blank entry. The entry is sent as a quoted string. Errors come with message 86.
void loadOnKillReputation(db::Connection& conn, binding::EditorSet& editors, const QString& entry);

// The model search's clause: "WHERE (`modelid` >= L) AND (`modelid` <= H)" for a range,
// "WHERE (`modelid` in (list))" for a list, empty for a blank text. Anything else than numbers
// is refused (OrvError) before it reaches the server.
QString modelSearchClause(const QString& text);
QString modelSearchStatement(const QString& clause);
// The columns of the model list.
const QStringList& modelColumns();
// The models the model info tab searches when it is shown: the selected spawn's own model
// when it has one (not 0), else the template's modelid_A and modelid_H that are neither empty
// nor "0", joined by ",".
QString modelsToShow(bool spawnSelected, const QString& spawnModel, const QString& modelA, const QString& modelH);

// A part of the creature's record that is loaded on its own, after the creature: the editors
// and lists holding it (its part of the creature's edits) and the tables of its stored rows
// (TableRef::sql(), as the record parts name them).
struct LoadedPart {
    binding::EditorState::Scope editors;
    QStringList tables;
};
// The selected spawn's records: the spawn, its addon, its waypoints, its gossip, the gossip's
// text and that text's translations.
const LoadedPart& spawnPart();
// The gossip's text and its translations (loaded by the side button of edcgtextid); the
// text's own id, which the program keeps under the gossip's textid, is no edit.
const LoadedPart& npcTextPart();
// The translations alone (loaded by the side button of edlxentry).
const LoadedPart& npcTextLocalesPart();
// The stored rows of the selected spawn's records, keyed by the spawn's guid (edclguid), the
// gossip's textid and the translations' entry (the textid when edlxentry holds none); empty
// without a spawn.
QList<binding::RecordPart> creatureSpawnParts(const binding::EditorSet& editors);
// The same six parts always (creature, creature_addon, creature_movement, npc_gossip, npc_text,
// locales_npc_text), keyed by SQL expressions (numbers or subqueries); a part whose key is
// empty has an empty condition.
QList<binding::RecordPart> spawnPartsOf(const QString& guid, const QString& text, const QString& localeEntry);
// spawnPartsOf() with the keys the editors hold.
QList<binding::RecordPart> spawnPartsNamedBy(const binding::EditorSet& editors);

// Message `number`, "\n\r", then `error`.
QString subRecordError(int number, const QString& error);

} // namespace orv::creature
