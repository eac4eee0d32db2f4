/*
 * Holds the process-wide interaction pointer and the action-error filter, and falls back to a
 * function-local RecordingInteraction while none is installed. guardAction() runs an action and
 * passes any std::exception to the filter; it shows the error through interaction() only when the
 * filter has not handled it. The recording helpers append each call to shown before answering from
 * their queues.
 */
#include "base/UserInteraction.h"
#include "base/ActionErrors.h"
#include <exception>

namespace orv {

static RecordingInteraction& builtIn()
{
    static RecordingInteraction r;
    return r;
}

static UserInteraction* g_interaction = nullptr;

UserInteraction& interaction()
{
    return g_interaction ? *g_interaction : builtIn();
}

void setInteraction(UserInteraction* ui)
{
    g_interaction = ui;
}

static ActionErrorFilter& errorFilter()
{
    static ActionErrorFilter f;
    return f;
}

void setActionErrorFilter(ActionErrorFilter filter)
{
    errorFilter() = std::move(filter);
}

bool filterActionError(const std::exception& error)
{
    return errorFilter() && errorFilter()(error);
}

bool guardAction(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        if (filterActionError(e))
            return false;
        // Every error of the program carries its text as UTF-8 in what().
        interaction().error(QString::fromUtf8(e.what()));
    } catch (...) {
        interaction().error(QStringLiteral("Unknown error"));
    }
    return false;
}

QString RecordingInteraction::lastText(const QString& kind) const
{
    // Walks from the newest entry backwards; an empty kind matches any entry.
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        if (kind.isEmpty() || it->kind == kind)
            return it->text;
    return QString();
}

Answer RecordingInteraction::next(const QString& kind, const QString& text)
{
    shown.append({kind, text});
    // An empty queue answers Yes, so unscripted questions proceed.
    if (answers.empty())
        return Answer::Yes;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

QString RecordingInteraction::nextFile(const QString& caption)
{
    shown.append({QStringLiteral("file"), caption});
    // An empty file queue returns an empty text, the same result a cancelled dialog gives.
    if (fileAnswers.empty())
        return QString();
    const QString f = fileAnswers.front();
    fileAnswers.pop_front();
    return f;
}

} // namespace orv
