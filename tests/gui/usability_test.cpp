// What users of desktop database tools take for granted, offscreen by control name against the
// test server: the SQL tab's grid (NULL apart from an empty text, numbers right-aligned, sorting
// by a header click, Ctrl+C as tab-separated text, errors and per-statement results in the
// tab's own pane), the connection in the status bar (said once when lost, Reconnect, a read
// reconnecting by itself while a write never runs again), the Script page's feedback, and over
// the whole program: the keys between tabs and in pickers, access keys in dialogs, the list of
// shortcuts, the manual, File > Recent and switching the language back.
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/DataModule.h"
#include "app/ui/MainForm.h"
#include "app/ui/ManualForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Mnemonics.h"
#include "app/ui/QueryTableModel.h"
#include "app/ui/SettingsForm.h"
#include "app/ui/ShortcutsForm.h"
#include "app/ui/Startup.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "dialogs/ui/SearchDialogs.h"
#include "dialogs/ui/GUIDForm.h"
#include "editors/kit/ui/OpenableEditor.h"
#include "lookup/ui/ListForm.h"
#include "lookup/ui/QuickList.h"
#include "lookup/ui/UnitFlagsForm.h"
#include "translate/Messages.h"
#include "translate/Translate.h"
#include "translate/ui/FormTranslation.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "db/ui/MeConnectForm.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/gui/DialogAnswer.h"
#include "support/TestDb.h"
#include "support/gui/ConnectedProgram.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QAction>
#include <QMenu>
#include <QLineEdit>
#include <QTabWidget>
#include <QShortcut>
#include <QTableWidget>

using namespace orv;
using orv::app::TMainForm;

