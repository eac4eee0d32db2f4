// The item editor in the real main window, offscreen, driven by control name against a copy
// of the generated world: the search filters checked against the rows the database holds and
// the result list coloured by quality, the subclass picker following the class, New with the
// column defaults and the delete script, a full edit of the template, loot rows of every kind
// and an enchantment executed in each SQL syntax style and reloaded exactly, "Looted From" for
// the item with the most sources, and the links that open an item here.
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "binding/FieldBinding.h"
#include "binding/RowListScripts.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/StoredChangesDialog.h"
#include "db/Query.h"
#include "db/ui/MeConnectForm.h"
#include "dialogs/LootedFrom.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/item/ui/ItemEditor.h"
#include "editors/kit/ui/RowListPage.h"
#include "lookup/ui/ListForm.h"
#include "support/ExactRows.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/gui/DialogAnswer.h"
#include "support/gui/EditorTest.h"
#include "support/QtPrinting.h"
#include "support/TestDb.h"
#include "translate/Messages.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QTreeWidget>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>

using namespace orv;
using orv::item::ItemEditor;
using test::exactRows;
using test::scalar;

namespace {

class ItemEditorTest : public test::EditorTest<ItemEditor> {
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.path() + QStringLiteral("/program/CSV"));
        EditorTest::SetUp();
    }
    binding::RowListView* results() { return editor->itemList(); }
    binding::RowListView* list(const char* name) { return EditorTest::list(QString::fromLatin1(name)); }
    // Clears every filter before setting the entry one, so a filter left from an earlier search
    // cannot narrow this search.
    void searchFor(const QString& entry)
    {
        click(QStringLiteral("btClearSearchItem"));
        type(QStringLiteral("edSearchItemEntry"), entry);
        click(QStringLiteral("btSearchItem"));
    }
    // The entry field's side button loads the item. The assertion checks that the field still
    // shows the entry afterwards, and prints the last message shown if it does not.
    void load(const QString& entry)
    {
        type(QStringLiteral("editentry"), entry);
        sideButton(QStringLiteral("editentry"));
        // ASSERT inside a void helper only returns from the helper. The calling test carries on
        // after a failed load.
        ASSERT_EQ(text(QStringLiteral("editentry")), entry) << ui.lastText().toStdString();
    }
    // Executes the Script page's script, answering Yes; the log must say it succeeded.
    void execute()
    {
        // The answer is queued before the click because the confirmation is asked during it.
        ui.answers = {Answer::Yes};
        click(QStringLiteral("btExecuteItemScript"));
        // On a mismatch the script and the last message are printed, so the SQL that failed can be
        // read in the test output.
        ASSERT_EQ(log(), msg(10)) << script().toStdString() << "\n" << ui.lastText().toStdString();
    }
};

// Runs each TEST_P once per SQL syntax style listed in INSTANTIATE_TEST_SUITE_P below.
class ItemEditorStyleTest : public ItemEditorTest, public ::testing::WithParamInterface<settings::SqlSyntaxStyle> { };

} // namespace

