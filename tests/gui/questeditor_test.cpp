// The quest editor in the real main window, offscreen, driven by control name against a copy
// of the generated world: search filters and their results, a full edit executed and reloaded
// in each SQL syntax style, the delete script, the locale script, script rows, the givers'
// locations, the sign rules and hints. The screenshot test saves every quest tab into
// ORVANE_SCREENSHOT_DIR (a temporary folder when it is not set).
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/HeadlessView.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "binding/ui/RowListView.h"
#include "binding/ScriptExecution.h"
#include "binding/ui/ScriptPage.h"
#include "db/Query.h"
#include "db/ui/MeConnectForm.h"
#include "dialogs/ui/SearchDialogs.h"
#include "editors/quest/QuestScript.h"
#include "editors/quest/ui/CheckForm.h"
#include "editors/quest/ui/QuestEditor.h"
#include "lookup/PickerTable.h"
#include "lookup/ui/PickerService.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/ExactRows.h"
#include "support/gui/DialogAnswer.h"
#include "support/gui/EditorTest.h"
#include "support/TestDb.h"
#include "translate/Messages.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QHeaderView>
#include <QTreeView>
#include <QtTest/QTest>
#include <functional>

using namespace orv;
using orv::quest::QuestEditor;
using orv::quest::QuesterRole;

namespace {

// Runs `act` on the quester dialog once it is shown modally.
void whenQuesterDialogShows(std::function<void(dialogs::TWhoQuestForm*)> act)
{
    // The handler has to be registered before the click that opens the dialog, because the modal
    // dialog blocks the caller until it closes.
    test::answerNext<dialogs::TWhoQuestForm>(std::move(act));
}

using test::scalar;

// Every column of a row, by name.
QMap<QString, QString> rowOf(db::Connection& c, const QString& sql)
{
    // Only the first row is read. An empty map means there was no row. NULL becomes the text
    // "<NULL>" so it can be told apart from an empty string, and QMap's sorted keys make
    // comparisons independent of column order.
    db::Query q(c, sql);
    QMap<QString, QString> out;
    if (q.next())
        for (int i = 0; i < q.fieldCount(); ++i)
            out[q.fieldName(i)] = q.isNull(i) ? QStringLiteral("<NULL>") : q.text(i);
    return out;
}

// Each row's cells are joined with '|', for example "4|||12" when the second and third cells are
// empty.
QStringList listRows(binding::RowListView* lv)
{
    QStringList out;
    for (int r = 0; r < lv->rows().rowCount(); ++r)
        out << lv->rows().row(r).join(QLatin1Char('|'));
    return out;
}

using test::exactRows;

class QuestEditorTest : public test::EditorTest<QuestEditor> {
protected:
    void searchFor(const QString& entry)
    {
        // Clear comes first so filters typed for an earlier search do not combine with this one.
        click(QStringLiteral("btClear"));
        type(QStringLiteral("edQuestID"), entry);
        click(QStringLiteral("btSearch"));
    }
    void load(int entry)
    {
        searchFor(QString::number(entry));
        // Edit opens the selected row, so the search must find exactly the one quest.
        ASSERT_EQ(editor->questList()->rows().rowCount(), 1);
        click(QStringLiteral("btEditQuest"));
        // The last shown message is printed to help diagnose a load that failed.
        ASSERT_EQ(text(QStringLiteral("edqtEntry")), QString::number(entry)) << ui.lastText().toStdString();
    }
};

} // namespace

TEST_F(QuestEditorTest, SearchFiltersFindTheRowsTheDatabaseHolds)
{
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* countSql;
    };
    // Each case pairs a filter with an SQL count that serves as the oracle. In the list case
    // 999999 is left out of the oracle's IN list, so the search must add no row for it. The
    // backslash case is C:\Games\World; the oracle uses INSTR so that LIKE's own escape rules do
    // not apply.
    const Case cases[] = {
        {"range", [&] { type("edQuestID", "10-19"); },
         "SELECT COUNT(*) FROM quest_template WHERE entry BETWEEN 10 AND 19"},
        {"list", [&] { type("edQuestID", "3,5,7,999999"); },
         "SELECT COUNT(*) FROM quest_template WHERE entry IN (3,5,7)"},
        {"apostrophe in the title", [&] { type("edQuestTitle", "Zul'Gurub"); },
         "SELECT COUNT(*) FROM quest_template qt LEFT JOIN locales_quest lq ON qt.entry=lq.entry "
         "WHERE qt.Title LIKE '%Zul\\'Gurub%' OR lq.Title_loc1 LIKE '%Zul\\'Gurub%'"},
        {"backslashes in the title", [&] { type("edQuestTitle", "C:\\Games\\World"); },
         "SELECT COUNT(*) FROM quest_template WHERE INSTR(Title, 'C:\\\\Games\\\\World') > 0"},
        {"previous quest 0", [&] { type("edPrevQuestIdSearch", "0"); },
         "SELECT COUNT(*) FROM quest_template WHERE PrevQuestId = 0"},
        {"giver", [&] { type("edQuestGiverSearch", "creature,100144"); },
         "SELECT COUNT(*) FROM creature_questrelation WHERE id = 100144"},
        {"giver and taker",
         [&] {
             type("edQuestGiverSearch", "creature,100144");
             type("edQuestTakerSearch", "creature,100194");
         },
         "SELECT COUNT(*) FROM creature_questrelation g JOIN creature_involvedrelation t ON t.quest = g.quest "
         "WHERE g.id = 100144 AND t.id = 100194"},
        {"flags contained",
         [&] {
             type("edQuestFlagsSearch", "8");
             ctl<QRadioButton>("rbContain")->click();
         },
         "SELECT COUNT(*) FROM quest_template WHERE QuestFlags & 8 = 8"},
        {"flags exact", [&] { type("edQuestFlagsSearch", "8"); },
         "SELECT COUNT(*) FROM quest_template WHERE QuestFlags = 8"},
    };
    // Clear keeps PrevQuestId and the radio buttons, so each case resets them itself before
    // setting its filter.
    for (const Case& c : cases) {
        click("btClear");
        type("edPrevQuestIdSearch", "");
        ctl<QRadioButton>("rbExact")->click();
        c.set();
        click("btSearch");
        const int expected = scalar(db(), QString::fromUtf8(c.countSql)).toInt();
        EXPECT_EQ(editor->questList()->rows().rowCount(), expected) << c.what << " " << ui.lastText().toStdString();
        EXPECT_EQ(editor->statusText(), QStringLiteral("Quests found: %1").arg(expected)) << c.what;
        // A count of zero would let the row check pass with nothing found, so each filter must
        // match at least one quest.
        EXPECT_GT(expected, 0) << c.what << ": the generated world should have such quests";
        // After a search the first row is selected and Edit becomes the enabled default button.
        EXPECT_EQ(editor->questList()->selectedRow(), 0) << c.what;
        EXPECT_TRUE(ctl<QPushButton>("btEditQuest")->isDefault()) << c.what;
        EXPECT_TRUE(ctl<QPushButton>("btEditQuest")->isEnabled()) << c.what;
    }
    // No dialog may appear in any case, including the empty-title questions.
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
}

