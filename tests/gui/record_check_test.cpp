// The check of a record as edited, on the creature editor's Script page, in the real main
// window, offscreen, against a copy of the generated world with a small clean creature of its
// own: an edit that breaks a load check of the server gives its finding with the table, row and
// column; the untouched record gives none; a double click on a finding goes to the control of
// its column (a list's row selected); Execute asks when the check finds errors and runs nothing
// on No (a warning alone asks nothing); F7 checks from any page of the editor and the shortcut
// help lists it; the item, quest, game object, page text and fishing loot editors check their
// records as edited too.
#include "base/UserInteraction.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/ShortcutsForm.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "db/Query.h"
#include "editors/kit/ui/OpenableEditor.h"
#include "support/gui/ConnectedProgram.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QShortcut>
#include <QTest>
#include <QTreeWidget>

using namespace orv;
using test::scalar;

namespace {

constexpr int kEntry = 990001;     // the test's own creature, model and loot id
constexpr int kItem = 25;          // an item of the generated world
constexpr int kReference = 990002; // the test's own reference loot entry

class RecordCheckTest : public test::ConnectedProgramTest {
protected:
    void SetUp() override
    {
        test::ConnectedProgramTest::SetUp();
        // A creature the server loads without a word: a model with its model info, a loot row
        // of an item that exists, every other column at its default.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO creature_model_info (modelid, gender) VALUES (%1, 0)").arg(kEntry),
              QStringLiteral(
                  "INSERT INTO creature_template (entry, name, modelid_A, lootid) VALUES (%1, 'Checked', %1, %1)")
                  .arg(kEntry),
              QStringLiteral("INSERT INTO creature_loot_template (entry, item, ChanceOrQuestChance, groupid, "
                             "mincountOrRef, maxcount) "
                             "VALUES (%1, %2, 50, 0, 1, 1)")
                  .arg(kEntry)
                  .arg(kItem),
              // A reference loot entry a loot row may point at.
              QStringLiteral("INSERT INTO reference_loot_template (entry, item, ChanceOrQuestChance, groupid, "
                             "mincountOrRef, maxcount) "
                             "VALUES (%1, %2, 100, 0, 1, 1)")
                  .arg(kReference)
                  .arg(kItem)})
            db::Query(db(), sql);
        for (const auto& m : main().modules())
            if (auto* e = dynamic_cast<editors::OpenableEditor*>(m.get());
                e && e->kindNames().contains(QStringLiteral("creature")))
                editor = e;
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(
            guardAction([&] { editor->openRecordOfKind(QStringLiteral("creature"), QString::number(kEntry)); }));
        for (binding::ScriptPage* p : main().findChildren<binding::ScriptPage*>())
            if (editor->pageControl()->isAncestorOf(p))
                page = p;
        ASSERT_NE(page, nullptr);
        ui.clear();
    }

    // The findings listed: severity, table, row, column (message left out).
    QList<QStringList> listed() const
    {
        QList<QStringList> out;
        QTreeWidget* list = page->findingsList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << QStringList{list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1),
                               list->topLevelItem(i)->text(2), list->topLevelItem(i)->text(3)};
        return out;
    }

    void setEditor(const QString& name, const QString& text)
    {
        binding::WidgetEditorSet editors(editor->pageControl());
        ASSERT_TRUE(editors.names().contains(name)) << name.toStdString();
        editors.setText(name, text);
    }

    // The loot row made a reference to the test's reference entry with a quest chance: the
    // server loads it and warns that the quest chance counts as a plain one.
    void makeLootAQuestChanceReference()
    {
        setLootCell(QStringLiteral("mincountOrRef"), QString::number(-kReference));
        setLootCell(QStringLiteral("ChanceOrQuestChance"), QStringLiteral("-50"));
    }

    void setLootCell(const QString& column, const QString& text)
    {
        auto* list = main().findChild<binding::RowListView*>(QStringLiteral("lvcoCreatureLoot"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rows().rowCount(), 1);
        const int c = int(list->rows().captions().indexOf(column));
        ASSERT_GE(c, 0);
        QStringList cells = list->rows().row(0);
        cells[c] = text;
        list->rows().setCells(0, cells);
    }

    editors::OpenableEditor* editor = nullptr;
    binding::ScriptPage* page = nullptr;
};

} // namespace

