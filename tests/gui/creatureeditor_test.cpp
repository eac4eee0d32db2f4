// The creature editor in the real main window, offscreen, driven by control name against a
// copy of the generated world: search filters checked against the rows the database holds,
// the empty-filter question, opening a result, the load with its vendor and trainer tabs, New
// with the column defaults, the delete script, and the template edited, executed in each SQL
// syntax style and reloaded (an untouched template comes back byte for byte).
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "binding/FieldBinding.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/StoredChangesDialog.h"
#include "db/Query.h"
#include "db/ui/MeConnectForm.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/creature/CreatureSubRecords.h"
#include "editors/creature/CreatureTabs.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/kit/ScriptRows.h"
#include "editors/kit/ui/RowListPage.h"
#include "editors/kit/ui/ScriptRowEditor.h"
#include "editors/quest/ui/QuestEditor.h"
#include "support/ExactRows.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/gui/DialogAnswer.h"
#include "support/gui/EditorTest.h"
#include "support/TestDb.h"
#include "translate/Messages.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>

using namespace orv;
using orv::creature::CreatureEditor;
using test::exactRows;
using test::scalar;

namespace {

// Builds on test::EditorTest for a CreatureEditor. Every test uses its editor member and its
// helpers that act on controls by object name (type, click, text, ctl, sideButton, showTab),
// together with db() for the expected values and ui for messages and answers.
class CreatureEditorTest : public test::EditorTest<CreatureEditor> {
protected:
    // The search tab's result list. Its rows() are compared with counts read straight from the
    // database.
    binding::RowListView* results() { return editor->creatureList(); }
    // Clears first so no filter from an earlier search stays in force, then searches on the entry
    // filter alone.
    void searchFor(const QString& entry)
    {
        click(QStringLiteral("btClearSearchCreature"));
        type(QStringLiteral("edSearchCreatureEntry"), entry);
        click(QStringLiteral("btSearchCreature"));
    }
    // Loads a creature by typing the entry and pressing the side button of the entry field. The
    // assertion requires the field to still hold that entry afterwards and appends the last shown
    // message to the failure.
    void load(const QString& entry)
    {
        type(QStringLiteral("edctEntry"), entry);
        sideButton(QStringLiteral("edctEntry"));
        ASSERT_EQ(text(QStringLiteral("edctEntry")), entry) << ui.lastText().toStdString();
    }
};

// Parametrized on the SQL syntax style. Each TEST_P of this fixture runs once for each style
// listed in INSTANTIATE_TEST_SUITE_P below.
class CreatureEditorStyleTest : public CreatureEditorTest,
                                public ::testing::WithParamInterface<settings::SqlSyntaxStyle> { };

} // namespace

// Each search filter is checked against a COUNT(*) run directly on the database. The expected
// numbers therefore follow the generated world rather than fixed values.
TEST_F(CreatureEditorTest, SearchFiltersFindTheRowsTheDatabaseHolds)
{
    // A difficulty_entry_1 value taken from some template. Searching for it must also find the
    // base creature that points at it.
    const QString heroic = scalar(db(),
                                  "SELECT difficulty_entry_1 FROM creature_template WHERE difficulty_entry_1 <> 0 "
                                  "ORDER BY entry LIMIT 1");
    const QString credit = scalar(db(), "SELECT KillCredit1 FROM creature_template WHERE KillCredit1 <> 0 LIMIT 1");
    // The lowest entry from 100000 up, used as the start of an entry range.
    const QString low = scalar(db(), "SELECT MIN(entry) FROM creature_template WHERE entry >= 100000");
    ASSERT_FALSE(heroic.isEmpty()) << "the generated world has difficulty versions";
    ASSERT_FALSE(credit.isEmpty()) << "the generated world has kill credits";
    // With low at 100000, for example, the range text is "100010-100040". The count query then
    // takes entries, or difficulty_entry_1 values, BETWEEN 100010 AND 100040.
    const QString range = QStringLiteral("%1-%2").arg(low.toInt() + 10).arg(low.toInt() + 40);
    // The name and subname filters also match the first locale's columns, hence the left join to
    // locales_creature in their counts.
    const QString join =
        QStringLiteral("FROM creature_template ct LEFT JOIN locales_creature lc ON ct.entry = lc.entry ");
    struct Case {
        QString what;
        std::function<void()> set;
        QString countSql;
    };
    // Each case sets only its own filters, and countSql is the WHERE that its search must amount
    // to. Per the cases, blanks in a name become wildcards ("a e" matches like '%a%e%'). An entry
    // list may name an entry that does not exist (999999999) without changing the result.
    const Case cases[] = {
        {"range", [&] { type("edSearchCreatureEntry", range); },
         QStringLiteral("SELECT COUNT(*) FROM creature_template WHERE entry BETWEEN %1 AND %2 OR difficulty_entry_1 "
                        "BETWEEN %1 AND %2")
             .arg(low.toInt() + 10)
             .arg(low.toInt() + 40)},
        {"a difficulty entry finds its base creature too",
         [&] { type("edSearchCreatureEntry", heroic + ",999999999"); },
         QStringLiteral("SELECT COUNT(*) FROM creature_template WHERE entry = %1 OR difficulty_entry_1 = %1")
             .arg(heroic)},
        {"name with a blank", [&] { type("edSearchCreatureName", "a e"); },
         "SELECT COUNT(*) " + join + "WHERE ct.name LIKE '%a%e%' OR lc.name_loc1 LIKE '%a%e%'"},
        {"subname", [&] { type("edSearchCreatureSubName", "e"); },
         "SELECT COUNT(*) " + join + "WHERE ct.subname LIKE '%e%' OR lc.subname_loc1 LIKE '%e%'"},
        {"npcflag exact", [&] { type("edSearchCreaturenpcflag", "129"); },
         "SELECT COUNT(*) FROM creature_template WHERE npcflag = 129"},
        {"npcflag contained",
         [&] {
             // Contained mode: a row matches when all the given bits are set. With 3 that means
             // npcflag & 3 = 3, so 7 matches and 1 does not.
             type("edSearchCreaturenpcflag", "3");
             ctl<QRadioButton>("rbContainnpcflag")->click();
         },
         "SELECT COUNT(*) FROM creature_template WHERE npcflag & 3 = 3"},
        {"KillCredit1", [&] { type("edSearchKillCredit1", credit); },
         "SELECT COUNT(*) FROM creature_template WHERE KillCredit1 = " + credit},
        {"KillCredit2 -1 sets no filter",
         [&] {
             // KillCredit2 set to -1 adds no condition, so this case expects the same count as
             // KillCredit1 alone.
             type("edSearchKillCredit1", credit);
             type("edSearchKillCredit2", "-1");
         },
         "SELECT COUNT(*) FROM creature_template WHERE KillCredit1 = " + credit},
    };
    // Each case starts from Clear and the exact npcflag mode, so no filter or mode from the case
    // before carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        click("btClearSearchCreature");
        ctl<QRadioButton>("rbExactnpcflag")->click();
        c.set();
        click("btSearchCreature");
        const int expected = scalar(db(), c.countSql).toInt();
        // Requiring a positive count keeps a filter that finds nothing from passing against an
        // empty table.
        EXPECT_GT(expected, 0) << "the generated world should have such creatures";
        EXPECT_EQ(results()->rows().rowCount(), expected) << ui.lastText().toStdString();
        // The status line is message 80 formatted with the number of rows listed.
        EXPECT_EQ(editor->statusText(), format(msg(80), {expected}));
        // After a search the first row is selected and Edit replaces Search as the default button,
        // so Enter opens the result. The row buttons are enabled as well.
        EXPECT_EQ(results()->selectedRow(), 0);
        EXPECT_TRUE(ctl<QPushButton>("btEditCreature")->isDefault());
        EXPECT_FALSE(ctl<QPushButton>("btSearchCreature")->isDefault());
        for (const char* b : {"btEditCreature", "btDeleteCreature", "btBrowseCreature"})
            EXPECT_TRUE(ctl<QPushButton>(b)->isEnabled()) << b;
    }
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();

    // The columns: the template's fields, its number of spawns and the localized names.
    const QString spawned = scalar(db(), "SELECT id FROM creature GROUP BY id HAVING COUNT(*) > 1 ORDER BY id LIMIT 1");
    const QString localized = scalar(db(), "SELECT entry FROM locales_creature WHERE name_loc1 <> '' LIMIT 1");
    ASSERT_FALSE(spawned.isEmpty());
    ASSERT_FALSE(localized.isEmpty());
    for (const QString& entry : {spawned, localized}) {
        searchFor(entry);
        ASSERT_GE(results()->rows().rowCount(), 1);
        int row = 0;
        // Searching by entry can list more than that entry, for example creatures that name it as
        // a difficulty version, so the row whose first cell is the entry is looked up.
        while (row < results()->rows().rowCount() && results()->rows().cell(row, 0) != entry)
            ++row;
        ASSERT_LT(row, results()->rows().rowCount());
        const QStringList cells = results()->rows().row(row);
        // Nine columns in this order: entry, name, subname, npcflag, minlevel, maxlevel, the
        // number of rows in creature with this id, and the first locale's name and subname.
        const QStringList expected{entry,
                                   scalar(db(), "SELECT name FROM creature_template WHERE entry = " + entry),
                                   scalar(db(), "SELECT subname FROM creature_template WHERE entry = " + entry),
                                   scalar(db(), "SELECT npcflag FROM creature_template WHERE entry = " + entry),
                                   scalar(db(), "SELECT minlevel FROM creature_template WHERE entry = " + entry),
                                   scalar(db(), "SELECT maxlevel FROM creature_template WHERE entry = " + entry),
                                   scalar(db(), "SELECT COUNT(*) FROM creature WHERE id = " + entry),
                                   scalar(db(), "SELECT name_loc1 FROM locales_creature WHERE entry = " + entry),
                                   scalar(db(), "SELECT subname_loc1 FROM locales_creature WHERE entry = " + entry)};
        EXPECT_EQ(cells, expected);
        // The two locale columns carry the database column names as their captions.
        EXPECT_EQ(results()->rows().caption(7), "name_loc1");
        EXPECT_EQ(results()->rows().caption(8), "subname_loc1");
    }
}

