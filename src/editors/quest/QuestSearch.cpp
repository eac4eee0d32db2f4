/*
 * Turns the quest search page's filters into SQL. questerQuery maps a giver or taker reference to
 * a sub-query over the relation tables. Its run result, a comma list of quests, goes back into the
 * filter as giverIds or takerIds. questSearchClause then adds each set filter in a fixed order
 * through the editor-kit helpers. Each helper is given the field label used when a value is
 * refused.
 */
#include "editors/quest/QuestSearch.h"
#include "editors/kit/NumericFilter.h"
#include "editors/kit/SearchClause.h"

namespace orv::quest {

QString questerRefText(const QString& kind, const QString& id)
{
    // For example, "creature" and "123" give "creature,123".
    return kind + QLatin1Char(',') + id;
}

std::optional<QString> questerQuery(QuesterRole role, const QuesterRef& ref)
{
    const bool giver = role == QuesterRole::Giver;
    // The label goes to numberFilter so a bad id is reported against the giver or taker filter.
    const QString field = giver ? QStringLiteral("Quest Giver") : QStringLiteral("Quest Taker");
    if (ref.kind == QLatin1String("creature"))
        return (giver ? QStringLiteral("SELECT `quest` FROM `creature_questrelation` WHERE (`id`=%1)")
                      : QStringLiteral("SELECT `quest` FROM `creature_involvedrelation` WHERE (`id`=%1)"))
            .arg(editors::numberFilter(field, ref.id));
    if (ref.kind == QLatin1String("gameobject"))
        return (giver ? QStringLiteral("SELECT `quest` FROM `gameobject_questrelation` WHERE (`id`=%1)")
                      : QStringLiteral("SELECT `quest` FROM `gameobject_involvedrelation` WHERE (`id`=%1)"))
            .arg(editors::numberFilter(field, ref.id));
    // Items only start quests, so an item taker falls through to nullopt.
    if (giver && ref.kind == QLatin1String("item"))
        return QStringLiteral("SELECT `startquest` FROM `item_template` WHERE (`entry`=%1)")
            .arg(editors::numberFilter(field, ref.id));
    return std::nullopt;
}

std::optional<QString> runQuesterQuery(db::Connection& conn, const QString& sql)
{
    return editors::idsOfQuery(conn, sql);
}

int questIdFilterValue(const QString& text)
{
    // "" or "abc" both give -1, and so does a typed "-1", so none of them sets a filter.
    return editors::integerOr(text, -1);
}

QString questSearchClause(const QuestSearchFilter& f)
{
    using namespace editors;
    SearchClause clause;
    // Entry, title (in quest_template and the selected locale), the giver's and the taker's
    // quests, ZoneOrSort, QuestFlags, then the previous and next quest (-1 or a text that is
    // no integer sets no filter).
    clause.addIf(f.entry, idListOrRange(QStringLiteral("qt.`entry`"), QStringLiteral("QuestId"), f.entry));
    // An empty title sets no filter. Otherwise the localized column name is built from the suffix,
    // for example "lq.title_loc1".
    if (!f.title.isEmpty()) {
        const LikeFilter title =
            localizedLike(QStringLiteral("qt.`title`"), QStringLiteral("lq.title") + f.localeSuffix, f.title);
        clause.add(title.first, title.further);
    }
    clause.addIf(f.giverIds, inList(QStringLiteral("qt.`entry`"), QStringLiteral("Quest Giver"), f.giverIds));
    clause.addIf(f.takerIds, inList(QStringLiteral("qt.`entry`"), QStringLiteral("Quest Taker"), f.takerIds));
    clause.addIf(f.zoneOrSort,
                 equalTo(QStringLiteral("qt.`zoneorsort`"), QStringLiteral("Zone Or Sort"), f.zoneOrSort));
    clause.addIf(
        f.questFlags,
        flagsCondition(QStringLiteral("qt.`QuestFlags`"), QStringLiteral("QuestFlags"), f.questFlags, f.flagsExact));
    // The texts are references into f and are valid only during this call.
    const struct {
        const QString& text;
        const char* column;
    } ids[] = {{f.prevQuestId, "PrevQuestId"}, {f.nextQuestId, "NextQuestId"}};
    for (const auto& id : ids) {
        // For example, "12" adds an equality on qt.`PrevQuestId` with 12. The column name doubles
        // as the field label.
        const int v = questIdFilterValue(id.text);
        if (v != -1)
            clause.add(equalTo(QStringLiteral("qt.`%1`").arg(QLatin1String(id.column)), QString::fromLatin1(id.column),
                               QString::number(v)));
    }
    return clause.text();
}

QString questSearchStatement(const QString& clause)
{
    // The outer join keeps quests that have no locales_quest row. The clause is inserted as given.
    return QStringLiteral("SELECT * FROM quest_template qt LEFT OUTER JOIN locales_quest lq ON qt.entry=lq.entry %1")
        .arg(clause);
}

} // namespace orv::quest
