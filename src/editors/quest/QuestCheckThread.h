#pragma once
// The quest-check worker: checks a list of quests on a thread of its own, over a database
// connection of its own, and has every change of the check window carried out on the thread
// that created it (the window's thread).
#include "db/Connection.h"
#include <QAtomicInt>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>
#include <deque>
#include <memory>

namespace orv::quest {

// The three window updates of a check run. They are called on the thread that created the
// worker, one at a time, in the order the worker asked for them, in groups: beginUpdates()
// and endUpdates() enclose the updates carried out together.
class CheckQuestView {
public:
    virtual ~CheckQuestView() = default;
    virtual void beginUpdates() { }
    virtual void endUpdates() { }
    // A checkpoint of quest `quest`: advance the progress, show it, append `lines`.
    virtual void checkpointUpdate(int quest, const QStringList& lines) = 0;
    // A quest's check ended (completed, failed or stopped): append `lines`, reset the progress.
    virtual void endOfQuestUpdate(const QStringList& lines) = 0;
    // A quest's check failed: append `lines` (what it wrote before failing), then `error`
    // and an empty line.
    virtual void errorUpdate(const QStringList& lines, const QString& error) = 0;
};

class TCheckQuestThread : public QThread {
    Q_OBJECT
public:
    // How many window updates the worker may hand over before the window has carried them out
    // (then it waits): about a hundred quests, a few tenths of a second of checking.
    static constexpr int kUpdatesAhead = 1024;
    // The window carries out the waiting updates this often (and at once when the worker
    // waits for it).
    static constexpr int kUpdateIntervalMs = 25;

    // `params`: the main connection's parameters (the worker opens its own connection with
    // them); `questIds`: the quests to check, in order; `dbcDir`: the client data folder, read
    // once for the run; `view` receives the window updates and must outlive the worker;
    // `updatesAhead`: see kUpdatesAhead. Create the worker on the view's thread; call start()
    // to run it.
    TCheckQuestThread(const db::ConnectParams& params, QList<int> questIds, const QString& dbcDir, CheckQuestView* view,
                      int updatesAhead = kUpdatesAhead, QObject* parent = nullptr);
    // Stops a running worker first (see stop()).
    ~TCheckQuestThread() override;

    // Called on the view's thread: asks the worker to terminate and waits until it has ended,
    // carrying out the window updates it asks for meanwhile; when it returns, every update the
    // worker asked for has been carried out. The worker honours the request at its next
    // checkpoint or before the next quest.
    void stop();

    // Carries out the updates the worker has handed over so far (on the view's thread).
    void carryOutUpdates();
    // The worker has ended and the view has carried out all its updates (view's thread).
    bool isDone() const { return m_done; }
    int updatesAhead() const { return m_updatesAhead; }

    // Updates handed over and not yet carried out (the worker waits at updatesAhead()).
    int pendingUpdates() const;

    int currentQuest() const { return m_current.loadRelaxed(); }
    // Text of the last error caught while checking a quest.
    QString lastError() const;

protected:
    void run() override;

private:
    class Output;
    struct Update {
        enum Kind { Checkpoint, EndOfQuest, Error } kind;
        int quest = 0;
        QStringList lines;
        QString error;
    };
    void handOver(Update update);
    void setLastError(const QString& text);

    const db::ConnectParams m_params;
    const QList<int> m_ids;
    const QString m_dbcDir;
    CheckQuestView* const m_view;
    const int m_updatesAhead;
    // Lives on the view's thread: its timer carries out the waiting updates, and the worker
    // posts to it when it has to wait. Destroyed with the worker, which also drops a notice
    // still on its way.
    std::unique_ptr<QObject> m_receiver;
    bool m_carrying = false; // carryOutUpdates() is running (view's thread only)
    bool m_done = false;     // see isDone() (view's thread only)
    QAtomicInt m_current = 0;

    mutable QMutex m_lock;  // guards the members below
    QWaitCondition m_taken; // the view took the waiting updates
    std::deque<Update> m_updates;
    bool m_noticePosted = false;
    QString m_lastError;
};

} // namespace orv::quest
