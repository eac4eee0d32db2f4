#pragma once
// The quest checker's lookups answered from memory: each table the rules look into is read
// once, when the source is made, and every lookup of the run is answered from what was read.
// The rows are read in the order the per-lookup statements return them (the tables' primary
// key order where the statement walks the primary key, the table's own order otherwise), so
// lists come out as they would one statement at a time.
#include "editors/quest/QuestCheckData.h"
#include <QHash>
#include <QSet>
#include <functional>

namespace orv::quest {

class PreloadedQuestCheckData : public QuestCheckData {
public:
    // Quest rows are read this many at a time, in the order of the run.
    static constexpr int kQuestRowsAtOnce = 1000;

    // Reads the tables through `conn`, which must outlive the source. `questOrder` is the run's
    // list of quests: their own rows are read in groups, ahead of their checks. `cancelled` is
    // asked between tables; when it answers true the reading ends with CheckCancelled. A
    // database failure throws db::DbError.
    PreloadedQuestCheckData(db::Connection& conn, QList<int> questOrder, const std::function<bool()>& cancelled = {});

    qint64 count(Lookup lookup, qint64 key) override;
    QList<qint64> values(Lookup lookup, qint64 key) override;
    std::optional<QuestRow> questRow(qint64 quest) override;

private:
    using Multi = QHash<qint64, QList<qint64>>;
    using Counts = QHash<qint64, qint64>;
    const Multi* multiOf(Lookup lookup) const;
    const Counts* countsOf(Lookup lookup) const;
    const QSet<qint64>* setOf(Lookup lookup) const;

    db::Connection& m_conn;
    SqlQuestCheckData m_sql;
    const QList<int> m_order;
    qsizetype m_nextInOrder = 0;
    QHash<qint64, QuestRow> m_rows; // the group of quest rows read last
    QSet<qint64> m_quests;
    Multi m_creatureGivers, m_gameObjectGivers, m_creatureTakers, m_gameObjectTakers;
    Counts m_creatureNpcFlags; // entry -> npcflag
    QSet<qint64> m_gameObjectTemplates;
    Counts m_creatureSpawns, m_gameObjectSpawns;
    Counts m_lootObjectSpawns; // loot id (data1 of chests, fishing holes) -> spawns
    QSet<qint64> m_items;
    Multi m_itemStarters;                   // startquest -> item entries
    Multi m_creatureLoot, m_gameObjectLoot; // item -> loot entries
    QSet<qint64> m_itemLoot, m_pickpocketingLoot, m_skinningLoot, m_disenchantLoot, m_vendorItems;
};

// The source for a run over `questIds`: from this many quests on, the tables are read
// once for the run (reading them costs about as much as checking a few quests one statement at
// a time on a full-size world); below, each lookup runs its statement. When reading the tables
// fails, the run falls back to one statement per lookup, so each quest then reports the
// failure as it would have anyway. CheckCancelled from `cancelled` passes through.
constexpr qsizetype kPreloadFromQuests = 20;
std::unique_ptr<QuestCheckData> makeQuestCheckData(db::Connection& conn, const QList<int>& questIds,
                                                   const std::function<bool()>& cancelled = {});

} // namespace orv::quest
