// The game object editor in the real main window, offscreen, driven by control name against a
// copy of the generated world: search filters checked against the rows the database holds, the
// empty-filter question, opening a result, the data fields' labels and hints of every type, the
// loot list keyed by the field the type keeps its loot id in, the spawns and their script rows,
// New and Delete, and a full edit executed in each SQL syntax style and reloaded (an untouched
// record comes back byte for byte).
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
#include "editors/gameobject/GameObjectDataFields.h"
#include "editors/gameobject/ui/GameObjectEditor.h"
#include "editors/quest/ui/QuestEditor.h"
#include "support/ExactRows.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/gui/DialogAnswer.h"
#include "support/gui/EditorTest.h"
#include "support/TestDb.h"
#include "translate/Messages.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>

using namespace orv;
using orv::gameobject::GameObjectEditor;
using test::exactRows;
using test::scalar;

namespace {

// Tests the game object editor against a scratch copy of the world database, driving its controls
// by object name and comparing what they show or store with direct queries through db(). The
// fixture's helpers are meant to be called in a fixed pattern: searchFor clears the search filters
// before searching for an entry, load types an entry and presses its side button, and execute runs
// the editor's current script or, when the script is empty, checks that Execute is disabled. The
// recording interaction `ui` supplies queued answers and keeps every message shown, so tests clear
// it before the step whose messages they count. Tests that execute scripts change the scratch
// database, and they check with exactRows that rows of other objects come back unchanged.
class GameObjectEditorTest : public test::EditorTest<GameObjectEditor> {
protected:
    binding::RowListView* results() { return editor->resultList(); }
    binding::RowListView* list(const char* name) { return EditorTest::list(QString::fromLatin1(name)); }
    // Clear empties the entry, name, type and faction filters first, so filters left by an earlier
    // step cannot narrow the search. The data0 to data2 filters survive Clear, so tests that set
    // them must empty them by hand.
    void searchFor(const QString& entry)
    {
        click(QStringLiteral("btClearSearchGO"));
        type(QStringLiteral("edSearchGOEntry"), entry);
        click(QStringLiteral("btSearchGO"));
    }
    // The side button of the entry field performs the load. If the entry field no longer holds the
    // typed entry afterwards, the last message is printed. An ASSERT inside this void helper only
    // returns from the helper, so the calling test keeps running after a failed load.
    void load(const QString& entry)
    {
        type(QStringLiteral("edgtentry"), entry);
        sideButton(QStringLiteral("edgtentry"));
        ASSERT_EQ(text(QStringLiteral("edgtentry")), entry) << ui.lastText().toStdString();
    }
    void execute()
    {
        // A script with nothing to write (the values are stored already) has nothing to run.
        if (script().isEmpty()) {
            EXPECT_FALSE(ctl<QPushButton>(QStringLiteral("btExecuteGOScript"))->isEnabled());
            return;
        }
        click(QStringLiteral("btExecuteGOScript"));
        // After a run, the log must equal message 10 exactly, and the script is printed when it
        // does not.
        ASSERT_EQ(log(), msg(10)) << script().toStdString();
    }
    // The condition is pasted into the SQL as it stands. The helper returns the smallest matching
    // entry as text, or an empty string when nothing matches.
    QString firstOf(const QString& where)
    {
        return scalar(db(), "SELECT entry FROM gameobject_template WHERE " + where + " ORDER BY entry LIMIT 1");
    }
};

} // namespace

