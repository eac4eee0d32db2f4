#include "db/Query.h"
#include <mysql.h>
#include <cstdlib>

namespace orv::db {

Query::Query(Connection& conn, const QString& sql)
{
    MYSQL* my = conn.handle();
    const QByteArray bytes = sql.toUtf8();
    if (mysql_real_query(my, bytes.constData(), bytes.size()) != 0)
        conn.throwLastError();
    m_res = mysql_store_result(my);
    if (!m_res && mysql_field_count(my) != 0)
        conn.throwLastError();
    // Statements after the first one of a multi-statement text are drained and ignored.
    while (mysql_more_results(my)) {
        if (mysql_next_result(my) > 0)
            break;
        if (MYSQL_RES* extra = mysql_store_result(my))
            mysql_free_result(extra);
    }
    if (!m_res)
        return;
    const unsigned n = mysql_num_fields(m_res);
    MYSQL_FIELD* fields = mysql_fetch_fields(m_res);
    m_names.reserve(int(n));
    m_types.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        m_names << QString::fromUtf8(fields[i].name, int(fields[i].name_length));
        m_types.push_back(int(fields[i].type));
    }
}

Query::~Query()
{
    if (m_res)
        mysql_free_result(m_res);
}

int Query::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Query::requireIndex(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Field %1 not found").arg(name));
    return i;
}

quint64 Query::rowCount() const
{
    return m_res ? mysql_num_rows(m_res) : 0;
}

bool Query::next()
{
    if (!m_res)
        return false;
    m_row = mysql_fetch_row(m_res);
    m_lengths = m_row ? mysql_fetch_lengths(m_res) : nullptr;
    return m_row != nullptr;
}

const char* Query::raw(int i, unsigned long* len) const
{
    if (!m_row || i < 0 || i >= fieldCount())
        throw DbError(QStringLiteral("List index out of bounds (%1)").arg(i));
    if (len)
        *len = m_lengths[i];
    return m_row[i];
}

bool Query::isNull(int i) const
{
    return raw(i, nullptr) == nullptr;
}

QString Query::text(int i) const
{
    unsigned long len = 0;
    const char* p = raw(i, &len);
    return p ? QString::fromUtf8(p, qsizetype(len)) : QString();
}

QByteArray Query::bytes(int i) const
{
    unsigned long len = 0;
    const char* p = raw(i, &len);
    return p ? QByteArray(p, qsizetype(len)) : QByteArray();
}

qint64 Query::toInt64(int i) const
{
    const char* p = raw(i, nullptr);
    if (!p)
        return 0;
    char* end = nullptr;
    const long long v = std::strtoll(p, &end, 10);
    return end == p ? 0 : qint64(v);
}

bool Query::isNumericField(int i) const
{
    switch (m_types.at(i)) {
    case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_LONG: case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG: case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL: case MYSQL_TYPE_NEWDECIMAL: case MYSQL_TYPE_YEAR: case MYSQL_TYPE_BIT:
        return true;
    default:
        return false;
    }
}

} // namespace orv::db
