// `orvane-cli execute` on scripts that are not the program's own: whatever the statement form,
// a failing script leaves every table exactly as it was and says so truthfully (exit 1), and
// a script whose effect cannot be known from its text is refused before anything runs. Then
// the table locks (a second session waits instead of writing between the statements), the
// journal (a killed client's tables come back at the next start), and undo files that are
// private and built from row images.
#include "binding/PreImage.h"
#include "binding/ScriptExecution.h"
#include "binding/Undo.h"
#include "db/Query.h"
#include "support/QtPrinting.h"
#include "support/TestApplication.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <thread>

using namespace orv;
using orv::test::ScratchDatabase;

namespace {

// Shared application instance; SetUpTestSuite calls it first because
// QCoreApplication::applicationDirPath needs a live application object.
QCoreApplication& app()
{
    return test::application<QCoreApplication>("db_execute_trust");
}

// Every row of a table in an exact form (floats through +0e0, everything else as HEX), sorted.
QStringList image(db::Connection& c, const QString& table)
{
    // One expression per column, taken from information_schema in ordinal order, so every row
    // comes out with its columns in table order.
    QStringList exprs;
    {
        db::Query q(c,
                    QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                   "DATABASE() AND TABLE_NAME = '%1' ORDER BY ORDINAL_POSITION")
                        .arg(table));
        while (q.next()) {
            // Backtick-quoted column name, used inside both the float and the HEX expression.
            const QString col = QLatin1Char('`') + q.text(0) + QLatin1Char('`');
            // Only float and double go through +0e0; every other type, decimal and text included,
            // is compared through HEX, which keeps bytes such as quotes, backslashes and line
            // breaks exact.
            const bool floating = q.text(1) == QLatin1String("float") || q.text(1) == QLatin1String("double");
            // IFNULL keeps a NULL column as 'N'; without it CONCAT_WS would skip the NULL and the
            // following values would shift one place left.
            exprs << QStringLiteral("IFNULL(%1, 'N')")
                         .arg(floating ? col + QLatin1String("+0e0") : QStringLiteral("HEX(%1)").arg(col));
        }
    }
    // The table name goes into the SQL unquoted except for backticks; callers pass only the fixed
    // names in kTables.
    db::Query q(c, QStringLiteral("SELECT CONCAT_WS('|', %1) FROM `%2`").arg(exprs.join(QLatin1String(", ")), table));
    QStringList rows;
    while (q.next())
        rows << q.text(0);
    // The SELECT has no ORDER BY, so sorting makes two images equal whenever the row sets are
    // equal, whatever order the server scans in.
    rows.sort();
    return rows;
}

// The tables every comparison covers; the index of each image in Images matches this list, which
// names the failing table in EveryFormFailsCleanOrIsRefused.
const QStringList kTables = {QStringLiteral("npc_text"), QStringLiteral("db_version"),
                             QStringLiteral("creature_loot_template"), QStringLiteral("inno")};

using Images = std::vector<QStringList>;

// One image per entry of kTables, in the same order, so two Images compare element by element.
Images images(db::Connection& c)
{
    Images out;
    for (const QString& t : kTables)
        out.push_back(image(c, t));
    return out;
}

// npc_text 1..400 and 3001..3100 with floats that lose bits in text, db_version's one row (a
// table without any key), loot rows, and an InnoDB table.
void seed(db::Connection& c)
{
    // Ids 1, 2, 3, 5 and 7 leave gaps at 4 and 6; for id 5 the row is (5, 'text ''5''\n', 0.1,
    // 15), a text with a quote and a line break and em0_0 set to three times the id.
    QStringList rows;
    for (int id : {1, 2, 3, 5, 7})
        rows << QStringLiteral("(%1, 'text ''%1''\\n', 0.1, %2)").arg(id).arg(id * 3);
    // Ids 8 to 400 get 393 plain rows; the float value is one that does not survive a round trip
    // through text.
    for (int id = 8; id <= 400; ++id)
        rows << QStringLiteral("(%1, 'n%1', 1234.5677, 1)").arg(id);
    // Ids 3001 to 3100 hold NULL text and negative zero; several cases delete or update exactly
    // this range with ID > 3000.
    for (int id = 3001; id <= 3100; ++id)
        rows << QStringLiteral("(%1, NULL, -0e0, 2)").arg(id);
    c.exec(QStringLiteral("INSERT INTO npc_text (ID, text0_0, prob0, em0_0) VALUES ") + rows.join(QLatin1Char(',')));
    // Emptied first so db_version holds exactly the one row inserted next.
    c.exec(QStringLiteral("DELETE FROM db_version"));
    c.exec(QStringLiteral("INSERT INTO db_version VALUES ('Mangos default database.', 'none', 0, NULL)"));
    rows.clear();
    // 30 entries with items 10, 20, 30, 40 and 50 each: 150 loot rows, which the subquery case
    // reads.
    for (int e = 1; e <= 30; ++e)
        for (int i = 1; i <= 5; ++i)
            rows << QStringLiteral("(%1, %2, 0.1)").arg(e).arg(i * 10);
    c.exec(QStringLiteral("INSERT INTO creature_loot_template (entry, item, ChanceOrQuestChance) VALUES ")
           + rows.join(QLatin1Char(',')));
    // No IF NOT EXISTS: this runs in every test's SetUp and relies on each fixture getting its own
    // ScratchDatabase without this table.
    c.exec(QStringLiteral("CREATE TABLE inno (id INT PRIMARY KEY, v VARCHAR(20)) ENGINE=InnoDB"));
    c.exec(QStringLiteral("INSERT INTO inno VALUES (1, 'one'), (2, 'two')"));
}

