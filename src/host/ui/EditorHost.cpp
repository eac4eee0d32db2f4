/*
 * Finds the EditorHost a widget belongs to: first the window of the widget or of any ancestor,
 * then any top-level window that is a host.
 */
#include "host/ui/EditorHost.h"
#include <QApplication>
#include <QWidget>

namespace orv::host {

EditorHost* EditorHost::of(QWidget* from)
{
    for (QWidget* w = from; w; w = w->parentWidget())
        if (auto* host = dynamic_cast<EditorHost*>(w->window()))
            return host;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* host = dynamic_cast<EditorHost*>(w))
            return host;
    return nullptr;
}

} // namespace orv::host
