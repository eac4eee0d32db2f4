// The character editor in the real main window, offscreen, driven by control name against a
// copy of the generated characters database (item names from the generated world): search
// filters checked against the rows the database holds, opening a result, the record and its
// inventory, the data-field editor on a real-size and on damaged data strings, the scripts
// executed in each SQL syntax style and reloaded (an untouched record comes back byte for
// byte), edit tracking and the headless view.
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/HeadlessOptions.h"
#include "app/ui/HeadlessView.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/StoredChangesDialog.h"
#include "db/Query.h"
#include "db/ui/MeConnectForm.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/character/CharacterData.h"
#include "editors/character/ui/CharacterDataForm.h"
#include "editors/character/ui/CharacterEditor.h"
#include "editors/kit/ui/RowListPage.h"
#include "support/ExactRows.h"
#include "support/QtPrinting.h"
#include "support/gui/DialogAnswer.h"
#include "support/gui/EditorTest.h"
#include "support/TestDb.h"
#include "support/gui/ConnectDialogFill.h"
#include "translate/Messages.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>

using namespace orv;
using orv::character::CharacterEditor;
using orv::character::TCharacterDataForm;
using test::exactRows;
using test::scalar;

namespace {

// Fixture over the character editor in the main window: EditorTest receives the generated
// characters database, and the helpers below type, press side buttons and execute scripts by
// control name.
class CharacterEditorTest : public test::EditorTest<CharacterEditor> {
protected:
    CharacterEditorTest() : EditorTest(test::genCharactersDb()) { }
    void SetUp() override
    {
        EditorTest::SetUp();
        if (HasFatalFailure())
            return;
        // Checking the main window's characters database against the scratch name keeps every edit
        // off the generated database.
        ASSERT_EQ(main().charactersDatabase(), scratch.name());
    }
    // The world as generated, the scratch copy as the characters database.
    void answerConnect(db::TMeConnectForm* d, const db::ConnectParams& server) override
    {
        // The connect dialog is filled with the generated world and with the scratch copy as the
        // characters database, so item names come from the world while writes go to the copy.
        test::fillAndConnect(d, server, test::genWorldDb(), scratch.name());
    }
    binding::RowListView* results() { return editor->characterList(); }
    binding::RowListView* inventory() { return editor->inventoryPage()->list(); }
    // Loading means typing the guid and pressing the edit's side button; if the guid edit no
    // longer shows it, the last message shown is printed.
    void load(const QString& guid)
    {
        type(QStringLiteral("edhtguid"), guid);
        sideButton(QStringLiteral("edhtguid"));
        ASSERT_EQ(text(QStringLiteral("edhtguid")), guid) << ui.lastText().toStdString();
    }
    // A Yes is queued for the confirmation that executing asks for; success is judged by message
    // 10 in the log, and on failure both the log and the script are printed.
    void execute()
    {
        ui.answers = {Answer::Yes};
        click(QStringLiteral("btExecuteScriptChar"));
        ASSERT_TRUE(log().contains(msg(10))) << log().toStdString() << "\n" << script().toStdString();
    }
    // The character's row and inventory, exactly.
    QStringList snapshot(const QString& guid)
    {
        // Both tables come back as exact rows for one guid, so comparing two snapshots reveals any
        // change to the record or its inventory.
        return exactRows(db(), "characters", "guid = " + guid)
            + exactRows(db(), "character_inventory", "guid = " + guid);
    }
};

class CharacterEditorStyleTest : public CharacterEditorTest,
                                 public ::testing::WithParamInterface<settings::SqlSyntaxStyle> { };

// The character with the most inventory rows.
QString fullCharacter(db::Connection& c)
{
    // Grouping inventory rows by guid and sorting by count, then by guid, picks the fullest
    // character, or the lowest guid on a tie, so every test gets the same one.
    return scalar(c, "SELECT guid FROM character_inventory GROUP BY guid ORDER BY COUNT(*) DESC, guid LIMIT 1");
}

} // namespace

