// The value pickers driven offscreen by control name: list picker vs quick list, exact-match
// selection, the search mask, header sorting, the bit-mask picker, the taxi mask, the text
// editor, the long-lived spell and area pickers, the item-subclass picker, Enter as the side
// button and the record-search plumbing.
#include "base/UserInteraction.h"
#include "lookup/DBCBuilder.h"
#include "lookup/DBCLists.h"
#include "lookup/LookupSettings.h"
#include "lookup/PickerTable.h"
#include "lookup/ui/AreaTableForm.h"
#include "lookup/ui/ListForm.h"
#include "lookup/ui/PickerService.h"
#include "lookup/ui/QuickList.h"
#include "lookup/ui/SpellsForm.h"
#include "lookup/ui/TaxiMaskForm.h"
#include "lookup/ui/TextFieldEditorForm.h"
#include "lookup/ui/UnitFlagsForm.h"
#include "lookup/UsedSpells.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace orv::lookup;

namespace {

// Scans the top-level widgets for one with this object name that is visible. It returns nullptr if
// none is found, and also if the first such widget is not a T, because the qobject_cast result is
// returned without looking further.
template<class T> T* shown(const char* objectName)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(objectName) && w->isVisible())
            return qobject_cast<T*>(w);
    }
    return nullptr;
}

