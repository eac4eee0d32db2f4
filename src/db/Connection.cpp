/*
 * Wraps one client library handle. open() checks the character set and host before any network
 * use, connects over TCP and sends a single session setup statement. Every later request goes
 * through handle(), which waits for a background ping to end and throws when closed. Text
 * statements are encoded by the connection's ConnectionCharset, and every result they produce is
 * drained so the next request can be sent. A process-wide atomic counter supplies m_layoutSerial,
 * renewed on each exec, close and swap, while a thread-local record keeps the affected-row count
 * of the last exec on each thread.
 */
#include "db/Connection.h"
#include "db/StatementRows.h"
#include <atomic>
#include "db/ConnectionOptions.h"
#include "db/SqlText.h"
#include <cctype>
#include <mysql.h>
#include <utility>

namespace orv::db {

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

// Blocks while a background ping owns the handle; the predicate guards against spurious wakeups
// and returns at once when no ping runs.
void Connection::waitForPing() const
{
    std::unique_lock<std::mutex> lock(m_pingMutex);
    m_pingDone.wait(lock, [this] { return !m_pinging; });
}

bool Connection::pingRunning() const
{
    std::lock_guard<std::mutex> lock(m_pingMutex);
    return m_pinging;
}

void Connection::pingInBackground()
{
    // A running ping is left alone. A finished thread must still be joined before m_pingThread
    // takes a new one, since assigning to a joinable std::thread terminates the program.
    if (!m_mysql || pingRunning())
        return;
    if (m_pingThread.joinable())
        m_pingThread.join();
    {
        // The flag is raised before the thread starts, so a handle() call right after this
        // function returns already waits.
        std::lock_guard<std::mutex> lock(m_pingMutex);
        m_pinging = true;
    }
    // The thread gets its own copy of the pointer; close() waits for the flag and joins the thread
    // before freeing the handle.
    MYSQL* my = m_mysql;
    m_pingThread = std::thread([this, my] {
        mysql_ping(my);
        {
            std::lock_guard<std::mutex> lock(m_pingMutex);
            m_pinging = false;
        }
        m_pingDone.notify_all();
    });
}

st_mysql* Connection::handle() const
{
    waitForPing();
    if (!m_mysql)
        throw DbError(QStringLiteral("Not connected to a database server."));
    return m_mysql;
}

QString Connection::lastErrorText() const
{
    if (!m_mysql)
        return QStringLiteral("Not connected to a database server.");
    return QString::fromUtf8(mysql_error(m_mysql));
}

void Connection::throwLastError() const
{
    // Error code 0 when there is no handle.
    throw DbError(lastErrorText(), m_mysql ? mysql_errno(m_mysql) : 0);
}

QString unsupportedCharsetText(const QString& name)
{
    return QStringLiteral("The character set '%1' is not supported; use one of %2.")
        .arg(name.trimmed(), ConnectionCharset::supportedNames().join(QStringLiteral(", ")));
}

QString hostProblem(const QString& host)
{
    // A host name (letters, digits, '-', '.', '_'), an IPv4 address, or an IPv6 address (hex
    // digits, ':' and '.', optionally in brackets). Anything else — a ';', '=', a blank — the
    // client library may read as a connection string of its own, and reach another server.
    QString h = host;
    // Brackets are stripped only as a pair, so "[::1]" is checked as "::1"; 253 characters is the
    // longest host name accepted.
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    bool ok = !h.isEmpty() && h.size() <= 253;
    // Any ':' switches to the IPv6 alphabet, so "host:3306" fails on 'h'. A character outside
    // Latin-1 converts to 0 and fails both alphabets.
    const bool ipv6 = h.contains(QLatin1Char(':'));
    for (const QChar c : h) {
        const char a = c.toLatin1();
        const bool alnum = (a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z') || (a >= '0' && a <= '9');
        if (ipv6 ? !(isxdigit(static_cast<unsigned char>(a)) || a == ':' || a == '.')
                 : !(alnum || a == '-' || a == '.' || a == '_'))
            ok = false;
    }
    // A leading '-' or '.' is refused for names only; an empty return means the host is accepted.
    if (ok && !ipv6 && (h.startsWith(QLatin1Char('-')) || h.startsWith(QLatin1Char('.'))))
        ok = false;
    return ok ? QString() : QStringLiteral("\"%1\" is not a host name or address.").arg(host);
}

void Connection::open(const ConnectParams& params)
{
    // Any previous connection is closed first, so a failure below leaves the object closed rather
    // than on the old server.
    close();
    const auto charset = ConnectionCharset::byName(params.charset);
    if (!charset)
        throw DbError(unsupportedCharsetText(params.charset));
    if (const QString problem = hostProblem(params.host); !problem.isEmpty())
        throw DbError(problem);
    MYSQL* my = mysql_init(nullptr);
    if (!my)
        throw DbError(QStringLiteral("Out of memory while creating a connection."));
    // Automatic reconnect is off, as a reconnected session would lose the SET statement sent
    // below.
    my_bool reconnect = 0;
    mysql_options(my, MYSQL_OPT_RECONNECT, &reconnect);
    // A zero or negative timeout becomes 1 second.
    const unsigned int connectTimeout = unsigned(qMax(1, params.connectTimeout));
    const unsigned int readTimeout = unsigned(qMax(1, params.readTimeout));
    const unsigned int writeTimeout = unsigned(qMax(1, params.writeTimeout));
    mysql_options(my, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(my, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_options(my, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
    // The client talks UTF-8; a character set of the profile is applied with SET NAMES below.
    mysql_options(my, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // Host and port always mean TCP: for "localhost" the client library would use its local
    // socket and reach whatever server owns it, ignoring the port.
    unsigned int protocol = MYSQL_PROTOCOL_TCP;
    mysql_options(my, MYSQL_OPT_PROTOCOL, &protocol);
    const QByteArray host = params.host.toUtf8();
    const QByteArray user = params.user.toUtf8();
    const QByteArray pass = params.password.toUtf8();
    const QByteArray db = params.database.toUtf8();
    // An empty database name is passed as null, so the session starts with no default database.
    // CLIENT_MULTI_RESULTS lets one statement return several results, which exec() drains.
    if (!mysql_real_connect(my, host.constData(), user.constData(), pass.constData(),
                            db.isEmpty() ? nullptr : db.constData(), unsigned(params.port), nullptr,
                            CLIENT_MULTI_RESULTS)) {
        // Text and code are read before mysql_close frees the handle that holds them.
        const QString text = QString::fromUtf8(mysql_error(my));
        const unsigned code = mysql_errno(my);
        mysql_close(my);
        throw DbError(text, code);
    }
    m_mysql = my;
    m_params = params;
    // m_charset must be set before setSessionMode, because the setup statement is built from its
    // name and encoded with it by exec().
    m_charset = *charset;
    m_multiStatements = false;
    m_maxAllowedPacket = 0;
    try {
        // SET NAMES is sent only for a charset given in the parameters; a blank one keeps the
        // handshake's utf8mb4. A failure closes the connection, so none is left with a half-set-up
        // session.
        setSessionMode(!params.charset.trimmed().isEmpty());
    } catch (...) {
        close();
        throw;
    }
}

QString Connection::sessionSetupStatement(const QString& charsetName)
{
    // sessionSqlMode() computed by the server from its own mode, in the same statement: the
    // mode as it stands without NO_BACKSLASH_ESCAPES, then STRICT_ALL_TABLES when it lacks it.
    const QString kept = QStringLiteral("TRIM(BOTH ',' FROM REPLACE(CONCAT(',', @@SESSION.sql_mode, ','), "
                                        "',NO_BACKSLASH_ESCAPES,', ','))");
    // "A,B" lacks STRICT_ALL_TABLES and becomes "A,B,STRICT_ALL_TABLES". For an empty mode NULLIF
    // yields NULL, which CONCAT_WS skips, giving "STRICT_ALL_TABLES" with no leading comma.
    const QString mode = QStringLiteral("IF(FIND_IN_SET('STRICT_ALL_TABLES', %1) > 0, %1, "
                                        "CONCAT_WS(',', NULLIF(%1, ''), 'STRICT_ALL_TABLES'))")
                             .arg(kept);
    QStringList assignments;
    // NAMES comes before character_set_results because SET NAMES also sets the results' set; the
    // later assignment puts results back to utf8mb4.
    if (!charsetName.isEmpty())
        assignments << QStringLiteral("NAMES ") + stringLiteral(charsetName)
                    << QStringLiteral("character_set_results = utf8mb4");
    assignments << QStringLiteral("SESSION sql_mode = ") + mode;
    // TIMESTAMP values are read and written in UTC, whatever the server's zone.
    assignments << QStringLiteral("time_zone = ") + stringLiteral(sessionTimeZone());
    return QStringLiteral("SET ") + assignments.join(QStringLiteral(", "));
}

void Connection::setSessionMode(bool setNames)
{
    // Everything the session needs in one statement: one round trip after the handshake.
    exec(sessionSetupStatement(setNames ? m_charset.name() : QString()));
}

QString timeZoneStatement()
{
    return QStringLiteral("SET time_zone = ") + stringLiteral(sessionTimeZone()) + QLatin1Char(';');
}

QString Connection::sessionSqlMode(const QString& serverMode)
{
    // Empty items are dropped and the rest are trimmed and upper-cased. " strict_trans_tables ,
    // no_backslash_escapes" gives "STRICT_TRANS_TABLES,STRICT_ALL_TABLES", and an empty mode gives
    // "STRICT_ALL_TABLES".
    QStringList modes = serverMode.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& m : modes)
        m = m.trimmed().toUpper();
    modes.removeAll(QStringLiteral("NO_BACKSLASH_ESCAPES"));
    if (!modes.contains(QStringLiteral("STRICT_ALL_TABLES")))
        modes << QStringLiteral("STRICT_ALL_TABLES");
    return modes.join(QLatin1Char(','));
}

namespace {
// One sequence for every connection, so a value never repeats across connections either.
quint64 nextLayoutSerial()
{
    // Pre-increment makes the first value 1, so no issued serial equals the 0 a new Connection
    // starts with.
    static std::atomic<quint64> serial{0};
    return ++serial;
}
} // namespace

void Connection::tablesMayHaveChanged()
{
    m_layoutSerial = nextLayoutSerial();
}

void Connection::close()
{
    // The serial changes even when nothing was open. The ping must have ended and its thread been
    // joined before mysql_close frees the handle it uses.
    m_layoutSerial = nextLayoutSerial();
    waitForPing();
    if (m_pingThread.joinable())
        m_pingThread.join();
    if (m_mysql) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
}

void Connection::swap(Connection& other) noexcept
{
    std::swap(m_mysql, other.m_mysql);
    std::swap(m_params, other.m_params);
    std::swap(m_multiStatements, other.m_multiStatements);
    std::swap(m_maxAllowedPacket, other.m_maxAllowedPacket);
    // Each side gets a fresh serial, so anything cached against either old value is invalid after
    // the exchange.
    m_layoutSerial = nextLayoutSerial();
    other.m_layoutSerial = nextLayoutSerial();
}

void Connection::ping()
{
    if (mysql_ping(handle()) != 0)
        throwLastError();
}

void Connection::exec(const QString& sql)
{
    exec(encode(sql));
}

QByteArray Connection::encode(const QString& text) const
{
    QString bad;
    if (auto bytes = m_charset.encode(text, &bad))
        return *bytes;
    // bad holds both units of a surrogate pair, so toUcs4 gives the whole code point: U+1F600 is
    // shown as U+1f600, and smaller ones are padded to four hex digits.
    throw DbError(QStringLiteral("The character '%1' (U+%2) cannot be sent in the connection's character set "
                                 "%3; nothing was sent. Connect with utf8mb4 to write it.")
                      .arg(bad)
                      .arg(bad.toUcs4().value(0), 4, 16, QLatin1Char('0'))
                      .arg(m_charset.name()));
}

void Connection::execScriptStatement(const QByteArray& sql)
{
    exec(sql);
    // The warning count is read from the handle without a round trip, so SHOW WARNINGS is sent
    // only when it is nonzero. A statement with only notes passes because warnings() drops them.
    if (mysql_warning_count(handle()) == 0)
        return;
    const QStringList w = warnings();
    if (!w.isEmpty())
        throw DbError(w.join(QLatin1Char('\n')));
}

QStringList Connection::warnings()
{
    MYSQL* my = handle();
    countRoundTrips(1);
    const QByteArray q = QByteArrayLiteral("SHOW WARNINGS");
    if (mysql_real_query(my, q.constData(), q.size()) != 0)
        throwLastError();
    MYSQL_RES* res = mysql_store_result(my);
    if (!res)
        throwLastError();
    QStringList out;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        // Columns are level, code and message; a null column reads as empty.
        const QString level = QString::fromUtf8(row[0] ? row[0] : "");
        if (level.compare(QLatin1String("Note"), Qt::CaseInsensitive) == 0)
            continue;
        out << QStringLiteral("%1 %2: %3")
                   .arg(level, QString::fromUtf8(row[1] ? row[1] : ""), QString::fromUtf8(row[2] ? row[2] : ""));
    }
    mysql_free_result(res);
    return out;
}

namespace {

struct LastExec {
    const Connection* conn = nullptr;
    // ~0 marks an unknown count. lastExecAffectedRows() returns it for another connection, or for
    // a thread on which this connection ran nothing.
    quint64 affected = ~quint64(0);
};
thread_local LastExec t_lastExec;

} // namespace

quint64 lastExecAffectedRows(const Connection& conn)
{
    return t_lastExec.conn == &conn ? t_lastExec.affected : ~quint64(0);
}

void Connection::exec(const QByteArray& sql)
{
    // The serial changes before the statement is sent, so even a statement that fails counts as a
    // possible change to the tables.
    m_layoutSerial = nextLayoutSerial();
    countRoundTrips(1);
    MYSQL* my = handle();
    if (mysql_real_query(my, sql.constData(), sql.size()) != 0)
        throwLastError();
    // Recorded for this thread right after the first result, before the rest are drained.
    t_lastExec = {this, mysql_affected_rows(my)};
    // Drain every result the statement produced so the connection stays usable.
    int status = 0;
    do {
        // No result set with a field count of 0 is a statement that returns none, while a nonzero
        // count means reading the result failed. mysql_next_result gives 0 for another result, -1
        // for none left and above 0 for an error.
        if (MYSQL_RES* res = mysql_store_result(my))
            mysql_free_result(res);
        else if (mysql_field_count(my) != 0)
            throwLastError();
        status = mysql_next_result(my);
        if (status > 0)
            throwLastError();
    } while (status == 0);
}

quint64 Connection::affectedRows() const
{
    // Read straight from the handle, so any request sent after the statement, such as warnings()
    // or maxAllowedPacket(), changes it; lastExecAffectedRows() keeps exec()'s own count.
    return mysql_affected_rows(handle());
}

qint64 Connection::maxAllowedPacket()
{
    // 0 means not yet read; open() resets it, so each session asks once.
    if (m_maxAllowedPacket > 0)
        return m_maxAllowedPacket;
    MYSQL* my = handle();
    countRoundTrips(1);
    const QByteArray q = QByteArrayLiteral("SELECT @@max_allowed_packet");
    if (mysql_real_query(my, q.constData(), q.size()) != 0)
        throwLastError();
    MYSQL_RES* res = mysql_store_result(my);
    if (!res)
        throwLastError();
    // A NULL value or no row leaves 0, which the clamp below turns into 1024.
    if (MYSQL_ROW row = mysql_fetch_row(res))
        m_maxAllowedPacket = row[0] ? QByteArray(row[0]).toLongLong() : 0;
    mysql_free_result(res);
    // The least the server allows.
    m_maxAllowedPacket = qMax<qint64>(m_maxAllowedPacket, 1024);
    return m_maxAllowedPacket;
}

void Connection::setMultiStatements(bool on)
{
    // No round trip when the state is unchanged; the flag changes only after the server accepted
    // the option.
    if (on == m_multiStatements)
        return;
    MYSQL* my = handle();
    countRoundTrips(1);
    if (mysql_set_server_option(my, on ? MYSQL_OPTION_MULTI_STATEMENTS_ON : MYSQL_OPTION_MULTI_STATEMENTS_OFF) != 0)
        throwLastError();
    m_multiStatements = on;
}

unsigned long Connection::threadId() const
{
    // Skips handle(), so there is no wait for a running ping and no throw when closed.
    return m_mysql ? mysql_thread_id(m_mysql) : 0;
}

QStringList Connection::databases()
{
    MYSQL* my = handle();
    MYSQL_RES* res = mysql_list_dbs(my, nullptr);
    if (!res)
        throwLastError();
    QStringList out;
    while (MYSQL_ROW row = mysql_fetch_row(res))
        out << QString::fromUtf8(row[0]);
    mysql_free_result(res);
    return out;
}

void Connection::startTransaction()
{
    // These ASCII statements go to the byte overload directly, skipping the charset encoding.
    exec(QByteArrayLiteral("START TRANSACTION"));
}
void Connection::commit()
{
    exec(QByteArrayLiteral("COMMIT"));
}
void Connection::rollback()
{
    exec(QByteArrayLiteral("ROLLBACK"));
}

} // namespace orv::db