// Each case clears the filters, sets one or two, searches, then compares the list with a COUNT run
// straight against the scratch database.
TEST_F(ItemEditorTest, SearchFiltersFindTheRowsTheDatabaseHoldsInQualityColours)
{
    // low is the smallest entry and third is the third-smallest (OFFSET 2). level is the most
    // frequent ItemLevel, so its filter returns as many rows as any level can.
    const QString low = scalar(db(), "SELECT MIN(entry) FROM item_template");
    const QString third = scalar(db(), "SELECT entry FROM item_template ORDER BY entry LIMIT 1 OFFSET 2");
    const QString flags = scalar(db(), "SELECT Flags FROM item_template WHERE Flags <> 0 LIMIT 1");
    const QString set = scalar(db(), "SELECT itemset FROM item_template WHERE itemset <> 0 LIMIT 1");
    const QString level =
        scalar(db(), "SELECT ItemLevel FROM item_template GROUP BY ItemLevel ORDER BY COUNT(*) DESC LIMIT 1");
    const QString localized = scalar(db(), "SELECT name_loc1 FROM locales_item WHERE name_loc1 <> '' LIMIT 1");
    // An empty probe would make its case search for nothing and compare against a meaningless
    // count, so the test stops here instead.
    for (const QString& v : {low, flags, set, level, localized})
        ASSERT_FALSE(v.isEmpty()) << "the generated world has such items";
    // Keeps the first word of the localized name, e.g. "Blade of Night" gives "Blade", so the
    // filter must match a part of the name.
    const QString word = localized.section(' ', 0, 0);
    // LEFT JOIN keeps items that have no locales row, so the name cases count them through it.name
    // alone.
    const QString join = QStringLiteral("FROM item_template it LEFT JOIN locales_item li ON it.entry = li.entry ");
    struct Case {
        QString what;
        std::function<void()> set;
        QString countSql;
    };
    // The range is inclusive at both ends: for low 25 the filter is "25-55" and the count is
    // BETWEEN 25 AND 55. In the list, 999999999 matches nothing, so only the two real entries are
    // counted. The blank in "a e" is expected to stand for any text between the letters, hence
    // '%a%e%'.
    const Case cases[] = {
        {"range, both ends", [&] { type("edSearchItemEntry", low + "-" + QString::number(low.toInt() + 30)); },
         QStringLiteral("SELECT COUNT(*) FROM item_template WHERE entry BETWEEN %1 AND %2")
             .arg(low)
             .arg(low.toInt() + 30)},
        {"list", [&] { type("edSearchItemEntry", low + "," + third + ",999999999"); },
         QStringLiteral("SELECT COUNT(*) FROM item_template WHERE entry IN (%1, %2)").arg(low, third)},
        {"name with a blank", [&] { type("edSearchItemName", "a e"); },
         "SELECT COUNT(*) " + join + "WHERE it.name LIKE '%a%e%' OR li.name_loc1 LIKE '%a%e%'"},
        {"localized name", [&] { type("edSearchItemName", word); },
         "SELECT COUNT(*) " + join + "WHERE it.name LIKE '%" + word + "%' OR li.name_loc1 LIKE '%" + word + "%'"},
        {"class and subclass",
         [&] {
             // Class and subclass filters combine with AND.
             type("edSearchItemClass", "2");
             type("edSearchItemSubclass", "7");
         },
         "SELECT COUNT(*) FROM item_template WHERE class = 2 AND subclass = 7"},
        {"quality 0 is a filter", [&] { type("edSearchItemQuality", "0"); },
         "SELECT COUNT(*) FROM item_template WHERE Quality = 0"},
        {"quality -1 is none",
         [&] {
             // Quality -1 sets no quality filter, so the count depends on InventoryType alone;
             // quality 0 in the case before it is a real filter.
             type("edSearchItemQuality", "-1");
             type("edSearchItemInventoryType", "13");
         },
         "SELECT COUNT(*) FROM item_template WHERE InventoryType = 13"},
        {"flags: any bit", [&] { type("edSearchItemFlags", flags); },
         "SELECT COUNT(*) FROM item_template WHERE Flags & " + flags + " <> 0"},
        {"item set", [&] { type("edSearchItemItemset", set); },
         "SELECT COUNT(*) FROM item_template WHERE itemset = " + set},
        {"item level", [&] { type("edSearchItemItemLevel", level); },
         "SELECT COUNT(*) FROM item_template WHERE ItemLevel = " + level},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        // Each case starts from cleared filters, so only the fields that c.set types take part.
        click("btClearSearchItem");
        c.set();
        click("btSearchItem");
        // The expected count is read after the search, from the same database the editor queried.
        const int expected = scalar(db(), c.countSql).toInt();
        // Guards against a case passing because both sides are 0.
        EXPECT_GT(expected, 0) << "the generated world should have such items";
        EXPECT_EQ(results()->rows().rowCount(), expected) << ui.lastText().toStdString();
        EXPECT_EQ(editor->statusText(), format(msg(116), {expected}));
        // After a search the first row is selected and Edit is the default button, so Enter opens
        // that row.
        EXPECT_EQ(results()->selectedRow(), 0);
        EXPECT_TRUE(ctl<QPushButton>("btEditItem")->isDefault());
        for (const char* b : {"btEditItem", "btDeleteItem", "btBrowseItem"})
            EXPECT_TRUE(ctl<QPushButton>(b)->isEnabled()) << b;
    }
    // No message box may appear during any of the cases.
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();

    // The columns are the template's fields and the localized name; each row is written in
    // its quality's colour (purple for 4), the selected one white on navy.
    const QString epic = scalar(db(),
                                "SELECT it.entry FROM item_template it JOIN locales_item li ON li.entry = it.entry "
                                "WHERE it.Quality = 4 AND li.name_loc1 <> '' LIMIT 1");
    ASSERT_FALSE(epic.isEmpty());
    // An entry filter of a single number lists exactly one row.
    searchFor(epic);
    ASSERT_EQ(results()->rows().rowCount(), 1);
    // Reads one column of the epic item straight from the table, to compare with the list cell.
    auto col = [&](const char* c) {
        return scalar(db(), QStringLiteral("SELECT %1 FROM item_template WHERE entry = ").arg(c) + epic);
    };
    // The row's columns in order: entry, name, class, subclass, Quality (known to be 4 here),
    // InventoryType, itemset, RequiredLevel and name_loc1, which is column 8.
    EXPECT_EQ(
        results()->rows().row(0),
        (QStringList{epic, col("name"), col("class"), col("subclass"), "4", col("InventoryType"), col("itemset"),
                     col("RequiredLevel"), scalar(db(), "SELECT name_loc1 FROM locales_item WHERE entry = " + epic)}));
    EXPECT_EQ(results()->rows().caption(8), "name_loc1");
    // Column 1 is the name; it is checked for colour and bold font.
    const QModelIndex cell = results()->model()->index(0, 1);
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(163, 53, 238));
    EXPECT_TRUE(cell.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(results()->palette().color(QPalette::Active, QPalette::Highlight), QColor(0, 0, 128));
    EXPECT_EQ(results()->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    // The grey check reads column 0, the entry, so the quality colour is expected on every cell of
    // the row, not only the name.
    const QString grey = scalar(db(), "SELECT entry FROM item_template WHERE Quality = 0 LIMIT 1");
    searchFor(grey);
    EXPECT_EQ(results()->model()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0x9D, 0x9D, 0x9D));
}