// Searching with every filter empty asks first; No and Cancel keep the earlier list, and Yes lists
// everything. Numeric filters that are not numbers are refused. Clear empties both the filters and
// the list.
TEST_F(CreatureEditorTest, EmptyFiltersAskRefusedFiltersAndClearKeepTheList)
{
    const QString low = scalar(db(), "SELECT MIN(entry) FROM creature_template WHERE entry >= 100000");
    // Five consecutive entries from the lowest one at or above 100000; with 100000, for example,
    // the text is "100000-100004".
    const QString range = low + "-" + QString::number(low.toInt() + 4);
    searchFor(range);
    const int listed = results()->rows().rowCount();
    ASSERT_GE(listed, 5);

    // Every filter empty: the question; No or Cancel keep the list and still show its count.
    for (Answer a : {Answer::No, Answer::Cancel}) {
        ui.clear();
        type("edSearchCreatureEntry", "");
        ui.answers = {a};
        click("btSearchCreature");
        ASSERT_EQ(ui.shown.size(), 1);
        EXPECT_EQ(ui.shown.first().text, msg(134));
        EXPECT_EQ(results()->rows().rowCount(), listed);
        EXPECT_EQ(editor->statusText(), format(msg(80), {listed}));
    }
    // The entry filter is still empty, so this click asks again and Yes lists every template row.
    ui.answers = {Answer::Yes};
    click("btSearchCreature");
    EXPECT_EQ(results()->rows().rowCount(), scalar(db(), "SELECT COUNT(*) FROM creature_template").toInt());

    // A numeric filter that is no number is refused naming the field; the list keeps its rows.
    searchFor(range);
    // Values that are not plain numbers go into numeric filters. The search must be refused with
    // one error that starts with the field's label and a colon, and the list keeps its rows.
    const struct {
        const char* edit;
        const char* value;
        const char* field;
    } bad[] = {
        {"edSearchCreatureEntry", "0) OR (1=1", "Entry"},
        {"edSearchCreaturenpcflag", "8 OR 1", "npcflag"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.edit);
        ui.clear();
        type(b.edit, b.value);
        click("btSearchCreature");
        ASSERT_EQ(ui.shown.size(), 1);
        EXPECT_EQ(ui.shown.first().kind, "error");
        EXPECT_TRUE(ui.shown.first().text.startsWith(QString::fromLatin1(b.field) + ":"))
            << ui.shown.first().text.toStdString();
        EXPECT_EQ(results()->rows().rowCount(), listed);
        // Clears the bad value so the next case carries only its own.
        type(b.edit, "");
    }

    // Clear empties every filter and the list; the row buttons go disabled.
    for (const char* e : {"edSearchCreatureEntry", "edSearchCreatureName", "edSearchCreatureSubName",
                          "edSearchCreaturenpcflag", "edSearchKillCredit1", "edSearchKillCredit2"})
        type(e, "1");
    click("btClearSearchCreature");
    for (const char* e : {"edSearchCreatureEntry", "edSearchCreatureName", "edSearchCreatureSubName",
                          "edSearchCreaturenpcflag", "edSearchKillCredit1", "edSearchKillCredit2"})
        EXPECT_EQ(text(e), "") << e;
    EXPECT_EQ(results()->rows().rowCount(), 0);
    // With the list empty, the row buttons, the browse popup included, are disabled. New stays
    // enabled and Search is the default button again.
    for (const char* b : {"btEditCreature", "btDeleteCreature", "btBrowseCreature", "btBrowseCreaturePopup"})
        EXPECT_FALSE(ctl<QWidget>(b)->isEnabled()) << b;
    EXPECT_TRUE(ctl<QPushButton>("btNewCreature")->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>("btSearchCreature")->isDefault());
}

// Four ways of opening the third result row: Enter on the list, a double-click, the Edit button,
// and the Edit Creature AI action. The first three land on the template tab; the last lands on the
// event AI tab.
TEST_F(CreatureEditorTest, EnterDoubleClickEditAndEditAIOpenTheSelectedCreature)
{
    const QString low = scalar(db(), "SELECT MIN(entry) FROM creature_template WHERE entry >= 100000");
    const QString range = low + "-" + QString::number(low.toInt() + 4);
    binding::RowListView* lv = results();
    // The double-click is emitted directly for the index of row 2, the same row that each pass
    // selects.
    const struct {
        const char* what;
        std::function<void()> open;
        const char* tab;
    } ways[] = {
        {"Enter", [&] { QTest::keyClick(results(), Qt::Key_Return); }, "tsEditCreature"},
        {"double-click", [&] { Q_EMIT results()->doubleClicked(results()->model()->index(2, 0)); }, "tsEditCreature"},
        {"Edit", [&] { click("btEditCreature"); }, "tsEditCreature"},
        {"Edit Creature AI", [&] { ctl<QAction>("nEditCreatureAI")->trigger(); }, "tsCreatureEventAI"},
    };
    // Each pass starts on the search tab with a fresh search and row 2 selected, so the creature
    // opened must be the third row's first cell.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        showTab("tsSearchCreature");
        searchFor(range);
        ASSERT_GE(lv->rows().rowCount(), 3);
        lv->selectRow(2);
        way.open();
        EXPECT_EQ(tabs()->currentIndex(), CreatureEditor::tabIndex(QString::fromLatin1(way.tab)));
        EXPECT_EQ(text("edctEntry"), lv->rows().cell(2, 0));
        EXPECT_EQ(text("edctname"),
                  scalar(db(), "SELECT name FROM creature_template WHERE entry = " + lv->rows().cell(2, 0)));
        // For the double-click only, the test also expects the script memo to mention
        // creature_template already, built as the record opens.
        if (QLatin1String(way.what) == QLatin1String("double-click")) {
            EXPECT_TRUE(script().contains("`creature_template`")) << "built at once: " << script().toStdString();
        }
    }
    // Without a selected row nothing opens.
    showTab("tsSearchCreature");
    // Emptying the entry field first makes a later load visible. With the selection cleared, Enter
    // has no row to open and the tab index stays 0.
    ctl<QLineEdit>("edctEntry")->clear();
    lv->selectRow(-1);
    QTest::keyClick(lv, Qt::Key_Return);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(text("edctEntry"), "");
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
}

// Loads the lowest-entry creature for each npcflag pattern. The vendor tab follows bit 128 and the
// trainer tab bit 16. Both bits are read through npcflag & 144, since 144 = 128 + 16, so a result
// of 128 means a vendor only.
TEST_F(CreatureEditorTest, LoadFillsTheTemplateAndShowsVendorAndTrainerTabsByItsFlags)
{
    struct Case {
        const char* what;
        const char* where;
        bool vendor;
        bool trainer;
    };
    const Case cases[] = {
        {"vendor and trainer", "npcflag & 144 = 144", true, true},
        {"vendor only", "npcflag & 144 = 128", true, false},
        {"trainer only", "npcflag & 144 = 16", false, true},
        {"neither", "npcflag & 144 = 0", false, false},
    };
    const int vendorTab = CreatureEditor::tabIndex("tsNPCVendor");
    const int trainerTab = CreatureEditor::tabIndex("tsNPCTrainer");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString entry = scalar(db(),
                                     QStringLiteral("SELECT entry FROM creature_template WHERE %1 ORDER BY entry "
                                                    "LIMIT 1")
                                         .arg(QLatin1String(c.where)));
        ASSERT_FALSE(entry.isEmpty()) << "the generated world should have such a creature";
        load(entry);
        // isTabVisible tells whether the tab is offered for the creature loaded.
        EXPECT_EQ(tabs()->isTabVisible(vendorTab), c.vendor);
        EXPECT_EQ(tabs()->isTabVisible(trainerTab), c.trainer);
        db::Query q(db(), "SELECT * FROM creature_template WHERE entry = " + entry);
        ASSERT_TRUE(q.next());
        // Compares every column of the stored row with its editor. The editor's name is "edct"
        // followed by the column name, except for entry, which uses edctEntry. RacialLeader is a
        // check box that must be on exactly when the stored text is "1".
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QString column = q.fieldName(i);
            if (column == QLatin1String("RacialLeader"))
                EXPECT_EQ(ctl<QCheckBox>("cbctRacialLeader")->isChecked(), q.text(i) == QLatin1String("1"));
            else
                EXPECT_EQ(text(column == QLatin1String("entry") ? QStringLiteral("edctEntry") : "edct" + column),
                          q.text(i))
                    << column.toStdString();
        }
    }
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();

    // The side button takes the absolute value; 0 or no number does nothing.
    const QString some = scalar(db(), "SELECT MIN(entry) FROM creature_template WHERE entry >= 100000");
    // A difficulty field holding a minus sign and an entry: its side button loads the creature
    // with the absolute value of that number.
    type("edctdifficulty_entry_2", "-" + some);
    sideButton("edctdifficulty_entry_2");
    EXPECT_EQ(text("edctEntry"), some);
    // "abc" is no number, so the side button does nothing. The name shown must still be that of
    // the creature loaded just before.
    type("edctEntry", "abc");
    sideButton("edctEntry");
    EXPECT_EQ(text("edctname"), scalar(db(), "SELECT name FROM creature_template WHERE entry = " + some));

    // A missing creature: message 82 with message 81 below it; the tabs are cleared.
    ui.clear();
    type("edctEntry", "999999999");
    sideButton("edctEntry");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().text, msg(82) + "\n\r" + format(msg(81), {999999999}));
    EXPECT_EQ(text("edctname"), "");
    EXPECT_FALSE(tabs()->isTabVisible(vendorTab));

    // Every page of the creature is built: none carries the "not built yet" line.
    for (const editors::PageDecl& page : creature::creatureTabs().pages)
        EXPECT_EQ(
            ctl<QWidget>(page.name)->findChild<QLabel*>(QStringLiteral("lbPageNotBuilt"), Qt::FindDirectChildrenOnly),
            nullptr)
            << page.name.toStdString();
}

// A leading '*' on the creature page's tab in the main window marks edits not yet executed.
// Loading another record or starting a new one asks before discarding them.
TEST_F(CreatureEditorTest, EditsNotExecutedAreMarkedAndKeptUntilTheUserDiscardsThem)
{
    const QString first = scalar(db(), "SELECT MIN(entry) FROM creature_template WHERE entry >= 100000");
    const QString second = scalar(db(), "SELECT MIN(entry) FROM creature_template WHERE entry > " + first);
    const QString firstName = scalar(db(), "SELECT name FROM creature_template WHERE entry = " + first);
    QTabWidget* top = main().pageControl1();
    // Reads the current text of the tsCreature page's tab each time it is called.
    const auto caption = [&] { return top->tabText(top->indexOf(main().page(QStringLiteral("tsCreature")))); };
    // Typing the entry to load is no edit of the creature shown.
    type("edctEntry", first);
    sideButton("edctEntry");
    type("edctEntry", second);
    sideButton("edctEntry");
    EXPECT_EQ(text("edctEntry"), second);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
    EXPECT_FALSE(caption().startsWith(QLatin1Char('*')));
    // Looking at the equipment and template addon tabs of a creature that has neither fills
    // their empty fields with zeros and the entry: the program's values, no edit of the user's.
    showTab("tsCreatureEquipTemplate");
    showTab("tsCreatureTemplateAddon");
    // The edit check runs once pending events are handled, so events are processed before each
    // look at the caption.
    QApplication::processEvents();
    EXPECT_EQ(text("edcdmount"), "0");
    EXPECT_FALSE(caption().startsWith(QLatin1Char('*'))) << caption().toStdString();
    // Typing 10 is an edit and sets the star. Typing 0 back matches the value the program filled,
    // and the star goes away, so the check compares values rather than noting that something was
    // typed.
    type("edcdemote", "10");
    QApplication::processEvents();
    EXPECT_TRUE(caption().startsWith(QLatin1Char('*'))) << "a value typed there is an edit";
    type("edcdemote", "0");
    QApplication::processEvents();
    EXPECT_FALSE(caption().startsWith(QLatin1Char('*')));

    // An edited template field marks the tab; loading another creature asks, No keeps the edit.
    type("edctname", "edited, not executed");
    QApplication::processEvents();
    EXPECT_TRUE(caption().startsWith(QLatin1Char('*'))) << caption().toStdString();
    // No to the discard question keeps the edited name, even though the entry field now holds the
    // first creature's entry.
    ui.answers = {Answer::No};
    type("edctEntry", first);
    sideButton("edctEntry");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().text, QStringLiteral("The record has edits that were not executed. Discard them?"));
    EXPECT_EQ(text("edctname"), "edited, not executed");
    // Yes discards it and loads; New asks the same way.
    ui.clear();
    ui.answers = {Answer::Yes};
    sideButton("edctEntry");
    EXPECT_EQ(text("edctname"), firstName);
    QApplication::processEvents();
    EXPECT_FALSE(caption().startsWith(QLatin1Char('*')));
    // After the clear, ui.shown counts two questions: the one answered Yes, and the one New asks,
    // answered No, which keeps the edit.
    type("edctname", "edited again");
    ui.answers = {Answer::No};
    editor->newCreature();
    EXPECT_EQ(text("edctname"), "edited again");
    EXPECT_EQ(ui.shown.size(), 2);
}