TEST_F(CharacterEditorTest, SearchFiltersFindTheRowsTheDatabaseHolds)
{
    EXPECT_TRUE(ctl<QLabel>("pnCharacterWarning")->text().startsWith("This is alpha character editor."));
    const QString someName = scalar(db(), "SELECT name FROM characters ORDER BY guid LIMIT 1 OFFSET 4");
    // Two letters, a blank and one later letter of the fifth character's name; for a name Abcdef
    // this gives "bc e", and the count query reads the blank as a gap: LIKE '%bc%e%'.
    const QString infix = someName.mid(1, 2) + " " + someName.mid(4, 1);
    struct Case {
        const char* what;
        QString guid, account, name;
        QString countSql;
    };
    // Each case pairs filter texts with a count query; the guid list's query names only 2 and 5,
    // so 999 is expected to match no character.
    const Case cases[] = {
        {"guid range and account", "1-10", "2", "",
         "SELECT COUNT(*) FROM characters WHERE guid BETWEEN 1 AND 10 AND account = 2"},
        {"account list", "", "3,4", "", "SELECT COUNT(*) FROM characters WHERE account IN (3,4)"},
        {"guid list", "2,5,999", "", "", "SELECT COUNT(*) FROM characters WHERE guid IN (2,5)"},
        {"name with a blank", "", "", infix,
         "SELECT COUNT(*) FROM characters WHERE name LIKE '%" + infix.left(2) + "%" + infix.right(1) + "%'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click("btCharClear");
        type("edCharGuid", c.guid);
        type("edCharAccount", c.account);
        type("edCharName", c.name);
        click("btCharSearch");
        const int expected = scalar(db(), c.countSql).toInt();
        EXPECT_GT(expected, 0) << "the generated characters should match";
        // The list must hold as many rows as the database count, the status line must show message
        // 136 filled with that count, and the first row must be selected.
        EXPECT_EQ(results()->rows().rowCount(), expected) << ui.lastText().toStdString();
        EXPECT_EQ(editor->statusText(), format(msg(136), {expected}));
        EXPECT_EQ(results()->selectedRow(), 0);
    }
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();

    // The columns of a row.
    click("btCharClear");
    type("edCharGuid", "5");
    click("btCharSearch");
    ASSERT_EQ(results()->rows().rowCount(), 1);
    // Searching for guid 5 alone checks the six captions and each cell against the same columns
    // read from the database.
    EXPECT_EQ(results()->rows().captions(), QStringList({"guid", "account", "name", "class", "race", "gmstate"}));
    db::Query q(db(), "SELECT guid, account, name, class, race, gmstate FROM characters WHERE guid = 5");
    ASSERT_TRUE(q.next());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(results()->rows().cell(0, i), q.text(i)) << i;

    // A guid that is no number is refused naming the filter; the list keeps its rows and count.
    ui.clear();
    // A guid filter holding SQL text is not a number: exactly one error, naming the Guid filter,
    // is shown, and the earlier single-row result and its status stay.
    type("edCharGuid", "5) OR (1=1");
    click("btCharSearch");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().kind, "error");
    EXPECT_TRUE(ui.shown.first().text.startsWith("Guid:")) << ui.shown.first().text.toStdString();
    EXPECT_EQ(results()->rows().rowCount(), 1);
    EXPECT_EQ(editor->statusText(), format(msg(136), {1}));

    // Every filter empty: message 134; No keeps the list, Yes lists every character.
    type("edCharGuid", "");
    ui.clear();
    // With every filter empty, message 134 is asked; No leaves the one listed row in place, and
    // Yes lists the whole table.
    ui.answers = {Answer::No};
    click("btCharSearch");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().text, msg(134));
    EXPECT_EQ(results()->rows().rowCount(), 1);
    ui.answers = {Answer::Yes};
    click("btCharSearch");
    EXPECT_EQ(results()->rows().rowCount(), scalar(db(), "SELECT COUNT(*) FROM characters").toInt());

    // Clear empties the filters and the list.
    type("edCharName", "x");
    click("btCharClear");
    for (const char* e : {"edCharGuid", "edCharAccount", "edCharName"})
        EXPECT_EQ(text(e), "") << e;
    EXPECT_EQ(results()->rows().rowCount(), 0);
}

