/*
 * Builds and drives the quest-involvement view. The constructor makes one RowListView per declared
 * list, each on its own sub-tab, plus a hidden "none" label, and places itself into the given
 * page. refresh clears the selections, hands every list's rows to fillInvolvement in one call, and
 * then shows only the sub-tabs whose lists got rows, or the label when none did. Activating a row
 * calls openQuest, which opens the quest named by the row's first cell. attachInvolvementView
 * creates the view and refreshes it whenever its page becomes the owning tab widget's current tab.
 */
#include "editors/kit/ui/InvolvementView.h"
#include "base/UserInteraction.h"
#include "binding/ui/RowListView.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/kit/Involvement.h"
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::editors {

InvolvementView::InvolvementView(EntityKind kind, db::Connection& conn, std::function<QString()> entryText,
                                 QWidget* page)
    : QWidget(page), m_kind(kind), m_conn(conn), m_entryText(std::move(entryText))
{
    const InvolvementDecl& decl = involvementOf(kind);
    setObjectName(QStringLiteral("pn") + decl.pageControl);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(decl.pageControl);
    // Pixel widths applied by position to sections 0 through 5 of each list's header.
    const QList<int> widths{60, 320, 50, 80, 140, 180};
    for (const InvolvementList& l : decl.lists) {
        auto* sub = new QWidget;
        sub->setObjectName(l.page);
        auto* list = new binding::RowListView(int(involvementColumns().size()), sub);
        list->setObjectName(l.list);
        list->rows().setCaptions(involvementColumns());
        for (int i = 0; i < widths.size(); ++i)
            list->header()->resizeSection(i, widths.at(i));
        // The row is taken when the item is activated and checked again in openQuest; the open
        // runs through guardAction as one user action.
        connect(list, &QAbstractItemView::activated, this, [this, list](const QModelIndex& index) {
            guardAction([this, list, row = index.row()] { openQuest(list, row); });
        });
        auto* lay = new QVBoxLayout(sub);
        lay->setContentsMargins(2, 2, 2, 2);
        lay->addWidget(list);
        m_tabs->addTab(sub, l.caption);
        m_lists << list;
    }
    // Said instead of a blank page when no quest uses the record.
    m_none = new QLabel(QStringLiteral("No quest starts, ends or needs it."), this);
    m_none->setObjectName(QStringLiteral("lb") + decl.pageControl + QStringLiteral("None"));
    m_none->setAlignment(Qt::AlignCenter);
    m_none->hide();
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_none);
    lay->addWidget(m_tabs);
    if (page) {
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(4, 4, 4, 4);
        pageLayout->addWidget(this);
    }
}

binding::RowListView* InvolvementView::list(const QString& name) const
{
    for (binding::RowListView* l : m_lists)
        if (l->objectName() == name)
            return l;
    return nullptr;
}

void InvolvementView::refresh()
{
    QList<binding::RowList*> rows;
    for (binding::RowListView* l : m_lists) {
        l->selectRow(-1);
        rows << &l->rows();
    }
    // When the fill reports failure, the tabs and the label keep their previous visibility, but
    // the lists have already lost their selection.
    if (!fillInvolvement(m_conn, m_kind, m_entryText ? m_entryText() : QString(), rows))
        return;
    bool any = false;
    // Tab index i matches m_lists[i] because both were added in the same loop over decl.lists. For
    // example, lists with 0, 3 and 0 rows leave only the second sub-tab visible and keep the label
    // hidden.
    for (int i = 0; i < m_lists.size(); ++i) {
        const bool used = m_lists.at(i)->rows().rowCount() > 0;
        m_tabs->setTabVisible(i, used);
        any = any || used;
    }
    m_tabs->setVisible(any);
    m_none->setVisible(!any);
}

void InvolvementView::openQuest(binding::RowListView* list, int row)
{
    // Rejects a null list or an out-of-range row, for example a row that a later refresh has
    // emptied.
    if (!list || row < 0 || row >= list->rows().rowCount())
        return;
    // The text of column 0 is what is passed as the quest to open.
    dialogs::openEntityInEditor(this, EntityKind::Quest, list->rows().cell(row, 0));
}

InvolvementView* attachInvolvementView(QWidget* page, EntityKind kind, db::Connection& conn,
                                       std::function<QString()> entryText)
{
    auto* view = new InvolvementView(kind, conn, std::move(entryText), page);
    // The page is a tab of the editor's page control (page -> stacked widget -> tab widget).
    QTabWidget* owner =
        page && page->parentWidget() ? qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()) : nullptr;
    if (owner)
        QObject::connect(owner, &QTabWidget::currentChanged, view, [view, owner, page](int) {
            if (owner->currentWidget() == page)
                guardAction([view] { view->refresh(); });
        });
    return view;
}

} // namespace orv::editors