// After the load, another connection renames the creature while the user edits the name. On
// Execute, the stored-changes dialog lists the column with its loaded, stored and new values.
// Cancel writes nothing; Overwrite runs the script.
TEST_F(CreatureEditorTest, SomeoneElsesChangeStopsTheScriptUntilTheUserOverwrites)
{
    const QString entry = scalar(db(), "SELECT MIN(entry) FROM creature_template WHERE entry >= 100000");
    const QString loaded = scalar(db(), "SELECT name FROM creature_template WHERE entry = " + entry);
    type("edctEntry", entry);
    sideButton("edctEntry");
    type("edctname", "Mine");
    // Someone else renames the creature after the load, on a connection of their own.
    test::connect(scratch.name())->exec("UPDATE creature_template SET name = 'Theirs' WHERE entry = " + entry);
    // Passing through the template tab to the script tab builds the script from the edited fields.
    showTab("tsEditCreature");
    showTab("tsCreatureScript");
    ASSERT_FALSE(script().isEmpty());

    // Cancel: nothing is written, and the dialog named the column with all three values.
    QStringList listed;
    {
        // The callback handles the StoredChangesDialog that the execute opens. It records columns
        // 2 to 5 of each listed row and then presses Cancel.
        test::AnswerDialog<binding::StoredChangesDialog> answer([&](binding::StoredChangesDialog* d) {
            QTreeWidget* lv = d->findChild<QTreeWidget*>(QStringLiteral("lvStoredChanges"));
            for (int i = 0; i < lv->topLevelItemCount(); ++i)
                listed << lv->topLevelItem(i)->text(2) + "|" + lv->topLevelItem(i)->text(3) + "|"
                        + lv->topLevelItem(i)->text(4) + "|" + lv->topLevelItem(i)->text(5);
            d->findChild<QPushButton*>(QStringLiteral("btCancelOverwrite"))->click();
        });
        // The Yes answers the question asked through ui when Execute is clicked.
        ui.answers = {Answer::Yes};
        click("btExecuteCreatureScript");
    }
    // Cancel kept the other connection's value, so nothing from the script was written.
    EXPECT_EQ(scalar(db(), "SELECT name FROM creature_template WHERE entry = " + entry), "Theirs");
    EXPECT_TRUE(listed.contains("name|" + loaded + "|Theirs|Mine")) << listed.join("\n").toStdString();

    // Overwrite anyway: the script runs.
    {
        test::AnswerDialog<binding::StoredChangesDialog> answer([](binding::StoredChangesDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("btOverwrite"))->click();
        });
        ui.answers = {Answer::Yes};
        click("btExecuteCreatureScript");
    }
    EXPECT_EQ(scalar(db(), "SELECT name FROM creature_template WHERE entry = " + entry), "Mine");
}

