/*
 * Holds the table alias catalogue: a fixed built-in list made on first use, plus aliases
 * registered while the program runs. Each entry names a table, its key columns, its record styles
 * and the database that holds it. Lookups by alias or by table name compare case-insensitively,
 * search the built-in list before the registered entries, and return a pointer to the stored entry
 * or null. tableOf turns an entry into a table reference and qualifies only Characters tables,
 * using the database name the caller passes.
 */
#include "binding/TableAliases.h"
#include "db/SqlText.h"
#include <deque>

namespace orv::binding {

// A value outside the listed kinds falls through the switch and also gets 'c'.
QChar kindLetter(EntityKind kind)
{
    switch (kind) {
    case EntityKind::Creature: return QLatin1Char('c');
    case EntityKind::Item: return QLatin1Char('i');
    case EntityKind::GameObject: return QLatin1Char('g');
    case EntityKind::Quest: return QLatin1Char('q');
    case EntityKind::Character: return QLatin1Char('h');
    }
    return QLatin1Char('c');
}

namespace {

// The database defaults to World; only the character tables pass Characters.
TableAlias make(const char* alias, const char* table, RecordStyles styles, QStringList keys,
                DatabaseOf db = DatabaseOf::World)
{
    TableAlias a;
    a.alias = QString::fromLatin1(alias);
    a.table = QString::fromLatin1(table);
    a.styles = styles;
    a.keyColumns = std::move(keys);
    a.database = db;
    return a;
}

std::vector<TableAlias> buildAliases()
{
    using S = RecordStyles;
    // Shared key lists for the many tables keyed by entry, by guid, or by entry plus item.
    const QStringList entry{QStringLiteral("entry")};
    const QStringList guid{QStringLiteral("guid")};
    const QStringList entryItem{QStringLiteral("entry"), QStringLiteral("item")};
    std::vector<TableAlias> v;
    // Built-in aliases are written in lower case, the same form registerTableAlias stores.
    v.push_back(make("qt", "quest_template", S::AllThree, entry));
    // back() sets the flag on the entry just pushed; every other entry keeps what make leaves.
    v.back().spacedKey = true;
    v.push_back(make("lq", "locales_quest", S::LocaleUpdate, entry));
    // Script tables have no record styles and no key columns.
    v.push_back(make("ss", "quest_start_scripts", S::None, {}));
    v.push_back(make("es", "quest_end_scripts", S::None, {}));
    v.push_back(make("ct", "creature_template", S::AllThree, entry));
    v.push_back(make("cl", "creature", S::AllThree, guid));
    v.push_back(make("ci", "creature_model_info", S::DeleteInsert, {QStringLiteral("modelid")}));
    v.push_back(make("ce", "creature_equip_template", S::DeleteInsert, entry));
    v.push_back(make("co", "creature_loot_template", S::DeleteInsert, entryItem));
    v.push_back(make("cp", "pickpocketing_loot_template", S::DeleteInsert, entryItem));
    v.push_back(make("cs", "skinning_loot_template", S::DeleteInsert, entryItem));
    // A vendor sells one item once per ExtendedCost: the row's key has all three.
    v.push_back(make("cv", "npc_vendor", S::DeleteInsert,
                     {QStringLiteral("entry"), QStringLiteral("item"), QStringLiteral("ExtendedCost")}));
    v.push_back(make("cr", "npc_trainer", S::DeleteInsert, {QStringLiteral("entry"), QStringLiteral("spell")}));
    v.push_back(make("cd", "creature_template_addon", S::DeleteInsert, entry));
    v.push_back(make("ca", "creature_addon", S::DeleteInsert, guid));
    v.push_back(make("cg", "npc_gossip", S::DeleteInsert, {QStringLiteral("npc_guid")}));
    v.push_back(make("cx", "npc_text", S::DeleteInsert, {QStringLiteral("ID")}));
    v.back().decodeOnLoad = false;
    v.push_back(make("lx", "locales_npc_text", S::LocaleUpdate, entry));
    v.push_back(make("cm", "creature_movement", S::DeleteInsert, {QStringLiteral("id"), QStringLiteral("point")}));
    v.push_back(make("cms", "creature_movement_scripts", S::None, {}));
    v.push_back(make("ck", "creature_onkill_reputation", S::AllThree, {QStringLiteral("creature_id")}));
    v.push_back(make("cn", "creature_ai_scripts", S::AllThree, {QStringLiteral("id")}));
    v.push_back(make("gt", "gameobject_template", S::AllThree, entry));
    v.push_back(make("gl", "gameobject", S::AllThree, guid));
    v.push_back(make("go", "gameobject_loot_template", S::DeleteInsert, entryItem));
    v.push_back(make("gb", "gameobject_scripts", S::None, {}));
    v.push_back(make("it", "item_template", S::AllThree, entry));
    v.push_back(make("il", "item_loot_template", S::DeleteInsert, entryItem));
    v.push_back(make("id", "disenchant_loot_template", S::DeleteInsert, entryItem));
    v.push_back(make("ip", "prospecting_loot_template", S::DeleteInsert, entryItem));
    v.push_back(make("im", "milling_loot_template", S::DeleteInsert, entryItem));
    v.push_back(make("ir", "reference_loot_template", S::DeleteInsert, entryItem));
    v.push_back(make("ie", "item_enchantment_template", S::DeleteInsert, {QStringLiteral("entry"), QStringLiteral("ench")}));
    v.push_back(make("ot", "fishing_loot_template", S::DeleteInsert, entryItem));
    v.push_back(make("pt", "page_text", S::AllThree, entry));
    v.push_back(make("ge", "game_event", S::AllThree, entry));
    v.push_back(make("ht", "characters", S::AllThree, guid, DatabaseOf::Characters));
    v.push_back(make("hi", "character_inventory", S::DeleteInsert, {QStringLiteral("item")}, DatabaseOf::Characters));
    return v;
}

} // namespace

const std::vector<TableAlias>& tableAliases()
{
    // Built on the first call and never changed afterwards, so the returned reference and pointers
    // into the vector stay valid for the program's life.
    static const std::vector<TableAlias> aliases = buildAliases();
    return aliases;
}

namespace {
// The aliases editors declared, after the list (a deque: an entry found keeps its place).
std::deque<TableAlias>& declaredAliases()
{
    // std::deque::push_back keeps references to existing elements valid, so pointers returned
    // earlier by findAlias still point at live entries after later registrations.
    static std::deque<TableAlias> aliases;
    return aliases;
}
} // namespace

void registerTableAlias(TableAlias alias)
{
    // Stored in lower case, so registering "CX2" and then "cx2" updates one entry.
    alias.alias = alias.alias.toLower();
    // An existing entry is overwritten in place, so pointers already handed out see the new
    // contents.
    for (TableAlias& a : declaredAliases())
        if (a.alias == alias.alias) {
            a = std::move(alias);
            return;
        }
    declaredAliases().push_back(std::move(alias));
}

const TableAlias* findAlias(const QString& alias)
{
    // Built-in entries are searched first, so a declared alias with a built-in's name is never
    // returned.
    for (const TableAlias& a : tableAliases())
        if (a.alias.compare(alias, Qt::CaseInsensitive) == 0)
            return &a;
    for (const TableAlias& a : declaredAliases())
        if (a.alias.compare(alias, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

const TableAlias* findAliasOfTable(const QString& table)
{
    // The first built-in entry with this table wins; declared entries are searched only when none
    // matches.
    for (const TableAlias& a : tableAliases())
        if (a.table.compare(table, Qt::CaseInsensitive) == 0)
            return &a;
    for (const TableAlias& a : declaredAliases())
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
    // World tables get no database, so sql() yields the bare table in the connection's default
    // database; an empty charactersDb likewise leaves a Characters table unqualified.
    if (alias.database == DatabaseOf::Characters)
        t.database = charactersDb;
    return t;
}

} // namespace orv::binding
