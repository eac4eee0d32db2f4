// orvane-cli as users run it: a copy of the built program in a folder of its own (so its
// script log lands there), against the test server. Its scripts must be exactly the editor's.
#include "settings/SettingsStore.h"
#include "binding/FieldBinding.h"
#include "binding/RecordModel.h"
#include "binding/RecordScript.h"
#include "binding/RowListScripts.h"
#include "db/Profiles.h"
#include "db/Query.h"
#include "support/TestDb.h"
#include "support/QtPrinting.h"
#include "support/TestApplication.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::binding;
using orv::test::ScratchDatabase;

namespace {

QCoreApplication& app()
{
    // SetUpTestSuite calls this first, because QCoreApplication::applicationDirPath needs an
    // application object to exist.
    return test::application<QCoreApplication>("db_cli");
}

// exitCode stays -1 when the program did not exit normally. out and err hold its output decoded as
// UTF-8.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class Cli : public ::testing::Test {
protected:
    // The built program, found beside the test program, is copied into a temporary folder of its
    // own so that its script log lands there. One scratch world database serves every test of the
    // suite, so tables created by one test remain for the later ones.
    static void SetUpTestSuite()
    {
        app();
        programDir = new QTemporaryDir;
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/orvane-cli");
        ASSERT_TRUE(QFile::copy(built, programDir->filePath(QStringLiteral("orvane-cli")))) << built.toStdString();
        db = new ScratchDatabase(test::worldDb());
    }
    static void TearDownTestSuite()
    {
        delete db;
        delete programDir;
    }

    // Runs the program with the test server's connection options (password from the
    // environment unless `withPassword` is false) and `args`.
    CliRun run(QStringList args, bool connection = true, bool withPassword = true, const QByteArray& input = {})
    {
        // The connection options name the scratch database, and the password never appears among
        // the arguments. When it is given, it travels only through ORVANE_DB_PASSWORD.
        const db::ConnectParams p = test::serverParams();
        if (connection)
            args << QStringLiteral("--host") << p.host << QStringLiteral("--port") << QString::number(p.port)
                 << QStringLiteral("--user") << p.user << QStringLiteral("--database") << db->name();
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The inherited value is removed first, so a run with withPassword false really has no
        // password in its environment.
        env.remove(QStringLiteral("ORVANE_DB_PASSWORD"));
        if (withPassword)
            env.insert(QStringLiteral("ORVANE_DB_PASSWORD"), p.password);
        // Both XDG folders point into this test's own configHome. Profiles and settings written by
        // one test are therefore never seen by another.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), configHome.filePath(QStringLiteral("data")));
        // The overrides are applied last, so they win over the values set above.
        // ACommittedScriptNeverExitsOneAndCanBeUndone uses this to point XDG_DATA_HOME at a plain
        // file.
        for (auto it = envOverrides.cbegin(); it != envOverrides.cend(); ++it)
            env.insert(it.key(), it.value());
        proc.setProcessEnvironment(env);
        proc.start(programDir->filePath(QStringLiteral("orvane-cli")), args);
        // When input is given, it is written and the channel closed, so a program reading "-" sees
        // the end of its input.
        if (!input.isNull()) {
            proc.write(input);
            proc.closeWriteChannel();
        }
        // A run may take at most 60 seconds, and a run that does not end normally is recorded with
        // exitCode -1.
        EXPECT_TRUE(proc.waitForFinished(60000));
        CliRun r;
        r.exitCode = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
        r.out = QString::fromUtf8(proc.readAllStandardOutput());
        r.err = QString::fromUtf8(proc.readAllStandardError());
        return r;
    }

    // This is the log file the tests expect the program to write in its own folder.
    static QString logPath() { return programDir->filePath(QStringLiteral("Log_1_2_51.sql")); }