void settle()
{
    // Each round delivers posted events and then the deferred deletes, so forms closed with
    // deleteLater are gone before the next shown() lookup. Events posted during one round are
    // handled in the next.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Builds n lines of the form "id;text id" with CRLF endings, numbered from 1. For example,
// csvRows(2) gives "1;Row 1\r\n2;Row 2\r\n", and n = 0 gives an empty file.
QByteArray csvRows(int n, const char* text = "Row")
{
    QByteArray out;
    for (int i = 1; i <= n; ++i)
        out += QByteArray::number(i) + ";" + text + " " + QByteArray::number(i) + "\r\n";
    return out;
}

class Pickers : public ::testing::Test {
protected:
    // Points the CSV and DBC lookups at fresh temporary directories and installs the recording
    // interaction, so messages can be read back through ui.lastText. The window is shown and
    // exposed before any test runs, because the pickers and shown() depend on visibility.
    void SetUp() override
    {
        ASSERT_TRUE(csv.isValid() && dbc.isValid());
        setCsvDirectory(csv.path());
        setDbcDirectory(dbc.path());
        setDbcLocaleIndex(0);
        orv::setInteraction(&ui);
        service = new PickerService(&window);
        window.resize(700, 500);
        panel->setGeometry(0, 0, 700, 500);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        // Closes every form left open, so no picker from this test is still visible when the next
        // one looks one up by name.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != &window && w->isVisible())
                w->close();
        }
        settle();
        // The recording interaction is a fixture member, so it is unregistered here before it is
        // destroyed.
        orv::setInteraction(nullptr);
        setCsvDirectory(QString());
    }

    void writeCsv(const QString& name, const QByteArray& bytes)
    {
        // Truncate lets a test rewrite the same file between presses, and the next opening sees
        // only the new rows.
        QFile f(QDir(csv.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // An edit on the page with the picker its declaration names.
    QLineEdit* field(const char* name, PickerKind kind, const QString& text = QString())
    {
        auto* e = new QLineEdit(panel);
        // The object name matters. The tests show the service reacting to it: names starting with
        // edSearch ignore Enter, and the column resolver is asked for this name.
        e->setObjectName(QLatin1String(name));
        // Stacks the edits 30 pixels apart, based on the panel's child count modulo 10, so the
        // first ten fields do not overlap.
        e->setGeometry(10, 10 + 30 * int(panel->children().size() % 10), 200, 22);
        e->setText(text);
        e->show();
        service->attachPicker(e, kind);
        return e;
    }
    static void press(QLineEdit* e)
    {
        // The side-button action that attachPicker added to the edit. Triggering it is the same as
        // clicking the button.
        QAction* a = PickerService::pickerAction(e);
        ASSERT_TRUE(a);
        // An ASSERT failure inside this void helper only returns from press. The caller carries on
        // and then fails on the missing form.
        a->trigger();
    }

    QTemporaryDir csv, dbc;
    orv::RecordingInteraction ui;
    QWidget window;
    // Created during member initialisation, before SetUp runs, and owned by the window.
    QWidget* panel = new QWidget(&window);
    PickerService* service = nullptr;
};

} // namespace

TEST_F(Pickers, RowCountChoosesQuickListOrDialog)
{
    QLineEdit* edit = field("editQuality", PickerKind::Quality);
    struct Case {
        int rows;
        bool quick;
    };
    // These cases mark the threshold: from 1 to 15 rows the quick list opens, while 0 rows or 16
    // and more open the list dialog.
    for (const Case c : {Case{15, true}, Case{16, false}, Case{0, false}, Case{1, true}}) {
        writeCsv(QStringLiteral("ItemQuality.csv"), csvRows(c.rows));
        press(edit);
        auto* form = shown<TListForm>("ListForm");
        EXPECT_EQ(service->quickList().isOpen(), c.quick) << c.rows;
        EXPECT_EQ(form == nullptr, c.quick) << c.rows;
        if (form) {
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Quality"));
            EXPECT_EQ(form->model().size(), c.rows);
            // The field is empty, so nothing is selected at opening and OK starts disabled.
            EXPECT_FALSE(form->findChild<QPushButton*>(QStringLiteral("btOK"))->isEnabled());
            form->reject();
        } else {
            EXPECT_EQ(service->quickList().list()->rowCount(), c.rows);
            service->quickList().requestClose();
        }
        // Lets the closed form be deleted, so the next iteration's shown() cannot find it.
        settle();
    }
}

TEST_F(Pickers, DialogSelectsTheExactIdAndWritesTheChosenOne)
{
    writeCsv(QStringLiteral("ItemQuality.csv"), csvRows(40));
    QLineEdit* edit = field("editQuality", PickerKind::Quality);
    // Matching is exact: "5" selects index 4 because ids start at 1, and "40" selects the last
    // row. " 5" with a leading space and the empty text select nothing.
    const std::pair<const char*, int> cases[] = {{"5", 4}, {" 5", -1}, {"", -1}, {"40", 39}};
    for (const auto& [text, row] : cases) {
        edit->setText(QString::fromUtf8(text));
        press(edit);
        auto* form = shown<TListForm>("ListForm");
        ASSERT_TRUE(form);
        EXPECT_EQ(form->selectedRow(), row) << text;
        form->reject();
        settle();
        EXPECT_EQ(edit->text(), QString::fromUtf8(text)); // Cancel changes nothing
    }
    press(edit);
    auto* form = shown<TListForm>("ListForm");
    ASSERT_TRUE(form);
    // Typed one key at a time. The final mask "ROW 17" selects the row whose text is "Row 17", so
    // the search ignores case.
    QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("edSearchMask")), QStringLiteral("ROW 17"));
    EXPECT_EQ(form->selectedId(), QStringLiteral("17"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btOK")), Qt::LeftButton);
    settle();
    EXPECT_EQ(edit->text(), QStringLiteral("17"));
}

TEST_F(Pickers, SideButtonTogglesTheQuickListAndAnotherFieldClosesIt)
{
    writeCsv(QStringLiteral("ItemQuality.csv"), csvRows(5));
    writeCsv(QStringLiteral("ItemBonding.csv"), csvRows(4));
    QLineEdit* quality = field("editQuality", PickerKind::Quality);
    QLineEdit* bonding = field("editbonding", PickerKind::Bonding);
    press(quality);
    ASSERT_TRUE(service->quickList().isOpen());
    // A second press on the same field closes the open quick list instead of reopening it.
    press(quality);
    settle();
    EXPECT_FALSE(service->quickList().isOpen());

    press(quality);
    // Pressing another field's button moves the single quick list to that field, rather than
    // adding a second view.
    press(bonding);
    settle();
    ASSERT_TRUE(service->quickList().isOpen());
    EXPECT_EQ(service->quickList().edit(), bonding);
    EXPECT_EQ(window.findChildren<TQuickListView*>().size(), 1);
}

TEST_F(Pickers, BitMaskPicker)
{
    QLineEdit* edit = field("edqtRequiredRaces", PickerKind::Races);
    struct Case {
        const char* what;
        // The tests show that the item's position, not the number in the file, decides its bit.
        // Item 31 writes 2147483648 although its line reads 1, and item 32 writes 1.
        int items; // flag file lines; -1: no file (the built-in names)
        const char* fieldText;
        std::vector<int> toggle; // items clicked before OK
        const char* result;
        // Items checked when the form opens, counting the extra "bit N" items.
        int checkedAtOpen;
        // The item totals here give one column for 16 or fewer items and two columns for 26 or
        // more.
        int columns;
        int unlisted = 0; // "bit N" items after the list
    };
    const Case cases[] = {
        {"-1 checks everything, bits 11..31 shown", 11, "-1", {}, "-1", 32, 2, 21},
        {"a bit beyond the list is kept", 10, "1024", {}, "1024", 1, 1, 1},
        {"an unlisted bit the user unchecks goes", 10, "1025", {10}, "1", 2, 1, 1},
        {"guard bit 28 of a 25-line list", 25, "268435457", {}, "268435457", 2, 2, 1},
        {"unsigned, all bits but bit 0", 11, "4294967294", {3}, "4294967286", 31, 2, 21},
        {"signed, all bits but bit 0", 11, "-2", {3}, "-10", 31, 2, 21},
        {"a bit above 31", 11, "4294967297", {}, "4294967297", 2, 1, 1},
        {"position 32 is bit 0", 33, "", {32}, "1", 0, 2},
        {"empty flag file", 0, "", {}, "-1", 0, 1},
        {"built-in names", -1, "3", {}, "3", 2, 2},
        {"not a number", 16, "abc", {0, 15}, "32769", 0, 1},
        {"bit 31", 32, "0", {31}, "2147483648", 0, 2},
    };
    for (const Case& c : cases) {
        // Removed each round so that the case with items = -1 really finds no file and falls back
        // to the built-in names.
        QFile::remove(QDir(csv.path()).filePath(QStringLiteral("Races.csv")));
        if (c.items >= 0) {
            QByteArray file;
            for (int i = 0; i < c.items; ++i)
                file += QByteArray::number(1 << (i % 31)) + ";RACE" + QByteArray::number(i) + "\n";
            writeCsv(QStringLiteral("Races.csv"), file);
        }
        edit->setText(QString::fromUtf8(c.fieldText));
        press(edit);
        auto* form = shown<TUnitFlagsForm>("UnitFlagsForm");
        ASSERT_TRUE(form) << c.what;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Races"));
        QListWidget* list = form->findChild<QListWidget*>(QStringLiteral("clbMain"));
        // With no file, the 32 built-in names are listed.
        const int listed = c.items < 0 ? 32 : c.items;
        EXPECT_EQ(list->count(), listed + c.unlisted) << c.what;
        if (c.items < 0) {
            EXPECT_EQ(list->item(1)->text(), QStringLiteral("NON_ATTACKABLE"));
        }
        // The extra items name their bits, in ascending order.
        const QList<int> bits = TUnitFlagsForm::unlistedBits(edit->text().toLongLong(), listed);
        ASSERT_EQ(bits.size(), c.unlisted) << c.what;
        // Bounded by count, so a short list fails the count check above instead of reading past
        // the end.
        for (int k = 0; k < c.unlisted && listed + k < list->count(); ++k)
            EXPECT_EQ(list->item(listed + k)->text(), QStringLiteral("bit %1").arg(bits[k])) << c.what;
        int checked = 0;
        for (int i = 0; i < list->count(); ++i)
            checked += list->item(i)->checkState() == Qt::Checked;
        EXPECT_EQ(checked, c.checkedAtOpen) << c.what;
        EXPECT_EQ(form->columnCount(), c.columns) << c.what;
        // Every bit at once: each item lies inside the list, none behind a scroll bar.
        list->doItemsLayout();
        for (int i = 0; i < list->count(); ++i)
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(i))))
                << c.what << ": item " << i << " at " << list->visualItemRect(list->item(i)).y() << ","
                << list->visualItemRect(list->item(i)).x() << " outside " << list->viewport()->height() << "x"
                << list->viewport()->width();
        // Toggles the check state directly instead of clicking. A listed item and an added "bit N"
        // item are treated alike, as the case that drops bit 10 shows.
        for (int i : c.toggle)
            list->item(i)->setCheckState(list->item(i)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btOK")), Qt::LeftButton);
        settle();
        // For example, "-2" with bit 3 unchecked gives "-10", while "4294967294" gives
        // "4294967286". The written value keeps the signed or unsigned form of the text it started
        // from.
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.result)) << c.what;
    }

    // The shipped NPC and quest flag lists keep what the server reads: a guard (bit 28) and
    // quest flag bits up to 23 come back unchanged.
    const struct {
        const char* field;
        PickerKind kind;
        const char* list;
        const char* value;
    } shipped[] = {{"edctnpcflag", PickerKind::NPCFlags, "NPCFlags", "268435457"},
                   {"edqtQuestFlags", PickerKind::QuestFlags, "QuestFlags", "15728640"}};
    for (const auto& s : shipped) {
        // Copies the list files from the source tree into the temporary CSV directory, so the real
        // entries are checked.
        QFile::copy(QStringLiteral(ORVANE_SOURCE_DIR "/resources/CSV/") + QLatin1String(s.list)
                        + QStringLiteral(".csv"),
                    QDir(csv.path()).filePath(QLatin1String(s.list) + QStringLiteral(".csv")));
        QLineEdit* e = field(s.field, s.kind);
        e->setText(QString::fromLatin1(s.value));
        press(e);
        auto* form = shown<TUnitFlagsForm>("UnitFlagsForm");
        ASSERT_TRUE(form) << s.list;
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btOK")), Qt::LeftButton);
        settle();
        // Opening and pressing OK without changes must give back the same number, including the
        // bits the lists name.
        EXPECT_EQ(e->text(), QString::fromLatin1(s.value)) << s.list;
    }

    // The second line's first column is not an integer, so the form is never built. The error goes
    // through the recording interaction, and the field keeps its text.
    writeCsv(QStringLiteral("Races.csv"), "1;HUMAN\nx;ORC\n");
    edit->setText(QStringLiteral("5"));
    press(edit);
    EXPECT_FALSE(shown<TUnitFlagsForm>("UnitFlagsForm"));
    EXPECT_EQ(ui.lastText(QStringLiteral("error")), QStringLiteral("'x' is not a valid integer value"));
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
}

