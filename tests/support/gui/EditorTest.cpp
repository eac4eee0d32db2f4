/*
 * Implements the editor fixture's helpers, which find main-window controls by object name. Text
 * reading and typing try a QPlainTextEdit first and fall back to a QLineEdit through ctl, which
 * records a test failure when that is missing too.
 */
#include "support/gui/EditorTest.h"
#include <QAction>
#include <QPlainTextEdit>

namespace orv::test {

QString EditorTestBase::text(const QString& name)
{
    if (auto* m = main().findChild<QPlainTextEdit*>(name))
        return m->toPlainText();
    QLineEdit* e = ctl<QLineEdit>(name);
    // When neither control exists, ctl has already failed the test; the marker text makes any
    // comparison against it fail visibly.
    return e ? e->text() : QStringLiteral("<no editor>");
}

void EditorTestBase::type(const QString& name, const QString& value)
{
    if (auto* m = main().findChild<QPlainTextEdit*>(name)) {
        m->setPlainText(value);
        return;
    }
    QLineEdit* e = ctl<QLineEdit>(name);
    if (!e)
        return;
    e->setText(value);
    // setText does not emit textEdited, so it is emitted here, and code that listens only to user
    // edits reacts as it would to typing.
    Q_EMIT e->textEdited(value);
}

void EditorTestBase::sideButton(const QString& name)
{
    if (QLineEdit* e = ctl<QLineEdit>(name)) {
        // The first visible action attached to the edit counts as its side button.
        for (QAction* a : e->actions()) {
            if (a->isVisible()) {
                a->trigger();
                return;
            }
        }
    }
    ADD_FAILURE() << "no side button on " << name.toStdString();
}

QTabWidget* EditorTestBase::pageControlOf(QWidget* w)
{
    // A tab page sits inside the tab widget's internal stack, not directly under the tab widget,
    // so every ancestor is searched for a tab widget that holds the current widget or one of its
    // parents as a page.
    for (; w; w = w->parentWidget())
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p); tabs && tabs->indexOf(w) >= 0)
                return tabs;
    ADD_FAILURE() << "no page control";
    return nullptr;
}

} // namespace orv::test
