// Execution that leaves nothing half-applied: a failing statement, a killed connection and a
// stalled server each leave MyISAM and InnoDB tables exactly as they were (compared through
// exact forms: floats as col+0e0, texts and binaries as HEX); statements that end the
// transaction are refused unless allowed; every executed script can be undone byte-exact, and
// an undo is refused when the rows changed since.
#include "binding/PreImage.h"
#include "binding/ScriptExecution.h"
#include "binding/Undo.h"
#include "db/Query.h"
#include "support/PrivateServer.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <thread>

using namespace orv;
using namespace orv::binding;
using orv::test::ScratchDatabase;

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Three tables in the shapes of the world's: two-column keys on MyISAM and InnoDB, and a
// MyISAM table without any key whose rows may repeat (the script-command tables).
const char* const kTables[] = {
    "CREATE TABLE loot_m (entry INT UNSIGNED NOT NULL, item INT UNSIGNED NOT NULL, chance FLOAT NOT NULL DEFAULT 100,"
    " dbl DOUBLE, txt VARCHAR(100), bin BLOB, PRIMARY KEY (entry, item)) ENGINE=MyISAM",
    "CREATE TABLE loot_i (entry INT UNSIGNED NOT NULL, item INT UNSIGNED NOT NULL, chance FLOAT NOT NULL DEFAULT 100,"
    " dbl DOUBLE, txt VARCHAR(100), bin BLOB, PRIMARY KEY (entry, item)) ENGINE=InnoDB",
    "CREATE TABLE script_m (id INT UNSIGNED NOT NULL, delay INT NOT NULL, x FLOAT NOT NULL, dataint TEXT) "
    "ENGINE=MyISAM",
};

// Floats whose text forms lose bits, texts with quotes, backslashes and line breaks, raw bytes.
const char* const kRows =
    "INSERT INTO loot_m VALUES (1, 1, 16777216, 0.1, 'It''s', X'00FF0A'), (1, 2, 1234.5677, -0e0, 'a\\\\b\\nc', NULL),"
    " (1, 3, -10007.74, 1e-300, NULL, X''), (2, 1, 0.123456789, 3.4028234e38, 'x', X'5C27'), (2, 2, 1e-7, 2, '', "
    "X'01'),"
    " (3, 1, -0e0, 5, 'z', NULL);"
    "INSERT INTO loot_i SELECT * FROM loot_m;"
    "INSERT INTO script_m VALUES (1, 0, 1.1, 'a'), (1, 0, 1.1, 'a'), (1, 5, 3.4028234e38, NULL), (2, 0, -0e0, "
    "'b\\r\\n');";

// Every row of a table in an exact form, in a fixed order.
QStringList snapshot(db::Connection& c, const QString& table)
{
    const bool keyless = table == QLatin1String("script_m");
    const QString sql = keyless
        ? QStringLiteral(
              "SELECT CONCAT_WS('|', id, delay, x+0e0, IFNULL(HEX(dataint), 'NULL')) AS r FROM %1 ORDER BY r")
              .arg(table)
        : QStringLiteral(
              "SELECT CONCAT_WS('|', entry, item, chance+0e0, IFNULL(dbl+0e0, 'NULL'), IFNULL(HEX(txt), 'NULL'),"
              " IFNULL(HEX(bin), 'NULL')) FROM %1 ORDER BY entry, item")
              .arg(table);
    db::Query q(c, sql);
    QStringList rows;
    while (q.next())
        rows << q.text(0);
    return rows;
}

using Snapshot = std::vector<QStringList>;

