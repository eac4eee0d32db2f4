// The game object editor's Search tab, declared on the editor kit's search page: the filters,
// the clause, the result list and the actions on the selected game object.
#include "host/ui/EditorHost.h"
#include "base/EntityKind.h"
#include "base/OrvError.h"
#include "settings/AppSettings.h"
#include "binding/ui/RowListView.h"
#include "editors/gameobject/GameObjectSearch.h"
#include "editors/gameobject/ui/GameObjectEditor.h"
#include "editors/kit/ui/SearchPage.h"
#include <QAbstractButton>
#include <QTabWidget>

namespace orv::gameobject {

using namespace orv::editors;
using lookup::PickerKind;

// Declares the Search tab as data for SearchPage: the filters on a three-column grid, the buttons,
// the popup menu, the result columns, and the clause and statement that turn the filters into SQL.
// The page is created last from the moved definition.
void GameObjectEditor::buildSearchTab()
{
    SearchPageDef d;
    d.panel = QStringLiteral("pnSearchGO");
    d.filters = {
        {edit("edSearchGOEntry", "Entry"), 0, 0},
        {edit("edSearchGOName", "Name"), 0, 1, 1, 2},
        {picked(sideEdit("edSearchGOtype", "type", "Type of gameobject"), PickerKind::GameObjectType), 1, 0},
        {picked(sideEdit("edSearchGOfaction", "faction", "Object's faction, if any."), PickerKind::FactionTemplate), 1,
         1},
        {group("gbSearchGOflags", "flags", 2,
               {picked(sideEdit("edSearchGOflags", ""), PickerKind::GameObjectFlags),
                radios({{"rbExactGOflags", "Exact", true}, {"rbContainGOflags", "Contain"}})}),
         1, 2},
        {edit("edSearchGOdata0", "data0"), 2, 0},
        {edit("edSearchGOdata1", "data1"), 2, 1},
        {edit("edSearchGOdata2", "data2"), 2, 2},
    };
    d.filterColumns = 3;
    // Clear leaves the data filters as they are.
    d.keptByClear = {QStringLiteral("edSearchGOdata0"), QStringLiteral("edSearchGOdata1"),
                     QStringLiteral("edSearchGOdata2")};
    d.searchButton = QStringLiteral("btSearchGO");
    d.clearButton = QStringLiteral("btClearSearchGO");
    d.statusBar = QStringLiteral("StatusBarGO");
    d.list = QStringLiteral("lvSearchGO");
    // The last two columns name the selected locale's columns, so they are named anew before
    // every search.
    d.columns = [] {
        // Example: the suffix "_loc1" makes the last two columns name_loc1 and
        // castbarcaption_loc1.
        const QString suffix = settings::loadLocales();
        return QList<ResultColumn>{{"Entry", 60},
                                   {"Name", 220},
                                   {"type", 50},
                                   {"faction", 60},
                                   {"Count", 50},
                                   {"name" + suffix, 160},
                                   {"castbarcaption" + suffix, 120}};
    };
    d.captionsEachSearch = true;
    d.openAction = QStringLiteral("btEditGO");
    // A double-click also builds the template script; Edit and Enter only load.
    d.afterDoubleClick = [this] { showTemplateScript(); };
    d.buttons = {{"btEditGO", "Edit GO", [this] { editGameObject(); }},
                 {"btNewGO", "New GO", [this] { newGameObject(); }, false},
                 {"btDeleteGO", "Delete GO", [this] { deleteGameObject(); }},
                 {"btBrowseGO", "Browse Site", [this] { browseSite(); }, true, "btBrowseGOPopup",
                  [this](QAbstractButton* b) {
                      b->setProperty("siteKind", int(EntityKind::GameObject));
                      b->setProperty("siteList", QStringLiteral("lvSearchGO"));
                      host().showBrowseSiteMenu(b);
                  }}};
    d.menu = QStringLiteral("pmGO");
    d.menuItems = {{"nEditGO", "Edit GO", [this] { editGameObject(); }},
                   {},
                   {"nDeleteGo", "Delete GO", [this] { deleteGameObject(); }},
                   {},
                   {"nBrowseGO", "Browse Site", [this] { browseSite(); }}};
    d.countMessage = 87;
    // Reads every filter control by name on each search, with the current locale suffix; a filter
    // that is no number, list or range raises OrvError from gameObjectSearchClause instead of
    // giving a clause.
    d.clause = [](SearchPage& page) {
        GameObjectSearchFilter f;
        f.localeSuffix = settings::loadLocales();
        f.entry = page.text("edSearchGOEntry");
        f.name = page.text("edSearchGOName");
        f.type = page.text("edSearchGOtype");
        f.faction = page.text("edSearchGOfaction");
        f.flags = page.text("edSearchGOflags");
        f.flagsExact = page.isChecked("rbExactGOflags");
        f.data0 = page.text("edSearchGOdata0");
        f.data1 = page.text("edSearchGOdata1");
        f.data2 = page.text("edSearchGOdata2");
        return std::optional<QString>(gameObjectSearchClause(f));
    };
    // The statement puts the clause into the template listing, with the localized names and the
    // spawn `Count`.
    d.statement = gameObjectSearchStatement;
    // The page is built on tsSearchGO, and the definition d is moved into it, so d must be
    // complete before this line.
    m_search = new SearchPage(std::move(d), conn(), host().page(QStringLiteral("tsSearchGO")));
}

} // namespace orv::gameobject
