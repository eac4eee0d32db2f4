// The Other page in the real main window, offscreen, driven by control name against a copy of
// the generated world: the page text and game event searches checked against the rows the
// database holds, a page text and a game event with its spawn lists edited, executed in each
// SQL syntax style and reloaded (untouched records come back byte for byte), the fishing loot
// of a zone, the edit marks, and the spawn GUID picker's preset.
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/StoredChangesDialog.h"
#include "db/SqlText.h"
#include "db/ui/MeConnectForm.h"
#include "dialogs/ui/GUIDForm.h"
#include "editors/kit/ui/RowListPage.h"
#include "editors/kit/ui/SearchPage.h"
#include "editors/other/ui/OtherEditor.h"
#include "support/ExactRows.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/gui/DialogAnswer.h"
#include "support/gui/EditorTest.h"
#include "support/TestDb.h"
#include "translate/Messages.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

using namespace orv;
using orv::other::OtherEditor;
using orv::other::SpawnKind;
using test::exactRows;
using test::scalar;

namespace {

// Fixture for the OtherEditor tests. The helpers used below but not declared here (main, ctl,
// click, type, text, showTab, sideButton, script, db, editor, ui, scratch) come from the
// EditorTest base, so every test runs against the real main window and the scratch copy of the
// world that base sets up.
class OtherEditorTest : public test::EditorTest<OtherEditor> {
protected:
    // Order matters here: the base must start the program first, and only then can the Other top
    // page be brought to the front so that its inner tabs are the ones shown and clicked.
    void SetUp() override
    {
        EditorTest::SetUp();
        // A fatal ASSERT inside the base SetUp only returns from that function. Without this check
        // the next line would reach for main() and its pages on a program that may never have
        // started.
        if (HasFatalFailure())
            return;
        main().pageControl1()->setCurrentWidget(main().page(QStringLiteral("tsOther")));
    }
    // Both list accessors look their control up by name on each call, so they stay valid after the
    // list's rows are replaced by a new search.
    binding::RowListView* pages() { return ctl<binding::RowListView>("lvSearchPageText"); }
    binding::RowListView* events() { return ctl<binding::RowListView>("lvSearchGameEvent"); }
    // Executes the Script page's script, answering message 9 with Yes.
    void execute()
    {
        ui.clear();
        ui.answers = {Answer::Yes};
        click("btExecuteOtherScript");
        ASSERT_EQ(log(), msg(10)) << script().toStdString();
    }
    // Loads exactly one game event into the editors. The caller must already be on the events tab
    // and the entry must exist. Clear runs first so that filters left from an earlier search
    // cannot narrow the result to zero rows.
    void selectEvent(const QString& entry)
    {
        click("btClearSearchGameEvent");
        type("edSearchGameEventEntry", entry);
        click("btSearchGameEvent");
        // One row, selected at row 0, and the entry editor showing the same entry together prove
        // that the search also loaded the selected row into the editors.
        ASSERT_EQ(events()->rows().rowCount(), 1) << entry.toStdString();
        ASSERT_EQ(events()->selectedRow(), 0);
        ASSERT_EQ(text("edgeentry"), entry);
    }
};

// Parameterized over the SQL syntax style. The instantiation further down gives three values, so
// each TEST_P on this fixture runs three times.
class OtherEditorStyleTest : public OtherEditorTest, public ::testing::WithParamInterface<settings::SqlSyntaxStyle> { };

} // namespace

