#include "editors/kit/SearchClause.h"
#include "db/Query.h"
#include "db/SqlText.h"

namespace orv::editors {

SearchClause& SearchClause::add(const QString& condition)
{
    return add(condition, condition);
}

SearchClause& SearchClause::add(const QString& first, const QString& further)
{
    if (m_text.isEmpty())
        m_text = QStringLiteral("WHERE ") + first;
    else
        m_text += QStringLiteral(" AND ") + further;
    return *this;
}

SearchClause& SearchClause::addIf(const QString& value, const QString& condition)
{
    return value.isEmpty() ? *this : add(condition);
}

QString idListOrRange(const QString& column, const QString& text, const QString& inWord)
{
    const qsizetype minus = text.indexOf(QLatin1Char('-'));
    if (minus >= 0)
        return QStringLiteral("(%1 >= %2) AND (%1 <= %3)").arg(column, text.left(minus), text.mid(minus + 1));
    return QStringLiteral("(%1 %2 (%3))").arg(column, inWord, text);
}

QString equalTo(const QString& column, const QString& value)
{
    return QStringLiteral("(%1=%2)").arg(column, value);
}

QString inList(const QString& column, const QString& ids)
{
    return QStringLiteral("(%1 IN (%2))").arg(column, ids);
}

QString flagsCondition(const QString& column, const QString& value, bool exact)
{
    return exact ? equalTo(column, value) : QStringLiteral("(%1 & %2 = %2)").arg(column, value);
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

int integerOr(const QString& text, int none)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : none;
}

} // namespace orv::editors
