// The database layer against the real server: failures carry the server's own text,
// transactions, value-as-text conventions, field lookup.
#include "support/TestDb.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <gtest/gtest.h>
#include <QLocale>

using namespace orv;
using orv::test::ScratchDatabase;

// A wrong password must make open throw DbError, and the DbError must carry the server's wording.
// After the failed open, the connection object still reports closed.
TEST(Connection, WrongPasswordGivesServerText)
{
    db::ConnectParams p = test::serverParams();
    p.password = QStringLiteral("definitely-wrong");
    db::Connection c;
    try {
        c.open(p);
        // FAIL() returns from the test body, so the only passing path runs through the catch.
        FAIL() << "connected with a wrong password";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Access denied"))) << e.what();
        // DbError carries the numeric code as well as the text, so both can be checked.
        EXPECT_EQ(e.code(), 1045u);
    }
    EXPECT_FALSE(c.isOpen());
}

TEST(Connection, UnreachablePortGivesClientText)
{
    db::ConnectParams p = test::serverParams();
    p.port = 1; // nothing listens there
    db::Connection c;
    try {
        c.open(p);
        FAIL() << "connected to port 1";
    } catch (const db::DbError& e) {
        // Only the text is checked here, since this failure is reported by the client library
        // rather than by a server.
        EXPECT_TRUE(e.text().contains(QStringLiteral("Can't connect"))) << e.what();
    }
}

TEST(Connection, LocalhostWithPortReachesThatPortOverTcp)
{
    // The test server listens on 127.0.0.1 only; the client library's default socket for
    // "localhost" belongs to no server here (or to another one on a developer's machine).
    db::ConnectParams p = test::serverParams();
    p.host = QStringLiteral("localhost");
    db::Connection c;
    ASSERT_NO_THROW(c.open(p));
    db::Query q(c, QStringLiteral("SELECT @@port, @@socket"));
    ASSERT_TRUE(q.next());
    // The server reports its own listening port as text. Equality with p.port shows the host
    // "localhost" still went over TCP to that port.
    EXPECT_EQ(q.text(0), QString::number(p.port));
    const QByteArray sock = qgetenv("ORVANE_TEST_SOCKET");
    // The socket check runs only when ORVANE_TEST_SOCKET is set; otherwise the port comparison
    // stands alone.
    if (!sock.isEmpty()) {
        EXPECT_EQ(q.text(1), QString::fromLocal8Bit(sock)) << "the server of the tests, not another one";
    }
}

TEST(Connection, SwapExchangesOpenConnections)
{
    db::Connection a;
    db::Connection b;
    a.open(test::serverParams(test::worldDb()));
    b.open(test::serverParams(test::charactersDb()));
    // Joins the server's session id and current database, e.g. session 42 on database w gives
    // "42/w". A match after the swap shows the live session moved, not just the parameters.
    auto connectionId = [](db::Connection& c) {
        db::Query q(c, QStringLiteral("SELECT CONNECTION_ID(), DATABASE()"));
        EXPECT_TRUE(q.next());
        return q.text(0) + QLatin1Char('/') + q.text(1);
    };
    const QString before = connectionId(a);
    a.swap(b);
    EXPECT_EQ(connectionId(b), before);
    EXPECT_EQ(b.params().database, test::worldDb());
    EXPECT_EQ(a.params().database, test::charactersDb());
    // A default-constructed Connection is closed. Swapping it with an open one leaves the open
    // session in `closed` and a closed object in `a`.
    db::Connection closed;
    closed.swap(a);
    EXPECT_FALSE(a.isOpen());
    EXPECT_TRUE(closed.isOpen());
}

