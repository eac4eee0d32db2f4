/*
 * Checks one quest at a time against the data source and writes info, error and warning lines to
 * the output. `QuestChecker::check` builds a fresh `Run` for each quest; the `Run` counts errors
 * and warnings as it emits them. Checking goes in a fixed order: id validity and existence, then
 * creature, game object and item givers, then takers and the giver/taker kind totals, then the
 * quest row's fields, then a summary. `checkpoint` is called between steps. The only state shared
 * across quests is the flag that prints the skipped-client-checks note once.
 */
#include "editors/quest/QuestCheckRules.h"
#include "db/DbError.h"
#include "editors/quest/QuestCheckMessages.h"
#include <memory>

namespace orv::quest {

namespace {

// The lookups of one relation kind (creature or game object, giver or taker) and its texts.
struct RelationRules {
    // Lists the related ids for a quest; more than one row produces the several-relations warning.
    Lookup relation;      // rows of the relation table for the quest
    const char* listLine; // one line per row when there are several
    Lookup templ;         // the related template
    Lookup spawns;        // its spawns
    // Only when true is the first template value tested against bit 2 of `npcflag`.
    bool creature;        // creatures also need the quest-giver flag
    // The msg fields are message numbers passed to `checkText`.
    int msgSeveral;
    int msgNoTemplate;
    int msgFlag; // creatures only
    int msgNoSpawn;
    int msgSeveralSpawns;
};

// Message numbers in field order: several, no template, flag, no spawn, several spawns. Givers
// share 27 for the several-relations warning, and takers share 35.
const RelationRules kCreatureGivers = {Lookup::CreatureGivers,
                                       "-----> creature, entry = %1",
                                       Lookup::CreatureTemplate,
                                       Lookup::CreatureSpawns,
                                       true,
                                       27,
                                       31,
                                       28,
                                       30,
                                       29};
// `msgFlag` is 0 here and is never read, because `creature` is false.
const RelationRules kGameObjectGivers = {Lookup::GameObjectGivers,
                                         "-----> gameobject, entry = %1",
                                         Lookup::GameObjectTemplate,
                                         Lookup::GameObjectSpawns,
                                         false,
                                         27,
                                         76,
                                         0,
                                         33,
                                         32};
const RelationRules kCreatureTakers = {Lookup::CreatureTakers,
                                       "-----> creature, entry = %1",
                                       Lookup::CreatureTemplate,
                                       Lookup::CreatureSpawns,
                                       true,
                                       35,
                                       39,
                                       36,
                                       38,
                                       37};
const RelationRules kGameObjectTakers = {Lookup::GameObjectTakers,
                                         "-----> gameobject, entry = %1",
                                         Lookup::GameObjectTemplate,
                                         Lookup::GameObjectSpawns,
                                         false,
                                         35,
                                         42,
                                         0,
                                         41,
                                         40};

// Where a starting item can come from, in the order they are looked at.
const Lookup kItemGiverSources[] = {
    Lookup::StarterCreatureLoot, Lookup::StarterGameObjectLoot,
    Lookup::StarterItemLoot,     Lookup::StarterPickpocketingLoot,
    Lookup::StarterSkinningLoot, Lookup::StarterDisenchantLoot,
    Lookup::StarterVendor,
};

// Where a required item can come from once creature and game object loot are ruled out.
const Lookup kOtherItemSources[] = {
    Lookup::ItemLoot, Lookup::PickpocketingLoot, Lookup::SkinningLoot, Lookup::DisenchantLoot, Lookup::VendorItem,
};

// `QString::arg` fills `%1`. Example: "-----> creature, entry = %1" with 1234 gives "----->
// creature, entry = 1234".
QString line(const char* templ, qint64 value)
{
    return QString::fromLatin1(templ).arg(value);
}

} // namespace

struct QuestChecker::Run {
    QuestCheckData& data;
    const QuestClientIds& ids;
    QuestCheckOutput& out;
    // Bound to the checker's own flag, so the skipped-checks note is printed once for the whole
    // run rather than once per quest.
    bool& skipNoted;
    // The result returned by `QuestChecker::check`; it is reset at the start of each `check`.
    QuestCheckCounts counts;
    int giverKinds = 0;
    int takerKinds = 0;
    // The quest's single starting item, or 0. `itemField` exempts it from the source checks.
    qint64 itemGiver = 0;

    void info(const QString& text) { out.line(CheckLineKind::Info, text); }
    void error(const QString& text)
    {
        ++counts.errors;
        out.line(CheckLineKind::Error, text);
    }
    void warning(const QString& text)
    {
        ++counts.warnings;
        out.line(CheckLineKind::Warning, text);
    }
    void error(int msg, const QVariantList& args = {}) { error(checkText(msg, args)); }
    void warning(int msg, const QVariantList& args = {}) { warning(checkText(msg, args)); }
    void checkpoint() { out.checkpoint(); }

    bool has(Lookup lookup, qint64 key) { return data.count(lookup, key) > 0; }

