// The Page Text tab: the page text search on the editor kit's search page, the page in the
// "pt" editors, the next-page chain through the side buttons, and its script.
#include "editors/other/ui/OtherEditor.h"
#include "host/ui/EditorHost.h"
#include "base/UserInteraction.h"
#include "binding/FieldBinding.h"
#include "binding/RecordScript.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "db/Query.h"
#include "editors/kit/ui/PageBuilder.h"
#include "editors/kit/ui/SearchPage.h"
#include "editors/other/OtherSearch.h"
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::other {

using namespace orv::editors;

// Splits the host's tsPageText page into two equally stretched halves, the search panel above and
// the page's record editors below. It also wires the search, its result selection, the side
// buttons and the Script button.
void OtherEditor::buildPageTextTab()
{
    QWidget* page = host().page(QStringLiteral("tsPageText"));
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* searchHolder = new QWidget(page);
    searchHolder->setObjectName(QStringLiteral("pnPageTextSearch"));
    lay->addWidget(searchHolder, 1);

    SearchPageDef d;
    d.panel = QStringLiteral("pnSearchPageText");
    // Each filter gives its grid row and column. The text filter's last two numbers let it cover
    // columns 1 and 2, so the next-page filter sits in column 3 of the four set below.
    d.filters = {{edit("edSearchPageTextEntry", "Entry"), 0, 0},
                 {edit("edSearchPageTextText", "Text"), 0, 1, 1, 2},
                 {edit("edSearchPageTextNextPage", "NextPage"), 0, 3}};
    d.filterColumns = 4;
    d.searchButton = QStringLiteral("btSearchPageText");
    d.clearButton = QStringLiteral("btClearSearchPageText");
    d.statusBar = QStringLiteral("sbPageText");
    d.list = QStringLiteral("lvSearchPageText");
    d.columns = [] {
        return QList<ResultColumn>{
            {QStringLiteral("Entry"), 60}, {QStringLiteral("Text"), 700}, {QStringLiteral("Next_Page"), 80}};
    };
    // Clearing the filters leaves the listed results in place.
    d.clearKeepsRows = true;
    d.cleared = [this] { clearSearchFilters(); };
    // The clause uses the entry, text and next-page filters in that order and is always returned,
    // so this step never stops a search.
    d.clause = [](SearchPage& p) {
        return std::optional(pageTextSearchClause({p.text(QStringLiteral("edSearchPageTextEntry")),
                                                   p.text(QStringLiteral("edSearchPageTextText")),
                                                   p.text(QStringLiteral("edSearchPageTextNextPage"))}));
    };
    d.statement = [](const QString& clause) { return pageTextSearchStatement(clause); };
    m_pageSearch = new SearchPage(std::move(d), conn(), searchHolder);
    // Selecting a result shows that page as stored.
    QObject::connect(m_pageSearch->list(), &binding::RowListView::selectionChangedTo, m_root, [this](int row) {
        // A row below zero means no selection, and while m_selecting is set, selection changes
        // load nothing.
        if (row < 0 || m_selecting)
            return;
        // Column 0 is Entry, the first of the result columns defined above.
        const QString entry = m_pageSearch->list()->rows().cell(row, 0);
        guardAction([this, entry] { loadPageText(entry); });
    });

    const PageDef record{{{{group("gbPageText", "Page Text", 3,
                                  {sideEdit("edptentry", "entry"), sideEdit("edptnext_page", "next_page"),
                                   button("btScriptPageText", "Script"), spanned(memo("edpttext", "text", 8), 0)})}}},
                         false};
    auto* recordHolder = new QWidget(page);
    recordHolder->setObjectName(QStringLiteral("pnPageTextRecord"));
    buildPage(recordHolder, record);
    lay->addWidget(recordHolder, 1);

    // The side buttons load the page their edit names: the next page's moves along the chain.
    for (const char* name : {"edptentry", "edptnext_page"}) {
        QLineEdit* e = lineEdit(QString::fromLatin1(name));
        addSideButton(e, [this, e] {
            // Only the entry button passes its edit's name, which loadPageText hands to
            // confirmDiscard. The next-page button passes an empty string, so confirmDiscard gets
            // an empty list.
            loadPageText(e->text(), e->objectName() == QLatin1String("edptentry") ? e->objectName() : QString());
        });
    }
    // The button is found by name in the page, so buildPage above must already have created it.
    auto* script = page->findChild<QPushButton*>(QStringLiteral("btScriptPageText"));
    QObject::connect(script, &QPushButton::clicked, script, [this] { guardAction([this] { showScriptTab(); }); });
}

// Returns false only when no page_text row has this entry; if the row exists but confirmDiscard
// declines, nothing is loaded and true is still returned. The first callback queues the select and
// keeps its batch row, which the second callback reads once the batch has run.
bool OtherEditor::loadPageText(const QString& entry, const QString& typedKey)
{
    const QString key = entryKey(QStringLiteral("entry"), entry);
    // The page with the stored rows it will have, in one batch.
    const binding::TableRef table{QString(), QStringLiteral("page_text")};
    int row = -1;
    bool found = false;
    bool discard = false;
    readWithStoredRows(
        fishingLootParts(m_zone) + pageTextParts(key) + gameEventParts(m_event), {table},
        [&](binding::LoadBatch& batch) { row = batch.select(table, QStringLiteral("WHERE `entry`=") + key); },
        [&](binding::LoadBatch& batch) {
            db::Query& q = batch.require(row);
            // With no row, the editors keep their contents and no discard prompt appears.
            found = q.next();
            if (!found)
                return;
            discard = m_pageEdits->confirmDiscard(typedKey.isEmpty() ? QStringList() : QStringList{typedKey});
            if (!discard)
                return;
            binding::WidgetEditorSet& editors = record();
            binding::loadRecordIntoEditors(q, editors, QStringLiteral("pt"));
        });
    // No record was loaded, so m_storedWithLoad is reset.
    if (!found || !discard) {
        m_storedWithLoad.reset();
        return found;
    }
    // The current page changes only after the editors hold the row, and marking clean after the
    // load makes those values the unedited state.
    m_page = key;
    m_pageEdits->markClean();
    recordLoaded();
    return true;
}

binding::BuiltScript OtherEditor::pageTextScript(settings::SqlSyntaxStyle style)
{
    // Without an entry, a default BuiltScript is returned and nothing is read from the connection.
    if (text(QStringLiteral("edptentry")).isEmpty())
        return {};
    return binding::buildRecordScript(conn(), record(), QStringLiteral("pt"), style);
}

void OtherEditor::showPageTextScript()
{
    showBuiltScript([this] {
        const binding::BuiltScript s = pageTextScript(host().sqlSyntaxStyle());
        // m_scriptOf changes only when a script was built, so a failed build leaves it on the
        // previous record.
        if (s.built)
            m_scriptOf = Record::PageText;
        return s;
    });
}

} // namespace orv::other
