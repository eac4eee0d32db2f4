/*
 * Builds one multi-statement request from a script's statements and reads the server's results in
 * order to find the first statement that failed, either by an error or by its warnings. Each
 * statement is followed by a terminator and, when warnings are checked, by SHOW WARNINGS.
 * runStatementBatch() needs multi-statements on, which a MultiStatements object provides for its
 * scope and undoes in its destructor. batchedSize() and batchLimit() let the caller split a script
 * into requests that fit the packet before calling runStatementBatch().
 */
#include "db/ScriptBatch.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include <QStringList>
#include <mysql.h>

namespace orv::db {

MultiStatements::MultiStatements(Connection& conn) : m_conn(conn)
{
    // Only a connection that had multi-statements off is switched, so the destructor leaves a
    // setting that was already on as it was.
    if (!conn.multiStatements()) {
        conn.setMultiStatements(true);
        m_switched = true;
    }
}

MultiStatements::~MultiStatements()
{
    if (!m_switched)
        return;
    // A destructor must not throw, so a failure to switch back, such as on a lost connection, is
    // dropped.
    try {
        m_conn.setMultiStatements(false);
    } catch (const DbError&) { }
}

namespace {

// The ";" stands on its own line after a line feed, so a "-- " or "#" comment that ends a
// statement cannot swallow it.
const QByteArray kEnd = QByteArrayLiteral("\n;\n");
const QByteArray kWarnings = QByteArrayLiteral("SHOW WARNINGS;\n");

// The warnings of a SHOW WARNINGS result, notes left out: "Warning 1264: Out of range ...".
QStringList warningTexts(MYSQL_RES* res)
{
    // SHOW WARNINGS gives the level, the code and the message in columns 0, 1 and 2; a NULL cell
    // becomes empty text.
    QStringList out;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const QString level = QString::fromUtf8(row[0] ? row[0] : "");
        if (level.compare(QLatin1String("Note"), Qt::CaseInsensitive) == 0)
            continue;
        out << QStringLiteral("%1 %2: %3")
                   .arg(level, QString::fromUtf8(row[1] ? row[1] : ""), QString::fromUtf8(row[2] ? row[2] : ""));
    }
    return out;
}

} // namespace

qsizetype batchedSize(qsizetype statementBytes, bool checkWarnings)
{
    // Example: a 10-byte statement with warnings checked adds 10 + 3 + 15 = 28 bytes.
    return statementBytes + kEnd.size() + (checkWarnings ? kWarnings.size() : 0);
}

qsizetype batchLimit(Connection& conn, qsizetype cap)
{
    // Room for the packet's own header and the client's reserve.
    const qint64 packet = conn.maxAllowedPacket() - 4096;
    // Clamped to at least 1 so a tiny packet size still lets a request through; with a 64 KiB
    // packet and the default cap the limit is 61440.
    return qsizetype(qMax<qint64>(1, qMin<qint64>(packet, cap)));
}

BatchOutcome runStatementBatch(Connection& conn, const std::vector<QByteArrayView>& statements, bool checkWarnings,
                               const std::function<void(int ran)>& ran)
{
    BatchOutcome out;
    if (statements.empty())
        return out;
    QByteArray text;
    qsizetype size = 0;
    // The exact length is summed first, so the request text needs only one allocation.
    for (const QByteArrayView s : statements)
        size += batchedSize(s.size(), checkWarnings);
    text.reserve(size);
    for (const QByteArrayView s : statements) {
        text += s;
        text += kEnd;
        if (checkWarnings)
            text += kWarnings;
    }
    MYSQL* my = conn.handle();
    conn.tablesMayHaveChanged();
    conn.countRoundTrips(1);
    // With warnings checked each statement yields two results, its own and then SHOW WARNINGS, so
    // result r belongs to statement r / 2 and every odd r is a warnings result.
    const int perStatement = checkWarnings ? 2 : 1;
    const int expected = int(statements.size()) * perStatement;
    // Only the first failure is kept in full; a later one, such as an error after a warning, only
    // records its code in laterCode.
    auto fail = [&](int index, const QString& error, unsigned code) {
        if (out.failed < 0) {
            out.failed = index;
            out.error = error;
            out.code = code;
        } else {
            out.laterCode = code;
        }
    };
    // A failure to send the request at all is charged to the first statement.
    if (mysql_real_query(my, text.constData(), text.size()) != 0) {
        fail(0, QString::fromUtf8(mysql_error(my)), mysql_errno(my));
        return out;
    }
    unsigned pendingWarnings = 0;
    for (int result = 0;; ++result) {
        const int statement = result / perStatement;
        const bool warningsResult = checkWarnings && result % 2 == 1;
        MYSQL_RES* res = mysql_store_result(my);
        // No result set although the statement has columns means that reading its result failed.
        if (!res && mysql_field_count(my) != 0) {
            fail(statement, QString::fromUtf8(mysql_error(my)), mysql_errno(my));
            return out;
        }
        // A result past the expected count, or a warnings slot that is not a three-column SHOW
        // WARNINGS result, means the server split one statement text into several.
        if (result >= expected || (warningsResult && (!res || mysql_num_fields(res) != 3))) {
            if (res)
                mysql_free_result(res);
            // Every result is read so the connection stays usable.
            while (mysql_more_results(my) && mysql_next_result(my) == 0)
                if (MYSQL_RES* extra = mysql_store_result(my))
                    mysql_free_result(extra);
            // The index is clamped to the last statement for an extra result that comes after all
            // of them.
            fail(qMin(statement, int(statements.size()) - 1),
                 QStringLiteral("The server read this statement as more than one; nothing after it was judged."), 0);
            return out;
        }
        if (!warningsResult) {
            if (!res) {
                // Only statements without a result set add affected rows; ~0 is the client
                // library's value for an error or for no count.
                const quint64 affected = mysql_affected_rows(my);
                if (affected != ~quint64(0))
                    out.affectedRows += affected;
            }
            // The count is read before the SHOW WARNINGS result is fetched, so that result is
            // parsed only when the statement left warnings.
            pendingWarnings = mysql_warning_count(my);
        } else if (pendingWarnings > 0) {
            const QStringList w = warningTexts(res);
            // Warnings fail the statement only when nothing failed before; the loop goes on
            // because the statements after it still ran.
            if (!w.isEmpty() && out.failed < 0) {
                out.warning = true;
                fail(statement, w.join(QLatin1Char('\n')), 0);
            }
        }
        if (res)
            mysql_free_result(res);
        // A statement counts as ran once its last result has been read, and only while nothing has
        // failed; with warnings checked, results 0 and 1 make ran = 1.
        if (out.failed < 0 && (result + 1) % perStatement == 0) {
            out.ran = statement + 1;
            if (ran)
                ran(out.ran);
        }
        const int status = mysql_next_result(my);
        if (status > 0) {
            // The next statement failed; the server ran nothing after it.
            const int next = (result + 1) / perStatement;
            fail(qMin(next, int(statements.size()) - 1), QString::fromUtf8(mysql_error(my)), mysql_errno(my));
            return out;
        }
        // A negative status means no more results; ending before the expected count means results
        // for some statements never came.
        if (status < 0) {
            if (result + 1 != expected)
                fail(qMin((result + 1) / perStatement, int(statements.size()) - 1),
                     QStringLiteral("The server gave fewer results than statements were sent."), 0);
            return out;
        }
    }
}

} // namespace orv::db