    // Steps of the givers and takers: returns whether the relation has rows.
    bool relation(const RelationRules& r, int quest)
    {
        const QList<qint64> related = data.values(r.relation, quest);
        if (related.isEmpty())
            return false;
        if (related.size() > 1) {
            warning(r.msgSeveral);
            for (qint64 id : related)
                info(line(r.listLine, id));
            return true;
        }
        const qint64 id = related.first();
        const QList<qint64> npcFlags = data.values(r.templ, id);
        if (npcFlags.isEmpty()) {
            error(r.msgNoTemplate, {id});
            return true;
        }
        // Example: `npcflag` 3 passes, because 3 & 2 == 2; `npcflag` 1 reports `msgFlag`.
        if (r.creature && (npcFlags.first() & 2) != 2)
            error(r.msgFlag, {id});
        // Exactly one spawn is silent, zero is an error and more than one is a warning.
        const qint64 spawns = data.count(r.spawns, id);
        if (spawns == 0)
            error(r.msgNoSpawn, {id});
        else if (spawns > 1)
            warning(r.msgSeveralSpawns, {id});
        return true;
    }

    void itemGivers(int quest)
    {
        const QList<qint64> items = data.values(Lookup::ItemStarters, quest);
        checkpoint();
        if (items.isEmpty())
            return;
        // Any starting item counts as a giver kind, even when there are several.
        ++giverKinds;
        if (items.size() > 1) {
            // Reuses the several-givers warning and lists every item; with several items no source
            // is checked.
            warning(27);
            for (qint64 item : items)
                info(line("-----> item, entry = %1", item));
            return;
        }
        itemGiver = items.first();
        // Stops at the first source that has the item. The warning is reached only when every
        // source misses.
        for (Lookup source : kItemGiverSources) {
            const bool found = has(source, itemGiver);
            checkpoint();
            if (found)
                return;
        }
        warning(34, {itemGiver});
    }

    // Each rule runs only with its list: an unread list would make every value look unknown.
    void clientData(const QuestRow& row)
    {
        const QString skipped = ids.skippedChecks();
        // The note is printed once, and only when some client tables were not read.
        if (!skipped.isEmpty() && !skipNoted) {
            skipNoted = true;
            info(QStringLiteral("client data not set: %1 checks skipped").arg(skipped));
        }
        const qint64 type = row.value(QStringLiteral("Type"));
        // A check runs only when its client table was read and the value is positive.
        if (ids.questInfoRead && type > 0 && !ids.questInfo.contains(type))
            error(49, {type});
        const QStringList& names = row.names();
        // Every column whose name contains "faction", in any case, is checked; the column name
        // fills the `%s` of message 50.
        for (int i = 0; ids.factionRead && i < names.size(); ++i) {
            if (!names.at(i).contains(QLatin1String("faction"), Qt::CaseInsensitive))
                continue;
            const qint64 v = row.value(i);
            if (v > 0 && !ids.faction.contains(v))
                error(50, {names.at(i), v});
        }
        // Positive values are area ids. Negative values are quest sorts, looked up negated: -22
        // checks sort 22. A positive zone with no area table is not checked at all.
        const qint64 zone = row.value(QStringLiteral("ZoneOrSort"));
        if (ids.areaTableRead && zone > 0 && !ids.areaTable.contains(zone))
            error(51, {zone});
        else if (ids.questSortRead && zone < 0 && !ids.questSort.contains(-zone))
            error(52, {zone});
    }

    void itemField(const QuestRow& row, const QString& name, qint64 v)
    {
        // A missing item stops here, so its sources are not looked at.
        if (!has(Lookup::ItemExists, v)) {
            error(62, {name, v});
            return;
        }
        const QString lower = name.toLower();
        // Reward items, the starting item and `SrcItemId` need no source, so they get only the
        // existence check.
        if (lower.startsWith(QLatin1String("rewchoiceitemid")) || lower.startsWith(QLatin1String("rewitemid"))
            || v == itemGiver || v == row.value(QStringLiteral("SrcItemId")))
            return;
        // Only ReqItemId and ReqSourceId columns require the dropping creatures or objects to be
        // spawned.
        const bool required =
            lower.startsWith(QLatin1String("reqitemid")) || lower.startsWith(QLatin1String("reqsourceid"));

        const QList<qint64> creatureLoot = data.values(Lookup::CreatureLootEntries, v);
        // Creature loot is tried before game object loot, and finding either ends the checks.
        // Example: ReqItemId1 = 100 dropped by loot entries [7, 9] with entry 9 unspawned reports
        // error 65 with (ReqItemId1, 100, 9).
        if (!creatureLoot.isEmpty()) {
            if (required)
                for (qint64 e : creatureLoot)
                    if (!has(Lookup::LootCreatureSpawned, e))
                        error(65, {name, v, e});
            return;
        }
        const QList<qint64> objectLoot = data.values(Lookup::GameObjectLootEntries, v);
        if (!objectLoot.isEmpty()) {
            if (required)
                for (qint64 e : objectLoot)
                    if (!has(Lookup::LootGameObjectSpawned, e))
                        error(64, {name, v, e});
            return;
        }
        // The remaining sources only need to contain the item; if none does, a warning is issued
        // rather than an error.
        for (Lookup source : kOtherItemSources)
            if (has(source, v))
                return;
        warning(63, {name, v});
    }