TEST_F(QuestEditorTest, SearchEndsEarlyAsksForEmptyFiltersAndShowsServerErrors)
{
    searchFor("1-5");
    ASSERT_EQ(editor->questList()->rows().rowCount(), 5);
    const QStringList before = listRows(editor->questList());

    // A giver without quests: nothing else is queried, and the result is empty.
    type("edQuestID", "");
    type("edQuestGiverSearch", "creature,424242");
    // Clearing the selection first makes the empty result the search's own doing.
    editor->questList()->selectRow(-1);
    click("btSearch");
    EXPECT_EQ(editor->questList()->rows().rowCount(), 0);
    EXPECT_EQ(editor->statusText(), "Quests found: 0");
    EXPECT_TRUE(ui.shown.isEmpty());
    // A kind without a query and an item taker set no filter.
    click("btClear");
    // Neither the npc giver nor the item taker counts as a filter. All filters are therefore empty
    // and the question is asked; No keeps the list.
    type("edQuestGiverSearch", "npc,1");
    type("edQuestTakerSearch", "item,5");
    ui.answers = {Answer::No};
    click("btSearch");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().text, msg(134));

    // All filters empty: the question; No leaves the list as it is.
    searchFor("1-5");
    click("btClear");
    searchFor("1-5");
    ui.clear();
    // With the id emptied, every filter is empty again.
    type("edQuestID", "");
    ui.answers = {Answer::No};
    click("btSearch");
    EXPECT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(editor->questList()->rows().rowCount(), 5);
    EXPECT_EQ(editor->statusText(), "Quests found: 5");
    // Yes runs the search with no filter at all, so every quest is listed.
    ui.answers = {Answer::Yes};
    click("btSearch");
    EXPECT_EQ(editor->questList()->rows().rowCount(), scalar(db(), "SELECT COUNT(*) FROM quest_template").toInt());

    // A numeric filter that is no number is refused naming the field; the list keeps its rows.
    searchFor("1-5");
    ASSERT_EQ(listRows(editor->questList()), before);
    // Each value holds a number followed by SQL text. Each one must be refused with an error that
    // starts with the field's label and a colon.
    const struct {
        const char* edit;
        const char* value;
        const char* field;
    } bad[] = {
        {"edQuestID", "0) OR (1=1", "QuestId"},
        {"edZoneOrSortSearch", "abc", "Zone Or Sort"},
        {"edQuestFlagsSearch", "8 OR 1", "QuestFlags"},
        {"edQuestGiverSearch", "creature,1) OR (1=1", "Quest Giver"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.edit);
        ui.clear();
        type(b.edit, b.value);
        click("btSearch");
        ASSERT_EQ(ui.shown.size(), 1);
        EXPECT_EQ(ui.shown.first().kind, "error");
        EXPECT_TRUE(ui.shown.first().text.startsWith(QString::fromLatin1(b.field) + ":"))
            << ui.shown.first().text.toStdString();
        EXPECT_EQ(listRows(editor->questList()), before);
        // The field is emptied again so the next case has only one bad field.
        type(b.edit, "");
    }
    type("edQuestID", "1-5");
    type("edZoneOrSortSearch", "abc");

    // Clear keeps PrevQuestId, NextQuestId and the radio buttons.
    type("edPrevQuestIdSearch", "3");
    ctl<QRadioButton>("rbContain")->click();
    click("btClear");
    EXPECT_EQ(text("edQuestID"), "");
    EXPECT_EQ(text("edZoneOrSortSearch"), "");
    EXPECT_EQ(text("edPrevQuestIdSearch"), "3");
    EXPECT_TRUE(ctl<QRadioButton>("rbContain")->isChecked());
    EXPECT_EQ(editor->questList()->rows().rowCount(), 0);
    // With no rows left, Delete has nothing to act on.
    EXPECT_FALSE(ctl<QPushButton>("btDeleteQuest")->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>("btSearch")->isDefault()) << "typing makes Search the default button";
}

TEST_F(QuestEditorTest, EnterOrDoubleClickOnAResultOpensThatQuest)
{
    QTabWidget* tabs = ctl<QTabWidget>("PageControl2");
    binding::RowListView* lv = editor->questList();
    const struct {
        const char* what;
        std::function<void()> open;
    } ways[] = {
        {"Enter", [&] { QTest::keyClick(lv, Qt::Key_Return); }},
        {"keypad Enter", [&] { QTest::keyClick(lv, Qt::Key_Enter); }},
        {"double-click", [&] { Q_EMIT lv->doubleClicked(lv->model()->index(2, 0)); }},
    };
    // Each way of opening starts on the search tab, so the switch to tab 1 is visible.
    for (const auto& way : ways) {
        tabs->setCurrentIndex(0);
        searchFor("5-9");
        ASSERT_EQ(lv->rows().rowCount(), 5);
        lv->selectRow(2);
        way.open();
        EXPECT_EQ(tabs->currentIndex(), 1) << way.what;
        // Column 0 holds the entry, so the loaded quest is the one in the selected third row.
        EXPECT_EQ(text("edqtEntry"), lv->rows().cell(2, 0)) << way.what;
    }
    // Without a selected row neither opens anything.
    tabs->setCurrentIndex(0);
    // The entry is emptied so that any load, even one without a tab change, would show.
    ctl<QLineEdit>("edqtEntry")->clear();
    lv->selectRow(-1);
    QTest::keyClick(lv, Qt::Key_Return);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(text("edqtEntry"), "");
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
}

TEST_F(QuestEditorTest, ResultColumnsComeFromTheSettings)
{
    // The lowercase title_loc1 still shows the locale title. The unknown field keeps its column,
    // but its cells stay empty, as the third cell of each expected row shows.
    settings::appSettings().questColumns = {
        {"Entry", 60}, {"title_loc1", 200}, {"NoSuchField", 50}, {"ZoneOrSort", 70}};
    editor->settingsLoaded();
    ASSERT_EQ(editor->questList()->rows().columnCount(), 4);
    searchFor("3,4");
    const QString lockedTitle = scalar(db(), "SELECT Title_loc1 FROM locales_quest WHERE entry = 3");
    ASSERT_EQ(editor->questList()->rows().rowCount(), 2);
    EXPECT_EQ(listRows(editor->questList()),
              (QStringList{
                  QStringLiteral("3|%1||%2")
                      .arg(lockedTitle, scalar(db(), "SELECT ZoneOrSort FROM quest_template WHERE entry=3")),
                  QStringLiteral("4|||%1").arg(scalar(db(), "SELECT ZoneOrSort FROM quest_template WHERE entry=4"))}))
        << "a quest without a locale row shows empty localized cells";
    // Resizing column 1 and saving writes the new width back to that column's settings entry.
    main().findChild<QTreeView*>("lvQuest")->header()->resizeSection(1, 321);
    editor->beforeSaveSettings();
    EXPECT_EQ(settings::appSettings().questColumns.at(1), (settings::QuestColumn{"title_loc1", 321}));

    // A changed column set fills the list again from the same search, never with the old cells.
    const struct {
        const char* what;
        QList<settings::QuestColumn> columns;
        QStringList rows;
    } changes[] = {
        {"same count, other fields",
         {{"Entry", 60}, {"QuestLevel", 50}, {"MinLevel", 50}, {"ZoneOrSort", 70}},
         {QStringLiteral("3|%1").arg(scalar(
              db(), "SELECT CONCAT_WS('|', QuestLevel, MinLevel, ZoneOrSort) FROM quest_template WHERE entry=3")),
          QStringLiteral("4|%1").arg(scalar(
              db(), "SELECT CONCAT_WS('|', QuestLevel, MinLevel, ZoneOrSort) FROM quest_template WHERE entry=4"))}},
        {"fewer columns",
         {{"Entry", 60}, {"MinLevel", 50}},
         {QStringLiteral("3|%1").arg(scalar(db(), "SELECT MinLevel FROM quest_template WHERE entry=3")),
          QStringLiteral("4|%1").arg(scalar(db(), "SELECT MinLevel FROM quest_template WHERE entry=4"))}},
    };
    // settingsLoaded repeats the last search with the new columns, so each set shows the same two
    // quests with fresh cells.
    for (const auto& c : changes) {
        settings::appSettings().questColumns = c.columns;
        editor->settingsLoaded();
        EXPECT_EQ(listRows(editor->questList()), c.rows) << c.what;
        EXPECT_EQ(editor->statusText(), "Quests found: 2") << c.what;
    }
    // After Clear there is no search to repeat: a new column set leaves the list empty.
    click("btClear");
    EXPECT_EQ(editor->statusText(), "") << "Clear resets the count";
    settings::appSettings().questColumns = {{"Entry", 60}, {"Title", 200}};
    editor->settingsLoaded();
    EXPECT_EQ(editor->questList()->rows().rowCount(), 0);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
}