// New after a load: the test expects each template editor to show its column's default from
// information_schema and edctEntry to show the new-record key. RacialLeader is skipped, since it
// is a check box.
TEST_F(CreatureEditorTest, NewCreatureTakesTheColumnDefaults)
{
    load(scalar(db(), "SELECT entry FROM creature_template WHERE name <> '' LIMIT 1"));
    showTab("tsSearchCreature");
    click("btNewCreature");
    EXPECT_EQ(tabs()->currentIndex(), CreatureEditor::tabIndex("tsEditCreature"));
    db::Query q(db(),
                "SELECT COLUMN_NAME, COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                "AND TABLE_NAME = 'creature_template'");
    int checked = 0;
    while (q.next()) {
        const QString column = q.text(0);
        if (column == QLatin1String("RacialLeader"))
            continue;
        if (column == QLatin1String("entry")) {
            EXPECT_EQ(text("edctEntry"), QString::number(binding::kNewRecordKey)) << "the key of a new record";
            continue;
        }
        const QString editor = column == QLatin1String("entry") ? QStringLiteral("edctEntry") : "edct" + column;
        QString def = q.text(1);
        // String defaults can come back wrapped in single quotes, so 'abc' is compared as abc. The
        // text NULL means no default and must match an empty editor.
        if (def.startsWith('\'') && def.endsWith('\''))
            def = def.mid(1, def.size() - 2);
        EXPECT_EQ(text(editor), def == QLatin1String("NULL") ? QString() : def) << column.toStdString();
        ++checked;
    }
    // Requiring at least 80 compared columns keeps the loop from passing on an almost empty
    // result.
    EXPECT_GE(checked, 80);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
}

// Delete on the search tab writes a DELETE for the template row alone, ending in CR LF, and
// switches to the script tab without executing anything.
TEST_F(CreatureEditorTest, DeleteScriptNamesOnlyTheTemplateAndEmptyEntryBuildsNothing)
{
    const QString low = scalar(db(), "SELECT MIN(entry) FROM creature_template WHERE entry >= 100000");
    searchFor(low);
    ASSERT_GE(results()->rows().rowCount(), 1);
    click("btDeleteCreature");
    EXPECT_EQ(tabs()->currentIndex(), CreatureEditor::tabIndex("tsCreatureScript"));
    EXPECT_EQ(script(), "DELETE FROM `creature_template` WHERE (`entry`=" + results()->rows().cell(0, 0) + ");\r\n");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM creature_template WHERE entry = " + low), "1")
        << "nothing is executed";

    // The template script with an empty entry leaves the memo as it is and the log empty; the
    // Script page opened from the Search tab builds nothing.
    const QString before = script();
    showTab("tsEditCreature");
    ctl<QLineEdit>("edctEntry")->clear();
    showTab("tsCreatureScript");
    EXPECT_EQ(script(), before);
    EXPECT_EQ(log(), "");
    showTab("tsSearchCreature");
    showTab("tsCreatureScript");
    EXPECT_EQ(script(), before);
}

// For each syntax style, the test loads a template. Untouched, it must go back byte for byte. Then
// the name (with a quote and a backslash), a FLOAT, the flags and the check box are edited,
// executed and reloaded, while every other column and template keeps its exact value.
TEST_P(CreatureEditorStyleTest, TemplateEditedExecutedAndReloaded)
{
    settings::appSettings().sqlStyle = GetParam();
    const QString entry = scalar(db(),
                                 "SELECT entry FROM creature_template WHERE speed_walk <> 1 AND npcflag <> 4294967295 "
                                 "ORDER BY entry LIMIT 1");
    const QString other =
        scalar(db(), "SELECT entry FROM creature_template WHERE entry <> " + entry + " ORDER BY entry LIMIT 1");
    ASSERT_FALSE(entry.isEmpty());
    const QString where = "entry = " + entry;
    // exactRows gives rows in an exact text form. before is the chosen row and untouched covers
    // all other templates.
    const QStringList before = exactRows(db(), "creature_template", where);
    const QStringList untouched = exactRows(db(), "creature_template", "entry <> " + entry);

    // Untouched, the script gives the stored row back byte for byte (FLOAT columns included).
    load(entry);
    showTab("tsEditCreature");
    showTab("tsCreatureScript");
    EXPECT_EQ(log(), "") << "every creature_template column has an editor";
    // In Update style an unchanged record yields an empty script. The other styles rewrite the
    // whole row; executing it must ask message 9, log message 10 and leave the row as it was.
    if (GetParam() == settings::SqlSyntaxStyle::Update) {
        EXPECT_EQ(script(), "") << "nothing changed, nothing to update";
    } else {
        ASSERT_FALSE(script().isEmpty());
        ui.clear();
        click("btExecuteCreatureScript");
        ASSERT_EQ(ui.shown.size(), 1);
        EXPECT_EQ(ui.shown.first().text, msg(9));
        ASSERT_EQ(log(), msg(10)) << script().toStdString();
    }
    EXPECT_EQ(exactRows(db(), "creature_template", where), before) << script().toStdString();

    // The columns the edit leaves alone, in exact form.
    QStringList otherColumns;
    {
        db::Query q(db(),
                    "SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                    "AND TABLE_NAME = 'creature_template' AND COLUMN_NAME NOT IN "
                    "('name','speed_walk','npcflag','RacialLeader') ORDER BY ORDINAL_POSITION");
        // Every column but the four edited ones, in exact form. A FLOAT column plus 0e0 reads its
        // stored value as a double; any other column is read as HEX of its bytes.
        while (q.next())
            otherColumns << (q.text(1) == QLatin1String("float") ? "`" + q.text(0) + "`+0e0"
                                                                 : "HEX(`" + q.text(0) + "`)");
    }
    // At least 78 columns, so the check covers nearly the whole row.
    ASSERT_GE(otherColumns.size(), 78);
    const QString exactOthers =
        "SELECT CONCAT_WS('|', " + otherColumns.join(", ") + ") FROM creature_template WHERE " + where;
    const QString othersBefore = scalar(db(), exactOthers);
    ASSERT_FALSE(othersBefore.isEmpty());

    // Edited: a name with a quote and a backslash, a FLOAT, flags and the check box.
    showTab("tsEditCreature");
    type("edctname", "It's \\ new");
    type("edctspeed_walk", "1.25");
    type("edctnpcflag", "144");
    const bool leader = ctl<QCheckBox>("cbctRacialLeader")->isChecked();
    // Flips the check box from whatever it held, so the test works for either stored value.
    ctl<QCheckBox>("cbctRacialLeader")->setChecked(!leader);
    showTab("tsCreatureScript");
    const QString s = script();
    // The script's first statement shows the style: an UPDATE, a REPLACE naming the entry column
    // first, or a DELETE followed by an INSERT.
    switch (GetParam()) {
    case settings::SqlSyntaxStyle::Update:
        EXPECT_TRUE(s.startsWith("UPDATE `creature_template` SET ")) << s.toStdString();
        break;
    case settings::SqlSyntaxStyle::Replace:
        EXPECT_TRUE(s.startsWith("REPLACE INTO `creature_template` (`entry`")) << s.toStdString();
        break;
    case settings::SqlSyntaxStyle::DeleteInsert:
        EXPECT_TRUE(s.startsWith("DELETE FROM `creature_template` WHERE ")) << s.toStdString();
        EXPECT_TRUE(s.contains("INSERT INTO `creature_template` (`entry`")) << s.toStdString();
        break;
    }
    click("btExecuteCreatureScript");
    ASSERT_EQ(log(), msg(10)) << s.toStdString();
    EXPECT_EQ(scalar(db(), "SELECT name FROM creature_template WHERE " + where), "It's \\ new");
    // 1.25 is exactly representable as a float, so the stored value read as a double prints as
    // "1.25".
    EXPECT_EQ(scalar(db(), "SELECT speed_walk+0e0 FROM creature_template WHERE " + where), "1.25");
    // 144 sets both bits 128 and 16, so after the reload the vendor and trainer tabs must both be
    // offered.
    EXPECT_EQ(scalar(db(), "SELECT npcflag FROM creature_template WHERE " + where), "144");
    EXPECT_EQ(scalar(db(), "SELECT RacialLeader FROM creature_template WHERE " + where), leader ? "0" : "1");
    EXPECT_EQ(exactRows(db(), "creature_template", "entry <> " + entry), untouched) << "no other template changed";

    EXPECT_EQ(scalar(db(), exactOthers), othersBefore) << "the other columns kept their exact values";
    // Loading another creature and then this one makes the editors show what the database holds,
    // not what was typed.
    load(other);
    load(entry);
    showTab("tsEditCreature");
    EXPECT_EQ(text("edctname"), "It's \\ new");
    EXPECT_EQ(text("edctspeed_walk"), "1.25");
    EXPECT_EQ(ctl<QCheckBox>("cbctRacialLeader")->isChecked(), !leader);
    EXPECT_TRUE(tabs()->isTabVisible(CreatureEditor::tabIndex("tsNPCVendor")));
    EXPECT_TRUE(tabs()->isTabVisible(CreatureEditor::tabIndex("tsNPCTrainer")));
    // Executed once more unchanged, the row stays exactly as it is.
    const QStringList edited = exactRows(db(), "creature_template", where);
    showTab("tsCreatureScript");
    // Running the script again unchanged rewrites the row with the same values in Replace and
    // DeleteInsert; Update has nothing to run.
    if (GetParam() != settings::SqlSyntaxStyle::Update) {
        click("btExecuteCreatureScript");
        ASSERT_EQ(log(), msg(10));
    }
    EXPECT_EQ(exactRows(db(), "creature_template", where), edited);
    EXPECT_EQ(scalar(db(), exactOthers), othersBefore);
}

// The three styles each TEST_P of CreatureEditorStyleTest runs with.
INSTANTIATE_TEST_SUITE_P(Styles, CreatureEditorStyleTest,
                         ::testing::Values(settings::SqlSyntaxStyle::Replace, settings::SqlSyntaxStyle::DeleteInsert,
                                           settings::SqlSyntaxStyle::Update));

// Loads creatures with loot, pickpocket, skinning, vendor and trainer rows. Each list must hold as
// many rows as the database, and each list's key editor is preset from the creature.
TEST_F(CreatureEditorTest, RowListsComeWithTheCreatureAndTheirKeysArePreset)
{
    // Returns the lowest entry whose given column is non-zero.
    auto withKey = [&](const char* column) {
        return scalar(db(),
                      QStringLiteral("SELECT entry FROM creature_template WHERE %1 <> 0 ORDER BY entry LIMIT 1")
                          .arg(QLatin1String(column)));
    };
    const QString looter = withKey("lootid"), pickpocketed = withKey("pickpocketloot"), skinned = withKey("skinloot");
    // A vendor that is no trainer (npcflag & 144 = 128) with at least one npc_vendor row. The
    // trainer is picked the same way with bit 16 only.
    const QString vendor = scalar(db(),
                                  "SELECT entry FROM creature_template t WHERE npcflag & 144 = 128 AND "
                                  "EXISTS (SELECT 1 FROM npc_vendor v WHERE v.entry = t.entry) ORDER BY entry LIMIT 1");
    const QString trainer =
        scalar(db(),
               "SELECT entry FROM creature_template t WHERE npcflag & 144 = 16 AND "
               "EXISTS (SELECT 1 FROM npc_trainer r WHERE r.entry = t.entry) ORDER BY entry LIMIT 1");
    for (const QString& e : {looter, pickpocketed, skinned, vendor, trainer})
        ASSERT_FALSE(e.isEmpty());
    struct Case {
        QString entry;
        const char* list;
        QString countSql;
        const char* keyEditor;
    };
    // Loot lists are keyed by the template's lootid, pickpocketloot and skinloot values, not by
    // entry, so their counts read the key through a subquery.
    const Case cases[] = {
        {looter, "lvcoCreatureLoot",
         "SELECT COUNT(*) FROM creature_loot_template WHERE entry = (SELECT lootid FROM "
         "creature_template WHERE entry = "
             + looter + ")",
         "edcoentry"},
        {pickpocketed, "lvcoPickpocketLoot",
         "SELECT COUNT(*) FROM pickpocketing_loot_template WHERE entry = (SELECT "
         "pickpocketloot FROM creature_template WHERE entry = "
             + pickpocketed + ")",
         "edcpentry"},
        {skinned, "lvcoSkinLoot",
         "SELECT COUNT(*) FROM skinning_loot_template WHERE entry = (SELECT skinloot FROM "
         "creature_template WHERE entry = "
             + skinned + ")",
         "edcsentry"},
        {vendor, "lvcvNPCVendor", "SELECT COUNT(*) FROM npc_vendor WHERE entry = " + vendor, "edcventry"},
        {trainer, "lvcrNPCTrainer", "SELECT COUNT(*) FROM npc_trainer WHERE entry = " + trainer, "edcrentry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        load(c.entry);
        binding::RowListView* lv = ctl<binding::RowListView>(c.list);
        const int expected = scalar(db(), c.countSql).toInt();
        EXPECT_GT(expected, 0) << "the generated world should have such rows";
        EXPECT_EQ(lv->rows().rowCount(), expected);
        // The editor used to add a row to the list already holds the key taken from the loaded
        // creature.
        EXPECT_FALSE(text(c.keyEditor).isEmpty());
    }
    // The vendor's rows carry the item's name; the trainer's last column names the spell.
    load(vendor);
    binding::RowListView* items = ctl<binding::RowListView>("lvcvNPCVendor");
    // Column 5 of a vendor row must be the name from item_template for the item in column 1.
    EXPECT_EQ(items->rows().cell(0, 5),
              scalar(db(), "SELECT name FROM item_template WHERE entry = " + items->rows().cell(0, 1)));
    EXPECT_EQ(text("edcventry"), vendor);
    // A double-click on a vendor or loot row opens its item in the item editor, loaded.
    for (const auto& [entry, list] : {std::pair{vendor, "lvcvNPCVendor"}, std::pair{looter, "lvcoCreatureLoot"}}) {
        SCOPED_TRACE(list);
        load(entry);
        binding::RowListView* lv = ctl<binding::RowListView>(QString::fromLatin1(list));
        const QString item = lv->rows().cell(0, 1);
        Q_EMIT lv->doubleClicked(lv->model()->index(0, 0));
        EXPECT_EQ(main().pageControl1()->currentWidget(), main().page(QStringLiteral("tsItem")));
        EXPECT_EQ(text("editentry"), item);
        EXPECT_EQ(text("editname"), scalar(db(), "SELECT name FROM item_template WHERE entry = " + item));
        main().pageControl1()->setCurrentWidget(main().page(QStringLiteral("tsCreature")));
    }
    load(trainer);
    // The trainer list's seventh column is captioned Spell Name.
    EXPECT_EQ(ctl<binding::RowListView>("lvcrNPCTrainer")->rows().caption(6), "Spell Name");
    // A creature that is no vendor lists no vendor rows even where the table holds some.
    db().exec("INSERT INTO npc_vendor (entry, item, maxcount, incrtime, ExtendedCost) VALUES (" + trainer
              + ", 1, 0, 0, 0)");
    load(trainer);
    EXPECT_EQ(ctl<binding::RowListView>("lvcvNPCVendor")->rows().rowCount(), 0);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
}

TEST_F(CreatureEditorTest, LootVendorAndTrainerRowsEditedExecutedAndReloaded)
{
    // A creature with at least three loot rows, so one can be updated, one deleted and one kept.
    const QString looter = scalar(db(),
                                  "SELECT t.entry FROM creature_template t JOIN creature_loot_template l ON l.entry = "
                                  "t.lootid GROUP BY t.entry HAVING COUNT(*) >= 3 ORDER BY t.entry LIMIT 1");
    ASSERT_FALSE(looter.isEmpty());
    const QString lootId = scalar(db(), "SELECT lootid FROM creature_template WHERE entry = " + looter);
    load(looter);
    binding::RowListView* loot = ctl<binding::RowListView>("lvcoCreatureLoot");
    const int rows = loot->rows().rowCount();
    ASSERT_GE(rows, 3);
    // Update the first row's chance, delete the second, add one.
    loot->selectRow(0);
    EXPECT_EQ(text("edcoitem"), loot->rows().cell(0, 1));
    type("edcoChanceOrQuestChance", "33.3");
    click("btCreatureLootUpd");
    loot->selectRow(1);
    const QString deletedItem = loot->rows().cell(1, 1);
    click("btCreatureLootDel");
    // The values of the row to add, in the order of the columns listed next. Its chance is -0.1
    // and its entry is the loot id.
    const QStringList added{lootId, "999001", "-0.1", "0", "1", "2", "0", "0", "0"};
    const char* const columns[] = {"entry",           "item",     "ChanceOrQuestChance", "groupid",
                                   "mincountOrRef",   "maxcount", "lootcondition",       "condition_value1",
                                   "condition_value2"};
    for (int i = 0; i < 9; ++i)
        type(QStringLiteral("edco") + columns[i], added.at(i));
    click("btCreatureLootAdd");
    // One row deleted and one added leave the count as it was.
    EXPECT_EQ(loot->rows().rowCount(), rows);
    // The full script deletes every row of the loot id and then writes the list as shown.
    click("btFullScriptCreatureLoot");
    EXPECT_EQ(tabs()->currentIndex(), CreatureEditor::tabIndex("tsCreatureScript"));
    EXPECT_TRUE(script().startsWith("DELETE FROM `creature_loot_template` WHERE (`entry`=" + lootId + ");"))
        << script().toStdString();
    click("btExecuteCreatureScript");
    ASSERT_EQ(log(), msg(10)) << script().toStdString();
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM creature_loot_template WHERE entry = " + lootId),
              QString::number(rows));
    EXPECT_EQ(
        scalar(db(),
               "SELECT COUNT(*) FROM creature_loot_template WHERE entry = " + lootId + " AND item = " + deletedItem),
        "0");
    // ChanceOrQuestChance is a FLOAT column, so the expected text is the float nearest -0.1
    // widened to double and written with 17 significant digits.
    EXPECT_EQ(scalar(db(),
                     "SELECT ChanceOrQuestChance+0e0 FROM creature_loot_template WHERE entry = " + lootId
                         + " AND item = 999001"),
              QString::number(double(-0.1f), 'g', 17))
        << "the FLOAT column holds the float nearest -0.1";
    // Reloaded, the list shows what was executed, FLOAT chances exactly as typed.
    QStringList listed;
    // Rows as listed before the reload, nine columns each. Both lists are sorted, so only the
    // contents are compared, not the order.
    for (int r = 0; r < loot->rows().rowCount(); ++r)
        listed << loot->rows().row(r).mid(0, 9).join('|');
    load(looter);
    QStringList reloaded;
    for (int r = 0; r < loot->rows().rowCount(); ++r)
        reloaded << loot->rows().row(r).mid(0, 9).join('|');
    listed.sort();
    reloaded.sort();
    EXPECT_EQ(reloaded, listed);

    // Vendor rows that differ only in ExtendedCost: the row script of one leaves the other.
    const QString vendor =
        scalar(db(), "SELECT entry FROM creature_template WHERE npcflag & 144 = 128 ORDER BY entry LIMIT 1");
    // Two vendor rows for one item that differ only in ExtendedCost, 0 and 7. otherCost keeps
    // every row of this vendor except the cost-7 one.
    db().exec("INSERT INTO npc_vendor (entry, item, maxcount, incrtime, ExtendedCost) VALUES "
              "("
              + vendor + ", 888001, 0, 0, 0), (" + vendor + ", 888001, 0, 0, 7)");
    const QStringList otherCost = exactRows(db(), "npc_vendor", "entry = " + vendor + " AND ExtendedCost <> 7");
    load(vendor);
    binding::RowListView* items = ctl<binding::RowListView>("lvcvNPCVendor");
    int row = -1;
    // Finds the cost-7 row by its item in column 1 and its ExtendedCost in column 4.
    for (int r = 0; r < items->rows().rowCount(); ++r)
        if (items->rows().cell(r, 1) == "888001" && items->rows().cell(r, 4) == "7")
            row = r;
    ASSERT_GE(row, 0);
    showTab("tsNPCVendor");
    items->selectRow(row);
    type("edcvmaxcount", "5");
    click("btScriptNPCVendor");
    // The row script keys on entry, item and ExtendedCost. Deleting and reinserting the cost-7 row
    // therefore leaves its cost-0 twin unchanged.
    EXPECT_TRUE(script().startsWith("DELETE FROM `npc_vendor` WHERE (`entry`=" + vendor
                                    + ") AND (`item`=888001) AND (`ExtendedCost`=7);\r\nINSERT INTO `npc_vendor`"))
        << script().toStdString();
    click("btExecuteCreatureScript");
    ASSERT_EQ(log(), msg(10)) << script().toStdString();
    EXPECT_EQ(
        scalar(db(),
               "SELECT maxcount FROM npc_vendor WHERE entry = " + vendor + " AND item = 888001 AND ExtendedCost = 7"),
        "5");
    EXPECT_EQ(exactRows(db(), "npc_vendor", "entry = " + vendor + " AND ExtendedCost <> 7"), otherCost);

    // Trainer: a row added and the full script executed; the spell name is never written.
    const QString trainer =
        scalar(db(), "SELECT entry FROM creature_template WHERE npcflag & 144 = 16 ORDER BY entry LIMIT 1");
    load(trainer);
    binding::RowListView* spells = ctl<binding::RowListView>("lvcrNPCTrainer");
    const int before = spells->rows().rowCount();
    // The six values of a new trainer row, in the order of the trainer columns listed next.
    const QStringList trainerRow{trainer, "777001", "100", "0", "0", "10"};
    const char* const trainerColumns[] = {"entry", "spell", "spellcost", "reqskill", "reqskillvalue", "reqlevel"};
    for (int i = 0; i < 6; ++i)
        type(QStringLiteral("edcr") + trainerColumns[i], trainerRow.at(i));
    click("btTrainerAdd");
    click("btFullScriptTrainer");
    // The INSERT names only these six columns. The spell name shown in the list is not one of
    // them, so it is never written.
    EXPECT_TRUE(script().contains(
        "INSERT INTO `npc_trainer` (entry, spell, spellcost, reqskill, reqskillvalue, reqlevel) VALUES"))
        << script().toStdString();
    click("btExecuteCreatureScript");
    ASSERT_EQ(log(), msg(10)) << script().toStdString();
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM npc_trainer WHERE entry = " + trainer), QString::number(before + 1));
    EXPECT_EQ(
        scalar(db(),
               "SELECT CONCAT_WS('|', entry, spell, spellcost, reqskill, reqskillvalue, reqlevel) FROM npc_trainer "
               "WHERE entry = "
                   + trainer + " AND spell = 777001"),
        trainerRow.join('|'));
}

// With creature_loot_template dropped, the loot list fails during the load. There must be one
// error that starts with message 82 and names the table, while the template, the vendor list, the
// vendor tab and the vendor key editor still fill.
TEST_F(CreatureEditorTest, AFailingListIsReportedAndTheOtherTabsAreStillFilled)
{
    const QString vendor = scalar(db(),
                                  "SELECT entry FROM creature_template t WHERE npcflag & 144 = 128 AND "
                                  "EXISTS (SELECT 1 FROM npc_vendor v WHERE v.entry = t.entry) ORDER BY entry LIMIT 1");
    ASSERT_FALSE(vendor.isEmpty());
    db().exec(QStringLiteral("DROP TABLE creature_loot_template"));
    ui.clear();
    load(vendor);
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().kind, "error");
    EXPECT_TRUE(ui.shown.first().text.startsWith(msg(82) + "\n\r")) << ui.shown.first().text.toStdString();
    EXPECT_TRUE(ui.shown.first().text.contains("creature_loot_template")) << ui.shown.first().text.toStdString();
    EXPECT_EQ(text("edctname"), scalar(db(), "SELECT name FROM creature_template WHERE entry = " + vendor));
    EXPECT_EQ(ctl<binding::RowListView>("lvcvNPCVendor")->rows().rowCount(),
              scalar(db(), "SELECT COUNT(*) FROM npc_vendor WHERE entry = " + vendor).toInt());
    EXPECT_TRUE(tabs()->isTabVisible(CreatureEditor::tabIndex("tsNPCVendor"))) << "it is a vendor all the same";
    EXPECT_EQ(text("edcventry"), vendor) << "the keys are preset after a failing list too";
}