    static inline QTemporaryDir* programDir = nullptr;
    static inline ScratchDatabase* db = nullptr;
    // configHome is created anew for each test object, so every test starts with no settings file.
    QTemporaryDir configHome;
    // envOverrides is filled by a test just before a run and cleared after it.
    QMap<QString, QString> envOverrides;
};

using test::scalar;

} // namespace

TEST_F(Cli, HelpAndBadUsage)
{
    // The help is asked for without connection options and must name every command, option and
    // environment variable listed below.
    const CliRun help = run({QStringLiteral("--help")}, false);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* word : {"script", "--full", "--key2", "--style", "execute", "--profile", "--characters-database",
                             "ORVANE_DB_PASSWORD", "Exit status"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(word))) << word;

    // Every case here must end with usage status 2 and a message on standard error. The cases
    // cover missing or unknown commands and options, keys that are not one plain number, an
    // unknown style and an unknown profile. They also cover passwords given as options in several
    // spellings, and host or character set values outside what is accepted.
    const QList<QStringList> bad = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("script")},
        {QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature_template")},
        {QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature_template"),
         QStringLiteral("--key"), QStringLiteral("1 OR 1")},
        {QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature_loot_template"),
         QStringLiteral("--key"), QStringLiteral("1")},
        {QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("quest_start_scripts"),
         QStringLiteral("--key"), QStringLiteral("1")},
        {QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature_template"),
         QStringLiteral("--key"), QStringLiteral("1"), QStringLiteral("--style"), QStringLiteral("merge")},
        {QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature"), QStringLiteral("--key"),
         QStringLiteral("1"), QStringLiteral("--full")},
        {QStringLiteral("execute")},
        {QStringLiteral("--password"), QStringLiteral("secret"), QStringLiteral("execute"), QStringLiteral("x.sql")},
        {QStringLiteral("--no-such-option")},
        {QStringLiteral("-pSECRET"), QStringLiteral("execute"), QStringLiteral("x.sql")},
        {QStringLiteral("--pass=SECRET"), QStringLiteral("execute"), QStringLiteral("x.sql")},
        {QStringLiteral("-xpSECRET"), QStringLiteral("execute"), QStringLiteral("x.sql")},
        {QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature_template"),
         QStringLiteral("--key"), QStringLiteral(".")},
        {QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature_template"),
         QStringLiteral("--key"), QStringLiteral("+.")},
        {QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature_template"),
         QStringLiteral("--key"), QStringLiteral("1e")},
        {QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature_template"),
         QStringLiteral("--key"), QStringLiteral("1e999")},
        {QStringLiteral("--profile"), QStringLiteral("nobody"), QStringLiteral("execute"), QStringLiteral("x.sql")},
        // A host is a name or an address (loopback only here), a character set one of the four.
        {QStringLiteral("--host"), QStringLiteral("127.0.0.9;"), QStringLiteral("execute"), QStringLiteral("x.sql")},
        {QStringLiteral("--host"), QStringLiteral("127.0.0.1;port=1"), QStringLiteral("recover")},
        {QStringLiteral("--charset"), QStringLiteral("latin2"), QStringLiteral("execute"), QStringLiteral("x.sql")},
    };
    // An unknown command word is not repeated: it may be a password typed in the wrong place.
    const CliRun word = run({QStringLiteral("SECRETword")}, false);
    // An unknown command word still gives status 2, but the message must not quote the word.
    EXPECT_EQ(word.exitCode, 2);
    EXPECT_FALSE(word.err.contains(QStringLiteral("SECRET"))) << word.err.toStdString();
    for (const QStringList& args : bad) {
        const CliRun r = run(args, false);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString() << "\n" << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        // The check for "ECRET" also catches an echo of the value that drops its first letter.
        EXPECT_FALSE(r.err.contains(QStringLiteral("SECRET")) || r.err.contains(QStringLiteral("ECRET")))
            << "an option that may hold a password is repeated: " << r.err.toStdString();
    }
}

