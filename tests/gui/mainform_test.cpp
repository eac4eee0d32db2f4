// The real start-up and the main window frame, offscreen and driven by control name against
// the test server: connect through the dialog's controls, cancel at start, a cancelled
// reconnect, the caption, the SQL tab, the Count wheel, the site menu, uninstall, the wait
// cursor. Screenshots of the window go to /tmp for a look.
#include "base/HourGlass.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/AboutBox.h"
#include "app/ui/DataModule.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/QueryTableModel.h"
#include "app/ui/SettingsForm.h"
#include "app/ui/Startup.h"
#include "app/ui/WaitCursor.h"
#include "binding/ScriptExecution.h"
#include "translate/Messages.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "db/ui/MeConnectForm.h"
#include "editors/quest/ui/CheckForm.h"
#include "lookup/UsedSpells.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/gui/DialogAnswer.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <functional>

using namespace orv;
using orv::app::TMainForm;
using orv::settings::SettingsStore;

namespace {

// Runs `act` on the connect dialog once it is shown modally.
void whenConnectDialogShows(std::function<void(db::TMeConnectForm*)> act)
{
    // Each caller registers its answer right before the step that opens the dialog modally, so the
    // answer is in place when the dialog appears. The reconnect tests register a new answer before
    // every trigger of nReconnect.
    test::answerNext<db::TMeConnectForm>(std::move(act));
}

using test::fillAndConnect;

// Finds the button by object name, as the rest of these tests do. Renaming btCancel in the dialog
// breaks every test that cancels through it.
void cancel(db::TMeConnectForm* d)
{
    d->findChild<QPushButton*>(QStringLiteral("btCancel"))->click();
}

// Sends one wheel event at the widget's centre with only an angle delta. For example, dy 120 is
// one notch away from the user and -120 is one notch towards them. sendEvent delivers the event
// synchronously, so the edit's text can be checked right after the call returns.
void sendWheel(QWidget* w, int dy)
{
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

// A database of the test holding only the named tables of the world schema (empty).
std::unique_ptr<test::ScratchDatabase> worldTables(std::initializer_list<const char*> tables)
{
    // CREATE TABLE ... LIKE copies the column definitions of the world schema's table but none of
    // its rows. For example, worldTables({"db_version"}) gives a scratch database holding one
    // empty db_version table.
    auto s = std::make_unique<test::ScratchDatabase>();
    for (const char* t : tables)
        s->conn().exec(QStringLiteral("CREATE TABLE %1 LIKE %2")
                           .arg(db::qualifiedName(s->name(), QString::fromLatin1(t)),
                                db::qualifiedName(test::worldDb(), QString::fromLatin1(t))));
    return s;
}

// Whether the application carries a display name of its own (it then differs from a new
// application name).
bool displayNameSet()
{
    // When no display name is set, applicationDisplayName follows applicationName. Setting a probe
    // name and comparing therefore shows whether a separate display name exists. The original name
    // is restored afterwards, so the probe leaves the application as it found it.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("orvane-probe-name"));
    const bool set = QGuiApplication::applicationDisplayName() != QStringLiteral("orvane-probe-name");
    QCoreApplication::setApplicationName(name);
    return set;
}

// The server's session id tells whether the form still holds the same session after a reconnect
// attempt. It is empty when the query yields no row.
QString connectionId(db::Connection& c)
{
    db::Query q(c, QStringLiteral("SELECT CONNECTION_ID()"));
    return q.next() ? q.text(0) : QString();
}

// grab renders the widget even on the offscreen platform. The file is overwritten on each run, and
// the result of save is not checked, so a failed write does not fail the test.
void screenshot(QWidget* w, const QString& name)
{
    w->grab().save(QStringLiteral("/tmp/%1.png").arg(name));
}

// A module as the editors write them: builds controls on its page and notes the hooks called.
class ProbeModule : public app::MainFormModule {
public:
    // Static, so the hooks of whatever instance the window creates land in one list. Tests clear
    // it before registering the module.
    static inline QStringList calls;
    using MainFormModule::MainFormModule;
    // Runs while the window builds its pages. The edits created here are what the Count-wheel and
    // focus checks of the start-up test look up by name.
    void createControls() override
    {
        calls << QStringLiteral("createControls");
        // A field before the quest id would take the focus by itself.
        new QLineEdit(host().page(QStringLiteral("tsSearch")));
        auto* id = new QLineEdit(host().page(QStringLiteral("tsSearch")));
        id->setObjectName(QStringLiteral("edQuestID"));
        auto* count = new QLineEdit(host().page(QStringLiteral("tsQuestPart1")));
        count->setObjectName(QStringLiteral("edqtReqItemCount1"));
        // A control on one of the item pages: the item editor's "not built" line goes.
        new QLineEdit(host().page(QStringLiteral("tsItemLoot")));
    }
    // The remaining hooks only record their names. The start-up test asserts the exact order
    // createControls, setLabels, settingsLoaded, prepare, translated.
    void setLabels() override { calls << QStringLiteral("setLabels"); }
    void settingsLoaded() override { calls << QStringLiteral("settingsLoaded"); }
    void prepare() override { calls << QStringLiteral("prepare"); }
    void translated() override { calls << QStringLiteral("translated"); }
    // Records whether the connection is still open when the hook runs. The start-up test expects
    // "closing(open)", which means the hook runs before the window closes its connection.
    void closing() override
    {
        calls << (host().connection().isOpen() ? QStringLiteral("closing(open)") : QStringLiteral("closing"));
    }
};

// Each test gets its own temporary program directory and settings file, a recording interaction in
// place of real message boxes, and the test server's connection parameters.
class MainFormTest : public ::testing::Test {
protected:
    // The store is installed before the settings are reset. The reset keeps values changed by an
    // earlier test, such as the site or sqlTabConfirm, from reaching this one.
    void SetUp() override
    {
        programDir = dir.path() + QStringLiteral("/program/");
        QDir().mkpath(programDir);
        store = std::make_unique<SettingsStore>(dir.path() + QStringLiteral("/settings.json"));
        settings::installStore(store.get());
        // The silent check at start goes to a port where nothing listens.
        store->writeString({}, QStringLiteral("UpdateAddress"), QStringLiteral("http://127.0.0.1:1"));
        // A default-constructed AppSettings puts every application setting back to its starting
        // value.
        settings::appSettings() = settings::AppSettings();
        // From here on, messages, questions and opened URLs go to `ui` and are answered from
        // ui.answers.
        setInteraction(&ui);
        server = test::serverParams();
    }
    // Undoes SetUp in reverse. Clearing the registered modules keeps ProbeModule out of later
    // tests. TearDown runs before the fixture's members are destroyed, so the store is uninstalled
    // while it still exists.
    void TearDown() override
    {
        app::clearRegisteredModules();
        setInteraction(nullptr);
        settings::installStore(nullptr);
    }

    // The start-up as the entry runs it, connecting through the dialog to `world`.
    std::unique_ptr<app::Program> startConnected(const QString& world)
    {
        // The answer must be registered before Program is constructed, because the constructor
        // itself shows the connect dialog. `world` is captured by value.
        whenConnectDialogShows([this, world](db::TMeConnectForm* d) { fillAndConnect(d, server, world); });
        auto p = std::make_unique<app::Program>(programDir);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_FALSE(p->isEnding());
        EXPECT_TRUE(p->mainForm().isVisible());
        return p;
    }

    // Removed with its contents when the fixture is destroyed, together with the program directory
    // and settings.json.
    QTemporaryDir dir;
    QString programDir;
    // Owned here; settings::installStore only receives the raw pointer.
    std::unique_ptr<SettingsStore> store;
    // Collects every message shown (ui.shown), the queued answers (ui.answers) and the URLs opened
    // (ui.openedUrls).
    RecordingInteraction ui;
    // Filled from the test server's parameters in SetUp, and used both to fill the dialog and to
    // build the expected captions.
    db::ConnectParams server;
};

} // namespace

TEST_F(MainFormTest, CancelAtStartEndsWithoutSavingSettings)
{
    // Cancelling the connect dialog during start-up must end the program before the main window is
    // ever shown.
    whenConnectDialogShows(cancel);
    {
        // Scoped so that Program and its data module are destroyed, and write their end-of-run
        // values, before the store is inspected below.
        app::Program p(programDir);
        EXPECT_TRUE(p.isEnding());
        EXPECT_FALSE(p.mainForm().isVisible());
        EXPECT_FALSE(p.mainForm().connection().isOpen());
        ASSERT_NE(p.checkForm(), nullptr);
        ASSERT_NE(p.areaTableForm(), nullptr);
        // run returns 0 immediately because the start was cancelled.
        EXPECT_EQ(p.run(), 0) << "no message loop after a cancelled start";
    }
    // SaveSettings did not run; only the data module wrote its values at the end.
    EXPECT_FALSE(store->valueExists({}, QStringLiteral("SQLSyntaxStyle")));
    EXPECT_FALSE(store->valueExists({}, QStringLiteral("Locales")));
    EXPECT_FALSE(store->keyExists(QStringLiteral("QuestList")));
    // IsAutoUpdates is one of the values the data module writes at the end even after a cancelled
    // start.
    EXPECT_EQ(store->readBool({}, QStringLiteral("IsAutoUpdates")), true);
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(MainFormTest, StartUpConnectsThroughTheDialogAndCloseSavesSettings)
{
    // The caption and the about box read db_version. quest_template is present for the quest list.
    auto scratch = worldTables({"db_version", "quest_template"});
    test::ScratchDatabase& world = *scratch;
    world.conn().exec(QStringLiteral("INSERT INTO db_version (version) VALUES ('Orvane test world 0.16')"));
    ProbeModule::calls.clear();
    // Registered before the start, so the window creates the probe module while it builds its
    // pages.
    app::registerModule(QStringLiteral("probe"), [](host::EditorHost& m) { return std::make_unique<ProbeModule>(m); });
    // The used-spells file is read at start.
    QDir().mkpath(programDir + QStringLiteral("CSV"));
    QFile used(programDir + QStringLiteral("CSV/useSpells.csv"));
    ASSERT_TRUE(used.open(QIODevice::WriteOnly));
    // Two ids on CRLF-terminated lines, hence the count of 2 checked below.
    used.write("4242\r\n17\r\n");
    used.close();
    // Cleared before the start so the count reflects only the file, and cleared again after the
    // checks so later tests start with an empty list.
    lookup::setUsedSpells({});
    auto p = startConnected(world.name());
    TMainForm& m = p->mainForm();
    EXPECT_TRUE(lookup::IsUsedSpell(4242));
    EXPECT_EQ(lookup::usedSpellCount(), 2);
    lookup::setUsedSpells({});
    EXPECT_EQ(ProbeModule::calls,
              QStringList({QStringLiteral("createControls"), QStringLiteral("setLabels"),
                           QStringLiteral("settingsLoaded"), QStringLiteral("prepare"), QStringLiteral("translated")}));
    ASSERT_NE(m.module<ProbeModule>(), nullptr);
    // The Count wheel reaches the module's controls; activation puts the focus on the quest id.
    auto* count = m.findChild<QLineEdit*>(QStringLiteral("edqtReqItemCount1"));
    count->setText(QStringLiteral("3"));
    // One notch up steps the count from 3 to 4. This shows that the wheel handler reaches controls
    // that a module created.
    sendWheel(count, 120);
    EXPECT_EQ(count->text(), QStringLiteral("4"));
    // Activation moves the focus to the quest id, even though the unnamed edit created before it
    // comes first.
    QApplication::setActiveWindow(&m);
    EXPECT_EQ(m.focusWidget(), m.page(QStringLiteral("edQuestID")));
    // The caption is "Orvane - Connection: host:port / " followed by the db_version text.
    EXPECT_EQ(m.windowTitle(),
              QStringLiteral("Orvane - Connection: %1:%2 / Orvane test world 0.16").arg(server.host).arg(server.port));
    EXPECT_FALSE(displayNameSet()) << "the platform would append it to every window title";
    EXPECT_TRUE(m.connection().isOpen());
    EXPECT_EQ(m.pageControl1()->currentIndex(), 0);
    // The vendor and trainer pages keep their places but show no tab.
    QTabWidget* creature = m.pageControl(QStringLiteral("PageControl3"));
    // tsNPCVendor stays at index 8 of PageControl3, but tabs 8 and 9 are hidden while tab 10
    // shows.
    EXPECT_EQ(creature->indexOf(m.page(QStringLiteral("tsNPCVendor"))), 8);
    EXPECT_FALSE(creature->isTabVisible(8));
    EXPECT_FALSE(creature->isTabVisible(9));
    EXPECT_TRUE(creature->isTabVisible(10));
    EXPECT_TRUE(ui.shown.isEmpty()) << "the failing silent update check shows nothing: " << ui.lastText().toStdString();
    screenshot(&m, QStringLiteral("orvane-mainform"));
    // Every editor is built: no tab carries the "not built yet" line.
    EXPECT_EQ(m.findChild<QLabel*>(QStringLiteral("lbItemNotBuilt")), nullptr) << "the item editor is built";
    EXPECT_EQ(m.findChild<QLabel*>(QStringLiteral("lbCreatureNotBuilt")), nullptr) << "the creature editor is built";
    EXPECT_EQ(m.findChild<QLabel*>(QStringLiteral("lbGameObjectNotBuilt")), nullptr)
        << "the game object editor is built";
    EXPECT_EQ(m.findChild<QLabel*>(QStringLiteral("lbOtherNotBuilt")), nullptr) << "the Other page is built";
    EXPECT_EQ(m.findChild<QLabel*>(QStringLiteral("lbCharsNotBuilt")), nullptr) << "the character editor is built";

    // The about box shows the program's and the database's versions.
    QString aboutVersion, aboutDb;
    {
        // The answerer is scoped around the trigger so it handles exactly the about box that this
        // action opens.
        test::AnswerDialog<app::TAboutBox> answer([&aboutVersion, &aboutDb](app::TAboutBox* box) {
            aboutVersion = box->findChild<QLabel*>(QStringLiteral("Version"))->text();
            aboutDb = box->findChild<QLabel*>(QStringLiteral("lbdbversion"))->text();
            box->accept();
        });
        m.action(QStringLiteral("nAbout"))->trigger();
    }
    EXPECT_EQ(aboutVersion, QStringLiteral("Version 1.2.51.1020"));
    EXPECT_EQ(aboutDb, QStringLiteral("Orvane test world 0.16"));
    // Runs the SQL tab's default query against the scratch world before the screenshot is taken.
    m.pageControl1()->setCurrentWidget(m.page(QStringLiteral("tsSQL")));
    m.findChild<QPushButton*>(QStringLiteral("btSQLOpen"))->click();
    screenshot(&m, QStringLiteral("orvane-mainform-sql"));

    // Closing the window runs the modules' closing hook, SaveSettings and the disconnect, which
    // the checks below confirm.
    m.close();
    EXPECT_FALSE(m.connection().isOpen());
    EXPECT_EQ(ProbeModule::calls.last(), QStringLiteral("closing(open)"));
    // SaveSettings ran: the values of LoadSettings/SaveSettings and the quest list are stored.
    EXPECT_EQ(store->readInt({}, QStringLiteral("Locales")), 0);
    EXPECT_TRUE(store->readInt({}, QStringLiteral("SQLSyntaxStyle")).has_value());
    EXPECT_EQ(store->readInt(QStringLiteral("QuestList"), QStringLiteral("ColumnCount")), 3);
    // The server profile lives under "servers\" plus the host name, and stores the database the
    // dialog connected to.
    EXPECT_EQ(store->readString(QStringLiteral("servers\\") + server.host, QStringLiteral("mDatabase")), world.name());
}

TEST_F(MainFormTest, CommandLineConnectionSkipsTheDialog)
{
    auto scratch = worldTables({"db_version"});
    scratch->conn().exec(QStringLiteral("INSERT INTO db_version (version) VALUES ('from the command line')"));
    // Any connect dialog that shows is cancelled and counted.
    test::AnswerDialog<db::TMeConnectForm> noDialog(cancel);
    noDialog.setExpectShown(false);
    noDialog.setRepeat(true);

    // The connection parameters point at the scratch world. The second field names the characters
    // database, which the window reports through databaseNames().characters.
    db::CommandLineConnection where{test::serverParams(scratch->name()), QStringLiteral("chars_of_the_line")};
    {
        app::Program p(programDir, where);
        EXPECT_FALSE(p.isEnding());
        TMainForm& m = p.mainForm();
        EXPECT_TRUE(m.isVisible());
        ASSERT_TRUE(m.connection().isOpen());
        EXPECT_EQ(m.connection().params().database, scratch->name());
        EXPECT_EQ(m.databaseNames().characters, QStringLiteral("chars_of_the_line"));
        EXPECT_TRUE(m.windowTitle().endsWith(QStringLiteral(" / from the command line")))
            << m.windowTitle().toStdString();
        m.close();
    }
    EXPECT_EQ(noDialog.count(), 0);
    // The stored connection values are the user's: the command line leaves them alone.
    EXPECT_FALSE(store->valueExists({}, QStringLiteral("Server")));
    EXPECT_FALSE(store->keyExists(QStringLiteral("servers")));

    // A connection that fails ends the program with status 1, without a dialog either.
    where.params.port = 1;
    {
        app::Program p(programDir, where);
        EXPECT_TRUE(p.isEnding());
        EXPECT_FALSE(p.mainForm().isVisible());
        EXPECT_FALSE(p.mainForm().connection().isOpen());
        EXPECT_EQ(p.run(), 1);
    }
    EXPECT_EQ(noDialog.count(), 0);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
}

// The built program's command line: help, refusals, a failing connection.
TEST_F(MainFormTest, ProgramCommandLine)
{
    // Runs the built orvane binary as a child process. out and err are substrings expected in its
    // standard output and standard error.
    struct Case {
        QStringList args;
        int exitCode;
        const char* out;
        const char* err;
    };
    // Exit code 0 for help, 2 for refused arguments, and 1 for a connection that fails.
    const Case cases[] = {
        {{QStringLiteral("--help")}, 0, "--characters-database", ""},
        {{QStringLiteral("--password"), QStringLiteral("x")}, 2, "", "never taken from the command line"},
        {{QStringLiteral("--port"), QStringLiteral("x")}, 2, "", "--port needs a port number."},
        {{QStringLiteral("--bogus")}, 2, "", "bogus"},
        {{QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("1")},
         1,
         "",
         "orvane: cannot connect to 127.0.0.1:1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the child's configuration directory into the temporary dir so its settings stay
        // away from the user's own.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        // The offscreen platform lets the child run without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        proc.setProcessEnvironment(env);
        // The binary is expected next to the test executable.
        proc.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvane"), c.args);
        // ASSERT stops the remaining cases if a child hangs past 60 seconds.
        ASSERT_TRUE(proc.waitForFinished(60000));
        // NormalExit rules out a crash before the exit code is compared.
        EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(proc.exitCode(), c.exitCode);
        const QString out = QString::fromUtf8(proc.readAllStandardOutput());
        const QString err = QString::fromUtf8(proc.readAllStandardError());
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.out))) << out.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.err))) << err.toStdString();
    }
}

