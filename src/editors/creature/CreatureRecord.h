#pragma once
// Loading one creature into the creature editors, without widgets: the creature_template row
// and the four facts of it that decide which further lists a creature has. Works over an
// EditorSet holding the creature editors ("edct"...).
#include "editors/kit/NumericFilter.h"
#include "binding/EditorSet.h"
#include "binding/RecordSnapshot.h"
#include <QList>
#include <QString>

namespace orv::db {
class Connection;
}

namespace orv::creature {

namespace names {
inline const QString entry = QStringLiteral("edctEntry");
inline const QString equipment = QStringLiteral("edctequipment_id");
inline const QString locationList = QStringLiteral("lvclCreatureLocation");
inline const QString lootList = QStringLiteral("lvcoCreatureLoot");
inline const QString pickpocketList = QStringLiteral("lvcoPickpocketLoot");
inline const QString skinList = QStringLiteral("lvcoSkinLoot");
inline const QString vendorList = QStringLiteral("lvcvNPCVendor");
inline const QString trainerList = QStringLiteral("lvcrNPCTrainer");
inline const QString eventAIList = QStringLiteral("lvcnEventAI");
} // namespace names

// One of the creature's row lists: its table, the editor alias of its rows, its list and the
// template editor holding its key (empty: the creature's entry).
struct CreatureRowTable {
    QString table;
    QString alias;
    QString list;
    QString keyEditor;
};
// The three loot lists, the vendor and the trainer list, in this order.
const QList<CreatureRowTable>& creatureRowTables();
// The statement filling a row list for `key` (the loot and vendor rows with the item's name).
QString rowListStatement(const CreatureRowTable& t, qint64 key);
// The columns of the spawn list: guid, id, map, position_x, position_y, position_z, orientation.
const QStringList& locationColumns();
// The spawns of a template for the spawn list.
QString locationStatement(qint64 entry);
// A spawn selected in the spawn list: its `creature` row into the "cl" editors (emptied when
// there is none); nothing for a guid below 1.
void loadSpawn(db::Connection& conn, binding::EditorSet& editors, qint64 guid);

// The caption of the trainer list's last column, which shows each row's spell name.
QString spellNameCaption();

// What the template row says about the creature's further lists.
struct CreatureFacts {
    bool vendor = false;      // npcflag has bit 128
    bool trainer = false;     // npcflag has bit 16
    bool eventAI = false;     // AIName is "EventAI", letter case included
    bool equipment = false;   // equipment_id is not 0
};

// The facts of a template row's npcflag, AIName and equipment_id as stored.
CreatureFacts creatureFacts(qint64 npcflag, const QString& aiName, qint64 equipmentId);

// Load creature (entry N): ClearEditors for the creature kind; nothing more when N < 1.
// Otherwise the template row into the "ct" editors (message 81 when there is none), then the
// spawn list, the three loot lists by the template's loot ids, the vendor rows of a vendor and the trainer
// rows (with their spell names) of a trainer, the equipment template of an equipped creature and
// the template addon, and the key editors of the row tabs preset.
// An error is raised as an OrvError whose text is message 82, LF, CR and the error's own
// text; a missing template ends the load at once, a failing list is reported after the
// other lists were filled.
CreatureFacts loadCreature(db::Connection& conn, binding::EditorSet& editors, int entry);

// Message 82, LF, CR, then `error`.
QString loadErrorText(const QString& error);

// The stored rows of the creature the editors hold, as its load reads them: the template, its
// loot, vendor and trainer rows, its equipment, its template addon, its Event AI rows, and the
// records of the selected spawn (creatureSpawnParts) (empty without an entry).
QList<binding::RecordPart> creatureRecordParts(const binding::EditorSet& editors);

// The entry of the entry editor's side button (the kit's rule).
using editors::entryButtonValue;

} // namespace orv::creature
