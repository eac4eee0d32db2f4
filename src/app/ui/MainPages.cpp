#include "app/ui/MainPages.h"
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::app {

const editors::EditorPagesDecl& sqlTabPages()
{
    static const editors::EditorPagesDecl sql{QStringLiteral("tsSQL"), QStringLiteral("SQL"), QStringLiteral("PageControl7"),
                                              {{QStringLiteral("tsSQL1"), QStringLiteral("Recordset1")}}, QString()};
    return sql;
}

namespace {

// Captions keep their full text in every language; a bar wider than the window scrolls
// instead of widening the window.
void fitTabBar(QTabWidget* tabs)
{
    tabs->setUsesScrollButtons(true);
    tabs->setElideMode(Qt::ElideNone);
    tabs->tabBar()->setExpanding(false);
}

} // namespace

QTabWidget* buildMainPages(QWidget* parent, const QList<editors::EditorPagesDecl>& editors)
{
    auto* top = new QTabWidget(parent);
    fitTabBar(top);
    top->setObjectName(QStringLiteral("PageControl1"));
    QList<editors::EditorPagesDecl> all = editors;
    all << sqlTabPages();
    for (const editors::EditorPagesDecl& t : all) {
        auto* topPage = new QWidget(top);
        topPage->setObjectName(t.top);
        auto* lay = new QVBoxLayout(topPage);
        lay->setContentsMargins(2, 2, 2, 2);
        if (!t.notBuiltLabel.isEmpty()) {
            auto* line = new QLabel(t.notBuiltText, topPage);
            line->setObjectName(t.notBuiltLabel);
            line->setContentsMargins(6, 4, 6, 4);
            lay->addWidget(line);
        }
        auto* inner = new QTabWidget(topPage);
        inner->setObjectName(t.pageControl);
        fitTabBar(inner);
        lay->addWidget(inner);
        for (const editors::PageDecl& p : t.pages) {
            auto* page = new QWidget(inner);
            page->setObjectName(p.name);
            inner->setTabVisible(inner->addTab(page, p.caption), !p.hidden);
        }
        top->addTab(topPage, t.caption);
    }
    return top;
}

void updateNotBuiltNotes(QTabWidget* pageControl1, const QList<editors::EditorPagesDecl>& editors)
{
    for (const editors::EditorPagesDecl& t : editors) {
        if (t.notBuiltLabel.isEmpty())
            continue;
        QWidget* top = pageControl1->findChild<QWidget*>(t.top);
        auto* line = top ? top->findChild<QLabel*>(t.notBuiltLabel) : nullptr;
        if (!line)
            continue;
        bool filled = false;
        for (const editors::PageDecl& p : t.pages) {
            QWidget* page = top->findChild<QWidget*>(p.name);
            if (page && !page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
                filled = true;
        }
        line->setVisible(!filled);
    }
}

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
