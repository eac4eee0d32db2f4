/*
 * Combines two parts in installHintTiming. A proxy style sets the tooltip wake-up delay to
 * kHintPauseMs, and an application-wide event filter shows tooltips for kHintDisplayMs.
 */
#include "app/ui/HintTiming.h"
#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace orv::app {

namespace {

class HintStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kHintPauseMs;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

// Shows a widget's tooltip with the long display time unless the widget sets its own.
class HintDuration : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Widgets without a tooltip, or with a duration of their own (zero or more), fall
            // through to Qt's normal tooltip handling.
            if (!w->toolTip().isEmpty() && w->toolTipDuration() < 0) {
                auto* help = static_cast<QHelpEvent*>(event);
                QToolTip::showText(help->globalPos(), w->toolTip(), w, QRect(), kHintDisplayMs);
                // Consuming the event keeps the default tooltip from replacing the one just shown.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installHintTiming()
{
    static bool installed = false;
    // Without an application nothing happens and the flag stays false, so a later call can still
    // install.
    if (installed || !qApp)
        return;
    installed = true;
    // The proxy wraps a style made from the current style's name, so the look stays the same and
    // only the wake-up delay changes.
    QApplication::setStyle(new HintStyle(QApplication::style()->name()));
    qApp->installEventFilter(new HintDuration(qApp));
}

} // namespace orv::app