TEST_F(GameObjectEditorTest, SearchFiltersFindTheRowsTheDatabaseHolds)
{
    // The range and list filters are built around the first entry at or above 500000. For example,
    // with low = 500003 the range typed is "500003-500023".
    const QString low = scalar(db(), "SELECT MIN(entry) FROM gameobject_template WHERE entry >= 500000");
    const QString faction = scalar(db(), "SELECT faction FROM gameobject_template WHERE faction <> 0 LIMIT 1");
    const QString lootId = scalar(db(), "SELECT data1 FROM gameobject_template WHERE type = 3 AND data1 <> 0 LIMIT 1");
    ASSERT_FALSE(faction.isEmpty()) << "the generated world has objects of a faction";
    const QString join =
        QStringLiteral("FROM gameobject_template gt LEFT JOIN locales_gameobject lg ON gt.entry = lg.entry ");
    struct Case {
        QString what;
        std::function<void()> set;
        QString countSql;
    };
    // The list case includes 999999, and its count query leaves it out, so the case expects that
    // entry to match nothing.
    const Case cases[] = {
        {"range, bounds inclusive", [&] { type("edSearchGOEntry", low + "-" + QString::number(low.toInt() + 20)); },
         QStringLiteral("SELECT COUNT(*) FROM gameobject_template WHERE entry BETWEEN %1 AND %2")
             .arg(low)
             .arg(low.toInt() + 20)},
        {"list", [&] { type("edSearchGOEntry", low + ",999999," + QString::number(low.toInt() + 2)); },
         QStringLiteral("SELECT COUNT(*) FROM gameobject_template WHERE entry IN (%1, %2)")
             .arg(low)
             .arg(low.toInt() + 2)},
        {"name with a blank, localized names too", [&] { type("edSearchGOName", "a e"); },
         "SELECT COUNT(*) " + join + "WHERE gt.name LIKE '%a%e%' OR lg.name_loc1 LIKE '%a%e%'"},
        {"type 0 is a filter", [&] { type("edSearchGOtype", "0"); },
         "SELECT COUNT(*) FROM gameobject_template WHERE type = 0"},
        {"type no number is none, faction set",
         [&] {
             // A type that is not a number adds no filter, so only the faction filter counts.
             type("edSearchGOtype", "abc");
             type("edSearchGOfaction", faction);
         },
         "SELECT COUNT(*) FROM gameobject_template WHERE faction = " + faction},
        {"flags contained",
         [&] {
             type("edSearchGOflags", "4");
             // "Contained" counts every object whose flags include all bits of 4, not only those
             // whose flags equal 4.
             ctl<QRadioButton>("rbContainGOflags")->click();
         },
         "SELECT COUNT(*) FROM gameobject_template WHERE flags & 4 = 4"},
        {"type and data1",
         [&] {
             type("edSearchGOtype", "3");
             type("edSearchGOdata1", lootId);
         },
         "SELECT COUNT(*) FROM gameobject_template WHERE type = 3 AND data1 = " + lootId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        click("btClearSearchGO");
        // The data filters survive Clear, so they are emptied here to keep one case's data1 filter
        // from narrowing the next case.
        for (const char* e : {"edSearchGOdata0", "edSearchGOdata1", "edSearchGOdata2"})
            type(e, "");
        // The flags match is reset to exact, because the "flags contained" case switches it to
        // contained.
        ctl<QRadioButton>("rbExactGOflags")->click();
        c.set();
        click("btSearchGO");
        const int expected = scalar(db(), c.countSql).toInt();
        EXPECT_GT(expected, 0) << "the generated world should have such objects";
        EXPECT_EQ(results()->rows().rowCount(), expected) << ui.lastText().toStdString();
        // The status line is message 87 with the count filled in.
        EXPECT_EQ(editor->statusText(), format(msg(87), {expected}));
        EXPECT_EQ(results()->selectedRow(), 0);
        // After each search the first result is selected and Edit is the default button, so Enter
        // opens it.
        EXPECT_TRUE(ctl<QPushButton>("btEditGO")->isDefault());
        for (const char* b : {"btEditGO", "btDeleteGO", "btBrowseGO", "btBrowseGOPopup"})
            EXPECT_TRUE(ctl<QWidget>(b)->isEnabled()) << b;
    }
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();

    // The columns: the template's fields, its number of spawns and the localized names.
    const QString entry = scalar(db(),
                                 "SELECT g.id FROM gameobject g JOIN locales_gameobject l ON l.entry = g.id "
                                 "WHERE l.castbarcaption_loc1 <> '' GROUP BY g.id HAVING COUNT(*) > 1 LIMIT 1");
    ASSERT_FALSE(entry.isEmpty()) << "the generated world has a spawned, localized chest";
    searchFor(entry);
    ASSERT_EQ(results()->rows().rowCount(), 1);
    const QString of = " WHERE entry = " + entry;
    // The result row's columns are, in order: entry, name, type, faction, spawn count, localized
    // name and localized caption.
    EXPECT_EQ(results()->rows().row(0),
              (QStringList{entry, scalar(db(), "SELECT name FROM gameobject_template" + of),
                           scalar(db(), "SELECT type FROM gameobject_template" + of),
                           scalar(db(), "SELECT faction FROM gameobject_template" + of),
                           scalar(db(), "SELECT COUNT(*) FROM gameobject WHERE id = " + entry),
                           scalar(db(), "SELECT name_loc1 FROM locales_gameobject" + of),
                           scalar(db(), "SELECT castbarcaption_loc1 FROM locales_gameobject" + of)}));
    EXPECT_EQ(results()->rows().caption(5), "name_loc1");
    EXPECT_EQ(results()->rows().caption(6), "castbarcaption_loc1");
}

TEST_F(GameObjectEditorTest, EmptyFiltersAskRefusedFiltersAndClearKeepTheDataFilters)
{
    const QString low = scalar(db(), "SELECT MIN(entry) FROM gameobject_template WHERE entry >= 500000");
    searchFor(low + "-" + QString::number(low.toInt() + 4));
    const int listed = results()->rows().rowCount();
    // The five entries low to low+4 must all exist for the inclusive range to list five rows.
    ASSERT_EQ(listed, 5);
    // Every filter empty: the question; No keeps the list; Yes lists every template.
    type("edSearchGOEntry", "");
    // With every filter empty, searching asks message 134. No keeps the previous five rows, and
    // Yes lists every template.
    ui.answers = {Answer::No};
    click("btSearchGO");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().text, msg(134));
    EXPECT_EQ(results()->rows().rowCount(), listed);
    ui.answers = {Answer::Yes};
    click("btSearchGO");
    EXPECT_EQ(results()->rows().rowCount(), scalar(db(), "SELECT COUNT(*) FROM gameobject_template").toInt());

    // An entry that is no list or range is refused naming the field; the list keeps its rows.
    ui.clear();
    // Text that is neither a list nor a range is refused with a message that starts with the
    // field's label.
    type("edSearchGOEntry", "0) OR (1=1");
    click("btSearchGO");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_TRUE(ui.shown.first().text.startsWith("Entry:")) << ui.shown.first().text.toStdString();
    // The list still holds the rows of the earlier search that listed every template, which is
    // more than five.
    EXPECT_GT(results()->rows().rowCount(), listed);

    // Clear empties entry, name, type, faction and the list; the data filters keep their text.
    for (const char* e : {"edSearchGOEntry", "edSearchGOName", "edSearchGOtype", "edSearchGOfaction", "edSearchGOdata0",
                          "edSearchGOdata1", "edSearchGOdata2"})
        type(e, "1");
    click("btClearSearchGO");
    for (const char* e : {"edSearchGOEntry", "edSearchGOName", "edSearchGOtype", "edSearchGOfaction"})
        EXPECT_EQ(text(e), "") << e;
    for (const char* e : {"edSearchGOdata0", "edSearchGOdata1", "edSearchGOdata2"})
        EXPECT_EQ(text(e), "1") << e;
    EXPECT_EQ(results()->rows().rowCount(), 0);
    // With the list empty, the buttons that act on a selected result are disabled, while New stays
    // enabled.
    for (const char* b : {"btEditGO", "btDeleteGO", "btBrowseGO", "btBrowseGOPopup"})
        EXPECT_FALSE(ctl<QWidget>(b)->isEnabled()) << b;
    EXPECT_TRUE(ctl<QPushButton>("btNewGO")->isEnabled());
}