TEST_F(Cli, ScriptsAreTheEditorsScripts)
{
    db::Connection& c = db->conn();
    // The row holds a quote, a backslash, a NULL, a float and a text containing "$B". The editors
    // loaded from it below are the reference for what the program must print.
    c.exec(QStringLiteral("INSERT INTO creature_template (entry, name, subname, speed_run, ScriptName) "
                          "VALUES (11, 'It''s a \\\\ wolf', NULL, 1.14286, 'npc$Bx')"));
    c.exec(QStringLiteral(
        "INSERT INTO creature_loot_template VALUES (11, 5, 0.3, 0, 1, 1, 0, 0, 0), (11, 6, 100, 1, -2, 1, 0, 0, 0)"));
    const TableAlias& ct = *findAlias(QStringLiteral("ct"));
    RecordModel editors;
    db::Query row(c, QStringLiteral("SELECT * FROM creature_template WHERE entry = 11"));
    ASSERT_TRUE(row.next());
    // Each column gets its own editor named "edct" plus the column name, as loadRecordIntoEditors
    // expects for alias ct.
    for (const QString& f : row.fieldNames())
        editors.addText(QStringLiteral("edct") + f);
    loadRecordIntoEditors(row, editors, ct.alias);

    const struct {
        const char* style;
        SqlSyntaxStyle s;
    } styles[] = {{"replace", SqlSyntaxStyle::Replace},
                  {"delete-insert", SqlSyntaxStyle::DeleteInsert},
                  {"update", SqlSyntaxStyle::Update}};
    for (const auto& st : styles) {
        const CliRun r = run({QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature_template"),
                              QStringLiteral("--key"), QStringLiteral("11"), QStringLiteral("--style"),
                              QString::fromLatin1(st.style)});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The program's output must equal the editor's script for the same style byte for byte.
        // For update the editors are unchanged, so the expected text is empty, as the next run
        // checks again.
        EXPECT_EQ(r.out, buildRecordScript(c, editors, ct.alias, st.s).script) << st.style;
    }
    const CliRun update =
        run({QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature_template"),
             QStringLiteral("--key"), QStringLiteral("11"), QStringLiteral("--style"), QStringLiteral("update")});
    EXPECT_EQ(update.out, QString());

    // A two-part key given through --key2 yields a DELETE with both conditions in parentheses,
    // followed by an INSERT of that single row.
    const CliRun loot =
        run({QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature_loot_template"),
             QStringLiteral("--key"), QStringLiteral("11"), QStringLiteral("--key2"), QStringLiteral("5")});
    EXPECT_EQ(loot.exitCode, 0) << loot.err.toStdString();
    EXPECT_TRUE(loot.out.startsWith(
        QStringLiteral("DELETE FROM `creature_loot_template` WHERE (`entry`=11) AND (`item`=5);\r\n")));
    EXPECT_TRUE(loot.out.endsWith(QStringLiteral("VALUES (11, 5, 0.3, 0, 1, 1, 0, 0, 0);\r\n")))
        << loot.out.toStdString();

    // With --full and --key-column, the program prints the same script as buildFullScriptFromTable
    // for every loot row of entry 11.
    const CliRun full =
        run({QStringLiteral("script"), QStringLiteral("--table"), QStringLiteral("creature_loot_template"),
             QStringLiteral("--key-column"), QStringLiteral("entry"), QStringLiteral("--key"), QStringLiteral("11"),
             QStringLiteral("--full")});
    EXPECT_EQ(full.exitCode, 0);
    EXPECT_EQ(full.out,
              buildFullScriptFromTable(c, {QString(), QStringLiteral("creature_loot_template")},
                                       QStringLiteral("entry"), QStringLiteral("11")));

    // A row that does not exist is an error of the database content.
    const CliRun missing = run({QStringLiteral("script"), QStringLiteral("--table"),
                                QStringLiteral("creature_template"), QStringLiteral("--key"), QStringLiteral("12")});
    // A missing row gives status 1 with nothing on standard output.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.isEmpty());
}

