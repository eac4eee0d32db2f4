/*
 * Turns the typed search filters into a WHERE clause and then into the listing statement.
 * gameObjectSearchClause hands each set filter to a SearchClause in a fixed order, so the clause
 * text follows that order. gameObjectSearchStatement appends the clause text after the join of the
 * templates with their locale rows.
 */
#include "editors/gameobject/GameObjectSearch.h"
#include "editors/kit/NumericFilter.h"
#include "editors/kit/SearchClause.h"

namespace orv::gameobject {

QString gameObjectSearchClause(const GameObjectSearchFilter& f)
{
    using namespace editors;
    SearchClause clause;
    clause.addIf(f.entry, idListOrRange(QStringLiteral("gt.`entry`"), QStringLiteral("Entry"), f.entry));
    if (!f.name.isEmpty()) {
        const LikeFilter like =
            localizedLike(QStringLiteral("gt.`name`"), QStringLiteral("lg.`name%1`").arg(f.localeSuffix), f.name);
        clause.add(like.first, like.further);
    }
    // A number other than -1 is a filter; -1 and text that is no number are none. The data
    // fields hold unsigned 32-bit values, so the numbers are read as 64-bit ones.
    const struct {
        const QString& text;
        const char* column;
    } exact[] = {{f.type, "type"}, {f.faction, "faction"}};
    // Example: type "3" adds gt.`type` equal to 3 under the name "type", while "-1" or "abc" adds
    // nothing.
    for (const auto& e : exact)
        if (const auto v = parseFilterNumber(e.text); v && *v != -1)
            clause.add(equalTo(QStringLiteral("gt.`%1`").arg(QLatin1String(e.column)), QString::fromLatin1(e.column),
                               QString::number(*v)));
    // Flags sit between faction and data0 to keep the documented order; flagsExact picks an exact
    // match over containing every bit.
    clause.addIf(f.flags, flagsCondition(QStringLiteral("gt.`flags`"), QStringLiteral("flags"), f.flags, f.flagsExact));
    const struct {
        const QString& text;
        const char* column;
    } data[] = {{f.data0, "data0"}, {f.data1, "data1"}, {f.data2, "data2"}};
    for (const auto& d : data)
        if (const auto v = parseFilterNumber(d.text); v && *v != -1)
            clause.add(equalTo(QStringLiteral("gt.`%1`").arg(QLatin1String(d.column)), QString::fromLatin1(d.column),
                               QString::number(*v)));
    return clause.text();
}

QString gameObjectSearchStatement(const QString& clause)
{
    // The clause goes in unchanged after the join, so an empty clause lists every template;
    // `Count` counts the gameobject rows whose id is the template's entry.
    return QStringLiteral(
               "SELECT *, (SELECT count(guid) from `gameobject` where gameobject.id = gt.entry) as `Count` "
               "FROM `gameobject_template` gt LEFT OUTER JOIN `locales_gameobject` lg ON gt.entry=lg.entry %1")
        .arg(clause);
}

} // namespace orv::gameobject
