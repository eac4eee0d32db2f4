/*
 * Runs one SQL text on a Connection and gives its rows column by column. The constructor first
 * tries a server-side prepared statement, whose binary rows land in Prepared's per-column buffers,
 * and falls back to the text protocol when the server cannot prepare the text or it holds a
 * parameter. Both paths store the whole result on the client and record column metadata through
 * takeFields. next() advances a row and raw() reads it for text(), bytes(), toInt64() and
 * isNull(). batch() sends several statements as one multi-statement text.
 */
#include "db/Query.h"
#include "db/ExactNumber.h"
#include "db/ReadReconnect.h"
#include "db/SqlText.h"
#include <mysql.h>
#include <mysqld_error.h>
#include <errmsg.h>
#include <cstdlib>
#include <cstring>

namespace orv::db {

// The binary result of a prepared statement: one bound buffer per column. FLOAT and DOUBLE
// are bound in their own types and given as their shortest exact text; every other column
// is bound as text, which the client library converts exactly as the text protocol sends it.
struct Query::Prepared {
    // Closed by ~Prepared, so once the statement sits in a Prepared it is freed on every throw,
    // including those from runPrepared's fail lambda.
    MYSQL_STMT* stmt = nullptr;
    // Each bind points into lengths, nulls, errors, floats, doubles and buffers at its index, so
    // none of these may be resized while the binds are in use.
    std::vector<MYSQL_BIND> binds;
    // Text buffers, sized from max_length when the result is stored and grown by fetchPrepared
    // when a row still does not fit.
    std::vector<QByteArray> buffers;
    std::vector<unsigned long> lengths;
    std::vector<my_bool> nulls;
    std::vector<my_bool> errors;
    std::vector<float> floats;
    std::vector<double> doubles;
    std::vector<QByteArray> texts; // shortest text of a float column of the current row
    // True only after a successful fetch; raw() refuses to read before it.
    bool hasRow = false;

    ~Prepared()
    {
        if (stmt)
            mysql_stmt_close(stmt);
    }
};

Query::Query(Connection& conn, const QString& sql)
{
    // Encoded once, so the retry below sends the same bytes.
    const QByteArray bytes = conn.encode(sql);
    try {
        if (!runPrepared(conn, bytes))
            runText(conn, bytes);
    } catch (const DbError& e) {
        // A read on a connection the server dropped runs once more on a new one.
        if (!reconnectForRead(conn, e, statementChangesData(sql)))
            throw;
        // The retry starts from an empty Query: takeFields appends, so stale names, types, flags
        // and character sets would otherwise be doubled.
        m_prep.reset();
        if (m_res)
            mysql_free_result(m_res);
        m_res = nullptr;
        m_names.clear();
        m_types.clear();
        m_flags.clear();
        m_charsets.clear();
        if (!runPrepared(conn, bytes))
            runText(conn, bytes);
    }
}

Query::~Query()
{
    if (m_res)
        mysql_free_result(m_res);
}

// Appends one entry per column to each metadata list; both result paths rely on the lists being
// empty before the call.
void Query::takeFields(MYSQL_RES* meta)
{
    const unsigned n = mysql_num_fields(meta);
    MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    m_names.reserve(int(n));
    m_types.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        m_names << QString::fromUtf8(fields[i].name, int(fields[i].name_length));
        m_types.push_back(int(fields[i].type));
        m_flags.push_back(fields[i].flags);
        m_charsets.push_back(fields[i].charsetnr);
    }
}

