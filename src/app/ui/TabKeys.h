#pragma once
// Keys between the tabs of the main window, wherever the focus is in it: Ctrl+Tab and
// Ctrl+PgDown show the next page of the editor shown, Ctrl+Shift+Tab and Ctrl+PgUp the previous
// one (around the end; pages without a tab are passed over); Ctrl+1 ... Ctrl+9 show the top
// tabs in their order (the editors, then the SQL tab). Each is a QShortcut of the window whose
// property "orvShortcutHelp" says what it does, for the list of shortcuts.
class QTabWidget;
class QWidget;

namespace orv::app {

void installTabKeys(QWidget* window, QTabWidget* pageControl1);

// The page control inside a top tab (the editor's pages); nullptr when it has none.
QTabWidget* innerPageControl(QTabWidget* pageControl1);
// Shows the next (step 1) or previous (step -1) visible, enabled tab of `tabs`.
void stepTab(QTabWidget* tabs, int step);

} // namespace orv::app
