// The binding's widgets offscreen, by control name: the editor set over a widget tree (kinds,
// names ignoring case, memo line breaks, labels, untouched editors writing their stored
// value), the row-list view with its enable rules, and the Script page (copy, execute with
// message 9, the log memo, the script log).
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "binding/FieldBinding.h"
#include "binding/RecordScript.h"
#include "binding/RowListScripts.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "support/TestDb.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>
#include <QHeaderView>
#include <QTextLayout>
#include <QTextBlock>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>

using namespace orv;
using namespace orv::binding;
using orv::test::ScratchDatabase;

namespace {

// Fixture that installs `ui` as the interaction for every test, so confirmations, errors and
// clipboard writes are recorded instead of shown. TearDown removes it before the member `ui` is
// destroyed, so no later code can reach a dead object.
class BindingGui : public ::testing::Test {
protected:
    void SetUp() override { setInteraction(&ui); }
    void TearDown() override { setInteraction(nullptr); }
    // Tests queue answers in `answers` and read back what was asked or copied through `lastText`
    // and `clipboard`.
    RecordingInteraction ui;
};

// Creates a child of `parent`, owned by it, and gives it the object name that the editor set and
// the tests look controls up by. The name goes through Latin-1, so only ASCII names belong here.
template<class W> W* add(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

using test::scalar;
using test::scalarMarked;

} // namespace

// The editor set collects editors from the widget tree by object name and sorts them into kinds.
// Lookups ignore letter case.
TEST_F(BindingGui, WidgetEditorSetFindsEditorsByName)
{
    QWidget root;
    // The label's text is exactly the editor's name, and the title editor is its buddy.
    // `setLabelsFromNames` rewrites that text at the end of the test.
    auto* title = add<QLineEdit>(&root, "edqtTitle");
    auto* label = add<QLabel>(&root, "lbTitle");
    label->setText(QStringLiteral("edqtTitle"));
    label->setBuddy(title);
    auto* picker = add<QLineEdit>(&root, "edqtSrcSpell");
    // A line edit with a trailing action counts as a ButtonLine. So does the one below that only
    // carries the "sideButton" property.
    picker->addAction(new QAction(picker), QLineEdit::TrailingPosition);
    auto* marked = add<QLineEdit>(&root, "edqtZoneOrSort");
    marked->setProperty("sideButton", true);
    auto* details = add<QPlainTextEdit>(&root, "edqtDetails");
    auto* rich = add<QTextEdit>(&root, "edqtObjectives");
    auto* check = add<QCheckBox>(&root, "cbctRacialLeader");
    add<QSpinBox>(&root, "spin"); // its inner edit is no editor
    // The push button is not collected, so `kind` answers None for it.
    add<QPushButton>(&root, "btSomething");
    auto* lv = new RowListView(10, &root);
    lv->setObjectName(QStringLiteral("lvcoCreatureLoot"));

    // `names` holds only the editors, in creation order. The label, spin box, button and list view
    // are all absent, and lists are reached only through `list`.
    WidgetEditorSet e(&root);
    EXPECT_EQ(e.names(),
              (QStringList{"edqtTitle", "edqtSrcSpell", "edqtZoneOrSort", "edqtDetails", "edqtObjectives",
                           "cbctRacialLeader"}));
    // Upper-case and lower-case spellings both resolve, which shows that name lookup ignores case.
    EXPECT_EQ(e.kind(QStringLiteral("EDQTTITLE")), EditorKind::Line);
    EXPECT_EQ(e.kind(QStringLiteral("edqtsrcspell")), EditorKind::ButtonLine);
    EXPECT_EQ(e.kind(QStringLiteral("edqtZoneOrSort")), EditorKind::ButtonLine);
    EXPECT_EQ(e.kind(QStringLiteral("edqtDetails")), EditorKind::Memo);
    EXPECT_EQ(e.kind(QStringLiteral("edqtObjectives")), EditorKind::Memo);
    EXPECT_EQ(e.kind(QStringLiteral("cbctracialleader")), EditorKind::Check);
    EXPECT_EQ(e.kind(QStringLiteral("btSomething")), EditorKind::None);
    // `list` returns the view's own row model, found by name with case ignored as well.
    EXPECT_EQ(e.list(QStringLiteral("LVCOCREATURELOOT")), &lv->rows());

    // Memos read and write their lines with CR LF; other characters stay as typed.
    e.setText(QStringLiteral("edqtDetails"), QStringLiteral("a\r\nb\u00a0c"));
    // `setText` turns CR LF into the widget's single line break. Only the first three characters
    // are compared, and they cover that converted break.
    EXPECT_EQ(details->toPlainText().left(3), QStringLiteral("a\nb"));
    // `text` gives back CR LF and the untouched U+00A0, so setting and reading a memo round-trips.
    EXPECT_EQ(e.text(QStringLiteral("edqtDetails")), QStringLiteral("a\r\nb\u00a0c"));
    // A rich-text memo filled directly through the widget also reads back with CR LF.
    rich->setPlainText(QStringLiteral("x\ny"));
    EXPECT_EQ(e.text(QStringLiteral("edqtObjectives")), QStringLiteral("x\r\ny"));
    e.setChecked(QStringLiteral("cbctRacialLeader"), true);
    EXPECT_TRUE(check->isChecked());

    // The label whose text was "edqtTitle" becomes "Title", which is the name without its "edqt"
    // prefix.
    setLabelsFromNames(e);
    EXPECT_EQ(label->text(), QStringLiteral("Title"));
}

// A record loaded into untouched editors must yield no UPDATE, and a REPLACE of it must write back
// the same bytes. This covers NULL, a literal "$B", CR LF, a lone LF and a tab.
TEST_F(BindingGui, UntouchedWidgetsWriteTheStoredRow)
{
    ScratchDatabase db(test::worldDb());
    db::Connection& c = db.conn();
    // The doubled backslashes reach the server as \r, \n and \t escapes. Details therefore holds
    // CR LF, EndText holds LF and a tab, and Objectives is NULL.
    c.exec(QStringLiteral("INSERT INTO quest_template (entry, Title, Details, Objectives, EndText) VALUES "
                          "(9, 'Go$Bnow', 'raw\\r\\nbreak', NULL, 'lone\\nfeed\\ttab')"));
    QWidget root;
    add<QLineEdit>(&root, "edqtentry");
    auto* title = add<QLineEdit>(&root, "edqtTitle");
    add<QPlainTextEdit>(&root, "edqtDetails");
    add<QPlainTextEdit>(&root, "edqtObjectives");
    add<QPlainTextEdit>(&root, "edqtEndText");
    WidgetEditorSet e(&root);
    {
        db::Query q(c, QStringLiteral("SELECT * FROM quest_template WHERE entry = 9"));
        ASSERT_TRUE(q.next());
        // With prefix "qt", column X is read into the editor "edqtX". For example, Title fills
        // edqtTitle and entry fills edqtentry.
        loadRecordIntoEditors(q, e, QStringLiteral("qt"));
    }
    // Nothing was edited, so the Update style produces an empty script.
    EXPECT_EQ(buildRecordScript(c, e, QStringLiteral("qt"), SqlSyntaxStyle::Update).script, QString());
    // Replace writes the whole row even when nothing changed. Running it therefore tests that the
    // stored text survives the trip through the widgets.
    const BuiltScript s = buildRecordScript(c, e, QStringLiteral("qt"), SqlSyntaxStyle::Replace);
    const ExecuteResult r = executeScript(c, s.script, ScriptLog(QDir::tempPath()));
    ASSERT_TRUE(r.ok) << r.logText.toStdString();
    // CONCAT_WS skips NULL arguments, so IFNULL keeps Objectives in the joined string. The
    // expected text shows CR LF, the lone LF and the tab unchanged.
    EXPECT_EQ(scalarMarked(c,
                           QStringLiteral("SELECT CONCAT_WS('|', Title, Details, IFNULL(Objectives, 'NULL'), EndText) "
                                          "FROM quest_template WHERE entry = 9")),
              QStringLiteral("Go$Bnow|raw\r\nbreak|NULL|lone\nfeed\ttab"));
    // A change typed by the user is written by the text rules.
    title->setText(QStringLiteral("New"));
    // After only the title is typed over, the Update names only that column, keyed by entry 9.
    EXPECT_EQ(buildRecordScript(c, e, QStringLiteral("qt"), SqlSyntaxStyle::Update).script,
              QStringLiteral("UPDATE `quest_template` SET `Title` = 'New' WHERE `entry` = 9;"));
}

// The row-list view shows the RowList model and drives the enabled state of its Update and Delete
// buttons from the selection.
TEST_F(BindingGui, RowListViewSelectionAndButtons)
{
    QWidget root;
    auto* lv = new RowListView(10, &root);
    lv->setObjectName(QStringLiteral("lvcoCreatureLoot"));
    auto* update = add<QPushButton>(&root, "btCreatureLootUpdate");
    auto* del = add<QPushButton>(&root, "btCreatureLootDel");
    // After binding, both buttons follow the selection. With no rows there is nothing selected, so
    // Update starts disabled.
    lv->bindButtons(update, del);
    EXPECT_FALSE(update->isEnabled());
    QWidget editorsRoot;
    // One line edit for each loot column, named "edco" followed by the column name, as
    // `showListRow` and `updateListRow` expect with the "edco" prefix.
    for (const QString& col : lootColumns())
        add<QLineEdit>(&editorsRoot, ("edco" + col).toLatin1().constData());
    WidgetEditorSet e(&editorsRoot);
    QList<int> shown;
    // The slot records each selected row and copies the current row into the editors, the way a
    // form would react.
    QObject::connect(lv, &RowListView::rowSelected, [&](int row) {
        shown << row;
        showListRow(e, QStringLiteral("edco"), lv->rows());
    });

    RowList& rows = lv->rows();
    rows.appendRow({"1", "10", "5"});
    rows.appendRow({"1", "20", "7.5"});
    // Captions are set after the rows and become the header texts. Here only two captions are
    // given.
    rows.setCaptions({"entry", "item"});
    EXPECT_EQ(lv->model()->rowCount(), 2);
    EXPECT_EQ(lv->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("item"));
    // Index (1, 2) is the third cell of the second row, "7.5".
    EXPECT_EQ(lv->model()->index(1, 2).data().toString(), QStringLiteral("7.5"));

    // Selecting row 1 enables both buttons, sets `currentRow` and emits `rowSelected` exactly
    // once.
    lv->selectRow(1);
    EXPECT_TRUE(update->isEnabled() && del->isEnabled());
    EXPECT_EQ(rows.currentRow(), 1);
    EXPECT_EQ(shown, QList<int>{1});
    // The item cell of row 1 ("20") arrived in its editor through the slot.
    EXPECT_EQ(e.text(QStringLiteral("edcoitem")), QStringLiteral("20"));

    // Update changes only the selected row; the view shows it.
    e.setText(QStringLiteral("edcoitem"), QStringLiteral("21"));
    // `updateListRow` writes the editors into the current row only, so row 1 becomes 21 and row 0
    // keeps 10.
    updateListRow(e, QStringLiteral("edco"), rows);
    EXPECT_EQ(lv->model()->index(1, 1).data().toString(), QStringLiteral("21"));
    EXPECT_EQ(lv->model()->index(0, 1).data().toString(), QStringLiteral("10"));

    // Deleting the selected row leaves nothing selected and the buttons disabled.
    deleteListRow(rows);
    // One row remains, the selection is -1, and both buttons are disabled again.
    EXPECT_EQ(lv->model()->rowCount(), 1);
    EXPECT_EQ(lv->selectedRow(), -1);
    EXPECT_FALSE(update->isEnabled() || del->isEnabled());

    lv->selectRow(0);
    EXPECT_TRUE(del->isEnabled());
    rows.clear(); // ClearEditors empties the list
    EXPECT_EQ(lv->model()->rowCount(), 0);
    EXPECT_FALSE(del->isEnabled());
    // `clear` also resets the current row to -1.
    EXPECT_EQ(rows.currentRow(), -1);
}

// Each editor kind builds its Script page with fixed object names for the page, both memos and
// both buttons, and with fixed button captions.
TEST_F(BindingGui, ScriptPageNamesAndBuiltScripts)
{
    using E = ScriptPage::Editor;
    // Expected object names for each editor kind, in the order page, script memo, log memo, copy
    // button, execute button.
    const struct {
        E editor;
        const char* page;
        const char* script;
        const char* log;
        const char* copy;
        const char* exec;
    } cases[] = {
        {E::Quest, "tsScriptTab", "meqtScript", "meqtLog", "btCopyToClipboard", "btExecuteScript"},
        {E::Creature, "tsCreatureScript", "mectScript", "mectLog", "btCopyToClipboardCreature",
         "btExecuteCreatureScript"},
        {E::GameObject, "tsGOScript", "megoScript", "megoLog", "btCopyToClipboardGO", "btExecuteGOScript"},
        {E::Item, "tsItemScript", "meitScript", "meitLog", "btCopyToClipboardItem", "btExecuteItemScript"},
        {E::Other, "tsOtherScript", "meotScript", "meotLog", "btCopyToClipboardOther", "btExecuteOtherScript"},
        {E::Character, "tsCharacterScript", "mehtScript", "mehtLog", "btCopyToClipboardChar", "btExecuteScriptChar"},
    };
    // Each page is a fresh top-level widget, destroyed at the end of its iteration.
    for (const auto& c : cases) {
        ScriptPage page(c.editor);
        EXPECT_EQ(page.objectName(), QString::fromLatin1(c.page));
        EXPECT_EQ(page.scriptMemo()->objectName(), QString::fromLatin1(c.script));
        EXPECT_EQ(page.logMemo()->objectName(), QString::fromLatin1(c.log));
        EXPECT_EQ(page.copyButton()->objectName(), QString::fromLatin1(c.copy));
        EXPECT_EQ(page.executeButton()->objectName(), QString::fromLatin1(c.exec));
        EXPECT_EQ(page.copyButton()->text(), QStringLiteral("Copy script to clipboard"));
        EXPECT_EQ(page.executeButton()->text(), QStringLiteral("Execute script"));
    }

    // The memos are editors of ClearEditors (prefix "me" + kind letter + "t").
    QWidget root;
    // The page is parented to `root` so that the editor set built over `root` below contains its
    // memos.
    auto* page = new ScriptPage(E::Creature, &root);
    // With the first field true, the script replaces the memo and the warnings are joined with CR
    // LF into the log memo ("w1\r\nw2").
    page->showBuilt({true, QStringLiteral("SELECT 1;\r\n"), {QStringLiteral("w1"), QStringLiteral("w2")}});
    EXPECT_EQ(page->script(), QStringLiteral("SELECT 1;\r\n"));
    EXPECT_EQ(page->log(), QStringLiteral("w1\r\nw2"));
    page->showBuilt({false, QString(), {}}); // no key: the script stays
    EXPECT_EQ(page->script(), QStringLiteral("SELECT 1;\r\n"));
    EXPECT_EQ(page->log(), QString());
    // The editor set is built after the page exists, so the "mect" memos are part of it.
    WidgetEditorSet e(&root);
    page->setLog(QStringLiteral("x"));
    // Clearing the Creature editors empties both memos, even the log that was just set to "x".
    clearEditors(e, EntityKind::Creature);
    EXPECT_EQ(page->script(), QString());
    EXPECT_EQ(page->log(), QString());

    // The page learns which page the user came from whenever it is shown.
    QTabWidget tabs;
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs.addTab(first, QStringLiteral("Template"));
    tabs.addTab(second, QStringLiteral("Loot"));
    auto* scriptTab = new ScriptPage(E::Creature);
    tabs.addTab(scriptTab, QStringLiteral("Script"));
    QList<QWidget*> cameFrom;
    // The callback receives the widget that was current before the script tab was entered, each
    // time the tab is entered.
    scriptTab->followTabs(&tabs, [&](QWidget* w) { cameFrom << w; });
    tabs.setCurrentWidget(scriptTab);
    tabs.setCurrentWidget(second);
    tabs.setCurrentWidget(scriptTab);
    // Only the two entries onto the script tab report. Leaving it for `second` reports nothing.
    EXPECT_EQ(cameFrom, (QList<QWidget*>{first, second}));

    // Copy: the whole memo, then nothing selected and the caret at the start.
    page->setScript(QStringLiteral("A;\r\nB;"));
    page->scriptMemo()->selectAll();
    page->copyButton()->click();
    // The copy goes through the recording interaction, not the system clipboard.
    EXPECT_EQ(ui.clipboard, QStringLiteral("A;\r\nB;"));
    EXPECT_FALSE(page->scriptMemo()->textCursor().hasSelection());
    EXPECT_EQ(page->scriptMemo()->textCursor().position(), 0);
    // An empty memo copies an empty string and replaces what the clipboard held before.
    page->setScript(QString());
    page->copyButton()->click();
    EXPECT_EQ(ui.clipboard, QString());
}

TEST_F(BindingGui, ScriptPageExecutes)
{
    // A scratch database with no schema, in which the test creates its own table.
    ScratchDatabase db;
    db::Connection& c = db.conn();
    // InnoDB is transactional. The failing script below leaves the count at 2, which needs its
    // first insert to be undone.
    c.exec(QStringLiteral("CREATE TABLE t (id INT PRIMARY KEY, txt TEXT) ENGINE=InnoDB"));
    QTemporaryDir programDir;
    ScriptPage page(ScriptPage::Editor::Quest);
    page.setConnection(&c);
    // The script log is written into the temporary program folder. `primaryPath` is the file
    // checked below.
    page.setScriptLog(ScriptLog(programDir.path()));
    QList<bool> results;
    QObject::connect(&page, &ScriptPage::scriptExecuted, [&](bool ok) { results << ok; });
    const QString logFile = ScriptLog(programDir.path()).primaryPath();

    // No and Cancel: nothing happens.
    page.setScript(QStringLiteral("INSERT INTO t VALUES (1, 'a');"));
    page.setLog(QStringLiteral("warnings"));
    // Each click uses one queued answer. No and then Cancel both decline, so the script never
    // runs.
    ui.answers = {Answer::No, Answer::Cancel};
    page.executeButton()->click();
    page.executeButton()->click();
    EXPECT_EQ(ui.lastText(QStringLiteral("confirm")), QStringLiteral("Are you sure to execute this script?"));
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT COUNT(*) FROM t")), QStringLiteral("0"));
    // A declined run leaves the log memo as it was and does not emit `scriptExecuted`.
    EXPECT_EQ(page.log(), QStringLiteral("warnings"));
    EXPECT_TRUE(results.isEmpty());

    // Yes runs the memo as edited by hand.
    page.scriptMemo()->setPlainText(
        QStringLiteral("INSERT INTO t VALUES (2, 'semi;colon');\nINSERT INTO t VALUES (3, 'b');"));
    // The answer queue is empty now and the script runs, so this confirmation is accepted.
    page.executeButton()->click();
    EXPECT_EQ(page.log(), QStringLiteral("Script executed successfully."));
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT GROUP_CONCAT(txt ORDER BY id) FROM t")),
              QStringLiteral("semi;colon,b"));
    QFile f(logFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log file ends with the run's statements, each ending in CR LF even though the memo used
    // LF.
    EXPECT_TRUE(f.readAll().endsWith("INSERT INTO t VALUES (2, 'semi;colon');\r\nINSERT INTO t VALUES (3, 'b');\r\n"));
    f.close();

    // A failing statement: the server's text, nothing applied, no message box, no log entry.
    const qint64 logSize = QFileInfo(logFile).size();
    page.setScript(QStringLiteral("INSERT INTO t VALUES (4, 'c');\r\nINSERT INTO t VALUES (2, 'dup');"));
    page.executeButton()->click();
    EXPECT_TRUE(page.log().contains(QStringLiteral("Duplicate entry"))) << page.log().toStdString();
    // The count stays at 2 (ids 2 and 3): the insert of id 4 that came before the duplicate was
    // undone.
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT COUNT(*) FROM t")), QStringLiteral("2"));
    EXPECT_EQ(QFileInfo(logFile).size(), logSize);
    EXPECT_TRUE(ui.lastText(QStringLiteral("error")).isEmpty());
    // `scriptExecuted` fires once for each run that got past the confirmation: true for the good
    // one, false for the failed one.
    EXPECT_EQ(results, (QList<bool>{true, false}));

    // The program folder cannot take the log: the per-user folder does, and the log says so.
    QTemporaryDir dataHome;
    // XDG_DATA_HOME moves the per-user data folder, which QStandardPaths uses on Linux, into a
    // temporary folder.
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    // The program folder now points at a folder that does not exist, so the log cannot be written
    // there.
    page.setScriptLog(ScriptLog(programDir.filePath(QStringLiteral("missing"))));
    page.setScript(QStringLiteral("INSERT INTO t VALUES (5, 'e');"));
    page.executeButton()->click();
    // The log memo keeps the success line first and then names the per-user folder that took the
    // log.
    EXPECT_TRUE(page.log().startsWith(QStringLiteral("Script executed successfully.\r\n")));
    EXPECT_TRUE(page.log().contains(dataHome.path())) << page.log().toStdString();

    // Neither folder: the database work stays, the failure is the action's error.
    qputenv("XDG_DATA_HOME", logFile.toUtf8() + "/not-a-folder");
    page.setScript(QStringLiteral("INSERT INTO t VALUES (6, 'f');"));
    page.executeButton()->click();
    // The variable is removed right after the click, so the rest of the test uses the normal data
    // folder.
    qunsetenv("XDG_DATA_HOME");
    // Four rows: 2 and 3 from the good run, then 5 and 6. Id 4 was rolled back, and id 1 was never
    // run.
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT COUNT(*) FROM t")), QStringLiteral("4"));
    // The action's error names the log file that could not be written.
    EXPECT_TRUE(ui.lastText(QStringLiteral("error")).contains(QStringLiteral("Log_1_2_51.sql")));
    // The database part succeeded, so the memo reports only success.
    EXPECT_EQ(page.log(), QStringLiteral("Script executed successfully."));

    // Without a connection the action reports it instead of crashing.
    ScriptPage lonely(ScriptPage::Editor::Item);
    lonely.executeButton()->click();
    EXPECT_FALSE(ui.lastText(QStringLiteral("error")).isEmpty());
}

// Texts with lone LF, lone CR, CR LF, U+2029 and "$B" through memos, every script style and
// the Script page: an untouched quest is written back byte for byte, the styles agree, and
// the script log replays to the same bytes.
TEST_F(BindingGui, LineBreaksSurviveEveryStyleAndThePage)
{
    ScratchDatabase db(test::worldDb());
    db::Connection& c = db.conn();
    // U+2029 (paragraph separator) built from its code point.
    const QString para = QString(QChar(0x2029));
    // Details holds a lone CR and then CR LF. Objectives holds a lone CR, and OfferRewardText ends
    // in two LFs. EndText holds U+2029 through `stringLiteral`. RequestItemsText mixes LF, CR LF
    // and CR and ends in "$B".
    c.exec(QStringLiteral("INSERT INTO quest_template (entry, Title, Details, Objectives, OfferRewardText, EndText, "
                          "RequestItemsText) "
                          "VALUES (9, 'Go$Bnow', 'cr\\rlf\\r\\nx', 'a\\rb', 'idea!\\n\\n', %1, 'mixed\\n\\r\\n\\r$B')")
               .arg(db::stringLiteral(QStringLiteral("p") + para + QStringLiteral("q"))));
    // Comparing HEX dumps makes every byte count, so a CR turned into LF or a dropped trailing
    // break would show.
    const QString hexQuery =
        QStringLiteral("SELECT CONCAT_WS('|', HEX(Title), HEX(Details), HEX(Objectives), HEX(OfferRewardText), "
                       "HEX(EndText), HEX(RequestItemsText)) FROM quest_template WHERE entry = 9");
    const QString original = scalar(c, hexQuery);
    QWidget root;
    add<QLineEdit>(&root, "edqtentry");
    add<QLineEdit>(&root, "edqtTitle");
    for (const char* memo :
         {"edqtDetails", "edqtObjectives", "edqtOfferRewardText", "edqtEndText", "edqtRequestItemsText"})
        add<QPlainTextEdit>(&root, memo);
    WidgetEditorSet e(&root);
    {
        db::Query q(c, QStringLiteral("SELECT * FROM quest_template WHERE entry = 9"));
        ASSERT_TRUE(q.next());
        loadRecordIntoEditors(q, e, QStringLiteral("qt"));
    }
    QTemporaryDir programDir;
    ScriptPage page(ScriptPage::Editor::Quest);
    page.setConnection(&c);
    page.setScriptLog(ScriptLog(programDir.path()));
    // The loaded row is untouched, so the Update style builds nothing.
    EXPECT_EQ(buildRecordScript(c, e, QStringLiteral("qt"), SqlSyntaxStyle::Update).script, QString());
    // Both full-row styles are run through the page. After each one, the stored bytes must still
    // equal the original dump.
    for (SqlSyntaxStyle style : {SqlSyntaxStyle::Replace, SqlSyntaxStyle::DeleteInsert}) {
        const BuiltScript s = buildRecordScript(c, e, QStringLiteral("qt"), style);
        page.setScript(s.script);
        EXPECT_EQ(page.script(), s.script);
        // Each run consumes one Yes answer.
        ui.answers = {Answer::Yes};
        page.executeButton()->click();
        ASSERT_EQ(page.log(), QStringLiteral("Script executed successfully.")) << s.script.toStdString();
        EXPECT_EQ(scalar(c, hexQuery), original) << s.script.toStdString();
    }
    // The log's block, run again, gives the same bytes: its literals hold escapes, not raw breaks.
    QFile f(ScriptLog(programDir.path()).primaryPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(f.readAll());
    const QString lastBlock = logged.mid(logged.lastIndexOf(QStringLiteral("-- ")));
    const ExecuteResult replay =
        executeScript(c, lastBlock.mid(lastBlock.indexOf(QStringLiteral("\r\n")) + 2), ScriptLog(programDir.path()));
    ASSERT_TRUE(replay.ok) << replay.logText.toStdString();
    EXPECT_EQ(scalar(c, hexQuery), original);

    // A script set with raw line breaks inside a literal runs exactly as set while unedited.
    page.setScript(QStringLiteral("UPDATE quest_template SET EndText = 'x\ny\rz\r\nw' WHERE entry = 9;"));
    ui.answers = {Answer::Yes};
    page.executeButton()->click();
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT HEX(EndText) FROM quest_template WHERE entry = 9")),
              QString::fromLatin1(QByteArray("x\ny\rz\r\nw").toHex().toUpper()));

    // Editing one memo writes only that text, with the user's line breaks as "$B".
    WidgetEditorSet again(&root);
    {
        db::Query q(c, QStringLiteral("SELECT * FROM quest_template WHERE entry = 9"));
        ASSERT_TRUE(q.next());
        loadRecordIntoEditors(q, again, QStringLiteral("qt"));
    }
    // The user's CR LF is written as "$B" in the only changed column.
    again.setText(QStringLiteral("edqtObjectives"), QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(buildRecordScript(c, again, QStringLiteral("qt"), SqlSyntaxStyle::Update).script,
              QStringLiteral("UPDATE `quest_template` SET `Objectives` = 'one$Btwo' WHERE `entry` = 9;"));
}

// A build that fails empties the script memo, so Execute has nothing stale to run, and the log
// memo says why; the error still reaches the user.
TEST_F(BindingGui, FailedBuildEmptiesTheScript)
{
    ScriptPage page(ScriptPage::Editor::Quest);
    page.setScript(QStringLiteral("DELETE FROM quest_template;"));
    // `runBuild` lets the error propagate, but first it empties the script memo and writes the
    // message into the log memo.
    EXPECT_THROW(page.runBuild([] {
        throw OrvError(QStringLiteral("edssx (column x of quest_start_scripts): '1,5' is not a number"));
    }),
                 OrvError);
    EXPECT_EQ(page.script(), QString());
    EXPECT_TRUE(page.log().contains(QStringLiteral("'1,5' is not a number")));
    // Execute is disabled whenever the script memo is empty.
    EXPECT_FALSE(page.executeButton()->isEnabled()) << "nothing stale to run";
    // A build that succeeds leaves whatever its callback put in the memo and enables Execute.
    page.runBuild([&] { page.setScript(QStringLiteral("SELECT 1;")); });
    EXPECT_EQ(page.script(), QStringLiteral("SELECT 1;"));
    EXPECT_TRUE(page.executeButton()->isEnabled());
    // Emptying the memo through `setScript` disables Execute as well.
    page.setScript(QString());
    EXPECT_FALSE(page.executeButton()->isEnabled());

    // A page shown while a build is held builds nothing (a full script's button shows its own).
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Loot"));
    auto* scriptTab = new ScriptPage(ScriptPage::Editor::Item);
    tabs.addTab(scriptTab, QStringLiteral("Script"));
    int built = 0;
    scriptTab->followTabs(&tabs, [&](QWidget*) { ++built; });
    {
        // While the hold lives, entering the script tab does not call the `followTabs` callback.
        // After the hold's scope ends, the next entry does.
        ScriptPage::BuildHold hold;
        tabs.setCurrentWidget(scriptTab);
    }
    EXPECT_EQ(built, 0);
    // The tab is left and entered again, so the callback runs exactly once.
    tabs.setCurrentIndex(0);
    tabs.setCurrentWidget(scriptTab);
    EXPECT_EQ(built, 1);
}

// The script memo wraps at the widget width, and the highlighter colours keywords, names, texts
// and numbers without changing the text.
TEST_F(BindingGui, TheScriptWrapsAndIsHighlighted)
{
    ScriptPage page(ScriptPage::Editor::Creature);
    EXPECT_EQ(page.scriptMemo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    page.setScript(QStringLiteral("REPLACE INTO `creature_template` (`entry`, `name`) VALUES (5, 'x');\r\n"));
    // All the positions checked lie in the first line of the script, so only the first block's
    // layout formats are read.
    const QTextBlock block = page.scriptMemo()->document()->firstBlock();
    // Returns the format of the layout range covering `position`, or a default format when none
    // does. That way uncoloured text compares equal to `plain`.
    auto formatAt = [&](int position) {
        for (const QTextLayout::FormatRange& r : block.layout()->formats())
            if (position >= r.start && position < r.start + r.length)
                return r.format;
        return QTextCharFormat();
    };
    const QColor plain = QTextCharFormat().foreground().color();
    EXPECT_NE(formatAt(0).foreground().color(), plain) << "REPLACE";
    // The position right after "REPLACE INTO `" is the first letter of the table name.
    EXPECT_NE(formatAt(int(QStringLiteral("REPLACE INTO `").size())).foreground().color(), plain) << "a name";
    // The first position is the 'x' inside the quotes and the second is the 5. Their colours must
    // differ.
    EXPECT_NE(formatAt(int(QStringLiteral("REPLACE INTO `creature_template` (`entry`, `name`) VALUES (5, '").size()))
                  .foreground()
                  .color(),
              formatAt(int(QStringLiteral("REPLACE INTO `creature_template` (`entry`, `name`) VALUES (").size()))
                  .foreground()
                  .color())
        << "a text and a number apart";
    EXPECT_EQ(page.script(), QStringLiteral("REPLACE INTO `creature_template` (`entry`, `name`) VALUES (5, 'x');\r\n"))
        << "the colours change nothing of the text";
}

// Runs a script on the page while a timer keeps ticking, cancels it from the progress dialog
// during the sleeping statement, and then checks the confirmation for risky statements.
TEST_F(BindingGui, ExecutionRunsBesideTheWindowAndCancelPutsRowsBack)
{
    ScratchDatabase db;
    db::Connection& c = db.conn();
    // MyISAM has no transactions. After Cancel the rows can only read back unchanged if the page
    // restores what the first UPDATE changed.
    c.exec(QStringLiteral("CREATE TABLE m (id INT PRIMARY KEY, f FLOAT) ENGINE=MyISAM"));
    // f+0e0 reads each FLOAT as a double, so the string compares the stored values in full rather
    // than a rounded display.
    c.exec(QStringLiteral("INSERT INTO m VALUES (1, 1234.5677), (2, -10007.74)"));
    const QString rows = QStringLiteral("SELECT GROUP_CONCAT(id, ':', f+0e0 ORDER BY id) FROM m");
    const QString before = scalar(c, rows);
    QTemporaryDir programDir;
    ScriptPage page(ScriptPage::Editor::Creature);
    page.setConnection(&c);
    page.setScriptLog(ScriptLog(programDir.path()));
    // Three statements. The second one sleeps 60 seconds on the server, which leaves time to
    // cancel.
    page.setScript(QStringLiteral(
        "UPDATE `m` SET `f`=1 WHERE `id` = 1;\r\nDO SLEEP(60);\r\nUPDATE `m` SET `f`=2 WHERE `id` = 2;"));

    // While the second statement sleeps on the server, the window keeps handling events; the
    // progress dialog's Cancel interrupts it.
    int ticks = 0;
    bool clicked = false;
    // The timer fires only while the event loop runs. `ticks` therefore counts how long the window
    // stayed responsive during the run.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        ++ticks;
        // The progress dialog is found by object name under the page. Cancel is clicked once, and
        // only when the label reports the second of three statements.
        auto* progress = page.findChild<QProgressDialog*>(QStringLiteral("ExecuteProgress"));
        if (clicked || !progress || !progress->isVisible()
            || !progress->labelText().contains(QStringLiteral("statement 2 of 3")))
            return;
        clicked = true;
        progress->findChild<QPushButton*>(QStringLiteral("btCancelExecution"))->click();
    });
    watcher.start(20);
    // `executeScript` is called directly, without a confirmation, and returns false when the run
    // is cancelled.
    EXPECT_FALSE(page.executeScript());
    watcher.stop();
    EXPECT_TRUE(clicked);
    // More than five 20 ms ticks show that events were handled during the run.
    EXPECT_GT(ticks, 5);
    // The log reports the cancellation and how far the run got, and it names the table that was
    // touched.
    EXPECT_TRUE(page.log().startsWith(QStringLiteral("Execution cancelled.\r\nCancelled after 2 of 3 statements")))
        << page.log().toStdString();
    EXPECT_TRUE(page.log().contains(QStringLiteral("`m`"))) << page.log().toStdString();
    EXPECT_EQ(scalar(c, rows), before);
    // A cancelled run writes no script log.
    EXPECT_FALSE(QFile::exists(ScriptLog(programDir.path()).primaryPath()));

    // A script with COMMIT asks with the statement named; a statement whose effect cannot be
    // known from its text is named too.
    page.setScript(QStringLiteral("UPDATE `m` SET `f`=3 WHERE `id` = 1;\r\nCOMMIT;\r\nCALL p(9);"));
    // No is answered, so the script does not run and the rows stay as before.
    ui.answers = {Answer::No};
    page.executeButton()->click();
    const QString question = ui.lastText(QStringLiteral("confirm"));
    // The question starts with the usual sentence and a blank line, then names each statement by
    // its number.
    EXPECT_TRUE(question.startsWith(QStringLiteral("Are you sure to execute this script?\r\n\r\n")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("statement 2: COMMIT"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("statement 3: CALL p(9)"))) << question.toStdString();
    EXPECT_EQ(scalar(c, rows), before);
}

// "Show changes" previews, column by column, what a script would change, without running it.
TEST_F(BindingGui, ScriptPageShowsTheEditColumnByColumn)
{
    ScratchDatabase db;
    db::Connection& c = db.conn();
    // Composite key (entry, item). Each change is identified by both key values.
    c.exec(QStringLiteral(
        "CREATE TABLE loot (entry INT, item INT, chance FLOAT, txt TEXT, PRIMARY KEY (entry, item)) ENGINE=MyISAM"));
    c.exec(
        QStringLiteral("INSERT INTO loot VALUES (1, 1, 1234.5677, 'a'), (1, 2, -10007.74, NULL), (1, 3, 5, 'gone')"));
    ScriptPage page(ScriptPage::Editor::Item);
    page.setConnection(&c);
    // A whole-key rewrite: row 1 unchanged (its float written in full), row 2 changed, row 3
    // dropped, row 4 new; then an UPDATE.
    page.setScript(QStringLiteral(
        "DELETE FROM `loot` WHERE (`entry`=1);\r\n"
        "INSERT INTO `loot` VALUES (1, 1, 1234.5677, 'a'), (1, 2, -10007.74, 'It\\'s'), (1, 4, 0.5, NULL);\r\n"
        "UPDATE `loot` SET `chance`=2 WHERE `entry` = 1 AND `item` = 1;"));
    // The list stays hidden until the button is clicked.
    EXPECT_FALSE(page.changesList()->isVisible());
    page.showChangesButton()->click();
    QStringList lines;
    // Each item's five columns are table, key, column, old value and new value, joined with '|'.
    for (int i = 0; i < page.changesList()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = page.changesList()->topLevelItem(i);
        QStringList cells;
        for (int col = 0; col < 5; ++col)
            cells << it->text(col);
        lines << cells.join(QLatin1Char('|'));
    }
    // The delete and re-insert of item 1 adds no change, because the float literal equals the
    // stored value. Only the UPDATE's 1234.5677→2 is listed. Item 2's NULL becomes the unescaped
    // "It's", item 3 appears as a deleted row, and every column of item 4 is listed as new.
    EXPECT_EQ(lines,
              (QStringList{
                  QStringLiteral("`loot`|entry=1, item=1|chance|1234.5677|2"),
                  QStringLiteral("`loot`|entry=1, item=2|txt|NULL|It's"),
                  QStringLiteral("`loot`|entry=1, item=3||(row)|(deleted)"),
                  QStringLiteral("`loot`|entry=1, item=4|entry|(new row)|1"),
                  QStringLiteral("`loot`|entry=1, item=4|item|(new row)|4"),
                  QStringLiteral("`loot`|entry=1, item=4|chance|(new row)|0.5"),
                  QStringLiteral("`loot`|entry=1, item=4|txt|(new row)|NULL"),
              }));
    // The preview ran nothing, so the table still holds 3 rows.
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM loot")), QStringLiteral("3"));
}

TEST_F(BindingGui, ListColumnsTakeTheWidthOfWhatTheyShow)
{
    RowListView view(3);
    // The "fitColumns" property turns on fitting the columns to their contents.
    view.setProperty("fitColumns", true);
    view.resize(900, 300);
    view.rows().setCaptions({QStringLiteral("entry"), QStringLiteral("name"), QStringLiteral("x")});
    // All three sections start at 40 px.
    for (int c = 0; c < 3; ++c)
        view.header()->resizeSection(c, 40);
    view.show();
    const QString longName = QStringLiteral("A name far longer than forty pixels of a column");
    view.rows().appendRow({QStringLiteral("1"), longName, QStringLiteral("2")});
    // Events are processed so that the resize after `appendRow` takes place.
    QApplication::processEvents();
    // While the 900 px view has room, the name column grows at least as wide as the long text.
    EXPECT_GE(view.header()->sectionSize(1), view.fontMetrics().horizontalAdvance(longName))
        << "not cut while space is free";
    // The entry column stays at 40 px unless its own size hint is larger.
    EXPECT_EQ(view.header()->sectionSize(0), std::max(40, view.header()->sectionSizeHint(0)))
        << "a short column keeps its width";
}
