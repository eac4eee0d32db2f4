/*
 * Loads every table the quest rules consult into hashes and sets with one batched round trip, then
 * answers the checker's lookups from memory. Lookups it has no preloaded table for go to an
 * embedded `SqlQuestCheckData`. Quest rows themselves are read lazily, in groups taken along the
 * run's quest order, and only the latest group is kept. `makeQuestCheckData` chooses this source
 * for large runs and falls back to per-statement queries when preloading fails with a database
 * error.
 */
#include "editors/quest/QuestCheckPreload.h"
#include "db/Connection.h"
#include "db/Query.h"
#include <memory>
#include <vector>

namespace orv::quest {

namespace {

// The tables' statements gathered, then sent to the server together as one batch (one
// round trip instead of one per table); each result goes to its own handler.
class Reader {
public:
    // Keeps a reference to `cancelled`, so that function object must stay alive until `run`
    // returns; here both exist only inside the constructor.
    Reader(db::Connection& conn, const std::function<bool()>& cancelled) : m_conn(conn), m_cancelled(cancelled) { }

    // `row` takes each row's first two columns (as numbers) of `sql`.
    void read(const char* sql, std::function<void(qint64, qint64)> row)
    {
        // Statements and handlers are appended in step, so result set i of the batch goes to
        // handler i.
        m_statements << QString::fromLatin1(sql);
        m_rows.push_back(std::move(row));
    }
    void set(const char* sql, QSet<qint64>& out)
    {
        // Only the first column matters; the second argument is ignored.
        read(sql, [&out](qint64 a, qint64) { out.insert(a); });
    }
    // Rows of (value, key) gathered per key in row order.
    void multi(const char* sql, QHash<qint64, QList<qint64>>& out)
    {
        // The first column is the stored value and the second the key. For example, `SELECT id,
        // quest` builds quest -> list of ids, in the ORDER BY sequence.
        read(sql, [&out](qint64 value, qint64 key) { out[key].append(value); });
    }
    void counts(const char* sql, QHash<qint64, qint64>& out)
    {
        // The first column is the key and the second the stored number. For `npcflag` that number
        // is the flag itself, not a count.
        read(sql, [&out](qint64 key, qint64 n) { out.insert(key, n); });
    }
    // Sends every statement; a failing one raises its error.
    void run()
    {
        // Cancellation is checked once before the batch is sent and again before each result set
        // is handed out.
        if (m_cancelled && m_cancelled())
            throw CheckCancelled{};
        const std::vector<std::unique_ptr<db::Query>> results = db::Query::batch(m_conn, m_statements);
        // Stops at the shorter of the result and handler lists.
        for (size_t i = 0; i < results.size() && i < m_rows.size(); ++i) {
            if (m_cancelled && m_cancelled())
                throw CheckCancelled{};
            db::Query& q = *results[i];
            // A one-column result passes 0 as the second value.
            const bool two = q.fieldCount() > 1;
            while (q.next())
                m_rows[i](q.toInt64(0), two ? q.toInt64(1) : 0);
        }
    }

private:
    db::Connection& m_conn;
    const std::function<bool()>& m_cancelled;
    QStringList m_statements;
    std::vector<std::function<void(qint64, qint64)>> m_rows;
};

} // namespace

// `m_sql` is built on the same connection to answer lookups that have no preloaded table.
// Statements are only queued until `r.run()`, so a database failure or cancellation anywhere
// aborts the whole construction.
PreloadedQuestCheckData::PreloadedQuestCheckData(db::Connection& conn, QList<int> questOrder,
                                                 const std::function<bool()>& cancelled)
    : m_conn(conn), m_sql(conn), m_order(std::move(questOrder))
{
    Reader r(conn, cancelled);
    r.set("SELECT `entry` FROM `quest_template`", m_quests);
    r.multi("SELECT `id`, `quest` FROM `creature_questrelation` ORDER BY `id`, `quest`", m_creatureGivers);
    r.multi("SELECT `id`, `quest` FROM `gameobject_questrelation` ORDER BY `id`, `quest`", m_gameObjectGivers);
    r.multi("SELECT `id`, `quest` FROM `creature_involvedrelation` ORDER BY `id`, `quest`", m_creatureTakers);
    r.multi("SELECT `id`, `quest` FROM `gameobject_involvedrelation` ORDER BY `id`, `quest`", m_gameObjectTakers);
    r.counts("SELECT `entry`, `npcflag` FROM `creature_template`", m_creatureNpcFlags);
    r.set("SELECT `entry` FROM `gameobject_template`", m_gameObjectTemplates);
    // Only spawned ids appear, so an unspawned template reads as 0 through `QHash::value`.
    r.counts("SELECT `id`, COUNT(*) FROM `creature` GROUP BY `id`", m_creatureSpawns);
    r.counts("SELECT `id`, COUNT(*) FROM `gameobject` GROUP BY `id`", m_gameObjectSpawns);
    // Spawned chests and fishing holes by the loot id (`data1`) their type uses.
    r.counts("SELECT t.`data1`, COUNT(*) FROM `gameobject` g JOIN `gameobject_template` t ON t.`entry` = g.`id` "
             "WHERE t.`type` IN (3, 25) GROUP BY t.`data1`",
             m_lootObjectSpawns);
    // The starting items in the table's own order, as a search by `startquest` finds them.
    r.read("SELECT `entry`, `startquest` FROM `item_template`", [this](qint64 entry, qint64 quest) {
        // Every item is recorded as existing; only items with a nonzero `startquest` are indexed
        // as quest starters.
        m_items.insert(entry);
        if (quest != 0)
            m_itemStarters[quest].append(entry);
    });
    // Keyed by item, holding the loot entries that drop it. The same table answers both the
    // starting-item check and the required-item check.
    r.multi("SELECT `entry`, `item` FROM `creature_loot_template` ORDER BY `entry`, `item`", m_creatureLoot);
    r.multi("SELECT `entry`, `item` FROM `gameobject_loot_template` ORDER BY `entry`, `item`", m_gameObjectLoot);
    r.set("SELECT DISTINCT `item` FROM `item_loot_template`", m_itemLoot);
    r.set("SELECT DISTINCT `item` FROM `pickpocketing_loot_template`", m_pickpocketingLoot);
    r.set("SELECT DISTINCT `item` FROM `skinning_loot_template`", m_skinningLoot);
    r.set("SELECT DISTINCT `item` FROM `disenchant_loot_template`", m_disenchantLoot);
    r.set("SELECT DISTINCT `item` FROM `npc_vendor`", m_vendorItems);
    // The single round trip. Until it returns, every container above is empty.
    r.run();
}

// Returns the list table for a lookup, or nullptr when the lookup is not answered from a list, so
// `count` and `values` try the next kind.
const PreloadedQuestCheckData::Multi* PreloadedQuestCheckData::multiOf(Lookup lookup) const
{
    switch (lookup) {
    case Lookup::CreatureGivers: return &m_creatureGivers;
    case Lookup::GameObjectGivers: return &m_gameObjectGivers;
    case Lookup::CreatureTakers: return &m_creatureTakers;
    case Lookup::GameObjectTakers: return &m_gameObjectTakers;
    case Lookup::ItemStarters: return &m_itemStarters;
    case Lookup::StarterCreatureLoot:
    case Lookup::CreatureLootEntries: return &m_creatureLoot;
    case Lookup::StarterGameObjectLoot:
    case Lookup::GameObjectLootEntries: return &m_gameObjectLoot;
    default: return nullptr;
    }
}

// Returns the per-key number table for a lookup, or nullptr; absent keys read as 0.
const PreloadedQuestCheckData::Counts* PreloadedQuestCheckData::countsOf(Lookup lookup) const
{
    switch (lookup) {
    case Lookup::CreatureSpawns:
    case Lookup::LootCreatureSpawned:
    case Lookup::RequiredCreatureSpawned: return &m_creatureSpawns;
    case Lookup::GameObjectSpawns:
    case Lookup::RequiredGameObjectSpawned: return &m_gameObjectSpawns;
    case Lookup::LootGameObjectSpawned: return &m_lootObjectSpawns;
    default: return nullptr;
    }
}

// Returns the membership set for a lookup, or nullptr when the lookup has none.
const QSet<qint64>* PreloadedQuestCheckData::setOf(Lookup lookup) const
{
    switch (lookup) {
    case Lookup::QuestExists:
    case Lookup::OtherQuestExists: return &m_quests;
    case Lookup::GameObjectTemplate:
    case Lookup::RequiredGameObject: return &m_gameObjectTemplates;
    case Lookup::ItemExists: return &m_items;
    case Lookup::StarterItemLoot:
    case Lookup::ItemLoot: return &m_itemLoot;
    case Lookup::StarterPickpocketingLoot:
    case Lookup::PickpocketingLoot: return &m_pickpocketingLoot;
    case Lookup::StarterSkinningLoot:
    case Lookup::SkinningLoot: return &m_skinningLoot;
    case Lookup::StarterDisenchantLoot:
    case Lookup::DisenchantLoot: return &m_disenchantLoot;
    case Lookup::StarterVendor:
    case Lookup::VendorItem: return &m_vendorItems;
    default: return nullptr;
    }
}

// Tried in order: creature template presence (1 or 0), list length, stored number, set membership
// (1 or 0), and finally a statement through `m_sql`. Example: quest 5 with creature givers [10,
// 12] gives count(CreatureGivers, 5) == 2.
qint64 PreloadedQuestCheckData::count(Lookup lookup, qint64 key)
{
    if (lookup == Lookup::CreatureTemplate || lookup == Lookup::RequiredCreature)
        return m_creatureNpcFlags.contains(key) ? 1 : 0;
    if (const Multi* m = multiOf(lookup))
        return m->value(key).size();
    if (const Counts* c = countsOf(lookup))
        return c->value(key);
    if (const QSet<qint64>* s = setOf(lookup))
        return s->contains(key) ? 1 : 0;
    return m_sql.count(lookup, key);
}

QList<qint64> PreloadedQuestCheckData::values(Lookup lookup, qint64 key)
{
    // Yields the template's single `npcflag` value. Lookups held only as counts or sets, apart
    // from game object templates, are not answered here and go to `m_sql`.
    if (lookup == Lookup::CreatureTemplate) {
        const auto it = m_creatureNpcFlags.constFind(key);
        return it == m_creatureNpcFlags.constEnd() ? QList<qint64>{} : QList<qint64>{*it};
    }
    if (const Multi* m = multiOf(lookup))
        return m->value(key);
    // The template's entry, when there is one.
    if (lookup == Lookup::GameObjectTemplate || lookup == Lookup::RequiredGameObject)
        return m_gameObjectTemplates.contains(key) ? QList<qint64>{key} : QList<qint64>{};
    return m_sql.values(lookup, key);
}

std::optional<QuestRow> PreloadedQuestCheckData::questRow(qint64 quest)
{
    // A hit returns a copy of the row from the group read last.
    auto it = m_rows.constFind(quest);
    if (it != m_rows.constEnd())
        return *it;
    // Read the rows of this quest and of the ones that follow it in the run.
    qsizetype from = m_order.indexOf(int(quest), m_nextInOrder);
    if (from < 0)
        from = m_order.indexOf(int(quest));
    QStringList keys{QString::number(quest)};
    if (from >= 0) {
        // Gathers up to `kQuestRowsAtOnce` keys, counting the requested quest, and skips
        // non-positive ids. Example: order [3, 0, 7, 9], asking for 3 gives keys 3, 7, 9 and sets
        // `m_nextInOrder` to 1. A quest that is not in the order gets only its own row read.
        for (qsizetype i = from + 1; i < m_order.size() && keys.size() < kQuestRowsAtOnce; ++i)
            if (m_order.at(i) > 0)
                keys << QString::number(m_order.at(i));
        m_nextInOrder = from + 1;
    }
    // The previous group is dropped first, so memory holds at most one group of rows.
    m_rows.clear();
    // Every key comes from `QString::number`, so the IN list holds only digits, minus signs and
    // commas.
    db::Query q(
        m_conn,
        QStringLiteral("SELECT * FROM `quest_template` WHERE `entry` IN (%1)").arg(keys.join(QLatin1Char(','))));
    const auto layout = QuestRow::layoutOf(q);
    const int entry = q.fieldIndex(QStringLiteral("entry"));
    // Rows are keyed by `entry`; without that column no row could be found again.
    if (entry < 0)
        throw db::DbError(QStringLiteral("Field entry not found"));
    while (q.next())
        m_rows.insert(q.toInt64(entry), QuestRow(layout, q));
    it = m_rows.constFind(quest);
    // The quest itself was not returned, for example because it was deleted after the run began.
    if (it == m_rows.constEnd())
        return std::nullopt;
    return *it;
}

std::unique_ptr<QuestCheckData> makeQuestCheckData(db::Connection& conn, const QList<int>& questIds,
                                                   const std::function<bool()>& cancelled)
{
    // Example: a run of 19 quests uses per-lookup statements; a run of 20 preloads. Only
    // `db::DbError` is caught, so `CheckCancelled` propagates to the caller.
    if (questIds.size() >= kPreloadFromQuests) {
        try {
            return std::make_unique<PreloadedQuestCheckData>(conn, questIds, cancelled);
        } catch (const db::DbError&) { }
    }
    return std::make_unique<SqlQuestCheckData>(conn);
}

} // namespace orv::quest