TEST(Connection, LostConnectionIsReportedNotHidden)
{
    auto victim = test::connect();
    qint64 id = 0;
    {
        db::Query q(*victim, QStringLiteral("SELECT CONNECTION_ID()"));
        ASSERT_TRUE(q.next());
        id = q.toInt64(0);
    }
    auto killer = test::connect();
    killer->exec(QStringLiteral("KILL %1").arg(id));
    EXPECT_THROW(victim->ping(), db::DbError);
    // No silent reconnect: the next statement fails as well.
    EXPECT_THROW(db::Query(*victim, QStringLiteral("SELECT 1")), db::DbError);
}

TEST(Connection, ServerErrorTextOnBadStatement)
{
    auto c = test::connect(test::worldDb());
    try {
        // Query runs its statement in the constructor, so the error comes from construction. FAIL
        // is reached only if the missing table was accepted.
        db::Query q(*c, QStringLiteral("SELECT * FROM no_such_table"));
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("no_such_table"))) << e.what();
        EXPECT_TRUE(e.text().contains(QStringLiteral("doesn't exist"))) << e.what();
    }
    // The connection stays usable after an error.
    db::Query q(*c, QStringLiteral("SELECT 7"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.toInt64(0), 7);
}

TEST(Connection, ListsDatabasesAndSetsNames)
{
    db::ConnectParams p = test::serverParams(test::worldDb());
    // The charset parameter must reach the session: @@character_set_client is read back on the
    // same connection that listed the databases.
    p.charset = QStringLiteral("latin1");
    db::Connection c;
    c.open(p);
    EXPECT_TRUE(c.databases().contains(test::worldDb()));
    db::Query q(c, QStringLiteral("SELECT @@character_set_client"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0), QStringLiteral("latin1"));
}

TEST(Connection, TransactionsOnInnoDb)
{
    ScratchDatabase s;
    auto& c = s.conn();
    // InnoDB is used because ROLLBACK undoes rows only on a transactional engine.
    c.exec(QStringLiteral("CREATE TABLE t (id INT PRIMARY KEY) ENGINE=InnoDB"));
    c.startTransaction();
    c.exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    c.commit();
    c.startTransaction();
    c.exec(QStringLiteral("INSERT INTO t VALUES (2)"));
    c.rollback();
    db::Query q(c, QStringLiteral("SELECT id FROM t ORDER BY id"));
    // Only row 1 remains: it was committed, while row 2 was rolled back. rowCount is read before
    // any next().
    ASSERT_EQ(q.rowCount(), 1u);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.toInt64(0), 1);
}