// The same fixture is run once for each SQL syntax style.
class QuestEditorStyleTest : public QuestEditorTest, public ::testing::WithParamInterface<settings::SqlSyntaxStyle> { };

TEST_P(QuestEditorStyleTest, FullEditExecutedAndReloaded)
{
    settings::appSettings().sqlStyle = GetParam();
    const int quest = 34;
    const auto before = rowOf(db(), "SELECT * FROM quest_template WHERE entry = 34");
    load(quest);
    EXPECT_EQ(text("edqtTitle"), before["Title"]);
    // Quest 34 of the generated world has four start-script rows, and the count of its end-script
    // rows is taken from the database.
    EXPECT_EQ(list("lvqtStartScript")->rows().rowCount(), 4);
    EXPECT_EQ(list("lvqtEndScript")->rows().rowCount(),
              scalar(db(), "SELECT COUNT(*) FROM quest_end_scripts WHERE id = " + before["CompleteScript"]).toInt());
    ASSERT_EQ(listRows(list("lvqtGiverTemplate")).size(), 1);
    EXPECT_TRUE(listRows(list("lvqtGiverTemplate")).first().startsWith("creature|100144|"));
    ASSERT_EQ(list("lvqtTakerTemplate")->rows().rowCount(), 1);

    // Fields.
    type("edqtTitle", "It's new \\ title");
    ctl<QToolButton>("udqtQuestLevelUp")->click();
    // The up button adds one to the clamped stored level, for example QuestLevel 60 shows "61".
    const QString level = QString::number(std::clamp(before["QuestLevel"].toInt(), 0, 255) + 1);
    EXPECT_EQ(text("edqtQuestLevel"), level);
    // The expected script and stored row hold this line break as "$B".
    ctl<QPlainTextEdit>("edqtDetails")->setPlainText("line one\nline two");
    type("edqtAreatrigger", "5999");
    // Givers and takers.
    editor->addQuesterRow(QuesterRole::Giver,
                          {"gameobject", scalar(db(), "SELECT entry FROM gameobject_template LIMIT 1")});
    editor->addQuesterRow(QuesterRole::Giver, {"creature", "100001"});
    list("lvqtTakerTemplate")->selectRow(0);
    click("btDelQuestTaker");
    editor->addQuesterRow(QuesterRole::Taker, {"creature", "100002"});
    // Script rows: one changed, one removed, one added.
    binding::RowListView* start = list("lvqtStartScript");
    // Selecting a row fills the "edss" editors from it, id included. Then row 0's delay changes,
    // row 1 is removed and a new row is added, so the count stays at four.
    start->selectRow(0);
    EXPECT_EQ(text("edssid"), "34");
    type("edssdelay", "777");
    click("btssUpd");
    start->selectRow(1);
    click("btssDel");
    for (const auto& [column, value] : std::initializer_list<std::pair<const char*, const char*>>{{"id", "34"},
                                                                                                  {"delay", "5"},
                                                                                                  {"command", "0"},
                                                                                                  {"datalong", "0"},
                                                                                                  {"datalong2", "0"},
                                                                                                  {"datalong3", "0"},
                                                                                                  {"datalong4", "0"},
                                                                                                  {"data_flags", "0"},
                                                                                                  {"dataint", "12"},
                                                                                                  {"x", "1.5"},
                                                                                                  {"y", "-2"},
                                                                                                  {"z", "0"},
                                                                                                  {"o", "0"}})
        type(QStringLiteral("edss") + column, value);
    click("btssAdd");
    // Sorted, because the order of the rows after the reload is not what is compared.
    QStringList startRows = listRows(start);
    startRows.sort();
    ASSERT_EQ(startRows.size(), 4);

    // Switching to the Script tab is what fills the script and log memos in these tests.
    ctl<QTabWidget>("PageControl2")->setCurrentIndex(QuestEditor::tabIndex("tsScriptTab"));
    const QString s = script();
    EXPECT_EQ(log(), "") << "every quest_template column has an editor, and givers and takers are set";
    // The script starts by deleting the quest's creature givers, uses CRLF line ends and ends with
    // the area trigger relation.
    EXPECT_TRUE(s.startsWith("DELETE FROM `creature_questrelation` WHERE `quest` = 34;\r\n")) << s.toStdString();
    EXPECT_TRUE(s.contains("INSERT INTO `creature_questrelation` (`id`, `quest`) VALUES (100001, 34);\r\n"));
    EXPECT_TRUE(s.contains("DELETE FROM `quest_start_scripts` WHERE `id`=34;\r\n"));
    EXPECT_TRUE(s.endsWith("INSERT INTO `areatrigger_involvedrelation` (`id`, `quest`) VALUES (5999, 34);\r\n"));
    switch (GetParam()) {
    case settings::SqlSyntaxStyle::Update:
        // The Update style writes only the three edited columns, in this order.
        EXPECT_TRUE(s.contains(
            QStringLiteral("UPDATE `quest_template` SET `QuestLevel` = %1, `Title` = 'It''s new \\\\ title', "
                           "`Details` = 'line one$Bline two' WHERE `entry` = 34;")
                .arg(level)))
            << s.toStdString();
        break;
    case settings::SqlSyntaxStyle::Replace:
        EXPECT_TRUE(s.contains("REPLACE INTO `quest_template` (`entry`, `Method`")) << s.toStdString();
        break;
    case settings::SqlSyntaxStyle::DeleteInsert:
        EXPECT_TRUE(
            s.contains("DELETE FROM `quest_template` WHERE `entry` = 34;\r\nINSERT INTO `quest_template` (`entry`"))
            << s.toStdString();
        break;
    }

    ui.clear();
    click("btExecuteScript");
    // Executing shows exactly one message, and the log then holds message 10.
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().text, msg(9));
    ASSERT_EQ(log(), msg(10)) << script().toStdString();

    // The stored row changed in the three edited columns only.
    auto after = rowOf(db(), "SELECT * FROM quest_template WHERE entry = 34");
    EXPECT_EQ(after["Title"], "It's new \\ title");
    EXPECT_EQ(after["QuestLevel"], level);
    EXPECT_EQ(after["Details"], "line one$Bline two");
    auto unchanged = before;
    for (const char* changed : {"Title", "QuestLevel", "Details"}) {
        after.remove(changed);
        unchanged.remove(changed);
    }
    EXPECT_EQ(after, unchanged);
    // Adding creature 100001 as a giver also leaves bit 2 of its npcflag set once the script has
    // run.
    EXPECT_EQ(scalar(db(), "SELECT npcflag & 2 FROM creature_template WHERE entry = 100001"), "2");

    // Reloaded, the editors show what was executed.
    click("btClear");
    type("edqtEntry", "0");
    // The loaded entry is 34 although "-34" was typed, as the next check shows.
    type("edqtEntry", "-34");
    sideButton("edqtEntry");
    EXPECT_EQ(text("edqtEntry"), "34");
    EXPECT_EQ(text("edqtTitle"), "It's new \\ title");
    EXPECT_EQ(ctl<QPlainTextEdit>("edqtDetails")->toPlainText(), "line one\nline two");
    EXPECT_EQ(text("edqtAreatrigger"), "5999");
    QStringList reloadedRows = listRows(start);
    reloadedRows.sort();
    EXPECT_EQ(reloadedRows, startRows);
    // section(0, 1) keeps only the kind and the id of each giver row, for example
    // "creature|100144".
    QStringList kinds;
    for (const QString& r : listRows(list("lvqtGiverTemplate")))
        kinds << r.section('|', 0, 1);
    kinds.sort();
    EXPECT_EQ(kinds,
              (QStringList{"creature|100001", "creature|100144",
                           "gameobject|" + scalar(db(), "SELECT entry FROM gameobject_template LIMIT 1")}));
    ASSERT_EQ(list("lvqtTakerTemplate")->rows().rowCount(), 1);
    EXPECT_EQ(list("lvqtTakerTemplate")->rows().cell(0, 1), "100002");
}

