/*
 * Turns the page text and game event search filters into WHERE clauses through SearchClause, and
 * prefixes a clause with SELECT * from the table. A filter left empty adds no condition.
 */
#include "editors/other/OtherSearch.h"
#include "db/SqlText.h"
#include "editors/kit/SearchClause.h"

namespace orv::other {

using editors::SearchClause;

namespace {

// "(`col` LIKE '%...%')", or nothing for an empty text (the pattern "%%" would also drop NULLs).
QString likeFilter(const QString& column, const QString& text)
{
    if (text.isEmpty())
        return QString();
    return QStringLiteral("(%1 LIKE %2)").arg(column, db::likePattern(text));
}

} // namespace

QString pageTextSearchClause(const PageTextFilter& filter)
{
    SearchClause c;
    // The entry condition is added only when the entry filter holds text.
    c.addIf(filter.entry, editors::idListOrRange(QStringLiteral("`entry`"), QStringLiteral("Entry"), filter.entry));
    const QString text = likeFilter(QStringLiteral("`text`"), filter.text);
    c.addIf(text, text);
    // integerOr gives -1 for a next page that is not an integer, and -1 means no condition; a
    // typed -1 is dropped the same way.
    if (const int next = editors::integerOr(filter.nextPage, -1); next != -1)
        c.add(QStringLiteral("(`next_page` = %1)").arg(next));
    return c.text();
}

QString pageTextSearchStatement(const QString& clause)
{
    // The clause is appended as it is, so an empty clause lists the whole table.
    return QStringLiteral("SELECT * FROM `page_text` ") + clause;
}

QString gameEventSearchClause(const GameEventFilter& filter)
{
    SearchClause c;
    c.addIf(filter.entry, editors::idListOrRange(QStringLiteral("`entry`"), QStringLiteral("Entry"), filter.entry));
    const QString description = likeFilter(QStringLiteral("`description`"), filter.description);
    c.addIf(description, description);
    return c.text();
}

QString gameEventSearchStatement(const QString& clause)
{
    return QStringLiteral("SELECT * FROM `game_event` ") + clause;
}

} // namespace orv::other
