#pragma once
// Everything the program asks of or tells the user goes through this interface: confirmations,
// message boxes, file dialogs, the clipboard and the browser. The GUI installs an
// implementation over real dialogs; tests install RecordingInteraction, which answers from a
// queue and keeps what was shown, so no modal dialog ever blocks a test.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace orv {

enum class Answer { Yes, No, Cancel };

class UserInteraction {
public:
    virtual ~UserInteraction() = default;
    // A question offering Yes, No and Cancel; only Yes proceeds.
    virtual Answer confirm(const QString& text) = 0;
    // The same question under a caption of its own (the program's name otherwise).
    virtual Answer confirmWithCaption(const QString& caption, const QString& text)
    {
        (void)caption;
        return confirm(text);
    }
    // A Yes/No question whose long part (SQL, a list) stays behind a "Details" button.
    virtual Answer confirmWithDetails(const QString& text, const QString& details)
    {
        return askYesNo(text + QStringLiteral("\r\n\r\n") + details);
    }
    // A question offering Yes and No.
    virtual Answer askYesNo(const QString& text) = 0;
    // The same with No as the default button (a question whose safe answer is No).
    virtual Answer askYesNoDefaultNo(const QString& text) { return askYesNo(text); }
    virtual void information(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // File dialogs: the chosen path, or an empty text when cancelled.
    virtual QString openFileName(const QString& caption, const QString& startPath, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& startPath, const QString& filter) = 0;
    virtual QString directory(const QString& caption, const QString& startPath) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;
    virtual bool openUrl(const QString& url) = 0;
};

// The interaction in use (a RecordingInteraction until the GUI installs its own).
UserInteraction& interaction();
// Installs `ui` (not owned); nullptr goes back to the built-in recording one.
void setInteraction(UserInteraction* ui);

// The boundary of one user action: runs `action`; an error it raises is shown with its own
// text through interaction().error() and the program goes on. Returns false after an error.
bool guardAction(const std::function<void()>& action);

// Answers from a queue (Yes when the queue is empty) and records every call.
class RecordingInteraction : public UserInteraction {
public:
    struct Shown {
        QString kind;
        QString text;
        QString caption = {};
        QString details = {};
    };
    std::deque<Answer> answers;
    std::deque<QString> fileAnswers; // answers of the file and folder dialogs
    QList<Shown> shown;              // every question and message, in order
    QStringList openedUrls;
    QString clipboard;

    Answer confirm(const QString& text) override { return next(QStringLiteral("confirm"), text); }
    Answer confirmWithCaption(const QString& caption, const QString& text) override
    {
        const Answer a = next(QStringLiteral("confirm"), text);
        shown.last().caption = caption;
        return a;
    }
    Answer askYesNo(const QString& text) override { return next(QStringLiteral("yesno"), text); }
    Answer confirmWithDetails(const QString& text, const QString& details) override
    {
        const Answer a = next(QStringLiteral("yesno"), text);
        shown.last().details = details;
        return a;
    }
    void information(const QString& text) override { shown.append({QStringLiteral("information"), text}); }
    void warning(const QString& text) override { shown.append({QStringLiteral("warning"), text}); }
    void error(const QString& text) override { shown.append({QStringLiteral("error"), text}); }
    QString openFileName(const QString& caption, const QString&, const QString&) override { return nextFile(caption); }
    QString saveFileName(const QString& caption, const QString&, const QString&) override { return nextFile(caption); }
    QString directory(const QString& caption, const QString&) override { return nextFile(caption); }
    void setClipboardText(const QString& text) override { clipboard = text; }
    QString clipboardText() override { return clipboard; }
    bool openUrl(const QString& url) override
    {
        openedUrls << url;
        return true;
    }

    QString lastText(const QString& kind = QString()) const;
    void clear()
    {
        shown.clear();
        openedUrls.clear();
        answers.clear();
        fileAnswers.clear();
    }

private:
    Answer next(const QString& kind, const QString& text);
    QString nextFile(const QString& caption);
};

} // namespace orv
