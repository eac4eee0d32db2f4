// Execution over a distant server: a script's statements go many to a request, so executing
// it, and undoing it, costs a number of round trips that does not grow with its statements —
// counted by the latency proxy (tools/latency-proxy) for the execution the Script page runs,
// for `orvane-cli execute` and for `orvane-cli undo`. A statement that fails inside a request
// (by an error or by a warning) is still the one reported, and the MyISAM tables come back
// exactly as they were (written back, not rolled back); a Cancel stops the run between
// requests and the progress moves from one request to the next.
#include "binding/ScriptExecution.h"
#include "binding/Undo.h"
#include "db/Query.h"
#include "support/ExactRows.h"
#include "support/QtPrinting.h"
#include "support/TestDb.h"
#include "LatencyProxyProcess.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>

using namespace orv;
using namespace orv::binding;
using orv::test::ScratchDatabase;

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "db_execute_pipelined";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a = new QCoreApplication(argc, argv);
    return *a;
}

// `n` statements in the program's own forms: REPLACE of a row with a FLOAT that text would
// round, and now and then a DELETE and an UPDATE of a key.
QString script(int n, int firstId = 10000)
{
    QString s;
    for (int i = 0; i < n; ++i) {
        const int id = firstId + i;
        if (i % 10 == 7)
            s += QStringLiteral("UPDATE `npc_text` SET `prob0` = 0.3, `text0_0` = 'u%1' WHERE (`ID` = %2);\n")
                     .arg(i)
                     .arg(id - 7);
        else if (i % 10 == 9)
            s += QStringLiteral("DELETE FROM `npc_text` WHERE (`ID` = %1);\n").arg(100 + i);
        else
            s += QStringLiteral("REPLACE INTO `npc_text` (`ID`, `text0_0`, `prob0`, `em0_0`) VALUES (%1, 'row "
                                "''%1''\\n', 0.1, %2);\n")
                     .arg(id)
                     .arg(i % 7);
    }
    return s;
}

class ExecutePipelined : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        app();
        // No delay: the proxy only counts here (bench/remote_execute_bench adds the distance).
        proxy = new tools::LatencyProxyProcess(test::serverParams().port, 0);
        programDir = new QTemporaryDir;
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/orvane-cli");
        ASSERT_TRUE(QFile::copy(built, programDir->filePath(QStringLiteral("orvane-cli")))) << built.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete proxy;
        proxy = nullptr;
        delete programDir;
    }
    void SetUp() override
    {
        QStringList rows;
        for (int id = 1; id <= 400; ++id)
            rows << QStringLiteral("(%1, 'n%1', 1234.5677, %2)").arg(id).arg(id % 5);
        db.conn().exec(QStringLiteral("INSERT INTO npc_text (ID, text0_0, prob0, em0_0) VALUES ")
                       + rows.join(QLatin1Char(',')));
    }

    db::ConnectParams remote() const
    {
        db::ConnectParams p = test::serverParams(db.name());
        p.host = QStringLiteral("127.0.0.1");
        p.port = proxy->port();
        return p;
    }
    QStringList npcText() { return test::exactRows(db.conn(), QStringLiteral("npc_text"), QStringLiteral("1 = 1")); }

    // The options the Script page runs a script with: progress, Cancel, journal, undo kept.
    ExecuteOptions pageOptions(std::vector<int>* progress = nullptr)
    {
        ExecuteOptions o;
        o.journalDir = home.filePath(QStringLiteral("journal"));
        o.cancel = &cancel;
        o.progress = [progress](int done, int) {
            if (progress)
                progress->push_back(done);
        };
        return o;
    }
    // The round trips of executing `text` as the Script page does: on a connection of its
    // own, opened through the proxy (the opening not counted).
    quint64 pageTrips(const QString& text, ExecuteResult* r)
    {
        db::Connection conn;
        conn.open(remote());
        const quint64 before = proxy->roundTrips();
        *r = executeScript(conn, text, log, pageOptions());
        return proxy->roundTrips() - before;
    }
    struct CliRun {
        int exitCode = -1;
        QString err;
        quint64 trips = 0;
    };
    CliRun cli(const QStringList& args, const QString& text = QString())
    {
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVANE_DB_PASSWORD"), test::serverParams().password);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        proc.setProcessEnvironment(env);
        const db::ConnectParams p = remote();
        QStringList all{QStringLiteral("--host"), p.host, QStringLiteral("--port"),     QString::number(p.port),
                        QStringLiteral("--user"), p.user, QStringLiteral("--database"), db.name()};
        all << args;
        if (!text.isNull()) {
            QFile f(home.filePath(QStringLiteral("script.sql")));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
            all << f.fileName();
        }
        const quint64 before = proxy->roundTrips();
        proc.start(programDir->filePath(QStringLiteral("orvane-cli")), all);
        EXPECT_TRUE(proc.waitForFinished(120000));
        CliRun r;
        r.trips = proxy->roundTrips() - before;
        r.exitCode = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
        r.err = QString::fromUtf8(proc.readAllStandardError());
        return r;
    }

    static inline tools::LatencyProxyProcess* proxy = nullptr;
    static inline QTemporaryDir* programDir = nullptr;
    ScratchDatabase db{test::worldDb()};
    QTemporaryDir home;
    ScriptLog log{home.path()};
    std::atomic<bool> cancel{false};
};

