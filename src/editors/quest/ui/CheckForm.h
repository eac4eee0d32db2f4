#pragma once
// TCheckForm: the window of the quest checker. Created once at start-up after the main window
// and kept until the program ends; it stays on top and does not block the main window. It
// starts the check worker (TCheckQuestThread), shows its log and progress, stops it, and
// saves the log.
//
// QuestCheckService joins the checker to the main window: the quest search calls it for
// Check Quest / Check All Quests, and it stops a running check when the main window closes.
#include "host/ui/MainFormModule.h"
#include "db/Connection.h"
#include "editors/quest/QuestCheckThread.h"
#include <QWidget>
#include <QPointer>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace orv::quest {

class TCheckForm : public QWidget, public CheckQuestView {
    Q_OBJECT
public:
    explicit TCheckForm(QWidget* parent = nullptr);
    // Stops a running check first.
    ~TCheckForm() override;

    // Check Quest: `selectedCaption` is the caption of the selected row of the quest list
    // (nothing when no row is selected; a caption that is no number checks quest 0).
    void checkQuest(const db::ConnectParams& params, const std::optional<QString>& selectedCaption);
    // Check All Quests: the captions of every row of the quest list, in list order.
    void checkAllQuests(const db::ConnectParams& params, const QStringList& captions);
    // Checks `ids` (at least one) with a new worker on its own connection opened with
    // `params`; a check still running is stopped first. Shows the window.
    void startCheck(const db::ConnectParams& params, const QList<int>& ids);
    // Ends a running check (its last quest gets no summary) and shows "Terminated"; closing the
    // window does it too. The STOP button does it only while a check runs: after a finished
    // check it does nothing.
    void stopCheck();
    // The window the check window opens centred on, each time it is shown from hidden.
    void setOwnerWindow(QWidget* owner) { m_owner = owner; }
    // Save: asks for a file and writes the log to it.
    void saveLog();

    // How many window updates a worker may run ahead of this window (a tuning knob; the
    // default suits a local display). Applies to the checks started afterwards.
    void setUpdatesAhead(int n) { m_updatesAhead = n; }

    // The window updates the worker asks for (CheckQuestView).
    void beginUpdates() override;
    void endUpdates() override;
    void checkpointUpdate(int quest, const QStringList& lines) override;
    void endOfQuestUpdate(const QStringList& lines) override;
    void errorUpdate(const QStringList& lines, const QString& error) override;

    // A check runs, or its last window updates are still to be carried out.
    bool isChecking() const;
    // The running (or last) worker; nullptr when there is none.
    TCheckQuestThread* worker() const { return m_worker.get(); }
    QString logText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Empties the log and shows STOP, after stopping a running check.
    void prepareCheck();
    // Appends to the log; within a group of updates the text is gathered and written once.
    // `caretToEnd`: afterwards the caret goes to the end, otherwise to the last line's start.
    void appendLines(const QStringList& lines, bool caretToEnd);
    void writePendingLines();
    void showProgress(int position, const QString& text);

    QPlainTextEdit* m_memo;
    QLabel* m_label;
    QProgressBar* m_progress;
    QPushButton* m_stop;
    QPushButton* m_save;
    QPushButton* m_close;
    std::unique_ptr<TCheckQuestThread> m_worker;
    QPointer<QWidget> m_owner;
    int m_updatesAhead = TCheckQuestThread::kUpdatesAhead;
    bool m_grouping = false;
    QStringList m_pendingLines;
    bool m_caretToEnd = false;
    int m_position = 0;     // of the progress bar, also while grouping
    QString m_progressText; // the label's text to show at the end of a group
};

// The quest checker's part of the main window.
class QuestCheckService : public host::MainFormModule {
public:
    using host::MainFormModule::MainFormModule;

    // The program's check window (created at start-up); nullptr when there is none.
    static TCheckForm* window();

    // Check Quest / Check All Quests with the main window's connection (see TCheckForm).
    void checkQuest(const std::optional<QString>& selectedCaption);
    void checkAllQuests(const QStringList& captions);

    // The main window is closing: a running check ends before anything is released.
    void closing() override;
};

} // namespace orv::quest