TEST(Query, ValuesAsTextFollowTheConventions)
{
    QLocale::setDefault(QLocale(QLocale::German)); // "," as decimal separator must not leak in
    ScratchDatabase s;
    auto& c = s.conn();
    c.exec(QStringLiteral("CREATE TABLE v (n INT NULL, i INT, u INT UNSIGNED, b BIGINT, f FLOAT, d DOUBLE, "
                          "dec1 DECIMAL(10,4), t TEXT, vc VARCHAR(50))"));
    // The awkward text mixes quotes, a semicolon, comment markers, backslashes, CR LF and
    // non-Latin letters. It is stored through stringLiteral and must read back equal at column 7.
    const QString awkward = QStringLiteral("it's a \"test\"; -- # /* \\ end\\ $Bline\r\nÄß Жук");
    c.exec(QStringLiteral("INSERT INTO v VALUES (NULL, -5, 4294967295, -9223372036854775807, 0.3, "
                          "1234.5678, 12.5000, %1, 'x')")
               .arg(db::stringLiteral(awkward)));
    c.exec(QStringLiteral("INSERT INTO v VALUES (1, 0, 0, 0, 1e-05, -0.0001, -0.0001, '', NULL)"));
    // `n IS NULL` is 1 for the first row, so DESC puts it first and the first next() lands on the
    // awkward row.
    db::Query q(c, QStringLiteral("SELECT * FROM v ORDER BY n IS NULL DESC"));
    ASSERT_TRUE(q.next());
    // A NULL cell reads as an empty text and as 0 through toInt64. Only isNull tells it apart from
    // the '' read at column 7 of the second row.
    EXPECT_TRUE(q.isNull(0));
    EXPECT_EQ(q.text(0), QString());
    EXPECT_EQ(q.toInt64(0), 0);
    EXPECT_EQ(q.text(1), QStringLiteral("-5"));
    // The largest INT UNSIGNED must come back without wrapping, both as text and as int64.
    EXPECT_EQ(q.text(2), QStringLiteral("4294967295"));
    EXPECT_EQ(q.toInt64(2), 4294967295LL);
    EXPECT_EQ(q.toInt64(3), -9223372036854775807LL);
    // The FLOAT keeps its short form "0.3". The German default locale must not turn the point into
    // a comma.
    EXPECT_EQ(q.text(4), QStringLiteral("0.3"));
    EXPECT_EQ(q.text(5), QStringLiteral("1234.5678"));
    // DECIMAL(10,4) keeps its scale: 12.5 reads back as "12.5000".
    EXPECT_EQ(q.text(6), QStringLiteral("12.5000"));
    EXPECT_EQ(q.text(7), awkward);
    EXPECT_TRUE(q.isNumericField(4));
    EXPECT_FALSE(q.isNumericField(7));
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.isNull(7));
    EXPECT_EQ(q.text(7), QString());
    EXPECT_TRUE(q.isNull(8));
    // The server may print small floats as 1e-05 or 0.00001: both keep the value.
    EXPECT_FLOAT_EQ(q.text(4).toFloat(), 1e-05f) << q.text(4).toStdString();
    EXPECT_EQ(q.text(5), QStringLiteral("-0.0001"));
    EXPECT_FALSE(q.next());
    QLocale::setDefault(QLocale::c());
}

TEST(Query, BatchGivesEachStatementsRowsExactFormsIncluded)
{
    ScratchDatabase s;
    auto& c = s.conn();
    c.exec(QStringLiteral("CREATE TABLE b (k INT, f FLOAT, d DOUBLE, t TEXT)"));
    c.exec(QStringLiteral("INSERT INTO b VALUES (1, 1234.5678, 0.1, 'a;b'), (2, 1e-05, -0.0001, NULL)"));
    // f+0e0 turns the FLOAT column into a double expression. The 'a;b' value puts a semicolon
    // inside a literal that must not cut the statement.
    const QStringList statements{QStringLiteral("SELECT k, f+0e0, d, t FROM b ORDER BY k"),
                                 QStringLiteral("SELECT COUNT(*) FROM b WHERE t = 'a;b'"),
                                 QStringLiteral("SELECT * FROM b WHERE k = 99")};
    // One Query per statement, in order. The third has no rows but still reports its 4 fields.
    const auto results = db::Query::batch(c, statements);
    ASSERT_EQ(results.size(), 3u);
    // Exact forms read as text give what a prepared statement gives.
    db::Query prepared(c, statements.at(0));
    db::Query& rows = *results.at(0);
    // Both rows are compared cell by cell, text and null flag, against a separate Query of the
    // same SELECT.
    for (int r = 0; r < 2; ++r) {
        ASSERT_TRUE(rows.next());
        ASSERT_TRUE(prepared.next());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(rows.text(i), prepared.text(i)) << r << "," << i;
            EXPECT_EQ(rows.isNull(i), prepared.isNull(i)) << r << "," << i;
        }
    }
    EXPECT_FALSE(rows.next());
    ASSERT_TRUE(results.at(1)->next());
    EXPECT_EQ(results.at(1)->toInt64(0), 1);
    EXPECT_EQ(results.at(2)->fieldCount(), 4);
    EXPECT_FALSE(results.at(2)->next());

    // A failing statement raises its error; afterwards the connection takes one statement
    // per text again.
    EXPECT_THROW(db::Query::batch(c, {QStringLiteral("SELECT 1"), QStringLiteral("SELECT nosuch FROM b")}),
                 db::DbError);
    // A two-statement text fails on exec after the failed batch, showing that multi-statement mode
    // ended with the batch.
    EXPECT_THROW(c.exec(QStringLiteral("DO 1; DO 2")), db::DbError);
    db::Query after(c, QStringLiteral("SELECT 7"));
    ASSERT_TRUE(after.next());
    EXPECT_EQ(after.text(0), QStringLiteral("7"));
}