TEST_F(OtherEditorTest, SearchFiltersFindTheRowsTheDatabaseHolds)
{
    // what labels the SCOPED_TRACE output. list names the result list and also decides which tab
    // and which buttons are used. set fills the filters. countSql gives the row count the database
    // itself reports for the same filter.
    struct Case {
        const char* what;
        const char* list;
        std::function<void()> set;
        QString countSql;
    };
    // Worked filters: "3-17" is a range and becomes BETWEEN 3 AND 17. The blank in "a e" acts as a
    // wildcard and becomes LIKE '%a%e%'. In "2,4,6,99999" the entry 99999 matches nothing, so only
    // IN (2,4,6) is counted. The empty event filter lists every event.
    const Case cases[] = {
        {"page range", "lvSearchPageText", [&] { type("edSearchPageTextEntry", "3-17"); },
         "SELECT COUNT(*) FROM page_text WHERE entry BETWEEN 3 AND 17"},
        {"page text with a blank", "lvSearchPageText", [&] { type("edSearchPageTextText", "a e"); },
         "SELECT COUNT(*) FROM page_text WHERE text LIKE '%a%e%'"},
        {"pages leading to no next page", "lvSearchPageText",
         [&] {
             type("edSearchPageTextEntry", "1-30");
             type("edSearchPageTextNextPage", "0");
         },
         "SELECT COUNT(*) FROM page_text WHERE entry BETWEEN 1 AND 30 AND next_page = 0"},
        {"event list", "lvSearchGameEvent", [&] { type("edSearchGameEventEntry", "2,4,6,99999"); },
         "SELECT COUNT(*) FROM game_event WHERE entry IN (2,4,6)"},
        {"event description", "lvSearchGameEvent", [&] { type("edSearchGameEventDesc", "e"); },
         "SELECT COUNT(*) FROM game_event WHERE description LIKE '%e%'"},
        {"every event without asking", "lvSearchGameEvent", [] {}, "SELECT COUNT(*) FROM game_event"},
    };
    // Each case starts from cleared filters on its own tab, so filters from the case before do not
    // narrow this one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list name alone picks the tab, the Clear button and the Search button, so adding a
        // case needs only these four fields.
        const bool page = QLatin1String(c.list) == QLatin1String("lvSearchPageText");
        showTab(page ? "tsPageText" : "tsGameEvents");
        click(page ? "btClearSearchPageText" : "btClearSearchGameEvent");
        c.set();
        // Dropping the recorded messages before the search lets the next check prove that this
        // search showed none. That includes the empty event filter, which lists every event
        // without asking first.
        ui.clear();
        click(page ? "btSearchPageText" : "btSearchGameEvent");
        EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
        const int expected = scalar(db(), c.countSql).toInt();
        // Guards against an empty comparison: if the world had no such rows, zero would equal zero
        // and the filter would go untested.
        EXPECT_GT(expected, 0) << "the generated world should have such rows";
        auto* list = ctl<binding::RowListView>(c.list);
        EXPECT_EQ(list->rows().rowCount(), expected);
        // After every search the first row is expected to be selected.
        EXPECT_EQ(list->selectedRow(), 0);
    }
    // The zero time shows as it is stored.
    db().exec(QStringLiteral("UPDATE game_event SET start_time = 0 WHERE entry = 3"));
    // Event 3's start_time was just set to 0. Both the list cell (column 1) and the editor must
    // show the stored zero date as text rather than an empty or converted value.
    showTab("tsGameEvents");
    selectEvent("3");
    EXPECT_EQ(events()->rows().cell(0, 1), "0000-00-00 00:00:00");
    EXPECT_EQ(text("edgestart_time"), "0000-00-00 00:00:00");

    // An empty page text search asks first; No keeps the list. A malformed entry is refused
    // and the list keeps its rows; Clear leaves the rows.
    showTab("tsPageText");
    click("btClearSearchPageText");
    // Entry "5" on its own gives exactly one row. That row is the baseline the following steps
    // must keep.
    type("edSearchPageTextEntry", "5");
    click("btSearchPageText");
    ASSERT_EQ(pages()->rows().rowCount(), 1);
    click("btClearSearchPageText");
    // Clear resets the filter fields only. The single row stays in the list.
    EXPECT_EQ(pages()->rows().rowCount(), 1) << "Clear empties the filters only";
    ui.clear();
    // With every filter empty, the search asks a question (message 134). The queued No answers it,
    // and the list must keep its one row.
    ui.answers = {Answer::No};
    click("btSearchPageText");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().text, msg(134));
    EXPECT_EQ(pages()->rows().rowCount(), 1);
    ui.clear();
    // A filter with SQL text after the number is refused with one message, and the list still
    // holds the earlier row.
    type("edSearchPageTextEntry", "5 OR 1=1");
    click("btSearchPageText");
    EXPECT_EQ(ui.shown.size(), 1) << "the filter is refused before the server sees it";
    EXPECT_EQ(pages()->rows().rowCount(), 1);
}

TEST_P(OtherEditorStyleTest, PageTextEditedExecutedAndReloaded)
{
    // The style is set before anything is loaded, so every script built in this run uses it.
    settings::appSettings().sqlStyle = GetParam();
    // The lowest page that links to a next page and holds a $B line break, kept under 2000
    // characters. The first condition lets the next-page button be tested; the second checks that
    // $B is shown as a line break.
    const QString entry = scalar(db(),
                                 "SELECT entry FROM page_text WHERE next_page <> 0 AND text LIKE '%$B%' "
                                 "AND LENGTH(text) < 2000 ORDER BY entry LIMIT 1");
    ASSERT_FALSE(entry.isEmpty()) << "the generated world has page chains with line breaks";
    // The next page's entry is kept so the chain navigation below can be checked against it.
    const QString next = scalar(db(), "SELECT next_page FROM page_text WHERE entry = " + entry);
    // Snapshots of the exact stored rows, taken before any edit. "others" proves that no other
    // page is touched; "before" proves that an untouched script returns the row byte for byte.
    const QStringList others = exactRows(db(), "page_text", "entry <> " + entry);
    const QStringList before = exactRows(db(), "page_text", "entry = " + entry);
    showTab("tsPageText");
    type("edSearchPageTextEntry", entry);
    click("btSearchPageText");
    ASSERT_EQ(text("edptentry"), entry);
    EXPECT_TRUE(text("edpttext").contains('\n')) << "$B shows as a line break";
    EXPECT_FALSE(text("edpttext").contains("$B"));

    // Untouched, the script gives the row back byte for byte.
    showTab("tsOtherScript");
    // In Update style an unchanged record produces an empty script, so there is nothing to run.
    // The other styles write the whole row again, and it must come back identical.
    if (GetParam() == settings::SqlSyntaxStyle::Update)
        EXPECT_EQ(script(), "");
    else
        execute();
    EXPECT_EQ(exactRows(db(), "page_text", "entry = " + entry), before) << script().toStdString();

    // The next page's button moves along the chain, and back.
    showTab("tsPageText");
    // The side button of next_page loads the following page of the chain. Typing the first entry
    // back and using the entry's own side button loads it again.
    sideButton("edptnext_page");
    EXPECT_EQ(text("edptentry"), next);
    type("edptentry", entry);
    sideButton("edptentry");
    ASSERT_EQ(text("edptentry"), entry);

    type("edpttext", "It's \\ one\nline two");
    type("edptnext_page", "0");
    showTab("tsOtherScript");
    execute();
    EXPECT_EQ(scalar(db(), "SELECT text FROM page_text WHERE entry = " + entry), "It's \\ one$Bline two");
    EXPECT_EQ(scalar(db(), "SELECT next_page FROM page_text WHERE entry = " + entry), "0");
    EXPECT_EQ(exactRows(db(), "page_text", "entry <> " + entry), others) << "no other page changed";
    // A successful execute removes the edit mark of the page text record.
    EXPECT_FALSE(editor->pageTextEdits()->isDirty()) << "the executed script clears the mark";
    // Loading the next page and then this page again rereads the text from the database, so the
    // editor shows what was stored rather than what was typed.
    showTab("tsPageText");
    type("edptentry", next);
    sideButton("edptentry");
    type("edptentry", entry);
    sideButton("edptentry");
    EXPECT_EQ(text("edpttext"), "It's \\ one\nline two");
}

