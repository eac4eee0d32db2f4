// `orvane --open KIND:KEY --screenshots DIR --script STYLE FILE` as users run it: connected by
// the command-line options without the dialog, offscreen, against a copy of the generated world.
#include "support/TestApplication.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace orv;

namespace {

// Each test calls this first so a QCoreApplication exists before
// QCoreApplication::applicationDirPath() is used to find the orvane program next to the test
// binary.
QCoreApplication& app()
{
    return test::application<QCoreApplication>("db_orvane_open");
}

// What one run of the program left behind: exitCode stays -1 unless the process exited normally,
// so a crash never matches any expected code, and err holds everything it wrote to standard error,
// used both for checks and for failure messages.
struct Outcome {
    int exitCode = -1;
    QString err;
};

} // namespace

TEST(OrvaneOpen, PicturesAndScriptOfARecordOrTheReasonItFailed)
{
    app();
    // The test works on a scratch copy of the generated world, so records such as quest 34 and the
    // queried vendor are expected to be there.
    test::ScratchDatabase world(test::genWorldDb(), true);
    // One temporary directory holds the pictures, the scripts and the child's config and data
    // directories; it is removed when the test ends.
    QTemporaryDir dir;
    const db::ConnectParams server = test::serverParams();
    // Runs orvane with the connection options put in front of the case's own arguments; the port
    // is a parameter so the "no server" case can point at port 1 while the others use the real
    // server port.
    auto run = [&](QStringList args, int port) {
        args = QStringList{"--host", server.host, "--port",     QString::number(port),
                           "--user", server.user, "--database", world.name()}
            + args;
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The password goes through the environment because the program refuses --password on the
        // command line; the last failure case checks that refusal.
        env.insert("ORVANE_DB_PASSWORD", server.password);
        // The offscreen platform lets the GUI program build its tabs and save screenshots without
        // a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Config and data homes point into the temporary directory, so the child neither reads nor
        // changes the settings of the user running the tests.
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        proc.setProcessEnvironment(env);
        proc.start(QCoreApplication::applicationDirPath() + "/orvane", args);
        // Two minutes at most. An EXPECT rather than an ASSERT lets the lambda still return an
        // Outcome, which then fails on the exit code.
        EXPECT_TRUE(proc.waitForFinished(120000));
        // exitCode() is only meaningful after a normal exit, so a crash is mapped to -1.
        return Outcome{proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1,
                       QString::fromUtf8(proc.readAllStandardError())};
    };

    const QString pictures = dir.filePath("pictures");
    const QString script = dir.filePath("quest.sql");
    // Opens quest 34, saves a picture of each tab into pictures and writes an update-style SQL
    // script for the record into quest.sql.
    const Outcome ok =
        run({"--open", "quest:34", "--screenshots", pictures, "--script", "update", script}, server.port);
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    // entryList sorts by name, so the expected list below is in alphabetical order, not the order
    // of the tabs. Pictures are named KIND-KEY-TAB.png.
    const QStringList shots = QDir(pictures).entryList({"*.png"}, QDir::Files, QDir::Name);
    EXPECT_EQ(shots,
              (QStringList{"quest-34-tsCompleteScript.png", "quest-34-tsLocalesQuest.png", "quest-34-tsQuestGiver.png",
                           "quest-34-tsQuestPart1.png", "quest-34-tsQuestPart2.png", "quest-34-tsQuestTaker.png",
                           "quest-34-tsScriptTab.png", "quest-34-tsSearch.png", "quest-34-tsStartScript.png"}));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The update-style script for quest 34 clears its start scripts with a DELETE keyed on the
    // quest id.
    EXPECT_TRUE(f.readAll().contains("DELETE FROM `quest_start_scripts` WHERE `id`=34;"));

    // Each failure gives the arguments, the port, the expected exit code and a piece of standard
    // error. A missing record or an unreachable server exits 1; a malformed --open or a password
    // on the command line exits 2.
    const struct {
        const char* what;
        QStringList args;
        int port;
        int exit;
        const char* says;
    } failures[] = {
        {"no such quest", {"--open", "quest:999999"}, server.port, 1, "Error: Quest (999999) not found"},
        {"no server", {"--open", "quest:34"}, 1, 1, "cannot connect to"},
        {"no key", {"--open", "quest"}, server.port, 2, "--open needs KIND:KEY"},
        {"password on the command line", {"--password", "x", "--open", "quest:1"}, server.port, 2, "never taken"},
    };
    for (const auto& c : failures) {
        const Outcome r = run(c.args, c.port);
        // Both checks print the case name and the full standard error, so a failing case shows
        // what the program said.
        EXPECT_EQ(r.exitCode, c.exit) << c.what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << c.what << ": " << r.err.toStdString();
    }
}