namespace {

// Builds the data module and main window directly, not the whole program, over an empty program
// folder, settings of its own and a scratch database. That database holds a copy of
// quest_template's structure with three rows, entries 1 to 3, titled a, b and c. The window is
// connected through its connect dialog and left on the SQL tab, with its controls found by name.
class UsabilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is a new empty folder under the temporary one, so nothing shipped
        // lies in it.
        programDir = dir.path() + QStringLiteral("/program/");
        QDir().mkpath(programDir);
        // The settings go to a JSON file in the temporary folder. The global AppSettings are reset
        // to their defaults so values set by an earlier test do not carry over.
        store = std::make_unique<settings::SettingsStore>(dir.path() + QStringLiteral("/settings.json"));
        settings::installStore(store.get());
        settings::appSettings() = settings::AppSettings();
        // Messages, questions and the clipboard go to the recorder ui, whose answers the tests
        // queue and whose records they read.
        setInteraction(&ui);
        world = std::make_unique<test::ScratchDatabase>();
        // CREATE TABLE ... LIKE copies only the structure of the world's quest_template into the
        // scratch database. The INSERT names the table without a database, so it goes into
        // whichever database is current on the scratch connection, and titles() reads "a,b,c" from
        // then on.
        world->conn().exec(QStringLiteral("CREATE TABLE %1 LIKE %2")
                               .arg(db::qualifiedName(world->name(), QStringLiteral("quest_template")),
                                    db::qualifiedName(test::worldDb(), QStringLiteral("quest_template"))));
        world->conn().exec(
            QStringLiteral("INSERT INTO quest_template (entry, Title) VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
        // The window is built on the data module, so dm must exist first; TearDown removes them in
        // the reverse order.
        dm = std::make_unique<app::TdmMain>(programDir);
        m = std::make_unique<TMainForm>(*dm);
        // Connected as a user does it: through the connect dialog.
        test::answerNext<db::TMeConnectForm>(
            [this](db::TMeConnectForm* d) { test::fillAndConnect(d, test::serverParams(), world->name()); });
        // showConnectDialog shows the connect dialog, which the answer just registered fills with
        // the server and the scratch database's name.
        EXPECT_TRUE(m->showConnectDialog());
        m->resize(1200, 800);
        m->show();
        // The SQL tab is made current before its controls are looked up and used.
        m->pageControl1()->setCurrentWidget(m->page(QStringLiteral("tsSQL")));
        memo = m->findChild<QPlainTextEdit*>(QStringLiteral("SQLEdit"));
        execute = m->findChild<QPushButton*>(QStringLiteral("btSQLOpen"));
        messages = m->findChild<QPlainTextEdit*>(QStringLiteral("meSQLMessages"));
        result = m->findChild<QLabel*>(QStringLiteral("lbSQLResult"));
        grid = m->findChild<QTableView*>(QStringLiteral("dbgSQL"));
        model = m->findChild<app::QueryTableModel*>();
        state = m->findChild<QLabel*>(QStringLiteral("lbConnectionState"));
        reconnect = m->findChild<QPushButton*>(QStringLiteral("btReconnectNow"));
        // A control missing by name stops the test here instead of failing later through a null
        // pointer.
        ASSERT_TRUE(memo && execute && messages && result && grid && model && state && reconnect);
        m->findChild<QCheckBox*>(QStringLiteral("cbSQLConfirmChanges"))->setChecked(false);
        // What connecting recorded is cleared, so a test counts only the messages and questions of
        // its own steps.
        ui.clear();
    }
    // The window goes before the data module it was built on. The global interaction and store are
    // cleared last, before the recorder and store they point to are destroyed with the fixture.
    void TearDown() override
    {
        m.reset();
        dm.reset();
        setInteraction(nullptr);
        settings::installStore(nullptr);
    }

    // Runs sql as a user would, by text and button. The tests read the grid, the pane and the
    // recorder as soon as it returns, so the statements have run by then.
    void run(const QString& sql)
    {
        memo->setPlainText(sql);
        execute->click();
    }
    // The grid's cells as shown (sorted), row by row.
    QStringList column(int c) const
    {
        // Reads through the view's model, not model, so the rows come in the order shown after a
        // header click. After the first click on column 0 in the grid test, it gives 9, 10, 100.
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, c).data().toString();
        return out;
    }
    void clickHeader(int section)
    {
        // Clicks the middle of the section in viewport coordinates, half the header's height down.
        // A section placed at 100 and 80 pixels wide is clicked at x 140.
        QHeaderView* h = grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2));
    }
    // Ends the main connection's session from a second one, as a server restart or an
    // administrator would.
    void killMainConnection()
    {
        // threadId is the server's id of the main connection's session. A 0 would leave KILL
        // without a session to end, so the test stops first.
        const unsigned long id = m->connection().threadId();
        ASSERT_NE(id, 0u);
        // The KILL is sent over the scratch database's own connection, a second session.
        world->conn().exec(QStringLiteral("KILL %1").arg(id));
        // KILL only marks the session: until the server has closed it, a statement sent on it
        // fails as interrupted instead of finding the connection gone.
        for (int i = 0; i < 500; ++i) {
            db::Query q(world->conn(),
                        QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(id));
            if (q.next() && q.text(0) == QLatin1String("0"))
                return;
            // Without handling events: the window's keep-alive ping must not meet the loss first.
            QThread::msleep(10);
        }
    }
    QString titles()
    {
        // Read over the scratch connection, so the table's state is seen even while the main
        // connection is lost. The rows come by entry, giving "a,b,c" at first, and an empty text
        // when the query yields no row.
        db::Query q(world->conn(), QStringLiteral("SELECT GROUP_CONCAT(Title ORDER BY entry) FROM quest_template"));
        return q.next() ? q.text(0) : QString();
    }
    int questions() const
    {
        // Counts recorded yes/no questions only, leaving errors and other messages out.
        int n = 0;
        for (const auto& s : ui.shown)
            n += s.kind == QLatin1String("yesno") ? 1 : 0;
        return n;
    }

    // Declared first, the temporary folder is destroyed last, after the store that writes into it.
    QTemporaryDir dir;
    QString programDir;
    std::unique_ptr<settings::SettingsStore> store;
    RecordingInteraction ui;
    std::unique_ptr<test::ScratchDatabase> world;
    std::unique_ptr<app::TdmMain> dm;
    std::unique_ptr<TMainForm> m;
    // These point at controls the window owns. They are set in SetUp and are valid only while m
    // exists.
    QPlainTextEdit* memo = nullptr;
    QPushButton* execute = nullptr;
    QPlainTextEdit* messages = nullptr;
    QLabel* result = nullptr;
    QTableView* grid = nullptr;
    app::QueryTableModel* model = nullptr;
    QLabel* state = nullptr;
    QPushButton* reconnect = nullptr;
};

} // namespace

