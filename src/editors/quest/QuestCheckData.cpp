/*
 * Holds the SQL for each quest-check lookup and runs it on the world database. kStatements maps
 * every Lookup, by its enum position, to a template with %1 for the key and to the column that
 * values() reads. SqlQuestCheckData fills in the key; count then takes the number of result rows,
 * and values collects that column from every row. questRow reads the whole quest_template row into
 * a QuestRow, which keeps its numeric values by position and finds them by case-insensitive name
 * through a shared Layout.
 */
#include "editors/quest/QuestCheckData.h"
#include "db/Connection.h"
#include "db/Query.h"

namespace orv::quest {

namespace {

// The lookup member is kept so that statementOf can check that each row sits at its enum's
// position.
struct Statement {
    Lookup lookup;
    const char* sql;         // %1: the key
    const char* valueColumn; // the column values() returns
};

// In the order of the Lookup enumeration.
const Statement kStatements[] = {
    {Lookup::QuestExists, "SELECT * FROM `quest_template` WHERE `entry`=%1", "entry"},
    {Lookup::OtherQuestExists, "SELECT * FROM `quest_template` WHERE `entry` = %1", "entry"},
    {Lookup::CreatureGivers, "SELECT * FROM `creature_questrelation` WHERE `quest` = %1", "id"},
    {Lookup::GameObjectGivers, "SELECT * FROM `gameobject_questrelation` WHERE `quest` = %1", "id"},
    {Lookup::CreatureTakers, "SELECT * FROM `creature_involvedrelation` WHERE `quest` = %1", "id"},
    {Lookup::GameObjectTakers, "SELECT * FROM `gameobject_involvedrelation` WHERE `quest` = %1", "id"},
    {Lookup::CreatureTemplate, "SELECT * FROM `creature_template` WHERE `entry`=%1 ", "npcflag"},
    {Lookup::GameObjectTemplate, "SELECT * FROM `gameobject_template` WHERE `entry`=%1 ", "entry"},
    {Lookup::CreatureSpawns, "SELECT * FROM `creature` WHERE `id`=%1", "guid"},
    {Lookup::GameObjectSpawns, "SELECT * FROM `gameobject` WHERE `id`=%1", "guid"},
    {Lookup::ItemStarters, "SELECT `entry` FROM `item_template` WHERE `startquest` = %1", "entry"},
    {Lookup::StarterCreatureLoot, "SELECT * FROM `creature_loot_template` WHERE `item`=%1 ", "entry"},
    {Lookup::StarterGameObjectLoot, "SELECT * FROM `gameobject_loot_template` WHERE `item`=%1 ", "entry"},
    {Lookup::StarterItemLoot, "SELECT * FROM `item_loot_template` WHERE `item`=%1 ", "entry"},
    {Lookup::StarterPickpocketingLoot, "SELECT * FROM `pickpocketing_loot_template` WHERE `item`=%1 ", "entry"},
    {Lookup::StarterSkinningLoot, "SELECT * FROM `skinning_loot_template` WHERE `item`=%1 ", "entry"},
    {Lookup::StarterDisenchantLoot, "SELECT * FROM `disenchant_loot_template` WHERE `item`=%1 ", "entry"},
    {Lookup::StarterVendor, "SELECT * FROM `npc_vendor` WHERE `item`=%1 ", "entry"},
    {Lookup::ItemExists, "SELECT `entry` FROM `item_template` WHERE `entry` = %1", "entry"},
    {Lookup::CreatureLootEntries, "SELECT `entry` FROM `creature_loot_template` WHERE `item`=%1 ", "entry"},
    {Lookup::LootCreatureSpawned, "SELECT `guid` FROM `creature` WHERE `id` = %1", "guid"},
    {Lookup::GameObjectLootEntries, "SELECT `entry` FROM `gameobject_loot_template` WHERE `item`=%1 ", "entry"},
    // A game object loot entry is the loot id of chests and fishing holes (`data1` of types 3
    // and 25), not a game object's entry.
    {Lookup::LootGameObjectSpawned,
     "SELECT g.`guid` FROM `gameobject` g JOIN `gameobject_template` t ON t.`entry` = g.`id` "
     "WHERE t.`type` IN (3, 25) AND t.`data1` = %1",
     "guid"},
    {Lookup::ItemLoot, "SELECT `entry` FROM `item_loot_template` WHERE `item`=%1 ", "entry"},
    {Lookup::PickpocketingLoot, "SELECT `entry` FROM `pickpocketing_loot_template` WHERE `item`=%1 ", "entry"},
    {Lookup::SkinningLoot, "SELECT `entry` FROM `skinning_loot_template` WHERE `item`=%1 ", "entry"},
    {Lookup::DisenchantLoot, "SELECT `entry` FROM `disenchant_loot_template` WHERE `item`=%1 ", "entry"},
    {Lookup::VendorItem, "SELECT `entry` FROM `npc_vendor` WHERE `item`=%1 ", "entry"},
    {Lookup::RequiredCreature, "SELECT entry FROM `creature_template` WHERE `entry` = %1", "entry"},
    {Lookup::RequiredCreatureSpawned, "SELECT `guid` FROM `creature` WHERE `id`=%1", "guid"},
    {Lookup::RequiredGameObject, "SELECT entry FROM `gameobject_template` WHERE `entry` = %1", "entry"},
    {Lookup::RequiredGameObjectSpawned, "SELECT `guid` FROM `gameobject` WHERE `id`=%1", "guid"},
};
// A Lookup added without a row here, or a row added without a Lookup, stops the build.
static_assert(std::size(kStatements) == std::size_t(Lookup::Count_));

const Statement& statementOf(Lookup lookup)
{
    // Indexes by enum value; the assertion, active in debug builds, catches rows listed out of
    // order.
    const Statement& s = kStatements[int(lookup)];
    Q_ASSERT(s.lookup == lookup);
    return s;
}

} // namespace

QString SqlQuestCheckData::statement(Lookup lookup, qint64 key)
{
    // The key goes in as a decimal number: QuestExists with 42 gives SELECT * FROM
    // `quest_template` WHERE `entry`=42.
    return QString::fromLatin1(statementOf(lookup).sql).arg(key);
}

qint64 SqlQuestCheckData::count(Lookup lookup, qint64 key)
{
    db::Query q(m_conn, statement(lookup, key));
    // Every returned row counts, whatever columns the statement selects.
    return qint64(q.rowCount());
}

QList<qint64> SqlQuestCheckData::values(Lookup lookup, qint64 key)
{
    db::Query q(m_conn, statement(lookup, key));
    QList<qint64> out;
    // An empty result returns before the column is looked up, so a missing value column is only
    // reported when rows exist.
    if (q.rowCount() == 0)
        return out;
    const QString column = QString::fromLatin1(statementOf(lookup).valueColumn);
    const int i = q.fieldIndex(column);
    if (i < 0)
        throw db::DbError(QStringLiteral("Field %1 not found").arg(column));
    out.reserve(int(q.rowCount()));
    // Rows are read in the order the server returned them.
    while (q.next())
        out << q.toInt64(i);
    return out;
}

std::optional<QuestRow> SqlQuestCheckData::questRow(qint64 quest)
{
    db::Query q(m_conn, QStringLiteral("SELECT * FROM `quest_template` WHERE `entry` = %1").arg(quest));
    // Only the first row is read, and a quest with no row gives nullopt.
    if (!q.next())
        return std::nullopt;
    // Each call builds a fresh layout, so rows share one only when they are built from the same
    // layoutOf result.
    return QuestRow(QuestRow::layoutOf(q), q);
}

std::shared_ptr<const QuestRow::Layout> QuestRow::layoutOf(const db::Query& q)
{
    auto layout = std::make_shared<Layout>();
    layout->names = q.fieldNames();
    // Names are indexed lower-cased; if two names differ only in case, insert keeps the later
    // position.
    for (int i = 0; i < layout->names.size(); ++i)
        layout->index.insert(layout->names.at(i).toLower(), i);
    return layout;
}

QuestRow::QuestRow(std::shared_ptr<const Layout> layout, const db::Query& q) : m_layout(std::move(layout))
{
    const int n = int(m_layout->names.size());
    m_values.reserve(n);
    // Non-numeric fields are stored as 0 so that value positions stay aligned with the names.
    for (int i = 0; i < n; ++i)
        m_values << (q.isNumericField(i) ? q.toInt64(i) : 0);
}

qint64 QuestRow::value(const QString& name) const
{
    // The name is lower-cased to match the index, so "PrevQuestId" finds prevquestid; an unknown
    // name throws rather than returning 0.
    const auto it = m_layout->index.constFind(name.toLower());
    if (it == m_layout->index.constEnd())
        throw db::DbError(QStringLiteral("Field %1 not found").arg(name));
    return m_values.at(*it);
}

} // namespace orv::quest
