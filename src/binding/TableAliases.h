#pragma once
// The table aliases of the editor names ("ed"/"cb" + alias + column) and, for the tables that
// have one, their single-record script template: key columns and the styles they support.
#include "base/EntityKind.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace orv::binding {

// c, i, g, q, h
QChar kindLetter(EntityKind kind);

enum class DatabaseOf { World, Characters };

// Which single-record statements a table has.
enum class RecordStyles {
    None,           // no single-record template (script-command rows, built elsewhere)
    AllThree,       // DELETE/INSERT, REPLACE or UPDATE by the chosen style
    DeleteInsert,   // always DELETE/INSERT
    LocaleUpdate,   // only an UPDATE of the selected locale's columns
};

struct TableAlias {
    QString alias;          // lower case
    QString table;
    DatabaseOf database = DatabaseOf::World;
    RecordStyles styles = RecordStyles::None;
    QStringList keyColumns; // one to three; empty when the table has no template
    bool spacedKey = false; // "`entry` = %s" instead of "(`entry`=%s)"
    bool decodeOnLoad = true;   // "$B" shown as a line break when loading
};

// All 38 aliases, in the order of the alias table.
const std::vector<TableAlias>& tableAliases();
// Adds the alias of a table that an editor declares beyond the list above (an editor's own
// table); an alias already known is declared again with these values. The entries found by
// findAlias() stay where they are.
void registerTableAlias(TableAlias alias);
// The alias entry of that alias (case ignored), or nullptr.
const TableAlias* findAlias(const QString& alias);
// The alias entry of that table name (case ignored), or nullptr.
const TableAlias* findAliasOfTable(const QString& table);

// A table as statements name it: `table`, or `database`.`table` for the characters database,
// each part quoted on its own.
struct TableRef {
    QString database;       // empty: the connection's default (world) database
    QString table;
    QString sql() const;
    bool operator==(const TableRef& other) const
    {
        return database.compare(other.database, Qt::CaseInsensitive) == 0
               && table.compare(other.table, Qt::CaseInsensitive) == 0;
    }
};

// The table of an alias; tables of the characters database are qualified with charactersDb.
TableRef tableOf(const TableAlias& alias, const QString& charactersDb);

} // namespace orv::binding
