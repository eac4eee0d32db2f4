#pragma once
// Answering a modal dialog in a widget test: the test names the dialog (its class, and its
// objectName when given) and what to do with it, then runs the action that opens it. The
// answer runs inside the dialog's own event loop once the dialog shows. The test fails when
// the dialog never showed by the end of the answer's scope, and when it is still open
// `timeoutMs` after it showed (it is then closed, so the test ends instead of hanging).
// The first matching dialog is answered; setRepeat(true) answers each one that shows.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace orv::test {

class DialogAnswer {
public:
    // `matches` picks the dialog among the visible top-level widgets.
    DialogAnswer(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act, QString what,
                 int timeoutMs = 30000);
    // Fails the test when the dialog never showed (unless `expectShown` was turned off).
    ~DialogAnswer();
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    // The dialog of class T (objectName `name` when not empty); `act` gets it typed.
    template<class T> static std::function<bool(QWidget*)> of(const QString& name = QString())
    {
        return [name](QWidget* w) { return qobject_cast<T*>(w) && (name.isEmpty() || w->objectName() == name); };
    }
    template<class T> static std::function<void(QWidget*)> doing(std::function<void(T*)> act)
    {
        return [act](QWidget* w) { act(qobject_cast<T*>(w)); };
    }

    bool answered() const { return m_answered; }
    // How many times a matching dialog was answered (a dialog opened again is answered again).
    int count() const { return m_count; }
    // Answer every time a matching dialog shows, not only the first.
    void setRepeat(bool repeat) { m_repeat = repeat; }
    // For a dialog that may not show: no failure at the end of the scope.
    void setExpectShown(bool expect) { m_expectShown = expect; }

private:
    void poll();

    std::function<bool(QWidget*)> m_matches;
    std::function<void(QWidget*)> m_act;
    QString m_what;
    int m_timeoutMs;
    QTimer m_timer;
    QPointer<QWidget> m_current;
    qint64 m_shownAt = 0;
    bool m_answered = false;
    bool m_expectShown = true;
    bool m_repeat = false;
    int m_count = 0;
};

// AnswerDialog<T> answer([](T* d) { ... }): answers the next dialog of class T (see DialogAnswer).
template<class T> class AnswerDialog : public DialogAnswer {
public:
    explicit AnswerDialog(std::function<void(T*)> act, const QString& name = QString(), int timeoutMs = 30000)
        : DialogAnswer(of<T>(name), doing<T>(std::move(act)),
                       QString::fromLatin1(T::staticMetaObject.className())
                           + (name.isEmpty() ? QString() : QStringLiteral(" ") + name),
                       timeoutMs)
    { }
};

// The same without a scope: the answer waits for the next matching dialog until the end of
// the running test, which fails when it never showed (checked by the widget tests' entry).
void answerNextDialog(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act, const QString& what,
                      int timeoutMs = 30000);
template<class T> void answerNext(std::function<void(T*)> act, const QString& name = QString(), int timeoutMs = 30000)
{
    answerNextDialog(DialogAnswer::of<T>(name), DialogAnswer::doing<T>(std::move(act)),
                     QString::fromLatin1(T::staticMetaObject.className()), timeoutMs);
}
// The dialog that is modal next, whatever its class.
void answerNextModal(std::function<void(QWidget*)> act, int timeoutMs = 30000);
// Ends the pending answers of the test that ends: each that never answered fails it.
void endPendingAnswers();

} // namespace orv::test
