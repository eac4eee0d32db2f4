// The character editor's Search tab, declared on the editor kit's search page.
#include "host/ui/EditorHost.h"
#include "base/OrvError.h"
#include "binding/ui/RowListView.h"
#include "editors/character/CharacterSearch.h"
#include "editors/character/ui/CharacterEditor.h"
#include "editors/kit/ui/SearchPage.h"
#include <QTabWidget>

namespace orv::character {

using namespace orv::editors;

void CharacterEditor::buildSearchTab()
{
    // Everything the search page needs is gathered in d and handed over once at the end; the
    // filter edits are named so the clause lambda below can read them back with page.text.
    SearchPageDef d;
    d.panel = QStringLiteral("pnCharSearch");
    d.filters = {{edit("edCharGuid", "Guid"), 0, 0},
                 {edit("edCharAccount", "Account"), 0, 1},
                 {edit("edCharName", "Name"), 0, 2}};
    d.filterColumns = 3;
    d.searchButton = QStringLiteral("btCharSearch");
    d.clearButton = QStringLiteral("btCharClear");
    d.statusBar = QStringLiteral("StatusBarChar");
    d.list = QStringLiteral("lvSearchChar");
    d.columns = [] {
        return QList<ResultColumn>{{"guid", 60},  {"account", 70}, {"name", 150},
                                   {"class", 50}, {"race", 50},    {"gmstate", 60}};
    };
    d.openRow = [this] { editCharacter(); };
    d.menu = QStringLiteral("pmChar");
    d.countMessage = 136;
    // Builds the WHERE part from the three filter texts as typed; this lambda always fills the
    // optional and never leaves it empty.
    d.clause = [](SearchPage& page) {
        CharacterSearchFilter f;
        f.guid = page.text("edCharGuid");
        f.account = page.text("edCharAccount");
        f.name = page.text("edCharName");
        return std::optional<QString>(characterSearchClause(f));
    };
    d.statement = [this](const QString& clause) { return characterSearchStatement(charactersDb(), clause); };
    // The definition is moved into the SearchPage, which is placed on the host's tsCharSearch page
    // and kept in m_search.
    m_search = new SearchPage(std::move(d), conn(), host().page(QStringLiteral("tsCharSearch")));
}

} // namespace orv::character
