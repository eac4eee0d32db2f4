/*
 * Shows one application-wide wait cursor and removes it at the first key press, mouse press,
 * double click, mouse move or wheel event. It does this through an event filter on the application
 * that is installed only while the cursor is shown.
 */
#include "app/ui/WaitCursor.h"
#include "base/HourGlass.h"
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

namespace orv::app {

WaitCursor::WaitCursor(QObject* parent) : QObject(parent)
{ }

WaitCursor& WaitCursor::instance()
{
    static WaitCursor* cursor = nullptr;
    if (!cursor) {
        cursor = new WaitCursor(QCoreApplication::instance());
        // Clears the pointer when the application deletes its child, so a later call builds a new
        // instance.
        QObject::connect(cursor, &QObject::destroyed, [] { cursor = nullptr; });
    }
    return *cursor;
}

void WaitCursor::installAsHourGlass()
{
    base::setHourGlassHandler([] { instance().show(); });
}

void WaitCursor::show()
{
    // m_shown keeps each setOverrideCursor matched by exactly one restoreOverrideCursor.
    if (m_shown)
        return;
    m_shown = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::instance()->installEventFilter(this);
}

void WaitCursor::revert()
{
    if (!m_shown)
        return;
    m_shown = false;
    QCoreApplication::instance()->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
}

bool WaitCursor::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: revert(); break;
    default: break;
    }
    // The input is not consumed; it still reaches its target after removing the cursor.
    return QObject::eventFilter(watched, event);
}

} // namespace orv::app
