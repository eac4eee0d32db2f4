#pragma once
// The tab structure of the main window: the top page control `PageControl1` with one top tab
// per editor, each holding the editor's own page control and pages as the editor declares
// them (editors/kit/EditorPages.h), and the frame's own SQL tab last. Editors find their pages
// by objectName and fill them.
#include "editors/kit/EditorPages.h"
#include <QList>

class QTabWidget;
class QWidget;

namespace orv::app {

// The frame's own top tab: the free SQL query.
const editors::EditorPagesDecl& sqlTabPages();

// Builds `PageControl1` with the editors' top tabs in order, then the SQL tab.
QTabWidget* buildMainPages(QWidget* parent, const QList<editors::EditorPagesDecl>& editors);

// An editor declared as not built yet says so in one line at the top of its tab (the
// declaration's notBuiltLabel and notBuiltText). Once the editors have built their controls,
// a line whose pages hold a control is hidden, and each page such an editor leaves empty gets a
// one-line note of its own (lbPageNotBuilt).
void updateNotBuiltNotes(QTabWidget* pageControl1, const QList<editors::EditorPagesDecl>& editors);

// Shows or hides the tab of a page inside its page control (the page keeps its place, so
// indexes stay stable).
void setPageTabVisible(QWidget* page, bool visible);

} // namespace orv::app
