// The record model without widgets: the value as loaded stays exactly as read while the value
// as edited changes (NULL, a memo's CR LF, a check box over a value other than 0 and 1), what
// the model is given is announced to its view while what the view stores is not, and the
// edit mark reads the model.
#include "base/OrvError.h"
#include "binding/EditorState.h"
#include "binding/RecordModel.h"
#include "binding/RowListScripts.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>
#include <functional>

using namespace orv::binding;

namespace {

// Builds two text editors, a memo and a check, then records for each what was loaded as {shown,
// stored, storedNull}. The sub name is loaded as NULL. The check is loaded showing "1" over a
// stored "2".
struct Loaded {
    RecordModel record;
    Loaded()
    {
        record.addText(QStringLiteral("edctName"), QStringLiteral("Guard"));
        record.addText(QStringLiteral("edctSubName"));
        // The memo is added with its kind given explicitly; the other texts use addText's default
        // kind.
        record.addText(QStringLiteral("mectNote"), QStringLiteral("one\r\ntwo"), EditorKind::Memo);
        record.addCheck(QStringLiteral("cbctRacialLeader"), true);
        record.setLoaded(QStringLiteral("edctName"), {QStringLiteral("Guard"), QStringLiteral("Guard"), false});
        record.setLoaded(QStringLiteral("edctSubName"), {QString(), QString(), true});
        record.setLoaded(QStringLiteral("mectNote"),
                         {QStringLiteral("one\r\ntwo"), QStringLiteral("one\r\ntwo"), false});
        // The stored 2 is not a plain 0 or 1, yet the check box shows checked.
        record.setLoaded(QStringLiteral("cbctRacialLeader"), {QStringLiteral("1"), QStringLiteral("2"), false});
    }
};

} // namespace

