// The entity search dialogs offscreen on the generated world, driven by control name: presets
// and results of each dialog (also through the modal pick()), the list of every row for empty
// filters, text filters with quotes and backslashes, a wrong id, double-clicks, the web
// links and the site menu, Edit opening the entity's editor page, and the item-loot viewer.
// Pictures of the dialogs go to the temporary folder for a look.
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/DataModule.h"
#include "app/ui/MainForm.h"
#include "binding/ui/RowListView.h"
#include "db/Query.h"
#include "dialogs/LootedFrom.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "dialogs/ui/ItemLootForm.h"
#include "dialogs/ui/SearchDialogs.h"
#include "dialogs/ui/SearchDialogsModule.h"
#include "lookup/ui/PickerService.h"
#include "support/gui/DialogAnswer.h"
#include "support/TestDb.h"
#include "translate/Translate.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orv;
using namespace orv::dialogs;

namespace {

// Finds a named child of type T. A miss is recorded as a test failure naming the child, and null
// is returned.
template<class T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

using test::scalar;

// Collects the first cell of every row, which is the caption the dialogs hand back.
QStringList captions(binding::RowListView* lv)
{
    QStringList out;
    for (int r = 0; r < lv->rows().rowCount(); ++r)
        out << lv->rows().cell(r, 0);
    return out;
}

// Runs `act` on the dialog that is modal next, once it shows.
void whenModalShows(std::function<void(QWidget*)> act)
{
    test::answerNextModal(std::move(act));
}

// Clicks `button` of the dialog that is modal next.
void whenModalShows(const char* button)
{
    // The name is copied into the callback, which runs later when the dialog shows.
    const QString name = QString::fromLatin1(button);
    whenModalShows([name](QWidget* w) {
        // The button is clicked only if it exists. The visibility check below then covers a button
        // that is missing or that did not close the dialog.
        if (auto* b = w->findChild<QPushButton*>(name))
            b->click();
        if (w->isVisible()) // the button did not close it: end the test's wait anyway
            w->findChild<QPushButton*>(QStringLiteral("btCancel"))->click();
    });
}

// Fixture with a JSON settings store in a temporary folder, default app settings and the recording
// interaction. It also holds a connection to the generated world database.
class SearchDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<settings::SettingsStore>(dir.path() + QStringLiteral("/settings.json"));
        settings::installStore(store.get());
        // The global settings are reset, so every test starts from the defaults whatever an
        // earlier test changed.
        settings::appSettings() = settings::AppSettings();
        setInteraction(&ui);
    }
    void TearDown() override
    {
        setInteraction(nullptr);
        // Both globals are uninstalled here, before the store and the folder members are
        // destroyed.
        settings::installStore(nullptr);
    }
    // Returns the smallest entry of `table` as text. The name is put between backticks unescaped,
    // so only fixed table names are passed.
    QString firstEntry(const char* table)
    {
        return scalar(*conn, QStringLiteral("SELECT MIN(entry) FROM `%1`").arg(QString::fromLatin1(table)));
    }

    QTemporaryDir dir;
    std::unique_ptr<settings::SettingsStore> store;
    RecordingInteraction ui;
    // This member initialiser runs before SetUp, so the connection exists when a test body starts.
    std::unique_ptr<db::Connection> conn = test::connect(test::genWorldDb());
};

} // namespace

