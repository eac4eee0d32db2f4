#include "editors/quest/QuestCheckRules.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "editors/quest/QuestCheckMessages.h"
#include <memory>

namespace orv::quest {

namespace {

// The texts of one relation kind (creature or game object, giver or taker).
struct RelationRules {
    const char* relationSql;     // rows of the relation table for the quest
    const char* listLine;        // one line per row when there are several
    const char* templateSql;     // the related template
    const char* spawnSql;        // its spawns
    bool creature;               // creatures also need the quest-giver flag
    int msgSeveral;
    int msgNoTemplate;
    int msgFlag;                 // creatures only
    int msgNoSpawn;
    int msgSeveralSpawns;
};

const RelationRules kCreatureGivers = {
    "SELECT * FROM `creature_questrelation` WHERE `quest` = %1",
    "-----> creature, entry = %1",
    "SELECT * FROM `creature_template` WHERE `entry`=%1 ",
    "SELECT * FROM `creature` WHERE `id`=%1",
    true, 27, 31, 28, 30, 29};

const RelationRules kGameObjectGivers = {
    "SELECT * FROM `gameobject_questrelation` WHERE `quest` = %1",
    "-----> gameobject, entry = %1",
    "SELECT * FROM `gameobject_template` WHERE `entry`=%1 ",
    "SELECT * FROM `gameobject` WHERE `id`=%1",
    false, 27, 76, 0, 33, 32};

const RelationRules kCreatureTakers = {
    "SELECT * FROM `creature_involvedrelation` WHERE `quest` = %1",
    "-----> creature, entry = %1",
    "SELECT * FROM `creature_template` WHERE `entry`=%1 ",
    "SELECT * FROM `creature` WHERE `id`=%1",
    true, 35, 39, 36, 38, 37};

const RelationRules kGameObjectTakers = {
    "SELECT * FROM `gameobject_involvedrelation` WHERE `quest` = %1",
    "-----> gameobject, entry = %1",
    "SELECT * FROM `gameobject_template` WHERE `entry`=%1 ",
    "SELECT * FROM `gameobject` WHERE `id`=%1",
    false, 35, 42, 0, 41, 40};

// Where a starting item can come from, in the order they are looked at.
const char* const kItemGiverSources[] = {
    "SELECT * FROM `creature_loot_template` WHERE `item`=%1 ",
    "SELECT * FROM `gameobject_loot_template` WHERE `item`=%1 ",
    "SELECT * FROM `item_loot_template` WHERE `item`=%1 ",
    "SELECT * FROM `pickpocketing_loot_template` WHERE `item`=%1 ",
    "SELECT * FROM `skinning_loot_template` WHERE `item`=%1 ",
    "SELECT * FROM `disenchant_loot_template` WHERE `item`=%1 ",
    "SELECT * FROM `npc_vendor` WHERE `item`=%1 ",
};

// Where a required item can come from once creature and game object loot are ruled out.
const char* const kOtherItemSources[] = {
    "SELECT `entry` FROM `item_loot_template` WHERE `item`=%1 ",
    "SELECT `entry` FROM `pickpocketing_loot_template` WHERE `item`=%1 ",
    "SELECT `entry` FROM `skinning_loot_template` WHERE `item`=%1 ",
    "SELECT `entry` FROM `disenchant_loot_template` WHERE `item`=%1 ",
    "SELECT `entry` FROM `npc_vendor` WHERE `item`=%1 ",
};

QString sql(const char* templ, qint64 value)
{
    return QString::fromLatin1(templ).arg(value);
}

} // namespace

struct QuestChecker::Run {
    db::Connection& conn;
    const QuestClientIds& ids;
    QuestCheckOutput& out;
    QuestCheckCounts counts;
    int giverKinds = 0;
    int takerKinds = 0;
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