bool Query::runPrepared(Connection& conn, const QByteArray& sql)
{
    MYSQL* my = conn.handle();
    auto p = std::make_unique<Prepared>();
    p->stmt = mysql_stmt_init(my);
    if (!p->stmt)
        throw DbError(QStringLiteral("Out of memory while preparing a statement."));
    auto fail = [&] { throw DbError(QString::fromUtf8(mysql_stmt_error(p->stmt)), mysql_stmt_errno(p->stmt)); };
    // Makes mysql_stmt_store_result fill max_length, which sizes the text buffers below.
    my_bool updateMax = 1;
    mysql_stmt_attr_set(p->stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMax);
    MYSQL_RES* meta = nullptr;
    // Without a '?' the text cannot hold a parameter, so it is prepared and run in one call; with
    // one, only the prepare step shows whether the '?' is a parameter or lies inside quotes.
    if (!sql.contains('?')) {
        // Prepared and executed in one request: one round trip instead of two.
        conn.countRoundTrips(1);
        if (mariadb_stmt_execute_direct(p->stmt, sql.constData(), size_t(sql.size())) != 0) {
            // A statement the server cannot prepare returns false, and the caller sends it as
            // plain text.
            if (mysql_stmt_errno(p->stmt) == ER_UNSUPPORTED_PS)
                return false;
            fail();
        }
        meta = mysql_stmt_result_metadata(p->stmt);
    } else {
        conn.countRoundTrips(1);
        if (mysql_stmt_prepare(p->stmt, sql.constData(), sql.size()) != 0) {
            if (mysql_stmt_errno(p->stmt) == ER_UNSUPPORTED_PS)
                return false;
            fail();
        }
        if (mysql_stmt_param_count(p->stmt) != 0)
            return false; // a "?" outside quotes: let the server judge the text itself
        meta = mysql_stmt_result_metadata(p->stmt);
        conn.countRoundTrips(1);
        if (mysql_stmt_execute(p->stmt) != 0) {
            if (meta)
                mysql_free_result(meta);
            fail();
        }
    }
    // A statement without a result set keeps its Prepared with no names, so rowCount() gives 0 and
    // next() gives false.
    if (!meta) {
        m_prep = std::move(p);
        return true;
    }
    takeFields(meta);
    mysql_free_result(meta);
    if (mysql_stmt_store_result(p->stmt) != 0)
        fail();
    // max_length is known only after the result is stored.
    MYSQL_RES* stored = mysql_stmt_result_metadata(p->stmt);
    MYSQL_FIELD* fields = stored ? mysql_fetch_fields(stored) : nullptr;
    const size_t n = size_t(fieldCount());
    p->binds.assign(n, MYSQL_BIND{});
    p->buffers.resize(n);
    p->lengths.assign(n, 0);
    p->nulls.assign(n, 0);
    p->errors.assign(n, 0);
    p->floats.assign(n, 0);
    p->doubles.assign(n, 0);
    p->texts.resize(n);
    for (size_t i = 0; i < n; ++i) {
        MYSQL_BIND& b = p->binds[i];
        b.length = &p->lengths[i];
        b.is_null = &p->nulls[i];
        b.error = &p->errors[i];
        if (m_types[i] == MYSQL_TYPE_FLOAT) {
            b.buffer_type = MYSQL_TYPE_FLOAT;
            b.buffer = &p->floats[i];
        } else if (m_types[i] == MYSQL_TYPE_DOUBLE) {
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &p->doubles[i];
        } else {
            const unsigned long max = fields ? fields[i].max_length : 0;
            // At least 64 bytes plus one: a column whose longest value is 10 bytes gets 65, one of
            // 200 bytes gets 201.
            p->buffers[i].resize(qsizetype(std::max<unsigned long>(max, 64) + 1));
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = p->buffers[i].data();
            b.buffer_length = static_cast<unsigned long>(p->buffers[i].size());
        }
    }
    if (stored)
        mysql_free_result(stored);
    if (mysql_stmt_bind_result(p->stmt, p->binds.data()) != 0)
        fail();
    m_prep = std::move(p);
    return true;
}

void Query::runText(Connection& conn, const QByteArray& bytes)
{
    MYSQL* my = conn.handle();
    conn.countRoundTrips(1);
    if (mysql_real_query(my, bytes.constData(), bytes.size()) != 0)
        conn.throwLastError();
    m_res = mysql_store_result(my);
    // A null result with a field count of 0 is a statement without rows, not a failure.
    if (!m_res && mysql_field_count(my) != 0)
        conn.throwLastError();
    // Statements after the first one of a multi-statement text are drained and ignored.
    while (mysql_more_results(my)) {
        // A failing later statement ends the draining, and its error does not reach the caller.
        if (mysql_next_result(my) > 0)
            break;
        if (MYSQL_RES* extra = mysql_store_result(my))
            mysql_free_result(extra);
    }
    if (m_res)
        takeFields(m_res);
}