TEST_F(UsabilityTest, GridShowsNullApartAlignsNumbersSortsByHeaderAndCopiesCells)
{
    // Three rows: (10, '', NULL, 'b'), (9, 'x', 'y', 'a' tab 'z') and (100, 'q', NULL, 'say
    // "hi"'), so column z holds NULL, y, NULL. The \t in the C++ literal is a real tab in the SQL
    // text.
    run(QStringLiteral("SELECT 10 AS n, '' AS e, NULL AS z, 'b' AS t "
                       "UNION ALL SELECT 9, 'x', 'y', 'a\tz' UNION ALL SELECT 100, 'q', NULL, 'say \"hi\"'"));
    ASSERT_EQ(model->rowCount(), 3);
    // NULL and the empty text look different.
    const QModelIndex null = grid->model()->index(0, 2), empty = grid->model()->index(0, 1);
    EXPECT_EQ(null.data().toString(), QStringLiteral("NULL"));
    EXPECT_TRUE(null.data(Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(empty.data().toString(), QString());
    EXPECT_FALSE(empty.data(Qt::FontRole).value<QFont>().italic());
    // Numbers right, texts left.
    EXPECT_TRUE(grid->model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(grid->model()->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);

    // The server's order until a header is clicked; numbers by value, NULL first.
    EXPECT_EQ(column(0), QStringList({"10", "9", "100"}));
    // The first click sorts ascending by value, giving 9, 10, 100, where text order would give 10,
    // 100, 9. The second click turns it to descending.
    clickHeader(0);
    EXPECT_EQ(column(0), QStringList({"9", "10", "100"}));
    clickHeader(0);
    EXPECT_EQ(column(0), QStringList({"100", "10", "9"}));
    // Column 2 ascending puts both NULL rows before y.
    clickHeader(2);
    EXPECT_EQ(column(2), QStringList({"NULL", "NULL", "y"}));
    // A new result comes in the server's order again.
    execute->click();
    EXPECT_EQ(column(0), QStringList({"10", "9", "100"}));

    // Ctrl+C: the selected cells as tab-separated text, the way spreadsheets read it.
    struct Case {
        const char* what;
        QList<QPair<int, int>> cells;
        const char* copied;
    };
    // The block gives one line per row and a tab between cells: an empty text leaves nothing
    // between two tabs, and NULL is copied as the word. A cell holding a tab or a quote is put in
    // quotes with each quote doubled, so say "hi" becomes "say ""hi""". Cells (0,0) and (2,1) span
    // columns 0 to 1, so each line has two fields with the unselected ones empty, and row 1, with
    // nothing selected, gives no line.
    const Case cases[] = {
        {"one cell", {{1, 0}}, "9"},
        {"a block with NULL and an empty text",
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}},
         "10\t\tNULL\n9\tx\ty"},
        {"a tab and quotes are quoted", {{1, 3}, {2, 3}}, "\"a\tz\"\n\"say \"\"hi\"\"\""},
        {"a gap in the rectangle stays empty", {{0, 0}, {2, 1}}, "10\t\n\tq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's selection and the clipboard are cleared, so a case that copied
        // nothing cannot pass on the text of the one before.
        grid->clearSelection();
        for (const auto& [r, col] : c.cells)
            grid->selectionModel()->select(grid->model()->index(r, col), QItemSelectionModel::Select);
        ui.clipboard.clear();
        // The key goes to the focused grid, as a user's Ctrl+C would.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(ui.clipboard, QString::fromUtf8(c.copied));
    }
}

TEST_F(UsabilityTest, EveryStatementSaysItsRowsAndTimeAndAnErrorStaysInTheTab)
{
    // Three statements separated by semicolons. The SELECT gives 3 rows, the UPDATE with entry<3
    // changes 2 and the last SELECT gives 1. The pane has one line per statement, and the result
    // label sums the affected rows of the run.
    run(QStringLiteral(
        "SELECT * FROM quest_template;\nUPDATE quest_template SET Title='z' WHERE entry<3;\nSELECT 1 AS one"));
    const QStringList lines = messages->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << messages->toPlainText().toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Statement 1: 3 row(s) in "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Statement 2: 2 row(s) affected in "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Statement 3: 1 row(s) in "))) << lines[2].toStdString();
    EXPECT_TRUE(result->text().startsWith(QStringLiteral("3 statements, 2 row(s) affected in ")))
        << result->text().toStdString();
    // The grid holds the result of the last statement that returned rows, here the column named
    // one.
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("one"))
        << "the grid shows the last result";
    EXPECT_EQ(titles(), QStringLiteral("z,z,c"));

    // The second statement fails: the run stops there, the error is in the tab, no box.
    run(QStringLiteral("UPDATE quest_template SET Title='y' WHERE entry=1;\nSELECT * FROM no_such_table;\n"
                       "UPDATE quest_template SET Title='y' WHERE entry=2"));
    // The pane shows only this run's two lines, so each run replaces the previous run's lines.
    const QStringList failed = messages->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(failed.size(), 2) << messages->toPlainText().toStdString();
    EXPECT_TRUE(failed[0].startsWith(QStringLiteral("Statement 1: 1 row(s) affected in ")));
    EXPECT_TRUE(failed[1].startsWith(QStringLiteral("Statement 2: Error: "))) << failed[1].toStdString();
    EXPECT_TRUE(failed[1].contains(QStringLiteral("no_such_table")));
    EXPECT_TRUE(result->text().contains(QStringLiteral("no_such_table")));
    // The first UPDATE stays done, so entry 1 reads y while entry 2 keeps the z of the first run.
    EXPECT_EQ(titles(), QStringLiteral("y,z,c")) << "the statement after the failing one did not run";
    // The grid is empty after a failed run, and the recorder shows nothing was put up in a box.
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
}

TEST_F(UsabilityTest, LostConnectionIsSaidOnceReadsReconnectWritesNever)
{
    const db::ConnectParams p = test::serverParams();
    // The chained arg calls build user@host:port/database, as the status label writes it.
    const QString where = QStringLiteral("%1@%2:%3/%4").arg(p.user, p.host).arg(p.port).arg(world->name());
    // The label adds an em dash and the connection's state; Reconnect is hidden while connected.
    EXPECT_EQ(state->text(), where + QStringLiteral(" \u2014 connected"));
    EXPECT_FALSE(reconnect->isVisible());

    // A read after the session was killed reconnects by itself, without a word but the state.
    const unsigned long first = m->connection().threadId();
    killMainConnection();
    run(QStringLiteral("SELECT Title FROM quest_template ORDER BY entry"));
    EXPECT_EQ(model->rowCount(), 3) << messages->toPlainText().toStdString();
    EXPECT_NE(m->connection().threadId(), first);
    EXPECT_TRUE(state->text().startsWith(where + QStringLiteral(" \u2014 reconnected at ")))
        << state->text().toStdString();
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();

    // A write is never sent again: it fails, the loss is said once with Reconnect offered.
    killMainConnection();
    // The one question is answered No, so no reconnect happens. The titles stay a,b,c because the
    // write was not sent again.
    ui.answers = {Answer::No};
    run(QStringLiteral("UPDATE quest_template SET Title='w'"));
    EXPECT_EQ(titles(), QStringLiteral("a,b,c"));
    EXPECT_EQ(questions(), 1);
    // The question names the lost connection and ends by asking to reconnect. The label then says
    // the connection is lost, and the Reconnect button shows.
    EXPECT_TRUE(ui.lastText(QStringLiteral("yesno")).contains(where + QStringLiteral(" was lost")))
        << ui.lastText().toStdString();
    EXPECT_TRUE(ui.lastText(QStringLiteral("yesno")).endsWith(QStringLiteral("Reconnect now?")));
    EXPECT_EQ(state->text(), where + QStringLiteral(" \u2014 connection lost"));
    EXPECT_TRUE(reconnect->isVisible());
    EXPECT_FALSE(messages->toPlainText().isEmpty()) << "the tab shows the error too";
    // The same loss is not said again, neither by the tab nor by another action's guard.
    run(QStringLiteral("UPDATE quest_template SET Title='w'"));
    guardAction([this] { m->connection().exec(QStringLiteral("UPDATE quest_template SET Title='w'")); });
    EXPECT_EQ(ui.shown.size(), 1) << ui.lastText().toStdString();
    EXPECT_EQ(titles(), QStringLiteral("a,b,c"));

    // Reconnect in the status bar: the same server and database again.
    reconnect->click();
    EXPECT_EQ(state->text(), where + QStringLiteral(" \u2014 connected"));
    EXPECT_FALSE(reconnect->isVisible());
    run(QStringLiteral("SELECT DATABASE()"));
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->text(0, 0), world->name());
    EXPECT_EQ(titles(), QStringLiteral("a,b,c")) << "nothing ran again";

    // A new loss is said again; Yes reconnects at once.
    killMainConnection();
    // The recorder is cleared so questions() counts only this loss. The answer Yes reconnects
    // right away, yet the UPDATE still did not run.
    ui.clear();
    ui.answers = {Answer::Yes};
    run(QStringLiteral("UPDATE quest_template SET Title='v'"));
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(state->text(), where + QStringLiteral(" \u2014 connected"));
    EXPECT_EQ(titles(), QStringLiteral("a,b,c"));
    // Errors that are not a lost connection are shown as ever.
    ui.clear();
    // A missing table through guardAction gives one message of the kind error, not a reconnect
    // question.
    guardAction([this] { m->connection().exec(QStringLiteral("SELECT * FROM no_such_table")); });
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].kind, QStringLiteral("error"));
}