    bool hasRows(const QString& statement)
    {
        db::Query q(conn, statement);
        return q.rowCount() > 0;
    }
    quint64 rowCount(const QString& statement)
    {
        db::Query q(conn, statement);
        return q.rowCount();
    }
    // The values of one column over every row of a statement's result.
    QList<qint64> column(const QString& statement, const QString& field)
    {
        db::Query q(conn, statement);
        QList<qint64> values;
        values.reserve(int(q.rowCount()));
        const int i = q.fieldIndex(field);
        if (i < 0 && q.rowCount() > 0)
            throw db::DbError(QStringLiteral("Field %1 not found").arg(field));
        while (q.next())
            values << q.toInt64(i);
        return values;
    }

    // Steps of the givers and takers: returns whether the relation has rows.
    bool relation(const RelationRules& r, int quest)
    {
        const QList<qint64> related = column(sql(r.relationSql, quest), QStringLiteral("id"));
        if (related.isEmpty())
            return false;
        if (related.size() > 1) {
            warning(r.msgSeveral);
            for (qint64 id : related)
                info(sql(r.listLine, id));
            return true;
        }
        const qint64 id = related.first();
        db::Query tmpl(conn, sql(r.templateSql, id));
        if (!tmpl.next()) {
            error(r.msgNoTemplate, {id});
            return true;
        }
        if (r.creature && (tmpl.toInt64(QStringLiteral("npcflag")) & 2) != 2)
            error(r.msgFlag, {id});
        const quint64 spawns = rowCount(sql(r.spawnSql, id));
        if (spawns == 0)
            error(r.msgNoSpawn, {id});
        else if (spawns > 1)
            warning(r.msgSeveralSpawns, {id});
        return true;
    }

    void itemGivers(int quest)
    {
        const QList<qint64> items = column(
            sql("SELECT `entry` FROM `item_template` WHERE `startquest` = %1", quest),
            QStringLiteral("entry"));
        checkpoint();
        if (items.isEmpty())
            return;
        ++giverKinds;
        if (items.size() > 1) {
            warning(27);
            for (qint64 item : items)
                info(sql("-----> item, entry = %1", item));
            return;
        }
        itemGiver = items.first();
        for (const char* source : kItemGiverSources) {
            const bool found = hasRows(sql(source, itemGiver));
            checkpoint();
            if (found)
                return;
        }
        warning(34, {itemGiver});
    }

    void clientData(const db::Query& row)
    {
        const qint64 type = row.toInt64(QStringLiteral("Type"));
        if (type > 0 && !ids.questInfo.contains(type))
            error(49, {type});
        const QStringList& names = row.fieldNames();
        for (int i = 0; i < names.size(); ++i) {
            if (!names.at(i).toLower().contains(QLatin1String("faction")))
                continue;
            const qint64 v = row.toInt64(i);
            if (v > 0 && !ids.faction.contains(v))
                error(50, {names.at(i), v});
        }
        const qint64 zone = row.toInt64(QStringLiteral("ZoneOrSort"));
        if (zone > 0 && !ids.areaTable.contains(zone))
            error(51, {zone});
        else if (zone < 0 && !ids.questSort.contains(-zone))
            error(52, {zone});
    }

    void itemField(const db::Query& row, const QString& name, qint64 v)
    {
        if (!hasRows(sql("SELECT `entry` FROM `item_template` WHERE `entry` = %1", v))) {
            error(62, {name, v});
            return;
        }
        const QString lower = name.toLower();
        if (lower.startsWith(QLatin1String("rewchoiceitemid")) || lower.startsWith(QLatin1String("rewitemid"))
            || v == itemGiver || v == row.toInt64(QStringLiteral("SrcItemId")))
            return;
        const bool required = lower.startsWith(QLatin1String("reqitemid"))
                              || lower.startsWith(QLatin1String("reqsourceid"));

        const QList<qint64> creatureLoot = column(
            sql("SELECT `entry` FROM `creature_loot_template` WHERE `item`=%1 ", v), QStringLiteral("entry"));
        if (!creatureLoot.isEmpty()) {
            if (required)
                for (qint64 e : creatureLoot)
                    if (!hasRows(sql("SELECT `guid` FROM `creature` WHERE `id` = %1", e)))
                        error(65, {name, v, e});
            return;
        }
        const QList<qint64> objectLoot = column(
            sql("SELECT `entry` FROM `gameobject_loot_template` WHERE `item`=%1 ", v), QStringLiteral("entry"));
        if (!objectLoot.isEmpty()) {
            if (required)
                for (qint64 e : objectLoot)
                    if (!hasRows(sql("SELECT `guid` FROM `gameobject` WHERE `id` = %1", e)))
                        error(64, {name, v, e});
            return;
        }
        for (const char* source : kOtherItemSources)
            if (hasRows(sql(source, v)))
                return;
        warning(63, {name, v});
    }