std::vector<std::unique_ptr<Query>> Query::batch(Connection& conn, const QStringList& statements)
{
    auto once = [&]() -> std::vector<std::unique_ptr<Query>> {
        std::vector<std::unique_ptr<Query>> out;
        // No statements: no round trip and an empty result.
        if (statements.isEmpty())
            return out;
        QByteArray text;
        for (const QString& statement : statements) {
            if (!text.isEmpty())
                text += ";\n";
            text += conn.encode(statement);
        }
        MYSQL* my = conn.handle();
        // Switching multi-statements on, the text, switching them off again; when a caller
        // has them on already (MultiStatements), the text alone.
        const bool wasOn = conn.multiStatements();
        // Three round trips when multi-statements must be switched on before the text and off
        // after it.
        conn.countRoundTrips(wasOn ? 1 : 3);
        if (!wasOn && mysql_set_server_option(my, MYSQL_OPTION_MULTI_STATEMENTS_ON) != 0)
            conn.throwLastError();
        // Multi-statements are on for this text only.
        struct Off {
            MYSQL* my;
            bool keep;
            ~Off()
            {
                if (!keep)
                    mysql_set_server_option(my, MYSQL_OPTION_MULTI_STATEMENTS_OFF);
            }
        } off{my, wasOn};
        // From here the Off guard switches multi-statements off again when the lambda returns or
        // throws, unless they were on before.
        if (mysql_real_query(my, text.constData(), text.size()) != 0)
            conn.throwLastError();
        for (;;) {
            // Every statement gets its own Query, with m_res null when it returns no rows, so the
            // results line up with the statements.
            std::unique_ptr<Query> q(new Query());
            q->m_res = mysql_store_result(my);
            if (!q->m_res && mysql_field_count(my) != 0)
                conn.throwLastError();
            if (q->m_res)
                q->takeFields(q->m_res);
            out.push_back(std::move(q));
            if (!mysql_more_results(my))
                break;
            // An error in any statement after the first fails the whole batch.
            if (mysql_next_result(my) > 0)
                conn.throwLastError();
        }
        return out;
    };
    try {
        return once();
    } catch (const DbError& e) {
        // Reads on a connection the server dropped run once more on a new one.
        bool writes = false;
        // The retry is judged for the batch as a whole: one statement that changes data is
        // reported to reconnectForRead for all of them.
        for (const QString& statement : statements)
            writes = writes || statementChangesData(statement);
        if (!reconnectForRead(conn, e, writes))
            throw;
    }
    return once();
}

std::vector<Query::Outcome> Query::batchEach(Connection& conn, const QStringList& statements)
{
    std::vector<Outcome> out(size_t(statements.size()));
    try {
        std::vector<std::unique_ptr<Query>> all = batch(conn, statements);
        for (size_t i = 0; i < all.size() && i < out.size(); ++i)
            out[i].query = std::move(all[i]);
        return out;
    } catch (const DbError& e) {
        // A lost connection marks every outcome with the same error rather than running the
        // statements one by one on that connection.
        if (e.code() == CR_SERVER_GONE_ERROR || e.code() == CR_SERVER_LOST) {
            for (Outcome& o : out) {
                o.error = e.text();
                o.code = e.code();
            }
            return out;
        }
    }
    // Any other failure runs each statement on its own, so each gets its own query or error, and a
    // failing statement does not stop the rest.
    for (qsizetype i = 0; i < statements.size(); ++i) {
        try {
            out[size_t(i)].query = std::make_unique<Query>(conn, statements.at(i));
        } catch (const DbError& e) {
            out[size_t(i)].error = e.text();
            out[size_t(i)].code = e.code();
        }
    }
    return out;
}