// An empty search asks first and only Yes lists the whole table. A malformed entry filter is
// refused. Clear empties both the filters and the list.
TEST_F(ItemEditorTest, EmptyFiltersAskRefusedEntryKeepsTheListAndClearEmptiesIt)
{
    const QString low = scalar(db(), "SELECT MIN(entry) FROM item_template");
    // The range runs from the lowest entry to the fifth lowest (OFFSET 4), so five rows are
    // expected and at least three are required.
    const QString range = low + "-" + scalar(db(), "SELECT entry FROM item_template ORDER BY entry LIMIT 1 OFFSET 4");
    searchFor(range);
    const int listed = results()->rows().rowCount();
    ASSERT_GE(listed, 3);
    // searchFor cleared the other filters, so an empty entry leaves every filter empty. That asks
    // message 134, and both No and Cancel leave the previous rows listed.
    for (Answer a : {Answer::No, Answer::Cancel}) {
        ui.clear();
        type("edSearchItemEntry", "");
        ui.answers = {a};
        click("btSearchItem");
        ASSERT_EQ(ui.shown.size(), 1);
        EXPECT_EQ(ui.shown.first().text, msg(134));
        EXPECT_EQ(results()->rows().rowCount(), listed);
    }
    // Only Yes lists every item of the table.
    ui.answers = {Answer::Yes};
    click("btSearchItem");
    EXPECT_EQ(results()->rows().rowCount(), scalar(db(), "SELECT COUNT(*) FROM item_template").toInt());

    // An entry filter that is no number, list or range is refused naming the field; the list
    // keeps its rows and the table its items.
    searchFor(range);
    ui.clear();
    // Text with parentheses and an operator is neither a number, a list nor a range, so it is
    // refused as an error whose text begins with the field's label.
    type("edSearchItemEntry", "0) OR (1=1");
    click("btSearchItem");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().kind, "error");
    EXPECT_TRUE(ui.shown.first().text.startsWith("Entry:")) << ui.shown.first().text.toStdString();
    EXPECT_EQ(results()->rows().rowCount(), listed);

    const QStringList filters{"edSearchItemEntry",    "edSearchItemName",    "edSearchItemClass",
                              "edSearchItemSubclass", "edSearchItemItemset", "edSearchItemInventoryType",
                              "edSearchItemQuality",  "edSearchItemFlags",   "edSearchItemItemLevel"};
    // Puts a value in each of the nine filters, so that Clear has something to empty in every one
    // of them.
    for (const QString& e : filters)
        type(e, "1");
    click("btClearSearchItem");
    for (const QString& e : filters)
        EXPECT_EQ(text(e), "") << e.toStdString();
    // With no rows the row buttons are disabled; New stays enabled because it needs no selection.
    EXPECT_EQ(results()->rows().rowCount(), 0);
    for (const char* b : {"btEditItem", "btDeleteItem", "btBrowseItem", "btBrowseItemPopup"})
        EXPECT_FALSE(ctl<QWidget>(b)->isEnabled()) << b;
    EXPECT_TRUE(ctl<QPushButton>("btNewItem")->isEnabled());
}

