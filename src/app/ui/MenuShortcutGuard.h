#pragma once
// The main menu's shortcut keys work wherever the focus is in the window. Text fields claim
// some keys for editing before any shortcut sees them (a line edit on Linux takes Ctrl+U as
// "delete the line"); the guard lets the window's menu have the keys its items name, so Ctrl+U
// checks for updates also while a line edit has the focus. Keys the menu does not use stay
// the field's.
#include <QObject>
#include <QPointer>

class QMainWindow;

namespace orv::app {

class MenuShortcutGuard : public QObject {
    Q_OBJECT
public:
    // Watches the application's key events for `window`; owned by the window.
    explicit MenuShortcutGuard(QMainWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isMenuShortcut(const QKeySequence& key) const;

    QPointer<QMainWindow> m_window;
};

} // namespace orv::app
