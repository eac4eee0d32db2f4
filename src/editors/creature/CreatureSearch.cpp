/*
 * Turns the search page's filters into a WHERE clause and wraps it in the statement that lists
 * templates. Each filter that is set adds one condition to a SearchClause, in a fixed order.
 * Entries go through the kit's id filter and are matched on both entry and difficulty_entry_1.
 * Names become localized LIKE patterns over the template column and its locale column. The
 * KillCredit texts count only when they parse as whole numbers.
 */
#include "editors/creature/CreatureSearch.h"
#include "editors/kit/NumericFilter.h"
#include "editors/kit/SearchClause.h"

namespace orv::creature {

namespace {

// An entry list or range matched against the template's entry or its first difficulty entry.
QString entryCondition(const QString& text)
{
    const editors::IdFilter ids = editors::idFilter(QStringLiteral("Entry"), text);
    // For a range such as "10-20", a template matches when either its entry or its
    // difficulty_entry_1 lies within the bounds. This way a difficulty variant also finds its base
    // template.
    if (ids.isRange)
        return QStringLiteral("(((ct.`entry` >= %1) AND (ct.`entry` <= %2)) OR "
                              "((ct.`difficulty_entry_1` >= %1) AND (ct.`difficulty_entry_1` <= %2)))")
            .arg(ids.low, ids.high);
    return QStringLiteral("((ct.`entry` in (%1)) OR (ct.`difficulty_entry_1` in (%1)))").arg(ids.list);
}

} // namespace

QString creatureSearchClause(const CreatureSearchFilter& f)
{
    using namespace editors;
    SearchClause clause;
    if (!f.entry.isEmpty())
        clause.add(entryCondition(f.entry));
    const struct {
        const QString& text;
        const char* column;
    } names[] = {{f.name, "name"}, {f.subName, "subname"}};
    for (const auto& n : names) {
        if (n.text.isEmpty())
            continue;
        // The locale column is the same column name with the locale suffix appended, e.g. "name"
        // with "_loc1" gives lc.`name_loc1`.
        const QString column = QString::fromLatin1(n.column);
        const LikeFilter like = localizedLike(QStringLiteral("ct.`%1`").arg(column),
                                              QStringLiteral("lc.`%1%2`").arg(column, f.localeSuffix), n.text);
        clause.add(like.first, like.further);
    }
    clause.addIf(f.npcFlag,
                 flagsCondition(QStringLiteral("ct.`npcflag`"), QStringLiteral("npcflag"), f.npcFlag, f.npcFlagExact));
    const struct {
        const QString& text;
        const char* column;
    } credits[] = {{f.killCredit1, "KillCredit1"}, {f.killCredit2, "KillCredit2"}};
    for (const auto& c : credits) {
        // -1 is the fallback for text that is not a whole number. So a blank box, text that is not
        // a number and a literal -1 all add no condition.
        const qint64 v = wholeNumberOr(c.text, -1);
        if (v != -1)
            clause.add(equalTo(QStringLiteral("ct.`%1`").arg(QLatin1String(c.column)), QString::fromLatin1(c.column),
                               QString::number(v)));
    }
    return clause.text();
}

QString creatureSearchStatement(const QString& clause)
{
    // Count is a correlated subquery that counts the creature rows whose id equals the template's
    // entry. The LEFT OUTER JOIN keeps templates that have no locales_creature row. The clause is
    // appended as given, so an empty clause lists every template.
    return QStringLiteral("SELECT *,(SELECT count(guid) from `creature` where creature.id = ct.entry) as `Count` "
                          "FROM `creature_template` ct LEFT OUTER JOIN locales_creature lc ON ct.entry=lc.entry %1")
        .arg(clause);
}

} // namespace orv::creature