void prepare(db::Connection& conn)
{
    for (const char* t : kTables)
        conn.exec(QString::fromUtf8(t));
    for (const QString& s : QString::fromUtf8(kRows).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        conn.exec(s);
}

Snapshot all(db::Connection& conn)
{
    return {snapshot(conn, QStringLiteral("loot_m")), snapshot(conn, QStringLiteral("loot_i")),
            snapshot(conn, QStringLiteral("script_m"))};
}

class ExecutionSafety : public ::testing::Test {
protected:
    void SetUp() override { prepare(c); }

    ScratchDatabase db;
    db::Connection& c = db.conn();
    QTemporaryDir programDir;
    ScriptLog log{programDir.path()};
};

// A script of the program's own forms over all three tables: whole-key replacement of loot
// entry 1, a REPLACE, an UPDATE, a new row, the script rows of id 1 rewritten.
const QStringList kStatements = {
    QStringLiteral("DELETE FROM `loot_m` WHERE (`entry`=1)"),
    QStringLiteral("INSERT INTO `loot_m` VALUES \r\n(1, 1, 50, 1, 'new', X'00'),\r\n(1, 9, 1, 1, 'nine', NULL)"),
    QStringLiteral(
        "REPLACE INTO `loot_i` (`entry`,`item`,`chance`,`dbl`,`txt`,`bin`) VALUES (2, 1, 0.5, 0.5, 'r', NULL)"),
    QStringLiteral("UPDATE `loot_i` SET `txt`='upd', `chance`=`chance`*2 WHERE `entry` = 1"),
    QStringLiteral("UPDATE `loot_m` SET `txt`='moved', `entry`=4 WHERE `entry` = 3"),
    QStringLiteral("INSERT INTO `loot_i` (`entry`, `item`) VALUES (7, 7)"),
    QStringLiteral("DELETE FROM `script_m` WHERE `id`=1"),
    QStringLiteral("INSERT INTO `script_m` (`id`,`delay`,`x`,`dataint`) VALUES (1, 9, 9, '9')"),
};

QString scriptWithFailureAt(int k)
{
    QStringList s = kStatements;
    s.insert(k, QStringLiteral("INSERT INTO `loot_m` (`entry`,`item`) VALUES (99, 99), (99, 99)")); // duplicate key
    return s.join(QLatin1String(";\r\n")) + QLatin1Char(';');
}

TEST_F(ExecutionSafety, FailureAtAnyStatementLeavesEveryTableAsItWas)
{
    const Snapshot before = all(c);
    const int n = int(kStatements.size()) + 1;
    for (int k : {0, 1, n / 2, n - 1}) {
        SCOPED_TRACE(k);
        const ExecuteResult r = executeScript(c, scriptWithFailureAt(k), log);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failedStatement, k + 1);
        EXPECT_TRUE(r.logText.startsWith(QStringLiteral("Duplicate entry"))) << r.logText.toStdString();
        EXPECT_TRUE(r.notAnalysable.isEmpty()) << r.notAnalysable.toStdString();
        EXPECT_EQ(all(c), before);
        // Even the failing first statement wrote its first row on MyISAM: the MyISAM tables
        // are written back every time, and the user is told which.
        EXPECT_EQ(r.restore, ExecuteResult::Restore::Restored);
        EXPECT_TRUE(r.logText.contains(QStringLiteral("Statement %1 of %2 failed").arg(k + 1).arg(n)))
            << r.logText.toStdString();
        EXPECT_TRUE(r.logText.contains(QStringLiteral("No statement took effect."))) << r.logText.toStdString();
        // Which tables were kept and how: rows by key where the statements name them, the
        // keyless table copied whole.
        EXPECT_TRUE(r.logText.contains(QStringLiteral("`loot_m` (without transactions, "))) << r.logText.toStdString();
        EXPECT_TRUE(r.logText.contains(QStringLiteral("`script_m` (without transactions, copied whole")))
            << r.logText.toStdString();
        EXPECT_TRUE(r.remaining.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(log.primaryPath()));
    // The same script without the failing statement runs and changes all three tables.
    const ExecuteResult ok = executeScript(c, kStatements.join(QLatin1String(";\r\n")), log);
    ASSERT_TRUE(ok.ok) << ok.logText.toStdString();
    const Snapshot after = all(c);
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_NE(after[i], before[i]) << i;
}

TEST_F(ExecutionSafety, KilledConnectionIsRestoredFromANewOne)
{
    const Snapshot before = all(c);
    auto killer = test::connect(db.name());
    const unsigned long victim = c.threadId();
    ExecuteOptions options;
    // One statement a request: the connection is killed between the fourth and the fifth.
    options.requestBytes = 1;
    options.progress = [&](int done, int) {
        if (done == 4)
            killer->exec(QStringLiteral("KILL %1").arg(victim));
    };
    const ExecuteResult r = executeScript(c, kStatements.join(QLatin1String(";\r\n")), log, options);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.connectionLost) << r.logText.toStdString();
    EXPECT_EQ(r.restore, ExecuteResult::Restore::Restored) << r.logText.toStdString();
    EXPECT_TRUE(r.logText.contains(QStringLiteral("The connection to the server was lost.")))
        << r.logText.toStdString();
    EXPECT_EQ(all(*killer), before);
}