TEST_F(RecordCheckTest, AnEditThatBreaksALoadCheckGivesItsFindingAndTheUntouchedRecordNone)
{
    struct Case {
        const char* what;
        const char* editor;     // a template editor set to `value`; nullptr: the loot row's cell
        const char* lootColumn; // "reference": the row made a reference with a quest chance
        const char* value;
        QList<QStringList> findings;
    };
    const QString entry = QStringLiteral("entry=%1").arg(kEntry);
    const QString lootRow = QStringLiteral("entry=%1, item=%2").arg(kEntry);
    const Case cases[] = {
        {"untouched", nullptr, nullptr, nullptr, {}},
        {"movement type out of range",
         "edctMovementType",
         nullptr,
         "3",
         {{"error", "creature_template", entry, "MovementType"}}},
        {"movement type at its highest", "edctMovementType", nullptr, "2", {}},
        {"equipment that does not exist",
         "edctequipment_id",
         nullptr,
         "990777",
         {{"error", "creature_template", entry, "equipment_id"}}},
        {"inhabit type zero", "edctInhabitType", nullptr, "0", {{"error", "creature_template", entry, "InhabitType"}}},
        // The server skips the row; the creature's only loot row gone, its loot id names nothing.
        {"loot item that does not exist",
         nullptr,
         "item",
         "990999",
         {{"error", "creature_loot_template", lootRow.arg(990999), "item"},
          {"error", "creature_template", entry, "lootid"}}},
        {"loot max count below the min count",
         nullptr,
         "maxcount",
         "0",
         {{"error", "creature_loot_template", lootRow.arg(kItem), "maxcount"},
          {"error", "creature_template", entry, "lootid"}}},
        {"loot group beyond the last",
         nullptr,
         "groupid",
         "128",
         {{"error", "creature_loot_template", lootRow.arg(kItem), "groupid"},
          {"error", "creature_template", entry, "lootid"}}},
        {"loot max count equal to the min count", nullptr, "maxcount", "1", {}},
        {"loot row a reference with a quest chance",
         nullptr,
         "reference",
         nullptr,
         {{"warning", "creature_loot_template", lootRow.arg(kItem), "ChanceOrQuestChance"}}},
        {"loot row a reference with a plain chance", nullptr, "mincountOrRef", "-990002", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.answers = {Answer::Yes}; // the edits of the case before are discarded
        ASSERT_TRUE(
            guardAction([&] { editor->openRecordOfKind(QStringLiteral("creature"), QString::number(kEntry)); }));
        if (c.editor)
            setEditor(QString::fromLatin1(c.editor), QString::fromLatin1(c.value));
        else if (c.lootColumn && QLatin1String(c.lootColumn) == QLatin1String("reference"))
            makeLootAQuestChanceReference();
        else if (c.lootColumn)
            setLootCell(QString::fromLatin1(c.lootColumn), QString::fromLatin1(c.value));
        ASSERT_FALSE(page->checkButton()->isHidden());
        ui.clear();
        page->checkButton()->click();
        EXPECT_TRUE(ui.shown.isEmpty()) << "no error, no question";
        EXPECT_EQ(listed(), c.findings);
    }
}

TEST_F(RecordCheckTest, ADoubleClickOnAFindingGoesToTheControlOfItsColumn)
{
    struct Case {
        const char* editor; // a template editor set to `value`; nullptr: the loot row's cell
        const char* lootColumn;
        const char* value;
        const char* control; // where the first finding goes
        bool lootRowSelected;
    };
    const Case cases[] = {
        {"edctMovementType", nullptr, "5", "edctMovementType", false},
        {"edctequipment_id", nullptr, "990777", "edctequipment_id", false},
        {nullptr, "item", "990999", "edcoitem", true}, // the loot row's editor, its row selected
    };
    main().show();
    main().activateWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        ui.answers = {Answer::Yes};
        ASSERT_TRUE(
            guardAction([&] { editor->openRecordOfKind(QStringLiteral("creature"), QString::number(kEntry)); }));
        if (c.editor)
            setEditor(QString::fromLatin1(c.editor), QString::fromLatin1(c.value));
        else
            setLootCell(QString::fromLatin1(c.lootColumn), QString::fromLatin1(c.value));
        auto* loot = main().findChild<binding::RowListView*>(QStringLiteral("lvcoCreatureLoot"));
        ASSERT_NE(loot, nullptr);
        loot->selectRow(-1);
        for (QWidget* p = page; p && p != editor->pageControl(); p = p->parentWidget()) // the Script page shown
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(p);
        page->checkButton()->click();
        QTreeWidget* list = page->findingsList();
        ASSERT_GE(list->topLevelItemCount(), 1);
        auto* control = main().findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        ASSERT_FALSE(control->isVisibleTo(&main())) << "the Script page is shown, not the control's";
        Q_EMIT list->itemDoubleClicked(list->topLevelItem(0), 0);
        QApplication::processEvents();
        EXPECT_TRUE(control->isVisibleTo(&main())) << "its page is shown";
        EXPECT_TRUE(control->hasFocus());
        EXPECT_EQ(loot->rows().currentRow(), c.lootRowSelected ? 0 : -1);
    }
}