TEST_F(UsabilityTest, ScriptPageSaysWhatItCopiedAndWhatTheScriptChanged)
{
    // A Script page of its own for the quest editor, given the main window's connection and a
    // script log kept in the program folder.
    binding::ScriptPage page(binding::ScriptPage::Editor::Quest);
    page.setConnection(&m->connection());
    page.setScriptLog(binding::ScriptLog(programDir));
    // Two lines with \r\n endings. The UPDATE is 50 characters and SELECT 1; is 9, and each \r\n
    // counts 2, so 50 + 2 + 9 + 2 = 63 characters; the final line break adds no third line.
    page.setScript(QStringLiteral("UPDATE quest_template SET Title='q' WHERE entry<3;\r\nSELECT 1;\r\n"));
    page.copyButton()->click();
    // What is copied is the page's script itself.
    EXPECT_EQ(ui.clipboard, page.script());
    EXPECT_TRUE(page.log().endsWith(QStringLiteral("Copied 2 line(s), 63 character(s) to the clipboard.")))
        << page.log().toStdString();

    page.setScript(QStringLiteral("UPDATE quest_template SET Title='q' WHERE entry<3;\r\n"
                                  "UPDATE quest_template SET Title='r' WHERE entry=3;\r\n"));
    // A Yes is queued for a question the page may ask before running.
    ui.answers = {Answer::Yes};
    ASSERT_TRUE(page.executeScript()) << page.log().toStdString();
    EXPECT_EQ(titles(), QStringLiteral("q,q,r"));
    // After the run the log holds exactly message 10 of the catalogue. orvLastRun sums both
    // UPDATEs: 2 rows for entry<3 and 1 for entry=3 make 3.
    EXPECT_EQ(page.log(), msg(10));
    EXPECT_TRUE(page.property("orvLastRun").toString().startsWith(QStringLiteral("3 row(s) affected in ")))
        << page.property("orvLastRun").toString().toStdString();
}