// Opens the fullest character from the search list and checks each column against its control,
// then the inventory, row selection, the item link, the editor link and an unknown guid.
TEST_F(CharacterEditorTest, OpeningLoadsTheRecordAndItsInventoryInBagAndSlotOrder)
{
    const QString guid = fullCharacter(db());
    type("edCharGuid", guid);
    click("btCharSearch");
    ASSERT_EQ(results()->rows().rowCount(), 1);
    // Emitting doubleClicked on the first cell opens the result as a user's double-click would,
    // switching to the record tab.
    Q_EMIT results()->doubleClicked(results()->model()->index(0, 0));
    EXPECT_EQ(tabs()->currentIndex(), CharacterEditor::tabIndex("tsCharacter"));
    ASSERT_EQ(text("edhtguid"), guid) << ui.lastText().toStdString();

    db::Query q(db(), "SELECT * FROM characters WHERE guid = " + guid);
    ASSERT_TRUE(q.next());
    // Each database column maps to a control by name: the four flag columns to check boxes
    // cbht<column>, every other column to the edit edht<column>.
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QString column = q.fieldName(i);
        if (QStringList{"online", "cinematic", "is_logout_resting", "gmstate"}.contains(column)) {
            EXPECT_EQ(ctl<QCheckBox>("cbht" + column)->isChecked(), q.text(i) != "0") << column.toStdString();
            continue;
        }
        // at_login has both a check box and an edit; since there is no continue here, it also goes
        // on to the edit comparison below.
        if (column == "at_login") {
            EXPECT_EQ(ctl<QCheckBox>("cbhtat_login")->isChecked(), q.text(i) != "0");
        }
        // Float columns are compared as numbers, because the edit and the database text can format
        // the same value differently.
        if (q.isFloatField(i)) {
            EXPECT_EQ(text("edht" + column).toFloat(), q.text(i).toFloat()) << column.toStdString();
        } else {
            EXPECT_EQ(text("edht" + column), q.text(i)) << column.toStdString();
        }
    }

    // The inventory: every row, ordered by bag and slot, with the item names of the world.
    const int rows = scalar(db(), "SELECT COUNT(*) FROM character_inventory WHERE guid = " + guid).toInt();
    EXPECT_GE(rows, 100) << "the generated characters include full inventories";
    ASSERT_EQ(inventory()->rows().rowCount(), rows);
    EXPECT_EQ(inventory()->rows().captions(), QStringList({"guid", "bag", "slot", "item", "item_template", "name"}));
    // The expected rows join the world's item_template across databases to get the name column;
    // LEFT JOIN keeps inventory rows whose template has no entry, and bag, then slot, is the order
    // the list must show.
    db::Query inv(db(),
                  QStringLiteral("SELECT ci.guid, ci.bag, ci.slot, ci.item, ci.item_template, i.name FROM "
                                 "character_inventory ci LEFT JOIN `%1`.item_template i ON i.entry = ci.item_template "
                                 "WHERE ci.guid = %2 ORDER BY ci.bag, ci.slot")
                      .arg(test::genWorldDb(), guid));
    for (int r = 0; inv.next(); ++r)
        for (int c = 0; c < 6; ++c)
            ASSERT_EQ(inventory()->rows().cell(r, c), inv.text(c)) << r << "," << c;

    // A row selected fills the row editors and enables Update and Delete; FULL is enabled.
    EXPECT_FALSE(ctl<QPushButton>("btCharInvUpd")->isEnabled());
    // Update starts disabled, so selecting row 3 is what enables it; the five row editors must
    // then show that row's cells.
    inventory()->selectRow(3);
    for (const auto& [editorName, column] :
         {std::pair{"edhiguid", 0}, {"edhibag", 1}, {"edhislot", 2}, {"edhiitem", 3}, {"edhiitem_template", 4}})
        EXPECT_EQ(text(editorName), inventory()->rows().cell(3, column)) << editorName;
    EXPECT_TRUE(ctl<QPushButton>("btCharInvUpd")->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>("btCharInvDel")->isEnabled());

    // A double-click opens the row's item template on the item page.
    Q_EMIT inventory()->doubleClicked(inventory()->model()->index(3, 0));
    EXPECT_EQ(main().pageControl1()->currentWidget()->objectName(), "tsItem");

    // The editor link opens a character on its page, loaded.
    main().pageControl1()->setCurrentIndex(0);
    // Opening character 5 through the editor link while another top page is current must switch to
    // tsChars, show the record tab and load the row.
    dialogs::openEntityInEditor(&main(), EntityKind::Character, "5");
    EXPECT_EQ(main().pageControl1()->currentWidget()->objectName(), "tsChars");
    EXPECT_EQ(tabs()->currentIndex(), CharacterEditor::tabIndex("tsCharacter"));
    EXPECT_EQ(text("edhtname"), scalar(db(), "SELECT name FROM characters WHERE guid = 5"));

    // An unknown guid: message 154 around message 153; the record and its inventory are cleared.
    ui.clear();
    // A guid with no row shows one message (message 154, a line feed and a carriage return, then
    // message 153 with the guid) and clears the name and the inventory list.
    type("edhtguid", "99999999");
    sideButton("edhtguid");
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().text, msg(154) + "\n\r" + format(msg(153), {99999999}));
    EXPECT_EQ(text("edhtname"), "");
    EXPECT_EQ(inventory()->rows().rowCount(), 0);
}