// Result of one finished CLI run; exitCode stays -1 when the process did not exit normally.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class ExecuteTrust : public ::testing::Test {
protected:
    // The built binary is copied into a temporary folder, and the test later reads Undo_1_2_51 and
    // Log_1_2_51.sql from that folder, next to the copy.
    static void SetUpTestSuite()
    {
        app();
        programDir = new QTemporaryDir;
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/orvane-cli");
        // ASSERT_TRUE returns only from SetUpTestSuite; a failed copy shows up as start failures
        // in every test.
        ASSERT_TRUE(QFile::copy(built, programDir->filePath(QStringLiteral("orvane-cli")))) << built.toStdString();
    }
    static void TearDownTestSuite() { delete programDir; }

    // Every test starts from the same seeded rows, before any image is taken.
    void SetUp() override { seed(db.conn()); }

    // Arguments shared by every run; the password is not among them and travels in
    // ORVANE_DB_PASSWORD instead.
    QStringList connection() const
    {
        const db::ConnectParams p = test::serverParams();
        return {QStringLiteral("--host"), p.host, QStringLiteral("--port"),     QString::number(p.port),
                QStringLiteral("--user"), p.user, QStringLiteral("--database"), db.name()};
    }

    // The caller owns the returned process. Both XDG folders point into this test's home, so
    // settings, key and journal are private to the test and journalDir finds them.
    QProcess* start(const QStringList& args, const QString& script = QString())
    {
        auto* proc = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVANE_DB_PASSWORD"), test::serverParams().password);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        proc->setProcessEnvironment(env);
        QStringList all = connection() + args;
        // A null script adds no file argument, which is how undo and recover are run.
        if (!script.isNull()) {
            // The QFile closes at the end of this block, so the script is written to disk before
            // the process starts; its path is always the last argument.
            QFile f(home.filePath(QStringLiteral("script.sql")));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(script.toUtf8());
            all << f.fileName();
        }
        proc->start(programDir->filePath(QStringLiteral("orvane-cli")), all);
        EXPECT_TRUE(proc->waitForStarted());
        return proc;
    }

    // Starts a process, waits up to two minutes, and collects its exit code and both output
    // streams; the process is deleted on return.
    CliRun run(const QStringList& args, const QString& script = QString())
    {
        std::unique_ptr<QProcess> proc(start(args, script));
        EXPECT_TRUE(proc->waitForFinished(120000));
        CliRun r;
        // A crash or a death by signal is reported as -1, so it can never match an expected exit
        // code.
        r.exitCode = proc->exitStatus() == QProcess::NormalExit ? proc->exitCode() : -1;
        r.out = QString::fromUtf8(proc->readAllStandardOutput());
        r.err = QString::fromUtf8(proc->readAllStandardError());
        return r;
    }

    // Journal location derived from the XDG_DATA_HOME that start sets: home/data plus
    // orvane/journal.
    QString journalDir() const { return home.filePath(QStringLiteral("data/orvane/journal")); }

    // Shared by all tests of the suite; created in SetUpTestSuite and deleted in
    // TearDownTestSuite.
    static inline QTemporaryDir* programDir = nullptr;
    ScratchDatabase db{test::worldDb()};
    QTemporaryDir home;
};

