#pragma once
#include "db/Charset.h"
#include "db/DbError.h"
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct st_mysql;

namespace orv::db {

struct ConnectParams {
    QString host = QStringLiteral("127.0.0.1");
    int port = 3306;
    QString user;
    QString password;
    QString database; // default database (the world database)
    QString charset;  // "SET NAMES" after connecting when not empty
    // Seconds the client waits for the server before it gives up: connecting, and each read
    // or write once connected. A stalled server (stopped process, dead network) turns into a
    // lost-connection error instead of a wait without end.
    int connectTimeout = 10;
    int readTimeout = 60;
    int writeTimeout = 60;
};

// The text of a refused connection character set.
QString unsupportedCharsetText(const QString& name);

// One connection to a MySQL/MariaDB server over MariaDB Connector/C.
// Every failure throws DbError with the server's own text. The connection never reconnects
// by itself: a lost connection is reported as an error on the next statement or ping.
//
// The session is set up so that scripts mean what the program writes: statements are sent in
// the chosen character set (ConnectionCharset; an unsupported one is refused before the server
// is contacted), results come back as utf8mb4, STRICT_ALL_TABLES is added to the session's
// sql_mode (a bad value fails instead of being clamped, also in a multi-row INSERT into a
// MyISAM table) and NO_BACKSLASH_ESCAPES is taken out of it (literals escape with backslashes).
// The session's time zone is UTC (sessionTimeZone()), whatever the server's and the program's
// own: TIMESTAMP values are read and written as UTC text, which has no hour that occurs twice
// or never, so a value comes back exactly.
inline QString sessionTimeZone()
{
    return QStringLiteral("+00:00");
}
// "SET time_zone = '+00:00';": the line a script writing TIMESTAMP values starts with, so that
// it means the same when another client runs it.
QString timeZoneStatement();

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens a connection over TCP to host:port, also for "localhost" (the client library would
    // otherwise take its default local socket there, which may belong to another server).
    void open(const ConnectParams& params);
    void close();
    // Exchanges the open connections (and their parameters) of the two objects: a replacement
    // is opened aside first, so a failed attempt leaves the current connection untouched.
    void swap(Connection& other) noexcept;
    bool isOpen() const { return m_mysql != nullptr; }
    // A number that changes whenever what the session sees of the tables may have changed:
    // another connection opened, closed or swapped in, or a statement run through exec() (a
    // script may alter or drop a table). What is cached about the tables (their columns) is
    // valid for one value of it.
    quint64 layoutSerial() const { return m_layoutSerial; }
    // Another connection ran statements that may have changed the tables.
    void tablesMayHaveChanged();
    // The requests this object sent that waited for the server's answer (round trips) since it
    // was made; what it costs on a distant server. Query reports its own.
    quint64 roundTrips() const { return m_roundTrips; }
    void countRoundTrips(int n) { m_roundTrips += quint64(n); }
    const ConnectParams& params() const { return m_params; }

    void ping();
    // The keep-alive ping on a thread of its own, so a stalled server cannot freeze the caller:
    // returns at once (nothing when a ping is still under way); its result is ignored. Any
    // other use of the connection waits until it has ended (at most the read timeout).
    void pingInBackground();
    bool pingRunning() const;
    // Runs a statement; a result set it produces is read and discarded.
    void exec(const QString& sql);
    void exec(const QByteArray& sqlEncoded);
    // exec() of a statement of a script: a warning the server returns for it (a value it
    // adjusted, a column it truncated) fails the statement with the warnings' texts. Notes
    // do not count.
    void execScriptStatement(const QByteArray& sqlEncoded);
    // The warnings (not the notes) of the last statement: "Warning 1264: Out of range ...".
    QStringList warnings();
    // The text in the connection's character set; a character the set cannot carry throws
    // a DbError naming it.
    QByteArray encode(const QString& text) const;
    const ConnectionCharset& charset() const { return m_charset; }
    // The session's sql_mode for a server whose own mode is `serverMode`: STRICT_ALL_TABLES
    // added, NO_BACKSLASH_ESCAPES taken out, every other mode kept.
    static QString sessionSqlMode(const QString& serverMode);
    // The one statement that sets the session up after the handshake: the character set
    // `charsetName` (none: the handshake's utf8mb4 stays), results as utf8mb4, and the
    // sql_mode of sessionSqlMode() computed by the server from its own.
    static QString sessionSetupStatement(const QString& charsetName);
    quint64 affectedRows() const;
    QStringList databases();
    // The server's id of this connection (for KILL from another connection); 0 when closed.
    unsigned long threadId() const;

    // The server's max_allowed_packet: the largest request it takes. Read once per session
    // (noteMaxAllowedPacket() lets a read that already asked for it give it, at no cost).
    qint64 maxAllowedPacket();
    void noteMaxAllowedPacket(qint64 bytes) { m_maxAllowedPacket = bytes; }
    // Several statements in one request (ScriptBatch.h): switched on and off by
    // MultiStatements, one round trip each; off by default, so a text can never carry a
    // second statement by accident.
    bool multiStatements() const { return m_multiStatements; }
    void setMultiStatements(bool on);

    void startTransaction();
    void commit();
    void rollback();

    st_mysql* handle() const;
    QString lastErrorText() const;
    [[noreturn]] void throwLastError() const;

private:
    void setSessionMode(bool setNames);
    void waitForPing() const;

    st_mysql* m_mysql = nullptr;
    ConnectParams m_params;
    quint64 m_layoutSerial = 0;
    quint64 m_roundTrips = 0;
    ConnectionCharset m_charset = *ConnectionCharset::byName(QString());
    mutable std::mutex m_pingMutex;
    mutable std::condition_variable m_pingDone;
    bool m_pinging = false;
    bool m_multiStatements = false;
    qint64 m_maxAllowedPacket = 0;
    std::thread m_pingThread;
};

} // namespace orv::db
