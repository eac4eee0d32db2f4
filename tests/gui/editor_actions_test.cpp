// The actions every editor shares, in the real main window, offscreen, against a copy of the
// generated world: a refused full script leaves the Script page empty with Execute disabled
// and one message; Edit only loads, a double-click also builds the script; Add and Update
// of a row list check the row and name the refused cell.
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "db/ui/MeConnectForm.h"
#include "editors/kit/ui/OpenableEditor.h"
#include "editors/kit/ui/RowListPage.h"
#include "support/ExactRows.h"
#include "support/gui/ConnectedProgram.h"
#include "support/gui/DialogAnswer.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace orv;
using test::scalar;

namespace {

// Drives several editors through the main window's modules, each found by a kind name, and checks
// three actions they share. Each case reads a key from the database, opens that record with
// openRecordOfKind inside guardAction, then finds a button by object name and takes the list from
// the RowListPage that is the button's direct parent. The recording interaction `ui` carries state
// between the steps: its queued answers must be set before the open so any question it asks is
// answered, and it is cleared just before the click under test so `ui.shown` counts only that
// click's messages. The Script page is found as a ScriptPage inside the editor's own tab widget,
// so other editors' script pages are never checked.
class EditorActionsTest : public test::ConnectedProgramTest {
protected:
    // Walks main().modules() in order and returns the first module that is an OpenableEditor whose
    // kindNames() contains the kind. It returns nullptr when none matches, and every caller
    // asserts against that before going on.
    editors::OpenableEditor* editorOfKind(const QString& kind)
    {
        for (const auto& m : main().modules())
            if (auto* e = dynamic_cast<editors::OpenableEditor*>(m.get()); e && e->kindNames().contains(kind))
                return e;
        return nullptr;
    }
};

} // namespace

