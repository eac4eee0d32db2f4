#include "db/Connection.h"
#include "db/SqlText.h"
#include <mysql.h>
#include <utility>

namespace orv::db {

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

st_mysql* Connection::handle() const
{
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
    throw DbError(lastErrorText(), m_mysql ? mysql_errno(m_mysql) : 0);
}

void Connection::open(const ConnectParams& params)
{
    close();
    MYSQL* my = mysql_init(nullptr);
    if (!my)
        throw DbError(QStringLiteral("Out of memory while creating a connection."));
    my_bool reconnect = 0;
    mysql_options(my, MYSQL_OPT_RECONNECT, &reconnect);
    unsigned int timeout = 10;
    mysql_options(my, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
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
    if (!mysql_real_connect(my, host.constData(), user.constData(), pass.constData(),
                            db.isEmpty() ? nullptr : db.constData(), unsigned(params.port),
                            nullptr, CLIENT_MULTI_RESULTS)) {
        const QString text = QString::fromUtf8(mysql_error(my));
        const unsigned code = mysql_errno(my);
        mysql_close(my);
        throw DbError(text, code);
    }
    m_mysql = my;
    m_params = params;
    if (!params.charset.trimmed().isEmpty()) {
        try {
            exec(QStringLiteral("SET NAMES ") + stringLiteral(params.charset.trimmed()));
        } catch (...) {
            close();
            throw;
        }
    }
}

void Connection::close()
{
    if (m_mysql) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
}

void Connection::swap(Connection& other) noexcept
{
    std::swap(m_mysql, other.m_mysql);
    std::swap(m_params, other.m_params);
}

void Connection::ping()
{
    if (mysql_ping(handle()) != 0)
        throwLastError();
}

void Connection::exec(const QString& sql)
{
    exec(sql.toUtf8());
}

void Connection::exec(const QByteArray& sql)
{
    MYSQL* my = handle();
    if (mysql_real_query(my, sql.constData(), sql.size()) != 0)
        throwLastError();
    // Drain every result the statement produced so the connection stays usable.
    int status = 0;
    do {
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
    return mysql_affected_rows(handle());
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

void Connection::startTransaction() { exec(QByteArrayLiteral("START TRANSACTION")); }
void Connection::commit() { exec(QByteArrayLiteral("COMMIT")); }
void Connection::rollback() { exec(QByteArrayLiteral("ROLLBACK")); }

} // namespace orv::db
