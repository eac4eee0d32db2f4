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
// One row list of a creature, declared once: its table, the alias of its editors, its list, the
// template editor holding its key (empty: the creature's entry), its tab and the columns its
// rows write (empty: the loot columns).
struct CreatureRowTable {
    QString table;
    QString alias;
    QString list;
    QString keyEditor;
    QString page;
    QStringList columns{};
};
// The three loot lists, the vendor and the trainer list, in this order.
const QList<CreatureRowTable>& creatureRowTables();
// The columns of the spawn list: guid, id, map, position_x, position_y, position_z, orientation.
const QStringList& locationColumns();

// The caption of the trainer list's last column, which shows each row's spell name.
QString spellNameCaption();

// What the template row says about the creature's further lists.
struct CreatureFacts {
    bool vendor = false;    // npcflag has bit 128
    bool trainer = false;   // npcflag has bit 16
    bool eventAI = false;   // AIName is "EventAI", letter case included
    bool equipment = false; // equipment_id is not 0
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

// What a load reads besides the template's tabs.
struct CreatureLoadWith {
    bool firstSpawn = false;     // the first spawn's records and gossip (the spawn of the lowest guid)
    bool storedRows = false;     // the creature's stored rows, exactly, for the check before a script runs
    QStringList* sent = nullptr; // receives the statements of the batch
};
struct CreatureLoaded {
    CreatureFacts facts;
    qint64 firstSpawn = 0;          // its guid (0: none, or not asked)
    QString spawnError;             // its records' failure (as loadSelectedSpawn raises it)
    binding::RecordSnapshot stored; // the stored rows of creatureRecordParts()
};
// loadCreature() with those reads: every statement of the load sent to the server in one
// batch (one round trip once the tables' layouts are known). The spawn list is ordered by guid.
CreatureLoaded loadCreature(db::Connection& conn, binding::EditorSet& editors, int entry, const CreatureLoadWith& with);
// A spawn selected in the spawn list: its records (applySpawnReads) and its gossip
// (applyGossipReads), read in one batch; nothing for a guid below 1.
void loadSelectedSpawn(db::Connection& conn, binding::EditorSet& editors, qint64 guid);
// The tables such a load reads.
QList<binding::TableRef> creatureLoadTables(bool firstSpawn);

// Message 82, LF, CR, then `error`.
QString loadErrorText(const QString& error);

// The stored rows of the creature the editors hold, as its load reads them: the template, its
// loot, vendor and trainer rows, its equipment, its template addon, its Event AI rows, and the
// records of the selected spawn (creatureSpawnParts) (empty without an entry).
QList<binding::RecordPart> creatureRecordParts(const binding::EditorSet& editors);

// The entry of the entry editor's side button (the kit's rule).
using editors::entryButtonValue;

} // namespace orv::creature