TEST_F(EditorActionsTest, ARefusedFullScriptEmptiesThePageDisablesExecuteAndSaysSoOnce)
{
    struct Case {
        const char* what;
        const char* kind;
        const char* keyQuery; // the record opened
        const char* button;   // the full script's button
        // Index 2 of the first row is overwritten with "x1". The -1 case changes no cell, so it
        // checks the refusal in the state the record's load leaves behind.
        int badColumn;        // a cell of the first row made unreadable; -1: none
    };
    const Case cases[] = {
        {"vendor with a bad cell", "creature", "SELECT MIN(entry) FROM npc_vendor", "btFullScriptVendor", 2},
        {"creature loot with a bad cell", "creature",
         "SELECT MIN(t.entry) FROM creature_template t WHERE t.lootid IN (SELECT entry FROM creature_loot_template)",
         "btFullScriptCreatureLoot", 2},
        {"reference loot right after the item's load", "item",
         "SELECT MIN(r.item) FROM reference_loot_template r JOIN item_template i ON i.entry = r.item",
         "btFullScriptReferenceLoot", -1},
        {"item loot with a bad cell", "item",
         "SELECT MIN(l.entry) FROM item_loot_template l JOIN item_template i ON i.entry = l.entry",
         "btFullScriptItemLoot", 2},
        {"game object loot with a bad cell", "gameobject",
         "SELECT MIN(t.entry) FROM gameobject_template t WHERE t.data1 IN (SELECT entry FROM gameobject_loot_template) "
         "AND t.type IN (3, 25)",
         "btFullScriptGOLoot", 2},
        {"fishing loot with a bad cell", "fishingloot", "SELECT MIN(entry) FROM fishing_loot_template",
         "btFullScriptFishLoot", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each key query takes a MIN over the rows, so each case opens the same record on every
        // run, and the assert that follows stops the case when the query finds nothing.
        const QString key = scalar(db(), QString::fromLatin1(c.keyQuery));
        ASSERT_FALSE(key.isEmpty()) << "the generated world has such a record";
        editors::OpenableEditor* editor = editorOfKind(QString::fromLatin1(c.kind));
        ASSERT_NE(editor, nullptr);
        ui.answers = {Answer::Yes, Answer::Yes}; // edits of the case before are discarded
        // The open runs inside guardAction, and the case stops if guardAction returns false.
        ASSERT_TRUE(guardAction([&] { editor->openRecordOfKind(QString::fromLatin1(c.kind), key); }));
        auto* button = main().findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        // The button's direct parent must be the RowListPage. If the button were nested deeper in
        // the layout, the cast would give null and the case would fail here.
        auto* rowPage = dynamic_cast<editors::RowListPage*>(button->parentWidget());
        ASSERT_NE(rowPage, nullptr);
        binding::RowListView* list = rowPage->list();
        // The tab of the list is shown, as the user would see it.
        QTabWidget* tabs = editor->pageControl();
        // Every tab whose widget holds the row page is made current. Only one tab should hold it,
        // so that tab is left showing.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(rowPage))
                tabs->setCurrentIndex(i);
        // A list with no rows would leave no row 0 to break, and the refusal would not come from a
        // bad cell.
        ASSERT_GT(list->rows().rowCount(), 0);
        if (c.badColumn >= 0) {
            list->selectRow(0);
            // The lambda copies row 0, replaces the one cell, and setCells writes the whole row
            // back. For a row whose cell 2 held "5", the row is unchanged except that cell 2 now
            // reads "x1".
            list->rows().setCells(0, [&] {
                QStringList cells = list->rows().row(0);
                cells[c.badColumn] = QStringLiteral("x1");
                return cells;
            }());
        }
        // The Script page of the editor, holding an older script.
        binding::ScriptPage* page = nullptr;
        // If more than one ScriptPage lies under the tabs, the last one found is kept.
        for (binding::ScriptPage* p : main().findChildren<binding::ScriptPage*>())
            if (tabs->isAncestorOf(p))
                page = p;
        ASSERT_NE(page, nullptr);
        // Setting an older script first enables Execute. The checks after the click then prove
        // that the refusal clears the script instead of leaving it.
        page->setScript(QStringLiteral("DELETE FROM `creature_template` WHERE `entry` = 1;\r\n"));
        ASSERT_TRUE(page->executeButton()->isEnabled());

        // Messages from opening the record are dropped here, so the count of one below comes from
        // the button alone.
        ui.clear();
        button->click();
        // Pending events are processed so that work the click queued has run before the page and
        // button are checked.
        QApplication::processEvents();
        // The current tab can be the Script page itself or a tab that contains it.
        EXPECT_TRUE(tabs->currentWidget() == page || tabs->currentWidget()->isAncestorOf(page));
        EXPECT_EQ(page->script(), QString()) << "nothing stale is left to execute";
        EXPECT_FALSE(page->executeButton()->isEnabled());
        // A second message, for example one per failing step, would fail this check.
        EXPECT_EQ(ui.shown.size(), 1) << "one click, one message";
    }
}

TEST_F(EditorActionsTest, EditLoadsTheRecordAndOnlyADoubleClickBuildsItsScriptAtOnce)
{
    struct Case {
        const char* kind;
        const char* page;
        const char* entryFilter;
        const char* search;
        const char* list;
        const char* edit;
        const char* table;
        const char* firstEntry;
    };
    const Case cases[] = {
        {"creature", "tsSearchCreature", "edSearchCreatureEntry", "btSearchCreature", "lvSearchCreature",
         "btEditCreature", "`creature_template`", "SELECT MIN(entry) FROM creature_template"},
        {"gameobject", "tsSearchGO", "edSearchGOEntry", "btSearchGO", "lvSearchGO", "btEditGO", "`gameobject_template`",
         "SELECT MIN(entry) FROM gameobject_template"},
        {"item", "tsSearchItem", "edSearchItemEntry", "btSearchItem", "lvSearchItem", "btEditItem", "`item_template`",
         "SELECT MIN(entry) FROM item_template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        editors::OpenableEditor* editor = editorOfKind(QString::fromLatin1(c.kind));
        ASSERT_NE(editor, nullptr);
        QTabWidget* tabs = editor->pageControl();
        binding::ScriptPage* page = nullptr;
        for (binding::ScriptPage* p : main().findChildren<binding::ScriptPage*>())
            if (tabs->isAncestorOf(p))
                page = p;
        ASSERT_NE(page, nullptr);
        // The search tab is shown before the filter and search buttons are used, as a user would
        // see it.
        tabs->setCurrentWidget(main().findChild<QWidget*>(QString::fromLatin1(c.page)));
        const QString entry = scalar(db(), QString::fromLatin1(c.firstEntry));
        // Filtering on the smallest entry should leave exactly one result, which the assert below
        // requires.
        main().findChild<QLineEdit*>(QString::fromLatin1(c.entryFilter))->setText(entry);
        main().findChild<QPushButton*>(QString::fromLatin1(c.search))->click();
        auto* list = main().findChild<binding::RowListView*>(QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rows().rowCount(), 1);
        list->selectRow(0);
        // The script is emptied so that any text found later was written by the action under test.
        page->setScript(QString());
        main().findChild<QPushButton*>(QString::fromLatin1(c.edit))->click();
        // Edit loads the record but must not fill the Script page.
        EXPECT_EQ(page->script(), QString()) << "Edit only loads";
        // The search tab is shown again before the double-click, so the double-click acts on the
        // result list as it does from the search page.
        tabs->setCurrentWidget(main().findChild<QWidget*>(QString::fromLatin1(c.page)));
        list->selectRow(0);
        // The signal is emitted directly, without mouse events, for cell (0, 0) of the selected
        // row.
        Q_EMIT list->doubleClicked(list->model()->index(0, 0));
        // The table name is checked with its backticks, as the generated script quotes it.
        EXPECT_TRUE(page->script().contains(QString::fromLatin1(c.table))) << page->script().toStdString();
    }
}

TEST_F(EditorActionsTest, AddAndUpdateOfARowListCheckTheRowAndNameTheCell)
{
    struct Case {
        const char* what;
        const char* kind;
        const char* keyQuery;
        const char* button; // Add or Update of the list
        // An empty string means no cell is typed, so the Add or Update uses the values already in
        // the editors.
        const char* editor; // the cell typed ("" none)
        const char* value;
        // Each refusal must begin with the name of the cell's editor. For column checks, the
        // column and table follow in parentheses.
        const char* named; // the start of the refusal ("" none: accepted)
    };
    // In the "item already sold" case nothing is typed. After selecting row 0, the editors hold
    // row 0's own values, so Add would repeat that row, and the refusal names edcvExtendedCost and
    // "row 1", which counts rows from one.
    const Case cases[] = {
        {"vendor: an empty maxcount", "creature", "SELECT MIN(entry) FROM npc_vendor", "btVendorAdd", "edcvmaxcount",
         "", "edcvmaxcount (column maxcount of npc_vendor)"},
        {"vendor: an item already sold", "creature", "SELECT MIN(entry) FROM npc_vendor", "btVendorAdd", "", "",
         "edcvExtendedCost: row 1 of the list already holds"},
        {"creature loot: a chance that is no number", "creature",
         "SELECT MIN(t.entry) FROM creature_template t WHERE t.lootid IN (SELECT entry FROM creature_loot_template)",
         "btCreatureLootUpd", "edcoChanceOrQuestChance", "abc",
         "edcoChanceOrQuestChance (column ChanceOrQuestChance of creature_loot_template)"},
        {"fishing loot: a group beyond its column", "fishingloot", "SELECT MIN(entry) FROM fishing_loot_template",
         "btFishingLootAdd", "edotgroupid", "300", "edotgroupid (column groupid of fishing_loot_template)"},
        {"fishing loot: a new item is added", "fishingloot", "SELECT MIN(entry) FROM fishing_loot_template",
         "btFishingLootAdd", "edotitem", "999999", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString key = scalar(db(), QString::fromLatin1(c.keyQuery));
        ASSERT_FALSE(key.isEmpty());
        editors::OpenableEditor* editor = editorOfKind(QString::fromLatin1(c.kind));
        ASSERT_NE(editor, nullptr);
        ui.answers = {Answer::Yes, Answer::Yes};
        ASSERT_TRUE(guardAction([&] { editor->openRecordOfKind(QString::fromLatin1(c.kind), key); }));
        auto* button = main().findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        auto* rowPage = dynamic_cast<editors::RowListPage*>(button->parentWidget());
        ASSERT_NE(rowPage, nullptr);
        binding::RowListView* list = rowPage->list();
        ASSERT_GT(list->rows().rowCount(), 0);
        list->selectRow(0);
        // The first row and the row count are copied before the click, so a refusal can be shown
        // to have changed neither.
        const QStringList firstRow = list->rows().row(0);
        const int rows = list->rows().rowCount();
        // This tests the first character, so any non-empty editor name counts as a cell to type.
        if (*c.editor)
            main().findChild<QLineEdit*>(QString::fromLatin1(c.editor))->setText(QString::fromLatin1(c.value));
        ui.clear();
        // The button is enabled by force so the click always reaches the row check, whatever state
        // the page left the button in.
        button->setEnabled(true);
        button->click();
        if (*c.named) {
            // Exactly one message is required before its text is read, so ui.shown.first() is
            // never called on an empty list.
            ASSERT_EQ(ui.shown.size(), 1);
            EXPECT_TRUE(ui.shown.first().text.startsWith(QString::fromLatin1(c.named)))
                << ui.shown.first().text.toStdString();
            EXPECT_EQ(list->rows().rowCount(), rows) << "nothing added";
            EXPECT_EQ(list->rows().row(0), firstRow) << "nothing updated";
        } else {
            EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
            ASSERT_EQ(list->rows().rowCount(), rows + 1);
            // The new row is the last one, so its index equals the old count: with 4 rows before
            // the click, row 4 must be selected.
            EXPECT_EQ(list->selectedRow(), rows) << "the added row is selected and shown";
        }
    }
}
