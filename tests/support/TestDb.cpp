/*
 * Reads the test server's location and the prepared database names from environment variables,
 * throwing when a required one is empty. connect() opens a connection with those values.
 * ScratchDatabase creates a uniquely named database, optionally copies tables and rows from
 * another schema, selects it with USE and drops it on destruction. scalar, scalarMarked and
 * readFixture are small read helpers.
 */
#include "TestDb.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <stdexcept>

namespace orv::test {

static QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

static QString requireEnv(const char* name)
{
    const QString v = env(name);
    if (v.isEmpty())
        throw std::runtime_error(std::string("The test database server is missing: ") + name
                                 + " is not set. Run the tests with scripts/test.");
    return v;
}

db::ConnectParams serverParams(const QString& database)
{
    db::ConnectParams p;
    p.host = requireEnv("ORVANE_TEST_HOST");
    // A non-numeric port value becomes 0 through toInt.
    p.port = requireEnv("ORVANE_TEST_PORT").toInt();
    p.user = requireEnv("ORVANE_TEST_USER");
    // The password uses env rather than requireEnv, so an empty password is accepted.
    p.password = env("ORVANE_TEST_PASSWORD");
    p.database = database;
    return p;
}

QString worldDb()
{
    return requireEnv("ORVANE_TEST_WORLD_DB");
}
QString charactersDb()
{
    return requireEnv("ORVANE_TEST_CHAR_DB");
}
QString genWorldDb()
{
    return requireEnv("ORVANE_TEST_GEN_WORLD_DB");
}
QString genCharactersDb()
{
    return requireEnv("ORVANE_TEST_GEN_CHAR_DB");
}

std::unique_ptr<db::Connection> connect(const QString& database)
{
    auto c = std::make_unique<db::Connection>();
    c->open(serverParams(database));
    return c;
}

ScratchDatabase::ScratchDatabase(const QString& schemaFrom, bool copyRows)
{
    static QAtomicInt counter;
    // The name joins the pid, the milliseconds since the epoch modulo 100000000, and a per-process
    // counter, giving for example t_4242_12345678_0. The counter keeps two databases made in the
    // same millisecond by one process apart.
    m_name = QStringLiteral("t_%1_%2_%3")
                 .arg(QCoreApplication::applicationPid())
                 .arg(QDateTime::currentMSecsSinceEpoch() % 100000000)
                 .arg(counter.fetchAndAddRelaxed(1));
    m_conn = connect();
    m_conn->exec(QStringLiteral("CREATE DATABASE ") + db::quoteIdentifier(m_name));
    // The characters schema has InnoDB tables declared ROW_FORMAT=FIXED, which the server
    // only accepts when InnoDB's strict mode is off (as it was when the schema was loaded).
    m_conn->exec(QStringLiteral("SET SESSION innodb_strict_mode=OFF"));
    if (!schemaFrom.isEmpty()) {
        QStringList tables;
        {
            db::Query q(*m_conn, QStringLiteral("SHOW TABLES FROM ") + db::quoteIdentifier(schemaFrom));
            while (q.next())
                tables << q.text(0);
        }
        for (const QString& t : tables) {
            // LIKE copies the column order, so INSERT ... SELECT * lines up column for column.
            m_conn->exec(QStringLiteral("CREATE TABLE %1 LIKE %2")
                             .arg(db::qualifiedName(m_name, t), db::qualifiedName(schemaFrom, t)));
            if (copyRows)
                m_conn->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                                 .arg(db::qualifiedName(m_name, t), db::qualifiedName(schemaFrom, t)));
        }
    }
    // USE makes the scratch database the default, so unqualified table names in a test refer to
    // it.
    m_conn->exec(QStringLiteral("USE ") + db::quoteIdentifier(m_name));
}

ScratchDatabase::~ScratchDatabase()
{
    // Errors are swallowed because a destructor must not throw; a failed drop leaves the database
    // behind.
    try {
        m_conn->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + db::quoteIdentifier(m_name));
    } catch (...) { }
}

QString scalar(db::Connection& c, const QString& sql)
{
    db::Query q(c, sql);
    return q.next() ? q.text(0) : QString();
}

QString scalarMarked(db::Connection& c, const QString& sql)
{
    db::Query q(c, sql);
    // This tells apart a NULL value, a missing row and an empty text, which scalar all returns as
    // an empty QString.
    return q.next() ? (q.isNull(0) ? QStringLiteral("<NULL>") : q.text(0)) : QStringLiteral("<no row>");
}

QString readFixture(const QString& fileName)
{
    // The fixtures folder is tried before the source tree, and the first file that opens is
    // returned.
    for (const QString& dir : {QStringLiteral(ORVANE_FIXTURES_DIR), QStringLiteral(ORVANE_SOURCE_DIR)}) {
        QFile f(dir + QLatin1Char('/') + fileName);
        if (f.open(QIODevice::ReadOnly))
            return QString::fromUtf8(f.readAll());
    }
    throw std::runtime_error("fixture not found: " + fileName.toStdString());
}

} // namespace orv::test