TEST_F(CreatureEditorTest, LocationTabListsTheSpawnsAndWritesTheSelectedOneBackExactly)
{
    // A template with at least two spawns, so row 1 exists and other spawns remain to stay
    // untouched.
    const QString entry = scalar(db(), "SELECT id FROM creature GROUP BY id HAVING COUNT(*) >= 2 ORDER BY id LIMIT 1");
    ASSERT_FALSE(entry.isEmpty()) << "the generated world should have a creature with several spawns";
    const QString spawns = "id = " + entry;
    load(entry);
    binding::RowListView* lv = ctl<binding::RowListView>("lvclCreatureLocation");
    ASSERT_EQ(lv->rows().rowCount(), scalar(db(), "SELECT COUNT(*) FROM creature WHERE " + spawns).toInt());
    EXPECT_EQ(text("edclid"), entry);

    // The three styles run in turn on the same spawn, and each reloads the creature first. The
    // coordinates the first style writes are already stored when the later ones run.
    for (settings::SqlSyntaxStyle style : {settings::SqlSyntaxStyle::DeleteInsert, settings::SqlSyntaxStyle::Replace,
                                           settings::SqlSyntaxStyle::Update}) {
        SCOPED_TRACE(int(style));
        settings::appSettings().sqlStyle = style;
        load(entry);
        showTab("tsCreatureLocation");
        lv->selectRow(1);
        const QString guid = lv->rows().cell(1, 0);
        ASSERT_EQ(text("edclguid"), guid);
        EXPECT_EQ(text("edclposition_x"), scalar(db(), "SELECT position_x FROM creature WHERE guid = " + guid));
        const QStringList others = exactRows(db(), "creature", spawns + " AND guid <> " + guid);
        const QStringList before = exactRows(db(), "creature", "guid = " + guid);

        // Untouched, the spawn's script gives it back byte for byte.
        click("btScriptCreatureLocation");
        EXPECT_EQ(tabs()->currentIndex(), CreatureEditor::tabIndex("tsCreatureScript"));
        if (style != settings::SqlSyntaxStyle::Update) {
            ASSERT_TRUE(script().contains("`creature`")) << script().toStdString();
            click("btExecuteCreatureScript");
            ASSERT_EQ(log(), msg(10)) << script().toStdString();
        }
        EXPECT_EQ(exactRows(db(), "creature", "guid = " + guid), before);

        // Moved: the FLOAT coordinates as typed, the other spawns untouched.
        showTab("tsCreatureLocation");
        // -1234.5 is exactly representable as a float and must read back as typed. 3.14159 is not,
        // so it is compared with the float nearest to it.
        type("edclposition_x", "-1234.5");
        type("edclorientation", "3.14159");
        showTab("tsCreatureScript");
        // The style before stored these values already: nothing to write, nothing to execute.
        EXPECT_EQ(ctl<QPushButton>("btExecuteCreatureScript")->isEnabled(), !script().isEmpty());
        if (!script().isEmpty()) {
            click("btExecuteCreatureScript");
            ASSERT_EQ(log(), msg(10)) << script().toStdString();
        }
        EXPECT_EQ(scalar(db(), "SELECT position_x+0e0 FROM creature WHERE guid = " + guid), "-1234.5");
        EXPECT_EQ(scalar(db(), "SELECT orientation+0e0 FROM creature WHERE guid = " + guid).toDouble(),
                  double(3.14159f))
            << "the FLOAT column holds the float nearest 3.14159";
        EXPECT_EQ(exactRows(db(), "creature", spawns + " AND guid <> " + guid), others);
    }

    // The full script is read from the database: every stored spawn of the template.
    load(entry);
    showTab("tsCreatureLocation");
    // The full script deletes every spawn by id and writes back all of them as read from the
    // database.
    click("btFullScriptCreatureLocation");
    EXPECT_TRUE(script().startsWith("DELETE FROM `creature` WHERE `id`=" + entry + ";")) << script().toStdString();
    const QStringList all = exactRows(db(), "creature", spawns);
    click("btExecuteCreatureScript");
    ASSERT_EQ(log(), msg(10)) << script().toStdString();
    EXPECT_EQ(exactRows(db(), "creature", spawns), all);
}