int Query::fieldIndex(const QString& name) const
{
    // Case-insensitive; the first matching column wins, and -1 means none matched.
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
    if (m_prep)
        return m_prep->stmt && !m_names.isEmpty() ? mysql_stmt_num_rows(m_prep->stmt) : 0;
    return m_res ? mysql_num_rows(m_res) : 0;
}

bool Query::fetchPrepared()
{
    Prepared& p = *m_prep;
    p.hasRow = false;
    if (m_names.isEmpty())
        return false;
    const int rc = mysql_stmt_fetch(p.stmt);
    if (rc == MYSQL_NO_DATA)
        return false;
    if (rc == 1)
        throw DbError(QString::fromUtf8(mysql_stmt_error(p.stmt)), mysql_stmt_errno(p.stmt));
    const size_t n = p.binds.size();
    // A value longer than its buffer sets that column's error flag; the buffer grows to the
    // reported length plus one, the column is fetched again, and the binds are renewed so later
    // rows use the larger buffers.
    if (rc == MYSQL_DATA_TRUNCATED) {
        bool rebind = false;
        for (size_t i = 0; i < n; ++i) {
            if (!p.errors[i] || p.binds[i].buffer_type != MYSQL_TYPE_STRING)
                continue;
            p.buffers[i].resize(qsizetype(p.lengths[i]) + 1);
            p.binds[i].buffer = p.buffers[i].data();
            p.binds[i].buffer_length = static_cast<unsigned long>(p.buffers[i].size());
            if (mysql_stmt_fetch_column(p.stmt, &p.binds[i], unsigned(i), 0) != 0)
                throw DbError(QString::fromUtf8(mysql_stmt_error(p.stmt)), mysql_stmt_errno(p.stmt));
            rebind = true;
        }
        if (rebind && mysql_stmt_bind_result(p.stmt, p.binds.data()) != 0)
            throw DbError(QString::fromUtf8(mysql_stmt_error(p.stmt)), mysql_stmt_errno(p.stmt));
    }
    for (size_t i = 0; i < n; ++i) {
        if (p.nulls[i])
            continue;
        // The texts are made at fetch time, so presentAsFloat takes effect only for rows fetched
        // after it is called.
        if (p.binds[i].buffer_type == MYSQL_TYPE_FLOAT)
            p.texts[i] = shortestFloat(p.floats[i]);
        else if (p.binds[i].buffer_type == MYSQL_TYPE_DOUBLE)
            p.texts[i] =
                m_anyAsFloat && m_asFloat[i] ? shortestFloat(float(p.doubles[i])) : shortestDouble(p.doubles[i]);
    }
    p.hasRow = true;
    return true;
}

bool Query::next()
{
    if (m_prep)
        return fetchPrepared();
    if (!m_res)
        return false;
    m_row = mysql_fetch_row(m_res);
    m_lengths = m_row ? mysql_fetch_lengths(m_res) : nullptr;
    if (m_row && m_anyAsFloat)
        for (size_t i = 0; i < m_asFloat.size(); ++i) {
            if (!m_asFloat[i] || !m_row[i])
                continue;
            // The DOUBLE text of a float value converts back to that double exactly, and the
            // double to the float without loss.
            const std::optional<double> d = parseDouble(QString::fromLatin1(m_row[i], qsizetype(m_lengths[i])));
            m_floatTexts[i] = d ? shortestFloat(float(*d)) : QByteArray(m_row[i], qsizetype(m_lengths[i]));
        }
    return m_row != nullptr;
}

void Query::presentAsFloat(int i)
{
    // Out-of-range indexes, including the -1 that fieldIndex gives for an unknown name, are
    // ignored.
    if (i < 0 || i >= fieldCount())
        return;
    // The per-column arrays are allocated on first use only.
    if (m_asFloat.empty()) {
        m_asFloat.assign(size_t(fieldCount()), 0);
        m_floatTexts.resize(size_t(fieldCount()));
    }
    m_asFloat[size_t(i)] = 1;
    m_anyAsFloat = true;
    // Marking the type FLOAT keeps text() from rewriting the value in its shortest DOUBLE form.
    m_types[size_t(i)] = MYSQL_TYPE_FLOAT;
}