TEST_F(RecordCheckTest, ExecuteAsksWhenTheCheckFindsErrorsAndRunsNothingOnNo)
{
    const QString stored = QStringLiteral("SELECT MovementType FROM creature_template WHERE entry = %1").arg(kEntry);
    const QString update =
        QStringLiteral("UPDATE `creature_template` SET `MovementType` = %2 WHERE `entry` = %1;\r\n").arg(kEntry);
    struct Case {
        const char* what;
        const char* movementType; // as edited, and as the script writes it
        bool lootWarning;         // the loot row edited to give a warning
        QList<Answer> answers;    // the check's question (when asked), then the execution's
        bool asked;
        bool ran;
    };
    const Case cases[] = {
        {"an error, answered No", "4", false, {Answer::No}, true, false},
        {"an error, answered Yes", "4", false, {Answer::Yes, Answer::Yes}, true, true},
        {"no error", "1", false, {Answer::Yes}, false, true},
        {"a warning only", "2", true, {Answer::Yes}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::Query(db(), QStringLiteral("UPDATE creature_template SET MovementType = 0 WHERE entry = %1").arg(kEntry));
        ui.answers = {Answer::Yes};
        ASSERT_TRUE(
            guardAction([&] { editor->openRecordOfKind(QStringLiteral("creature"), QString::number(kEntry)); }));
        setEditor(QStringLiteral("edctMovementType"), QString::fromLatin1(c.movementType));
        if (c.lootWarning)
            makeLootAQuestChanceReference();
        page->setScript(update.arg(QString::fromLatin1(c.movementType)));
        ui.clear();
        ui.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(page->executeScript(), c.ran);
        const bool asked = !ui.shown.empty() && ui.shown.front().kind == QLatin1String("yesno");
        EXPECT_EQ(asked, c.asked);
        if (asked) {
            EXPECT_TRUE(ui.shown.front().text.contains(QLatin1String(" 1 error")))
                << ui.shown.front().text.toStdString();
        }
        EXPECT_EQ(scalar(db(), stored), c.ran ? QString::fromLatin1(c.movementType) : QStringLiteral("0"));
    }
}

TEST_F(RecordCheckTest, F7OnAnyPageOfTheEditorChecksAndTheShortcutHelpListsIt)
{
    main().show();
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    setEditor(QStringLiteral("edctMovementType"), QStringLiteral("6"));
    auto* control = main().findChild<QWidget*>(QStringLiteral("edctMovementType"));
    ASSERT_NE(control, nullptr);
    for (QWidget* p = control; p && p != editor->pageControl(); p = p->parentWidget()) // its page shown
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(p);
    control->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(control->hasFocus());
    // The editor's F7: on its outermost page, so it works from every page of the editor.
    QShortcut* key = nullptr;
    for (QShortcut* sc : main().findChildren<QShortcut*>(QStringLiteral("scCheckRecord")))
        if (qobject_cast<QWidget*>(sc->parent())->isAncestorOf(control))
            key = sc;
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(key->context(), Qt::WidgetWithChildrenShortcut);
    Q_EMIT key->activated();
    QApplication::processEvents();
    EXPECT_TRUE(page->isVisibleTo(&main())) << "the Script page comes forward";
    EXPECT_EQ(page->findingsList()->topLevelItemCount(), 1);

    bool listed = false;
    for (const app::ShortcutEntry& e : app::shortcutsOf(&main()))
        listed = listed || (e.keys == QLatin1String("F7") && e.action == QLatin1String("Check the record as edited"));
    EXPECT_TRUE(listed);
}

TEST_F(RecordCheckTest, EveryEditorChecksItsRecordAsEdited)
{
    struct Case {
        const char* kind;
        const char* keyQuery; // the record opened, from the generated world
        const char* editor;   // an editor set to `value`, or
        const char* list;     // the first row of this list, its cell of `column`
        const char* column;
        const char* value;
        const char* table; // a finding expected on this table's column `column`
    };
    const Case cases[] = {
        {"item", "SELECT MIN(entry) FROM item_template", "editQuality", nullptr, "Quality", "9", "item_template"},
        {"quest", "SELECT MIN(entry) FROM quest_template", "edqtMethod", nullptr, "Method", "5", "quest_template"},
        {"gameobject", "SELECT MIN(entry) FROM gameobject_template WHERE type = 3", "edgtdata3", nullptr, "data3", "5",
         "gameobject_template"},
        {"pagetext", "SELECT MIN(entry) FROM page_text", "edptnext_page", nullptr, "next_page", "990555", "page_text"},
        {"fishingloot", "SELECT MIN(entry) FROM fishing_loot_template", nullptr, "lvotFishingLoot", "item", "990999",
         "fishing_loot_template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        editors::OpenableEditor* other = nullptr;
        for (const auto& m : main().modules())
            if (auto* e = dynamic_cast<editors::OpenableEditor*>(m.get());
                e && e->kindNames().contains(QLatin1String(c.kind)))
                other = e;
        ASSERT_NE(other, nullptr);
        const QString key = scalar(db(), QString::fromLatin1(c.keyQuery));
        ASSERT_FALSE(key.isEmpty());
        ui.answers = {Answer::Yes};
        ASSERT_TRUE(guardAction([&] { other->openRecordOfKind(QString::fromLatin1(c.kind), key); }));
        binding::ScriptPage* script = nullptr;
        for (binding::ScriptPage* p : main().findChildren<binding::ScriptPage*>())
            if (other->pageControl()->isAncestorOf(p))
                script = p;
        ASSERT_NE(script, nullptr);
        if (c.editor) {
            binding::WidgetEditorSet editors(other->pageControl());
            ASSERT_TRUE(editors.names().contains(QLatin1String(c.editor)));
            editors.setText(QString::fromLatin1(c.editor), QString::fromLatin1(c.value));
        } else {
            auto* list = main().findChild<binding::RowListView*>(QString::fromLatin1(c.list));
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->rows().rowCount(), 0);
            const int col = int(list->rows().captions().indexOf(QLatin1String(c.column)));
            ASSERT_GE(col, 0);
            QStringList cells = list->rows().row(0);
            cells[col] = QString::fromLatin1(c.value);
            list->rows().setCells(0, cells);
        }
        ASSERT_FALSE(script->checkButton()->isHidden());
        script->checkButton()->click();
        QStringList found;
        for (int i = 0; i < script->findingsList()->topLevelItemCount(); ++i)
            found << script->findingsList()->topLevelItem(i)->text(1) + QLatin1Char('.')
                    + script->findingsList()->topLevelItem(i)->text(3);
        EXPECT_TRUE(found.contains(QLatin1String(c.table) + QLatin1Char('.') + QLatin1String(c.column)))
            << found.join(QLatin1Char(' ')).toStdString();
    }
}