// An equipped creature with a template addon. Both records come with the load, and their scripts
// write them back exactly. A creature without either gets prepared editors, and a double-click on
// equipment_id opens that equipment.
TEST_F(CreatureEditorTest, EquipmentAndTemplateAddonComeWithTheCreatureAndGoBackExactly)
{
    const QString equipped = scalar(db(),
                                    "SELECT t.entry FROM creature_template t JOIN creature_equip_template e ON "
                                    "e.entry = t.equipment_id JOIN creature_template_addon a ON a.entry = t.entry "
                                    "WHERE t.equipment_id <> 0 ORDER BY t.entry LIMIT 1");
    ASSERT_FALSE(equipped.isEmpty()) << "the generated world should have an equipped creature with an addon";
    const QString equipment = scalar(db(), "SELECT equipment_id FROM creature_template WHERE entry = " + equipped);
    load(equipped);
    // The equipment tab is keyed by the template's equipment_id, while the addon tab is keyed by
    // the creature's entry.
    EXPECT_EQ(text("edceentry"), equipment);
    EXPECT_EQ(text("edceequipentry1"),
              scalar(db(), "SELECT equipentry1 FROM creature_equip_template WHERE entry = " + equipment));
    EXPECT_EQ(text("edcdentry"), equipped);
    EXPECT_EQ(text("edcdauras"), scalar(db(), "SELECT auras FROM creature_template_addon WHERE entry = " + equipped));

    // Untouched, each record's script gives it back byte for byte; the edited addon is stored.
    const QStringList equipBefore = exactRows(db(), "creature_equip_template", "entry = " + equipment);
    showTab("tsCreatureEquipTemplate");
    click("btShowCreatureEquipmentScript");
    EXPECT_TRUE(script().startsWith("DELETE FROM `creature_equip_template` WHERE (`entry`=" + equipment + ");"))
        << script().toStdString();
    click("btExecuteCreatureScript");
    ASSERT_EQ(log(), msg(10)) << script().toStdString();
    EXPECT_EQ(exactRows(db(), "creature_equip_template", "entry = " + equipment), equipBefore);

    const QStringList otherAddons = exactRows(db(), "creature_template_addon", "entry <> " + equipped);
    showTab("tsCreatureTemplateAddon");
    // An edited emote: the addon's script must store it and leave every other addon row unchanged.
    type("edcdemote", "10");
    click("btScriptCreatureTemplateAddon");
    EXPECT_TRUE(script().startsWith("DELETE FROM `creature_template_addon` WHERE (`entry`=" + equipped + ");"))
        << script().toStdString();
    click("btExecuteCreatureScript");
    ASSERT_EQ(log(), msg(10)) << script().toStdString();
    EXPECT_EQ(scalar(db(), "SELECT emote FROM creature_template_addon WHERE entry = " + equipped), "10");
    EXPECT_EQ(exactRows(db(), "creature_template_addon", "entry <> " + equipped), otherAddons);

    // A creature without equipment or addon: showing the tabs prepares their editors.
    const QString bare =
        scalar(db(),
               "SELECT t.entry FROM creature_template t WHERE t.equipment_id = 0 AND NOT EXISTS "
               "(SELECT 1 FROM creature_template_addon a WHERE a.entry = t.entry) AND t.entry >= 100000 "
               "ORDER BY t.entry LIMIT 1");
    ASSERT_FALSE(bare.isEmpty());
    load(bare);
    showTab("tsCreatureEquipTemplate");
    EXPECT_EQ(text("edceentry"), "");
    EXPECT_EQ(text("edceequipentry2"), "0");
    showTab("tsCreatureTemplateAddon");
    EXPECT_EQ(text("edcdentry"), bare);
    EXPECT_EQ(text("edcdmount"), "0");
    EXPECT_EQ(text("edcdauras"), "");

    // A double-click on the template's equipment_id shows that equipment template.
    showTab("tsEditCreature");
    // A double-click on the equipment_id field must open the equipment tab with that equipment
    // loaded.
    type("edctequipment_id", equipment);
    QTest::mouseDClick(ctl<QLineEdit>("edctequipment_id"), Qt::LeftButton);
    EXPECT_EQ(tabs()->currentIndex(), CreatureEditor::tabIndex("tsCreatureEquipTemplate"));
    EXPECT_EQ(text("edceentry"), equipment);
    EXPECT_EQ(text("edceequipentry1"),
              scalar(db(), "SELECT equipentry1 FROM creature_equip_template WHERE entry = " + equipment));
}

namespace {

// The generated world's creature with every tab well filled.
const char* const kShowcase = "SELECT entry FROM creature_template WHERE name = 'Quartermaster Ilvara Stonecourt'";

} // namespace

// Opens a quest and follows its giver link into the creature editor, with the giver loaded along
// with its spawns. Then a search dialog's Edit for another creature arrives while the shown one
// has edits.
TEST_F(CreatureEditorTest, QuestGiverLinksAndSearchDialogsOpenTheCreatureLoaded)
{
    const QString quest = scalar(db(), "SELECT MIN(quest) FROM creature_questrelation");
    const QString giver = scalar(db(), "SELECT MIN(id) FROM creature_questrelation WHERE quest = " + quest);
    auto* quests = main().module<quest::QuestEditor>();
    ASSERT_NE(quests, nullptr);
    quests->loadQuest(quest.toInt());
    binding::RowListView* givers = ctl<binding::RowListView>("lvqtGiverTemplate");
    // Selects the giver row whose column 0 reads creature and whose column 1 holds the giver's id.
    for (int r = 0; r < givers->rows().rowCount(); ++r)
        if (givers->rows().cell(r, 0) == "creature" && givers->rows().cell(r, 1) == giver)
            givers->selectRow(r);
    ASSERT_GE(givers->selectedRow(), 0);
    // Following the giver link must switch the main window to the creature page, on the template
    // tab, with the giver loaded.
    quests->openQuester(quest::QuesterRole::Giver);
    EXPECT_EQ(main().pageControl1()->currentWidget(), main().page("tsCreature"));
    EXPECT_EQ(tabs()->currentIndex(), CreatureEditor::tabIndex("tsEditCreature"));
    EXPECT_EQ(text("edctEntry"), giver);
    EXPECT_EQ(text("edctname"), scalar(db(), "SELECT name FROM creature_template WHERE entry = " + giver));
    EXPECT_EQ(ctl<binding::RowListView>("lvclCreatureLocation")->rows().rowCount(),
              scalar(db(), "SELECT COUNT(*) FROM creature WHERE id = " + giver).toInt());

    // A search dialog's Edit on another creature while the shown one has edits: No keeps the
    // creature shown with its key, Yes opens the other one.
    const QString other = scalar(db(), kShowcase);
    ASSERT_FALSE(other.isEmpty());
    type("edctsubname", "edited, not executed");
    ui.clear();
    ui.answers = {Answer::No};
    // With edits pending, opening another creature asks. No keeps the creature shown, with its key
    // and the edit; Yes opens the other one with its vendor rows.
    dialogs::openEntityInEditor(givers, EntityKind::Creature, other);
    EXPECT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(text("edctEntry"), giver) << "the key of the creature still shown";
    EXPECT_EQ(text("edctsubname"), "edited, not executed");
    ui.clear();
    ui.answers = {Answer::Yes};
    dialogs::openEntityInEditor(givers, EntityKind::Creature, other);
    EXPECT_EQ(text("edctEntry"), other);
    EXPECT_EQ(text("edctsubname"), scalar(db(), "SELECT subname FROM creature_template WHERE entry = " + other));
    EXPECT_EQ(ctl<binding::RowListView>("lvcvNPCVendor")->rows().rowCount(),
              scalar(db(), "SELECT COUNT(*) FROM npc_vendor WHERE entry = " + other).toInt());
}

TEST_F(CreatureEditorTest, SelectingASpawnLoadsItsRecordWaypointsAndAddon)
{
    const QString entry = scalar(db(), kShowcase);
    ASSERT_FALSE(entry.isEmpty()) << "the generated world should have its showcase creature";
    QList<qint64> hooked;
    // The hook records each selected spawn's guid. The test expects one call per selection, with
    // the guid of the row selected.
    editor->onSpawnSelected([&](qint64 guid) { hooked << guid; });
    load(entry);
    binding::RowListView* spawns = ctl<binding::RowListView>("lvclCreatureLocation");
    binding::RowListView* waypoints = ctl<binding::RowListView>("lvcmMovement");
    ASSERT_GE(spawns->rows().rowCount(), 10);
    // Right after this load, the waypoint list is expected to be empty.
    EXPECT_EQ(waypoints->rows().rowCount(), 0) << "no spawn selected yet";

    // Each spawn against the database: its record, its waypoints, its addon or none.
    struct Seen {
        int waypoints;
        bool addon;
    };
    QList<Seen> seen;
    // For each spawn, the test checks its record, its waypoint count, and its addon or the absence
    // of one, against the database.
    for (int r = 0; r < spawns->rows().rowCount(); ++r) {
        const QString guid = spawns->rows().cell(r, 0);
        SCOPED_TRACE(guid.toStdString());
        showTab("tsCreatureLocation");
        spawns->selectRow(r);
        EXPECT_EQ(text("edclguid"), guid);
        EXPECT_EQ(text("edclspawntimesecs"), scalar(db(), "SELECT spawntimesecs FROM creature WHERE guid = " + guid));
        const int stored = scalar(db(), "SELECT COUNT(*) FROM creature_movement WHERE id = " + guid).toInt();
        EXPECT_EQ(waypoints->rows().rowCount(), stored);
        const bool addon = scalar(db(), "SELECT COUNT(*) FROM creature_addon WHERE guid = " + guid) == "1";
        EXPECT_EQ(text("edcaguid"), addon ? guid : QString());
        EXPECT_EQ(text("edcabytes2"),
                  addon ? scalar(db(), "SELECT bytes2 FROM creature_addon WHERE guid = " + guid) : QString());
        if (!addon) {
            // Shown, the addon tab is prepared for this spawn.
            showTab("rea");
            EXPECT_EQ(text("edcaguid"), guid);
            EXPECT_EQ(text("edcamount"), "0");
            EXPECT_EQ(text("edcaauras"), "");
        }
        EXPECT_EQ(hooked.last(), guid.toLongLong());
        seen << Seen{stored, addon};
    }
    EXPECT_EQ(hooked.size(), spawns->rows().rowCount());
    // The showcase must include spawns with waypoints, with an addon and without one, or some of
    // the branches above would go unchecked.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Seen& s) { return s.waypoints > 0; }));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Seen& s) { return s.addon; }));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Seen& s) { return !s.addon; }));

    // A waypoint with a script lists the script's rows; one with script_id 0 leaves the list.
    const QString walker = scalar(db(),
                                  "SELECT MIN(m.id) FROM creature_movement m JOIN creature c ON c.guid = m.id "
                                  "WHERE c.id = "
                                      + entry + " AND m.script_id <> 0");
    ASSERT_FALSE(walker.isEmpty());
    for (int r = 0; r < spawns->rows().rowCount(); ++r)
        if (spawns->rows().cell(r, 0) == walker)
            spawns->selectRow(r);
    showTab("tsCreatureMovement");
    int scripted = -1;
    // Column 6 of the waypoint list is script_id. scripted ends on the last row where it is not 0.
    for (int r = 0; r < waypoints->rows().rowCount(); ++r)
        if (waypoints->rows().cell(r, 6) != "0")
            scripted = r;
    ASSERT_GE(scripted, 0);
    waypoints->selectRow(scripted);
    const QString scriptId = waypoints->rows().cell(scripted, 6);
    EXPECT_EQ(text("edcmscript_id"), scriptId);
    binding::RowListView* scriptRows = ctl<binding::RowListView>("lvcmsCreatureMovementScript");
    const int scriptRowCount =
        scalar(db(), "SELECT COUNT(*) FROM creature_movement_scripts WHERE id = " + scriptId).toInt();
    ASSERT_GT(scriptRowCount, 0);
    EXPECT_EQ(scriptRows->rows().rowCount(), scriptRowCount);
    // Selects another row, 1 when scripted is 0 and 0 otherwise; the assertion requires that row's
    // script_id to be 0. The script list must keep the rows it showed.
    waypoints->selectRow(scripted == 0 ? 1 : 0);
    ASSERT_EQ(text("edcmscript_id"), "0");
    EXPECT_EQ(scriptRows->rows().rowCount(), scriptRowCount) << "script_id 0 leaves the script list";

    // Another creature: the spawn's editors and lists are emptied.
    load(scalar(db(), "SELECT MIN(entry) FROM creature_template WHERE entry >= 100000"));
    EXPECT_EQ(text("edclguid"), "");
    EXPECT_EQ(waypoints->rows().rowCount(), 0);
    EXPECT_EQ(text("edcaguid"), "");
}