TEST_F(GameObjectEditorTest, EnterDoubleClickEditAndTheMenuOpenTheSelectedObject)
{
    const QString low = scalar(db(), "SELECT MIN(entry) FROM gameobject_template WHERE entry >= 500000");
    binding::RowListView* lv = results();
    const struct {
        const char* what;
        std::function<void()> open;
    } ways[] = {
        {"Enter", [&] { QTest::keyClick(results(), Qt::Key_Return); }},
        {"double-click", [&] { Q_EMIT results()->doubleClicked(results()->model()->index(2, 0)); }},
        {"Edit", [&] { click("btEditGO"); }},
        {"Edit GO of the menu", [&] { ctl<QAction>("nEditGO")->trigger(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        showTab("tsSearchGO");
        searchFor(low + "-" + QString::number(low.toInt() + 4));
        // Row 2 is selected rather than the first row, so each way of opening is shown to use the
        // selection.
        lv->selectRow(2);
        // The script is emptied so that only a script built by the open itself can be found below.
        editor->scriptPage()->setScript(QString());
        way.open();
        EXPECT_EQ(tabs()->currentIndex(), GameObjectEditor::tabIndex("tsEditGO"));
        EXPECT_EQ(text("edgtentry"), lv->rows().cell(2, 0));
        EXPECT_EQ(text("edgtdisplayId"),
                  scalar(db(), "SELECT displayId FROM gameobject_template WHERE entry = " + lv->rows().cell(2, 0)));
        // Only the double-click builds the template script at once.
        if (QLatin1String(way.what) == QLatin1String("double-click")) {
            EXPECT_TRUE(script().contains("`gameobject_template`")) << script().toStdString();
        } else {
            EXPECT_EQ(script(), QString());
        }
    }

    // Delete names only the template; the Script tab opened from Search builds nothing.
    showTab("tsSearchGO");
    searchFor(low);
    click("btDeleteGO");
    // Delete goes straight to the Script tab with a DELETE of the template alone, without spawns
    // or loot.
    EXPECT_EQ(tabs()->currentIndex(), GameObjectEditor::tabIndex("tsGOScript"));
    EXPECT_EQ(script(), "DELETE FROM `gameobject_template` WHERE (`entry`=" + low + ");\r\n");
    showTab("tsSearchGO");
    // Showing the Script tab again from Search keeps the DELETE script instead of building a new
    // one.
    showTab("tsGOScript");
    EXPECT_EQ(script(), "DELETE FROM `gameobject_template` WHERE (`entry`=" + low + ");\r\n");

    // A missing object: message 89 with message 88 below it; the tabs are cleared.
    ui.clear();
    type("edgtentry", "-999999");
    sideButton("edgtentry");
    ASSERT_EQ(ui.shown.size(), 1);
    // Typing "-999999" gives message 89, the "\n\r" separator, and message 88 filled with 999999,
    // without the minus sign.
    EXPECT_EQ(ui.shown.first().text, msg(89) + "\n\r" + format(msg(88), {999999}));
    EXPECT_EQ(text("edgtname"), "");
    EXPECT_EQ(list("lvglGOLocation")->rows().rowCount(), 0);

    // The search dialogs' link (a game object's id comes negative) opens the object loaded.
    dialogs::openEntityInEditor(ctl<QWidget>("tsGameObject"), EntityKind::GameObject, "-" + low);
    EXPECT_EQ(main().pageControl1()->currentIndex(), 2);
    EXPECT_EQ(tabs()->currentIndex(), GameObjectEditor::tabIndex("tsEditGO"));
    EXPECT_EQ(text("edgtdisplayId"), scalar(db(), "SELECT displayId FROM gameobject_template WHERE entry = " + low));
    // The one message is still the one from the missing object, so the link showed none.
    EXPECT_EQ(ui.shown.size(), 1) << ui.lastText().toStdString();

    // So does a double-click on a quest's game object giver in the quest editor.
    const QString quest = scalar(db(),
                                 "SELECT quest FROM gameobject_questrelation r WHERE NOT EXISTS (SELECT 1 FROM "
                                 "creature_questrelation c WHERE c.quest = r.quest) ORDER BY quest LIMIT 1");
    ASSERT_FALSE(quest.isEmpty()) << "the generated world has quests given by game objects";
    auto* quests = main().module<quest::QuestEditor>();
    quests->loadQuest(quest.toInt());
    binding::RowListView* givers = list("lvqtGiverTemplate");
    ASSERT_GE(givers->rows().rowCount(), 1);
    ASSERT_EQ(givers->rows().cell(0, 0), "gameobject");
    const QString giver = givers->rows().cell(0, 1);
    givers->selectRow(0);
    quests->openQuester(quest::QuesterRole::Giver);
    EXPECT_EQ(main().pageControl1()->currentIndex(), 2);
    EXPECT_EQ(text("edgtentry"), giver);
    EXPECT_EQ(text("edgtdisplayId"), scalar(db(), "SELECT displayId FROM gameobject_template WHERE entry = " + giver));
    EXPECT_EQ(list("lvglGOLocation")->rows().rowCount(),
              scalar(db(), "SELECT COUNT(*) FROM gameobject WHERE id = " + giver).toInt());
    // Still the single earlier message, so opening the giver from the quest editor showed none.
    EXPECT_EQ(ui.shown.size(), 1) << ui.lastText().toStdString();
}

TEST_F(GameObjectEditorTest, DataLabelsAndHintsFollowTheTypeOfEveryObject)
{
    const QStringList types = [&] {
        QStringList out;
        db::Query q(db(), "SELECT DISTINCT type FROM gameobject_template ORDER BY type");
        while (q.next())
            out << q.text(0);
        return out;
    }();
    // Every type the editor names labels for is in the generated world.
    for (const char* t : {"0",  "1",  "2",  "3",  "5",  "6",  "7",  "8",  "9",  "10", "12", "13", "15",
                          "18", "20", "21", "22", "23", "24", "25", "26", "27", "29", "30", "31"})
        EXPECT_TRUE(types.contains(QString::fromLatin1(t))) << t;
    // For each of the data fields, the label and the editor's tooltip must equal what dataFields
    // gives for the type.
    const auto shown = [&](int type) {
        const std::array<gameobject::DataField, gameobject::kDataFieldCount> expected = gameobject::dataFields(type);
        for (int i = 0; i < gameobject::kDataFieldCount; ++i) {
            EXPECT_EQ(ctl<QLabel>(QStringLiteral("lbgtdata%1").arg(i))->text(), expected[i].label)
                << type << " data" << i;
            EXPECT_EQ(ctl<QLineEdit>(QStringLiteral("edgtdata%1").arg(i))->toolTip(), expected[i].hint)
                << type << " data" << i;
        }
    };
    // The first object of every type in the database is loaded, so the labels are checked for each
    // type the world holds.
    for (const QString& t : types) {
        SCOPED_TRACE(t.toStdString());
        load(firstOf("type = " + t));
        EXPECT_EQ(text("edgttype"), t);
        shown(t.toInt());
    }
    // Typing another type relabels at once: chest to chair, no chest label left behind.
    load(firstOf("type = 3"));
    // Typing 7 over a chest's 3 changes data0's label to "chairslots" and turns data2 back into a
    // plain "data2", with message 94 as its hint.
    type("edgttype", "7");
    EXPECT_EQ(ctl<QLabel>("lbgtdata0")->text(), "chairslots");
    EXPECT_EQ(ctl<QLabel>("lbgtdata2")->text(), "data2");
    EXPECT_EQ(ctl<QLineEdit>("edgtdata2")->toolTip(), msg(94) + " (data2)");
    shown(7);
    type("edgttype", "6");
    EXPECT_EQ(ctl<QLineEdit>("edgtdata4")->toolTip(), "State ? (data4)");
    // An empty type is labelled as type 0.
    type("edgttype", "");
    shown(0);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
}

TEST_F(GameObjectEditorTest, TheLootListFollowsTheFieldTheTypeKeepsItsLootIn)
{
    const QString chest =
        scalar(db(),
               "SELECT t.entry FROM gameobject_template t WHERE t.type = 3 AND (SELECT COUNT(*) "
               "FROM gameobject_loot_template l WHERE l.entry = t.data1) >= 3 ORDER BY t.entry LIMIT 1");
    // A fishing hole keeps its loot id in data1 just as a chest does.
    const QString hole = firstOf("type = 25 AND data1 <> 0");
    ASSERT_FALSE(chest.isEmpty());
    ASSERT_FALSE(hole.isEmpty());
    // A door whose data1 happens to equal a chest's loot id has no loot of its own.
    const QString door = firstOf("type = 0");
    const QString chestLoot = scalar(db(), "SELECT data1 FROM gameobject_template WHERE entry = " + chest);
    // The door's data1 is set to the chest's loot id. If the loot list were keyed on data1
    // whatever the type, the door would list the chest's loot, and the case expects 0 rows.
    db().exec("UPDATE gameobject_template SET data1 = " + chestLoot + " WHERE entry = " + door);
    const auto lootRows = [&](const QString& id) {
        return scalar(db(), "SELECT COUNT(*) FROM gameobject_loot_template WHERE entry = " + id).toInt();
    };
    struct Case {
        const char* what;
        QString entry;
        int rows;
        QString key;
    };
    const Case cases[] = {
        {"chest: data1", chest, lootRows(chestLoot), chestLoot},
        {"fishing hole: data1", hole,
         lootRows(scalar(db(), "SELECT data1 FROM gameobject_template WHERE entry = " + hole)),
         scalar(db(), "SELECT data1 FROM gameobject_template WHERE entry = " + hole)},
        {"door: none", door, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.entry);
        EXPECT_EQ(list("lvgoGOLoot")->rows().rowCount(), c.rows);
        showTab("tsGOLoot");
        // The loot tab's entry field is filled from the object's loot key only when it is empty.
        // The door gets an empty key.
        EXPECT_EQ(text("edgoentry"), c.key) << "preset when empty";
        showTab("tsEditGO");
    }
    // The loot of the chest carries the item's name; a preset entry stays when the tab shows again.
    load(chest);
    binding::RowListView* loot = list("lvgoGOLoot");
    // Column 9 of a loot row holds the name of the item in column 1.
    EXPECT_EQ(loot->rows().cell(0, 9),
              scalar(db(), "SELECT name FROM item_template WHERE entry = " + loot->rows().cell(0, 1)));
    showTab("tsGOLoot");
    type("edgoentry", "424242");
    showTab("tsEditGO");
    showTab("tsGOLoot");
    // An entry typed by hand is kept when the loot tab is shown again, because the preset applies
    // only to an empty field.
    EXPECT_EQ(text("edgoentry"), "424242");
    // Retyped as a chair, the full script has no key; as a chest again, the data1 it shows.
    showTab("tsEditGO");
    // As a chair, type 7, the object has no loot key, so the full loot script must not delete the
    // chest's loot.
    type("edgttype", "7");
    showTab("tsGOLoot");
    click("btFullScriptGOLoot");
    EXPECT_FALSE(script().contains("WHERE (`entry`=" + chestLoot)) << script().toStdString();
    showTab("tsEditGO");
    type("edgttype", "3");
    showTab("tsGOLoot");
    // Back as a chest, the full script starts by deleting every loot row with the chest's data1.
    click("btFullScriptGOLoot");
    EXPECT_TRUE(script().startsWith("DELETE FROM `gameobject_loot_template` WHERE (`entry`=" + chestLoot + ");"))
        << script().toStdString();
}

TEST_F(GameObjectEditorTest, NewTakesTheDefaultsAndItsScriptAndTheDeleteScriptRun)
{
    load(firstOf("type = 3"));
    showTab("tsSearchGO");
    click("btNewGO");
    EXPECT_EQ(tabs()->currentIndex(), GameObjectEditor::tabIndex("tsEditGO"));
    // New fills the entry field with kNewRecordKey.
    EXPECT_EQ(text("edgtentry"), QString::number(binding::kNewRecordKey));
    // Every other column's schema default is read, and each one must be shown in the matching
    // "edgt" + column field.
    db::Query q(db(),
                "SELECT COLUMN_NAME, COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                "AND TABLE_NAME = 'gameobject_template' AND COLUMN_NAME <> 'entry'");
    int checked = 0;
    while (q.next()) {
        QString def = q.text(1);
        // A default reported with surrounding single quotes has them removed before comparing, so
        // '0' is compared as 0.
        if (def.startsWith('\'') && def.endsWith('\''))
            def = def.mid(1, def.size() - 2);
        EXPECT_EQ(text("edgt" + q.text(0)), def) << q.text(0).toStdString();
        ++checked;
    }
    // The table is expected to have 42 columns besides entry. A change to the schema changes this
    // count.
    EXPECT_EQ(checked, 42);
    EXPECT_EQ(list("lvglGOLocation")->rows().rowCount(), 0);
    EXPECT_EQ(list("lvgoGOLoot")->rows().rowCount(), 0);
    EXPECT_EQ(ctl<QLabel>("lbgtdata0")->text(), "startOpen") << "type 0's labels";

    // Named and executed, the new object is stored; its delete script removes it again.
    type("edgtname", "A new object");
    showTab("tsGOScript");
    // Only the name was typed, so the script stores a new row under kNewRecordKey with the
    // remaining defaults.
    execute();
    const QString key = QString::number(binding::kNewRecordKey);
    EXPECT_EQ(scalar(db(), "SELECT name FROM gameobject_template WHERE entry = " + key), "A new object");
    searchFor(key);
    ASSERT_EQ(results()->rows().rowCount(), 1);
    click("btDeleteGO");
    execute();
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM gameobject_template WHERE entry = " + key), "0");
    // Every message shown in this test must be message 9, the question asked before each
    // execution.
    for (const RecordingInteraction::Shown& s : ui.shown)
        EXPECT_EQ(s.text, msg(9)) << "only the questions before each execution";
}

TEST_F(GameObjectEditorTest, AFullEditExecutedInEachStyleIsStoredExactlyAndTheRestUntouched)
{
    // A chest with spawns and at least three loot rows; another object's rows stay as they are.
    const QString chest = scalar(db(),
                                 "SELECT t.entry FROM gameobject_template t WHERE t.type = 3 AND (SELECT COUNT(*) "
                                 "FROM gameobject_loot_template l WHERE l.entry = t.data1) >= 3 AND (SELECT COUNT(*) "
                                 "FROM gameobject g WHERE g.id = t.entry) >= 2 ORDER BY t.entry LIMIT 1");
    ASSERT_FALSE(chest.isEmpty()) << "the generated world should have a spawned chest with loot";
    const QString lootId = scalar(db(), "SELECT data1 FROM gameobject_template WHERE entry = " + chest);
    // Snapshots of every row that does not belong to the chest, its loot or its spawns. These must
    // match after all three styles have run.
    const QStringList others = exactRows(db(), "gameobject_template", "entry <> " + chest);
    const QStringList otherLoot = exactRows(db(), "gameobject_loot_template", "entry <> " + lootId);
    const QStringList otherSpawns = exactRows(db(), "gameobject", "id <> " + chest);
    int round = 0;
    // The same edits run once per SQL style, and round (1 to 3) makes each round's values differ
    // from the last stored ones.
    for (settings::SqlSyntaxStyle style : {settings::SqlSyntaxStyle::DeleteInsert, settings::SqlSyntaxStyle::Replace,
                                           settings::SqlSyntaxStyle::Update}) {
        SCOPED_TRACE(int(style));
        ++round;
        settings::appSettings().sqlStyle = style;
        load(chest);
        // Untouched, the template comes back byte for byte (an UPDATE of nothing changes nothing).
        const QStringList before = exactRows(db(), "gameobject_template", "entry = " + chest);
        showTab("tsEditGO");
        showTab("tsGOScript");
        if (style != settings::SqlSyntaxStyle::Update)
            execute();
        EXPECT_EQ(exactRows(db(), "gameobject_template", "entry = " + chest), before);

        // The template edited: texts with quotes, a FLOAT size, data fields at their limits.
        showTab("tsEditGO");
        // The name mixes a single quote, double quotes and a trailing backslash to test the
        // script's escaping. In round 2 it is: Chest's "round" 2 \.
        const QString name = QStringLiteral("Chest's \"round\" %1 \\").arg(round);
        type("edgtname", name);
        type("edgtsize", "1.1");
        // 4294967295 is the largest unsigned 32-bit value.
        type("edgtdata13", "4294967295");
        type("edgtflags", QString::number(round));
        showTab("tsGOScript");
        execute();
        EXPECT_EQ(scalar(db(), "SELECT name FROM gameobject_template WHERE entry = " + chest), name);
        // Adding 0e0 reads the FLOAT column as a double, which is compared with 1.1 rounded to
        // float.
        EXPECT_EQ(scalar(db(), "SELECT size+0e0 FROM gameobject_template WHERE entry = " + chest).toDouble(),
                  double(1.1f));
        EXPECT_EQ(scalar(db(), "SELECT data13 FROM gameobject_template WHERE entry = " + chest), "4294967295");
        EXPECT_EQ(scalar(db(), "SELECT flags FROM gameobject_template WHERE entry = " + chest), QString::number(round));

        // A spawn moved: its script in the style, the FLOAT coordinates as typed.
        showTab("tsGOLocation");
        binding::RowListView* spawns = list("lvglGOLocation");
        ASSERT_EQ(spawns->rows().rowCount(),
                  scalar(db(), "SELECT COUNT(*) FROM gameobject WHERE id = " + chest).toInt());
        // The second spawn is edited, so the script must name that spawn's guid and not the first
        // one.
        spawns->selectRow(1);
        const QString guid = spawns->rows().cell(1, 0);
        EXPECT_EQ(text("edglguid"), guid);
        EXPECT_EQ(text("edglrotation3"), scalar(db(), "SELECT rotation3 FROM gameobject WHERE guid = " + guid));
        type("edglposition_x", "-1234.5");
        type("edglrotation2", "0.70710677");
        click("btScriptGOLocation");
        EXPECT_EQ(tabs()->currentIndex(), GameObjectEditor::tabIndex("tsGOScript"));
        // In the Replace style the spawn's script starts with REPLACE INTO. The other styles are
        // only checked by their stored result.
        if (style == settings::SqlSyntaxStyle::Replace) {
            EXPECT_TRUE(script().startsWith("REPLACE INTO `gameobject`")) << script().toStdString();
        }
        execute();
        // -1234.5 is exact in a float, so the stored value is compared as text.
        EXPECT_EQ(scalar(db(), "SELECT position_x+0e0 FROM gameobject WHERE guid = " + guid), "-1234.5");
        EXPECT_EQ(scalar(db(), "SELECT rotation2+0e0 FROM gameobject WHERE guid = " + guid).toDouble(),
                  double(0.70710677f));

        // The loot: one row's chance updated, one deleted, one added; the full script executed.
        load(chest);
        showTab("tsGOLoot");
        binding::RowListView* loot = list("lvgoGOLoot");
        const int rows = loot->rows().rowCount();
        ASSERT_GE(rows, 3);
        loot->selectRow(0);
        type("edgoChanceOrQuestChance", "-0.1");
        click("btGOLootUpd");
        loot->selectRow(1);
        const QString deleted = loot->rows().cell(1, 1);
        click("btGOLootDel");
        // The item 990000 + round differs in each round, so the added row never collides with the
        // row added in an earlier round.
        const QStringList added{lootId, QString::number(990000 + round), "33.3", "0", "1", "2", "0", "0", "0"};
        const char* const columns[] = {"entry",           "item",     "ChanceOrQuestChance", "groupid",
                                       "mincountOrRef",   "maxcount", "lootcondition",       "condition_value1",
                                       "condition_value2"};
        for (int i = 0; i < 9; ++i)
            type(QStringLiteral("edgo") + columns[i], added.at(i));
        click("btGOLootAdd");
        // A loot row's script is its DELETE and INSERT whatever the style.
        click("btScriptGOLoot");
        EXPECT_TRUE(script().startsWith("DELETE FROM `gameobject_loot_template` WHERE (`entry`=" + lootId
                                        + ") AND (`item`=" + added.at(1) + ");\r\nINSERT INTO"))
            << script().toStdString();
        showTab("tsGOLoot");
        click("btFullScriptGOLoot");
        execute();
        // One row deleted and one added leave the chest with its original count of loot rows.
        EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM gameobject_loot_template WHERE entry = " + lootId),
                  QString::number(rows));
        EXPECT_EQ(
            scalar(db(),
                   "SELECT COUNT(*) FROM gameobject_loot_template WHERE entry = " + lootId + " AND item = " + deleted),
            "0");
        EXPECT_EQ(scalar(db(),
                         "SELECT ChanceOrQuestChance+0e0 FROM gameobject_loot_template WHERE entry = " + lootId
                             + " AND item = " + added.at(1))
                      .toDouble(),
                  double(33.3f));

        // Reloaded, every tab shows what was executed.
        load(chest);
        EXPECT_EQ(text("edgtname"), name);
        EXPECT_EQ(list("lvgoGOLoot")->rows().rowCount(), rows);
    }
    EXPECT_EQ(exactRows(db(), "gameobject_template", "entry <> " + chest), others);
    EXPECT_EQ(exactRows(db(), "gameobject_loot_template", "entry <> " + lootId), otherLoot);
    EXPECT_EQ(exactRows(db(), "gameobject", "id <> " + chest), otherSpawns);

    // The full location script is read from the database and gives every spawn back exactly.
    const QStringList spawns = exactRows(db(), "gameobject", "id = " + chest);
    showTab("tsGOLocation");
    click("btFullScriptGOLocation");
    EXPECT_TRUE(script().startsWith("DELETE FROM `gameobject` WHERE `id`=" + chest + ";")) << script().toStdString();
    execute();
    EXPECT_EQ(exactRows(db(), "gameobject", "id = " + chest), spawns);
}

TEST_F(GameObjectEditorTest, ScriptRowsBelongToTheSpawnTheyAreListedFor)
{
    // The chosen spawn has at least two script rows and exists in the gameobject table.
    const QString guid = scalar(db(),
                                "SELECT s.id FROM gameobject_scripts s JOIN gameobject g ON g.guid = s.id "
                                "GROUP BY s.id HAVING COUNT(*) >= 2 ORDER BY s.id LIMIT 1");
    ASSERT_FALSE(guid.isEmpty()) << "the generated world has spawns with script rows";
    const QString entry = scalar(db(), "SELECT id FROM gameobject WHERE guid = " + guid);
    const QStringList otherRows = exactRows(db(), "gameobject_scripts", "id <> " + guid);
    load(entry);
    binding::RowListView* spawns = list("lvglGOLocation");
    int row = -1;
    // The spawn's row is searched by guid in the first column. If the guid appears more than once,
    // the last match is kept.
    for (int r = 0; r < spawns->rows().rowCount(); ++r)
        if (spawns->rows().cell(r, 0) == guid)
            row = r;
    ASSERT_GE(row, 0);
    showTab("tsGOLocation");
    spawns->selectRow(row);
    binding::RowListView* rows = list("lvgbButtonScript");
    const int stored = scalar(db(), "SELECT COUNT(*) FROM gameobject_scripts WHERE id = " + guid).toInt();
    EXPECT_EQ(rows->rows().rowCount(), stored);
    showTab("tsButtonScript");
    // The script tab's id field is set from the selected spawn's guid.
    EXPECT_EQ(text("edgbid"), guid);

    // Untouched, the rows come back exactly; a row added is stored under the spawn's guid.
    const QStringList before = exactRows(db(), "gameobject_scripts", "id = " + guid);
    click("btgbShowButtonScriptScript");
    EXPECT_TRUE(script().startsWith("DELETE FROM `gameobject_scripts` WHERE `id`=" + guid + ";"))
        << script().toStdString();
    execute();
    EXPECT_EQ(exactRows(db(), "gameobject_scripts", "id = " + guid), before);
    showTab("tsButtonScript");
    const char* const columns[] = {"id",        "delay",     "command",    "datalong", "datalong2",
                                   "datalong3", "datalong4", "data_flags", "dataint",  "x",
                                   "y",         "z",         "o"};
    // The values cover a negative dataint and FLOAT coordinates. z = 0.1 is checked after float
    // rounding.
    const QStringList added{guid, "5", "0", "8", "0", "0", "0", "0", "-7", "1.5", "-2.25", "0.1", "0"};
    for (int i = 0; i < 13; ++i)
        type(QStringLiteral("edgb") + columns[i], added.at(i));
    // The hints for command 0 must be set on the datalong field.
    EXPECT_FALSE(ctl<QLineEdit>("edgbdatalong")->toolTip().isEmpty()) << "command 0's hints";
    click("btgbAdd");
    // Showing the Script tab after the add must show no message.
    ui.clear();
    showTab("tsGOScript");
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
    execute();
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM gameobject_scripts WHERE id = " + guid), QString::number(stored + 1));
    EXPECT_EQ(scalar(db(), "SELECT dataint FROM gameobject_scripts WHERE id = " + guid + " AND delay = 5"), "-7");
    EXPECT_EQ(scalar(db(), "SELECT z+0e0 FROM gameobject_scripts WHERE id = " + guid + " AND delay = 5").toDouble(),
              double(0.1f));
    EXPECT_EQ(exactRows(db(), "gameobject_scripts", "id <> " + guid), otherRows);

    // Another object's load empties the rows, so no script names the old spawn.
    load(firstOf("entry <> " + entry
                 + " AND NOT EXISTS (SELECT 1 FROM gameobject g WHERE g.id = gameobject_template.entry)"));
    EXPECT_EQ(rows->rows().rowCount(), 0);
    showTab("tsButtonScript");
    showTab("tsGOScript");
    // With no rows listed, showing the Script tab builds an empty script, so no row of the old
    // spawn is written.
    EXPECT_EQ(script(), "");
}

TEST_F(GameObjectEditorTest, EditsAreMarkedAndSomeoneElsesChangeIsShownBeforeItIsOverwritten)
{
    const QString chest = scalar(db(),
                                 "SELECT t.entry FROM gameobject_template t WHERE t.type = 3 AND EXISTS (SELECT 1 "
                                 "FROM gameobject_loot_template l WHERE l.entry = t.data1) ORDER BY t.entry LIMIT 1");
    const QString other = firstOf("entry <> " + chest);
    const QString otherName = scalar(db(), "SELECT name FROM gameobject_template WHERE entry = " + other);
    QTabWidget* top = main().pageControl1();
    // Pending events are processed first, then the test checks whether the game object page's top
    // tab title starts with '*', the mark for edits that were not executed.
    const auto marked = [&] {
        QApplication::processEvents();
        return top->tabText(top->indexOf(main().page(QStringLiteral("tsGameObject")))).startsWith(QLatin1Char('*'));
    };
    // Typing the entry to load is no edit of the object shown.
    load(other);
    load(chest);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
    EXPECT_FALSE(marked());

    // A loot row deleted is an edit: loading another object asks, No keeps it, Yes discards it.
    showTab("tsGOLoot");
    list("lvgoGOLoot")->selectRow(0);
    click("btGOLootDel");
    EXPECT_TRUE(marked());
    // No keeps the deleted loot row and the typed entry, and the object shown stays loaded.
    ui.answers = {Answer::No};
    type("edgtentry", other);
    sideButton("edgtentry");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().text, QStringLiteral("The record has edits that were not executed. Discard them?"));
    EXPECT_EQ(text("edgtentry"), other) << "the typed key stays";
    ui.answers = {Answer::Yes};
    // Yes discards the edit and loads the typed entry, and the mark goes away.
    sideButton("edgtentry");
    EXPECT_EQ(text("edgtname"), otherName);
    EXPECT_FALSE(marked());

    // Someone else renames the object after the load: the script waits for the user's choice.
    load(chest);
    type("edgtname", "Mine");
    EXPECT_TRUE(marked());
    // The rename goes through a separate connection to the scratch database, after the editor has
    // loaded the chest.
    test::connect(scratch.name())->exec("UPDATE gameobject_template SET name = 'Theirs' WHERE entry = " + chest);
    showTab("tsEditGO");
    showTab("tsGOScript");
    QStringList listed;
    {
        // The dialog is answered while it is open: each row's columns 2, 4 and 5 are collected as
        // "column|stored|mine", and then Cancel is pressed.
        test::AnswerDialog<binding::StoredChangesDialog> answer([&](binding::StoredChangesDialog* d) {
            QTreeWidget* lv = d->findChild<QTreeWidget*>(QStringLiteral("lvStoredChanges"));
            for (int i = 0; i < lv->topLevelItemCount(); ++i)
                listed << lv->topLevelItem(i)->text(2) + "|" + lv->topLevelItem(i)->text(4) + "|"
                        + lv->topLevelItem(i)->text(5);
            d->findChild<QPushButton*>(QStringLiteral("btCancelOverwrite"))->click();
        });
        // The queued Yes answers the question before execution, so the changed-row dialog is
        // reached.
        ui.answers = {Answer::Yes};
        click("btExecuteGOScript");
    }
    // Cancel leaves the other connection's value in place.
    EXPECT_EQ(scalar(db(), "SELECT name FROM gameobject_template WHERE entry = " + chest), "Theirs");
    EXPECT_TRUE(listed.contains("name|Theirs|Mine")) << listed.join("\n").toStdString();
    {
        test::AnswerDialog<binding::StoredChangesDialog> answer([](binding::StoredChangesDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("btOverwrite"))->click();
        });
        ui.answers = {Answer::Yes};
        click("btExecuteGOScript");
    }
    // Overwrite writes the editor's value over the stored one.
    EXPECT_EQ(scalar(db(), "SELECT name FROM gameobject_template WHERE entry = " + chest), "Mine");
    EXPECT_FALSE(marked()) << "the executed script clears the mark";
}
