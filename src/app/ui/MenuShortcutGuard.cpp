/*
 * Lets enabled main-menu shortcuts win over text fields. An application-wide event filter sees
 * each ShortcutOverride and checks three things: the key is pressed in a widget of the guarded
 * window, it carries a modifier, and it matches an enabled menu action's shortcut. When all three
 * hold, the event is ignored so Qt's shortcut map runs the action instead of the field.
 */
#include "app/ui/MenuShortcutGuard.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace orv::app {

MenuShortcutGuard::MenuShortcutGuard(QMainWindow* window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

bool MenuShortcutGuard::isMenuShortcut(const QKeySequence& key) const
{
    if (!m_window || !m_window->menuBar())
        return false;
    for (const QAction* a : m_window->menuBar()->findChildren<QAction*>())
        if (a->isEnabled() && a->shortcuts().contains(key))
            return true;
    return false;
}

bool MenuShortcutGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !m_window)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys with no modifier, and keys Qt cannot identify, are always left to the focused widget.
    if (key->key() == Qt::Key_unknown || key->modifiers() == Qt::NoModifier)
        return false;
    const QKeySequence sequence(key->keyCombination());
    if (!isMenuShortcut(sequence))
        return false;
    // Not claimed by the field: the shortcut map runs the menu item.
    event->ignore();
    return true;
}

} // namespace orv::app