// A refused value (a script-row coordinate "1,5") empties the script memo, so Execute cannot
// run the previous script, and the log memo and the error box say why.
TEST_F(QuestEditorTest, RefusedValueLeavesNothingToExecute)
{
    load(34);
    ctl<QTabWidget>("PageControl2")->setCurrentIndex(QuestEditor::tabIndex("tsScriptTab"));
    // A script must exist before the bad value, so that the empty memo afterwards proves the
    // refusal cleared it.
    ASSERT_FALSE(script().isEmpty());
    ctl<QTabWidget>("PageControl2")->setCurrentIndex(QuestEditor::tabIndex("tsQuestPart1"));
    binding::RowListView* start = list("lvqtStartScript");
    start->selectRow(0);
    // The comma is no decimal point, so the value is refused when the script is built.
    type("edssx", "1,5");
    click("btssUpd");
    ui.clear();
    ctl<QTabWidget>("PageControl2")->setCurrentIndex(QuestEditor::tabIndex("tsScriptTab"));
    // An empty memo gives Execute nothing to run.
    EXPECT_EQ(script(), QString());
    EXPECT_TRUE(log().contains("'1,5' is not a number")) << log().toStdString();
    EXPECT_TRUE(log().contains("quest_start_scripts")) << log().toStdString();
    EXPECT_TRUE(ui.lastText(QStringLiteral("error")).contains("1,5"));
}

// The three values are the SqlSyntaxStyle enumerators, one run of FullEditExecutedAndReloaded
// each.
INSTANTIATE_TEST_SUITE_P(Styles, QuestEditorStyleTest,
                         ::testing::Values(settings::SqlSyntaxStyle::Replace, settings::SqlSyntaxStyle::DeleteInsert,
                                           settings::SqlSyntaxStyle::Update));

TEST_F(QuestEditorTest, DeleteScriptOfTheSelectedQuest)
{
    load(2);
    searchFor("1-5");
    // Row 2 of the 1-5 list is quest 3, so the delete script is for the selected row, not for
    // quest 2, which is loaded.
    editor->questList()->selectRow(2);
    click("btDeleteQuest");
    EXPECT_EQ(ctl<QTabWidget>("PageControl2")->currentIndex(), QuestEditor::tabIndex("tsScriptTab"));
    // The editor's delete script must match questDeleteScript for the same entry.
    EXPECT_EQ(script(), quest::questDeleteScript("3"));
    EXPECT_EQ(log(), "") << "the log is that of quest 2's assembly";
    click("btExecuteScript");
    EXPECT_EQ(log(), msg(10));
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM quest_template WHERE entry = 3"), "0");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM creature_questrelation WHERE quest = 3"), "0");
    // Executing the delete script leaves the quest's locale row in place.
    EXPECT_NE(scalar(db(), "SELECT COUNT(*) FROM locales_quest WHERE entry = 3"), "0") << "the locale row stays";
}

TEST_F(QuestEditorTest, LocaleScriptWithAndWithoutALocaleRow)
{
    // The locale index selects which column suffix the locale fields use.
    settings::appSettings().locales = 2; // _loc3
    ASSERT_NE(scalar(db(), "SELECT COUNT(*) FROM locales_quest WHERE entry = 1"), "0");
    load(1);
    EXPECT_EQ(ctl<QLabel>("l2Detail")->text(), "Detail_loc3");
    EXPECT_EQ(text("edlqTitle"), scalar(db(), "SELECT Title_loc3 FROM locales_quest WHERE entry = 1"));
    click("btlqShowFullLocalesScript");
    // With nothing edited, the locale script is empty.
    EXPECT_EQ(script(), "") << "nothing changed";
    type("edlqTitle", "Titel mit ' und \\");
    click("btlqShowFullLocalesScript");
    EXPECT_EQ(ctl<QTabWidget>("PageControl2")->currentIndex(), QuestEditor::tabIndex("tsScriptTab"));
    // The quote is doubled and the backslash written twice, as in the quest script.
    EXPECT_EQ(script(), "UPDATE `locales_quest` SET `Title_loc3` = 'Titel mit '' und \\\\' WHERE `entry` = 1;");
    click("btExecuteScript");
    EXPECT_EQ(scalar(db(), "SELECT Title_loc3 FROM locales_quest WHERE entry = 1"), "Titel mit ' und \\");

    ASSERT_EQ(scalar(db(), "SELECT COUNT(*) FROM locales_quest WHERE entry = 4"), "0");
    load(4);
    // The locale fields are cleared on load, so quest 1's texts do not show for quest 4.
    EXPECT_EQ(text("edlqTitle"), "") << "no texts of the quest loaded before";
    EXPECT_EQ(ctl<QLabel>("l2Objectives")->text(), "Objectives_loc3");
    // A label is found through its buddy edit, so the check follows the label that belongs to the
    // field.
    const auto labelOf = [&](const char* name) {
        for (QLabel* l : main().findChildren<QLabel*>())
            if (l->buddy() && l->buddy()->objectName() == QLatin1String(name))
                return l->text();
        return QString();
    };
    EXPECT_EQ(labelOf("edlqObjectiveText2"), "ObjectiveText2_loc3");
    click("btlqShowFullLocalesScript");
    // With no locale row and no text typed, there is nothing to write.
    EXPECT_EQ(script(), "") << "no row and no text: nothing to write";

    // A translation typed for a quest without a locale row inserts the row; the other locale
    // columns stay empty.
    type("edlqTitle", "x");
    type("edlqObjectiveText2", "zwei");
    click("btlqShowFullLocalesScript");
    // The INSERT names only the key and the two typed columns.
    EXPECT_EQ(script(),
              "INSERT INTO `locales_quest` (`entry`, `Title_loc3`, `ObjectiveText2_loc3`) VALUES (4, 'x', 'zwei');");
    EXPECT_EQ(log(), "");
    click("btExecuteScript");
    EXPECT_EQ(log(), msg(10));
    // The untyped columns stay NULL after the insert.
    EXPECT_EQ(
        rowOf(db(),
              "SELECT Title_loc3, ObjectiveText2_loc3, Title_loc1, Details_loc3 FROM locales_quest WHERE entry = 4"),
        (QMap<QString, QString>{{"Title_loc3", "x"},
                                {"ObjectiveText2_loc3", "zwei"},
                                {"Title_loc1", "<NULL>"},
                                {"Details_loc3", "<NULL>"}}));
    // Once the row exists, a change is an UPDATE again.
    load(4);
    EXPECT_EQ(text("edlqTitle"), "x");
    type("edlqTitle", "y");
    click("btlqShowFullLocalesScript");
    EXPECT_EQ(script(), "UPDATE `locales_quest` SET `Title_loc3` = 'y' WHERE `entry` = 4;");
}