TEST_P(CreatureEditorStyleTest, SpawnAndModelRecordsEditedExecutedAndReloaded)
{
    settings::appSettings().sqlStyle = GetParam();
    const QString entry = scalar(db(), kShowcase);
    ASSERT_FALSE(entry.isEmpty());
    // The lowest spawn of the showcase that has both an addon and waypoints.
    const QString guid = scalar(db(),
                                "SELECT MIN(c.guid) FROM creature c JOIN creature_addon a ON a.guid = c.guid "
                                "JOIN creature_movement m ON m.id = c.guid WHERE c.id = "
                                    + entry);
    ASSERT_FALSE(guid.isEmpty()) << "a spawn with waypoints and an addon";
    // Clears the messages, executes, and requires message 10 in the log.
    auto execute = [&] {
        ui.clear();
        click("btExecuteCreatureScript");
        ASSERT_EQ(log(), msg(10)) << script().toStdString();
    };
    // Finds this guid's row in the spawn list and selects it. The assertion checks that the
    // spawn's editors followed the selection.
    auto selectSpawn = [&] {
        showTab("tsCreatureLocation");
        binding::RowListView* spawns = ctl<binding::RowListView>("lvclCreatureLocation");
        for (int r = 0; r < spawns->rows().rowCount(); ++r)
            if (spawns->rows().cell(r, 0) == guid)
                spawns->selectRow(r);
        ASSERT_EQ(text("edclguid"), guid);
    };
    load(entry);
    selectSpawn();
    const QStringList otherWaypoints = exactRows(db(), "creature_movement", "id <> " + guid);
    const QStringList otherAddons = exactRows(db(), "creature_addon", "guid <> " + guid);
    const QStringList otherReputation = exactRows(db(), "creature_onkill_reputation", "creature_id <> " + entry);

    // A waypoint added: its row script stores it, FLOAT coordinates exactly as typed.
    showTab("tsCreatureMovement");
    binding::RowListView* waypoints = ctl<binding::RowListView>("lvcmMovement");
    const int stored = waypoints->rows().rowCount();
    const QStringList storedWaypoints = exactRows(db(), "creature_movement", "id = " + guid);
    // Eighteen values in movementColumns() order, with point 99. The FLOAT columns (position_x, y,
    // z and orientation) get -8812.34, 0.1, -1e-05 and 3.14159.
    const QStringList added{guid, "99", "-8812.34", "0.1", "-1e-05", "1500", "0",       "0", "0",
                            "0",  "0",  "0",        "10",  "0",      "0",    "3.14159", "0", "0"};
    const QStringList& columns = orv::creature::movementColumns();
    for (int i = 0; i < columns.size(); ++i)
        type("edcm" + columns.at(i), added.at(i));
    click("btCreatureMvmntAdd");
    EXPECT_EQ(waypoints->rows().rowCount(), stored + 1);
    click("btShowCreatureMovementScript");
    // The row script of a waypoint is keyed by id and point.
    EXPECT_TRUE(script().startsWith("DELETE FROM `creature_movement` WHERE (`id`=" + guid + ") AND (`point`=99);"))
        << script().toStdString();
    execute();
    // Each FLOAT is compared with the typed text cast to FLOAT, so the expected value is the float
    // nearest to what was typed.
    for (const char* column : {"position_x", "position_y", "position_z", "orientation"})
        EXPECT_EQ(
            scalar(
                db(),
                QStringLiteral("SELECT %1+0e0 FROM creature_movement WHERE id = %2 AND point = 99").arg(column, guid)),
            scalar(db(), QStringLiteral("SELECT CAST('%1' AS FLOAT)+0e0").arg(added.at(columns.indexOf(column)))))
            << column;
    EXPECT_EQ(exactRows(db(), "creature_movement", "id = " + guid + " AND point <> 99"), storedWaypoints);
    EXPECT_EQ(exactRows(db(), "creature_movement", "id <> " + guid), otherWaypoints);

    // The full waypoint script is the stored rows: executed, every waypoint stays byte for byte.
    showTab("tsCreatureMovement");
    const QStringList withAdded = exactRows(db(), "creature_movement", "id = " + guid);
    click("btFullCreatureMovementScript");
    // The full waypoint script deletes by id and writes every stored row back unchanged.
    EXPECT_TRUE(script().startsWith("DELETE FROM `creature_movement` WHERE `id`=" + guid + ";"))
        << script().toStdString();
    execute();
    EXPECT_EQ(exactRows(db(), "creature_movement", "id = " + guid), withAdded);

    // The spawn's addon: an edited emote stored, the other addons untouched.
    showTab("rea");
    type("edcaemote", "233");
    click("btScriptCreatureAddon");
    EXPECT_TRUE(script().startsWith("DELETE FROM `creature_addon` WHERE (`guid`=" + guid + ");"))
        << script().toStdString();
    execute();
    EXPECT_EQ(scalar(db(), "SELECT emote FROM creature_addon WHERE guid = " + guid), "233");
    EXPECT_EQ(exactRows(db(), "creature_addon", "guid <> " + guid), otherAddons);

    // On-kill reputation: read when its tab shows; untouched it comes back byte for byte, an
    // edited value is stored in the chosen style.
    const QStringList reputation = exactRows(db(), "creature_onkill_reputation", "creature_id = " + entry);
    // The showcase has exactly one on-kill reputation row.
    ASSERT_EQ(reputation.size(), 1);
    showTab("tsCreatureOnKillReputation");
    EXPECT_EQ(text("edckcreature_id"), entry);
    EXPECT_EQ(text("edckRewOnKillRepValue1"),
              scalar(db(), "SELECT RewOnKillRepValue1 FROM creature_onkill_reputation WHERE creature_id = " + entry));
    EXPECT_TRUE(ctl<QCheckBox>("cbckTeamDependent")->isChecked());
    click("btScriptCreatureOnKillReputation");
    // In Update style the untouched row gives nothing to run, so executing it is skipped.
    if (GetParam() != settings::SqlSyntaxStyle::Update) {
        execute();
        EXPECT_EQ(exactRows(db(), "creature_onkill_reputation", "creature_id = " + entry), reputation);
    }
    showTab("tsCreatureOnKillReputation");
    type("edckRewOnKillRepValue2", "-77");
    ctl<QCheckBox>("cbckIsTeamAward2")->setChecked(true);
    // Leaving the tab and coming back must keep the typed value. The script tab then builds the
    // edit in the chosen style.
    showTab("tsCreatureLocation");
    showTab("tsCreatureOnKillReputation");
    EXPECT_EQ(text("edckRewOnKillRepValue2"), "-77") << "leaving the tab and coming back keeps the edit";
    showTab("tsCreatureScript");
    EXPECT_TRUE(script().contains("`creature_onkill_reputation`")) << script().toStdString();
    execute();
    EXPECT_EQ(scalar(db(),
                     "SELECT CONCAT(RewOnKillRepValue2, ',', IsTeamAward2) FROM creature_onkill_reputation "
                     "WHERE creature_id = "
                         + entry),
              "-77,1");
    EXPECT_EQ(exactRows(db(), "creature_onkill_reputation", "creature_id <> " + entry), otherReputation);

    // Model info: the template's models are searched when the tab shows (no spawn of its own
    // model selected); an edited FLOAT stored exactly, the other models untouched.
    load(entry);
    // The model search is prefilled with modelid_A and modelid_H joined by a comma and lists two
    // models. The first model found is loaded into the editors.
    showTab("tsCreatureModelInfo");
    const QString modelA = text("edctmodelid_A");
    binding::RowListView* models = ctl<binding::RowListView>("lvCreatureModelSearch");
    EXPECT_EQ(text("edCreatureModelSearch"), modelA + "," + text("edctmodelid_H"));
    EXPECT_EQ(models->rows().rowCount(), 2);
    const QString model = text("edcimodelid");
    ASSERT_EQ(model, models->rows().cell(0, 0)) << "the first model found is in the editors";
    const QStringList otherModels = exactRows(db(), "creature_model_info", "modelid <> " + model);
    type("edcibounding_radius", "0.3");
    click("btShowCreatureModelInfoScript");
    EXPECT_TRUE(script().startsWith("DELETE FROM `creature_model_info` WHERE (`modelid`=" + model + ");"))
        << script().toStdString();
    execute();
    // bounding_radius is a FLOAT, so the stored value must equal CAST('0.3' AS FLOAT).
    EXPECT_EQ(scalar(db(), "SELECT bounding_radius+0e0 FROM creature_model_info WHERE modelid = " + model),
              scalar(db(), "SELECT CAST('0.3' AS FLOAT)+0e0"));
    EXPECT_EQ(exactRows(db(), "creature_model_info", "modelid <> " + model), otherModels);

    // Reloaded, the spawn shows what was executed.
    load(entry);
    selectSpawn();
    EXPECT_EQ(text("edcaemote"), "233");
    ASSERT_EQ(waypoints->rows().rowCount(), stored + 1);
    int shown = -1;
    for (int r = 0; r < waypoints->rows().rowCount(); ++r)
        if (waypoints->rows().cell(r, 1) == "99")
            shown = r;
    ASSERT_GE(shown, 0);
    // Cells 5 and 12 hold integers and must read back as typed. Cells 2, 3, 4 and 15 are FLOATs,
    // compared as floats since their reloaded text may be spelled differently.
    for (int c : {5, 12})
        EXPECT_EQ(waypoints->rows().cell(shown, c), added.at(c));
    for (int c : {2, 3, 4, 15})
        EXPECT_EQ(waypoints->rows().cell(shown, c).toFloat(), added.at(c).toFloat()) << c;
}

