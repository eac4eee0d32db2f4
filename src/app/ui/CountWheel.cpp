#include "app/ui/CountWheel.h"
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QWheelEvent>

namespace orv::app {

CountWheel& CountWheel::instance()
{
    static CountWheel* filter = nullptr;
    if (!filter) {
        filter = new CountWheel(QCoreApplication::instance());
        QObject::connect(filter, &QObject::destroyed, [] { filter = nullptr; });
    }
    return *filter;
}

bool CountWheel::isCountEdit(const QLineEdit* edit)
{
    if (!edit->objectName().contains(QLatin1String("Count"), Qt::CaseSensitive))
        return false;
    // Line edits inside combo and spin boxes are parts of other controls.
    if (qobject_cast<QComboBox*>(edit->parentWidget()) || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
        return false;
    // An edit with a side button (a picker action on the edit, or marked by the property
    // "sideButton") opens a picker; only plain labelled edits step.
    if (edit->property("sideButton").toBool())
        return false;
    for (const QAction* a : edit->actions())
        if (a->isVisible())
            return false;
    return true;
}

int CountWheel::installOn(QWidget* root)
{
    if (!root)
        return 0;
    int n = 0;
    CountWheel& f = instance();
    // findChildren returns the descendants in creation order.
    QList<QLineEdit*> edits = root->findChildren<QLineEdit*>();
    if (auto* self = qobject_cast<QLineEdit*>(root))
        edits.prepend(self);
    for (QLineEdit* e : edits) {
        if (!isCountEdit(e))
            continue;
        e->removeEventFilter(&f);
        e->installEventFilter(&f);
        ++n;
    }
    return n;
}

QString CountWheel::step(const QString& text, int delta)
{
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    if (!ok)
        return text;
    return QString::number(qint64(value) + delta);
}

bool CountWheel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int dy = wheel->angleDelta().y();
    if (edit && dy != 0) {
        const QString next = step(edit->text(), dy > 0 ? 1 : -1);
        if (next != edit->text())
            edit->setText(next);
    }
    return true; // the wheel never scrolls the page under a Count edit
}

} // namespace orv::app
