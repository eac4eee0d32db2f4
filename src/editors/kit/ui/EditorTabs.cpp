/*
 * Builds an editor's tabs from its EditorPagesDecl. addEditorTabs makes a top page holding an
 * optional not-built line and an inner tab widget of empty named pages, then appends that page to
 * `top`. fitTabBar makes the inner bar scroll rather than elide captions or stretch tabs.
 */
#include "editors/kit/ui/EditorTabs.h"
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::editors {

void fitTabBar(QTabWidget* tabs)
{
    tabs->setUsesScrollButtons(true);
    tabs->setElideMode(Qt::ElideNone);
    tabs->tabBar()->setExpanding(false);
}

QWidget* addEditorTabs(QTabWidget* top, const EditorPagesDecl& decl)
{
    auto* topPage = new QWidget(top);
    topPage->setObjectName(decl.top);
    auto* lay = new QVBoxLayout(topPage);
    lay->setContentsMargins(2, 2, 2, 2);
    // The line is created only when its objectName is declared; a text without a label name adds
    // nothing.
    if (!decl.notBuiltLabel.isEmpty()) {
        auto* line = new QLabel(decl.notBuiltText, topPage);
        line->setObjectName(decl.notBuiltLabel);
        line->setContentsMargins(6, 4, 6, 4);
        lay->addWidget(line);
    }
    auto* inner = new QTabWidget(topPage);
    inner->setObjectName(decl.pageControl);
    fitTabBar(inner);
    lay->addWidget(inner);
    for (const PageDecl& p : decl.pages) {
        auto* page = new QWidget(inner);
        page->setObjectName(p.name);
        // addTab returns the new tab's index, so a hidden page is still added and keeps its
        // declared position.
        inner->setTabVisible(inner->addTab(page, p.caption), !p.hidden);
    }
    top->addTab(topPage, decl.caption);
    return topPage;
}

} // namespace orv::editors
