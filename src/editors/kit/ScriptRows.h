#pragma once
// The script-command tables (quest_start_scripts, quest_end_scripts,
// creature_movement_scripts, gameobject_scripts): their thirteen columns, the hints each
// command gives the row editors, and the script that replaces every row of one script id.
#include "binding/ColumnTypes.h"
#include "binding/RowList.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace orv::editors {

// id, delay, command, datalong, datalong2, datalong3, datalong4, data_flags, dataint, x, y, z, o
const QStringList& scriptRowColumns();
// Position of `dataint` in a row (caption = 0): the one text value, always quoted.
inline constexpr int kDataIntCell = 8;

// The hints command `command` gives the editors "ed" + prefix + column: (column, hint) pairs
// for datalong, datalong2, dataint, x, y, z and o. Empty for commands without hints (7, 8, 9
// and above 10), which leave every hint as it was.
QList<QPair<QString, QString>> commandHints(int command);
// The designed hints of the row editors (delay's own hint; the others show their column).
QString designedScriptRowHint(const QString& column);

// "SELECT * FROM `T` WHERE (`id`=N)": the rows of one script id, for FillListFromQuery.
QString scriptRowsQuery(const QString& table, int id);

// The script that replaces every row of id `idText` in `table` by the rows of `rows`:
//   DELETE FROM `T` WHERE `id`=S;\r\n
//   INSERT INTO `T` (`id`, ... `o`) VALUES \r\n(r1),\r\n(r2);\r\n
// Empty when the list has no rows (the stored rows then stay untouched). The DELETE uses the
// record's id, the rows carry their own ids. `dataint` is written as a quoted literal (quotes
// and backslashes doubled, so O'Neil becomes 'O''Neil'); every other cell and the id must be
// numbers and are written as they stand; anything else is refused with an OrvError naming the
// value, rather than pasted into the statement as SQL.
// With `types` (the table's columns, ColumnTypes.h), every cell is checked against its column
// (dataint, an integer column, still quoted: '12')
// and written as ColumnTypes.h writes values (coordinates bit-exact); a cell its column
// cannot take ("1,5" in x) is refused with an OrvError naming row and column.
QString scriptRowsScript(const QString& table, const binding::RowList& rows, const QString& idText,
                         const std::vector<binding::ColumnType>* types = nullptr);

} // namespace orv::editors