TEST_P(OtherEditorStyleTest, GameEventWithItsSpawnsEditedExecutedAndReloaded)
{
    settings::appSettings().sqlStyle = GetParam();
    // The lowest event whose creature spawns include both a positive and a negative event value,
    // and which also has game object spawns of either sign. This lets the test cover both signs
    // and both spawn lists.
    const QString entry = scalar(db(),
                                 "SELECT e.entry FROM game_event e WHERE EXISTS (SELECT 1 FROM game_event_creature g "
                                 "WHERE g.event = e.entry) AND EXISTS (SELECT 1 FROM game_event_creature g WHERE "
                                 "g.event = -e.entry) AND EXISTS (SELECT 1 FROM game_event_gameobject g WHERE "
                                 "abs(g.event) = e.entry) ORDER BY e.entry LIMIT 1");
    ASSERT_FALSE(entry.isEmpty()) << "the generated world has an event whose creatures appear and go away";
    // abs(event) selects the spawns of both signs. For example, event values 12 and -12 both
    // belong to event 12.
    const QString spawns = "abs(event) = " + entry;
    const QString event = "entry = " + entry;
    const QStringList eventBefore = exactRows(db(), "game_event", event);
    const QStringList creaturesBefore = exactRows(db(), "game_event_creature", spawns);
    const QStringList objectsBefore = exactRows(db(), "game_event_gameobject", spawns);
    const QStringList otherEvents = exactRows(db(), "game_event", "entry <> " + entry);
    const QStringList otherCreatures = exactRows(db(), "game_event_creature", "abs(event) <> " + entry);

    showTab("tsGameEvents");
    selectEvent(entry);
    binding::RowListView* creatures = editor->spawnList(SpawnKind::Creature);
    binding::RowListView* objects = editor->spawnList(SpawnKind::GameObject);
    // Both lists hold every spawn whatever its sign, so their row counts equal the abs-based
    // snapshots.
    EXPECT_EQ(creatures->rows().rowCount(), creaturesBefore.size()) << "both signs are listed";
    EXPECT_EQ(objects->rows().rowCount(), objectsBefore.size());
    EXPECT_TRUE(ctl<QWidget>("pnSelectedEventInfo")->isEnabled());

    // Untouched: the event and both lists come back exactly.
    showTab("tsOtherScript");
    // The untouched script deletes spawns by abs(`event`), so both signs are removed before the
    // lists are written back.
    const QString untouched = script();
    EXPECT_TRUE(untouched.contains("DELETE FROM `game_event_creature` WHERE abs(`event`) = " + entry))
        << untouched.toStdString();
    execute();
    EXPECT_EQ(exactRows(db(), "game_event", event), eventBefore) << untouched.toStdString();
    EXPECT_EQ(exactRows(db(), "game_event_creature", spawns), creaturesBefore);
    EXPECT_EQ(exactRows(db(), "game_event_gameobject", spawns), objectsBefore);

    // Edited: description with a quote, the length, a creature spawn added (inverted twice:
    // back to the event), the first creature inverted, the first game object removed.
    showTab("tsGameEvents");
    // The quote and the backslash check the escaping of the description in the script.
    type("edgedescription", "Fair's \\ day");
    type("edgelength", "4321");
    // The lowest creature guid that is in no event at all, so adding it cannot collide with an
    // existing spawn row.
    const QString newGuid = scalar(db(),
                                   "SELECT guid FROM creature WHERE guid NOT IN (SELECT guid FROM "
                                   "game_event_creature) ORDER BY guid LIMIT 1");
    type("edgeCreatureGuid", newGuid);
    click("btgeCreatureGuidAdd");
    // Add appends at the end of the list, so the new spawn is the last row. Column 1 holds its
    // event value.
    const int added = creatures->rows().rowCount() - 1;
    EXPECT_EQ(creatures->rows().cell(added, 1), entry);
    creatures->selectRow(added);
    // Inverting flips the sign of the event value, for example 12 becomes -12. A second inversion
    // gives 12 again, so the added spawn ends up belonging to the event.
    click("btgeCreatureGuidInv");
    EXPECT_EQ(creatures->rows().cell(added, 1), "-" + entry);
    click("btgeCreatureGuidInv");
    EXPECT_EQ(creatures->rows().cell(added, 1), entry);
    creatures->selectRow(0);
    const QString firstGuid = creatures->rows().cell(0, 0);
    const QString firstEvent = creatures->rows().cell(0, 1);
    click("btgeCreatureGuidInv");
    objects->selectRow(0);
    const QString goneObject = objects->rows().cell(0, 0);
    click("btgeGOguidDel");
    // Queued events run before the edit mark is read.
    QApplication::processEvents();
    EXPECT_TRUE(editor->gameEventEdits()->isDirty());
    showTab("tsOtherScript");
    execute();
    EXPECT_EQ(scalar(db(), "SELECT description FROM game_event WHERE " + event), "Fair's \\ day");
    EXPECT_EQ(scalar(db(), "SELECT length FROM game_event WHERE " + event), "4321");
    EXPECT_EQ(scalar(db(), "SELECT event FROM game_event_creature WHERE guid = " + newGuid), entry);
    EXPECT_EQ(scalar(db(), "SELECT event FROM game_event_creature WHERE guid = " + firstGuid),
              QString::number(-firstEvent.toInt()));
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM game_event_gameobject WHERE guid = " + goneObject), "0");
    // One row more than before: the added spawn. The inverted spawn changes its sign but still
    // matches abs(event).
    EXPECT_EQ(exactRows(db(), "game_event_creature", spawns).size(), creaturesBefore.size() + 1);
    EXPECT_EQ(exactRows(db(), "game_event", "entry <> " + entry), otherEvents) << "no other event changed";
    EXPECT_EQ(exactRows(db(), "game_event_creature", "abs(event) <> " + entry), otherCreatures);
    EXPECT_FALSE(editor->gameEventEdits()->isDirty());

    // Reloaded: the editors and lists show what was executed, the times as they were.
    showTab("tsGameEvents");
    selectEvent(entry);
    EXPECT_EQ(text("edgedescription"), "Fair's \\ day");
    EXPECT_EQ(creatures->rows().rowCount(), creaturesBefore.size() + 1);
    EXPECT_EQ(objects->rows().rowCount(), objectsBefore.size() - 1);
    const QStringList edited = exactRows(db(), "game_event", event);
    // The stored rows are joined by '|'. Fields 1 to 3 (the second to the fourth) must match the
    // snapshot, even though the description and length changed.
    EXPECT_EQ(edited.first().section('|', 1, 3), eventBefore.first().section('|', 1, 3)) << "times and occurence kept";

    // A double-click on a spawn opens its creature in the creature editor.
    creatures->selectRow(0);
    // Column 2 of a spawn row holds the creature entry that the creature editor is expected to
    // load.
    const QString creature = creatures->rows().cell(0, 2);
    ASSERT_FALSE(creature.isEmpty());
    const QModelIndex first = creatures->model()->index(0, 0);
    // The signal is emitted directly on the index of row 0, column 0. This checks the editor's
    // reaction without needing a mouse position.
    Q_EMIT creatures->doubleClicked(first);
    // The double-click switches the main window's top page to the creature page and loads both
    // that creature's entry and its name.
    EXPECT_EQ(main().pageControl1()->currentWidget(), main().page(QStringLiteral("tsCreature")));
    EXPECT_EQ(text("edctEntry"), creature);
    EXPECT_EQ(text("edctname"), scalar(db(), "SELECT name FROM creature_template WHERE entry = " + creature));
}