TEST_F(QuestEditorTest, ScriptRowsHintsSignRulesAndSideButtons)
{
    load(34);
    // dataint is an integer column: a text there is refused when the script is built (the
    // INSERT would fail after the DELETE), a number is written quoted.
    list("lvqtEndScript")->selectRow(0);
    // A text in the integer dataint column makes the script build fail.
    type("edesdataint", "O'Neil");
    click("btesUpd");
    ctl<QTabWidget>("PageControl2")->setCurrentIndex(QuestEditor::tabIndex("tsScriptTab"));
    EXPECT_EQ(script(), "");
    EXPECT_TRUE(log().contains("column dataint of quest_end_scripts") && log().contains("'O'Neil' is not a number"))
        << log().toStdString();
    // Back on the complete-script tab, the same row is given a number instead.
    ctl<QTabWidget>("PageControl2")->setCurrentIndex(QuestEditor::tabIndex("tsCompleteScript"));
    list("lvqtEndScript")->selectRow(0);
    type("edesdataint", "12");
    click("btesUpd");
    ctl<QTabWidget>("PageControl2")->setCurrentIndex(QuestEditor::tabIndex("tsScriptTab"));
    EXPECT_TRUE(script().contains(", '12', ")) << script().toStdString();
    EXPECT_TRUE(script().contains("DELETE FROM `quest_end_scripts` WHERE `id`=34;\r\n"));

    // Command hints follow the command editor of their own tab.
    type("edsscommand", "3");
    EXPECT_EQ(ctl<QLineEdit>("edssx")->toolTip(), "destination coord x");
    EXPECT_EQ(ctl<QLineEdit>("edssdatalong2")->toolTip(), "transitTime");
    type("edsscommand", "7");
    EXPECT_EQ(ctl<QLineEdit>("edssx")->toolTip(), "destination coord x");
    EXPECT_NE(ctl<QLineEdit>("edesx")->toolTip(), "destination coord x");
    // Without a selected row, the start-script Update and Delete buttons are disabled.
    list("lvqtStartScript")->selectRow(-1);
    EXPECT_FALSE(ctl<QPushButton>("btssUpd")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>("btssDel")->isEnabled());

    // Sign rules and the flag hint.
    type("edqtZoneOrSort", "-3");
    EXPECT_TRUE(ctl<QRadioButton>("rbqtQuestSort")->isChecked());
    type("edqtZoneOrSort", "abc");
    EXPECT_TRUE(ctl<QRadioButton>("rbqtZoneID")->isChecked());
    // SkillOrClass -1 selects the class button, while the ZoneOrSort pair keeps its own choice.
    type("edqtSkillOrClass", "-1");
    EXPECT_TRUE(ctl<QRadioButton>("rbqtClass")->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>("rbqtZoneID")->isChecked()) << "each pair of radio buttons is exclusive on its own";
    // The level's up-down control steps within 0..255.
    type("edqtQuestLevel", "255");
    ctl<QToolButton>("udqtQuestLevelUp")->click();
    EXPECT_EQ(text("edqtQuestLevel"), "255");
    type("edqtMinLevel", "abc");
    ctl<QToolButton>("udqtMinLevelDown")->click();
    EXPECT_EQ(text("edqtMinLevel"), "0");
    type("edqtSpecialFlags", "255");
    // The hint for 255 is "0x0000 0x00FF".
    EXPECT_EQ(ctl<QLineEdit>("edqtSpecialFlags")->toolTip(), "0x0000 0x00FF");

    // The entry side buttons: Shift opens the web page, 0 does nothing, a missing quest fails
    // with message 3.
    type("edqtNextQuestId", "-35");
    // With Shift, the button opens the page of quest 35 from the "-35" typed. The loaded quest
    // stays 34.
    editor->entryButton(ctl<QLineEdit>("edqtNextQuestId"), Qt::ShiftModifier);
    ASSERT_EQ(ui.openedUrls.size(), 1);
    EXPECT_TRUE(ui.openedUrls.first().endsWith("35")) << ui.openedUrls.first().toStdString();
    EXPECT_EQ(text("edqtEntry"), "34");
    type("edqtPrevQuestId", "abc");
    // Text that is no number loads nothing, so the entry stays 34.
    sideButton("edqtPrevQuestId");
    EXPECT_EQ(text("edqtEntry"), "34");
    type("edqtEntry", "999999");
    ui.clear();
    sideButton("edqtEntry");
    // The fields edited above are asked about first (Yes: discard them), then the load fails.
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown.first().kind, "yesno");
    // The second message joins message 3 and the error text with "\n\r".
    EXPECT_EQ(ui.shown.last().text, msg(3) + "\n\r" + "Error: Quest (999999) not found");
    EXPECT_EQ(text("edqtTitle"), "") << "the editors stay cleared";

    // New quest: the defaults, the new key, tab 1.
    click("btNewQuest");
    EXPECT_EQ(text("edqtEntry"), "987654");
    // The default comes from the schema with its quotes removed, so a quoted default compares as
    // the bare value.
    EXPECT_EQ(text("edqtMethod"),
              scalar(db(),
                     "SELECT COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                     "DATABASE() AND TABLE_NAME = 'quest_template' AND COLUMN_NAME = 'Method'")
                  .remove('\''));
    EXPECT_EQ(ctl<QTabWidget>("PageControl2")->currentIndex(), QuestEditor::tabIndex("tsQuestPart1"));
}

