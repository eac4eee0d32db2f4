/*
 * Installs an event filter on a window that, at every Show event, gives the focus to a chosen
 * field and selects all text when that field is a line edit.
 */
#include "lookup/ui/FocusOnShow.h"
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace orv::lookup {

namespace {

class FocusOnShowFilter : public QObject {
public:
    // The filter is parented to the window, so it is deleted with it.
    FocusOnShowFilter(QWidget* window, QWidget* field) : QObject(window), m_field(field) { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_field) {
            m_field->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(m_field.data()))
                edit->selectAll();
        }
        // The event is passed on, so showing proceeds normally.
        return QObject::eventFilter(watched, event);
    }

private:
    // QPointer lets a field deleted before the window simply be skipped.
    QPointer<QWidget> m_field;
};

} // namespace

void focusOnShow(QWidget* window, QWidget* field)
{
    window->installEventFilter(new FocusOnShowFilter(window, field));
}

} // namespace orv::lookup