TEST_F(Pickers, TaxiMaskAndTextEditor)
{
    QLineEdit* taxi = field("edhttaximask", PickerKind::TaxiMask);
    struct Case {
        const char* text;
        int rows;
        const char* newValue;
        const char* result;
    };
    // Space-separated values become one grid row each, and runs of spaces produce no empty rows.
    // The result is rewritten with a single space after every value, so "4  5 " with row 1 set to
    // 6 becomes "4 6 ".
    const Case cases[] = {{"1 2 3", 3, nullptr, "1 2 3 "}, {"4  5 ", 2, "6", "4 6 "}};
    for (const Case& c : cases) {
        taxi->setText(QString::fromUtf8(c.text));
        press(taxi);
        auto* form = shown<TTaxiMaskForm>("TaxiMaskForm");
        ASSERT_TRUE(form);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Taxi Mask"));
        auto* grid = form->findChild<QTableWidget*>(QStringLiteral("vleMain"));
        ASSERT_EQ(grid->rowCount(), c.rows);
        if (c.newValue)
            grid->item(1, 1)->setText(QString::fromUtf8(c.newValue));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btOK")), Qt::LeftButton);
        settle();
        EXPECT_EQ(taxi->text(), QString::fromUtf8(c.result));
    }
    // Text made only of blanks yields no values, and no form opens.
    taxi->setText(QStringLiteral("   "));
    press(taxi);
    EXPECT_FALSE(shown<TTaxiMaskForm>("TaxiMaskForm"));

    QLineEdit* text = field("edText", PickerKind::TextField, QStringLiteral("Hello$Bworld"));
    press(text);
    auto* editor = shown<TTextFieldEditorForm>("TextFieldEditorForm");
    ASSERT_TRUE(editor);
    auto* memo = editor->findChild<QPlainTextEdit*>(QStringLiteral("meText"));
    // Each "$B" in the field is shown as a line break in the memo.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Hello\nworld"));
    memo->setPlainText(QStringLiteral("a\nb\n\nc"));
    // Escape cancels the editor, so the field keeps its original text.
    QTest::keyClick(memo, Qt::Key_Escape);
    settle();
    EXPECT_EQ(text->text(), QStringLiteral("Hello$Bworld"));
    press(text);
    editor = shown<TTextFieldEditorForm>("TextFieldEditorForm");
    editor->findChild<QPlainTextEdit*>(QStringLiteral("meText"))->setPlainText(QStringLiteral("a\nb\n\nc"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btOK")), Qt::LeftButton);
    settle();
    // OK turns every line break back into "$B", so the empty line becomes "$B$B".
    EXPECT_EQ(text->text(), QStringLiteral("a$Bb$B$Bc"));
}

TEST_F(Pickers, SpellPickerKeepsItsListSearchAndSortOrder)
{
    // A long-lived form. The service shows this instance instead of building a list dialog of its
    // own.
    TSpellsForm spells(&window); // created at start-up by the main window
    writeCsv(QStringLiteral("Spell.csv"), "30;Frostbolt\n11;Greater Fireball\n12;fire shield\n2;Arcane\n");
    QLineEdit* edit = field("edqtSrcSpell", PickerKind::Spell, QStringLiteral("12"));
    EXPECT_EQ(spells.GetSpellName(11), QString()); // not loaded before the first opening
    press(edit);
    ASSERT_EQ(shown<TSpellsForm>("SpellsForm"), &spells);
    EXPECT_EQ(spells.selectedId(), QStringLiteral("12"));
    // After the first opening, the name lookup for column 141 of "Spell" answers from the loaded
    // CSV rows.
    EXPECT_EQ(GetDBCName(QStringLiteral("Spell"), 11, 141), QStringLiteral("Greater Fireball"));
    EXPECT_EQ(spells.GetSpellName(0), QString());

    // Both "Greater Fireball" and "fire shield" contain "fire". The model still holds all four
    // rows afterwards, so the mask moves the selection rather than filtering.
    QTest::keyClicks(spells.searchMask(), QStringLiteral("fire"));
    EXPECT_EQ(spells.selectedId(), QStringLiteral("11"));

    QHeaderView* header = spells.list()->horizontalHeader();
    const auto clickHeader = [&](int section) {
        // Clicks five pixels inside the left edge of the section, at half the header's height.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    const auto ids = [&] {
        QStringList out;
        for (int i = 0; i < spells.model().size(); ++i)
            out << spells.model().idAt(i);
        return out;
    };
    clickHeader(0);
    // Ids sort as numbers. A text sort would put "11" and "12" before "2".
    EXPECT_EQ(ids(), (QStringList{"2", "11", "12", "30"}));
    clickHeader(0);
    EXPECT_EQ(ids(), (QStringList{"30", "12", "11", "2"}));
    clickHeader(1);
    // Ordinal text order: "Arcane", "Frostbolt", "Greater Fireball", then the lower-case "fire
    // shield".
    EXPECT_EQ(ids(), (QStringList{"2", "30", "11", "12"})); // ordinal: upper case first
    EXPECT_EQ(spells.selectedId(), QStringLiteral("11"));   // the selection follows its row
    QTest::mouseClick(spells.findChild<QPushButton*>(QStringLiteral("btOK")), Qt::LeftButton);
    settle();
    EXPECT_EQ(edit->text(), QStringLiteral("11"));

    // A changed file does not reach the open program; the search text and order stay.
    writeCsv(QStringLiteral("Spell.csv"), "99;Other\n");
    edit->setText(QString());
    press(edit);
    EXPECT_EQ(ids(), (QStringList{"2", "30", "11", "12"}));
    EXPECT_EQ(spells.searchMask()->text(), QStringLiteral("fire"));
    EXPECT_EQ(spells.selectedId(), QStringLiteral("11")); // an empty text matches no row
    spells.reject();
}

TEST_F(Pickers, ClientSpellListExplainsAMissingUsedSpellsFile)
{
    // Column 0 holds the id and column 141 the name, matching the column used by the spell name
    // lookup.
    DBCBuilder b(160);
    for (quint32 id : {133u, 116u}) {
        const quint32 r = b.addRecord();
        b.setUInt(r, 0, id);
        b.setString(r, 141, QStringLiteral("Spell %1").arg(id));
    }
    ASSERT_TRUE(b.write(QDir(dbc.path()).filePath(QStringLiteral("Spell.dbc"))));
    TSpellsForm spells(&window);
    QLineEdit* edit = field("edqtSrcSpell", PickerKind::Spell, QStringLiteral("133"));
    auto* note = spells.findChild<QLabel*>(QStringLiteral("lbUsedSpellsNote"));
    ASSERT_TRUE(note);

    // No used-spells file: nothing can be listed, and the picker says why.
    LoadUsedSpells();
    press(edit);
    ASSERT_EQ(shown<TSpellsForm>("SpellsForm"), &spells);
    EXPECT_EQ(spells.model().size(), 0);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("Rebuild Spell List")));
    spells.reject();
    settle();

    // With the file (as "Rebuild Spell List" writes and reads it) the list fills, no note.
    writeCsv(QStringLiteral("useSpells.csv"), "133\r\n");
    LoadUsedSpells();
    // The form keeps its rows between openings, so reload is called after the used-spells set
    // changes.
    spells.reload();
    press(edit);
    ASSERT_EQ(shown<TSpellsForm>("SpellsForm"), &spells);
    EXPECT_FALSE(note->isVisible());
    ASSERT_EQ(spells.model().size(), 1);
    // Only 133 is listed, although Spell.dbc also holds 116: the used-spells file decides which
    // spells appear.
    EXPECT_EQ(spells.model().idAt(0), QStringLiteral("133"));
    spells.reject();
    settle();
    // The used-spells set is process-wide, so it is emptied for the tests that follow.
    setUsedSpells({});
}