TEST_F(SearchDialogs, ItemPresetAndResult)
{
    const QString item = firstEntry("item_template");
    // An empty preset and "0" both mean no search: no rows, an empty id edit and OK disabled.
    for (const QString& preset : {QString(), QStringLiteral("0")}) {
        TItemForm form(*conn);
        form.preset(preset);
        EXPECT_EQ(form.list()->rows().rowCount(), 0) << "no search for '" << preset.toStdString() << "'";
        EXPECT_EQ(child<QLineEdit>(&form, "edItemID")->text(), QString());
        EXPECT_FALSE(child<QPushButton>(&form, "btOK")->isEnabled());
    }

    TItemForm form(*conn);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Item"));
    // The preset fills the id edit, lists the single matching row and selects it. That enables OK,
    // the site buttons and Loot.
    form.preset(item);
    EXPECT_EQ(child<QLineEdit>(&form, "edItemID")->text(), item);
    EXPECT_EQ(captions(child<binding::RowListView>(&form, "lvItem")), QStringList{item});
    EXPECT_EQ(form.list()->selectedRow(), 0);
    for (const char* b : {"btOK", "btBrowseSite", "btLoot", "btBrowseItemPopup"})
        EXPECT_TRUE(child<QAbstractButton>(&form, b)->isEnabled()) << b;
    EXPECT_EQ(form.list()->rows().cell(0, 1),
              scalar(*conn, QStringLiteral("SELECT name FROM item_template WHERE entry=%1").arg(item)));

    // Through the modal entry point: OK returns the caption, Cancel nothing.
    whenModalShows("btOK");
    EXPECT_EQ(TItemForm::pick(nullptr, *conn, item), item);
    whenModalShows("btCancel");
    // Cancel makes `pick` return nothing.
    EXPECT_EQ(TItemForm::pick(nullptr, *conn, item), std::nullopt);
}

TEST_F(SearchDialogs, CreatureOrGOPresetChoosesTheKind)
{
    const QString go = firstEntry("gameobject_template");
    const QString creature = firstEntry("creature_template");
    {
        TCreatureOrGOForm form(*conn);
        // A leading '-' selects the game object choice. The id edit shows the positive entry,
        // while the row's caption keeps the minus.
        form.preset(QStringLiteral("-") + go);
        EXPECT_TRUE(child<QRadioButton>(&form, "rgCreatureOrGO1")->isChecked()) << "gameobject";
        EXPECT_EQ(child<QLineEdit>(&form, "edID")->text(), go);
        EXPECT_EQ(captions(child<binding::RowListView>(&form, "lvCreatureOrGO")),
                  QStringList{QStringLiteral("-") + go});

        // BrowseSite opens the game object's page for the positive entry.
        child<QPushButton>(&form, "btBrowseSite")->click();
        EXPECT_EQ(ui.openedUrls,
                  QStringList{host::siteUrl(settings::appSettings().site, EntityKind::GameObject, go.toLongLong())});
    }
    {
        TCreatureOrGOForm form(*conn);
        // "0" selects the creature choice and searches nothing. A positive preset that follows
        // lists the creature.
        form.preset(QStringLiteral("0"));
        EXPECT_TRUE(child<QRadioButton>(&form, "rgCreatureOrGO0")->isChecked());
        EXPECT_EQ(form.list()->rows().rowCount(), 0);
        form.preset(creature);
        EXPECT_EQ(captions(form.list()), QStringList{creature});
    }
    whenModalShows("btOK");
    // `pick` returns the signed caption of the game object.
    EXPECT_EQ(TCreatureOrGOForm::pick(nullptr, *conn, QStringLiteral("-") + go), QStringLiteral("-") + go);
}