TEST(ExecutionStall, StoppedServerTimesOutAndTheRowsComeBack)
{
    test::PrivateServer server;
    db::ConnectParams params = server.params();
    {
        db::Connection setup;
        setup.open(params);
        setup.exec(QStringLiteral("CREATE DATABASE w"));
    }
    params.database = QStringLiteral("w");
    {
        // The keep-alive ping of a stopped server runs beside the caller: it returns with the
        // ping still under way, and the next statement waits for it.
        db::Connection idle;
        idle.open(params);
        server.pause();
        idle.pingInBackground();
        EXPECT_TRUE(idle.pingRunning());
        server.resume();
        idle.exec(QStringLiteral("SELECT 1"));
        EXPECT_FALSE(idle.pingRunning());
    }
    params.readTimeout = 1;
    params.writeTimeout = 1;
    params.connectTimeout = 1;
    db::Connection conn;
    conn.open(params);
    prepare(conn);
    const Snapshot before = all(conn);
    QTemporaryDir programDir;
    std::thread resumer;
    ExecuteOptions options;
    options.restoreWaitSeconds = 120;
    // One statement a request: the server stops between the third and the fourth.
    options.requestBytes = 1;
    options.progress = [&](int done, int) {
        if (done != 3)
            return;
        // The server stops before the fourth statement and only resumes well after the
        // client's one-second timeout has given the connection up.
        server.pause();
        resumer = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::seconds(4));
            server.resume();
        });
    };
    const ExecuteResult r =
        executeScript(conn, kStatements.join(QLatin1String(";\r\n")), ScriptLog(programDir.path()), options);
    resumer.join();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.connectionLost) << r.logText.toStdString();
    EXPECT_EQ(r.restore, ExecuteResult::Restore::Restored) << r.logText.toStdString();
    db::Connection check;
    params.readTimeout = 60;
    check.open(params);
    EXPECT_EQ(all(check), before);
}

TEST_F(ExecutionSafety, StatementsThatEndTheTransactionAreRefusedUnlessAllowed)
{
    const Snapshot before = all(c);
    const QString script = QStringLiteral("INSERT INTO loot_i (entry, item) VALUES (50, 1);\r\nCOMMIT;\r\n"
                                          "INSERT INTO loot_i (entry, item) VALUES (50, 2);\r\n"
                                          "INSERT INTO loot_m (entry, item) VALUES (1, 1);");
    const ExecuteResult refused = executeScript(c, script, log);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.statements, 0);
    EXPECT_TRUE(refused.logText.contains(QStringLiteral("statement 2: COMMIT"))) << refused.logText.toStdString();
    EXPECT_EQ(all(c), before);
    // Allowed, the commit made the first insert permanent on InnoDB: the pre-image puts it back too.
    ExecuteOptions allow;
    allow.allowTransactionEnd = true;
    const ExecuteResult r = executeScript(c, script, log, allow);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedStatement, 4);
    EXPECT_EQ(r.restore, ExecuteResult::Restore::Restored) << r.logText.toStdString();
    EXPECT_TRUE(r.logText.contains(QStringLiteral("`loot_i`"))) << r.logText.toStdString();
    EXPECT_EQ(all(c), before);
}

TEST_F(ExecutionSafety, RowsNotNamedByTheTextAreKeptByATableCopy)
{
    // INSERT ... SELECT names no rows: the table is copied whole on the server first.
    const Snapshot before = all(c);
    const QString script =
        QStringLiteral("INSERT INTO loot_m SELECT entry + 10, item, chance, dbl, txt, bin FROM loot_m;\r\n"
                       "INSERT INTO loot_m (entry, item) VALUES (1, 1);");
    const ExecuteResult r = executeScript(c, script, log);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.restore, ExecuteResult::Restore::Restored) << r.logText.toStdString();
    EXPECT_TRUE(r.notAnalysable.isEmpty());
    EXPECT_EQ(all(c), before);
}

