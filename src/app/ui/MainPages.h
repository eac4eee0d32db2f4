#pragma once
// The tab structure of the main window: the top page control `PageControl1` with one inner
// page control per editor and every page of every editor, in the fixed order that handlers
// rely on when they select pages by index. Editors find their pages by objectName and fill
// them.
#include <QString>
#include <QStringList>
#include <vector>

class QTabWidget;
class QWidget;

namespace orv::app {

struct PageDef {
    const char* name;       // objectName of the page widget
    const char* caption;    // tab text
};

struct TopTabDef {
    const char* name;           // top page, e.g. "tsQuest"
    const char* caption;        // "Quest"
    const char* pageControl;    // inner page control, e.g. "PageControl2"
    std::vector<PageDef> pages; // in order
};

// Every top tab with its inner pages, in order.
const std::vector<TopTabDef>& mainWindowTabs();

// Builds `PageControl1` with all its top tabs, inner page controls and (empty) pages.
QTabWidget* buildMainPages(QWidget* parent);

// The editors whose pages nobody fills yet say so in one line at the top of their tab
// (labels lbCreatureNotBuilt, lbGameObjectNotBuilt, lbItemNotBuilt, lbOtherNotBuilt,
// lbCharsNotBuilt). Once the editors have built their controls, a line whose pages hold a
// control is hidden.
void updateNotBuiltNotes(QTabWidget* pageControl1);

// Shows or hides the tab of a page inside its page control (the page keeps its place, so
// indexes stay stable).
void setPageTabVisible(QWidget* page, bool visible);

} // namespace orv::app