// A last statement the server rejects whatever the script did before it (a value out of range).
const QString kFail = QStringLiteral("\nINSERT INTO npc_text (ID, em0_0) VALUES (99999, -1);");

// One script with the exit code it must end with and a substring its standard error must contain.
struct Case {
    const char* name;
    QString script;
    int exitCode;
    const char* says; // in standard error
};

TEST_F(ExecuteTrust, EveryFormFailsCleanOrIsRefused)
{
    // Most scripts end in kFail, so the statements before it run and the restore is what is
    // tested; the duplicate-INSERT case fails by itself because 7001 appears twice.
    const std::vector<Case> cases = {
        {"OR beyond the key", QStringLiteral("DELETE FROM npc_text WHERE ID = 5 AND 1 = 1 OR ID > 3000;") + kFail, 1,
         "No statement took effect."},
        {"BETWEEN under SET STATEMENT",
         QStringLiteral("SET STATEMENT max_statement_time=100 FOR DELETE FROM npc_text WHERE ID BETWEEN 100 AND 199;")
             + kFail,
         1, "No statement took effect."},
        {"RAND()", QStringLiteral("DELETE FROM npc_text WHERE RAND() < 0.5;") + kFail, 1, "No statement took effect."},
        {"user variable", QStringLiteral("SET @v=200; DELETE FROM npc_text WHERE ID=@v;") + kFail, 1,
         "No statement took effect."},
        {"subquery over a table changed before",
         QStringLiteral("DELETE FROM creature_loot_template WHERE entry = 3; "
                        "UPDATE npc_text SET text0_0 = 'sub' WHERE ID IN (SELECT item FROM creature_loot_template "
                        "WHERE entry > 1);")
             + kFail,
         1, "No statement took effect."},
        {"table without a key",
         QStringLiteral("UPDATE db_version SET version = 'changed', cache_id = cache_id + 1;") + kFail, 1,
         "No statement took effect."},
        {"key-changing UPDATE", QStringLiteral("UPDATE npc_text SET ID = ID + 10000 WHERE ID = 3;") + kFail, 1,
         "No statement took effect."},
        {"INSERT with expressions and a duplicate",
         QStringLiteral("INSERT INTO npc_text (ID, em0_0) VALUES (7000+0,1),(7001+0,1),(7001+0,1);"), 1,
         "No statement took effect."},
        {"INSERT ... SELECT",
         QStringLiteral("INSERT INTO npc_text (ID, prob0) SELECT ID + 5000, prob0 FROM npc_text WHERE ID < 50;")
             + kFail,
         1, "No statement took effect."},
        {"ON DUPLICATE KEY UPDATE",
         QStringLiteral("INSERT INTO npc_text (ID, em0_0) VALUES (2, 9) ON DUPLICATE KEY UPDATE ID = 9000;") + kFail, 1,
         "No statement took effect."},
        {"the program's own forms",
         QStringLiteral(
             "DELETE FROM `npc_text` WHERE (`ID`=5);\nINSERT INTO `npc_text` (`ID`,`prob0`) VALUES (5, 0.5);\n"
             "UPDATE `inno` SET `v`='x' WHERE `id` = 1;")
             + kFail,
         1, "rows kept"},
        {"ANSI_QUOTES set inside",
         QStringLiteral("SET sql_mode='STRICT_ALL_TABLES,ANSI_QUOTES'; DELETE FROM npc_text WHERE \"ID\" > 3000;")
             + kFail,
         1, "cannot be executed safely"},
        {"NO_BACKSLASH_ESCAPES set inside",
         QStringLiteral("SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES'; UPDATE npc_text SET text0_0 = 'a\\' WHERE ID = "
                        "1 OR ID > 3000 -- ';")
             + kFail,
         1, "cannot be executed safely"},
        {"SET STATEMENT ... FOR COMMIT",
         QStringLiteral("INSERT INTO inno VALUES (3, 'x'); SET STATEMENT max_statement_time=100 FOR COMMIT;") + kFail,
         1, "--allow-transaction-end"},
        {"executable comment", QStringLiteral("INSERT INTO inno VALUES (3, 'x'); /*!50000 COMMIT */;") + kFail, 1,
         "cannot be executed safely"},
        {"MariaDB executable comment",
         QStringLiteral("INSERT INTO inno VALUES (3, 'x'); /*M!100000 COMMIT */;") + kFail, 1,
         "cannot be executed safely"},
        {"PREPARE and EXECUTE",
         QStringLiteral("INSERT INTO inno VALUES (3, 'x'); PREPARE s FROM 'COMMIT'; EXECUTE s;") + kFail, 1,
         "cannot be executed safely"},
        {"EXECUTE IMMEDIATE", QStringLiteral("INSERT INTO inno VALUES (3, 'x'); EXECUTE IMMEDIATE 'COMMIT';") + kFail,
         1, "cannot be executed safely"},
        {"CALL", QStringLiteral("CALL mysql.some_procedure();") + kFail, 1, "cannot be executed safely"},
    };
    db::Connection& c = db.conn();
    // Taken once: every case is compared with the same state, so a case that left a change behind
    // also fails the cases after it.
    const Images before = images(c);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const CliRun r = run({QStringLiteral("execute")}, k.script);
        EXPECT_EQ(r.exitCode, k.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(k.says))) << r.err.toStdString();
        const Images after = images(c);
        // Compares table by table, so the failure names the table that changed.
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_TRUE(after[i] == before[i]) << kTables.at(qsizetype(i)).toStdString();
        // No copy is left behind on the server, no journal on disk.
        EXPECT_EQ(test::scalar(
                      c,
                      QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                     "AND TABLE_NAME LIKE 'orvane\\_keep\\_%'")),
                  QStringLiteral("0"));
        // An absent journal folder also gives an empty list, so this holds whether the folder was
        // removed or never made.
        EXPECT_TRUE(QDir(journalDir()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(ExecuteTrust, UnsafeRunsOnlyWhenAllowedAndThenSaysWhatStays)
{
    // The executable comment makes the script refused, but its DELETE runs before kFail once
    // refusal is overridden.
    const QString script = QStringLiteral("DELETE FROM npc_text WHERE ID > 3000; /*!50000 SELECT 1 */;") + kFail;
    EXPECT_EQ(run({QStringLiteral("execute")}, script).exitCode, 1);
    const CliRun r = run({QStringLiteral("execute"), QStringLiteral("--allow-unsafe")}, script);
    // With --allow-unsafe the run ends with exit code 4, not 1, and the error output says which
    // changes stay.
    EXPECT_EQ(r.exitCode, 4) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Changes of the script stay in"))) << r.err.toStdString();
    // The DELETE on ids 3001 to 3100 stayed applied, so their count is zero.
    EXPECT_EQ(test::scalar(db.conn(), QStringLiteral("SELECT COUNT(*) FROM npc_text WHERE ID > 3000")),
              QStringLiteral("0"));
}

TEST_F(ExecuteTrust, KeyChangingUpdateIsUndoneExactly)
{
    db::Connection& c = db.conn();
    const Images before = images(c);
    const CliRun r =
        run({QStringLiteral("execute")}, QStringLiteral("UPDATE npc_text SET ID = ID + 10000 WHERE ID = 3;"));
    // No kFail here: the script succeeds, which leaves an undo file behind.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Row 3 now lives under ID 10003.
    EXPECT_EQ(test::scalar(c, QStringLiteral("SELECT COUNT(*) FROM npc_text WHERE ID = 10003")), QStringLiteral("1"));
    // The undo file is the user's alone.
    const QDir undoDir(programDir->filePath(QStringLiteral("Undo_1_2_51")));
    const QStringList files = undoDir.entryList({QStringLiteral("undo-*.json")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    // 0x0077 masks all group and other permission bits, so an empty result means only the owner
    // may read or write.
    EXPECT_EQ(QFileInfo(undoDir.filePath(files.last())).permissions() & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(programDir->filePath(QStringLiteral("Log_1_2_51.sql"))).permissions() & 0x0077,
              QFileDevice::Permissions());

    // A truncated, edited or foreign undo file is refused and nothing runs.
    const QString path = undoDir.filePath(files.last());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The intact bytes, written back after the damaged variants have been tried.
    const QByteArray good = f.readAll();
    f.close();
    // State after the execute; each refused undo must leave exactly this.
    const Images changed = images(c);
    QByteArray edited = good;
    // Flips one byte a third of the way in: a '1' becomes '2' and anything else becomes '1', so it
    // always differs; for a 900-byte file that is byte 300.
    edited[edited.size() / 3] = edited.at(edited.size() / 3) == '1' ? '2' : '1';
    // Two damaged variants: the first half only, and the one-byte edit.
    for (const QByteArray& bad : {good.left(good.size() / 2), edited}) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bad);
        f.close();
        // No script argument: undo takes the undo files written by the earlier execute.
        const CliRun refused = run({QStringLiteral("undo")});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains(QStringLiteral("cannot be used"))) << refused.err.toStdString();
        EXPECT_TRUE(images(c) == changed);
    }
    // Writes the intact bytes back, so the other-user check and the final undo see a valid file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(good);
    f.close();
    {
        // Another user's key (another settings folder): the tag does not match.
        QTemporaryDir other;
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVANE_DB_PASSWORD"), test::serverParams().password);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), other.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), other.filePath(QStringLiteral("data")));
        proc.setProcessEnvironment(env);
        // Same server and database, different settings folder; the error must say the tag does not
        // match.
        proc.start(programDir->filePath(QStringLiteral("orvane-cli")), connection() << QStringLiteral("undo"));
        ASSERT_TRUE(proc.waitForFinished(60000));
        EXPECT_EQ(proc.exitCode(), 1);
        EXPECT_TRUE(proc.readAllStandardError().contains("does not match"));
        EXPECT_TRUE(images(c) == changed);
    }

    const CliRun u = run({QStringLiteral("undo")});
    ASSERT_EQ(u.exitCode, 0) << u.err.toStdString();
    // The undo brings back the exact state from before the execute, row 3 included.
    EXPECT_TRUE(images(c) == before);
}

// While a script runs, another session's write waits for its end; after the failure the
// restore cannot take that write away, and the undo of a successful run would refuse to
// revert it.
TEST_F(ExecuteTrust, AnotherSessionWaitsForTheLocks)
{
    db::Connection& c = db.conn();
    binding::ExecuteOptions options;
    // Second session on the same database, used for the waiting write and for LOCK TABLES.
    std::unique_ptr<db::Connection> other = test::connect(db.name());
    std::thread writer;
    std::atomic<bool> wrote{false};
    // One statement a request: the other session writes between the first and the second.
    options.requestBytes = 1;
    // done counts finished statements; the writer starts only after the first one, the DELETE,
    // while the script still holds its locks.
    options.progress = [&](int done, int) {
        if (done != 1)
            return;
        // Captures by reference; joined after executeScript returns, once its INSERT has got
        // through.
        writer = std::thread([&] {
            other->exec(QStringLiteral("INSERT INTO npc_text (ID, text0_0) VALUES (3500, 'theirs')"));
            wrote = true;
        });
        // It waits: the table is locked by the script.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_FALSE(wrote.load());
    };
    QTemporaryDir dir;
    // A library call has no XDG folders, so the journal goes into this temporary folder.
    options.journalDir = dir.filePath(QStringLiteral("journal"));
    const Images before = images(c);
    // Three statements, one per request: DELETE, a short sleep, then kFail, which triggers the
    // restore while the writer still waits.
    const binding::ExecuteResult r =
        binding::executeScript(c, QStringLiteral("DELETE FROM npc_text WHERE ID > 3000; SELECT SLEEP(0.1);") + kFail,
                               binding::ScriptLog(dir.path()), options);
    // Returns only after the other session's INSERT went through, which happens once the script's
    // locks are released.
    writer.join();
    EXPECT_FALSE(r.ok);
    // The restore ran and finished even though another session was waiting for the table.
    EXPECT_EQ(r.restore, binding::ExecuteResult::Restore::Restored) << r.logText.toStdString();
    EXPECT_TRUE(wrote.load());
    // Everything as before, plus their row, which came after the restore.
    db::Query q(c, QStringLiteral("SELECT COUNT(*) FROM npc_text WHERE ID = 3500 AND text0_0 = 'theirs'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.toInt64(0), 1);
    // Their row removed, so the image can be compared with the state from before the script.
    c.exec(QStringLiteral("DELETE FROM npc_text WHERE ID = 3500"));
    EXPECT_TRUE(images(c) == before);

    // A session holding the table longer than the lock wait: nothing runs, it says why.
    other->exec(QStringLiteral("LOCK TABLES npc_text WRITE"));
    // No progress callback here, so no second writer thread is started.
    options.progress = nullptr;
    options.lockWaitSeconds = 1;
    const binding::ExecuteResult waited = binding::executeScript(
        c, QStringLiteral("DELETE FROM npc_text WHERE ID = 1;"), binding::ScriptLog(dir.path()), options);
    // Released only after executeScript has returned.
    other->exec(QStringLiteral("UNLOCK TABLES"));
    EXPECT_FALSE(waited.ok);
    EXPECT_TRUE(waited.logText.contains(QStringLiteral("kept the tables"))) << waited.logText.toStdString();
    EXPECT_TRUE(waited.logText.contains(QStringLiteral("No statement took effect."))) << waited.logText.toStdString();
    EXPECT_TRUE(images(c) == before);
}

// A long script killed at several points: the next start restores the tables exactly.
TEST_F(ExecuteTrust, KilledClientIsRestoredAtTheNextStart)
{
    db::Connection& c = db.conn();
    const Images before = images(c);
    QString script;
    // 40 rounds over ids 8 to 400: 15,720 delete/insert pairs, 31,440 statements, each round
    // rewriting text0_0 to 'r' plus the round number.
    for (int round = 0; round < 40; ++round)
        for (int id = 8; id <= 400; ++id)
            script += QStringLiteral("DELETE FROM `npc_text` WHERE (`ID`=%1);\nINSERT INTO `npc_text` (`ID`,`text0_0`) "
                                     "VALUES (%1, 'r%2');\n")
                          .arg(id)
                          .arg(round);
    // The same with a form that needs the whole-table copy.
    const QString copyScript = QStringLiteral("UPDATE npc_text SET prob0 = prob0 + 1 WHERE ID > 0;\n").repeated(3000);
    // Counts runs that were still running at the kill, as opposed to runs that had already
    // finished.
    int killedWhileRunning = 0;
    // Two scripts times three delays: six runs, each killed at a different point after its journal
    // appears.
    for (const QString& s : {script, copyScript}) {
        for (int delayMs : {0, 150, 600}) {
            SCOPED_TRACE(delayMs);
            std::unique_ptr<QProcess> proc(start({QStringLiteral("execute")}, s));
            // Wait for the journal: from then on statements run.
            QDeadlineTimer until(20000);
            // Polls every 5 ms until a journal file exists, the process ends, or 20 seconds pass.
            while (QDir(journalDir()).entryList(QDir::Files).isEmpty() && !until.hasExpired()
                   && proc->state() == QProcess::Running)
                QThread::msleep(5);
            QThread::msleep(delayMs);
            // A process that already finished is not killed; SIGKILL leaves it no chance to clean
            // up.
            const bool killed = proc->state() == QProcess::Running;
            if (killed) {
                ::kill(pid_t(proc->processId()), SIGKILL);
                ++killedWhileRunning;
            }
            proc->waitForFinished(20000);
            // A run that ended before the kill committed: its undo puts the tables back.
            const CliRun r = run({killed ? QStringLiteral("recover") : QStringLiteral("undo")});
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_TRUE(images(c) == before);
            // The journal is gone after recovery or undo, so the next run starts from an empty
            // folder.
            EXPECT_TRUE(QDir(journalDir()).entryList(QDir::Files).isEmpty());
            EXPECT_EQ(test::scalar(c,
                                   QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                                  "DATABASE() AND TABLE_NAME LIKE 'orvane\\_keep\\_%'")),
                      QStringLiteral("0"));
        }
    }
    // At least four of the six runs must have died mid-script; otherwise the recover path would
    // hardly have been tested.
    EXPECT_GE(killedWhileRunning, 4);
}

// Ctrl-C and SIGTERM cancel like the editor's Cancel: what ran is undone.
TEST_F(ExecuteTrust, SignalsCancelAndRestore)
{
    db::Connection& c = db.conn();
    const Images before = images(c);
    // 4000 UPDATEs over every row, long enough to be still running 200 ms after its journal
    // appears.
    const QString script = QStringLiteral("UPDATE npc_text SET prob0 = prob0 + 1 WHERE ID > 0;\n").repeated(4000);
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        std::unique_ptr<QProcess> proc(start({QStringLiteral("execute")}, script));
        QDeadlineTimer until(20000);
        // Same wait for the journal as in the kill test, so the signal arrives while statements
        // run.
        while (QDir(journalDir()).entryList(QDir::Files).isEmpty() && !until.hasExpired()
               && proc->state() == QProcess::Running)
            QThread::msleep(5);
        QThread::msleep(200);
        ::kill(pid_t(proc->processId()), sig);
        ASSERT_TRUE(proc->waitForFinished(60000));
        // NormalExit shows the program handled the signal itself instead of being ended by it.
        EXPECT_EQ(proc->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(proc->exitCode(), 1) << proc->readAllStandardError().toStdString();
        // The undo that follows the cancel brings every table back to its state from before the
        // run.
        EXPECT_TRUE(images(c) == before);
    }
}

} // namespace
