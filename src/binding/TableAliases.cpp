#include "binding/TableAliases.h"
#include "db/SqlText.h"

namespace orv::binding {

namespace {

std::vector<TableAlias>& registry()
{
    static std::vector<TableAlias> aliases;
    return aliases;
}

} // namespace

void registerTableAlias(const TableAliasRegistration& r)
{
    TableAlias a;
    a.alias = r.alias.value.toLower();
    a.table = r.table.value;
    a.database = r.database;
    a.styles = r.styles;
    a.keyColumns = r.keyColumns;
    a.spacedKey = r.spacedKey;
    a.decodeOnLoad = r.decodeOnLoad;
    for (TableAlias& existing : registry()) {
        if (existing.alias == a.alias) {
            existing = std::move(a);
            return;
        }
    }
    registry().push_back(std::move(a));
}

const std::vector<TableAlias>& tableAliases()
{
    return registry();
}

const TableAlias* findAlias(const AliasName& name)
{
    return findAlias(name.value);
}

const TableAlias* findAliasOfTable(const UnqualifiedTable& table)
{
    return findAliasOfTable(table.value);
}

const TableAlias* findAlias(const QString& alias)
{
    for (const TableAlias& a : tableAliases())
        if (a.alias.compare(alias, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

const TableAlias* findAliasOfTable(const QString& table)
{
    for (const TableAlias& a : tableAliases())
        if (a.table.compare(table, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

QString TableRef::sql() const
{
    return database.isEmpty() ? db::quoteIdentifier(table) : db::qualifiedName(database, table);
}

TableRef tableOf(const TableAlias& alias, const QString& charactersDb)
{
    TableRef t;
    t.table = alias.table;
    if (alias.database == DatabaseOf::Characters)
        t.database = charactersDb;
    return t;
}

} // namespace orv::binding
