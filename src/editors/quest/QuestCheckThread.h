#pragma once
// The quest-check worker: checks a list of quests on a thread of its own, over a database
// connection of its own, and has every change of the check window carried out on the
// window's thread while it waits.
#include "db/Connection.h"
#include <QAtomicInt>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

namespace orv::quest {

// The three window updates of a check run. They are called on the thread of the context
// object handed to the worker, one at a time, in the order the worker asks for them.
class CheckQuestView {
public:
    virtual ~CheckQuestView() = default;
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
    // `params`: the main connection's parameters (the worker opens its own connection with
    // them); `questIds`: the quests to check, in order; `dbcDir`: the client data folder;
    // `view` and `viewContext` (the object whose thread carries out the updates, normally the
    // check window) must outlive the worker. Call start() to run it.
    TCheckQuestThread(const db::ConnectParams& params, QList<int> questIds, const QString& dbcDir,
                      CheckQuestView* view, QObject* viewContext, QObject* parent = nullptr);
    // Stops a running worker first (see stop()).
    ~TCheckQuestThread() override;

    // Called on the view's thread: asks the worker to terminate and waits until it has ended,
    // carrying out the window updates it still asks for meanwhile (it may be waiting for
    // one). The worker honours the request at its next checkpoint or before the next quest.
    void stop();

    int currentQuest() const { return m_current.loadRelaxed(); }
    // Text of the last error caught while checking a quest.
    QString lastError() const;

protected:
    void run() override;

private:
    class Output;
    void checkpointUpdate(QStringList lines);
    void endOfQuestUpdate(QStringList lines);
    void errorUpdate(QStringList lines);
    void setLastError(const QString& text);

    const db::ConnectParams m_params;
    const QList<int> m_ids;
    const QString m_dbcDir;
    CheckQuestView* const m_view;
    QObject* const m_context;
    QAtomicInt m_current = 0;
    mutable QMutex m_errorLock;
    QString m_lastError;
};

} // namespace orv::quest