void Query::presentAsFloat(const QStringList& names)
{
    for (const QString& name : names)
        presentAsFloat(fieldIndex(name));
}

const char* Query::raw(int i, unsigned long* len) const
{
    if (m_prep) {
        const Prepared& p = *m_prep;
        if (!p.hasRow || i < 0 || i >= fieldCount())
            throw DbError(QStringLiteral("List index out of bounds (%1)").arg(i));
        // A NULL column gives a null pointer and length 0, which isNull() tests.
        if (p.nulls[size_t(i)]) {
            if (len)
                *len = 0;
            return nullptr;
        }
        const MYSQL_BIND& b = p.binds[size_t(i)];
        // FLOAT and DOUBLE columns answer with the text made at fetch time, not their binary
        // buffer.
        if (b.buffer_type != MYSQL_TYPE_STRING) {
            if (len)
                *len = static_cast<unsigned long>(p.texts[size_t(i)].size());
            return p.texts[size_t(i)].constData();
        }
        if (len)
            *len = p.lengths[size_t(i)];
        return static_cast<const char*>(b.buffer);
    }
    if (!m_row || i < 0 || i >= fieldCount())
        throw DbError(QStringLiteral("List index out of bounds (%1)").arg(i));
    // m_asFloat is sized only once m_anyAsFloat is set, so this order of tests keeps the index
    // within range.
    if (m_anyAsFloat && m_asFloat[size_t(i)] && m_row[i]) {
        if (len)
            *len = static_cast<unsigned long>(m_floatTexts[size_t(i)].size());
        return m_floatTexts[size_t(i)].constData();
    }
    if (len)
        *len = m_lengths[i];
    return m_row[i];
}

bool Query::isNull(int i) const
{
    // Throws as raw() does when no row is current or the index is out of range.
    return raw(i, nullptr) == nullptr;
}

QString Query::text(int i) const
{
    unsigned long len = 0;
    const char* p = raw(i, &len);
    if (!p)
        return QString();
    const QString t = QString::fromUtf8(p, qsizetype(len));
    // A DOUBLE of a text result is given in the same shortest form as a prepared one.
    if (!m_prep && m_types.at(size_t(i)) == MYSQL_TYPE_DOUBLE)
        if (const std::optional<double> d = parseDouble(t))
            return QString::fromLatin1(shortestDouble(*d));
    return t;
}

QByteArray Query::bytes(int i) const
{
    unsigned long len = 0;
    const char* p = raw(i, &len);
    return p ? QByteArray(p, qsizetype(len)) : QByteArray();
}

qint64 Query::toInt64(int i) const
{
    unsigned long len = 0;
    const char* p = raw(i, &len);
    if (!p)
        return 0;
    // Copied so that strtoll stops at len: a text without leading digits gives 0, "3.7" gives 3,
    // and strtoll clamps values outside the range of long long.
    const std::string s(p, len);
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    return end == s.c_str() ? 0 : qint64(v);
}

bool Query::isNumericField(int i) const
{
    switch (m_types.at(i)) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_YEAR:
    // BIT counts as numeric here and also as binary in isBinaryField.
    case MYSQL_TYPE_BIT: return true;
    default: return false;
    }
}

bool Query::isFloatField(int i) const
{
    const int t = m_types.at(i);
    return t == MYSQL_TYPE_FLOAT || t == MYSQL_TYPE_DOUBLE;
}

bool Query::isBinaryField(int i) const
{
    if (m_types.at(i) == MYSQL_TYPE_BIT)
        return true;
    switch (m_types.at(i)) {
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    // String and blob types count as binary only with character set number 63, the server's binary
    // set.
    case MYSQL_TYPE_VARCHAR: return m_charsets.at(size_t(i)) == 63;
    default: return false;
    }
}

} // namespace orv::db
