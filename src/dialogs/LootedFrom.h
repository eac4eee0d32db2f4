#pragma once
// LoadLootedFrom: every loot and vendor row that yields an item, with the table it comes from
// and the names of its owners (the creatures, game objects or items whose loot it is). One
// service for the item-loot viewer, the quest giver's location list and the item editor's
// "Looted From" tab, which all pass a RowList of at least kLootedFromColumns columns.
//
// Rows: cells `entry`, `item`, `ChanceOrQuestChance`, `groupid`, `mincountOrRef`, `maxcount`,
// `lootcondition`, `condition_value1`, `condition_value2`, `table`, `name`; vendor rows leave
// the loot-only cells empty; fishing and reference loot have no owner and no name cell. The
// rows are ordered by their first cell compared as text (rows with equal text keep the order
// of the tables).
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::db {
class Connection;
}
namespace orv::binding {
class RowList;
}

namespace orv::dialogs {

inline constexpr int kLootedFromColumns = 11;

// The column captions: the nine loot columns, "table", "name".
QStringList lootedFromCaptions();
// The ten loot tables in the order they are read, then "npc_vendor".
QStringList lootedFromSources();
// The statement reading the rows of one source that yield the item.
QString lootedFromStatement(const QString& source, qint64 item);

// Where the owners of a source's rows are found: the owner table and the column that holds
// the row's entry, plus a condition the owner must meet (empty for none).
struct OwnerLookup {
    QString table;
    QString keyColumn;
    QString condition;
};
// nullopt for fishing and reference loot, which have no owner.
std::optional<OwnerLookup> ownerLookup(const QString& source);
// "SELECT `key`, `name` FROM `table` WHERE <condition AND> `key` IN (k1, k2, ...)".
QString ownerNamesStatement(const OwnerLookup& lookup, const QList<qint64>& keys);
// The name cell: the names in the order the server returned them, joined with ", " from the
// last to the first (each name found goes in front of the text so far).
QString joinOwnerNames(const QStringList& namesInResultOrder);

// Fills `list` (emptied first) with the rows of the item `entryText` (an integer, blanks
// around it allowed; anything else throws OrvError before the list is touched). A server
// error throws db::DbError; the rows read before it stay in the list. The list needs at least
// kLootedFromColumns columns (OrvError otherwise).
void loadLootedFrom(db::Connection& conn, binding::RowList& list, const QString& entryText);

} // namespace orv::dialogs