// Every TEST_P of OtherEditorStyleTest runs once for Replace, once for DeleteInsert and once for
// Update.
INSTANTIATE_TEST_SUITE_P(Styles, OtherEditorStyleTest,
                         ::testing::Values(settings::SqlSyntaxStyle::Replace, settings::SqlSyntaxStyle::DeleteInsert,
                                           settings::SqlSyntaxStyle::Update));

TEST_F(OtherEditorTest, GameEventRowsTheDeleteScriptAndEmptySpawnLists)
{
    showTab("tsGameEvents");
    // Event 2 is the baseline row. The edited fields turn it into a new event 4000 below.
    selectEvent("2");
    // An event of the list only: its script holds the event and the two DELETE statements.
    type("edgeentry", "4000");
    type("edgedescription", "new one");
    click("btGameEventAdd");
    ASSERT_EQ(events()->rows().rowCount(), 2);
    EXPECT_EQ(events()->selectedRow(), 1);
    EXPECT_EQ(events()->rows().cell(1, 0), "4000");
    ASSERT_EQ(scalar(db(), "SELECT COUNT(*) FROM game_event WHERE entry = 4000"), "0");
    ui.answers = {Answer::Yes}; // the edited event is left for the stored one
    // Selecting row 0 and then row 1 again leaves and reloads the new event, and the queued Yes
    // answers the question asked on leaving it.
    events()->selectRow(0);
    events()->selectRow(1);
    EXPECT_EQ(text("edgeentry"), "4000");
    // A list-only event has no spawns of its own to show.
    EXPECT_EQ(editor->spawnList(SpawnKind::Creature)->rows().rowCount(), 0);
    // The style is fixed to Replace because the expected script text below starts with REPLACE
    // INTO.
    settings::appSettings().sqlStyle = settings::SqlSyntaxStyle::Replace;
    showTab("tsOtherScript");
    // Its times are UTC texts: the script says so before it writes them.
    EXPECT_TRUE(script().startsWith("SET time_zone = '+00:00';\r\nREPLACE INTO `game_event` ("))
        << script().toStdString();
    // The script ends by deleting the spawns of both signs for 4000. The new event has none, so
    // these statements remove nothing that should stay.
    EXPECT_TRUE(script().endsWith("DELETE FROM `game_event_creature` WHERE abs(`event`) = 4000;\r\n"
                                  "DELETE FROM `game_event_gameobject` WHERE abs(`event`) = 4000;\r\n"))
        << script().toStdString();
    // Executing stores the event. Its description is read back to prove it.
    execute();
    EXPECT_EQ(scalar(db(), "SELECT description FROM game_event WHERE entry = 4000"), "new one");

    // Delete builds the script of the selected event and runs nothing.
    showTab("tsGameEvents");
    events()->selectRow(0);
    click("btGameEventDel");
    EXPECT_EQ(editor->tabs()->currentIndex(), OtherEditor::tabIndex("tsOtherScript"));
    EXPECT_EQ(script(),
              "DELETE FROM `game_event` WHERE `entry` = 2;\r\n"
              "DELETE FROM `game_event_creature` WHERE abs(`event`) = 2;\r\n"
              "DELETE FROM `game_event_gameobject` WHERE abs(`event`) = 2;\r\n");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM game_event WHERE entry = 2"), "1");

    // Without a selected event the script page keeps what it had.
    showTab("tsGameEvents");
    // Row -1 clears the selection and disables the editor panel. Showing the script tab then
    // leaves the last script as it was.
    events()->selectRow(-1);
    EXPECT_FALSE(ctl<QWidget>("pnSelectedEventInfo")->isEnabled());
    const QString kept = script();
    showTab("tsOtherScript");
    EXPECT_EQ(script(), kept);
}