TEST_F(QuestEditorTest, GiversTakersAndTheirLocations)
{
    load(34);
    binding::RowListView* givers = list("lvqtGiverTemplate");
    // Selecting a creature giver lists the spawns of that creature, and column 7 names the source
    // table for each spawn.
    givers->selectRow(0);
    EXPECT_TRUE(ctl<QPushButton>("btDelQuestGiver")->isEnabled());
    EXPECT_EQ(ctl<QLabel>("lbLocationOrLoot")->text(), msg(17));
    binding::RowListView* where = list("lvqtGiverLocation");
    ASSERT_EQ(where->rows().rowCount(), scalar(db(), "SELECT COUNT(*) FROM creature WHERE id = 100144").toInt());
    ASSERT_GT(where->rows().rowCount(), 0);
    for (int r = 0; r < where->rows().rowCount(); ++r)
        EXPECT_EQ(where->rows().cell(r, 7), "creature");
    EXPECT_EQ(where->rows().caption(7), "table");

    // An item giver lists where the item drops or is sold.
    const QString item = scalar(db(), "SELECT item FROM creature_loot_template LIMIT 1");
    editor->addQuesterRow(QuesterRole::Giver, {"item", item});
    givers->selectRow(1);
    EXPECT_EQ(ctl<QLabel>("lbLocationOrLoot")->text(), msg(19));
    EXPECT_GT(where->rows().rowCount(), 0);
    EXPECT_EQ(givers->rows().row(1), (QStringList{"item", item}));

    // An item cannot be a quest taker.
    ui.clear();
    // Adding the item as a taker shows message 1 and leaves the single taker row in place.
    editor->addQuesterRow(QuesterRole::Taker, {"item", item});
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().text, msg(1));
    EXPECT_EQ(list("lvqtTakerTemplate")->rows().rowCount(), 1);

    // Double-click: the creature page with the entry filled in, when the editor exists.
    givers->selectRow(0);
    // Opening the selected giver switches both page controls to index 1.
    editor->openQuester(QuesterRole::Giver);
    EXPECT_EQ(main().pageControl1()->currentIndex(), 1);
    EXPECT_EQ(main().pageControl(QStringLiteral("PageControl3"))->currentIndex(), 1);
}

TEST_F(QuestEditorTest, GiversAndTakersWithoutTemplateAreShownAndKept)
{
    // One above the largest entry, so neither id has a template row.
    const QString creature = scalar(db(), "SELECT MAX(entry) + 1 FROM creature_template");
    const QString object = scalar(db(), "SELECT MAX(entry) + 1 FROM gameobject_template");
    for (const QString& sql :
         {QStringLiteral("INSERT INTO creature_questrelation (id, quest) VALUES (%1, 2)").arg(creature),
          QStringLiteral("INSERT INTO gameobject_questrelation (id, quest) VALUES (%1, 2)").arg(object),
          QStringLiteral("INSERT INTO creature_involvedrelation (id, quest) VALUES (%1, 2)").arg(creature),
          QStringLiteral("INSERT INTO gameobject_involvedrelation (id, quest) VALUES (%1, 2)").arg(object)})
        db().exec(sql);
    // The ids per table, ordered by id, so a comparison sees any row added or lost.
    const auto relations = [&] {
        QStringList out;
        for (const char* table : {"creature_questrelation", "gameobject_questrelation", "creature_involvedrelation",
                                  "gameobject_involvedrelation"}) {
            db::Query q(db(),
                        QStringLiteral("SELECT id FROM %1 WHERE quest = 2 ORDER BY id").arg(QLatin1String(table)));
            QStringList ids;
            while (q.next())
                ids << q.text(0);
            out << QLatin1String(table) + QLatin1Char(':') + ids.join(QLatin1Char(','));
        }
        return out;
    };
    const QStringList before = relations();

    load(2);
    const QStringList givers = listRows(list("lvqtGiverTemplate"));
    const QStringList takers = listRows(list("lvqtTakerTemplate"));
    // Relation rows without a template are listed with "no template" in the third column.
    EXPECT_TRUE(givers.contains("creature|" + creature + "|no template|")) << givers.join('\n').toStdString();
    EXPECT_TRUE(givers.contains("gameobject|" + object + "|no template|")) << givers.join('\n').toStdString();
    EXPECT_TRUE(takers.contains("creature|" + creature + "|no template|")) << takers.join('\n').toStdString();
    EXPECT_TRUE(takers.contains("gameobject|" + object + "|no template|")) << takers.join('\n').toStdString();

    // The untouched quest's script, in every style, keeps every relation row.
    for (int style = 0; style < 3; ++style) {
        settings::appSettings().sqlStyle = settings::SqlSyntaxStyle(style);
        // Switching to another tab and back makes the script be built again in the style just set.
        ctl<QTabWidget>("PageControl2")->setCurrentIndex(QuestEditor::tabIndex("tsQuestPart1"));
        ctl<QTabWidget>("PageControl2")->setCurrentIndex(QuestEditor::tabIndex("tsScriptTab"));
        EXPECT_TRUE(script().contains(
            QStringLiteral("INSERT INTO `gameobject_involvedrelation` (`id`, `quest`) VALUES (%1, 2);").arg(object)));
        click("btExecuteScript");
        ASSERT_EQ(log(), msg(10)) << style;
        // Executing the untouched quest's script in each style must give every relation row back.
        EXPECT_EQ(relations(), before) << style;
    }

    // Removed by the user, the row goes.
    binding::RowListView* giverList = list("lvqtGiverTemplate");
    // The creature row is chosen by kind as well as id.
    for (int r = 0; r < giverList->rows().rowCount(); ++r)
        if (giverList->rows().cell(r, 0) == QLatin1String("creature") && giverList->rows().cell(r, 1) == creature)
            giverList->selectRow(r); // the game object may have the same number
    click("btDelQuestGiver");
    ctl<QTabWidget>("PageControl2")->setCurrentIndex(QuestEditor::tabIndex("tsQuestPart1"));
    ctl<QTabWidget>("PageControl2")->setCurrentIndex(QuestEditor::tabIndex("tsScriptTab"));
    click("btExecuteScript");
    ASSERT_EQ(log(), msg(10));
    EXPECT_EQ(
        scalar(db(),
               QStringLiteral("SELECT COUNT(*) FROM creature_questrelation WHERE quest = 2 AND id = %1").arg(creature)),
        "0");
    // Only the giver row was removed, so the taker row for the same creature stays.
    EXPECT_EQ(
        scalar(
            db(),
            QStringLiteral("SELECT COUNT(*) FROM creature_involvedrelation WHERE quest = 2 AND id = %1").arg(creature)),
        "1");
}