TEST_F(ExecutionSafety, AnUnsafeScriptRunsOnlyWhenAllowedAndSaysWhatStays)
{
    const QString script =
        QStringLiteral("/*!50000 INSERT INTO loot_m SELECT entry + 10, item, chance, dbl, txt, bin FROM loot_m */;\r\n"
                       "INSERT INTO loot_m (entry, item) VALUES (1, 1);");
    const Snapshot before = all(c);
    const ExecuteResult refused = executeScript(c, script, log);
    EXPECT_TRUE(refused.refused);
    EXPECT_TRUE(refused.unsafe.contains(QStringLiteral("statement 1: /*!50000 INSERT")))
        << refused.unsafe.toStdString();
    EXPECT_EQ(all(c), before);
    ExecuteOptions allow;
    allow.allowUnsafe = true;
    const ExecuteResult r = executeScript(c, script, log, allow);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.restore, ExecuteResult::Restore::NotAnalysable);
    EXPECT_FALSE(r.remaining.isEmpty());
    EXPECT_TRUE(r.logText.contains(QStringLiteral("Statements 1 to 1 stay applied on tables without transactions")))
        << r.logText.toStdString();
    EXPECT_EQ(snapshot(c, QStringLiteral("loot_m")).size(), 12);
}

TEST_F(ExecutionSafety, TablesTooBigToCopyMakeTheScriptUnsafe)
{
    ExecuteOptions small;
    small.limits.copyRows = 2;
    const Snapshot before = all(c);
    const ExecuteResult r = executeScript(c, QStringLiteral("DELETE FROM loot_m WHERE chance > 1"), log, small);
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.unsafe.contains(QStringLiteral("`loot_m`"))) << r.unsafe.toStdString();
    EXPECT_EQ(all(c), before);
}

TEST_F(ExecutionSafety, UndoRestoresBytesAndRefusesChangedRows)
{
    const Snapshot before = all(c);
    const ExecuteResult first = executeScript(c, kStatements.join(QLatin1String(";\r\n")), log);
    ASSERT_TRUE(first.ok) << first.logText.toStdString();
    ASSERT_FALSE(first.undoFile.isEmpty()) << first.undoError.toStdString();
    const UndoStore store = UndoStore::besideLog(log.primaryPath());
    EXPECT_EQ(QFileInfo(first.undoFile).absolutePath(),
              QDir(programDir.path()).filePath(QStringLiteral("Undo_1_2_51")));
    const Snapshot afterFirst = all(c);
    const QString second = QStringLiteral("UPDATE `loot_m` SET `chance`=1e-7 WHERE (`entry`=2) AND (`item`=1)");
    ASSERT_TRUE(executeScript(c, second, log).ok);

    // Someone else changes a row the second script wrote: its undo is refused, nothing moves.
    auto other = test::connect(db.name());
    other->exec(QStringLiteral("UPDATE loot_m SET txt='theirs' WHERE entry=2 AND item=2"));
    const Snapshot theirs = all(c);
    std::optional<UndoEntry> last = store.last();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->script, second);
    UndoResult refused = applyUndo(c, *last, store, log);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.changedTables, QStringList{QStringLiteral("`%1`.`loot_m`").arg(db.name())});
    EXPECT_TRUE(refused.message.contains(QStringLiteral("have changed since"))) << refused.message.toStdString();
    EXPECT_EQ(all(c), theirs);

    // Their change undone by hand, the undo runs; the next undo goes one script further back.
    other->exec(QStringLiteral("UPDATE loot_m SET txt='' WHERE entry=2 AND item=2"));
    const UndoResult undone = applyUndo(c, *last, store, log);
    ASSERT_TRUE(undone.ok) << undone.message.toStdString();
    EXPECT_EQ(all(c), afterFirst);
    last = store.last();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->script, kStatements.join(QLatin1String(";\r\n")));
    ASSERT_TRUE(applyUndo(c, *last, store, log).ok);
    EXPECT_EQ(all(c), before);
    EXPECT_FALSE(store.last().has_value());
}

} // namespace