TEST_F(MainFormTest, CancelledReconnectKeepsTheOldConnection)
{
    auto scratch = worldTables({"db_version"});
    test::ScratchDatabase& world = *scratch;
    auto p = startConnected(world.name());
    TMainForm& m = p->mainForm();
    const QString caption = m.windowTitle();
    // db_version has no row here, so the caption ends with the bare separator.
    EXPECT_TRUE(caption.endsWith(QStringLiteral(" / "))) << "an empty db_version: " << caption.toStdString();

    // The port is edited to 1 before Cancel. The later check that the port equals server.port
    // shows that an edit in a cancelled dialog does not reach the live connection.
    whenConnectDialogShows([](db::TMeConnectForm* d) {
        // The dialog's fields may change; Cancel leaves the connection alone.
        d->findChild<QLineEdit*>(QStringLiteral("edPort"))->setText(QStringLiteral("1"));
        cancel(d);
    });
    m.action(QStringLiteral("nReconnect"))->trigger();
    EXPECT_FALSE(p->isEnding());
    ASSERT_TRUE(m.connection().isOpen());
    EXPECT_EQ(m.connection().params().port, server.port);
    // ping succeeding shows that the kept connection still works, not merely that it is flagged
    // open.
    EXPECT_NO_THROW(m.connection().ping());
    EXPECT_EQ(m.windowTitle(), caption);

    // A reconnect to another database replaces the connection and the caption follows it.
    world.conn().exec(QStringLiteral("INSERT INTO db_version (version) VALUES ('second')"));
    whenConnectDialogShows([this, &world](db::TMeConnectForm* d) { fillAndConnect(d, server, world.name()); });
    m.action(QStringLiteral("nReconnect"))->trigger();
    EXPECT_TRUE(m.windowTitle().endsWith(QStringLiteral(" / second"))) << m.windowTitle().toStdString();
    m.close();
}