TEST_F(Pickers, ZoneOrSortChoosesTheQuestSortListOrTheAreaPicker)
{
    TAreaTableForm areas(&window);
    writeCsv(QStringLiteral("AreaTable.csv"), csvRows(30, "Area"));
    writeCsv(QStringLiteral("QuestSort.csv"), csvRows(20, "Sort"));
    // The radio button gets only a name and a parent. The service's choice follows its checked
    // state.
    auto* rb = new QRadioButton(panel);
    rb->setObjectName(QStringLiteral("rbqtQuestSort"));
    QLineEdit* edit = field("edqtZoneOrSort", PickerKind::QuestZoneOrSort, QStringLiteral("3"));

    rb->setChecked(true);
    press(edit);
    auto* list = shown<TListForm>("ListForm");
    ASSERT_TRUE(list);
    // 20 rows would open the list dialog under the row-count rule anyway, so this case does not
    // exercise the quick list.
    EXPECT_EQ(list->windowTitle(), QStringLiteral("QuestSort"));
    EXPECT_EQ(list->model().textAt(0), QStringLiteral("Sort 1"));
    list->reject();
    settle();

    rb->setChecked(false);
    press(edit);
    ASSERT_EQ(shown<TAreaTableForm>("AreaTableForm"), &areas);
    EXPECT_EQ(areas.windowTitle(), QStringLiteral("AreaTable"));
    EXPECT_EQ(areas.selectedId(), QStringLiteral("3"));
    // Row 9 holds id 10, because csvRows numbers from 1.
    areas.selectRow(9);
    areas.accept();
    settle();
    EXPECT_EQ(edit->text(), QStringLiteral("10"));
}