TEST_F(SearchDialogs, QuesterListsEveryRowAndReturnsKindAndId)
{
    TWhoQuestForm form(*conn);
    // The title is expected with a trailing space.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quester "));
    auto* lv = child<binding::RowListView>(&form, "lvWho");
    const char* tables[] = {"creature_template", "gameobject_template", "item_template"};
    // For each kind, searching with an empty id lists every row of the matching table and selects
    // the first.
    for (int kind = 0; kind < 3; ++kind) {
        form.setKindIndex(kind);
        child<QPushButton>(&form, "btSearch")->click();
        EXPECT_EQ(QString::number(lv->rows().rowCount()),
                  scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(QString::fromLatin1(tables[kind]))))
            << tables[kind];
        EXPECT_EQ(lv->selectedRow(), 0);
    }

    const QString go = firstEntry("gameobject_template");
    TWhoQuestForm preset(*conn);
    // The preset has the form "kind,id". It checks the matching radio button, and `picked()` gives
    // the same reference back.
    preset.preset(QStringLiteral("gameobject,") + go);
    EXPECT_TRUE(child<QRadioButton>(&preset, "rgTypeOfWho1")->isChecked());
    EXPECT_EQ(child<QLineEdit>(&preset, "edWhoID")->text(), go);
    ASSERT_TRUE(preset.picked());
    EXPECT_EQ(preset.picked()->reference(), QStringLiteral("gameobject,") + go);

    // An unknown kind leaves the choice; the id is searched in the chosen table.
    const QString item = firstEntry("item_template");
    preset.setKindIndex(2);
    preset.preset(QStringLiteral("npc,") + item);
    EXPECT_TRUE(child<QRadioButton>(&preset, "rgTypeOfWho2")->isChecked());
    EXPECT_EQ(captions(preset.list()), QStringList{item});

    whenModalShows("btOK");
    // The modal `pick` returns the kind and the id as separate fields.
    const std::optional<QuesterPick> picked = TWhoQuestForm::pick(nullptr, *conn, QStringLiteral("item,") + item);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->kind, EntityKind::Item);
    EXPECT_EQ(picked->id, item);

    // Shown without rows: the id edit has the focus.
    TWhoQuestForm empty(*conn);
    empty.show();
    EXPECT_EQ(empty.focusWidget(), child<QLineEdit>(&empty, "edWhoID"));
}

