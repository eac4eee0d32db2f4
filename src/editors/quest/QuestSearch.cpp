#include "editors/quest/QuestSearch.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "editors/common/NumericFilter.h"

namespace orv::quest {

QString questerRefText(const QString& kind, const QString& id)
{
    return kind + QLatin1Char(',') + id;
}

std::optional<QString> questerQuery(QuesterRole role, const QuesterRef& ref)
{
    const bool giver = role == QuesterRole::Giver;
    const QString field = giver ? QStringLiteral("Quest Giver") : QStringLiteral("Quest Taker");
    if (ref.kind == QLatin1String("creature"))
        return (giver ? QStringLiteral("SELECT `quest` FROM `creature_questrelation` WHERE (`id`=%1)")
                      : QStringLiteral("SELECT `quest` FROM `creature_involvedrelation` WHERE (`id`=%1)"))
            .arg(editors::numberFilter(field, ref.id));
    if (ref.kind == QLatin1String("gameobject"))
        return (giver ? QStringLiteral("SELECT `quest` FROM `gameobject_questrelation` WHERE (`id`=%1)")
                      : QStringLiteral("SELECT `quest` FROM `gameobject_involvedrelation` WHERE (`id`=%1)"))
            .arg(editors::numberFilter(field, ref.id));
    if (giver && ref.kind == QLatin1String("item"))
        return QStringLiteral("SELECT `startquest` FROM `item_template` WHERE (`entry`=%1)")
            .arg(editors::numberFilter(field, ref.id));
    return std::nullopt;
}

std::optional<QString> runQuesterQuery(db::Connection& conn, const QString& sql)
{
    db::Query q(conn, sql);
    if (q.rowCount() == 0)
        return std::nullopt;
    QString ids;
    while (q.next()) {
        if (!ids.isEmpty())
            ids += QLatin1Char(',');
        ids += QString::number(q.toInt64(0));
    }
    return ids;
}

int questIdFilterValue(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : -1;
}

namespace {

// Appends one filter: `first` while the clause is empty, " AND " + `next` after it.
void addFilter(QString& clause, const QString& first, const QString& next)
{
    if (clause.isEmpty())
        clause = first;
    else
        clause += next;
}

} // namespace

QString questSearchClause(const QuestSearchFilter& f)
{
    QString clause;
    // 1. Entry: a range at the first "-", otherwise a list (one entry is a list of one).
    if (!f.entry.isEmpty()) {
        const editors::IdFilter ids = editors::idFilter(QStringLiteral("QuestId"), f.entry);
        if (ids.isRange)
            clause = QStringLiteral("WHERE (qt.`entry` >= %1) AND (qt.`entry` <= %2)").arg(ids.low, ids.high);
        else
            clause = QStringLiteral("WHERE (qt.`entry` in (%1))").arg(ids.list);
    }
    // 2. Title, searched in quest_template and in the selected locale's title. The first form
    // has no blank before OR, the appended one has.
    if (!f.title.isEmpty()) {
        const QString p = db::likePattern(f.title);
        const QString lq = QStringLiteral("lq.title") + f.localeSuffix;
        addFilter(clause, QStringLiteral("WHERE ((qt.`title` LIKE %1)OR (%2 LIKE %1))").arg(p, lq),
                  QStringLiteral(" AND ((qt.`title` LIKE %1) OR (%2 LIKE %1))").arg(p, lq));
    }
    // 3./4. The quests of the giver and of the taker.
    const struct { const QString& ids; const char* field; } questers[] = {
        {f.giverIds, "Quest Giver"}, {f.takerIds, "Quest Taker"}};
    for (const auto& q : questers) {
        if (q.ids.isEmpty())
            continue;
        const editors::IdFilter ids = editors::idFilter(QString::fromLatin1(q.field), q.ids);
        if (ids.isRange)
            editors::numberFilter(QString::fromLatin1(q.field), q.ids); // a list only: refused
        addFilter(clause, QStringLiteral("WHERE (qt.`entry` IN (%1))").arg(ids.list),
                  QStringLiteral(" AND (qt.`entry` IN (%1))").arg(ids.list));
    }
    // 5. ZoneOrSort.
    if (!f.zoneOrSort.isEmpty()) {
        const QString zone = editors::numberFilter(QStringLiteral("Zone Or Sort"), f.zoneOrSort);
        addFilter(clause, QStringLiteral("WHERE (qt.`zoneorsort`=%1)").arg(zone),
                  QStringLiteral(" AND (qt.`zoneorsort`=%1)").arg(zone));
    }
    // 6. QuestFlags: equal, or containing every bit.
    if (!f.questFlags.isEmpty()) {
        const QString flags = editors::unsignedFilter(QStringLiteral("QuestFlags"), f.questFlags);
        if (f.flagsExact)
            addFilter(clause, QStringLiteral("WHERE (qt.`QuestFlags`=%1)").arg(flags),
                      QStringLiteral(" AND (qt.`QuestFlags`=%1)").arg(flags));
        else
            addFilter(clause, QStringLiteral("WHERE (qt.`QuestFlags` & %1 = %1)").arg(flags),
                      QStringLiteral(" AND (qt.`QuestFlags` & %1 = %1)").arg(flags));
    }
    // 7./8. Previous and next quest; -1 or a text that is no integer sets no filter.
    const struct { const QString& text; const char* column; } ids[] = {
        {f.prevQuestId, "PrevQuestId"}, {f.nextQuestId, "NextQuestId"}};
    for (const auto& id : ids) {
        const int v = questIdFilterValue(id.text);
        if (v == -1)
            continue;
        const QString cond = QStringLiteral("(qt.`%1`=%2)").arg(QLatin1String(id.column)).arg(v);
        addFilter(clause, QStringLiteral("WHERE ") + cond, QStringLiteral(" AND ") + cond);
    }
    return clause;
}

QString questSearchStatement(const QString& clause)
{
    return QStringLiteral("SELECT * FROM quest_template qt LEFT OUTER JOIN locales_quest lq ON qt.entry=lq.entry %1")
        .arg(clause);
}

} // namespace orv::quest