TEST_F(Cli, ExecuteRunsTheScriptAndLogsIt)
{
    db::Connection& c = db->conn();
    // The table is InnoDB, so the failing second statement of a later script can take back the
    // first.
    c.exec(QStringLiteral("CREATE TABLE inno (id INT PRIMARY KEY, txt TEXT) ENGINE=InnoDB"));
    QTemporaryDir files;
    // The helper returns the file's path. The QFile closes the file when it goes out of scope at
    // the end of the lambda, so the content is on disk before the program reads it.
    auto write = [&](const char* name, const QByteArray& content) {
        QFile f(files.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    };
    // The log is removed so that, later in this test, its size measures only this run's entry.
    QFile::remove(logPath());
    // A semicolon and "--" inside a quoted text must not split or cut the statement, and the UTF-8
    // text must arrive unchanged.
    const CliRun ok = run({QStringLiteral("execute"),
                           write("ok.sql",
                                 "INSERT INTO inno VALUES (1, 'a;b -- c');\n"
                                 "INSERT INTO inno VALUES (2, 'Gr\xC3\xBC\xC3\x9F"
                                 "e');\n")});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.out, QStringLiteral("Script executed successfully.\n"));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT GROUP_CONCAT(txt ORDER BY id) FROM inno")),
              QStringLiteral("a;b -- c,Grüße"));
    QFile log(logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    log.close();
    // The log entry opens with a "-- " line and ends with the last statement terminated by CR LF.
    EXPECT_TRUE(logged.startsWith("-- "));
    EXPECT_TRUE(logged.endsWith("INSERT INTO inno VALUES (2, 'Gr\xC3\xBC\xC3\x9F"
                                "e');\r\n"));

    // The second statement fails: nothing applied, the server's text, no log entry.
    const CliRun bad = run({QStringLiteral("execute"),
                            write("bad.sql",
                                  "INSERT INTO inno VALUES (3, 'c');\n"
                                  "INSERT INTO inno VALUES (1, 'dup');\n")});
    // Row 1 already exists, so the second statement fails. The first statement's row 3 is taken
    // back, the count stays 2, and the log keeps its size.
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("Duplicate entry"))) << bad.err.toStdString();
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM inno")), QStringLiteral("2"));
    EXPECT_EQ(QFileInfo(logPath()).size(), logged.size());

    // Standard input, a file that is not UTF-8, a missing file, a wrong password.
    const CliRun piped =
        run({QStringLiteral("execute"), QStringLiteral("-")}, true, true, "INSERT INTO inno VALUES (4, 'd');");
    // "-" makes the program read the script from standard input, here a statement without a
    // trailing newline.
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    // A script that cannot be read could not run (2), and nothing of it is executed.
    for (const QString& unreadable : {write("latin1.sql",
                                            "INSERT INTO inno VALUES (5, 'Gr\xFC\xDF"
                                            "e');"),
                                      files.filePath(QStringLiteral("missing.sql")), files.path()}) {
        const CliRun r = run({QStringLiteral("execute"), unreadable});
        EXPECT_EQ(r.exitCode, 2) << unreadable.toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("nothing was executed"))) << r.err.toStdString();
    }
    // With no password in the environment, the server refuses and the status is 1. The count of 3
    // is rows 1 and 2 from the first run plus row 4 from the piped run.
    const CliRun denied = run({QStringLiteral("execute"), write("x.sql", "SELECT 1;")}, true, false);
    EXPECT_EQ(denied.exitCode, 1);
    EXPECT_TRUE(denied.err.contains(QStringLiteral("Access denied"))) << denied.err.toStdString();
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM inno")), QStringLiteral("3"));
}