TEST(OrvaneOpen, CreaturePicturesEveryTabItHasAndItsTemplateScript)
{
    app();
    test::ScratchDatabase world(test::genWorldDb(), true);
    QTemporaryDir dir;
    const db::ConnectParams server = test::serverParams();
    // The same launcher as in the first test, but always on the server's port, with the connection
    // options placed before the case's arguments.
    auto run = [&](const QStringList& args) {
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORVANE_DB_PASSWORD", server.password);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        proc.setProcessEnvironment(env);
        proc.start(QCoreApplication::applicationDirPath() + "/orvane",
                   QStringList{"--host", server.host, "--port", QString::number(server.port), "--user", server.user,
                               "--database", world.name()}
                       + args);
        EXPECT_TRUE(proc.waitForFinished(120000));
        return Outcome{proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1,
                       QString::fromUtf8(proc.readAllStandardError())};
    };

    // A vendor that is no trainer: every tab but the trainer's.
    const QString vendor = test::scalar(world.conn(),
                                        "SELECT entry FROM creature_template WHERE npcflag & 144 = 128 "
                                        "ORDER BY entry LIMIT 1");
    // The query above uses mask 144, which is 128 + 16, and keeps the lowest entry with 128 set
    // and 16 clear. An empty result means the world has no such creature, so the test stops here.
    ASSERT_FALSE(vendor.isEmpty());
    const QString pictures = dir.filePath("pictures");
    const QString script = dir.filePath("creature.sql");
    const Outcome ok = run({"--open", "creature:" + vendor, "--screenshots", pictures, "--script", "replace", script});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    const QStringList shots = QDir(pictures).entryList({"*.png"}, QDir::Files, QDir::Name);
    // 19 pictures are expected for such a creature; on a mismatch the names found are printed so
    // the extra or missing tab is visible.
    EXPECT_EQ(shots.size(), 19) << shots.join(' ').toStdString();
    EXPECT_TRUE(shots.contains("creature-" + vendor + "-tsNPCVendor.png"));
    EXPECT_FALSE(shots.contains("creature-" + vendor + "-tsNPCTrainer.png"));
    EXPECT_TRUE(shots.contains("creature-" + vendor + "-tsEditCreature.png"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("REPLACE INTO `creature_template` (`entry`"));

    // An entry that does not exist must exit 1, and the message must name the entry.
    const Outcome missing = run({"--open", "creature:999999999"});
    EXPECT_EQ(missing.exitCode, 1) << missing.err.toStdString();
    EXPECT_TRUE(missing.err.contains("Error: Creature (entry = 999999999) not found")) << missing.err.toStdString();
}

TEST(OrvaneOpen, PageTextGameEventAndFishingLootOpenOnTheOtherPage)
{
    app();
    test::ScratchDatabase world(test::genWorldDb(), true);
    QTemporaryDir dir;
    const db::ConnectParams server = test::serverParams();
    auto run = [&](const QStringList& args) {
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORVANE_DB_PASSWORD", server.password);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        proc.setProcessEnvironment(env);
        proc.start(QCoreApplication::applicationDirPath() + "/orvane",
                   QStringList{"--host", server.host, "--port", QString::number(server.port), "--user", server.user,
                               "--database", world.name()}
                       + args);
        EXPECT_TRUE(proc.waitForFinished(120000));
        return Outcome{proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1,
                       QString::fromUtf8(proc.readAllStandardError())};
    };
    // One open per kind: the key to open, the script style, and the text the written script must
    // begin with.
    struct Case {
        const char* kind;
        QString key;
        const char* style;
        QString scriptStart;
    };
    // The lowest entry that has fishing loot, so the fishingloot case opens a record that exists
    // in the generated world.
    const QString zone = test::scalar(world.conn(), "SELECT MIN(entry) FROM fishing_loot_template");
    ASSERT_FALSE(zone.isEmpty());
    // The delete-insert style for game event 2 is expected to begin with a time zone statement and
    // to use \r\n line endings between statements.
    const Case cases[] = {
        {"pagetext", "2", "replace", "REPLACE INTO `page_text` (`entry`"},
        {"gameevent", "2", "delete-insert",
         "SET time_zone = '+00:00';\r\nDELETE FROM `game_event` WHERE (`entry`=2);\r\nINSERT INTO `game_event`"},
        {"fishingloot", zone, "update", "DELETE FROM `fishing_loot_template` WHERE (`entry`=" + zone + ");"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each kind gets its own pictures directory, so the listing below sees only that run's
        // files.
        const QString pictures = dir.filePath(QStringLiteral("pictures-") + c.kind);
        const QString script = dir.filePath(QStringLiteral("%1.sql").arg(c.kind));
        const Outcome ok = run({"--open", QStringLiteral("%1:%2").arg(QLatin1String(c.kind), c.key), "--screenshots",
                                pictures, "--script", c.style, script});
        EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
        const QString stem = QStringLiteral("%1-%2-").arg(QLatin1String(c.kind), c.key);
        // All three kinds produce the same four pictures, the tabs of the page that holds their
        // editors, named with stem KIND-KEY-.
        EXPECT_EQ(QDir(pictures).entryList({"*.png"}, QDir::Files, QDir::Name),
                  (QStringList{stem + "tsFishingLoot.png", stem + "tsGameEvents.png", stem + "tsOtherScript.png",
                               stem + "tsPageText.png"}));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        EXPECT_TRUE(written.startsWith(c.scriptStart.toUtf8())) << written.constData();
        // Each kind opened with key 99999 must fail with exit 1, and the message must end with the
        // key followed by "not found".
        const Outcome missing = run({"--open", QStringLiteral("%1:99999").arg(c.kind)});
        EXPECT_EQ(missing.exitCode, 1) << missing.err.toStdString();
        EXPECT_TRUE(missing.err.contains("(99999) not found")) << missing.err.toStdString();
    }
}

TEST(OrvaneOpen, HelpAndOpenWorkWithoutADisplayAndTheHelpNamesEveryKind)
{
    app();
    test::ScratchDatabase world(test::genWorldDb(), true);
    QTemporaryDir dir;
    const db::ConnectParams server = test::serverParams();
    // No display and no platform chosen: as on a build server or over ssh.
    auto run = [&](const QStringList& args, QString* out = nullptr) {
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With the platform and both display variables removed, the program must manage without
        // any display.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert("ORVANE_DB_PASSWORD", server.password);
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        proc.setProcessEnvironment(env);
        proc.start(QCoreApplication::applicationDirPath() + "/orvane", args);
        EXPECT_TRUE(proc.waitForFinished(120000));
        if (out)
            *out = QString::fromUtf8(proc.readAllStandardOutput());
        return proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    };
    QString help;
    // --help must succeed and print to standard output. Each of the eight kinds must appear in
    // that text.
    EXPECT_EQ(run({"--help"}, &help), 0);
    for (const char* kind :
         {"quest", "creature", "gameobject", "item", "pagetext", "gameevent", "fishingloot", "character"})
        EXPECT_TRUE(help.contains(QString::fromLatin1(kind))) << kind << "\n" << help.toStdString();
    const QString script = dir.filePath("event.sql");
    // An open that writes only a script, without --screenshots, must also succeed with no display.
    EXPECT_EQ(run({"--host", server.host, "--port", QString::number(server.port), "--user", server.user, "--database",
                   world.name(), "--open", "gameevent:2", "--script", "replace", script}),
              0);
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The replace-style script for game event 2 must name the game_event table.
    EXPECT_TRUE(f.readAll().contains("`game_event`"));
}