TEST_F(OtherEditorTest, FishingLootOfAZoneEditedAndExecuted)
{
    // The lowest fishing zone with more than one loot row, so the list and its full script cover
    // several rows.
    const QString zone = scalar(db(),
                                "SELECT entry FROM fishing_loot_template GROUP BY entry HAVING COUNT(*) > 1 "
                                "ORDER BY entry LIMIT 1");
    ASSERT_FALSE(zone.isEmpty()) << "the generated world has fishing loot zones";
    const QStringList before = exactRows(db(), "fishing_loot_template", "entry = " + zone);
    showTab("tsFishingLoot");
    type("edotZone", zone);
    click("btGetLootForZone");
    auto* list = ctl<binding::RowListView>("lvotFishingLoot");
    ASSERT_EQ(list->rows().rowCount(), before.size());
    EXPECT_EQ(text("edotentry"), "") << "the zone edit does not set the entry";
    // Column 9 carries the item's name alongside the stored columns.
    EXPECT_FALSE(list->rows().cell(0, 9).isEmpty()) << "the item's name";

    // The full script of the untouched list gives the rows back exactly.
    type("edotentry", zone);
    click("btFullScriptFishLoot");
    execute();
    EXPECT_EQ(exactRows(db(), "fishing_loot_template", "entry = " + zone), before);

    // A row changed in the list: marked as an edit, written by the full script.
    list->selectRow(0);
    // The chance of the first row changes in the editors, and Upd writes it back into the list
    // row. That marks the fishing record as edited.
    type("edotChanceOrQuestChance", "12.5");
    click("btFishingLootUpd");
    QApplication::processEvents();
    EXPECT_TRUE(editor->fishingEdits()->isDirty());
    // The row script of the editors' row.
    showTab("tsFishingLoot");
    showTab("tsOtherScript");
    EXPECT_TRUE(script().startsWith("DELETE FROM `fishing_loot_template` WHERE (`entry`=" + zone + ") AND (`item`="))
        << script().toStdString();
    showTab("tsFishingLoot");
    click("btFullScriptFishLoot");
    execute();
    // +0e0 turns the stored value into a double, so 12.5 reads back as the text "12.5" whatever
    // the column's own type shows.
    EXPECT_EQ(scalar(db(),
                     "SELECT ChanceOrQuestChance+0e0 FROM fishing_loot_template WHERE entry = " + zone
                         + " AND item = " + list->rows().cell(0, 1)),
              "12.5");
    EXPECT_FALSE(editor->fishingEdits()->isDirty());
    // A zone that is no number is refused.
    ui.clear();
    // A zone with SQL text after the number is refused with one message, and the listed rows stay.
    type("edotZone", "1 OR 1=1");
    click("btGetLootForZone");
    EXPECT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(list->rows().rowCount(), before.size());
}