// For each style: an untouched record is written back, an edited one is checked column by column
// and restored, then come the inventory row and FULL scripts and an empty inventory script.
TEST_P(CharacterEditorStyleTest, EditsExecutedInEachStyleComeBackExactly)
{
    const settings::SqlSyntaxStyle style = GetParam();
    settings::appSettings().sqlStyle = style;
    const QString guid = fullCharacter(db());
    const QStringList before = snapshot(guid);
    load(guid);

    // Untouched: the UPDATE style has nothing to write; the others write the row as it was.
    showTab("tsCharacter");
    showTab("tsCharacterScript");
    // UPDATE writes only changed columns, so here it writes nothing; REPLACE and DELETE/INSERT
    // must name the scratch table and, once executed, leave the snapshot identical.
    if (style == settings::SqlSyntaxStyle::Update) {
        EXPECT_EQ(script(), "");
    } else {
        EXPECT_TRUE(script().contains(QStringLiteral("`%1`.`characters`").arg(scratch.name())))
            << script().toStdString() << "\nlog: " << editor->scriptPage()->log().toStdString();
        execute();
        EXPECT_EQ(snapshot(guid), before);
    }

    // Edited: a text, a float, a check box, the text edit of at_login and one data value.
    const QString oldName = scalar(db(), "SELECT name FROM characters WHERE guid = " + guid);
    // Adding 0e0 makes the server return position_x as a double, so the later check can compare it
    // with the text 12.5.
    const QString oldX = scalar(db(), "SELECT position_x+0e0 FROM characters WHERE guid = " + guid);
    const QString oldData = scalar(db(), "SELECT data FROM characters WHERE guid = " + guid);
    const QString oldOnline = scalar(db(), "SELECT online FROM characters WHERE guid = " + guid);
    const QString oldAtLogin = scalar(db(), "SELECT at_login FROM characters WHERE guid = " + guid);
    showTab("tsCharacter");
    type("edhtname", "Renamed'x");
    type("edhtposition_x", "12.5");
    // Online is flipped whatever its stored value was, so the change shows either way.
    ctl<QCheckBox>("cbhtonline")->setChecked(oldOnline == "0");
    type("edhtat_login", "8");
    // Clearing the box after typing 8 still leaves 8 written, as the check below shows.
    ctl<QCheckBox>("cbhtat_login")->setChecked(false); // the text edit is the one written
    QStringList values = oldData.split(' ', Qt::SkipEmptyParts);
    // The stored string must hold exactly kPlayerFieldCount values; field 1324 is then set to
    // 1000, and the edit keeps the stored form of single blanks plus a trailing blank.
    ASSERT_EQ(values.size(), character::kPlayerFieldCount);
    values[1324] = "1000";
    type("edhtdata", values.join(' ') + ' ');
    showTab("tsCharacterScript");
    execute();
    EXPECT_EQ(scalar(db(), "SELECT name FROM characters WHERE guid = " + guid), "Renamed'x");
    EXPECT_EQ(scalar(db(), "SELECT position_x+0e0 FROM characters WHERE guid = " + guid), "12.5");
    EXPECT_EQ(scalar(db(), "SELECT online FROM characters WHERE guid = " + guid), oldOnline == "0" ? "1" : "0");
    EXPECT_EQ(scalar(db(), "SELECT at_login FROM characters WHERE guid = " + guid), "8");
    EXPECT_EQ(scalar(db(), "SELECT data FROM characters WHERE guid = " + guid), values.join(' ') + ' ');
    // Everything else is as it was: put the edited columns back and compare the whole record.
    db().exec(
        QStringLiteral("UPDATE characters SET name = '%1', position_x = %2, online = %3, at_login = %4, data = '%5' "
                       "WHERE guid = %6")
            .arg(oldName, oldX, oldOnline, oldAtLogin, oldData, guid));
    // Once the five edited columns have been put back to their old values, an equal snapshot
    // proves the script changed no other column.
    EXPECT_EQ(snapshot(guid), before);

    // The inventory: one row moved by its row script (always DELETE/INSERT by the item guid),
    // then the whole list by the FULL script.
    load(guid);
    showTab("tsCharacterInventory");
    // Row 5's slot is changed to 77; in every style its row script must begin by deleting by item
    // guid.
    inventory()->selectRow(5);
    const QString item = text("edhiitem");
    type("edhislot", "77");
    showTab("tsCharacterScript");
    EXPECT_TRUE(script().startsWith(
        QStringLiteral("DELETE FROM `%1`.`character_inventory` WHERE (`item`=%2);").arg(scratch.name(), item)))
        << script().toStdString();
    execute();
    EXPECT_EQ(scalar(db(), "SELECT slot FROM character_inventory WHERE item = " + item), "77");
    load(guid);
    showTab("tsCharacterInventory");
    // The row count is taken before row 0 is deleted in the list; the FULL script rewrites the
    // whole inventory, so the database ends up one row short.
    const int rows = inventory()->rows().rowCount();
    inventory()->selectRow(0);
    click("btCharInvDel");
    click("btShowFULLCharacterInventoryScript");
    EXPECT_EQ(tabs()->currentIndex(), CharacterEditor::tabIndex("tsCharacterScript"));
    execute();
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM character_inventory WHERE guid = " + guid).toInt(), rows - 1);
    // With no item guid in the row editors the inventory script is empty.
    load(guid);
    showTab("tsCharacterInventory");
    // A blank item guid leaves the row script nothing to key on, so the script tab stays empty.
    type("edhiitem", " ");
    showTab("tsCharacterScript");
    EXPECT_EQ(script(), "");
    for (const auto& shown : ui.shown)
        EXPECT_NE(shown.kind, "error") << shown.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Styles, CharacterEditorStyleTest,
                         ::testing::Values(settings::SqlSyntaxStyle::Replace, settings::SqlSyntaxStyle::DeleteInsert,
                                           settings::SqlSyntaxStyle::Update));

