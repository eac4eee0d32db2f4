// ExecuteScript against the real server: one transaction, rollback with the server's text,
// statements split only outside quotes and comments, and the script log beside the program
// or in the per-user data folder.
#include "binding/ScriptExecution.h"
#include "db/Query.h"
#include "support/TestDb.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::binding;
using orv::test::ScratchDatabase;

namespace {

using test::scalar;

// A file that cannot be opened reads as empty, so a log that was never written has no content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh scratch database with one InnoDB and one MyISAM table of the same shape,
// so a transactional and a non-transactional engine are both covered.
class BindingExecute : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.exec(QStringLiteral("CREATE TABLE inno (id INT PRIMARY KEY, txt TEXT) ENGINE=InnoDB"));
        c.exec(QStringLiteral("CREATE TABLE myi (id INT PRIMARY KEY, txt TEXT) ENGINE=MyISAM"));
    }
    ScratchDatabase db;
    // c refers to db's connection, so db must stay declared before it.
    db::Connection& c = db.conn();
    QTemporaryDir programDir;
    // programDir is declared earlier and so exists when the log is built from its path; the log
    // files land in a folder that is removed after the test.
    ScriptLog log{programDir.path()};
};

} // namespace

TEST_F(BindingExecute, FailureRollsBackAndLeavesNoLogEntry)
{
    for (const char* table : {"inno", "myi"}) {
        const QString script = QStringLiteral("INSERT INTO %1 VALUES (1, 'a');\r\n"
                                              "INSERT INTO no_such_table VALUES (1);\r\n"
                                              "INSERT INTO %1 VALUES (2, 'b');\r\n")
                                   .arg(table);
        const ExecuteResult r = executeScript(c, script, log);
        EXPECT_FALSE(r.ok);
        // The failing second statement is counted and the third is never run.
        EXPECT_EQ(r.statements, 2);
        EXPECT_TRUE(r.logText.contains(QStringLiteral("no_such_table"))) << r.logText.toStdString();
        EXPECT_TRUE(r.logText.contains(QStringLiteral("doesn't exist"))) << r.logText.toStdString();
    }
    // Nothing applied on either: InnoDB by the rollback, MyISAM (no transactions) by writing
    // back the rows read before the script.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM inno")), QStringLiteral("0"));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM myi")), QStringLiteral("0"));
    // A failed script writes no log block, so the log file is not even created.
    EXPECT_FALSE(QFile::exists(log.primaryPath()));
    // The connection is usable afterwards, outside any transaction.
    EXPECT_TRUE(executeScript(c, QStringLiteral("INSERT INTO inno VALUES (3, 'c');"), log).ok);
    auto other = test::connect(db.name());
    // A second connection sees only committed rows, so a count of 1 shows the insert was committed
    // and not left in a transaction still open on c.
    EXPECT_EQ(scalar(*other, QStringLiteral("SELECT COUNT(*) FROM inno")), QStringLiteral("1"));
}

TEST_F(BindingExecute, SuccessCommitsAndAppendsOneBlockEach)
{
    const QString first = QStringLiteral("INSERT INTO inno VALUES (1, 'semi;colon -- and # and /* */');\r\n"
                                         "# a comment; with a semicolon\r\n"
                                         "INSERT INTO inno VALUES (2, 'It\\'s');  /* done; */");
    const ExecuteResult r = executeScript(c, first, log);
    ASSERT_TRUE(r.ok) << r.logText.toStdString();
    EXPECT_EQ(r.logText, QStringLiteral("Script executed successfully."));
    EXPECT_EQ(r.statements, 2);
    EXPECT_TRUE(r.scriptLog.ok);
    EXPECT_FALSE(r.scriptLog.fallback);
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT txt FROM inno WHERE id = 1")),
              QStringLiteral("semi;colon -- and # and /* */"));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT txt FROM inno WHERE id = 2")), QStringLiteral("It's"));
    auto other = test::connect(db.name());
    EXPECT_EQ(scalar(*other, QStringLiteral("SELECT COUNT(*) FROM inno")), QStringLiteral("2"));

    // An empty script runs nothing, succeeds, and still leaves its header in the log.
    const ExecuteResult empty = executeScript(c, QStringLiteral("  \r\n"), log);
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.statements, 0);
    const QByteArray text = readAll(log.primaryPath());
    // The first block starts the file with no line break before it, so two blocks show only one
    // "\r\n-- ".
    EXPECT_EQ(text.count("\r\n-- "), 1); // two blocks, each opened by "-- "
    EXPECT_TRUE(text.startsWith("-- "));
    EXPECT_TRUE(text.contains("\r\nINSERT INTO inno VALUES (2, 'It\\'s');  /* done; */\r\n-- ")) << text.constData();
    // The whitespace-only script is written as it is after its header. Together with the check
    // above, this expects a line break after a script that lacks one and none after a script that
    // already ends with one.
    EXPECT_TRUE(text.endsWith("\r\n  \r\n")) << text.constData();
}

TEST_F(BindingExecute, LostConnectionIsAFailingStatement)
{
    auto victim = test::connect(db.name());
    const QString id = scalar(*victim, QStringLiteral("SELECT CONNECTION_ID()"));
    // Killing victim's connection from c makes its next statement fail, and executeScript must
    // report that as a failing statement with log text.
    c.exec(QStringLiteral("KILL %1").arg(id));
    const ExecuteResult r = executeScript(*victim, QStringLiteral("INSERT INTO inno VALUES (1, 'x');"), log);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.logText.isEmpty());
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM inno")), QStringLiteral("0"));
}

TEST_F(BindingExecute, ScriptLogFallsBackToTheUserDataFolder)
{
    QTemporaryDir dataHome;
    // On Linux, QStandardPaths takes the per-user data folder from XDG_DATA_HOME, so pointing it
    // at a temporary folder keeps the fallback log out of the real one.
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    // A program folder that cannot take the file.
    const ScriptLog blocked(programDir.filePath(QStringLiteral("missing/folder")));
    const ExecuteResult r = executeScript(c, QStringLiteral("INSERT INTO inno VALUES (1, 'x');"), blocked);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.scriptLog.ok) << r.scriptLog.error.toStdString();
    EXPECT_TRUE(r.scriptLog.fallback);
    EXPECT_TRUE(r.scriptLog.path.startsWith(dataHome.path())) << r.scriptLog.path.toStdString();
    EXPECT_TRUE(r.scriptLog.path.endsWith(QStringLiteral("/Log_1_2_51.sql")));
    EXPECT_TRUE(readAll(r.scriptLog.path).contains("INSERT INTO inno VALUES (1, 'x');\r\n"));

    // Neither place writable: the database work stays committed, the log failure is reported.
    QFile blocker(dataHome.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // With XDG_DATA_HOME naming a plain file, no folder can be created under it, so both places
    // fail.
    qputenv("XDG_DATA_HOME", blocker.fileName().toUtf8());
    const ExecuteResult r2 = executeScript(c, QStringLiteral("INSERT INTO inno VALUES (2, 'y');"), blocked);
    qunsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(r2.ok);
    EXPECT_FALSE(r2.scriptLog.ok);
    EXPECT_TRUE(r2.scriptLog.error.contains(QStringLiteral("Log_1_2_51.sql"))) << r2.scriptLog.error.toStdString();
    // Both inserts of this test stay committed although the second log write failed.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM inno")), QStringLiteral("2"));
}