TEST_F(OtherEditorTest, EditsAreMarkedAndSomeoneElsesChangeStopsTheScript)
{
    QTabWidget* top = main().pageControl1();
    // The Other page's tab caption is read on every call. A leading '*' is the mark shown while a
    // record is edited.
    const auto caption = [&] { return top->tabText(top->indexOf(main().page(QStringLiteral("tsOther")))); };
    showTab("tsPageText");
    type("edptentry", "2");
    sideButton("edptentry");
    type("edpttext", "Mine");
    QApplication::processEvents();
    EXPECT_TRUE(caption().startsWith('*')) << caption().toStdString();
    // Loading page 3 while page 2 is edited asks a question. No keeps the edit in the editors, and
    // the typed text stays.
    ui.answers = {Answer::No};
    type("edptentry", "3");
    sideButton("edptentry");
    EXPECT_EQ(text("edpttext"), "Mine") << "No keeps the edit";
    // The entry is typed back to 2 without loading, so the script still describes the edit of page
    // 2.
    type("edptentry", "2");

    // Someone else changes the page after the load: nothing runs until the user overwrites.
    test::connect(scratch.name())->exec(QStringLiteral("UPDATE page_text SET text = 'Theirs' WHERE entry = 2"));
    showTab("tsOtherScript");
    {
        // The dialog that reports a stored row changed since the load is answered with Cancel.
        // Nothing runs, and the other writer's text stays.
        test::AnswerDialog<binding::StoredChangesDialog> answer([](binding::StoredChangesDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("btCancelOverwrite"))->click();
        });
        ui.clear();
        ui.answers = {Answer::Yes};
        click("btExecuteOtherScript");
    }
    EXPECT_EQ(scalar(db(), "SELECT text FROM page_text WHERE entry = 2"), "Theirs");
    {
        // The second run answers Overwrite. The edit is written, and the edit mark leaves the
        // caption.
        test::AnswerDialog<binding::StoredChangesDialog> answer([](binding::StoredChangesDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("btOverwrite"))->click();
        });
        ui.answers = {Answer::Yes};
        click("btExecuteOtherScript");
    }
    EXPECT_EQ(scalar(db(), "SELECT text FROM page_text WHERE entry = 2"), "Mine");
    QApplication::processEvents();
    EXPECT_FALSE(caption().startsWith('*'));
}

TEST_F(OtherEditorTest, GuidPickerPresetFromTheEditor)
{
    // The lowest creature template with at least three spawns. With several spawns the preset must
    // pick one of them.
    const QString entry = scalar(db(), "SELECT id FROM creature GROUP BY id HAVING COUNT(*) >= 3 ORDER BY id LIMIT 1");
    ASSERT_FALSE(entry.isEmpty()) << "the generated world has creatures with several spawns";
    // The highest guid of that template, together with the number of its spawns, which the spawn
    // list must show in full.
    const QString guid = scalar(db(), "SELECT MAX(guid) FROM creature WHERE id = " + entry);
    const int siblings = scalar(db(), "SELECT COUNT(*) FROM creature WHERE id = " + entry).toInt();
    {
        dialogs::TGUIDForm form(db(), dialogs::SpawnTable::Creature);
        EXPECT_EQ(form.windowTitle(), "Get GUID for creature");
        // Presetting a guid finds its template, selects it as row 0, lists all of its spawns and
        // selects the preset guid among them.
        form.preset(guid);
        ASSERT_EQ(form.templateList()->selectedRow(), 0);
        EXPECT_EQ(form.templateList()->rows().cell(0, 0), entry);
        ASSERT_EQ(form.spawnList()->rows().rowCount(), siblings);
        const int row = form.spawnList()->selectedRow();
        ASSERT_GE(row, 0);
        EXPECT_EQ(form.spawnList()->rows().cell(row, 0), guid);
        // The position reads back as the stored FLOAT.
        EXPECT_EQ(form.spawnList()->rows().cell(row, 2).toFloat(),
                  scalar(db(), "SELECT position_x+0e0 FROM creature WHERE guid = " + guid).toFloat());
        EXPECT_TRUE(form.findChild<QPushButton*>("btOK")->isEnabled());
        EXPECT_EQ(form.pickedGuid(), guid);
        // With ORVANE_SCREENSHOT_DIR set, the preset dialog's picture goes there.
        if (qEnvironmentVariableIsSet("ORVANE_SCREENSHOT_DIR")) {
            form.show();
            QApplication::processEvents();
            EXPECT_TRUE(form.grab().save(qEnvironmentVariable("ORVANE_SCREENSHOT_DIR") + "/other-guid-picker.png"));
            form.hide();
        }
        // Another template: its spawns, and OK waits for a spawn.
        form.findChild<QLineEdit*>("edID")->clear();
        form.search();
        ASSERT_GT(form.templateList()->rows().rowCount(), 1) << "both edits empty list every template";
        form.templateList()->selectRow(form.templateList()->rows().cell(0, 0) == entry ? 1 : 0);
        // A new template selects no spawn, so OK stays disabled until one is picked.
        EXPECT_EQ(form.spawnList()->selectedRow(), -1);
        EXPECT_FALSE(form.findChild<QPushButton*>("btOK")->isEnabled());
    }
    // An empty preset, 0, a large number and a non-number each leave both lists empty and OK
    // disabled, on the game object table.
    for (const QString& none : {QString(), QStringLiteral("0"), QStringLiteral("999999999"), QStringLiteral("x")}) {
        dialogs::TGUIDForm form(db(), dialogs::SpawnTable::GameObject);
        form.preset(none);
        EXPECT_EQ(form.templateList()->rows().rowCount(), 0) << none.toStdString();
        EXPECT_EQ(form.spawnList()->rows().rowCount(), 0);
        EXPECT_FALSE(form.findChild<QPushButton*>("btOK")->isEnabled());
    }
    // None of the presets above may show a message.
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();

    // From the game event's creature guid editor: preset, then OK writes the picked guid.
    showTab("tsGameEvents");
    // Event 1 is loaded so that the creature guid editor and its side button are available.
    selectEvent("1");
    type("edgeCreatureGuid", guid);
    QString shownGuid;
    {
        // The dialog is expected to open with the typed guid already picked. It then selects spawn
        // row 0 and confirms with OK.
        test::AnswerDialog<dialogs::TGUIDForm> answer([&](dialogs::TGUIDForm* d) {
            shownGuid = d->pickedGuid().value_or(QString());
            d->spawnList()->selectRow(0);
            d->findChild<QPushButton*>("btOK")->click();
        });
        sideButton("edgeCreatureGuid");
    }
    EXPECT_EQ(shownGuid, guid);
    // Row 0 is expected to hold the template's lowest guid, and that guid is what OK writes into
    // the editor.
    EXPECT_EQ(text("edgeCreatureGuid"), scalar(db(), "SELECT MIN(guid) FROM creature WHERE id = " + entry));
}