TEST_F(Pickers, ItemSubClassPickerUsesTheClassField)
{
    DBCBuilder b(30);
    for (quint32 i = 0; i < 3; ++i) {
        const quint32 r = b.addRecord();
        // Column 0 is the class (2, 2, 4), column 1 is the subclass, and column 10 is the name.
        // Only the two records of class 2 are expected in the list.
        b.setUInt(r, 0, i < 2 ? 2 : 4);
        b.setUInt(r, 1, i);
        b.setString(r, 10, QStringLiteral("Sub %1").arg(i));
    }
    ASSERT_TRUE(b.write(QDir(dbc.path()).filePath(QStringLiteral("ItemSubClass.dbc"))));
    // The class field is found by the picker without being returned here. Its text "2" filters the
    // subclasses.
    field("editclass", PickerKind::ItemClass, QStringLiteral("2"));
    QLineEdit* sub = field("editsubclass", PickerKind::SubClass, QStringLiteral("1"));
    press(sub);
    auto* form = shown<TListForm>("ListForm"); // never the quick list
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("SubClass"));
    EXPECT_EQ(form->model().rows(), (LookupRows{{"0", "Sub 0"}, {"1", "Sub 1"}}));
    EXPECT_EQ(form->selectedId(), QStringLiteral("1"));
    form->reject();
    settle();

    // Without client data the CSV file "class;subclass;text" answers.
    QFile::remove(QDir(dbc.path()).filePath(QStringLiteral("ItemSubClass.dbc")));
    // Only the first two fields split off. Everything after the second semicolon stays in the
    // text, so the name reads "Sword;one-handed".
    writeCsv(QStringLiteral("ItemSubClass.csv"), "2;0;Axe\n2;7;Sword;one-handed\n4;1;Cloth\n");
    press(sub);
    form = shown<TListForm>("ListForm");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->model().rows(), (LookupRows{{"0", "Axe"}, {"7", "Sword;one-handed"}}));
    form->reject();
}