// The same work per statement, 10 and 200 statements: the same round trips within a constant
// (the 200 statements' pre-image reads and the undo file's one more request at most).
TEST_F(ExecutePipelined, RoundTripsDoNotGrowWithTheStatements)
{
    struct Count {
        quint64 page = 0, undo = 0, cli = 0, cliUndo = 0;
    };
    std::map<int, Count> counts;
    for (int n : {10, 200}) {
        SCOPED_TRACE(n);
        const QStringList before = npcText();
        Count& c = counts[n];
        ExecuteResult r;
        c.page = pageTrips(script(n), &r);
        ASSERT_TRUE(r.ok) << r.logText.toStdString();
        EXPECT_EQ(r.statements, n);
        ASSERT_FALSE(r.undoFile.isEmpty()) << r.undoError.toStdString();
        // Undo as the Script page's Undo runs it: the inverse, checked under the lock.
        {
            db::Connection conn;
            conn.open(remote());
            const std::optional<LastUndo> last = lastUndo(log);
            ASSERT_TRUE(last.has_value());
            const quint64 start = proxy->roundTrips();
            const UndoResult u = applyUndo(conn, last->entry, last->store, log);
            c.undo = proxy->roundTrips() - start;
            ASSERT_TRUE(u.ok) << u.message.toStdString();
        }
        EXPECT_EQ(npcText(), before);
        const CliRun run = cli({QStringLiteral("execute")}, script(n));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        c.cli = run.trips;
        const CliRun undo = cli({QStringLiteral("undo")});
        ASSERT_EQ(undo.exitCode, 0) << undo.err.toStdString();
        c.cliUndo = undo.trips;
        EXPECT_EQ(npcText(), before);
        std::printf(
            "%d statements: execute %llu round trips, undo %llu, orvane-cli execute %llu, orvane-cli undo %llu\n", n,
            (unsigned long long)c.page, (unsigned long long)c.undo, (unsigned long long)c.cli,
            (unsigned long long)c.cliUndo);
    }
    EXPECT_LE(counts[200].page, counts[10].page + 2);
    EXPECT_LE(counts[200].undo, counts[10].undo + 2);
    EXPECT_LE(counts[200].cli, counts[10].cli + 2);
    EXPECT_LE(counts[200].cliUndo, counts[10].cliUndo + 2);
    // Far from one per statement.
    EXPECT_LT(counts[200].page, 40u);
}

// A statement that fails at the start, the middle or the end of a request, by an error or by a
// warning: that statement is reported with its number and the server's text, and every row is
// exactly as before — the rows the statements before it wrote, and for a warning those the
// statements after it in the same request wrote, are written back.
TEST_F(ExecutePipelined, AFailingStatementInsideARequestIsReportedAndEverythingPutBack)
{
    const struct {
        const char* name;
        int at; // 1-based place of the failing statement among 60
        const char* statement;
        const char* says;
    } cases[] = {
        {"error first", 1, "INSERT INTO `npc_text` (`ID`, `em0_0`) VALUES (99999, -1)", "Out of range"},
        {"error in the middle", 30, "INSERT INTO `npc_text` (`ID`, `em0_0`) VALUES (99999, -1)", "Out of range"},
        {"error last", 60, "INSERT INTO `npc_text` (`ID`, `em0_0`) VALUES (99999, -1)", "Out of range"},
        {"warning in the middle", 30, "INSERT IGNORE INTO `npc_text` (`ID`, `em0_0`) VALUES (99999, -1)",
         "Warning 1264: Out of range"},
        {"warning first", 1, "INSERT IGNORE INTO `npc_text` (`ID`, `em0_0`) VALUES (99999, -1)",
         "Warning 1264: Out of range"},
    };
    const QStringList before = npcText();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QStringList statements = script(59).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        statements.insert(k.at - 1, QString::fromLatin1(k.statement) + QLatin1Char(';'));
        ExecuteResult r;
        const quint64 trips = pageTrips(statements.join(QLatin1Char('\n')), &r);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failedStatement, k.at);
        EXPECT_TRUE(r.logText.contains(QString::fromLatin1(k.says))) << r.logText.toStdString();
        EXPECT_TRUE(r.logText.contains(QStringLiteral("Statement %1 of 60 failed").arg(k.at)))
            << r.logText.toStdString();
        EXPECT_EQ(r.restore, ExecuteResult::Restore::Restored) << r.logText.toStdString();
        EXPECT_TRUE(r.remaining.isEmpty()) << r.remaining.join(QLatin1Char(';')).toStdString();
        EXPECT_LT(trips, 40u);
        EXPECT_EQ(npcText(), before);
    }
    // The command line says the same and exits 1 (nothing stays).
    QStringList statements = script(59).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    statements.insert(29, QStringLiteral("INSERT IGNORE INTO `npc_text` (`ID`, `em0_0`) VALUES (99999, -1);"));
    const CliRun run = cli({QStringLiteral("execute")}, statements.join(QLatin1Char('\n')));
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Warning 1264: Out of range"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Statement 30 of 60 failed"))) << run.err.toStdString();
    EXPECT_EQ(npcText(), before);
}

