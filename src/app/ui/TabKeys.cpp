/*
 * Adds window-wide shortcuts that step through the pages of the editor in the current top tab and
 * jump to top tabs by number. The step keys look up the inner page control each time they fire,
 * through innerPageControl, and move with stepTab, so they follow whichever top tab is current.
 */
#include "app/ui/TabKeys.h"
#include <QShortcut>
#include <QTabWidget>

namespace orv::app {

QTabWidget* innerPageControl(QTabWidget* pageControl1)
{
    QWidget* top = pageControl1 ? pageControl1->currentWidget() : nullptr;
    // findChild searches recursively, so this is the first QTabWidget found anywhere below the
    // current page.
    return top ? top->findChild<QTabWidget*>() : nullptr;
}

void stepTab(QTabWidget* tabs, int step)
{
    if (!tabs || tabs->count() == 0)
        return;
    const int n = tabs->count();
    int i = tabs->currentIndex();
    // At most n tries; after n steps i is back at the start, so with no other usable tab the
    // current one stays.
    for (int tries = 0; tries < n; ++tries) {
        // Wraps in both directions: with n = 5, i = 0 and step -1, ((0 - 1) % 5 + 5) % 5 gives 4.
        i = ((i + step) % n + n) % n;
        if (tabs->isTabVisible(i) && tabs->isTabEnabled(i)) {
            tabs->setCurrentIndex(i);
            return;
        }
    }
}

namespace {

QShortcut* addKey(QWidget* window, const QKeySequence& key, const QString& name, const QString& help)
{
    auto* s = new QShortcut(key, window);
    s->setContext(Qt::WindowShortcut);
    s->setObjectName(name);
    s->setProperty("orvShortcutHelp", help);
    return s;
}

} // namespace

void installTabKeys(QWidget* window, QTabWidget* pageControl1)
{
    struct Step {
        QKeySequence key;
        const char* name;
        int step;
    };
    const Step steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), "scNextPage", 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), "scNextPage2", 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), "scPreviousPage", -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), "scPreviousPage2", -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), "scPreviousPage3", -1},
    };
    for (const Step& s : steps) {
        auto* key = addKey(window, s.key, QString::fromLatin1(s.name),
                           s.step > 0 ? QStringLiteral("Next page of the editor shown")
                                      : QStringLiteral("Previous page of the editor shown"));
        const int step = s.step;
        QObject::connect(key, &QShortcut::activated, window, [pageControl1, step] {
            // With a single page there is nothing to step to.
            if (QTabWidget* inner = innerPageControl(pageControl1); inner && inner->count() > 1)
                stepTab(inner, step);
        });
    }
    // Only the first nine top tabs, counted when this runs, get a key; tabs added later get none.
    for (int i = 0; i < pageControl1->count() && i < 9; ++i) {
        auto* key = addKey(window, QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)),
                           QStringLiteral("scTopTab%1").arg(i + 1), QStringLiteral("Show the tab \"%1\""));
        key->setProperty("orvShortcutTab", i);
        QObject::connect(key, &QShortcut::activated, window, [pageControl1, i] {
            // The key of a hidden tab does nothing.
            if (pageControl1->isTabVisible(i))
                pageControl1->setCurrentIndex(i);
        });
    }
}

} // namespace orv::app