TEST_F(Pickers, EnterActsAsTheSideButtonExceptInSearchFilters)
{
    writeCsv(QStringLiteral("GameObjectType.csv"), csvRows(30));
    QLineEdit* filter = field("edSearchGOtype", PickerKind::GameObjectType);
    QLineEdit* editor = field("edgttype", PickerKind::GameObjectType);
    // The edSearch prefix marks a search filter, where Enter opens nothing.
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_FALSE(shown<TListForm>("ListForm"));
    QTest::keyClick(editor, Qt::Key_Return);
    auto* form = shown<TListForm>("ListForm");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("GameObject Type"));
    form->reject();
}

TEST_F(Pickers, RecordSearchesGetTheFieldsIdAndWriteTheChosenOne)
{
    QStringList asked;
    // The callback answers at once through done, so the field already holds "25" when press
    // returns.
    service->setRecordSearch(PickerKind::Item, [&](QWidget*, const QString& initial, auto done) {
        asked << initial;
        done(QStringLiteral("25"));
    });
    QLineEdit* item = field("edqtRewItemId2", PickerKind::Item);
    for (const char* text : {"0", "", "7"}) {
        item->setText(QString::fromUtf8(text));
        press(item);
        EXPECT_EQ(item->text(), QStringLiteral("25"));
    }
    // The text "0" reaches the search as an empty initial value, just like an empty field.
    EXPECT_EQ(asked, (QStringList{"", "", "7"}));
    QLineEdit* page = field("editPageText", PickerKind::Page, QStringLiteral("3"));
    // Page has no record search registered, so the press leaves the field untouched.
    press(page); // no search registered: nothing happens
    EXPECT_EQ(page->text(), QStringLiteral("3"));
}