TEST_F(QuestEditorTest, EveryQuestFieldHasItsSideButtonAndLabel)
{
    // Every picker field of the quest tabs exists and got its picker.
    using K = lookup::PickerKind;
    // Builds numbered names, for example ("edqtRewItemId", 4) gives edqtRewItemId1 to
    // edqtRewItemId4.
    const auto numbered = [](const char* prefix, int last) {
        QStringList out;
        for (int i = 1; i <= last; ++i)
            out << QLatin1String(prefix) + QString::number(i);
        return out;
    };
    const QList<QPair<QStringList, K>> pickers = {
        {{"edqtAreatrigger"}, K::AreaTrigger},
        {{"edqtSkillOrClass"}, K::SkillOrClass},
        {QStringList{"edqtIncompleteEmote", "edqtCompleteEmote"} + numbered("edqtDetailsEmote", 4)
             + numbered("edqtOfferRewardEmote", 4),
         K::Emote},
        {QStringList{"edqtRequiredMinRepFaction", "edqtRequiredMaxRepFaction", "edqtRepObjectiveFaction"}
             + numbered("edqtRewRepFaction", 5),
         K::Faction},
        {{"edqtPointMapId"}, K::Map},
        {{"edqtType"}, K::QuestType},
        {{"edqtZoneOrSort"}, K::QuestZoneOrSort},
        {{"edZoneOrSortSearch"}, K::SearchZoneOrSort},
        {{"edsscommand", "edescommand"}, K::ScriptCommand},
        {{"edQuestFlagsSearch", "edqtQuestFlags"}, K::QuestFlags},
        {{"edqtRequiredRaces"}, K::Races},
        {{"edqtSpecialFlags"}, K::SpecialFlags},
        {QStringList{"edqtSrcSpell", "edqtRewSpell", "edqtRewSpellCast"} + numbered("edqtReqSpellCast", 4), K::Spell},
        {QStringList{"edqtSrcItemId"} + numbered("edqtReqItemId", 6) + numbered("edqtReqSourceId", 4)
             + numbered("edqtRewChoiceItemId", 6) + numbered("edqtRewItemId", 4),
         K::Item},
        {numbered("edqtReqCreatureOrGOId", 4), K::CreatureOrGO},
    };
    // Counts the picker fields checked, so that a list emptied by mistake cannot pass.
    int quest = 0;
    for (const auto& [names, kind] : pickers)
        for (const QString& name : names) {
            ++quest;
            QLineEdit* e = ctl<QLineEdit>(name);
            ASSERT_NE(e, nullptr);
            QAction* picker = lookup::PickerService::pickerAction(e);
            ASSERT_NE(picker, nullptr) << name.toStdString();
            // The picker's kind is stored as an integer in the orvPickerKind property of its
            // action.
            EXPECT_EQ(picker->property("orvPickerKind").toInt(), int(kind)) << name.toStdString();
        }
    EXPECT_GT(quest, 60);
    // Every edit declared with a side button has one (a picker or a record load).
    for (QLineEdit* e : editor->root()->findChildren<QLineEdit*>())
        if (e->property("sideButton").toBool()) {
            bool visible = false;
            for (QAction* a : e->actions())
                visible = visible || a->isVisible();
            EXPECT_TRUE(visible) << e->objectName().toStdString();
        }
    // Plain edits are labelled by their column, the others as designed.
    const auto labelOf = [&](const char* name) {
        for (QLabel* l : main().findChildren<QLabel*>())
            if (l->buddy() && l->buddy()->objectName() == QLatin1String(name))
                return l->text();
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(labelOf("edqtQuestLevel"), "QuestLevel");
    EXPECT_EQ(labelOf("edqtsrcItemCount"), "srcItemCount");
    EXPECT_EQ(labelOf("edqtEntry"), "Entry");
    EXPECT_EQ(labelOf("edQuestGiverSearch"), "Quest Giver");
    EXPECT_EQ(labelOf("edsscommand"), "command");
    EXPECT_EQ(labelOf("edQuestFlagsSearch"), "<none>");
}

TEST_F(QuestEditorTest, QuesterDialogAddsGiversAndTakersAndFillsTheFilters)
{
    load(34);
    const QString go = scalar(db(), "SELECT entry FROM gameobject_template ORDER BY entry LIMIT 1");
    const QString item = scalar(db(), "SELECT entry FROM item_template ORDER BY entry LIMIT 1");
    QString presetSeen;
    // kind and id are copied into the handler because it runs later, when the dialog opens.
    // presetSeen is shared by reference, and it records the id the dialog was given and whether
    // its first kind button was checked.
    auto choose = [&](int kind, const QString& id) {
        whenQuesterDialogShows([&presetSeen, kind, id](dialogs::TWhoQuestForm* d) {
            presetSeen = d->findChild<QLineEdit*>("edWhoID")->text() + "/"
                + QString::number(d->findChild<QRadioButton*>("rgTypeOfWho0")->isChecked());
            d->findChild<QRadioButton*>(QStringLiteral("rgTypeOfWho%1").arg(kind))->click();
            d->findChild<QLineEdit*>("edWhoID")->setText(id);
            d->findChild<QPushButton*>("btSearch")->click();
            d->findChild<QPushButton*>("btOK")->click();
        });
    };

    // Add giver: the selected giver is the preset; the pick is appended.
    list("lvqtGiverTemplate")->selectRow(0);
    choose(1, go);
    click("btAddQuestGiver");
    // The selected giver, creature 100144, was the preset, and the chosen game object is added
    // after it.
    EXPECT_EQ(presetSeen, "100144/1");
    EXPECT_EQ(list("lvqtGiverTemplate")->rows().row(1), (QStringList{"gameobject", go}));

    // An item cannot be a taker.
    choose(2, item);
    // An item taker is refused with message 1, and the taker list keeps its one row.
    click("btAddQuestTaker");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().text, msg(1));
    EXPECT_EQ(list("lvqtTakerTemplate")->rows().rowCount(), 1);

    // The search filters take the reference "kind,id"; an item taker keeps the old text.
    ctl<QTabWidget>("PageControl2")->setCurrentIndex(QuestEditor::tabIndex("tsSearch"));
    type("edQuestGiverSearch", "creature,100144");
    choose(2, item);
    // The giver filter takes the pick as "kind,id", even for an item.
    sideButton("edQuestGiverSearch");
    EXPECT_EQ(presetSeen, "100144/1");
    EXPECT_EQ(text("edQuestGiverSearch"), "item," + item);
    type("edQuestTakerSearch", "creature,100194");
    choose(2, item);
    // The taker filter does not take an item, so it keeps the text typed before.
    sideButton("edQuestTakerSearch");
    EXPECT_EQ(text("edQuestTakerSearch"), "creature,100194");

    // The quest's item and creature-or-GO fields open their search dialogs.
    auto acceptFirstRow = [](const char* dialogClass, const QString& id) {
        test::answerNextDialog([dialogClass](QWidget* w) { return w->inherits(dialogClass); },
                               [id](QWidget* w) {
                                   auto* d = static_cast<dialogs::EntitySearchForm*>(w);
                                   d->idEdit()->setText(id);
                                   d->findChild<QPushButton*>("btSearch")->click();
                                   d->findChild<QPushButton*>("btOK")->click();
                               },
                               QString::fromLatin1(dialogClass));
    };
    acceptFirstRow("orv::dialogs::TItemForm", item);
    sideButton("edqtRewItemId2");
    EXPECT_EQ(text("edqtRewItemId2"), item);
    // The game-object id is typed negative, and the dialog's pick keeps that sign.
    type("edqtReqCreatureOrGOId3", "-" + go);
    acceptFirstRow("orv::dialogs::TCreatureOrGOForm", go);
    sideButton("edqtReqCreatureOrGOId3");
    EXPECT_EQ(text("edqtReqCreatureOrGOId3"), "-" + go) << "a game object stays negative";
}