// Four ways of opening the selected search row are checked; then the external item links, an item
// without enchantments, and an entry that does not exist.
TEST_F(ItemEditorTest, EnterDoubleClickAndEditOpenTheSelectedItemAndLinksOpenItLoaded)
{
    const QString low = scalar(db(), "SELECT MIN(entry) FROM item_template");
    const QString range = low + "-" + scalar(db(), "SELECT entry FROM item_template ORDER BY entry LIMIT 1 OFFSET 4");
    // Enter, Edit and the menu act on the selected row 2. The double-click is emitted for row 2's
    // index directly, without a mouse event.
    const struct {
        const char* what;
        std::function<void()> open;
    } ways[] = {
        {"Enter", [&] { QTest::keyClick(results(), Qt::Key_Return); }},
        {"double-click", [&] { Q_EMIT results()->doubleClicked(results()->model()->index(2, 0)); }},
        {"Edit", [&] { click("btEditItem"); }},
        {"menu", [&] { ctl<QAction>("nEditItem")->trigger(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // Each way starts from the Search tab and a fresh search, so the previous way's switch to
        // the template tab cannot make the check pass.
        showTab("tsSearchItem");
        searchFor(range);
        ASSERT_GE(results()->rows().rowCount(), 3);
        results()->selectRow(2);
        // The script is emptied beforehand, so the check afterwards shows whether this way built
        // one.
        editor->scriptPage()->setScript(QString());
        way.open();
        // The expected entry is the list's row 2, the row each way was made to open.
        const QString entry = results()->rows().cell(2, 0);
        EXPECT_EQ(tabs()->currentIndex(), ItemEditor::tabIndex("tsItemTemplate"));
        EXPECT_EQ(text("editentry"), entry);
        EXPECT_EQ(text("editname"), scalar(db(), "SELECT name FROM item_template WHERE entry = " + entry));
        // Only the double-click builds the template script at once.
        if (QLatin1String(way.what) == QLatin1String("double-click")) {
            EXPECT_TRUE(script().contains("`item_template`")) << "the template script is built at once";
        } else {
            EXPECT_EQ(script(), QString());
        }
    }

    // The search dialogs' Edit and the quest editor's item links: the Item page, its template
    // tab, the item loaded (a negative entry loads the item of its absolute value).
    const QString other = scalar(db(), "SELECT MAX(entry) FROM item_template WHERE name NOT LIKE '%$%'");
    // The Search tab is shown first, so the switch to the template tab is something the link
    // itself does.
    showTab("tsSearchItem");
    dialogs::openEntityInEditor(&main(), EntityKind::Item, "-" + other);
    // The link also switches the main window's top-level page to the Item page.
    EXPECT_EQ(main().pageControl1()->currentWidget()->objectName(), "tsItem");
    EXPECT_EQ(tabs()->currentIndex(), ItemEditor::tabIndex("tsItemTemplate"));
    EXPECT_EQ(text("editentry"), other);
    EXPECT_EQ(text("editname"), scalar(db(), "SELECT name FROM item_template WHERE entry = " + other));

    // Without RandomProperty and RandomSuffix the item has no enchantments; the tab's entry
    // takes RandomSuffix's "0".
    const QString plain = scalar(db(),
                                 "SELECT entry FROM item_template WHERE RandomProperty = 0 AND RandomSuffix = 0 "
                                 "AND name NOT LIKE '%$%' LIMIT 1");
    ASSERT_FALSE(plain.isEmpty());
    load(plain);
    showTab("tsEnchantment");
    EXPECT_EQ(list("lvitEnchantment")->rows().rowCount(), 0);
    EXPECT_EQ(text("edieentry"), "0");

    // An entry that does not exist: message 118 with 117, the editors stay empty.
    ui.clear();
    type("editentry", "999999999");
    sideButton("editentry");
    ASSERT_EQ(ui.shown.size(), 1);
    // The two messages are joined by "\n\r" in that order, with the number formatted into message
    // 117.
    EXPECT_EQ(ui.shown.first().text, msg(118) + "\n\r" + format(msg(117), {999999999}));
    EXPECT_EQ(text("editname"), "");
}

// ItemSubClass.csv is written into the program folder made in SetUp. The subclass picker of both
// the template and the search tab must list only the rows of the class typed.
TEST_F(ItemEditorTest, SubclassPickerFollowsTheClass)
{
    QFile csv(programDir + "CSV/ItemSubClass.csv");
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // Each line is class;subclass;name, e.g. class 2 lists 0 Axe and 7 Sword, and class 4 lists
    // Cloth and Leather.
    csv.write("2;0;Axe\n2;7;Sword\n4;1;Cloth\n4;2;Leather\n");
    csv.close();
    const struct {
        const char* classEdit;
        const char* subclassEdit;
    } fields[] = {{"editclass", "editsubclass"}, {"edSearchItemClass", "edSearchItemSubclass"}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.subclassEdit);
        // The tab is chosen by the field name's prefix, since the search fields live on the Search
        // tab.
        showTab(QByteArray(f.classEdit).startsWith("edSearch") ? "tsSearchItem" : "tsItemTemplate");
        const struct {
            const char* itemClass;
            lookup::LookupRows rows;
            const char* pick;
        } cases[] = {
            {"2", {{"0", "Axe"}, {"7", "Sword"}}, "7"},
            {"4", {{"1", "Cloth"}, {"2", "Leather"}}, "2"},
        };
        for (const auto& c : cases) {
            type(f.classEdit, c.itemClass);
            // The subclass side button opens the lookup form, which findChild then picks up from
            // the main window.
            sideButton(f.subclassEdit);
            auto* form = main().findChild<lookup::TListForm*>();
            ASSERT_TRUE(form && form->isVisible());
            EXPECT_EQ(form->model().rows(), c.rows) << c.itemClass;
            form->SelectValue(QString::fromLatin1(c.pick));
            form->accept();
            // Lets the accepted choice reach the subclass field before it is read.
            QCoreApplication::processEvents();
            EXPECT_EQ(text(f.subclassEdit), c.pick);
            // The form is deleted, so the next findChild finds the form the next click opens and
            // not this one.
            delete main().findChild<lookup::TListForm*>();
        }
    }
}

// New must overwrite a loaded record with the column defaults. Delete must only write its script
// until it is executed.
TEST_F(ItemEditorTest, NewTakesTheColumnDefaultsAndDeleteOnlyWritesTheScript)
{
    // A named item is loaded first, so New has to replace values rather than fill empty fields.
    load(scalar(db(), "SELECT entry FROM item_template WHERE name <> '' LIMIT 1"));
    showTab("tsSearchItem");
    click("btNewItem");
    EXPECT_EQ(tabs()->currentIndex(), ItemEditor::tabIndex("tsItemTemplate"));
    // Reads each item_template column and its default from the schema of the current database.
    db::Query q(db(),
                "SELECT COLUMN_NAME, COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                "AND TABLE_NAME = 'item_template'");
    int checked = 0;
    while (q.next()) {
        const QString column = q.text(0);
        // entry does not take its column default; a new record shows binding::kNewRecordKey
        // instead.
        if (column == QLatin1String("entry")) {
            EXPECT_EQ(text("editentry"), QString::number(binding::kNewRecordKey));
            continue;
        }
        // A quoted default loses its quotes, e.g. '0' becomes 0. A NULL default is expected as
        // empty text. Each editor is found as "edit" plus the column name.
        QString def = q.text(1);
        if (def.startsWith('\'') && def.endsWith('\''))
            def = def.mid(1, def.size() - 2);
        EXPECT_EQ(text("edit" + column), def == QLatin1String("NULL") ? QString() : def) << column.toStdString();
        ++checked;
    }
    // entry is skipped by the loop, so 137 counts the other columns, each with an editor.
    EXPECT_EQ(checked, 137) << "every item_template column has its editor";
    // A new record starts with no loot, enchantment or Looted From rows.
    for (const char* l : {"lvitItemLoot", "lvitEnchantment", "lvitItemLootedFrom"})
        EXPECT_EQ(list(l)->rows().rowCount(), 0) << l;

    const QString low = scalar(db(), "SELECT MIN(entry) FROM item_template");
    showTab("tsSearchItem");
    searchFor(low);
    click("btDeleteItem");
    // Delete switches to the Script tab and only writes the DELETE; the row stays in the table
    // until execute() runs it.
    EXPECT_EQ(tabs()->currentIndex(), ItemEditor::tabIndex("tsItemScript"));
    EXPECT_EQ(script(), "DELETE FROM `item_template` WHERE (`entry`=" + low + ");\r\n");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM item_template WHERE entry = " + low), "1") << "nothing is executed";
    execute();
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM item_template WHERE entry = " + low), "0");
}

TEST_P(ItemEditorStyleTest, TemplateLootAndEnchantmentsEditedExecutedAndReloadedExactly)
{
    // The style is set before anything is loaded, so the scripts built in this test use the
    // parameter's style.
    settings::appSettings().sqlStyle = GetParam();
    // The lowest item that has both a DisenchantID and a RandomProperty, so the disenchant loot
    // tab and the enchantment tab both have keys.
    const QString entry = scalar(db(),
                                 "SELECT entry FROM item_template WHERE DisenchantID <> 0 AND RandomProperty <> 0 "
                                 "ORDER BY entry LIMIT 1");
    ASSERT_FALSE(entry.isEmpty()) << "the generated world has disenchantable items with random properties";
    const QString disenchant = scalar(db(), "SELECT DisenchantID FROM item_template WHERE entry = " + entry);
    const QString property = scalar(db(), "SELECT RandomProperty FROM item_template WHERE entry = " + entry);
    // The largest entry serves as the item of every loot row added below. Loading it later moves
    // the editor off the tested item, so that loading the tested item again reads it afresh.
    const QString loot = scalar(db(), "SELECT MAX(entry) FROM item_template");
    for (const char* t : {"item_loot_template", "disenchant_loot_template", "prospecting_loot_template",
                          "milling_loot_template", "reference_loot_template", "item_enchantment_template"})
        EXPECT_GT(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0)
            << t << ": the generated world has such rows";
    // Every other item row is snapshotted, to prove at the end that only the tested item changed.
    const QStringList others = exactRows(db(), "item_template", "entry <> " + entry);

    // Untouched, the template script gives the stored row back byte for byte.
    const QStringList before = exactRows(db(), "item_template", "entry = " + entry);
    load(entry);
    showTab("tsItemTemplate");
    showTab("tsItemScript");
    EXPECT_EQ(log(), "") << "every item_template column has an editor";
    // With Update an untouched record yields an empty script. The other styles write the whole
    // row, which is executed and must leave the row byte for byte as it was.
    if (GetParam() == settings::SqlSyntaxStyle::Update)
        EXPECT_EQ(script(), "");
    else
        execute();
    EXPECT_EQ(exactRows(db(), "item_template", "entry = " + entry), before);

    // The template edited: a name with a quote and a backslash, a FLOAT, flags.
    showTab("tsItemTemplate");
    type("editname", "It's \\ new");
    type("editArmorDamageModifier", "0.25");
    type("editFlags", "65536");
    EXPECT_EQ(ctl<QLineEdit>("editFlags")->toolTip(), "0x0001 0x0000");
    // The Script button builds the template script and moves to the Script tab.
    click("btScriptItem");
    EXPECT_EQ(tabs()->currentIndex(), ItemEditor::tabIndex("tsItemScript"));
    execute();

    // One row added on every loot tab and on the enchantment tab, each written by its full
    // script; the keys preset from the item.
    struct RowCase {
        const char* page;
        const char* list;
        const char* prefix;
        const char* full;
        QString key;
        const char* table;
    };
    // Disenchant loot is keyed by the item's DisenchantID; the other three tables are keyed by the
    // item's own entry.
    const RowCase rows[] = {
        {"tsItemLoot", "lvitItemLoot", "edil", "btFullScriptItemLoot", entry, "item_loot_template"},
        {"tsDisenchantLoot", "lvitDisLoot", "edid", "btFullScriptDisLoot", disenchant, "disenchant_loot_template"},
        {"tsProspectingLoot", "lvitProsLoot", "edip", "btFullScriptProsLoot", entry, "prospecting_loot_template"},
        {"tsMillingLoot", "lvitMillingLoot", "edim", "btFullScriptMillingLoot", entry, "milling_loot_template"},
    };
    for (const RowCase& r : rows) {
        SCOPED_TRACE(r.page);
        showTab(r.page);
        const QString p = QString::fromLatin1(r.prefix);
        EXPECT_EQ(text(p + "entry"), r.key) << "the key is preset";
        const int listed = list(r.list)->rows().rowCount();
        // Before the add, the list holds exactly the table's rows for the key.
        EXPECT_EQ(listed,
                  scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entry = %2").arg(r.table, r.key)).toInt());
        // Each row editor is named prefix plus column name, e.g. edilitem.
        type(p + "item", loot);
        type(p + "ChanceOrQuestChance", "33.5");
        type(p + "groupid", "0");
        type(p + "mincountOrRef", "1");
        type(p + "maxcount", "2");
        type(p + "lootcondition", "0");
        type(p + "condition_value1", "0");
        type(p + "condition_value2", "0");
        // The add button's name is built from the list's name, e.g. lvitDisLoot gives
        // btDisLootAdd.
        click(QStringLiteral("bt")
              + (QByteArray(r.list) == "lvitItemLoot"       ? "ItemLoot"
                     : QByteArray(r.list) == "lvitDisLoot"  ? "DisLoot"
                     : QByteArray(r.list) == "lvitProsLoot" ? "ProsLoot"
                                                            : "MillingLoot")
              + "Add");
        ASSERT_EQ(list(r.list)->rows().rowCount(), listed + 1);
        // The row script of the tab: the row in its editors.
        showTab("tsItemScript");
        // The row script deletes by both entry and item, so it touches only the new row.
        EXPECT_TRUE(script().startsWith(
            QStringLiteral("DELETE FROM `%1` WHERE (`entry`=%2) AND (`item`=%3);").arg(r.table, r.key, loot)))
            << script().toStdString();
        showTab(r.page);
        click(r.full);
        // The full script deletes every row of the key before writing the list back.
        EXPECT_TRUE(script().startsWith(QStringLiteral("DELETE FROM `%1` WHERE (`entry`=%2);").arg(r.table, r.key)))
            << script().toStdString();
        execute();
        // Adding 0e0 makes the server return the value as a double, so the text is 33.5 whatever
        // the column's type.
        EXPECT_EQ(scalar(db(),
                         QStringLiteral("SELECT ChanceOrQuestChance+0e0 FROM %1 WHERE entry = %2 AND item = %3")
                             .arg(r.table, r.key, loot)),
                  "33.5");
    }
    showTab("tsEnchantment");
    // The enchantment key is preset from the item's RandomProperty.
    EXPECT_EQ(text("edieentry"), property);
    const int enchantments = list("lvitEnchantment")->rows().rowCount();
    EXPECT_EQ(enchantments,
              scalar(db(), "SELECT COUNT(*) FROM item_enchantment_template WHERE entry = " + property).toInt());
    // Adds one enchantment row. Its full script must insert entry, ench and chance.
    type("edieench", "4242");
    type("ediechance", "12.5");
    click("btieEnchAdd");
    click("btieShowFullScript");
    EXPECT_TRUE(script().contains("INSERT INTO `item_enchantment_template` (entry, ench, chance) VALUES"))
        << script().toStdString();
    execute();

    // Everything reloaded exactly as written, the untouched rows byte for byte.
    struct Stored {
        const char* table;
        QString where;
    };
    const Stored stored[] = {
        {"item_template", "entry = " + entry},
        {"item_loot_template", "entry = " + entry},
        {"disenchant_loot_template", "entry = " + disenchant},
        {"prospecting_loot_template", "entry = " + entry},
        {"milling_loot_template", "entry = " + entry},
        {"item_enchantment_template", "entry = " + property},
    };
    // Snapshot of every written row, taken after all the scripts above ran, to compare against
    // once they are run again.
    QList<QStringList> written;
    for (const Stored& s : stored)
        written << exactRows(db(), QString::fromLatin1(s.table), s.where);
    // The name is read back as typed, so the quote and backslash were each escaped exactly once.
    EXPECT_EQ(scalar(db(), "SELECT name FROM item_template WHERE entry = " + entry), "It's \\ new");
    EXPECT_EQ(scalar(db(), "SELECT ArmorDamageModifier+0e0 FROM item_template WHERE entry = " + entry), "0.25");
    EXPECT_EQ(
        scalar(db(), "SELECT chance+0e0 FROM item_enchantment_template WHERE ench = 4242 AND entry = " + property),
        "12.5");
    EXPECT_EQ(exactRows(db(), "item_template", "entry <> " + entry), others) << "no other item changed";
    // Loading another item and then this one forces a fresh read from the database instead of
    // keeping the edited state.
    load(loot);
    load(entry);
    EXPECT_EQ(text("editname"), "It's \\ new");
    EXPECT_EQ(list("lvitEnchantment")->rows().rowCount(), enchantments + 1);
    // Every tab's script executed once more unchanged writes the rows back exactly.
    showTab("tsItemTemplate");
    showTab("tsItemScript");
    // Under Update the reloaded, untouched template gives an empty script, so it is executed only
    // in the other styles.
    if (GetParam() != settings::SqlSyntaxStyle::Update)
        execute();
    // Each full script is built from the reloaded rows and executed again; the comparison below
    // needs the rows to come back unchanged.
    for (const char* full : {"btFullScriptItemLoot", "btFullScriptDisLoot", "btFullScriptProsLoot",
                             "btFullScriptMillingLoot", "btieShowFullScript"}) {
        click(full);
        execute();
    }
    for (int i = 0; i < int(std::size(stored)); ++i)
        EXPECT_EQ(exactRows(db(), QString::fromLatin1(stored[i].table), stored[i].where), written.at(i))
            << stored[i].table;
}

// Replace, DeleteInsert and Update each run the whole style test.
INSTANTIATE_TEST_SUITE_P(Styles, ItemEditorStyleTest,
                         ::testing::Values(settings::SqlSyntaxStyle::Replace, settings::SqlSyntaxStyle::DeleteInsert,
                                           settings::SqlSyntaxStyle::Update));

TEST_F(ItemEditorTest, ReferenceLootListsTheEntriesHoldingTheItemAndEditsOneWholeEntry)
{
    const QString item =
        scalar(db(),
               "SELECT item FROM reference_loot_template GROUP BY item HAVING COUNT(DISTINCT entry) > 1 "
               "ORDER BY item LIMIT 1");
    ASSERT_FALSE(item.isEmpty()) << "the generated world has items in several references";
    ASSERT_FALSE(scalar(db(), "SELECT entry FROM item_template WHERE entry = " + item).isEmpty());
    load(item);
    binding::RowListView* refs = list("lvitReferenceLoot");
    // Loading the item lists every reference row holding it, across all entries.
    EXPECT_EQ(refs->rows().rowCount(),
              scalar(db(), "SELECT COUNT(*) FROM reference_loot_template WHERE item = " + item).toInt());
    // Column 9 carries the item's name.
    EXPECT_EQ(refs->rows().cell(0, 9), scalar(db(), "SELECT name FROM item_template WHERE entry = " + item))
        << "each row names its item";

    // Rows of several entries make no whole-entry script: it is refused, nothing is replaced.
    showTab("tsReferenceLoot");
    ui.clear();
    click("btFullScriptReferenceLoot");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().kind, "error");

    // The entry's button lists that whole entry; its full script replaces exactly it.
    const QString reference = refs->rows().cell(0, 0);
    const QStringList otherEntries = exactRows(db(), "reference_loot_template", "entry <> " + reference);
    type("edirentry", reference);
    // The side button lists every row of that entry and empties the item editors.
    sideButton("edirentry");
    EXPECT_EQ(text("editentry"), "") << "the item editors are emptied";
    const int rows = scalar(db(), "SELECT COUNT(*) FROM reference_loot_template WHERE entry = " + reference).toInt();
    EXPECT_EQ(refs->rows().rowCount(), rows);
    // Selecting a row fills the reference editors with it.
    refs->selectRow(0);
    EXPECT_EQ(text("edirentry"), reference);
    type("edirmaxcount", "3");
    click("btReferenceLootUpd");
    click("btFullScriptReferenceLoot");
    EXPECT_TRUE(script().startsWith("DELETE FROM `reference_loot_template` WHERE (`entry`=" + reference + ");"))
        << script().toStdString();
    execute();
    // The full script replaced the entry's rows, so their count is unchanged and only maxcount
    // differs.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM reference_loot_template WHERE entry = " + reference).toInt(), rows);
    EXPECT_EQ(scalar(db(),
                     "SELECT maxcount FROM reference_loot_template WHERE entry = " + reference
                         + " AND item = " + refs->rows().cell(0, 1)),
              "3");
    // Rows of all other entries are byte for byte unchanged.
    EXPECT_EQ(exactRows(db(), "reference_loot_template", "entry <> " + reference), otherEntries);
}

TEST_F(ItemEditorTest, LootedFromListsEverySourceOfTheItemWithTheMostSources)
{
    // UNION ALL keeps duplicates, so the item counted is the one with the most source rows in all
    // tables; ties go to the lowest item.
    QStringList unions;
    for (const QString& t : dialogs::lootedFromSources())
        unions << QStringLiteral("SELECT item FROM `%1`").arg(t);
    const QString most = scalar(db(),
                                "SELECT item FROM (" + unions.join(" UNION ALL ")
                                    + ") s GROUP BY item ORDER BY COUNT(*) DESC, item LIMIT 1");
    ASSERT_FALSE(most.isEmpty());
    load(most);
    binding::RowListView* lv = editor->lootedFromList();
    // Every loot table is scanned for it (none has an index on its item): not at the open,
    // when the tab is shown.
    EXPECT_EQ(lv->rows().rowCount(), 0) << "Looted From is read when its tab is shown, not with the item";
    // Showing the tab is what reads the sources.
    showTab("tsItemLootedFrom");
    int total = 0;
    int kinds = 0;
    // For each source table, the rows whose column 9 names it must equal that table's count for
    // the item.
    for (const QString& t : dialogs::lootedFromSources()) {
        const int n = scalar(db(), QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE item = %2").arg(t, most)).toInt();
        int listed = 0;
        for (int r = 0; r < lv->rows().rowCount(); ++r)
            listed += lv->rows().cell(r, 9) == t;
        EXPECT_EQ(listed, n) << t.toStdString();
        total += n;
        // kinds counts the tables that hold at least one row of the item.
        kinds += n > 0;
    }
    EXPECT_GE(kinds, 2) << "the item comes from several kinds of source";
    EXPECT_GE(total, 5);
    EXPECT_EQ(lv->rows().rowCount(), total);
    // A creature loot row names every creature of that loot id.
    for (int r = 0; r < lv->rows().rowCount(); ++r) {
        if (lv->rows().cell(r, 9) != QLatin1String("creature_loot_template"))
            continue;
        const QString names = lv->rows().cell(r, 10);
        db::Query q(db(), "SELECT name FROM creature_template WHERE lootid = " + lv->rows().cell(r, 0));
        // Starting at -2 and adding each name plus 2 fits a two-character separator between names.
        // For example, names of 4 and 5 characters give 4+5+2 = 11. With no creature the result is
        // -2, clamped to 0, an empty text.
        qsizetype length = -2;
        while (q.next()) {
            EXPECT_TRUE(names.contains(q.text(0))) << names.toStdString();
            length += q.text(0).size() + 2;
        }
        EXPECT_EQ(names.size(), std::max<qsizetype>(length, 0)) << names.toStdString();
    }
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();

    // A double-click lists the row's owners on their editor's Search tab.
    const struct {
        const char* source;
        const char* top;
        const char* list;
        const char* countSql;
    } owners[] = {
        {"creature_loot_template", "tsCreature", "lvSearchCreature",
         "SELECT COUNT(*) FROM creature_template WHERE lootid = %1"},
        {"item_loot_template", "tsItem", "lvSearchItem", "SELECT COUNT(*) FROM item_template WHERE entry = %1"},
        {"disenchant_loot_template", "tsItem", "lvSearchItem",
         "SELECT COUNT(*) FROM item_template WHERE DisenchantID = %1"},
    };
    int opened = 0;
    // Only the first row of each kind is double-clicked, then the loop moves to the next kind.
    for (const auto& o : owners) {
        for (int r = 0; r < lv->rows().rowCount(); ++r) {
            if (lv->rows().cell(r, 9) != QLatin1String(o.source))
                continue;
            SCOPED_TRACE(o.source);
            const QString entry = lv->rows().cell(r, 0);
            // The Item page and its Looted From tab are shown again, since the previous
            // double-click moved to another page.
            main().pageControl1()->setCurrentWidget(main().page("tsItem"));
            showTab("tsItemLootedFrom");
            Q_EMIT lv->doubleClicked(lv->model()->index(r, 0));
            EXPECT_EQ(main().pageControl1()->currentWidget()->objectName(), o.top);
            EXPECT_EQ(list(o.list)->rows().rowCount(),
                      scalar(db(), QString::fromLatin1(o.countSql).arg(entry)).toInt());
            ++opened;
            break;
        }
    }
    // At least one of the three kinds must occur among the sources.
    EXPECT_GE(opened, 1);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
}

TEST_F(ItemEditorTest, EditsNotExecutedAreKeptUntilDiscardedAndSomeoneElsesChangeStopsTheScript)
{
    // The lowest item with at least two loot rows that is also in item_template; other is the
    // lowest other item.
    const QString looted = scalar(db(),
                                  "SELECT entry FROM item_loot_template GROUP BY entry HAVING COUNT(*) >= 2 "
                                  "AND entry IN (SELECT entry FROM item_template) ORDER BY entry LIMIT 1");
    const QString other = scalar(db(), "SELECT MIN(entry) FROM item_template WHERE entry <> " + looted);
    ASSERT_FALSE(looted.isEmpty()) << "the generated world has items with loot";
    QTabWidget* top = main().pageControl1();
    // A '*' at the start of the Item page's tab title marks edits not yet executed. Events are
    // processed first so the title is current.
    const auto marked = [&] {
        QApplication::processEvents();
        return top->tabText(top->indexOf(main().page(QStringLiteral("tsItem")))).startsWith(QLatin1Char('*'));
    };
    load(looted);
    load(other);
    EXPECT_FALSE(marked()) << "typing the entry to load is no edit";

    // A row typed into the loot editors is no edit until it is in the list; then loading
    // another item asks, and No keeps the list as it is.
    load(looted);
    showTab("tsItemLoot");
    // The values for the loot columns after the first; the entry column is preset from the item,
    // so the loop starts at 1.
    const QStringList cells{"16777000", "50", "0", "1", "1", "0", "0", "0"};
    for (int i = 1; i < binding::lootColumns().size(); ++i)
        type("edil" + binding::lootColumns().at(i), cells.at(i - 1));
    // Typing into the row editors alone does not mark the record.
    EXPECT_FALSE(marked());
    click("btItemLootAdd");
    EXPECT_TRUE(marked());
    const int rows = list("lvitItemLoot")->rows().rowCount();
    // No refuses to discard, so the load is abandoned and the list keeps the added row.
    ui.answers = {Answer::No};
    type("editentry", other);
    sideButton("editentry");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().text, QStringLiteral("The record has edits that were not executed. Discard them?"));
    EXPECT_EQ(list("lvitItemLoot")->rows().rowCount(), rows);
    // Puts the loaded item's entry back in the field. No side button is pressed, so nothing is
    // loaded again.
    type("editentry", looted);

    // Someone else changes a loot row of the item after the load: the full loot script stops
    // at the dialog, Cancel writes nothing, Overwrite runs it.
    const QString theirItem = scalar(db(), "SELECT item FROM item_loot_template WHERE entry = " + looted + " LIMIT 1");
    // A separate connection changes a row after the load, so the stored rows no longer match the
    // ones the editor read.
    test::connect(scratch.name())
        ->exec("UPDATE item_loot_template SET maxcount = 77 WHERE entry = " + looted + " AND item = " + theirItem);
    ui.clear();
    click("btFullScriptItemLoot");
    {
        // The handler answers the stored-changes dialog when it appears. It checks that the dialog
        // lists changes, then presses Cancel.
        test::AnswerDialog<binding::StoredChangesDialog> answer([](binding::StoredChangesDialog* d) {
            EXPECT_GT(d->findChild<QTreeWidget*>(QStringLiteral("lvStoredChanges"))->topLevelItemCount(), 0);
            d->findChild<QPushButton*>(QStringLiteral("btCancelOverwrite"))->click();
        });
        ui.answers = {Answer::Yes};
        click("btExecuteItemScript");
    }
    // Cancel wrote nothing: the other connection's 77 stays, and the table still lacks the added
    // row (rows counts it).
    EXPECT_EQ(
        scalar(db(), "SELECT maxcount FROM item_loot_template WHERE entry = " + looted + " AND item = " + theirItem),
        "77");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM item_loot_template WHERE entry = " + looted).toInt(), rows - 1);
    {
        // Overwrite runs the script, so the added row is written and the other connection's
        // maxcount is replaced.
        test::AnswerDialog<binding::StoredChangesDialog> answer([](binding::StoredChangesDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("btOverwrite"))->click();
        });
        ui.answers = {Answer::Yes};
        click("btExecuteItemScript");
    }
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM item_loot_template WHERE entry = " + looted).toInt(), rows);
    EXPECT_NE(
        scalar(db(), "SELECT maxcount FROM item_loot_template WHERE entry = " + looted + " AND item = " + theirItem),
        "77");
    // Once the script has run, the record matches what is stored, so the mark is gone.
    EXPECT_FALSE(marked()) << "the executed script is the record as stored";
}