namespace {

// The whole program as the entry starts it (every editor), connected to the generated world.
class ProgramTest : public ::testing::Test {
protected:
    // Unlike UsabilityTest, the program folder is the one beside the test binary, where the
    // shipped files are. The whole program starts with every module registered.
    void SetUp() override
    {
        programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        store = test::installTestSettings(dir.path(), ui);
        test::registerAllModules();
        // Registered before app::Program is built, so a connect dialog shown while it starts is
        // filled and connected to the generated world.
        test::answerNext<db::TMeConnectForm>(
            [](db::TMeConnectForm* d) { test::fillAndConnect(d, test::serverParams(), test::genWorldDb()); });
        program = std::make_unique<app::Program>(programDir);
        ASSERT_FALSE(program->isEnding());
        main = &program->mainForm();
        main->resize(1300, 900);
        // The window is made the active one so key clicks reach its shortcuts.
        QApplication::setActiveWindow(main);
        main->activateWindow();
        // What starting recorded is cleared, so each test sees only its own messages.
        ui.clear();
    }
    void TearDown() override { test::endTestProgram(program); }
    void key(int k, Qt::KeyboardModifiers mods)
    {
        // Sends the key to the focused widget, or to the main window when nothing has focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : main;
        QTest::keyClick(target, Qt::Key(k), mods);
    }
    editors::OpenableEditor* editorOf(const QString& kind)
    {
        // Returns the first module that is an OpenableEditor listing kind among its kind names, or
        // nullptr when none does.
        for (const auto& mod : main->modules())
            if (auto* e = dynamic_cast<editors::OpenableEditor*>(mod.get()); e && e->kindNames().contains(kind))
                return e;
        return nullptr;
    }
    // Two quest entries of the generated world.
    QStringList someQuests(int n)
    {
        // Up to n entries, lowest first; fewer when the table holds fewer.
        db::Query q(main->connection(),
                    QStringLiteral("SELECT entry FROM quest_template ORDER BY entry LIMIT %1").arg(n));
        QStringList out;
        while (q.next())
            out << q.text(0);
        return out;
    }

    QTemporaryDir dir;
    QString programDir;
    std::unique_ptr<settings::SettingsStore> store;
    RecordingInteraction ui;
    std::unique_ptr<app::Program> program;
    TMainForm* main = nullptr;
};

} // namespace

TEST_F(ProgramTest, KeysMoveBetweenTabsFromWherever)
{
    QTabWidget* top = main->pageControl1();
    QTabWidget* quest = main->pageControl(QStringLiteral("PageControl2"));
    QTabWidget* creature = main->pageControl(QStringLiteral("PageControl3"));
    // Both tab widgets start at their first page, and the focus sits in a field, so the keys below
    // must work from inside a field.
    top->setCurrentIndex(0);
    quest->setCurrentIndex(0);
    main->page(QStringLiteral("edQuestID"))->setFocus();
    // Ctrl+Tab and Ctrl+PageDown go one page on, and Ctrl+PageUp and Ctrl+Shift+Backtab one back,
    // all on the quest tab widget. PageUp on the first page goes round to the last.
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(quest->currentIndex(), 1);
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(quest->currentIndex(), 2);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(quest->currentIndex(), 1);
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(quest->currentIndex(), 0);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(quest->currentIndex(), quest->count() - 1) << "around the end";
    // Ctrl+digit: the editors in their order; pages without a tab are passed over.
    key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(top->currentWidget(), main->page(QStringLiteral("tsCreature")));
    creature->setCurrentIndex(7); // Skin Loot; the vendor and trainer pages have no tab
    ASSERT_FALSE(creature->isTabVisible(8));
    // From page 7, Ctrl+Tab lands on 10, passing over pages 8 and 9.
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(creature->currentIndex(), 10);
    key(Qt::Key_7, Qt::ControlModifier);
    EXPECT_EQ(top->currentWidget(), main->page(QStringLiteral("tsSQL")));

    // Help lists every shortcut the window has: its menu items' and its own keys.
    QStringList listed;
    {
        // The answer stays registered while this block lasts. It reads each row of the list as
        // keys|description and closes the form.
        test::AnswerDialog<app::TShortcutsForm> answer([&listed](app::TShortcutsForm* f) {
            for (int i = 0; i < f->list()->topLevelItemCount(); ++i)
                listed << f->list()->topLevelItem(i)->text(0) + QLatin1Char('|') + f->list()->topLevelItem(i)->text(1);
            f->accept();
        });
        main->action(QStringLiteral("nShortcuts"))->trigger();
    }
    QStringList expected;
    // Collects every action's shortcut and every QShortcut of the window, in native text.
    for (QAction* a : main->findChildren<QAction*>())
        if (!a->shortcut().isEmpty())
            expected << a->shortcut().toString(QKeySequence::NativeText);
    for (QShortcut* s : main->findChildren<QShortcut*>())
        expected << s->key().toString(QKeySequence::NativeText);
    // More than 15 keys, so the check below cannot pass on a nearly empty list.
    ASSERT_GT(expected.size(), 15);
    for (const QString& k : expected) {
        // A row's first column may hold several keys separated by ", ", and the key must be one of
        // them.
        const bool found = std::any_of(listed.begin(), listed.end(), [&k](const QString& l) {
            return l.section(QLatin1Char('|'), 0, 0).split(QStringLiteral(", ")).contains(k);
        });
        EXPECT_TRUE(found) << k.toStdString() << " is not listed";
    }
    EXPECT_TRUE(listed.contains(QStringLiteral("Ctrl+R|Reconnect"))) << listed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Ctrl+2|Show the tab \"Creature\"")));
}