// A script longer than one request: the progress moves between requests, and a Cancel given
// while it runs stops it before the next request, with everything written back.
TEST_F(ExecutePipelined, CancelStopsBetweenRequestsAndTheProgressMoves)
{
    const QString text = script(20000);
    ASSERT_GT(text.toUtf8().size(), 1 << 20);
    const QStringList before = npcText();
    {
        db::Connection conn;
        conn.open(remote());
        std::vector<int> progress;
        const ExecuteResult r = executeScript(conn, text, log, pageOptions(&progress));
        ASSERT_TRUE(r.ok) << r.logText.toStdString();
        ASSERT_GE(progress.size(), 3u);
        EXPECT_EQ(progress.front(), 0);
        EXPECT_GT(progress.at(1), 0);
        EXPECT_LT(progress.at(1), 20000);
        EXPECT_EQ(progress.back(), 20000);
        const std::optional<LastUndo> last = lastUndo(log);
        ASSERT_TRUE(last.has_value());
        ASSERT_TRUE(applyUndo(conn, last->entry, last->store, log).ok);
    }
    EXPECT_EQ(npcText(), before);
    db::Connection conn;
    conn.open(remote());
    ExecuteOptions o = pageOptions();
    int calls = 0;
    o.progress = [this, &calls](int done, int) {
        // Cancel pressed once the first request has run.
        if (done > 0 && ++calls == 1)
            cancel = true;
    };
    const ExecuteResult r = executeScript(conn, text, log, o);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.failedStatement, 0);
    EXPECT_GT(r.statements, 0);
    EXPECT_LT(r.statements, 20000);
    EXPECT_TRUE(r.logText.contains(QStringLiteral("Cancelled after %1 of 20000").arg(r.statements)))
        << r.logText.toStdString();
    EXPECT_EQ(r.restore, ExecuteResult::Restore::Restored) << r.logText.toStdString();
    EXPECT_EQ(npcText(), before);
}

// The restore after a failure also puts back the AUTO_INCREMENT counter the script's inserts
// moved, whether the rows were kept or the table was copied whole, with or without
// transactions (a rollback does not take an InnoDB counter back either).
TEST_F(ExecutePipelined, TheRestorePutsTheAutoIncrementCounterBack)
{
    db::Connection& c = db.conn();
    const struct {
        const char* engine;
        const char* write;
    } cases[] = {
        {"MyISAM", "INSERT INTO `ai` (`id`, `v`) VALUES (100, 1), (101, 2);"}, // the rows kept
        {"InnoDB", "INSERT INTO `ai` (`id`, `v`) VALUES (100, 1), (101, 2);"},
        {"MyISAM", "INSERT INTO `ai` (`v`) VALUES (1), (2);"}, // the server picks the keys: copied whole
        {"InnoDB", "INSERT INTO `ai` (`v`) VALUES (1), (2);"},
    };
    const QString counter = QStringLiteral("SELECT AUTO_INCREMENT FROM information_schema.TABLES "
                                           "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'ai'");
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.engine) + " " + k.write);
        c.exec(QStringLiteral("DROP TABLE IF EXISTS ai"));
        c.exec(QStringLiteral("CREATE TABLE ai (id INT UNSIGNED AUTO_INCREMENT PRIMARY KEY, v INT) ENGINE=%1")
                   .arg(QString::fromLatin1(k.engine)));
        c.exec(QStringLiteral("INSERT INTO ai (v) VALUES (1), (2), (3)"));
        const QString before = test::scalar(c, counter);
        const QStringList rows = test::exactRows(c, QStringLiteral("ai"), QStringLiteral("1 = 1"));
        ASSERT_EQ(before, QStringLiteral("4"));
        ExecuteResult r;
        pageTrips(QString::fromLatin1(k.write)
                      + QStringLiteral("\nINSERT INTO `npc_text` (`ID`, `em0_0`) VALUES (99999, -1);"),
                  &r);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failedStatement, 2);
        EXPECT_EQ(r.restore, ExecuteResult::Restore::Restored) << r.logText.toStdString();
        EXPECT_EQ(test::exactRows(c, QStringLiteral("ai"), QStringLiteral("1 = 1")), rows);
        EXPECT_EQ(test::scalar(c, counter), before);
    }
}

} // namespace
