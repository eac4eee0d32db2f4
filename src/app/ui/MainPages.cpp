#include "app/ui/MainPages.h"
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::app {

const editors::EditorPagesDecl& sqlTabPages()
{
    static const editors::EditorPagesDecl sql{QStringLiteral("tsSQL"), QStringLiteral("SQL"), QStringLiteral("PageControl7"),
                                              {{QStringLiteral("tsSQL1"), QStringLiteral("Recordset1")}}, QString()};
    return sql;
}

QTabWidget* buildMainPages(QWidget* parent, const QList<editors::EditorPagesDecl>& editors)
{
    auto* top = new QTabWidget(parent);
    top->setObjectName(QStringLiteral("PageControl1"));
    QList<editors::EditorPagesDecl> all = editors;
    all << sqlTabPages();
    for (const editors::EditorPagesDecl& t : all) {
        auto* topPage = new QWidget(top);
        topPage->setObjectName(t.top);
        auto* lay = new QVBoxLayout(topPage);
        lay->setContentsMargins(2, 2, 2, 2);
        auto* inner = new QTabWidget(topPage);
        inner->setObjectName(t.pageControl);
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