TEST_F(OtherEditorTest, EventDescriptionsKeepTheirLineBreaksAndShowNoEditOfTheirOwn)
{
    // The search list shows each description on one line; the editors and the scripts keep
    // the stored text.
    struct Case {
        // what labels the trace. description is the stored text, using one of three forms of line
        // break.
        const char* what;
        const char* description;
    };
    const Case cases[] = {
        {"CR LF", "Event: line one\r\nline two"},
        {"lone LF", "Event: line one\nline two"},
        {"$B", "Event: line one$Bline two"},
    };
    // The lowest event has its description replaced in turn by each case.
    const QString entry = scalar(db(), "SELECT MIN(entry) FROM game_event");
    const QString event = "entry = " + entry;
    showTab("tsGameEvents");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text is written over a separate connection with a quoted literal, so it is stored
        // exactly as given and not through the editor.
        test::connect(scratch.name())
            ->exec(QStringLiteral("UPDATE game_event SET description = %1 WHERE %2")
                       .arg(db::stringLiteral(QString::fromUtf8(c.description)), event));
        // Snapshot after the write. Every style's script must leave the row exactly like this.
        const QStringList before = exactRows(db(), "game_event", event);
        for (settings::SqlSyntaxStyle style :
             {settings::SqlSyntaxStyle::Replace, settings::SqlSyntaxStyle::DeleteInsert,
              settings::SqlSyntaxStyle::Update}) {
            settings::appSettings().sqlStyle = style;
            // Yes is queued for any question asked when the event is reselected.
            ui.answers = {Answer::Yes};
            selectEvent(entry);
            QApplication::processEvents();
            // Loading a description that holds line breaks must not mark the event as edited.
            EXPECT_FALSE(editor->gameEventEdits()->isDirty()) << "an untouched event is no edit";
            // Column 6 of the list shows the description on a single line.
            EXPECT_FALSE(events()->model()->index(0, 6).data().toString().contains('\n'));
            showTab("tsOtherScript");
            // In Update style an untouched event produces no UPDATE of game_event.
            if (style == settings::SqlSyntaxStyle::Update) {
                EXPECT_FALSE(script().contains("UPDATE `game_event`")) << script().toStdString();
            }
            execute();
            EXPECT_EQ(exactRows(db(), "game_event", event), before) << script().toStdString();
            showTab("tsGameEvents");
        }
    }
}

TEST_F(OtherEditorTest, ANewEventAddedFromAnotherHasNoneOfItsSpawns)
{
    // The lowest event with creature spawns of either sign, so that its spawn list is not empty
    // when the new event is added from it.
    const QString entry = scalar(db(),
                                 "SELECT MIN(e.entry) FROM game_event e WHERE EXISTS (SELECT 1 FROM "
                                 "game_event_creature g WHERE abs(g.event) = e.entry)");
    ASSERT_FALSE(entry.isEmpty());
    const QStringList spawnsBefore = exactRows(db(), "game_event_creature", "abs(event) = " + entry);
    showTab("tsGameEvents");
    selectEvent(entry);
    ASSERT_GT(editor->spawnList(SpawnKind::Creature)->rows().rowCount(), 0);
    // The new event starts from the selected event's editors with a different entry. Its spawn
    // lists must start empty.
    type("edgeentry", "4321");
    type("edgedescription", "a new event");
    click("btGameEventAdd");
    EXPECT_EQ(events()->selectedRow(), 1);
    EXPECT_EQ(text("edgeentry"), "4321");
    EXPECT_EQ(editor->spawnList(SpawnKind::Creature)->rows().rowCount(), 0) << "the spawns are the new event's";
    EXPECT_EQ(editor->spawnList(SpawnKind::GameObject)->rows().rowCount(), 0);
    settings::appSettings().sqlStyle = settings::SqlSyntaxStyle::Replace;
    showTab("tsOtherScript");
    // The script of the new event inserts no creature spawns.
    EXPECT_FALSE(script().contains("INSERT INTO `game_event_creature`")) << script().toStdString();
    execute();
    // Executing leaves the new event without spawns and the source event's spawns unchanged.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM game_event_creature WHERE abs(event) = 4321"), "0");
    EXPECT_EQ(exactRows(db(), "game_event_creature", "abs(event) = " + entry), spawnsBefore);
}