TEST(PickerTable, EveryPickerHasItsDefinition)
{
    // The definition table is indexed by kind, so each entry must carry the kind of its own index.
    for (int k = 0; k < int(PickerKind::Count_); ++k)
        EXPECT_EQ(int(pickerDef(PickerKind(k)).kind), k);
}

// "All bits" is written in the column's own form: -1 only in a signed column, the all-bits
// value of the width in an unsigned one; without a known column the picker writes -1.
TEST_F(Pickers, MaskPickerWritesAllBitsInTheColumnsForm)
{
    QLineEdit* edit = field("edqtRequiredRaces", PickerKind::Races);
    writeCsv(QStringLiteral("Races.csv"), "1;HUMAN\n2;ORC\n");
    struct Case {
        const char* type;
        bool isUnsigned;
        bool known;
        const char* result;
    };
    // The field's "3" checks both listed items. With every listed item checked, OK writes the
    // all-bits value, for example 65535 for an unsigned smallint.
    const Case cases[] = {
        {"smallint", true, true, "65535"}, {"tinyint", true, true, "255"}, {"mediumint", true, true, "16777215"},
        {"int", true, true, "4294967295"}, {"int", false, true, "-1"},     {"smallint", true, false, "-1"},
    };
    for (const Case& c : cases) {
        QStringList asked;
        // The resolver receives the field's object name, once per opening, as the check on asked
        // shows.
        service->setColumnResolver([&](const QString& name) -> std::optional<orv::binding::ColumnType> {
            asked << name;
            if (!c.known)
                return std::nullopt;
            orv::binding::ColumnType t;
            t.dataType = QString::fromLatin1(c.type);
            t.kind = orv::binding::ColumnType::Kind::Integer;
            t.isUnsigned = c.isUnsigned;
            return t;
        });
        edit->setText(QStringLiteral("3"));
        press(edit);
        auto* form = shown<TUnitFlagsForm>("UnitFlagsForm");
        ASSERT_TRUE(form) << c.type;
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btOK")), Qt::LeftButton);
        settle();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.result)) << c.type << (c.isUnsigned ? " unsigned" : "");
        EXPECT_EQ(asked, QStringList{QStringLiteral("edqtRequiredRaces")});
    }
    // The resolver captures this loop's locals by reference, so it is removed before they go out
    // of scope.
    service->setColumnResolver(nullptr);
}
