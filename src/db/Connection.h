#pragma once
#include "db/DbError.h"
#include <QString>
#include <QStringList>
#include <memory>

struct st_mysql;

namespace orv::db {

struct ConnectParams {
    QString host = QStringLiteral("127.0.0.1");
    int port = 3306;
    QString user;
    QString password;
    QString database;       // default database (the world database)
    QString charset;        // "SET NAMES" after connecting when not empty
};

// One connection to a MySQL/MariaDB server over MariaDB Connector/C.
// Every failure throws DbError with the server's own text. The connection never reconnects
// by itself: a lost connection is reported as an error on the next statement or ping.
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
    const ConnectParams& params() const { return m_params; }

    void ping();
    // Runs a statement; a result set it produces is read and discarded.
    void exec(const QString& sql);
    void exec(const QByteArray& sqlUtf8);
    quint64 affectedRows() const;
    QStringList databases();

    void startTransaction();
    void commit();
    void rollback();

    st_mysql* handle() const;
    QString lastErrorText() const;
    [[noreturn]] void throwLastError() const;

private:
    st_mysql* m_mysql = nullptr;
    ConnectParams m_params;
};

} // namespace orv::db