    void requiredCreaturesOrObjects(const db::Query& row)
    {
        for (int i = 1; i <= 4; ++i) {
            const qint64 l = row.toInt64(QStringLiteral("ReqCreatureOrGOId%1").arg(i));
            if (l > 0) {
                if (!hasRows(sql("SELECT entry FROM `creature_template` WHERE `entry` = %1", l)))
                    error(69, {i, l});
                else if (!hasRows(sql("SELECT `guid` FROM `creature` WHERE `id`=%1", l)))
                    error(70, {i, l});
            } else if (l < 0) {
                if (!hasRows(sql("SELECT entry FROM `gameobject_template` WHERE `entry` = %1", -l)))
                    error(71, {i, l});
                else if (!hasRows(sql("SELECT `guid` FROM `gameobject` WHERE `id`=%1", -l)))
                    error(72, {i, l});
            }
        }
    }

    void check(int quest)
    {
        checkpoint();
        info(checkText(24, {quest}));
        counts = {};
        giverKinds = takerKinds = 0;
        itemGiver = 0;
        if (quest <= 0) {
            error(25, {quest});
            return;
        }
        if (!hasRows(sql("SELECT * FROM `quest_template` WHERE `entry`=%1", quest))) {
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

        db::Query row(conn, sql("SELECT * FROM `quest_template` WHERE `entry` = %1", quest));
        if (!row.next()) // removed by someone else since the check began
            throw db::DbError(checkText(26, {quest}));

        const qint64 prev = row.toInt64(QStringLiteral("PrevQuestId"));
        if (prev > 0 && !hasRows(sql("SELECT * FROM `quest_template` WHERE `entry` = %1", prev)))
            error(47, {prev});
        checkpoint();
        const qint64 next = row.toInt64(QStringLiteral("NextQuestId"));
        if (next > 0 && !hasRows(sql("SELECT * FROM `quest_template` WHERE `entry` = %1", next)))
            error(48, {next});
        checkpoint();

        clientData(row);

        const qint64 minLevel = row.toInt64(QStringLiteral("MinLevel"));
        const qint64 questLevel = row.toInt64(QStringLiteral("QuestLevel"));
        if (minLevel > questLevel)
            error(53, {minLevel, questLevel});
        checkpoint();

        const qint64 limitTime = row.toInt64(QStringLiteral("LimitTime"));
        if (limitTime > 0 && limitTime < 60)
            warning(QStringLiteral("Warning: LimitTime = %1 seconds").arg(limitTime));

        const QStringList& names = row.fieldNames();
        for (int i = 0; i < names.size(); ++i) {
            if (!names.at(i).toLower().contains(QLatin1String("itemid")))
                continue;
            const qint64 v = row.toInt64(i);
            if (v >= 1)
                itemField(row, names.at(i), v);
        }
        checkpoint();

        requiredCreaturesOrObjects(row);
        checkpoint();

        info(QStringLiteral("---------------------------------------------------"));
        info(checkText(73, {counts.errors, counts.warnings}));
        info(QString());
        counts.summarised = true;
    }
};

QuestChecker::QuestChecker(db::Connection& conn, const QuestClientIds& ids) : m_conn(conn), m_ids(ids) {}

QuestCheckCounts QuestChecker::check(int id, QuestCheckOutput& out)
{
    Run run{m_conn, m_ids, out};
    run.check(id);
    return run.counts;
}

} // namespace orv::quest
