/*
 * Assembles the WHERE text of a search page from single conditions. Each helper returns an empty
 * string for an empty value. Otherwise it checks the value through the NumericFilter parsers, so
 * only the numbers they write back are spliced in. SearchClause then chains the conditions with
 * "WHERE " and " AND ". idsOfQuery runs a query and joins its first column for use inside an IN
 * list.
 */
#include "editors/kit/SearchClause.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "editors/kit/NumericFilter.h"

namespace orv::editors {

SearchClause& SearchClause::add(const QString& condition)
{
    return add(condition, condition);
}

SearchClause& SearchClause::add(const QString& first, const QString& further)
{
    // Example: add("(a=1)") then add("(b=2)") gives "WHERE (a=1) AND (b=2)".
    if (m_text.isEmpty())
        m_text = QStringLiteral("WHERE ") + first;
    else
        m_text += QStringLiteral(" AND ") + further;
    return *this;
}

SearchClause& SearchClause::addIf(const QString& value, const QString& condition)
{
    // Tests `value`, not the condition; the caller builds the condition text before the call
    // either way.
    return value.isEmpty() ? *this : add(condition);
}

QString idListOrRange(const QString& column, const QString& field, const QString& text, const QString& inWord)
{
    if (text.isEmpty())
        return QString();
    const IdFilter ids = idFilter(field, text);
    // On column entry, "10-20" gives "(entry >= 10) AND (entry <= 20)", and "1,2" with inWord "not
    // in" gives "(entry not in (1,2))".
    if (ids.isRange)
        return QStringLiteral("(%1 >= %2) AND (%1 <= %3)").arg(column, ids.low, ids.high);
    return QStringLiteral("(%1 %2 (%3))").arg(column, inWord, ids.list);
}

QString equalTo(const QString& column, const QString& field, const QString& value)
{
    if (value.isEmpty())
        return QString();
    return QStringLiteral("(%1=%2)").arg(column, numberFilter(field, value));
}

QString inList(const QString& column, const QString& field, const QString& ids)
{
    if (ids.isEmpty())
        return QString();
    const IdFilter list = idFilter(field, ids);
    if (list.isRange)
        numberFilter(field, ids); // a list only: refused as no number
    return QStringLiteral("(%1 IN (%2))").arg(column, list.list);
}

QString flagsCondition(const QString& column, const QString& field, const QString& value, bool exact)
{
    if (value.isEmpty())
        return QString();
    const QString flags = unsignedFilter(field, value);
    // Example: value "6" when not exact gives "(flags & 6 = 6)", which matches any mask with bits
    // 2 and 4 set.
    return exact ? QStringLiteral("(%1=%2)").arg(column, flags) : QStringLiteral("(%1 & %2 = %2)").arg(column, flags);
}

LikeFilter localizedLike(const QString& column, const QString& localizedColumn, const QString& text)
{
    const QString p = db::likePattern(text);
    return {QStringLiteral("((%1 LIKE %3)OR (%2 LIKE %3))").arg(column, localizedColumn, p),
            QStringLiteral("((%1 LIKE %3) OR (%2 LIKE %3))").arg(column, localizedColumn, p)};
}

std::optional<QString> idsOfQuery(db::Connection& conn, const QString& sql)
{
    db::Query q(conn, sql);
    // nullopt for no row, which the caller can tell apart from a list of ids.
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

qint64 wholeNumberOr(const QString& text, qint64 none)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    // Example: "4294967295" gives its value here, while integerOr returns `none` for it because it
    // exceeds int.
    return ok ? v : none;
}

int integerOr(const QString& text, int none)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : none;
}

} // namespace orv::editors