TEST_F(OtherEditorTest, TheFullFishingLootScriptReplacesTheZoneListed)
{
    // The lowest and the highest fishing zones. Only the listed zone may be touched.
    const QString zone = scalar(db(), "SELECT MIN(entry) FROM fishing_loot_template");
    const QString other = scalar(db(), "SELECT MAX(entry) FROM fishing_loot_template");
    ASSERT_NE(zone, other) << "the generated world has two fishing zones";
    const QStringList otherBefore = exactRows(db(), "fishing_loot_template", "entry = " + other);
    showTab("tsFishingLoot");
    type("edotZone", zone);
    click("btGetLootForZone");
    type("edotentry", other); // a row editor, not the zone listed
    click("btFullScriptFishLoot");
    // The full script deletes and rewrites the zone shown in the list, not the entry typed into
    // the row editor.
    EXPECT_TRUE(script().startsWith("DELETE FROM `fishing_loot_template` WHERE (`entry`=" + zone + ")"))
        << script().toStdString();
    EXPECT_FALSE(script().contains("(`entry`=" + other + ")")) << script().toStdString();
    execute();
    // The other zone's rows stay exactly as they were.
    EXPECT_EQ(exactRows(db(), "fishing_loot_template", "entry = " + other), otherBefore);
}

TEST_F(OtherEditorTest, AnUndoOfTheExecutedEditMarksTheRecordEditedAgain)
{
    // The stored text before the edit. The undo below must bring it back.
    const QString before = scalar(db(), "SELECT text FROM page_text WHERE entry = 2");
    showTab("tsPageText");
    type("edptentry", "2");
    sideButton("edptentry");
    type("edpttext", "Mine");
    showTab("tsOtherScript");
    execute();
    ASSERT_EQ(scalar(db(), "SELECT text FROM page_text WHERE entry = 2"), "Mine");
    QApplication::processEvents();
    ASSERT_FALSE(editor->pageTextEdits()->isDirty());

    ui.clear();
    // The undo asks a yes/no question. Yes lets it run.
    ui.answers = {Answer::Yes};
    // The main window's action undoes the last executed script.
    ctl<QAction>("nUndoLastScript")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(scalar(db(), "SELECT text FROM page_text WHERE entry = 2"), before) << ui.lastText().toStdString();
    // The question says what comes back, row by row of each table; the SQL is behind Details.
    const auto asked = std::find_if(ui.shown.cbegin(), ui.shown.cend(),
                                    [](const RecordingInteraction::Shown& s) { return s.kind == "yesno"; });
    ASSERT_NE(asked, ui.shown.cend());
    // The question names each table and its rows as readable text. The script itself is only in
    // the details.
    EXPECT_TRUE(asked->text.contains(QStringLiteral("page_text`: 1 row(s) \u2014 entry 2")))
        << asked->text.toStdString();
    EXPECT_FALSE(asked->text.contains("Mine")) << asked->text.toStdString();
    EXPECT_TRUE(asked->details.contains("Mine")) << asked->details.toStdString();
    // The editors still show the undone edit: it is an edit again, and running it again asks
    // nothing about someone else's change (the undo's rows are the stored ones now).
    EXPECT_TRUE(editor->pageTextEdits()->isDirty());
    // The editors are not reloaded by the undo, so they still show the undone edit.
    EXPECT_EQ(text("edpttext"), "Mine");
    // Leaving the script tab and showing it again rebuilds the script from the editors.
    showTab("tsPageText");
    showTab("tsOtherScript");
    // A second execute stores the edit again and clears the mark.
    execute();
    EXPECT_EQ(scalar(db(), "SELECT text FROM page_text WHERE entry = 2"), "Mine");
    QApplication::processEvents();
    EXPECT_FALSE(editor->pageTextEdits()->isDirty());
}

TEST_F(OtherEditorTest, ClearEmptiesTheQuestAndOtherFiltersAndTheEventEditorsButItsTimes)
{
    // Both Clear buttons of the Other page are checked, each starting from a freshly loaded event.
    for (const char* clear : {"btClearSearchPageText", "btClearSearchGameEvent"}) {
        SCOPED_TRACE(clear);
        showTab("tsGameEvents");
        selectEvent(scalar(db(), "SELECT MIN(entry) FROM game_event"));
        // The start time is kept for the check that Clear leaves the times as they are.
        const QString start = text("edgestart_time");
        ctl<QLineEdit>("edQuestID")->setText("5");
        ctl<QLineEdit>("edQuestTitle")->setText("x");
        ctl<QLineEdit>("edPrevQuestIdSearch")->setText("7");
        type("edSearchPageTextText", "abc");
        type("edSearchGameEventDesc", "abc");
        click(clear);
        // Each of these fields must be empty after Clear, on the quest search page as well as on
        // both Other tabs.
        for (const char* emptied : {"edQuestID", "edQuestTitle", "edSearchPageTextText", "edSearchGameEventDesc",
                                    "edgeentry", "edgedescription", "edgelength", "edgeoccurence", "edgeholiday"})
            EXPECT_EQ(text(emptied), "") << emptied;
        EXPECT_EQ(text("edPrevQuestIdSearch"), "7") << "kept, as the quest search's own Clear keeps it";
        EXPECT_EQ(text("edgestart_time"), start) << "the times stay";
        // The event list keeps its single loaded row.
        EXPECT_EQ(events()->rows().rowCount(), 1) << "the result lists keep their rows";
        QApplication::processEvents();
        // Emptying the editors through Clear does not count as an edit.
        EXPECT_FALSE(editor->gameEventEdits()->isDirty()) << "emptied by Clear, not edited";
    }
}