TEST_F(MainFormTest, FailedReconnectKeepsTheOldConnectionAndStoresNothing)
{
    auto scratch = worldTables({"db_version"});
    test::ScratchDatabase& world = *scratch;
    world.conn().exec(QStringLiteral("INSERT INTO db_version (version) VALUES ('first')"));
    auto p = startConnected(world.name());
    TMainForm& m = p->mainForm();
    const QString caption = m.windowTitle();
    // The session id identifies the original connection, so each failed attempt can be shown to
    // leave that same session open.
    const QString id = connectionId(m.connection());

    // A null password or world and a port of 0 keep the corresponding value from `server`.
    struct Case {
        const char* what;
        const char* password;
        int port;
        const char* world;
        const char* error;
    };
    const Case cases[] = {
        {"wrong password", "wrong", 0, nullptr, "Access denied"},
        {"nothing listens", nullptr, 1, nullptr, "Can't connect"},
        {"no such database", nullptr, 0, "orvane_no_such_world", "Unknown database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case so that lastText("error") and the checks below see only this attempt's
        // messages.
        ui.clear();
        bool stayedOpen = false;
        whenConnectDialogShows([&](db::TMeConnectForm* d) {
            db::ConnectParams attempt = server;
            // No profile exists for "localhost", which lets the test check that a failed Connect
            // stores none.
            attempt.host = QStringLiteral("localhost"); // a server name without a profile
            if (c.password)
                attempt.password = QString::fromLatin1(c.password);
            if (c.port)
                attempt.port = c.port;
            fillAndConnect(d, attempt, c.world ? QString::fromLatin1(c.world) : world.name());
            // After a failed Connect the dialog is still visible. The test records that before
            // cancelling it.
            stayedOpen = d->isVisible();
            cancel(d);
        });
        m.action(QStringLiteral("nReconnect"))->trigger();
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(ui.lastText(QStringLiteral("error")).contains(QString::fromLatin1(c.error)))
            << ui.lastText().toStdString();
        EXPECT_FALSE(p->isEnding());
        ASSERT_TRUE(m.connection().isOpen());
        EXPECT_EQ(connectionId(m.connection()), id) << "the old connection, still open";
        EXPECT_EQ(m.connection().params().database, world.name());
        EXPECT_EQ(m.windowTitle(), caption);
        EXPECT_FALSE(store->keyExists(QStringLiteral("servers\\localhost"))) << "a failed Connect creates no profile";
        // The stored Server value keeps the host of the original connection.
        EXPECT_EQ(store->readString({}, QStringLiteral("Server")), server.host);
    }

    // A reconnect that works: the caption names only the new connection.
    test::ScratchDatabase other;
    other.conn().exec(QStringLiteral("CREATE TABLE db_version LIKE %1")
                          .arg(db::qualifiedName(world.name(), QStringLiteral("db_version"))));
    other.conn().exec(QStringLiteral("INSERT INTO db_version (version) VALUES ('second')"));
    whenConnectDialogShows([this, &other](db::TMeConnectForm* d) { fillAndConnect(d, server, other.name()); });
    m.action(QStringLiteral("nReconnect"))->trigger();
    EXPECT_NE(connectionId(m.connection()), id);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Orvane - Connection: %1:%2 / second").arg(server.host).arg(server.port));
    EXPECT_FALSE(displayNameSet());
    m.close();
}

TEST_F(MainFormTest, DatabaseVersionWithAndWithoutItsTable)
{
    // Building the data module and window directly skips the start-up, so no connect dialog
    // appears and the test opens the connection itself.
    app::TdmMain dm(programDir);
    TMainForm m(dm);
    test::ScratchDatabase empty; // no tables at all
    m.connection().open(test::serverParams(empty.name()));
    // With no db_version table the version query throws DbError.
    EXPECT_THROW(m.getDatabaseVersion(), db::DbError);
    // updateCaption still sets a caption with an empty version, and no message is shown.
    m.updateCaption();
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Orvane - Connection: %1:%2 / ").arg(server.host).arg(server.port));
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(MainFormTest, SqlTabShowsTheResultOrTheServersError)
{
    app::TdmMain dm(programDir);
    TMainForm m(dm);
    auto world = worldTables({"quest_template"});
    m.connection().open(test::serverParams(world->name()));
    auto* memo = m.findChild<QPlainTextEdit*>(QStringLiteral("SQLEdit"));
    ASSERT_NE(memo, nullptr);
    // The memo starts with a four-line query against quest_template limited to 100 rows.
    EXPECT_EQ(memo->toPlainText().split(QLatin1Char('\n')),
              QStringList({QStringLiteral("SELECT * "), QStringLiteral("FROM `quest_template` "),
                           QStringLiteral("WHERE `entry`<500"), QStringLiteral("LIMIT 100")}));
    auto* execute = m.findChild<QPushButton*>(QStringLiteral("btSQLOpen"));
    auto* model = m.findChild<app::QueryTableModel*>();
    ASSERT_NE(model, nullptr);
    auto* messages = m.findChild<QPlainTextEdit*>(QStringLiteral("meSQLMessages"));
    ASSERT_NE(messages, nullptr);

    execute->click();
    // quest_template is empty, so the result has all of its columns and no rows.
    EXPECT_GT(model->columnCount(), 100) << "one column per field of quest_template";
    EXPECT_EQ(model->rowCount(), 0);

    // Two rows. The second row's `t` is NULL, and the model must report it as null rather than as
    // empty text.
    memo->setPlainText(QStringLiteral("SELECT 7 AS `n`, 'x' AS `t` UNION SELECT 8, NULL"));
    execute->click();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("t"));
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("8"));
    EXPECT_TRUE(model->isNull(1, 1)) << "NULL is shown apart from an empty text";

    // The server's error goes to the tab's own message pane, not to a message box.
    memo->setPlainText(QStringLiteral("SELECT * FROM `no_such_table`"));
    execute->click();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->columnCount(), 0);
    EXPECT_TRUE(messages->toPlainText().contains(QStringLiteral("no_such_table")))
        << messages->toPlainText().toStdString();
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
}

