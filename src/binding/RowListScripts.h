#pragma once
// The row operations of the row-list pages (fixed here on the loot tables) and the full
// scripts that replace every row of one key.
#include "binding/ColumnTypes.h"
#include "binding/EditorSet.h"
#include "binding/RowList.h"
#include "binding/TableAliases.h"
#include <QString>
#include <QStringList>
#include <QList>

namespace orv::db {
class Connection;
class Query;
} // namespace orv::db

namespace orv::binding {

// The nine loot columns in table order: entry, item, ChanceOrQuestChance, groupid,
// mincountOrRef, maxcount, lootcondition, condition_value1, condition_value2.
const QStringList& lootColumns();

// Row operations over the editors prefix + column ("edco" + "entry" ...). `columns` are the
// editors' columns in list order: the first goes to the caption, the others to the sub-items.
// AddListRow: appends the editors' row (no value is checked; duplicates are allowed).
void addListRow(const EditorSet& editors, const QString& prefix, RowList& list,
                const QStringList& columns = lootColumns());
// UpdateListRow: overwrites the selected row's cells from the editors; nothing when no row
// is selected.
void updateListRow(const EditorSet& editors, const QString& prefix, RowList& list,
                   const QStringList& columns = lootColumns());
// DeleteListRow: removes the selected row, if any.
void deleteListRow(RowList& list);
// ShowListRow: copies the selected row's cells into the editors.
void showListRow(EditorSet& editors, const QString& prefix, const RowList& list,
                 const QStringList& columns = lootColumns());

// How BuildFullScriptFromRows writes a list: the key column of the DELETE, the column list
// of the INSERT (written as it stands inside parentheses; empty: none), and how many cells of
// each row are written (caption first). Cells listed in `textCells` are always quoted.
// A statement size every server takes (max_allowed_packet is at least 1 MiB by default).
inline constexpr qsizetype kDefaultMaxStatementBytes = 1000 * 1000;
// When `types` holds the column of every written cell (cell order), each cell is checked
// against its column and written as ColumnTypes.h writes values (FLOAT bit-exact, texts
// quoted); a cell its column cannot take is refused with an OrvError naming the row and the
// column. withColumnTypes() fills them from the server.
struct RowScriptFormat {
    QString keyColumn = QStringLiteral("entry");
    QString columnList;
    int cells = 9;
    QList<int> textCells;
    std::vector<ColumnType> types;
    // No statement of the script grows beyond this many bytes: the rows are spread over as
    // many INSERT statements as needed (the server refuses a statement larger than its
    // max_allowed_packet).
    qsizetype maxStatementBytes = kDefaultMaxStatementBytes;
};
// The server's max_allowed_packet less room for the protocol.
qsizetype maxStatementBytes(db::Connection& conn);
// The format with the types of its cells and the server's statement size: the columns named
// in columnList, or the table's first `cells` columns when it names none.
RowScriptFormat withColumnTypes(db::Connection& conn, const TableRef& table, RowScriptFormat format);
RowScriptFormat lootRowFormat();

// A row of the editors checked before Add or Update puts it in the list: each cell against
// the type of its column (`format` with its types, withColumnTypes(); cells beyond them and
// text cells are not checked); a cell its column cannot take is refused with an OrvError
// naming the editor (prefix + the column), the column and the table.
void checkListRow(const RowScriptFormat& format, const TableRef& table, const QString& prefix,
                  const QStringList& columns, const QStringList& cells);
// The key of a row (the cells of `keyColumns`, found among `columns`) already held by another
// row of the list than `except`: that row's index, else -1.
int rowWithSameKey(const RowList& list, const QStringList& columns, const QStringList& keyColumns,
                   const QStringList& cells, int except = -1);

// BuildFullScriptFromRows:
//   "DELETE FROM T WHERE (`entry`=K);\r\nINSERT INTO T VALUES \r\n(r1...),\r\n(r2...);"
// or, for an empty list, "DELETE FROM T WHERE (`entry`=K);". The rows' own entry values are
// used. Cells are written as they stand, so they must be numbers (cells of `textCells` are
// written as quoted literals instead); a key or cell that is not a number is refused with an
// OrvError naming it rather than pasted into the statement as SQL.
QString buildFullScriptFromRows(const TableRef& table, const RowList& list, const QString& keyValue,
                                const RowScriptFormat& format = lootRowFormat());

// BuildFullScriptFromTable: the rows now stored under the key:
//   "DELETE FROM T WHERE `K`=V;\r\nINSERT INTO T (`a`,`b`) VALUES\r\n(1, 'x'),\r\n(2, 'y');\r\n"
// or the DELETE part alone when there is no row; empty for a blank key. Values are written
// so that executing the script restores the rows exactly (NULL as NULL, numbers in numeric
// columns unquoted, FLOAT and DOUBLE bit-exact, binary columns as hex literals, everything
// else quoted). The rows are spread over several INSERT statements when one would exceed
// the server's max_allowed_packet.
QString buildFullScriptFromTable(db::Connection& conn, const TableRef& table, const QString& keyColumn,
                                 const QString& keyValue);
// The INSERT part of it: every remaining row of `q` (a SELECT * of a table whose columns are
// `types`) written into `into`, spread over statements of at most `maxStatementBytes`.
void appendInsertStatements(QString& script, db::Query& q, const TableRef& into, const std::vector<ColumnType>& types,
                            qsizetype maxStatementBytes);

} // namespace orv::binding
