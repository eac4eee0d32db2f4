// The creature editor's Search tab, declared on the editor kit's search page: the filters, the
// clause, the result list and the actions on the selected creature.
#include "host/ui/EditorHost.h"
#include "base/EntityKind.h"
#include "base/OrvError.h"
#include "settings/AppSettings.h"
#include "binding/ui/RowListView.h"
#include "editors/creature/CreatureSearch.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/kit/ui/SearchPage.h"
#include <QAbstractButton>
#include <QTabWidget>

namespace orv::creature {

using namespace orv::editors;

// Fills a SearchPageDef and passes it, together with the connection, to a SearchPage on the
// tsSearchCreature page. The SearchPage builds the filters, result list, buttons and menu from it,
// and at search time calls back into clause and statement.
void CreatureEditor::buildSearchTab()
{
    SearchPageDef d;
    d.panel = QStringLiteral("pnSearchCreature");
    // The npcflag filter is a group holding a picker edit and two radio buttons, with Exact
    // checked at the start. Its edit's object name matches the NPCFlags entry in the creature
    // picker table.
    d.filters = {
        {edit("edSearchCreatureEntry", "Entry"), 0, 0},
        {edit("edSearchCreatureName", "Name"), 0, 1},
        {edit("edSearchCreatureSubName", "SubName"), 0, 2},
        {group("gbnpcflag", "npcflag", 2,
               {picked(sideEdit("edSearchCreaturenpcflag", ""), lookup::PickerKind::NPCFlags),
                radios({{"rbExactnpcflag", "Exact", true}, {"rbContainnpcflag", "Contain"}})}),
         1, 0, 1, 2},
        {edit("edSearchKillCredit1", "KillCredit1"), 1, 2},
        {edit("edSearchKillCredit2", "KillCredit2"), 1, 3},
    };
    d.filterColumns = 4;
    d.searchButton = QStringLiteral("btSearchCreature");
    d.clearButton = QStringLiteral("btClearSearchCreature");
    d.statusBar = QStringLiteral("StatusBarCreature");
    d.list = QStringLiteral("lvSearchCreature");
    // The last two columns name the selected locale's columns, so they are named anew before
    // every search.
    d.columns = [] {
        // The locale suffix is read each time the columns are built, so a change to the locale
        // setting shows up in the captions of the next search.
        const QString suffix = settings::loadLocales();
        return QList<ResultColumn>{{"Entry", 60},   {"Name", 200},          {"subname", 150},
                                   {"npcflag", 60}, {"minlevel", 55},       {"maxlevel", 55},
                                   {"Count", 50},   {"name" + suffix, 150}, {"subname" + suffix, 120}};
    };
    d.captionsEachSearch = true;
    d.openAction = QStringLiteral("btEditCreature");
    // A double-click also builds the template script; Edit and Enter only load.
    d.afterDoubleClick = [this] { showTemplateScript(); };
    // Browse Site also has a popup button. Its handler tags that button with the creature kind and
    // the result list's object name before asking the host to show the site menu for it.
    d.buttons = {{"btNewCreature", "New Creature", [this] { newCreature(); }, false},
                 {"btEditCreature", "Edit Creature", [this] { editCreature(); }},
                 {"btDeleteCreature", "Del Creature", [this] { deleteCreature(); }},
                 {"btBrowseCreature", "Browse Site", [this] { browseSite(); }, true, "btBrowseCreaturePopup",
                  [this](QAbstractButton* b) {
                      b->setProperty("siteKind", int(EntityKind::Creature));
                      b->setProperty("siteList", QStringLiteral("lvSearchCreature"));
                      host().showBrowseSiteMenu(b);
                  }}};
    d.menu = QStringLiteral("pmCreature");
    d.menuItems = {{"nEditCreature", "Edit Creature", [this] { editCreature(); }},
                   {"nEditCreatureAI", "Edit Creature AI", [this] { editCreatureAI(); }},
                   {},
                   {"nDeleteCreature", "Delete Creature", [this] { deleteCreature(); }},
                   {},
                   {"nBrowseCreature", "Browse Site", [this] { browseSite(); }}};
    d.countMessage = 80;
    // Reads each filter by its object name when a search runs and builds the clause with
    // creatureSearchClause. The lambda always returns a value and never std::nullopt.
    d.clause = [](SearchPage& page) {
        CreatureSearchFilter f;
        // Read again per search, like the column captions, so the clause and the headers use the
        // same locale setting.
        f.localeSuffix = settings::loadLocales();
        f.entry = page.text("edSearchCreatureEntry");
        f.name = page.text("edSearchCreatureName");
        f.subName = page.text("edSearchCreatureSubName");
        f.npcFlag = page.text("edSearchCreaturenpcflag");
        f.npcFlagExact = page.isChecked("rbExactnpcflag");
        f.killCredit1 = page.text("edSearchKillCredit1");
        f.killCredit2 = page.text("edSearchKillCredit2");
        return std::optional<QString>(creatureSearchClause(f));
    };
    d.statement = creatureSearchStatement;
    m_search = new SearchPage(std::move(d), conn(), host().page(QStringLiteral("tsSearchCreature")));
}

// Switches to the EventAI page before checking the selection. With no row selected, the page is
// shown and no creature is loaded; otherwise the selected key is narrowed to int and loaded.
void CreatureEditor::editCreatureAI()
{
    showPage(QStringLiteral("tsCreatureEventAI"));
    if (resultList()->selectedRow() < 0)
        return;
    loadCreature(int(selectedKey()));
}

} // namespace orv::creature