TEST_F(ProgramTest, PickersOpenReadyForTypingAndEnterPicks)
{
    // A list picker: the search mask has the focus; typing finds, Enter takes the row.
    {
        lookup::TListForm form(main);
        lookup::LookupRows rows;
        rows.append({QStringLiteral("1"), QStringLiteral("Alliance")});
        rows.append({QStringLiteral("2"), QStringLiteral("Horde")});
        rows.append({QStringLiteral("3"), QStringLiteral("Neutral")});
        form.setRows(rows);
        QString focused;
        int result = -1;
        // exec() runs its own event loop until the dialog closes, so the keys are sent from a
        // zero-time timer that fires inside that loop. The focus is read there first.
        QTimer::singleShot(0, &form, [&] {
            QApplication::setActiveWindow(&form);
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // "hor" finds Horde though typed in lower case, and Return accepts the dialog with
            // that row's id 2.
            QTest::keyClicks(form.searchMask(), QStringLiteral("hor"));
            QTest::keyClick(form.searchMask(), Qt::Key_Return);
        });
        result = form.exec();
        EXPECT_EQ(focused, QStringLiteral("edSearchMask"));
        EXPECT_EQ(result, int(QDialog::Accepted));
        EXPECT_EQ(form.selectedId(), QStringLiteral("2"));
        // Enter on the list takes the row the cursor is on.
        QTimer::singleShot(0, &form, [&] {
            form.list()->setFocus();
            form.list()->setCurrentIndex(form.list()->model()->index(2, 0));
            QTest::keyClick(form.list(), Qt::Key_Return);
        });
        EXPECT_EQ(form.exec(), int(QDialog::Accepted));
        EXPECT_EQ(form.selectedId(), QStringLiteral("3"));
    }
    // The drop-down list: Enter takes the selected row into the field and gives the focus back.
    {
        QLineEdit edit(main);
        edit.setObjectName(QStringLiteral("edProbe"));
        edit.show();
        lookup::QuickListHost host;
        lookup::LookupRows rows;
        rows.append({QStringLiteral("0"), QStringLiteral("None")});
        rows.append({QStringLiteral("4"), QStringLiteral("Four")});
        // The quick list opens in the edit's window. Two Down presses end on the second row, so
        // Return puts its id 4 into the field.
        host.open(&edit, rows);
        auto* list = edit.window()->findChild<lookup::TQuickListView*>();
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        // Events are processed so the pick reaches the field before it is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(edit.text(), QStringLiteral("4"));
    }
}

TEST_F(ProgramTest, EveryDialogHasAccessKeys)
{
    db::Connection& conn = main->connection();
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.emplace_back(new db::TMeConnectForm(conn, main->databaseNames(), settings::store()));
    dialogs.emplace_back(new ui::TSettingsForm(settings::appSettings()));
    dialogs.emplace_back(new lookup::TListForm());
    dialogs.emplace_back(new lookup::TUnitFlagsForm());
    dialogs.emplace_back(new dialogs::TItemForm(conn));
    dialogs.emplace_back(new dialogs::TCreatureOrGOForm(conn));
    dialogs.emplace_back(new dialogs::TGUIDForm(conn, dialogs::SpawnTable::Creature));
    dialogs.emplace_back(new app::TShortcutsForm(main));
    for (auto& d : dialogs) {
        SCOPED_TRACE(d->metaObject()->className());
        d->show(); // the letters are given as a dialog shows
        QList<QWidget*> controls;
        // Buttons whose text is marked as data by orvTextIsData, tool buttons and empty texts take
        // no letter. Labels count only with a buddy, which their letter moves the focus to.
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (!b->property("orvTextIsData").toBool() && !b->inherits("QToolButton") && !b->text().isEmpty())
                controls << b;
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->buddy() && !l->property("orvTextIsData").toBool() && !l->text().isEmpty())
                controls << l;
        auto textOf = [](QWidget* w) {
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                return b->text();
            return static_cast<QLabel*>(w)->text();
        };
        // owner maps each lower-cased letter to the text that holds it, so "&Save" and "&Search"
        // in one dialog would fail on s. A '&' at the end of a text has no letter and is passed
        // over.
        QHash<QChar, QString> owner;
        int visibleButtons = 0, withKey = 0;
        for (QWidget* w : controls) {
            const QString t = textOf(w);
            const bool visibleButton = qobject_cast<QAbstractButton*>(w) && w->isVisibleTo(d.get());
            visibleButtons += visibleButton ? 1 : 0;
            const qsizetype at = t.indexOf(QLatin1Char('&'));
            if (at < 0 || at + 1 >= t.size())
                continue;
            withKey += visibleButton ? 1 : 0;
            const QChar c = t[at + 1].toLower();
            EXPECT_FALSE(owner.contains(c)) << "'" << QString(c).toStdString() << "' of " << t.toStdString() << " and "
                                            << owner.value(c).toStdString();
            owner.insert(c, t);
        }
        // At least one visible button, and at least one visible button with a letter, so a dialog
        // without any cannot pass.
        EXPECT_GT(visibleButtons, 0);
        EXPECT_GT(withKey, 0);
        // A control without a letter has none left: every letter of its text is another's.
        for (QWidget* w : controls) {
            const QString t = textOf(w);
            if (t.contains(QLatin1Char('&')))
                continue;
            // A text OK without a letter passes only when o and k both belong to other controls.
            // Letters are compared in lower case.
            for (QChar c : t) {
                if (c.isLetterOrNumber()) {
                    EXPECT_TRUE(owner.contains(c.toLower()))
                        << t.toStdString() << " could have '" << QString(c).toStdString() << "'";
                }
            }
        }
        d->hide();
    }
}

