#pragma once
// The table aliases of the editor names ("ed"/"cb" + alias + column) and, for the tables that
// have one, their single-record script template: key columns and the styles they support.
// The binding knows no alias of its own: every editor registers the tables it holds when the
// program starts (editors/<kind>/<Kind>Registration.cpp), and every lookup reads that registry.
#include "base/EntityKind.h"
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace orv::binding {

// Names that must not be passed for one another: a table alias ("ct"), a table's name
// ("creature_template") and a plain text are each their own type.
struct AliasName {
    QString value;
    explicit AliasName(QString v) : value(std::move(v)) { }
    explicit AliasName(const char* v) : value(QString::fromLatin1(v)) { }
};
struct UnqualifiedTable { // a table name without its database
    QString value;
    UnqualifiedTable() = default;
    explicit UnqualifiedTable(QString v) : value(std::move(v)) { }
    explicit UnqualifiedTable(const char* v) : value(QString::fromLatin1(v)) { }
};

enum class DatabaseOf { World, Characters };

// Which single-record statements a table has.
enum class RecordStyles {
    None,         // no single-record template (script-command rows, built elsewhere)
    AllThree,     // DELETE/INSERT, REPLACE or UPDATE by the chosen style
    DeleteInsert, // always DELETE/INSERT
    LocaleUpdate, // only an UPDATE of the selected locale's columns
};

struct TableAlias {
    QString alias; // lower case
    QString table;
    DatabaseOf database = DatabaseOf::World;
    RecordStyles styles = RecordStyles::None;
    QStringList keyColumns;   // one to three; empty when the table has no template
    bool spacedKey = false;   // "`entry` = %s" instead of "(`entry`=%s)"
    bool decodeOnLoad = true; // "$B" shown as a line break when loading
};

// A table alias an editor holds. Registering an alias again replaces its entry.
struct TableAliasRegistration {
    AliasName alias;
    UnqualifiedTable table;
    RecordStyles styles = RecordStyles::None;
    QStringList keyColumns;
    DatabaseOf database = DatabaseOf::World;
    bool spacedKey = false;
    bool decodeOnLoad = true;
};
void registerTableAlias(const TableAliasRegistration& registration);

// Every registered alias, in the order of registration.
const std::vector<TableAlias>& tableAliases();
const TableAlias* findAlias(const AliasName& alias);
const TableAlias* findAliasOfTable(const UnqualifiedTable& table);
// The alias entry of that alias (case ignored), or nullptr.
const TableAlias* findAlias(const QString& alias);
// The alias entry of that table name (case ignored), or nullptr.
const TableAlias* findAliasOfTable(const QString& table);

// A table as statements name it: `table`, or `database`.`table` for the characters database,
// each part quoted on its own.
struct TableRef {
    QString database; // empty: the connection's default (world) database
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