TEST_F(QuestEditorTest, CheckButtonsStartTheChecker)
{
    searchFor("1-3");
    quest::TCheckForm* check = program->checkForm();
    ASSERT_NE(check, nullptr);
    // The main window is moved so that the centring of the check window can be measured.
    main().move(140, 90);
    click("btCheckAll");
    ASSERT_NE(check->worker(), nullptr);
    EXPECT_TRUE(check->isVisible());
    // The centres may differ by at most 4 pixels, counting x and y together.
    EXPECT_LE((check->frameGeometry().center() - main().frameGeometry().center()).manhattanLength(), 4)
        << "the check window opens centred on the main window";
    // The check is stopped before the next one is started.
    check->stopCheck();
    editor->questList()->selectRow(1);
    // The context action checks the selected quest and also starts a worker.
    ctl<QAction>("nCheckQuest")->trigger();
    ASSERT_NE(check->worker(), nullptr);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
    check->stopCheck();
}

TEST_F(QuestEditorTest, HeadlessViewPhotographsEveryTabAndItsScriptGivesTheQuestBack)
{
    const QString picturesDir = dir.path() + QStringLiteral("/pictures");
    const QString scriptFile = dir.path() + QStringLiteral("/quest.sql");
    // Quest 34 has script rows with fractional coordinates, givers and takers; quest 2 a locale
    // row and a FLOAT coordinate that six digits do not carry (1234.5677).
    for (const char* quest : {"34", "2"}) {
        const QString where = QStringLiteral("entry = %1").arg(quest);
        const QString related = QStringLiteral("quest = %1").arg(quest);
        // Script rows are found through the quest's StartScript and CompleteScript values, as in
        // the host test.
        auto scriptIds = [&](const char* column) {
            return QStringLiteral("id = (SELECT %1 FROM quest_template WHERE entry = %2)").arg(column, quest);
        };
        const QList<QPair<QString, QString>> tables = {{"quest_template", where},
                                                       {"locales_quest", where},
                                                       {"quest_start_scripts", scriptIds("StartScript")},
                                                       {"quest_end_scripts", scriptIds("CompleteScript")},
                                                       {"creature_questrelation", related},
                                                       {"creature_involvedrelation", related},
                                                       {"gameobject_questrelation", related},
                                                       {"gameobject_involvedrelation", related},
                                                       {"areatrigger_involvedrelation", related}};
        auto snapshot = [&] {
            QStringList out;
            for (const auto& [table, cond] : tables)
                out << table + QStringLiteral(": ") + exactRows(db(), table, cond).join(QStringLiteral(" / "));
            return out;
        };
        const QStringList before = snapshot();
        // The style names are given as strings on the command line, one run each, each with its
        // screenshots and script file.
        for (const char* style : {"replace", "delete-insert", "update"}) {
            const auto options =
                app::parseHeadlessOptions({"orvane", "--open", QStringLiteral("quest:%1").arg(quest), "--screenshots",
                                           picturesDir, "--script", style, scriptFile});
            ASSERT_TRUE(options.has_value());
            QString errors;
            QTextStream err(&errors);
            // Status 0 and no error text mean the quest opened and both outputs were written.
            ASSERT_EQ(app::runHeadlessView(main(), *options, err), 0) << style << ": " << errors.toStdString();
            EXPECT_EQ(errors, "") << style;
            EXPECT_EQ(text("edqtEntry"), quest);
            QFile f(scriptFile);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString script = QString::fromUtf8(f.readAll());
            // The file must hold the exact text the Script page shows.
            EXPECT_EQ(script, editor->scriptPage()->script()) << "the script the Script page shows";
            EXPECT_TRUE(script.contains(QStringLiteral("`quest` = %1;").arg(quest))) << script.toStdString();
            const binding::ExecuteResult run = binding::executeScript(db(), script, binding::ScriptLog(programDir));
            ASSERT_TRUE(run.ok) << style << ": " << run.logText.toStdString() << "\n" << script.toStdString();
            // Each style's script, executed into the copy, must leave every related row of all
            // nine tables as it was.
            EXPECT_EQ(snapshot(), before) << style << ": the untouched quest comes back as it was";
        }
        QTabWidget* tabs = ctl<QTabWidget>("PageControl2");
        // Each tab of the quest editor is saved as quest-<id>-<tab object name>.png.
        for (int i = 0; i < tabs->count(); ++i) {
            const QString file =
                QStringLiteral("%1/quest-%2-%3.png").arg(picturesDir, quest, tabs->widget(i)->objectName());
            EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
        }
    }

    // A quest that does not exist, a key that is no number, a kind no editor opens: status 1
    // and the reason.
    const struct {
        const char* open;
        QString reason;
    } failures[] = {
        {"quest:999999", format(msg(2), {999999})},
        {"quest:12x", QStringLiteral("'12x' is not a valid integer value")},
        {"spell:5", QStringLiteral("No editor opens records of the kind \"spell\".")},
    };
    for (const auto& f : failures) {
        QString errors;
        QTextStream err(&errors);
        EXPECT_EQ(app::runHeadlessView(main(), *app::parseHeadlessOptions({"orvane", "--open", f.open}), err), 1)
            << f.open;
        EXPECT_TRUE(errors.contains(f.reason)) << f.open << ": " << errors.toStdString();
    }
    EXPECT_TRUE(ui.shown.isEmpty()) << "nothing waits for the user: " << ui.lastText().toStdString();
}

TEST_F(QuestEditorTest, Screenshots)
{
    QString dirName = qEnvironmentVariable("ORVANE_SCREENSHOT_DIR");
    if (dirName.isEmpty())
        dirName = dir.path();
    main().resize(1600, 1000);
    QTabWidget* tabs = ctl<QTabWidget>("PageControl2");
    // Indexed by tab index, nine names for the quest editor's tabs.
    const char* names[] = {"search",       "part1",           "part2",   "givers",    "takers",
                           "start-script", "complete-script", "locales", "sql-script"};
    auto shoot = [&](int tab) {
        tabs->setCurrentIndex(tab);
        // Pending events are handled so the newly current tab is laid out before the grab.
        QApplication::processEvents();
        const QString file = QDir(dirName).filePath(QStringLiteral("quest-%1.png").arg(QLatin1String(names[tab])));
        EXPECT_TRUE(main().grab().save(file)) << file.toStdString();
    };
    // Quest 34 has start and complete script rows, quest 2 a locale row.
    load(34);
    list("lvqtStartScript")->selectRow(0);
    list("lvqtEndScript")->selectRow(0);
    shoot(QuestEditor::tabIndex("tsStartScript"));
    shoot(QuestEditor::tabIndex("tsCompleteScript"));
    load(2);
    searchFor("1-40");
    editor->questList()->selectRow(1);
    list("lvqtGiverTemplate")->selectRow(0);
    list("lvqtTakerTemplate")->selectRow(0);
    for (int tab : {0, 1, 2, 3, 4, 7, 8})
        shoot(tab);
}