    void requiredCreaturesOrObjects(const QuestRow& row)
    {
        for (int i = 1; i <= 4; ++i) {
            const qint64 l = row.value(QStringLiteral("ReqCreatureOrGOId%1").arg(i));
            // Positive values are creatures and negative values are game objects, looked up
            // negated. Example: ReqCreatureOrGOId2 = -300 checks object 300 and reports {2, -300}.
            // Zero is skipped.
            if (l > 0) {
                if (!has(Lookup::RequiredCreature, l))
                    error(69, {i, l});
                else if (!has(Lookup::RequiredCreatureSpawned, l))
                    error(70, {i, l});
            } else if (l < 0) {
                if (!has(Lookup::RequiredGameObject, -l))
                    error(71, {i, l});
                else if (!has(Lookup::RequiredGameObjectSpawned, -l))
                    error(72, {i, l});
            }
        }
    }

    void check(int quest)
    {
        checkpoint();
        info(checkText(24, {quest}));
        // Per-quest state is cleared so that results from the previous quest do not leak in.
        counts = {};
        giverKinds = takerKinds = 0;
        itemGiver = 0;
        // Non-positive ids and unknown quests end the check before any relation lookup, and
        // `summarised` is not set on these paths.
        if (quest <= 0) {
            error(25, {quest});
            return;
        }
        if (!has(Lookup::QuestExists, quest)) {
            error(26, {quest});
            return;
        }
        checkpoint();
        if (relation(kCreatureGivers, quest))
            ++giverKinds;
        checkpoint();
        if (relation(kGameObjectGivers, quest))
            ++giverKinds;
        checkpoint();
        itemGivers(quest);
        if (relation(kCreatureTakers, quest))
            ++takerKinds;
        checkpoint();
        if (relation(kGameObjectTakers, quest))
            ++takerKinds;
        checkpoint();

        if (giverKinds == 0)
            error(43);
        if (takerKinds == 0)
            error(44);
        if (giverKinds > 1)
            warning(45, {giverKinds});
        if (takerKinds > 1)
            warning(46, {takerKinds});

        // The row is read only after the relation checks. That order suits the preloaded source,
        // which reads rows in groups along the run.
        const std::optional<QuestRow> rowRead = data.questRow(quest);
        if (!rowRead) // removed by someone else since the check began
            throw db::DbError(checkText(26, {quest}));
        const QuestRow& row = *rowRead;

        const qint64 prev = row.value(QStringLiteral("PrevQuestId"));
        if (prev > 0 && !has(Lookup::OtherQuestExists, prev))
            error(47, {prev});
        checkpoint();
        const qint64 next = row.value(QStringLiteral("NextQuestId"));
        if (next > 0 && !has(Lookup::OtherQuestExists, next))
            error(48, {next});
        checkpoint();

        clientData(row);

        // QuestLevel -1: the quest takes the level of the player, any MinLevel suits it.
        const qint64 minLevel = row.value(QStringLiteral("MinLevel"));
        const qint64 questLevel = row.value(QStringLiteral("QuestLevel"));
        // Example: MinLevel 10 with QuestLevel 8 reports error 53 with (10, 8).
        if (questLevel != -1 && minLevel > questLevel)
            error(53, {minLevel, questLevel});
        checkpoint();

        const qint64 limitTime = row.value(QStringLiteral("LimitTime"));
        // Only limits of 1 to 59 seconds warn, using a direct text rather than a message number.
        if (limitTime > 0 && limitTime < 60)
            warning(QStringLiteral("Warning: LimitTime = %1 seconds").arg(limitTime));

        const QStringList& names = row.names();
        // Every column whose name contains "itemid" in any case goes to `itemField`; zero and
        // negative values are skipped.
        for (int i = 0; i < names.size(); ++i) {
            if (!names.at(i).contains(QLatin1String("itemid"), Qt::CaseInsensitive))
                continue;
            const qint64 v = row.value(i);
            if (v >= 1)
                itemField(row, names.at(i), v);
        }
        checkpoint();

        requiredCreaturesOrObjects(row);
        checkpoint();

        info(QStringLiteral("---------------------------------------------------"));
        info(checkText(73, {counts.errors, counts.warnings}));
        info(QString());
        // Set only on this full path, after the summary lines have been written.
        counts.summarised = true;
    }
};

QuestChecker::QuestChecker(QuestCheckData& data, const QuestClientIds& ids) : m_data(data), m_ids(ids)
{ }

QuestCheckCounts QuestChecker::check(int id, QuestCheckOutput& out)
{
    // Each call gets a fresh `Run`, sharing only `m_skipNoted` with earlier calls.
    Run run{m_data, m_ids, out, m_skipNoted, QuestCheckCounts{}};
    run.check(id);
    return run.counts;
}

} // namespace orv::quest
