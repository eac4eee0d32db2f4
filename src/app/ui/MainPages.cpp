/*
 * Builds the main window's tab tree from the editors' declarations, later marks which editors or
 * pages are still empty, and hides or shows single tabs. buildMainPages has to run first:
 * updateNotBuiltNotes finds each editor's top tab by objectName inside the PageControl1 it
 * returns, and only after the editors have placed their controls.
 */
#include "app/ui/MainPages.h"
#include "editors/kit/ui/EditorTabs.h"
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::app {

// The declaration is a function-local static, built on the first call and returned by reference on
// every later one.
const editors::EditorPagesDecl& sqlTabPages()
{
    static const editors::EditorPagesDecl sql{QStringLiteral("tsSQL"),
                                              QStringLiteral("SQL"),
                                              QStringLiteral("PageControl7"),
                                              {{QStringLiteral("tsSQL1"), QStringLiteral("Recordset1")}},
                                              QString()};
    return sql;
}

// The editors' top tabs are added in the order of the list, and the SQL tab always comes after
// them.
QTabWidget* buildMainPages(QWidget* parent, const QList<editors::EditorPagesDecl>& editors)
{
    auto* top = new QTabWidget(parent);
    editors::fitTabBar(top);
    top->setObjectName(QStringLiteral("PageControl1"));
    for (const editors::EditorPagesDecl& t : editors)
        editors::addEditorTabs(top, t);
    editors::addEditorTabs(top, sqlTabPages());
    return top;
}

// A page counts as empty when it has no direct child widgets. For example, with 3 declared pages
// of which 2 are empty, filled is true (2 < 3), so the editor's line is hidden and those 2 pages
// each get a note. With all 3 empty, the line stays visible and no notes are added. A declaration
// whose top tab is missing is skipped.
void updateNotBuiltNotes(QTabWidget* pageControl1, const QList<editors::EditorPagesDecl>& editors)
{
    for (const editors::EditorPagesDecl& t : editors) {
        QWidget* top = pageControl1->findChild<QWidget*>(t.top);
        if (!top)
            continue;
        auto* line = t.notBuiltLabel.isEmpty() ? nullptr : top->findChild<QLabel*>(t.notBuiltLabel);
        QList<QWidget*> empty;
        for (const editors::PageDecl& p : t.pages) {
            QWidget* page = top->findChild<QWidget*>(p.name);
            if (page && page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
                empty << page;
        }
        const bool filled = empty.size() < t.pages.size();
        if (line)
            line->setVisible(!filled);
        // An editor built in part: each page it does not fill yet says so itself.
        if (filled) {
            for (QWidget* page : empty) {
                auto* lay = new QVBoxLayout(page);
                auto* note = new QLabel(QStringLiteral("This page is not built yet."), page);
                note->setObjectName(QStringLiteral("lbPageNotBuilt"));
                note->setContentsMargins(6, 4, 6, 4);
                lay->addWidget(note);
                lay->addStretch(1);
            }
        }
    }
}

// The loop returns at the first QTabWidget above the page, even when indexOf does not find the
// page there.
void setPageTabVisible(QWidget* page, bool visible)
{
    if (!page)
        return;
    // A page's parent is the page control's internal stack; walk up to the page control.
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            const int i = tabs->indexOf(page);
            if (i >= 0)
                tabs->setTabVisible(i, visible);
            return;
        }
    }
}

} // namespace orv::app