TEST_F(Cli, ProfileSuppliesConnectionAndPassword)
{
    const db::ConnectParams p = test::serverParams();
    {
        // The profile is stored under the host's name with savePass set, and its password through
        // savePassword. The block ends before the program runs so that the store is released.
        settings::SettingsStore store(configHome.filePath(QStringLiteral("orvane/settings.json")));
        db::ConnectionFields fields;
        fields.savePass = true;
        fields.server = p.host;
        fields.username = p.user;
        fields.port = QString::number(p.port);
        fields.mDatabase = db->name();
        db::saveProfile(store, fields);
        db::savePassword(store, p.host, p.password);
        // The password is not in the file in plain text.
        QFile f(store.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains(p.password.toUtf8()));
    }
    QTemporaryDir files;
    QFile script(files.filePath(QStringLiteral("p.sql")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("SELECT 1;");
    script.close();
    const CliRun r =
        run({QStringLiteral("--profile"), p.host, QStringLiteral("execute"), script.fileName()}, false, false);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A command-line value wins over the profile's.
    const CliRun wrongDb = run({QStringLiteral("--profile"), p.host, QStringLiteral("--database"),
                                QStringLiteral("no_such_db_here"), QStringLiteral("execute"), script.fileName()},
                               false, false);
    EXPECT_EQ(wrongDb.exitCode, 1);
    EXPECT_TRUE(wrongDb.err.contains(QStringLiteral("no_such_db_here"))) << wrongDb.err.toStdString();
}

TEST_F(Cli, DamagedSettingsFileIsReportedOnStandardError)
{
    const QString file = configHome.filePath(QStringLiteral("orvane/settings.json"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The settings file is cut off in the middle of its JSON.
    f.write("{\"keys\": {\"servers\": ");
    f.close();
    const CliRun r = run(
        {QStringLiteral("--profile"), QStringLiteral("myserver"), QStringLiteral("execute"), QStringLiteral("x.sql")},
        false, false);
    // A damaged file gives status 2, and the message names the file. Exactly one copy matching
    // settings.json.damaged-* must be left beside it.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("could not be read"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(file)) << r.err.toStdString();
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("settings.json.damaged-*")}).size(), 1)
        << "kept aside, not lost";
}

TEST_F(Cli, ACommittedScriptNeverExitsOneAndCanBeUndone)
{
    db::Connection& c = db->conn();
    // The table is MyISAM, so nothing a script changes is taken back. The rows hold a negative
    // zero, a tiny float, a NULL and an escaped line break.
    c.exec(QStringLiteral("CREATE TABLE myi_cli (id INT PRIMARY KEY, f FLOAT, txt TEXT) ENGINE=MyISAM"));
    c.exec(QStringLiteral("INSERT INTO myi_cli VALUES (1, 1234.5677, 'a\\nb'), (2, -0e0, NULL), (3, 1e-7, 'x')"));
    // f+0e0 shows every digit of a float and the sign of zero, and HEX shows the text's exact
    // bytes, so equal strings mean rows equal bit for bit.
    const auto rows = [&] {
        return scalar(
            c,
            QStringLiteral("SELECT GROUP_CONCAT(id, ':', f+0e0, ':', IFNULL(HEX(txt), 'N') ORDER BY id) FROM myi_cli"));
    };
    const QString before = rows();
    QTemporaryDir files;
    auto write = [&](const char* name, const QByteArray& content) {
        QFile f(files.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    };

    // Neither place can take the script log: the script stays committed, so the exit status
    // is the documented warning status, never the failure status.
    QFile::remove(logPath());
    // A folder with the log's name in the program folder, together with XDG_DATA_HOME pointing at
    // a plain file, leaves no place for the log to be written.
    ASSERT_TRUE(QDir(programDir->path()).mkdir(QStringLiteral("Log_1_2_51.sql")));
    QFile blocker(files.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    envOverrides.insert(QStringLiteral("XDG_DATA_HOME"), blocker.fileName());
    const CliRun warned = run({QStringLiteral("execute"),
                               write("upd.sql",
                                     "UPDATE `myi_cli` SET `f`=0.5, `txt`='new' WHERE `id` = 1;\n"
                                     "DELETE FROM `myi_cli` WHERE `id` = 3;")});
    envOverrides.clear();
    QDir(programDir->path()).rmdir(QStringLiteral("Log_1_2_51.sql"));
    // The changes are committed, so the status is 3 rather than 1, and the success line still
    // appears. Row 1 shows 0.5 and the HEX of its new text, and row 3 is gone.
    EXPECT_EQ(warned.exitCode, 3) << warned.err.toStdString();
    EXPECT_EQ(warned.out, QStringLiteral("Script executed successfully.\n"));
    EXPECT_TRUE(warned.err.startsWith(QStringLiteral("warning: The script log"))) << warned.err.toStdString();
    const QString changed = rows();
    EXPECT_TRUE(changed.startsWith(QStringLiteral("1:0.5:6E6577,2:"))) << changed.toStdString();
    EXPECT_FALSE(changed.contains(QStringLiteral(",3:"))) << changed.toStdString();

    // Undo shows the restoring script, then runs it: the rows come back bit for bit.
    const CliRun shown = run({QStringLiteral("undo"), QStringLiteral("--show")});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains(QStringLiteral("`.`myi_cli` (`id`,`f`,`txt`) VALUES"))) << shown.out.toStdString();
    EXPECT_EQ(rows(), changed);
    const CliRun undone = run({QStringLiteral("undo")});
    EXPECT_EQ(undone.exitCode, 0) << undone.err.toStdString();
    EXPECT_EQ(rows(), before);

    // A changed row makes the undo refuse.
    ASSERT_EQ(run({QStringLiteral("execute"), write("u2.sql", "UPDATE `myi_cli` SET `f`=2 WHERE `id` = 2;")}).exitCode,
              0);
    c.exec(QStringLiteral("UPDATE myi_cli SET txt='theirs' WHERE id=2"));
    const QString theirs = rows();
    const CliRun refused = run({QStringLiteral("undo")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("have changed since"))) << refused.err.toStdString();
    EXPECT_EQ(rows(), theirs);

    // A script that ends the transaction runs only with --allow-transaction-end.
    const QString commit = write("commit.sql", "UPDATE `myi_cli` SET `f`=3 WHERE `id` = 1;\nCOMMIT;");
    // The COMMIT in statement 2 is refused without the flag, and nothing of the script is applied.
    // With --allow-transaction-end the same file runs with status 0.
    const CliRun notAllowed = run({QStringLiteral("execute"), commit});
    EXPECT_EQ(notAllowed.exitCode, 1);
    EXPECT_TRUE(notAllowed.err.contains(QStringLiteral("statement 2: COMMIT"))) << notAllowed.err.toStdString();
    EXPECT_EQ(rows(), theirs);
    EXPECT_EQ(run({QStringLiteral("execute"), QStringLiteral("--allow-transaction-end"), commit}).exitCode, 0);

    // A script whose effect cannot be known from its text is refused; allowed, it runs without
    // safety, and a failure after changing MyISAM rows has its own status.
    const QString free = write("free.sql",
                               "/*!50000 INSERT INTO myi_cli SELECT id + 10, f, txt FROM myi_cli */;\n"
                               "INSERT INTO myi_cli (id) VALUES (1);");
    const CliRun unsafe = run({QStringLiteral("execute"), free});
    EXPECT_EQ(unsafe.exitCode, 1) << unsafe.err.toStdString();
    EXPECT_TRUE(unsafe.err.contains(QStringLiteral("--allow-unsafe"))) << unsafe.err.toStdString();
    const CliRun stays = run({QStringLiteral("execute"), QStringLiteral("--allow-unsafe"), free});
    EXPECT_EQ(stays.exitCode, 4) << stays.err.toStdString();
    EXPECT_TRUE(stays.err.contains(QStringLiteral("cannot be known from their text"))) << stays.err.toStdString();
}