TEST(RecordModel, KeepsTheValueAsLoadedApartFromTheValueAsEdited)
{
    // The expected edited value and the loaded value that the edit must leave untouched.
    struct Case {
        const char* name;
        std::function<void(RecordModel&)> edit;
        QString edited;     // text, or "1"/"0" for the check
        LoadedValue loaded; // unchanged by the edit
    };
    const Case cases[] = {
        {"edctName",
         [](RecordModel& r) { r.setText(QStringLiteral("edctName"), QStringLiteral("Captain")); },
         QStringLiteral("Captain"),
         {QStringLiteral("Guard"), QStringLiteral("Guard"), false}},
        {"edctSubName",
         [](RecordModel& r) { r.setText(QStringLiteral("edctSubName"), QStringLiteral("x")); },
         QStringLiteral("x"),
         {QString(), QString(), true}},
        // The memo's line breaks are kept as given, CR LF and a lone LF alike.
        {"mectNote",
         [](RecordModel& r) { r.setText(QStringLiteral("mectNote"), QStringLiteral("one\r\ntwo\nthree")); },
         QStringLiteral("one\r\ntwo\nthree"),
         {QStringLiteral("one\r\ntwo"), QStringLiteral("one\r\ntwo"), false}},
        // A check box over 2 shows checked; unchecking it leaves the 2 it was loaded with.
        {"cbctRacialLeader",
         [](RecordModel& r) { r.setChecked(QStringLiteral("cbctRacialLeader"), false); },
         QStringLiteral("0"),
         {QStringLiteral("1"), QStringLiteral("2"), false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Loaded for each case keeps one case's edit from reaching the next.
        Loaded l;
        const QString name = QString::fromLatin1(c.name);
        c.edit(l.record);
        // Checks are compared as "1" or "0" derived from isChecked, while other editors are
        // compared by their text.
        const QString edited =
            l.record.isCheck(name) ? QString::number(l.record.isChecked(name) ? 1 : 0) : l.record.text(name);
        EXPECT_EQ(edited, c.edited);
        // The lookup uses the upper-cased name, so loaded values are found by name regardless of
        // case.
        const std::optional<LoadedValue> loaded = l.record.loaded(name.toUpper());
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->shown, c.loaded.shown);
        EXPECT_EQ(loaded->stored, c.loaded.stored);
        EXPECT_EQ(loaded->storedNull, c.loaded.storedNull);
    }
}

// forgetLoaded drops only the loaded value, while remove drops the editor itself. Afterwards kind
// reports None and names() lists the remaining editors in the order they were added.
TEST(RecordModel, ForgettingTheLoadedValueLeavesTheEditedOne)
{
    Loaded l;
    l.record.forgetLoaded(QStringLiteral("edctSubName"));
    EXPECT_FALSE(l.record.loaded(QStringLiteral("edctSubName")).has_value());
    EXPECT_TRUE(l.record.loaded(QStringLiteral("edctName")).has_value());
    l.record.remove(QStringLiteral("edctName"));
    EXPECT_EQ(l.record.kind(QStringLiteral("edctName")), EditorKind::None);
    EXPECT_FALSE(l.record.loaded(QStringLiteral("edctName")).has_value());
    EXPECT_EQ(l.record.names(), (QStringList{"edctSubName", "mectNote", "cbctRacialLeader"}));
}

// setText and setChecked call the observer with the editor's name. storeText and storeChecked
// change the value just as well but call no observer.
TEST(RecordModel, AnnouncesWhatItIsGivenButNotWhatTheViewStores)
{
    Loaded l;
    QStringList announced;
    l.record.setObserver([&](const QString& name) { announced << name; });
    l.record.setText(QStringLiteral("edctName"), QStringLiteral("Captain"));
    l.record.setChecked(QStringLiteral("cbctRacialLeader"), false);
    l.record.storeText(QStringLiteral("mectNote"), QStringLiteral("typed"));
    l.record.storeChecked(QStringLiteral("cbctRacialLeader"), true);
    EXPECT_EQ(announced, (QStringList{"edctName", "cbctRacialLeader"}));
    EXPECT_EQ(l.record.text(QStringLiteral("mectNote")), QStringLiteral("typed"));
    EXPECT_TRUE(l.record.isChecked(QStringLiteral("cbctRacialLeader")));
    // An editor it does not hold is refused, not added.
    EXPECT_THROW(l.record.setText(QStringLiteral("edctNone"), QStringLiteral("x")), orv::OrvError);
}

// addList creates a list with the given column count, keeps it and returns a reference. attachList
// only records a pointer to a list held elsewhere, which must outlive that registration; here
// viewRows lives on the stack. Lookups ignore case, and removeList makes list() return nullptr.
TEST(RecordModel, HoldsRowListsItOwnsAndListsItsViewsOwn)
{
    RecordModel record;
    RowList& loot = record.addList(QStringLiteral("lvcoLoot"), 2);
    loot.appendRow({QStringLiteral("25"), QStringLiteral("100")});
    RowList viewRows(3);
    record.attachList(QStringLiteral("lvcvVendor"), &viewRows);
    EXPECT_EQ(record.list(QStringLiteral("LVCOLOOT")), &loot);
    EXPECT_EQ(record.list(QStringLiteral("lvcvVendor")), &viewRows);
    EXPECT_EQ(record.listNames(), (QStringList{"lvcoLoot", "lvcvVendor"}));
    record.removeList(QStringLiteral("lvcvVendor"));
    EXPECT_EQ(record.list(QStringLiteral("lvcvVendor")), nullptr);
    EXPECT_EQ(record.listNames(), QStringList{"lvcoLoot"});
}

TEST(RecordModel, TheEditMarkReadsTheModel)
{
    Loaded l;
    l.record.addList(QStringLiteral("lvcoLoot"), 2).appendRow({QStringLiteral("25"), QStringLiteral("100")});
    // Scope holds the editor name prefixes to watch, the list names to watch, and an empty third
    // set.
    const EditorState::Scope scope{
        {QStringLiteral("edct"), QStringLiteral("mect"), QStringLiteral("cbct")}, {QStringLiteral("lvcoLoot")}, {}};
    // The snapshot is taken from current values, so capture right after loading gives no changed
    // names.
    const EditorState clean = EditorState::capture(l.record, scope);
    EXPECT_TRUE(clean.changedNames(l.record).isEmpty());
    l.record.setChecked(QStringLiteral("cbctRacialLeader"), false);
    l.record.setText(QStringLiteral("mectNote"), QStringLiteral("one\r\ntwo!"));
    l.record.list(QStringLiteral("lvcoLoot"))->appendRow({QStringLiteral("26"), QStringLiteral("5")});
    QStringList changed = clean.changedNames(l.record);
    changed.sort(Qt::CaseInsensitive);
    // Changed names come back lower-cased and in no relied-upon order, hence the case-insensitive
    // sort before comparing.
    EXPECT_EQ(changed, (QStringList{"cbctracialleader", "lvcoloot", "mectnote"}));
    // Undone by hand, the edit no longer counts.
    l.record.setChecked(QStringLiteral("cbctRacialLeader"), true);
    l.record.setText(QStringLiteral("mectNote"), QStringLiteral("one\r\ntwo"));
    // Removing row 1 drops the appended row. Since changedNames compares contents with the
    // snapshot, the restored list and values count as unchanged.
    l.record.list(QStringLiteral("lvcoLoot"))->removeRow(1);
    EXPECT_TRUE(clean.changedNames(l.record).isEmpty());
}

// showListRow copies the current row into editors named prefix plus column, so "edco" and "item"
// give edcoitem. addListRow reads those editors back into a new row.
TEST(RecordModel, ARowListRowIsShownInAndTakenFromTheModel)
{
    RecordModel record;
    record.addText(QStringLiteral("edcoentry"));
    record.addText(QStringLiteral("edcoitem"));
    RowList& loot = record.addList(QStringLiteral("lvcoLoot"), 2);
    const QStringList columns{QStringLiteral("entry"), QStringLiteral("item")};
    loot.appendRow({QStringLiteral("25"), QStringLiteral("100")});
    // Without a current row, showListRow would have no row to show.
    loot.setCurrentRow(0);
    showListRow(record, QStringLiteral("edco"), loot, columns);
    EXPECT_EQ(record.text(QStringLiteral("edcoitem")), QStringLiteral("100"));
    record.setText(QStringLiteral("edcoitem"), QStringLiteral("101"));
    // The edited values are appended as a second row; row 0 keeps 25 and 100.
    addListRow(record, QStringLiteral("edco"), loot, columns);
    ASSERT_EQ(loot.rowCount(), 2);
    EXPECT_EQ(loot.row(1), (QStringList{"25", "101"}));
}