TEST_F(CreatureEditorTest, WaypointScriptRowsAndModelSearchEdges)
{
    const QString entry = scalar(db(), kShowcase);
    const QString guid = scalar(db(),
                                "SELECT MIN(m.id) FROM creature_movement m JOIN creature c ON c.guid = m.id "
                                "WHERE c.id = "
                                    + entry);
    // Loads the showcase and selects its lowest spawn with waypoints, which the rest of the test
    // works under.
    load(entry);
    binding::RowListView* spawns = ctl<binding::RowListView>("lvclCreatureLocation");
    for (int r = 0; r < spawns->rows().rowCount(); ++r)
        if (spawns->rows().cell(r, 0) == guid)
            spawns->selectRow(r);

    // Script rows of a new script id, written by the shared script-row editor and executed.
    const QString id = QString::number(scalar(db(), "SELECT MAX(id) FROM creature_movement_scripts").toInt() + 1);
    const QStringList others = exactRows(db(), "creature_movement_scripts", "id <> " + id);
    showTab("tsCreatureMovementScript");
    // Thirteen values in scriptRowColumns() order. The test then checks dataint 7 and a y of -0.1
    // in the stored row.
    const QStringList row{id, "0", "0", "0", "0", "0", "0", "0", "7", "1.5", "-0.1", "0", "0"};
    const QStringList& columns = orv::editors::scriptRowColumns();
    for (int i = 0; i < columns.size(); ++i)
        type("edcms" + columns.at(i), row.at(i));
    click("btcmsAdd");
    // After the row is added, edcmsdatalong carries the command's hint, "always 0", as its
    // tooltip.
    EXPECT_EQ(ctl<QLineEdit>("edcmsdatalong")->toolTip(), "always 0") << "the command's hints";
    // The button script starts with a DELETE of every row of this id, then writes the rows.
    click("btcmsButtonScript");
    EXPECT_EQ(tabs()->currentIndex(), CreatureEditor::tabIndex("tsCreatureScript"));
    EXPECT_TRUE(script().startsWith("DELETE FROM `creature_movement_scripts` WHERE `id`=" + id + ";"))
        << script().toStdString();
    click("btExecuteCreatureScript");
    ASSERT_EQ(log(), msg(10)) << script().toStdString();
    EXPECT_EQ(scalar(db(), "SELECT CONCAT(dataint, ',', y+0e0) FROM creature_movement_scripts WHERE id = " + id),
              "7," + scalar(db(), "SELECT CAST('-0.1' AS FLOAT)+0e0"));
    EXPECT_EQ(exactRows(db(), "creature_movement_scripts", "id <> " + id), others);

    // Model search: a range lists those models, an empty search asks first, a text that is
    // no model list is refused naming the field and keeps the list.
    showTab("tsCreatureModelInfo");
    binding::RowListView* models = ctl<binding::RowListView>("lvCreatureModelSearch");
    // A range lists the models in it, and the first model found is loaded into the editors.
    type("edCreatureModelSearch", "30000-30009");
    click("btCreatureModelSearch");
    EXPECT_EQ(models->rows().rowCount(),
              scalar(db(), "SELECT COUNT(*) FROM creature_model_info WHERE modelid BETWEEN 30000 AND 30009").toInt());
    EXPECT_EQ(text("edcimodelid"), models->rows().cell(0, 0));
    const int listed = models->rows().rowCount();
    ui.clear();
    // An empty model search asks, and No keeps the list as it was.
    ui.answers = {Answer::No};
    type("edCreatureModelSearch", "");
    click("btCreatureModelSearch");
    EXPECT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(models->rows().rowCount(), listed);
    ui.clear();
    // A text that is no model list is refused with one message naming Model, and the list keeps
    // its rows.
    type("edCreatureModelSearch", "1) OR (1=1");
    click("btCreatureModelSearch");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_TRUE(ui.lastText().contains("Model")) << ui.lastText().toStdString();
    EXPECT_EQ(models->rows().rowCount(), listed);
}

// The second open of a record must take exactly three round trips and select the lowest spawn.
// Stored rows keep the loot key that open read, so a later change to the template's lootid does
// not move them.
TEST_F(CreatureEditorTest, AnOpenIsOneBatchAndItsStoredRowsKeepTheLootKeyItRead)
{
    const QString looter = scalar(db(),
                                  "SELECT t.entry FROM creature_template t JOIN creature_loot_template l ON l.entry = "
                                  "t.lootid WHERE EXISTS (SELECT 1 FROM creature c WHERE c.id = t.entry) "
                                  "GROUP BY t.entry HAVING COUNT(*) >= 3 ORDER BY t.entry LIMIT 1");
    ASSERT_FALSE(looter.isEmpty());
    const QString lootId = scalar(db(), "SELECT lootid FROM creature_template WHERE entry = " + looter);
    db::Connection& conn = main().connection();
    // The first open of a session also reads the tables' layouts, so round trips are counted from
    // the second open.
    editor->openRecord(looter); // the first open of a session also reads the tables' layouts
    const quint64 before = conn.roundTrips();
    editor->openRecord(looter);
    // Three round trips: one switches multi-statements on, one runs the batch, and one switches
    // them off again.
    EXPECT_EQ(conn.roundTrips() - before, 3u) << "switching multi-statements on, the batch, switching them off";
    // The first spawn (lowest guid) came with it and is the selected one.
    EXPECT_EQ(ctl<binding::RowListView>("lvclCreatureLocation")->selectedRow(), 0);
    EXPECT_EQ(text("edclguid"), scalar(db(), "SELECT MIN(guid) FROM creature WHERE id = " + looter));
    EXPECT_EQ(text("edcoentry"), lootId);

    // Someone else changes a loot row and points the template at other loot: the loot's stored
    // rows are still those of the key the open read, so the change shows as that row's column.
    auto other = test::connect(scratch.name());
    const QString item = scalar(db(), "SELECT MIN(item) FROM creature_loot_template WHERE entry = " + lootId);
    other->exec("UPDATE creature_loot_template SET ChanceOrQuestChance = 77 WHERE entry = " + lootId
                + " AND item = " + item);
    other->exec("UPDATE creature_template SET lootid = lootid + 1 WHERE entry = " + looter);
    const QStringList stored = exactRows(db(), "creature_loot_template", "entry = " + lootId);
    click("btFullScriptCreatureLoot");
    QStringList listed;
    {
        test::AnswerDialog<binding::StoredChangesDialog> answer([&](binding::StoredChangesDialog* d) {
            QTreeWidget* lv = d->findChild<QTreeWidget*>(QStringLiteral("lvStoredChanges"));
            for (int i = 0; i < lv->topLevelItemCount(); ++i)
                listed << lv->topLevelItem(i)->text(1) + "|" + lv->topLevelItem(i)->text(2) + "|"
                        + lv->topLevelItem(i)->text(4);
            d->findChild<QPushButton*>(QStringLiteral("btCancelOverwrite"))->click();
        });
        ui.answers = {Answer::Yes};
        click("btExecuteCreatureScript");
    }
    // Exactly one difference is listed: the changed chance under the key the open read. The lootid
    // change does not show up among the loot rows.
    EXPECT_EQ(listed, QStringList{"entry=" + lootId + ", item=" + item + "|ChanceOrQuestChance|77"})
        << listed.join("\n").toStdString();
    EXPECT_EQ(exactRows(db(), "creature_loot_template", "entry = " + lootId), stored) << "Cancel wrote nothing";
}

TEST_F(CreatureEditorTest, ASpawnsOwnEquipmentIsShownWithItsOwnItems)
{
    // An equipped creature whose first spawn has another equipment of its own.
    const QString equipped = scalar(db(),
                                    "SELECT t.entry FROM creature_template t JOIN creature_equip_template e ON "
                                    "e.entry = t.equipment_id WHERE EXISTS (SELECT 1 FROM creature c WHERE c.id = "
                                    "t.entry) ORDER BY t.entry LIMIT 1");
    ASSERT_FALSE(equipped.isEmpty());
    const QString own =
        scalar(db(),
               "SELECT e.entry FROM creature_equip_template e JOIN creature_template t ON t.entry = " + equipped
                   + " WHERE e.entry <> t.equipment_id AND e.equipentry1 <> (SELECT "
                     "equipentry1 FROM creature_equip_template WHERE entry = t.equipment_id) "
                     "ORDER BY e.entry LIMIT 1");
    ASSERT_FALSE(own.isEmpty());
    const QString spawn = scalar(db(), "SELECT MIN(guid) FROM creature WHERE id = " + equipped);
    // Points the first spawn at another equipment whose equipentry1 differs from the template's.
    // The equipment tab must then show the spawn's own items, not the template's.
    db().exec("UPDATE creature SET equipment_id = " + own + " WHERE guid = " + spawn);
    // The condition "1" selects every row of creature_equip_template.
    const QStringList stored = exactRows(db(), "creature_equip_template", "1");

    editor->openRecord(equipped);
    ASSERT_EQ(text("edclguid"), spawn);
    showTab("tsCreatureEquipTemplate");
    EXPECT_EQ(text("edceentry"), own);
    for (const char* column : {"equipentry1", "equipentry2", "equipentry3"})
        EXPECT_EQ(
            text(QStringLiteral("edce") + column),
            scalar(db(), QStringLiteral("SELECT %1 FROM creature_equip_template WHERE entry = ").arg(column) + own))
            << column;
    QCoreApplication::processEvents(); // the edit check runs once the events are handled
    const QTabWidget* top = main().pageControl1();
    // Showing the spawn's equipment is not an edit, so the creature tab's caption must carry no
    // star.
    EXPECT_FALSE(top->tabText(top->indexOf(main().page(QStringLiteral("tsCreature")))).contains('*'))
        << "what the tab showed is no edit";
    // Its script writes the spawn's equipment back as stored, every other row untouched.
    click("btShowCreatureEquipmentScript");
    // The script is keyed on the spawn's own equipment and must leave the whole table byte for
    // byte.
    EXPECT_TRUE(script().startsWith("DELETE FROM `creature_equip_template` WHERE (`entry`=" + own + ");"))
        << script().toStdString();
    ui.answers = {Answer::Yes};
    click("btExecuteCreatureScript");
    ASSERT_EQ(log(), msg(10)) << script().toStdString();
    EXPECT_EQ(exactRows(db(), "creature_equip_template", "1"), stored);
}

// For each style, the reputation script is keyed on the creature loaded. The creature_id field is
// read-only, so the 999999 typed into it must appear neither in the script nor in the table.
TEST_F(CreatureEditorTest, TheOnKillReputationScriptBelongsToTheLoadedCreature)
{
    const QString entry = scalar(db(), "SELECT MIN(creature_id) FROM creature_onkill_reputation");
    ASSERT_FALSE(entry.isEmpty());
    const QStringList others = exactRows(db(), "creature_onkill_reputation", "creature_id <> " + entry);
    auto execute = [&] {
        ui.clear();
        ui.answers = {Answer::Yes};
        click("btExecuteCreatureScript");
        ASSERT_EQ(log(), msg(10)) << script().toStdString();
    };
    for (settings::SqlSyntaxStyle style : {settings::SqlSyntaxStyle::Replace, settings::SqlSyntaxStyle::DeleteInsert,
                                           settings::SqlSyntaxStyle::Update}) {
        SCOPED_TRACE(int(style));
        settings::appSettings().sqlStyle = style;
        ui.answers = {Answer::Yes};
        load(entry);
        showTab("tsCreatureOnKillReputation");
        EXPECT_EQ(text("edckcreature_id"), entry);
        // The key field follows the creature and cannot be edited; the type call below must leave
        // it unchanged.
        EXPECT_TRUE(ctl<QLineEdit>("edckcreature_id")->isReadOnly()) << "the row's key follows the creature";
        type("edckcreature_id", "999999");
        // 100 plus the style's value, so each style writes a value differing from the one before,
        // and Update has a change to write.
        const QString value = QString::number(100 + int(style));
        type("edckRewOnKillRepValue1", value);
        click("btScriptCreatureOnKillReputation");
        EXPECT_FALSE(script().contains("999999")) << script().toStdString();
        EXPECT_TRUE(script().contains("`creature_id`")) << script().toStdString();
        execute();
        EXPECT_EQ(
            scalar(db(), "SELECT RewOnKillRepValue1 FROM creature_onkill_reputation WHERE creature_id = " + entry),
            value);
        EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM creature_onkill_reputation WHERE creature_id = 999999"), "0");
        EXPECT_EQ(exactRows(db(), "creature_onkill_reputation", "creature_id <> " + entry), others);
    }
}