TEST(Query, FieldsByNameIgnoringCase)
{
    auto c = test::connect();
    // Names keep their written case and lose their backticks; lookup by name ignores case.
    db::Query q(*c, QStringLiteral("SELECT 1 AS Entry, 'a' AS `Title`"));
    EXPECT_EQ(q.fieldNames(), (QStringList{QStringLiteral("Entry"), QStringLiteral("Title")}));
    EXPECT_EQ(q.fieldIndex(QStringLiteral("ENTRY")), 0);
    EXPECT_EQ(q.fieldIndex(QStringLiteral("title")), 1);
    // fieldIndex gives -1 for an unknown name, while text(name) throws DbError instead.
    EXPECT_EQ(q.fieldIndex(QStringLiteral("nope")), -1);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(QStringLiteral("tItLe")), QStringLiteral("a"));
    EXPECT_THROW(q.text(QStringLiteral("nope")), db::DbError);
}

TEST(SqlText, QuotingTable)
{
    struct Case {
        QString in, ident, literal;
    };
    const Case cases[] = {
        {QStringLiteral("plain"), QStringLiteral("`plain`"), QStringLiteral("'plain'")},
        {QStringLiteral("a`b"), QStringLiteral("`a``b`"), QStringLiteral("'a`b'")},
        {QStringLiteral("it's"), QStringLiteral("`it's`"), QStringLiteral("'it\\'s'")},
        {QStringLiteral("back\\"), QStringLiteral("`back\\`"), QStringLiteral("'back\\\\'")},
        {QStringLiteral("\\'"), QStringLiteral("`\\'`"), QStringLiteral("'\\\\\\''")},
        {QString(), QStringLiteral("``"), QStringLiteral("''")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db::quoteIdentifier(c.in), c.ident) << c.in.toStdString();
        EXPECT_EQ(db::stringLiteral(c.in), c.literal) << c.in.toStdString();
    }
    // Each part is quoted on its own and the parts are joined by a dot, so the schema's backtick
    // is doubled once.
    EXPECT_EQ(db::qualifiedName(QStringLiteral("char`s"), QStringLiteral("characters")),
              QStringLiteral("`char``s`.`characters`"));
}

TEST(SqlText, LiteralsSurviveTheServer)
{
    auto c = test::connect();
    const QString nasty[] = {QStringLiteral("'; DROP TABLE x; --"), QStringLiteral("\\"), QStringLiteral("a\\'b"),
                             QStringLiteral("Привет \"ü\" \r\n")};
    for (const QString& s : nasty) {
        // Each string reaches the server only as a literal from stringLiteral and must read back
        // unchanged. The first one therefore stays plain text rather than ending the SELECT.
        db::Query q(*c, QStringLiteral("SELECT ") + db::stringLiteral(s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.text(0), s);
    }
}

TEST(TestSupport, ScratchCopiesOfBothSchemas)
{
    // Every table of both real schemas can be copied, InnoDB ROW_FORMAT=FIXED ones included.
    for (const QString& from : {test::worldDb(), test::charactersDb()}) {
        // ScratchDatabase built from a schema name holds its tables under s.name(); the count
        // reads only that schema's tables.
        ScratchDatabase s(from);
        db::Query q(s.conn(),
                    QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=")
                        + db::stringLiteral(s.name()));
        ASSERT_TRUE(q.next());
        EXPECT_GT(q.toInt64(0), 30) << from.toStdString();
    }
}