TEST_F(ProgramTest, ManualIsShippedAndShown)
{
    QString shown;
    bool loaded = false;
    {
        // The answer reads the text the browser shows and whether the manual was loaded, then
        // closes the form.
        test::AnswerDialog<app::TManualForm> answer([&](app::TManualForm* f) {
            shown = f->browser()->toPlainText();
            loaded = f->loaded();
            f->accept();
        });
        main->action(QStringLiteral("nManual"))->trigger();
    }
    // The path is printed when the manual was not found beside the program.
    EXPECT_TRUE(loaded) << app::TManualForm::manualPath(programDir).toStdString();
    for (const char* part :
         {"Connecting", "The editors", "Scripts", "Execution", "Undo", "The quest checker", "Keyboard shortcuts"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(part))) << part;
    // A missing manual says where it was looked for.
    app::TManualForm missing(dir.path());
    EXPECT_FALSE(missing.loaded());
    EXPECT_TRUE(missing.browser()->toPlainText().contains(dir.path()));
}

TEST_F(ProgramTest, RecentRecordsReopenWithOneClickAndAreKept)
{
    editors::OpenableEditor* quest = editorOf(QStringLiteral("quest"));
    ASSERT_NE(quest, nullptr);
    const QStringList entries = someQuests(12);
    ASSERT_EQ(entries.size(), 12);
    // Twelve quests are opened one after another, and the entry field shows the last.
    for (const QString& e : entries)
        quest->openRecord(e);
    auto* entry = main->findChild<QLineEdit*>(QStringLiteral("edqtEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), entries.last());

    auto* recent = main->findChild<QMenu*>(QStringLiteral("nRecent"));
    ASSERT_NE(recent, nullptr);
    // aboutToShow is emitted by hand, so the menu is filled as on opening without being shown.
    Q_EMIT recent->aboutToShow();
    QStringList items;
    for (QAction* a : recent->actions())
        if (!a->isSeparator())
            items << a->objectName();
    // Newest first and ten at most: entry 11 heads the list and entry 2 ends it, so entries 0 and
    // 1 dropped out.
    ASSERT_EQ(items.size(), 10) << "the last ten: " << items.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(items.first(), QStringLiteral("nRecent_quest_") + entries.last());
    EXPECT_EQ(items.last(), QStringLiteral("nRecent_quest_") + entries.at(2));
    // Opened again, a record moves to the top instead of being listed twice.
    main->pageControl1()->setCurrentIndex(5);
    recent->findChild<QAction*>(QStringLiteral("nRecent_quest_") + entries.at(5))->trigger();
    EXPECT_EQ(entry->text(), entries.at(5));
    EXPECT_EQ(main->pageControl1()->currentWidget(), main->page(QStringLiteral("tsQuest")));
    Q_EMIT recent->aboutToShow();
    QStringList again;
    for (QAction* a : recent->actions())
        if (!a->isSeparator())
            again << a->objectName();
    EXPECT_EQ(again.size(), 10);
    // The record reopened now heads the list, once only, and the list keeps ten items.
    EXPECT_EQ(again.first(), QStringLiteral("nRecent_quest_") + entries.at(5));
    EXPECT_EQ(again.count(again.first()), 1);
    // Kept in the settings store.
    const QString stored = store->readString(QStringLiteral("Recent"), QStringLiteral("quest")).value_or(QString());
    EXPECT_TRUE(stored.startsWith(entries.at(5) + QLatin1Char('\t'))) << stored.toStdString();
}

TEST_F(ProgramTest, SwitchingTheLanguageBackLeavesNothingOfTheOldOne)
{
    QWidget* search = main->page(QStringLiteral("tsSearch"));
    auto* count = search->findChild<QLabel*>(QStringLiteral("StatusBarPanel0"));
    ASSERT_NE(count, nullptr);
    auto* state = main->findChild<QLabel*>(QStringLiteral("lbConnectionState"));
    // A search over quest ids 1 to 100000 fills the count label. Its English text and the
    // connection label are kept for comparing.
    search->findChild<QLineEdit*>(QStringLiteral("edQuestID"))->setText(QStringLiteral("1-100000"));
    search->findChild<QPushButton*>(QStringLiteral("btSearch"))->click();
    ASSERT_TRUE(count->text().startsWith(QStringLiteral("Quests found: "))) << count->text().toStdString();
    const QString english = count->text();
    const QString englishState = state->text();

    // The same three steps each time: the setting, the data module, the main window.
    auto switchTo = [this](const char* language) {
        settings::setLanguage(settings::appSettings(), QString::fromLatin1(language));
        program->dm().applyLanguage();
        translate::translateForm(main);
    };
    switchTo("German");
    EXPECT_TRUE(count->text().startsWith(QStringLiteral("Gefundene Quests: "))) << count->text().toStdString();
    EXPECT_TRUE(state->text().endsWith(QStringLiteral("verbunden"))) << state->text().toStdString();
    switchTo("Default");
    // Back on Default, both labels must read exactly as before, so no German part stays.
    EXPECT_EQ(count->text(), english);
    EXPECT_EQ(state->text(), englishState);
    // A text only the old language had goes back to the program's own.
    auto* execute = main->findChild<QPushButton*>(QStringLiteral("btSQLOpen"));
    switchTo("German");
    EXPECT_EQ(execute->text(), QStringLiteral("Ausführen"));
    // An empty TTranslate holds no entry, so the window falls back to its own texts and shows
    // Execute again.
    translate::TTranslate none;
    translate::translateForm(main, translate::SectionMain, none);
    EXPECT_EQ(execute->text(), QStringLiteral("Execute"));
    // "(expression)" speaks the language too.
    switchTo("German");
    // sectionText asks the main section for ScriptDiffExpression, with an empty default, and gets
    // the German text.
    EXPECT_EQ(translate::sectionText(translate::SectionMain, QStringLiteral("ScriptDiffExpression"), QString()),
              QStringLiteral("(Ausdruck)"));
    // Leaves the language setting on Default when the test ends.
    switchTo("Default");
}

TEST_F(ProgramTest, TypingOverAResultListShowsOnlyTheRowsHoldingTheText)
{
    main->pageControl1()->setCurrentWidget(main->page(QStringLiteral("tsQuest")));
    QWidget* questPage = main->page(QStringLiteral("tsQuest"));
    auto* list = main->findChild<binding::RowListView*>(QStringLiteral("lvQuest"));
    // The search button is looked up beside the list, in the list's parent.
    auto* search = list ? list->parentWidget()->findChild<QPushButton*>(QStringLiteral("btSearch")) : nullptr;
    auto* filter = main->findChild<QLineEdit*>(QStringLiteral("lvQuestFilter"));
    auto* count = main->findChild<QLabel*>(QStringLiteral("lvQuestFilterCount"));
    ASSERT_TRUE(questPage && search && list && filter && count);
    // The whole table listed (the empty-filter question answered Yes).
    ui.answers.push_back(Answer::Yes);
    search->click();
    const int all = list->rows().rowCount();
    ASSERT_GT(all, 20);
    // A title of the generated world, typed in another letter case: only rows holding it.
    const QString title = list->rows().cell(7, 1);
    const QString typed = title.left(std::min<qsizetype>(title.size(), 12)).toUpper();
    QTest::keyClicks(filter, typed);
    int shown = 0;
    // Each row must be hidden exactly when none of its cells holds the typed text, in any letter
    // case.
    for (int r = 0; r < all; ++r) {
        bool holds = false;
        for (int c = 0; c < list->rows().columnCount(); ++c)
            holds = holds || list->rows().cell(r, c).contains(typed, Qt::CaseInsensitive);
        EXPECT_EQ(list->isRowHidden(r, QModelIndex()), !holds) << r;
        shown += holds ? 1 : 0;
    }
    // At least one row was hidden, and the count label reads shown / all, for example 3 / 40.
    EXPECT_LT(shown, all);
    EXPECT_EQ(count->text(), QStringLiteral("%1 / %2").arg(shown).arg(all));
    // The first row shown is selected and Enter opens it.
    const int first = list->firstShownRow();
    ASSERT_GE(first, 0);
    EXPECT_EQ(list->selectedRow(), first);
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(main->findChild<QLineEdit*>(QStringLiteral("edqtEntry"))->text(), list->rows().cell(first, 0));
    // The filter holds when the list is filled again; Escape shows every row.
    main->findChild<QTabWidget*>(QStringLiteral("PageControl2"))->setCurrentIndex(0);
    ui.answers.push_back(Answer::Yes);
    search->click();
    EXPECT_EQ(list->shownRowCount(), shown);
    // Escape clears the filter: every row shows and the count label empties.
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_EQ(list->shownRowCount(), all);
    EXPECT_TRUE(count->text().isEmpty());
    // A text no row holds: nothing shown, nothing selected, Enter opens nothing.
    QTest::keyClicks(filter, QStringLiteral("no such text anywhere"));
    EXPECT_EQ(list->shownRowCount(), 0);
    EXPECT_EQ(list->selectedRow(), -1);
}
