#include "support/gui/DialogAnswer.h"
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace orv::test {

DialogAnswer::DialogAnswer(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act, QString what,
                           int timeoutMs)
    : m_matches(std::move(matches)), m_act(std::move(act)), m_what(std::move(what)), m_timeoutMs(timeoutMs)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start(5);
}

DialogAnswer::~DialogAnswer()
{
    m_timer.stop();
    if (m_expectShown && !m_answered) {
        ADD_FAILURE() << "the dialog " << m_what.toStdString() << " never showed";
    }
}

void DialogAnswer::poll()
{
    // Answered once and the dialog is gone (closed, or already destroyed when it lived on the
    // opener's stack): a later dialog of the same kind belongs to another answer.
    if (m_answered && !m_repeat && !m_current) {
        m_timer.stop();
        return;
    }
    if (m_current) {
        // Answered and still open: close it once its time is up, so the test goes on.
        if (!m_current->isVisible()) {
            m_current = nullptr;
            if (!m_repeat)
                m_timer.stop();
        } else if (QDateTime::currentMSecsSinceEpoch() - m_shownAt > m_timeoutMs) {
            ADD_FAILURE() << "the dialog " << m_what.toStdString() << " was still open " << m_timeoutMs
                          << " ms after it showed";
            if (auto* d = qobject_cast<QDialog*>(m_current.data()))
                d->reject();
            else
                m_current->close();
            m_current = nullptr;
            m_timer.stop();
        }
        return;
    }
    // Answered once and gone (a dialog on the stack is destroyed as soon as it closes): the
    // next dialog of the same kind is not this answer's, unless it repeats.
    if (m_answered && !m_repeat) {
        m_timer.stop();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !m_matches(w))
            continue;
        m_current = w;
        m_shownAt = QDateTime::currentMSecsSinceEpoch();
        m_answered = true;
        ++m_count;
        m_act(w);
        return;
    }
}

namespace {
std::vector<std::unique_ptr<DialogAnswer>>& pending()
{
    static std::vector<std::unique_ptr<DialogAnswer>> answers;
    return answers;
}
} // namespace

void answerNextDialog(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act, const QString& what,
                      int timeoutMs)
{
    pending().push_back(std::make_unique<DialogAnswer>(std::move(matches), std::move(act), what, timeoutMs));
}

void answerNextModal(std::function<void(QWidget*)> act, int timeoutMs)
{
    answerNextDialog([](QWidget* w) { return w == QApplication::activeModalWidget(); }, std::move(act),
                     QStringLiteral("(the next modal dialog)"), timeoutMs);
}

void endPendingAnswers()
{
    pending().clear();
}

} // namespace orv::test
