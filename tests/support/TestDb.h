#pragma once
// Access to the private MariaDB server that scripts/test starts. Database tests fail (never
// skip) when the server's environment is missing.
#include "db/Connection.h"
#include <QString>
#include <memory>

namespace orv::test {

// Connection values of the test server (ORVANE_TEST_HOST, _PORT, _USER, _PASSWORD) with the
// given default database. Throws when the environment does not name a server.
db::ConnectParams serverParams(const QString& database = QString());
// Names of the databases scripts/test prepared: the real schemas, empty (world, characters)
// and filled by the world generator's small world (genWorld, genCharacters).
QString worldDb();
QString charactersDb();
QString genWorldDb();
QString genCharactersDb();

// An open connection to the test server.
std::unique_ptr<db::Connection> connect(const QString& database = QString());

// A database of its own for one test, dropped when the object goes: an empty copy of the
// tables of `schemaFrom` (CREATE TABLE ... LIKE), optionally with their rows.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString& schemaFrom = QString(), bool copyRows = false);
    ~ScratchDatabase();
    const QString& name() const { return m_name; }
    db::Connection& conn() { return *m_conn; }

private:
    QString m_name;
    std::unique_ptr<db::Connection> m_conn;
};

// The first column of the first row of `sql` as text; an empty text when there is no row.
QString scalar(db::Connection& c, const QString& sql);
// The same with NULL read as "<NULL>" and a missing row as "<no row>".
QString scalarMarked(db::Connection& c, const QString& sql);

// Reads the whole of a text file of the source tree or the fixtures folder.
QString readFixture(const QString& fileName);

} // namespace orv::test