TEST_F(SearchDialogs, TextFiltersWithQuotesAndBackslashesAreSafe)
{
    // Every name of the table; a typed text without blanks must find exactly the names that
    // contain it (letter case ignored, as the server's collation does).
    QList<QPair<QString, QString>> names;
    {
        db::Query q(*conn, QStringLiteral("SELECT entry, name FROM item_template"));
        while (q.next())
            names.append({q.text(0), q.text(1)});
    }
    TItemForm form(*conn);
    auto* text = child<QLineEdit>(&form, "edItemName");
    // Each text mixes backslashes and quotes that would break an unescaped LIKE or string literal.
    for (const QString& typed : {QStringLiteral("\\"), QStringLiteral("\\'"), QStringLiteral("backslash\\"),
                                 QStringLiteral("\\\\"), QStringLiteral("king's"), QStringLiteral("'")}) {
        QSet<QString> expected;
        for (const auto& n : names)
            if (n.second.contains(typed, Qt::CaseInsensitive))
                expected.insert(n.first);
        text->setText(typed);
        EXPECT_TRUE(form.search()) << typed.toStdString();
        const QStringList got = captions(form.list());
        // The results are compared as sets, because their order is not part of the check.
        EXPECT_EQ(QSet<QString>(got.begin(), got.end()), expected) << typed.toStdString();
        // Every typed text must have matches, otherwise the set comparison would prove nothing.
        EXPECT_FALSE(expected.isEmpty()) << "the generated world names such items: " << typed.toStdString();
    }
    // Text that would end a plain literal early finds nothing and fails nothing.
    text->setText(QStringLiteral("x\\' OR '1'='1"));
    EXPECT_TRUE(form.search());
    EXPECT_EQ(form.list()->rows().rowCount(), 0);
    // Neither message nor error was shown.
    EXPECT_TRUE(ui.shown.isEmpty());

    // A wrong id is inserted as typed: the server's error is shown and the rows stay.
    text->clear();
    form.idEdit()->setText(firstEntry("item_template"));
    ASSERT_TRUE(form.search());
    // "abc" as an id makes the search fail. The error text contains it, and the one row from the
    // previous search stays.
    form.idEdit()->setText(QStringLiteral("abc"));
    EXPECT_FALSE(form.search());
    EXPECT_TRUE(ui.lastText(QStringLiteral("error")).contains(QStringLiteral("abc"))) << ui.lastText().toStdString();
    EXPECT_EQ(form.list()->rows().rowCount(), 1);

    // The page text dialog matches its `text` column.
    TItemPageForm pages(*conn);
    child<QLineEdit>(&pages, "edText")->setText(QStringLiteral("king's"));
    child<QPushButton>(&pages, "btSearch")->click();
    // The expected count comes from LOCATE on the same text, with its quote doubled in the
    // literal.
    EXPECT_EQ(
        pages.list()->rows().rowCount(),
        scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM page_text WHERE LOCATE('king''s', text) > 0")).toInt());
    EXPECT_GT(pages.list()->rows().rowCount(), 0);
    // The third cell (NextPage) of the first row is empty.
    EXPECT_EQ(pages.list()->rows().cell(0, 2), QString()) << "NextPage stays empty";
}

TEST_F(SearchDialogs, DoubleClickClosesOnlyOnARow)
{
    TItemPageForm form(*conn);
    form.preset(firstEntry("page_text"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* lv = child<binding::RowListView>(&form, "lvPageItem");
    ASSERT_EQ(lv->rows().rowCount(), 1);
    form.grab().save(QDir::tempPath() + QStringLiteral("/orvane-itempageform.png"));
    // The point 4 px above the viewport's bottom lies below the only row, so the double-click
    // neither closes nor accepts the dialog.
    QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, QPoint(20, lv->viewport()->height() - 4));
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);

    const QRect row = lv->visualRect(lv->model()->index(0, 0));
    // A double-click on the row's centre accepts and hides the dialog.
    QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(SearchDialogs, SiteMenuOfEachDialog)
{
    const QString creature = firstEntry("creature_template");
    const QString item = firstEntry("item_template");
    TWhoQuestForm who(*conn);
    who.preset(QStringLiteral("creature,") + creature);
    TItemForm items(*conn);
    items.preset(item);
    TCreatureOrGOForm cgo(*conn);
    cgo.preset(creature);
    struct Case {
        EntitySearchForm* form;
        const char* button;
        EntityKind kind;
        QString id;
    };
    // For each dialog, the popup button shows the site menu. Each site action then opens that
    // site's URL for the selected row's kind and id, in menu order.
    for (const Case& c : {Case{&who, "btBrowseQuesterPopup", EntityKind::Creature, creature},
                          Case{&items, "btBrowseItemPopup", EntityKind::Item, item},
                          Case{&cgo, "btBrowseCreatureOrGOPopup", EntityKind::Creature, creature}}) {
        // `clear` empties `openedUrls` between the dialogs.
        ui.clear();
        auto* menu = c.form->findChild<QMenu*>(QStringLiteral("pmBrowseSite"));
        ASSERT_NE(menu, nullptr);
        child<QToolButton>(c.form, c.button)->click();
        EXPECT_TRUE(menu->isVisible()) << c.button;
        menu->close();
        QStringList expected;
        for (int s = 0; s < host::kSiteCount; ++s) {
            const settings::Site site = host::siteFromInt(s);
            // The site actions are found by the name "pm" followed by the site's name.
            child<QAction>(c.form, ("pm" + host::siteName(site)).toLatin1().constData())->trigger();
            expected << host::siteUrl(site, c.kind, c.id.toLongLong());
        }
        EXPECT_EQ(ui.openedUrls, expected) << c.button;
    }
    // A look at the dialogs.
    who.grab().save(QDir::tempPath() + QStringLiteral("/orvane-whoquestform.png"));
    cgo.grab().save(QDir::tempPath() + QStringLiteral("/orvane-creatureorgoform.png"));
    // Without a selected row the menu opens nothing.
    ui.clear();
    // A form with no preset has no selected row, so a site action opens nothing.
    TItemForm none(*conn);
    child<QAction>(&none, "pmwowhead")->trigger();
    EXPECT_TRUE(ui.openedUrls.isEmpty());
}

TEST_F(SearchDialogs, EditOpensTheEntityInItsEditorPage)
{
    const QString programDir = dir.path() + QStringLiteral("/program/");
    QDir().mkpath(programDir);
    // Data module and main form are built with the temporary program folder.
    app::TdmMain dm(programDir);
    app::TMainForm main(dm);
    // The creature and game object editors' entry fields and loaders.
    auto* ctEntry = new QLineEdit(main.page(QStringLiteral("tsEditCreature")));
    ctEntry->setObjectName(QStringLiteral("edctEntry"));
    auto* gtEntry = new QLineEdit(main.page(QStringLiteral("tsEditGO")));
    gtEntry->setObjectName(QStringLiteral("edgtentry"));
    QStringList loads;
    // The loaders record which entity they were asked to load.
    setEntryLoader(EntityKind::Creature, [&](const QString& e) { loads << QStringLiteral("creature ") + e; });
    setEntryLoader(EntityKind::GameObject, [&](const QString& e) { loads << QStringLiteral("gameobject ") + e; });

    const QString creature = firstEntry("creature_template");
    const QString go = firstEntry("gameobject_template");
    {
        TWhoQuestForm who(*conn, &main);
        who.preset(QStringLiteral("creature,") + creature);
        // Edit rejects the dialog and switches the main form to the creature editor. The top page
        // control goes to index 1, PageControl3 to index 1, and the entry field gets the id.
        child<QPushButton>(&who, "btEdit")->click();
        EXPECT_EQ(who.result(), QDialog::Rejected);
    }
    EXPECT_EQ(main.pageControl1()->currentIndex(), 1);
    EXPECT_EQ(main.pageControl(QStringLiteral("PageControl3"))->currentIndex(), 1);
    EXPECT_EQ(ctEntry->text(), creature);
    {
        TCreatureOrGOForm cgo(*conn, &main);
        cgo.preset(QStringLiteral("-") + go);
        child<QPushButton>(&cgo, "btEditCreatureOrGO")->click();
    }
    EXPECT_EQ(main.pageControl1()->currentIndex(), 2);
    EXPECT_EQ(main.pageControl(QStringLiteral("PageControl4"))->currentIndex(), 1);
    EXPECT_EQ(gtEntry->text(), go) << "the absolute value";
    EXPECT_EQ(loads, (QStringList{QStringLiteral("creature ") + creature, QStringLiteral("gameobject ") + go}));

    // No item editor yet: the pages switch, nothing else happens.
    const QString item = firstEntry("item_template");
    TWhoQuestForm who(*conn, &main);
    who.preset(QStringLiteral("item,") + item);
    child<QPushButton>(&who, "btEdit")->click();
    EXPECT_EQ(main.pageControl1()->currentIndex(), 3);
    EXPECT_EQ(main.pageControl(QStringLiteral("PageControl5"))->currentIndex(), 1);
    // The loaders are reset to empty functions so that they no longer refer to this test's locals
    // after it ends.
    setEntryLoader(EntityKind::Creature, {});
    setEntryLoader(EntityKind::GameObject, {});

    // The item and creature-or-GO fields of the editors open their dialogs through the picker
    // service; OK writes the picked caption into the field.
    main.connection().open(test::serverParams(test::genWorldDb()));
    installRecordSearches(main);
    struct Case {
        const char* field;
        lookup::PickerKind kind;
        const char* idEdit;
        bool gameObject;
        QString id;
        QString result;
    };
    for (const Case& c : {Case{"edqtSrcItemId", lookup::PickerKind::Item, "edItemID", false, item, item},
                          Case{"edqtReqCreatureOrGOId1", lookup::PickerKind::CreatureOrGO, "edID", true, go,
                               QStringLiteral("-") + go}}) {
        // A field on the quest page holding "0", which must give the dialog no preset.
        auto* field = new QLineEdit(main.page(QStringLiteral("tsQuestPart1")));
        field->setObjectName(QString::fromLatin1(c.field));
        field->setText(QStringLiteral("0"));
        lookup::attachPicker(field, c.kind);
        const QString name = QString::fromLatin1(c.idEdit);
        // Runs inside the modal dialog. It chooses the game object kind when needed, types the id,
        // searches and clicks OK, and falls back to Cancel so the modal loop always ends.
        whenModalShows([c, name](QWidget* w) {
            EXPECT_EQ(w->findChild<QLineEdit*>(name)->text(), QString()) << "no preset from 0";
            if (c.gameObject)
                w->findChild<QRadioButton*>(QStringLiteral("rgCreatureOrGO1"))->setChecked(true);
            w->findChild<QLineEdit*>(name)->setText(c.id);
            w->findChild<QPushButton*>(QStringLiteral("btSearch"))->click();
            w->findChild<QPushButton*>(QStringLiteral("btOK"))->click();
            if (w->isVisible())
                w->findChild<QPushButton*>(QStringLiteral("btCancel"))->click();
        });
        // Triggering the picker action runs the dialog modally. Afterwards the field holds the
        // picked caption, with the minus for the game object.
        lookup::PickerService::pickerAction(field)->trigger();
        EXPECT_EQ(field->text(), c.result) << c.field;
    }
}

TEST_F(SearchDialogs, ViewLootShowsWhereTheItemComesFrom)
{
    // The item must be both sold by a vendor and found in creature loot, so that both sources
    // appear in the viewer.
    const QString item = scalar(*conn,
                                QStringLiteral("SELECT item FROM npc_vendor WHERE item IN "
                                               "(SELECT item FROM creature_loot_template) ORDER BY item LIMIT 1"));
    ASSERT_FALSE(item.isEmpty());
    TItemForm form(*conn);
    form.preset(item);
    QStringList seen;
    // The zero-delay timer fires once the Loot button's modal dialog spins its event loop. It
    // collects the title, cell 9 of every row and the caption of column 10, then closes the
    // viewer.
    QTimer::singleShot(0, qApp, [&] {
        auto* loot = qobject_cast<TItemLootForm*>(QApplication::activeModalWidget());
        if (!loot)
            return;
        seen << loot->windowTitle();
        loot->grab().save(QDir::tempPath() + QStringLiteral("/orvane-itemlootform.png"));
        auto* lv = loot->findChild<binding::RowListView*>(QStringLiteral("lvItemLoot"));
        for (int r = 0; r < lv->rows().rowCount(); ++r)
            seen << lv->rows().cell(r, 9);
        seen << lv->rows().caption(10);
        loot->findChild<QPushButton*>(QStringLiteral("btClose"))->click();
    });
    child<QPushButton>(&form, "btLoot")->click();
    // If nothing was collected, the callback found no loot form as the active modal widget.
    ASSERT_FALSE(seen.isEmpty()) << "the loot viewer was shown";
    EXPECT_EQ(seen.first(), QStringLiteral("Item Loot"));
    EXPECT_TRUE(seen.contains(QStringLiteral("npc_vendor")));
    EXPECT_TRUE(seen.contains(QStringLiteral("creature_loot_template")));
    EXPECT_EQ(seen.last(), QStringLiteral("name"));
}

TEST_F(SearchDialogs, TextsAreTranslatedWhenCreated)
{
    translate::TTranslate& tr = translate::translator();
    // A section header followed by key=value lines. Caption sets the title, and the key edWhoID
    // sets the text of the label lbWhoID.
    tr.loadText(QStringLiteral("%1\nCaption=Auftraggeber\nbtSearch=Suchen\nedWhoID=Nummer\n")
                    .arg(translate::TTranslate::sectionName(translate::SectionWhoQuest))
                    .toUtf8());
    TWhoQuestForm who(*conn);
    EXPECT_EQ(who.windowTitle(), QStringLiteral("Auftraggeber"));
    EXPECT_EQ(child<QPushButton>(&who, "btSearch")->text(), QStringLiteral("Suchen"));
    EXPECT_EQ(child<QLabel>(&who, "lbWhoID")->text(), QStringLiteral("Nummer"));
    // A translated choice does not change the kind handed back.
    who.preset(QStringLiteral("creature,") + firstEntry("creature_template"));
    EXPECT_TRUE(who.picked()->reference().startsWith(QStringLiteral("creature,")));
    // An entry with an empty key ends the section's lookups: the built-in texts again.
    tr.loadText(QStringLiteral("%1\n=\n").arg(translate::TTranslate::sectionName(translate::SectionWhoQuest)).toUtf8());
}