TEST_F(MainFormTest, SqlTabAsksBeforeChangingDataShowsAffectedRowsAndLogsTheStatement)
{
    app::TdmMain dm(programDir);
    TMainForm m(dm);
    auto world = worldTables({"quest_template"});
    // Three rows; the UPDATE below matches entries 1 and 2, so a run reports "2 row(s) affected"
    // and makes 2 titles 'z'.
    world->conn().exec(QStringLiteral("INSERT INTO quest_template (entry, Title) VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
    m.connection().open(test::serverParams(world->name()));
    auto* memo = m.findChild<QPlainTextEdit*>(QStringLiteral("SQLEdit"));
    auto* execute = m.findChild<QPushButton*>(QStringLiteral("btSQLOpen"));
    auto* confirm = m.findChild<QCheckBox*>(QStringLiteral("cbSQLConfirmChanges"));
    auto* result = m.findChild<QLabel*>(QStringLiteral("lbSQLResult"));
    ASSERT_TRUE(memo && execute && confirm && result);
    EXPECT_TRUE(confirm->isChecked()) << "asking is the default";
    const QString logPath = binding::ScriptLog(programDir).primaryPath();
    // An empty string when the log file does not exist.
    auto logText = [&] {
        QFile f(logPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Counts the titles that the UPDATE sets to 'z'; 0 means it did not run.
    auto rows = [&] {
        db::Query q(world->conn(), QStringLiteral("SELECT COUNT(*) FROM quest_template WHERE Title='z'"));
        return q.next() ? q.text(0) : QString();
    };
    const QString update = QStringLiteral("UPDATE quest_template SET Title='z' WHERE entry<3");

    struct Case {
        const char* what;
        bool ask;
        std::deque<Answer> answers;
        const char* changed;
        int questions;
        bool logged;
    };
    // Answering No or Cancel leaves the data unchanged and writes nothing to the log. Yes, or
    // having asking turned off, runs the statement and logs it.
    const Case cases[] = {
        {"No runs nothing", true, {Answer::No}, "0", 1, false},
        {"Cancel runs nothing", true, {Answer::Cancel}, "0", 1, false},
        {"Yes runs it", true, {Answer::Yes}, "2", 1, true},
        {"asking turned off", false, {}, "2", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with every title 'a', no log file, no recorded messages and an empty
        // result label.
        world->conn().exec(QStringLiteral("UPDATE quest_template SET Title='a'"));
        QFile::remove(logPath);
        ui.clear();
        result->clear();
        // The checkbox writes straight through to appSettings().sqlTabConfirm, as the next line
        // checks.
        confirm->setChecked(c.ask);
        EXPECT_EQ(settings::appSettings().sqlTabConfirm, c.ask);
        ui.answers = c.answers;
        memo->setPlainText(update);
        execute->click();
        EXPECT_EQ(rows(), QString::fromLatin1(c.changed));
        EXPECT_EQ(ui.shown.size(), c.questions);
        if (c.questions) {
            // The question shown is message 9 of the translated texts.
            EXPECT_EQ(ui.shown[0].text, msg(9));
        }
        if (c.logged) {
            EXPECT_TRUE(result->text().startsWith(QStringLiteral("2 row(s) affected in ")))
                << result->text().toStdString();
            EXPECT_TRUE(logText().contains(update)) << logText().toStdString();
        } else {
            EXPECT_TRUE(result->text().isEmpty());
            EXPECT_FALSE(QFile::exists(logPath));
        }
    }
    // A query is neither asked for nor logged.
    confirm->setChecked(true);
    QFile::remove(logPath);
    ui.clear();
    // A statement that starts with a comment line is still treated as a query, so it asks nothing,
    // logs nothing and reports "3 row(s) in".
    memo->setPlainText(QStringLiteral("-- the quests\nSELECT * FROM quest_template"));
    execute->click();
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_TRUE(result->text().startsWith(QStringLiteral("3 row(s) in "))) << result->text().toStdString();
    EXPECT_FALSE(QFile::exists(logPath));
}

TEST_F(MainFormTest, CountWheelStepsOnlyCountEdits)
{
    app::TdmMain dm(programDir);
    TMainForm m(dm);
    QWidget* page = m.page(QStringLiteral("tsQuestPart2"));
    // Three edits on one page. Only the first gets the wheel handler: edilmaxcount has a name that
    // does not match, and edqtRewItemCount1 carries a trailing action.
    auto* count = new QLineEdit(page);
    count->setObjectName(QStringLiteral("edqtReqItemCount1"));
    auto* lower = new QLineEdit(page);
    lower->setObjectName(QStringLiteral("edilmaxcount"));
    auto* picker = new QLineEdit(page);
    picker->setObjectName(QStringLiteral("edqtRewItemCount1"));
    picker->addAction(new QAction(picker), QLineEdit::TrailingPosition);
    // Returns the number of edits installed. The second call also returns 1, and the single steps
    // below (7 to 8, not 9) show that the handler is not installed twice.
    EXPECT_EQ(m.installCountWheels(), 1);
    EXPECT_EQ(m.installCountWheels(page), 1) << "installing again is harmless";

    struct Case {
        const char* text;
        int dy;
        const char* after;
    };
    // Integer text steps by 1 either way, including across zero. Empty text, text that is not a
    // number, a decimal, and 99999999999 (beyond the 32-bit int range) stay unchanged.
    const Case cases[] = {
        {"7", -120, "6"}, {"7", 120, "8"},     {"0", -120, "-1"},   {"-5", 120, "-4"},
        {"", -120, ""},   {"abc", 120, "abc"}, {"1.5", 120, "1.5"}, {"99999999999", 120, "99999999999"},
    };
    for (const Case& c : cases) {
        count->setText(QString::fromLatin1(c.text));
        sendWheel(count, c.dy);
        EXPECT_EQ(count->text(), QString::fromLatin1(c.after)) << c.text << " " << c.dy;
    }
    // Neither excluded edit reacts to the wheel.
    for (QLineEdit* e : {lower, picker}) {
        e->setText(QStringLiteral("7"));
        sendWheel(e, 120);
        EXPECT_EQ(e->text(), QStringLiteral("7")) << e->objectName().toStdString();
    }
}

TEST_F(MainFormTest, SiteMenuUsesTheListOfTheInvokingButton)
{
    app::TdmMain dm(programDir);
    TMainForm m(dm);
    // Each list gets one selected top-level item whose first-column text is the id.
    auto makeList = [&](const char* pageName, const char* listName, const char* id) {
        auto* list = new QTreeWidget(m.page(QString::fromLatin1(pageName)));
        list->setObjectName(QString::fromLatin1(listName));
        auto* item = new QTreeWidgetItem(list, {QString::fromLatin1(id)});
        item->setSelected(true);
        return list;
    };
    // lvQuest on another page also has a selected row (783). The URL for 25 shows that the menu
    // reads the list named by the button's siteList property.
    makeList("tsSearch", "lvQuest", "783");
    QTreeWidget* items = makeList("tsSearchItem", "lvSearchItem", "25");
    auto* button = new QPushButton(m.page(QStringLiteral("tsSearchItem")));
    button->setObjectName(QStringLiteral("btBrowseItemPopup"));
    button->setProperty("siteKind", int(EntityKind::Item));
    button->setProperty("siteList", QStringLiteral("lvSearchItem"));

    m.showBrowseSiteMenu(button);
    // Hidden right away so the popup does not stay open; its actions are triggered directly.
    m.browseSiteMenu()->hide();
    m.findChild<QAction*>(QStringLiteral("pmwowdb"))->trigger();
    EXPECT_EQ(ui.openedUrls, QStringList{QStringLiteral("https://www.wowdb.com/item.aspx?id=25")});

    // The selected site of the settings is used by OpenSiteUrl.
    settings::appSettings().site = settings::Site::Thottbot;
    // Game object -45 becomes "o45": the sign of the id does not appear in the URL.
    dm.openSiteUrl(EntityKind::GameObject, -45);
    EXPECT_EQ(ui.openedUrls.last(), QStringLiteral("https://www.thottbot.com/o45"));

    // No selected row: nothing; a caption that is not a number: a conversion error.
    ui.clear();
    // With no row selected, nothing opens and no message is shown.
    items->clearSelection();
    m.findChild<QAction*>(QStringLiteral("pmwowhead"))->trigger();
    EXPECT_TRUE(ui.openedUrls.isEmpty());
    EXPECT_TRUE(ui.shown.isEmpty());
    // A selected caption that is not an integer produces a conversion error message and opens no
    // URL.
    items->topLevelItem(0)->setText(0, QStringLiteral("x1"));
    items->topLevelItem(0)->setSelected(true);
    m.findChild<QAction*>(QStringLiteral("pmwowhead"))->trigger();
    EXPECT_TRUE(ui.openedUrls.isEmpty());
    EXPECT_EQ(ui.lastText(QStringLiteral("error")), QStringLiteral("'x1' is not a valid integer value"));
}

TEST_F(MainFormTest, UninstallRemovesSettingsAndDataFilesAndWritesNothingAtTheEnd)
{
    // CSV, LANG and Orvane.sql are removed, README.md along with its CSV directory, while keep.txt
    // must survive.
    for (const char* f : {"CSV/Map.csv", "CSV/Races.csv", "CSV/QuestFlags.csv", "CSV/README.md", "LANG/German.lng",
                          "Orvane.sql", "keep.txt"}) {
        const QString path = programDir + QString::fromLatin1(f);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    store->writeInt(QStringLiteral("QuestList"), QStringLiteral("ColumnCount"), 3);
    store->writeString(QStringLiteral("servers\\localhost"), QStringLiteral("Username"), QStringLiteral("u"));
    {
        app::TdmMain dm(programDir);
        TMainForm m(dm);
        // Answering No leaves the settings and every data file in place.
        ui.answers = {Answer::No};
        m.action(QStringLiteral("nUninstall"))->trigger();
        EXPECT_EQ(ui.lastText(QStringLiteral("confirm")), QStringLiteral("Are you sure to uninstall Orvane?"));
        EXPECT_EQ(ui.shown.last().caption, QStringLiteral("Uninstall"));
        EXPECT_FALSE(m.isUninstalled());
        EXPECT_TRUE(store->keyExists(QStringLiteral("QuestList")));
        EXPECT_TRUE(QFileInfo::exists(programDir + QStringLiteral("CSV/Map.csv")));

        // Answering Yes empties the whole store and removes the data files.
        ui.answers = {Answer::Yes};
        m.action(QStringLiteral("nUninstall"))->trigger();
        EXPECT_TRUE(m.isUninstalled());
        EXPECT_FALSE(store->keyExists());
        EXPECT_FALSE(QFileInfo::exists(programDir + QStringLiteral("CSV")));
        EXPECT_FALSE(QFileInfo::exists(programDir + QStringLiteral("LANG")));
        EXPECT_FALSE(QFileInfo::exists(programDir + QStringLiteral("Orvane.sql")));
        EXPECT_TRUE(QFileInfo::exists(programDir + QStringLiteral("keep.txt")));
    }
    // Neither the window nor the data module wrote anything afterwards.
    EXPECT_FALSE(store->keyExists());
    EXPECT_FALSE(QFileInfo::exists(store->filePath()));
}

TEST_F(MainFormTest, SettingsItemsOpenTheirPageAndRefreshTheCaption)
{
    app::TdmMain dm(programDir);
    TMainForm m(dm);
    // The position of each action in this array is the index of the settings page it must open.
    const char* items[] = {"nColumns", "nSite", "nLanguage", "nInternet", "nPreferences", "nDBCDir"};
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(items[page]);
        int shownPage = -1;
        {
            test::AnswerDialog<ui::TSettingsForm> answer([&shownPage](ui::TSettingsForm* d) {
                shownPage = d->pcSettings()->currentIndex();
                d->reject();
            });
            // Cleared first, so a title starting with "Orvane - Connection: " shows that closing
            // the dialog refreshed the caption.
            m.setWindowTitle(QString());
            m.action(QString::fromLatin1(items[page]))->trigger();
        }
        EXPECT_EQ(shownPage, page);
        EXPECT_TRUE(m.windowTitle().startsWith(QStringLiteral("Orvane - Connection: ")))
            << m.windowTitle().toStdString();
    }
}

TEST_F(MainFormTest, WaitCursorRevertsAtTheNextInput)
{
    app::TdmMain dm(programDir);
    TMainForm m(dm);
    m.show();
    // Makes base::showHourGlassCursor use the application's wait cursor.
    app::WaitCursor::installAsHourGlass(); // as the start-up does
    base::showHourGlassCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The cursor is not stacked twice. After the key press below one restore leaves no override
    // cursor; a stacked second cursor would remain.
    base::showHourGlassCursor(); // a second call adds no second cursor
    // Processing events alone does not remove the cursor; only user input does.
    QApplication::processEvents();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr) << "no input yet";
    QTest::keyClick(m.page(QStringLiteral("tsSearch")), Qt::Key_A);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
