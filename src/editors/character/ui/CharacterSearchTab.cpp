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
    SearchPageDef d;
    d.panel = QStringLiteral("pnCharSearch");
    d.filters = {{edit("edCharGuid", "Guid"), 0, 0}, {edit("edCharAccount", "Account"), 0, 1},
                 {edit("edCharName", "Name"), 0, 2}};
    d.filterColumns = 3;
    d.searchButton = QStringLiteral("btCharSearch");
    d.clearButton = QStringLiteral("btCharClear");
    d.statusBar = QStringLiteral("StatusBarChar");
    d.list = QStringLiteral("lvSearchChar");
    d.columns = [] {
        return QList<ResultColumn>{{"guid", 60}, {"account", 70}, {"name", 150},
                                   {"class", 50}, {"race", 50},   {"gmstate", 60}};
    };
    d.openRow = [this] { editCharacter(); };
    d.menu = QStringLiteral("pmChar");
    d.countMessage = 136;
    d.clause = [](SearchPage& page) {
        CharacterSearchFilter f;
        f.guid = page.text("edCharGuid");
        f.account = page.text("edCharAccount");
        f.name = page.text("edCharName");
        return std::optional<QString>(characterSearchClause(f));
    };
    d.statement = [this](const QString& clause) { return characterSearchStatement(charactersDb(), clause); };
    m_search = new SearchPage(std::move(d), conn(), host().page(QStringLiteral("tsCharSearch")));
}

binding::RowListView* CharacterEditor::characterList() const
{
    return m_search->list();
}

QString CharacterEditor::statusText() const
{
    return m_search->statusText();
}

void CharacterEditor::search()
{
    m_search->search();
}

void CharacterEditor::clearFilters()
{
    m_search->clear();
}

void CharacterEditor::editCharacter()
{
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsCharacter")));
    if (characterList()->selectedRow() < 0)
        return;
    const QString caption = m_search->selectedCaption().trimmed();
    bool ok = false;
    const qint64 guid = caption.toLongLong(&ok);
    if (!ok)
        throw OrvError(QStringLiteral("'%1' is not a valid integer value").arg(caption));
    loadCharacter(guid);
}

} // namespace orv::character
