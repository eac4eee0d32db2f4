/*
 * Builds the item search clause by adding one piece per set filter to a SearchClause in a fixed
 * order: the entry and name through the kit helpers, then the numeric columns from a table.
 */
#include "editors/item/ItemSearch.h"
#include "editors/kit/SearchClause.h"

namespace orv::item {

QString itemSearchClause(const ItemSearchFilter& f)
{
    using namespace editors;
    SearchClause clause;
    clause.addIf(f.entry, idListOrRange(QStringLiteral("it.`entry`"), QStringLiteral("Entry"), f.entry));
    if (!f.name.isEmpty()) {
        const LikeFilter like =
            localizedLike(QStringLiteral("it.`name`"), QStringLiteral("li.`name%1`").arg(f.localeSuffix), f.name);
        clause.add(like.first, like.further);
    }
    // The array order is the clause order; each column name is also the name passed to equalTo.
    const struct {
        const QString& text;
        const char* column;
    } numbers[] = {{f.itemClass, "class"},    {f.subclass, "subclass"}, {f.inventoryType, "InventoryType"},
                   {f.itemSet, "itemset"},    {f.quality, "Quality"},   {f.flags, "Flags"},
                   {f.itemLevel, "ItemLevel"}};
    for (const auto& n : numbers) {
        // With -1 as the fallback, unreadable text and a literal -1 both set no filter. For
        // example, quality "3" gives an equality on it.`Quality`, and flags "4" gives "(it.`Flags`
        // & 4 <> 0)".
        const qint64 v = wholeNumberOr(n.text, -1);
        if (v == -1)
            continue;
        const QString column = QStringLiteral("it.`%1`").arg(QLatin1String(n.column));
        if (qstrcmp(n.column, "Flags") == 0)
            clause.add(QStringLiteral("(%1 & %2 <> 0)").arg(column).arg(v));
        else
            clause.add(equalTo(column, QString::fromLatin1(n.column), QString::number(v)));
    }
    return clause.text();
}

QString itemSearchStatement(const QString& clause)
{
    // The clause is appended after the join as it stands, so an empty clause lists every template.
    return QStringLiteral("SELECT * FROM `item_template` it LEFT OUTER JOIN locales_item li ON it.entry=li.entry %1")
        .arg(clause);
}

} // namespace orv::item