// REPEAT makes 4000 copies of an 11-character value (44000 characters) and 20000 copies of '7 '
// (40000); both edits must hold them whole, and REPLACE must write them back unchanged.
TEST_F(CharacterEditorTest, LongColumnsComeBackWhole)
{
    // A data string and a taxi mask far longer than a line edit holds by default.
    db().exec(QStringLiteral("UPDATE characters SET data = REPEAT('4294967295 ', 4000), taximask = REPEAT('7 ', 20000) "
                             "WHERE guid = 2"));
    const QStringList before = snapshot("2");
    for (const auto style : {settings::SqlSyntaxStyle::Update, settings::SqlSyntaxStyle::Replace}) {
        settings::appSettings().sqlStyle = style;
        load("2");
        EXPECT_EQ(text("edhtdata").size(), 44000);
        EXPECT_EQ(text("edhttaximask").size(), 40000);
        showTab("tsCharacter");
        showTab("tsCharacterScript");
        if (style == settings::SqlSyntaxStyle::Update) {
            EXPECT_EQ(script(), "") << "nothing changed";
            continue;
        }
        execute();
        EXPECT_EQ(snapshot("2"), before);
    }
}

// Opens the data editor on the stored string, checks its row names and edits one value, then feeds
// it damaged strings and a blank one.
TEST_F(CharacterEditorTest, DataEditorNamesTheRowsAndRefusesDamagedStrings)
{
    const QString guid = fullCharacter(db());
    load(guid);
    const QString stored = text("edhtdata");

    // The real-size string: a row per value, names on their rows; one value edited on OK.
    {
        // AnswerDialog runs the lambda on the data form that the side button opens, so the checks
        // run while the dialog is up.
        test::AnswerDialog<TCharacterDataForm> answer([](TCharacterDataForm* d) {
            QTableWidget* grid = d->findChild<QTableWidget*>("vleMain");
            // There is one row per value of the real-size string and no problem is shown; column 0
            // holds a field name or is empty, as for row 238, and cannot be edited.
            ASSERT_EQ(grid->rowCount(), character::kPlayerFieldCount);
            EXPECT_TRUE(d->findChild<QLabel*>("lbDataProblems")->isHidden()) << d->problems().toStdString();
            EXPECT_EQ(grid->item(0, 0)->text(), "UNIT_FIELD_GUID");
            EXPECT_EQ(grid->item(226, 0)->text(), "PLAYER_DUEL_ARBITER");
            EXPECT_EQ(grid->item(238, 0)->text(), "");
            EXPECT_EQ(grid->item(1324, 0)->text(), "PLAYER_FIELD_COINAGE");
            EXPECT_FALSE(grid->item(1324, 0)->flags() & Qt::ItemIsEditable);
            grid->item(1324, 1)->setText("1000");
            d->findChild<QPushButton*>("btOK")->click();
        });
        sideButton("edhtdata");
    }
    // OK writes the grid back as values separated by single blanks with a trailing blank, with
    // only field 1324 changed.
    QStringList values = stored.split(' ', Qt::SkipEmptyParts);
    values[1324] = "1000";
    EXPECT_EQ(text("edhtdata"), values.join(' ') + ' ');

    // Cancel leaves the edit as it is.
    {
        test::AnswerDialog<TCharacterDataForm> answer([](TCharacterDataForm* d) {
            d->findChild<QTableWidget*>("vleMain")->item(5, 1)->setText("42");
            d->findChild<QPushButton*>("btCancel")->click();
        });
        sideButton("edhtdata");
    }
    EXPECT_EQ(text("edhtdata"), values.join(' ') + ' ');

    // Damaged strings: shown whole with what is wrong; OK never pads, drops or writes a bad value.
    struct Case {
        const char* what;
        QString data;
        int rows;
        const char* problem;
        bool okAccepted;
        QString after;
    };
    // Too few values and runs of blanks are shown and accepted, and OK collapses the blanks ("5
    // 6" becomes "5 6 "); a value that is no number or is out of range makes OK refuse, and the
    // string stays as typed.
    const Case cases[] = {
        {"too few values", "1 0 25 ", 3, "holds 3 values", true, "1 0 25 "},
        {"runs of blanks", "5  6", 2, "holds 2 values", true, "5 6 "},
        {"not a number", "1 x2 3 ", 3, "field 1: 'x2' is not a whole number", false, "1 x2 3 "},
        {"out of range", "1 99999999999 ", 2, "field 1: 99999999999 is outside", false, "1 99999999999 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        type("edhtdata", c.data);
        ui.clear();
        {
            test::AnswerDialog<TCharacterDataForm> answer([&](TCharacterDataForm* d) {
                EXPECT_EQ(d->findChild<QTableWidget*>("vleMain")->rowCount(), c.rows);
                EXPECT_FALSE(d->findChild<QLabel*>("lbDataProblems")->isHidden());
                EXPECT_TRUE(d->problems().contains(QString::fromLatin1(c.problem))) << d->problems().toStdString();
                d->findChild<QPushButton*>("btOK")->click();
                // A refused OK leaves the form open, so Cancel then closes it and lets the side
                // button return.
                EXPECT_EQ(d->isVisible(), !c.okAccepted);
                if (d->isVisible())
                    d->findChild<QPushButton*>("btCancel")->click();
            });
            sideButton("edhtdata");
        }
        EXPECT_EQ(text("edhtdata"), c.after);
        if (!c.okAccepted) {
            ASSERT_EQ(ui.shown.size(), 1);
            EXPECT_EQ(ui.shown.first().kind, "error");
        }
    }
    // An empty data edit opens nothing.
    type("edhtdata", "  ");
    // The handler would reject any form that appears, but setExpectShown(false) and answered()
    // check that a blank data edit opens none.
    test::AnswerDialog<TCharacterDataForm> none([](TCharacterDataForm* d) { d->reject(); });
    none.setExpectShown(false);
    sideButton("edhtdata");
    EXPECT_FALSE(none.answered());
}

// Edits mark the tsChars caption with an asterisk; loading another guid then asks first, and No
// keeps the edits; a change stored by another connection is listed before the script can overwrite
// it.
TEST_F(CharacterEditorTest, EditsAreTrackedAndSomeoneElsesChangeIsShownFirst)
{
    QTabWidget* top = main().pageControl1();
    const auto caption = [&] { return top->tabText(top->indexOf(main().page(QStringLiteral("tsChars")))); };
    load("4");
    load("5");
    EXPECT_FALSE(caption().startsWith(QLatin1Char('*')));
    type("edhtname", "Mine");
    QApplication::processEvents();
    EXPECT_TRUE(caption().startsWith(QLatin1Char('*'))) << caption().toStdString();
    ui.answers = {Answer::No};
    // Loading 4 over the edited character 5 asks one question, and No keeps the typed name.
    type("edhtguid", "4");
    sideButton("edhtguid");
    EXPECT_EQ(text("edhtname"), "Mine");
    ASSERT_EQ(ui.shown.size(), 1);

    // Someone else renames the character after the load: the script waits for the user.
    type("edhtguid", "5");
    // The guid edit still shows 4 from the refused load; typing 5 back, without loading, points
    // the script at the loaded character again.
    const QString loaded = scalar(db(), "SELECT name FROM characters WHERE guid = 5");
    // A second connection renames the character after it was loaded, so the stored row now differs
    // from what the editor read.
    test::connect(scratch.name())->exec(QStringLiteral("UPDATE characters SET name = 'Theirs' WHERE guid = 5"));
    showTab("tsCharacter");
    showTab("tsCharacterScript");
    QStringList listed;
    {
        // Columns 2 to 5 of each listed change are joined with bars, e.g.
        // name|<loaded>|Theirs|Mine; cancelling the overwrite must leave Theirs stored.
        test::AnswerDialog<binding::StoredChangesDialog> answer([&](binding::StoredChangesDialog* d) {
            QTreeWidget* lv = d->findChild<QTreeWidget*>(QStringLiteral("lvStoredChanges"));
            for (int i = 0; i < lv->topLevelItemCount(); ++i)
                listed << lv->topLevelItem(i)->text(2) + "|" + lv->topLevelItem(i)->text(3) + "|"
                        + lv->topLevelItem(i)->text(4) + "|" + lv->topLevelItem(i)->text(5);
            d->findChild<QPushButton*>(QStringLiteral("btCancelOverwrite"))->click();
        });
        ui.answers = {Answer::Yes};
        click("btExecuteScriptChar");
    }
    EXPECT_EQ(scalar(db(), "SELECT name FROM characters WHERE guid = 5"), "Theirs");
    EXPECT_TRUE(listed.contains("name|" + loaded + "|Theirs|Mine")) << listed.join("\n").toStdString();
}

// Runs the headless view once per script style on the fullest character and checks its script file
// and pictures, then checks the exit code and message for an unknown guid.
TEST_F(CharacterEditorTest, HeadlessViewShootsEveryTabAndTheDataEditor)
{
    const QString guid = fullCharacter(db());
    const QString pictures = dir.path() + "/pictures";
    const QString scriptFile = dir.path() + "/script.sql";
    const QStringList before = snapshot(guid);
    for (const char* style : {"replace", "delete-insert", "update"}) {
        // The options are given as a command line: open character:<guid>, save screenshots into
        // pictures, and write a script of the given style to script.sql.
        const auto options = app::parseHeadlessOptions(
            {"orvane", "--open", "character:" + guid, "--screenshots", pictures, "--script", style, scriptFile});
        ASSERT_TRUE(options.has_value());
        QString errors;
        QTextStream err(&errors);
        ASSERT_EQ(app::runHeadlessView(main(), *options, err), 0) << style << ": " << errors.toStdString();
        EXPECT_EQ(text("edhtguid"), guid);
        QFile f(scriptFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString s = QString::fromUtf8(f.readAll());
        // The REPLACE and DELETE/INSERT scripts are executed on the scratch database and must
        // leave the snapshot unchanged; UPDATE on an untouched record writes an empty file.
        if (QLatin1String(style) != QLatin1String("update")) {
            const binding::ExecuteResult run = binding::executeScript(db(), s, binding::ScriptLog(programDir));
            ASSERT_TRUE(run.ok) << run.logText.toStdString();
        } else {
            EXPECT_EQ(s, "");
        }
        EXPECT_EQ(snapshot(guid), before) << style;
    }
    for (const char* page :
         {"tsCharSearch", "tsCharacter", "tsCharacterInventory", "tsCharacterScript", "CharacterDataForm"}) {
        // Each page, and the data form, must leave a non-empty PNG named
        // character-<guid>-<page>.png.
        const QString file = QStringLiteral("%1/character-%2-%3.png").arg(pictures, guid, page);
        EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    }
    QString errors;
    QTextStream err(&errors);
    // An unknown guid makes the headless view return 1 and write message 153, with the guid, to
    // the error stream.
    EXPECT_EQ(app::runHeadlessView(main(), *app::parseHeadlessOptions({"orvane", "--open", "character:99999999"}), err),
              1);
    EXPECT_TRUE(errors.contains(format(msg(153), {99999999}))) << errors.toStdString();
    // For the documentation: the pictures of the headless view, the search with its results,
    // an edited character's UPDATE script and the data editor over a damaged string.
    if (const QString out = qEnvironmentVariable("ORVANE_SCREENSHOT_DIR"); !out.isEmpty()) {
        // Runs only when ORVANE_SCREENSHOT_DIR is set: the headless pictures are copied there and
        // three more are taken; when it is unset, nothing here runs.
        for (const QFileInfo& png : QDir(pictures).entryInfoList({"*.png"}))
            QFile::copy(png.filePath(), out + "/" + png.fileName());
        showTab("tsCharSearch");
        type("edCharGuid", "1-20");
        click("btCharSearch");
        main().grab().save(out + "/character-search-results.png");
        settings::appSettings().sqlStyle = settings::SqlSyntaxStyle::Update;
        load(guid);
        showTab("tsCharacter");
        type("edhtname", "Renamed");
        type("edhtposition_z", "12.5");
        showTab("tsCharacterScript");
        main().grab().save(out + "/character-update-script.png");
        TCharacterDataForm form(&main());
        // A damaged string is fed straight to a standalone form, so the problems label appears in
        // the picture.
        form.SetData("3 0 25 x 4294967296 ");
        form.show();
        QApplication::processEvents();
        form.grab().save(out + "/character-data-damaged.png");
    }
}

// Each case stores at_login directly, loads the character and changes the box or the text; it then
// checks that the other one follows and that the UPDATE script and the database get the written
// value.
TEST_F(CharacterEditorTest, TheAtLoginBoxAndItsTextAreOneValue)
{
    const QString guid = fullCharacter(db());
    settings::appSettings().sqlStyle = settings::SqlSyntaxStyle::Update;
    struct Case {
        const char* what;
        const char* stored;
        std::function<void()> edit;
        const char* written;
        bool box;
    };
    const Case cases[] = {
        {"box checked over 0", "0", [&] { click("cbhtat_login"); }, "1", true},
        {"box cleared over 8", "8", [&] { click("cbhtat_login"); }, "0", false},
        {"text typed, the box follows", "0", [&] { type("edhtat_login", "4"); }, "4", true},
        {"text typed 0, the box follows", "2", [&] { type("edhtat_login", "0"); }, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(
            QStringLiteral("UPDATE characters SET at_login = %1 WHERE guid = %2").arg(QLatin1String(c.stored), guid));
        // A Yes is queued in case loading asks a question before it replaces the record.
        ui.answers = {Answer::Yes};
        load(guid);
        showTab("tsCharacter");
        EXPECT_EQ(ctl<QCheckBox>("cbhtat_login")->isChecked(), QLatin1String(c.stored) != QLatin1String("0"));
        // Clicking the box writes 1 or 0 into the text; typing a number sets the box to whether
        // that number is nonzero, as the cases show for 0 and 4.
        c.edit();
        EXPECT_EQ(text("edhtat_login"), QLatin1String(c.written));
        EXPECT_EQ(ctl<QCheckBox>("cbhtat_login")->isChecked(), c.box);
        showTab("tsCharacterScript");
        // In UPDATE style the script must set at_login to the written value, which executing then
        // stores.
        EXPECT_TRUE(script().contains("`at_login` = " + QLatin1String(c.written))) << script().toStdString();
        execute();
        EXPECT_EQ(scalar(db(), "SELECT at_login FROM characters WHERE guid = " + guid), QLatin1String(c.written));
    }
}
