#include "editors/quest/QuestCheckThread.h"
#include "editors/quest/QuestCheckRules.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <exception>

namespace orv::quest {

// Collects a quest's lines and hands them to the window at every checkpoint.
class TCheckQuestThread::Output : public QuestCheckOutput {
public:
    explicit Output(TCheckQuestThread& worker) : m_worker(worker) {}
    void line(CheckLineKind, const QString& text) override { buffer << text; }
    void checkpoint() override
    {
        m_worker.checkpointUpdate(std::exchange(buffer, {}));
        if (m_worker.isInterruptionRequested())
            throw CheckCancelled{};
    }
    QStringList buffer;

private:
    TCheckQuestThread& m_worker;
};

TCheckQuestThread::TCheckQuestThread(const db::ConnectParams& params, QList<int> questIds,
                                     const QString& dbcDir, CheckQuestView* view,
                                     QObject* viewContext, QObject* parent)
    : QThread(parent), m_params(params), m_ids(std::move(questIds)), m_dbcDir(dbcDir), m_view(view),
      m_context(viewContext)
{
}

TCheckQuestThread::~TCheckQuestThread()
{
    stop();
}

void TCheckQuestThread::stop()
{
    requestInterruption();
    // The worker may be blocked on an update queued to the context object: keep carrying
    // those out until it has ended, without dispatching anything else meanwhile.
    while (!wait(QDeadlineTimer(10)))
        QCoreApplication::sendPostedEvents(m_context, QEvent::MetaCall);
}

QString TCheckQuestThread::lastError() const
{
    QMutexLocker lock(&m_errorLock);
    return m_lastError;
}

void TCheckQuestThread::setLastError(const QString& text)
{
    QMutexLocker lock(&m_errorLock);
    m_lastError = text;
}

void TCheckQuestThread::checkpointUpdate(QStringList lines)
{
    const int quest = currentQuest();
    QMetaObject::invokeMethod(
        m_context, [this, quest, lines = std::move(lines)] { m_view->checkpointUpdate(quest, lines); },
        Qt::BlockingQueuedConnection);
}

void TCheckQuestThread::endOfQuestUpdate(QStringList lines)
{
    QMetaObject::invokeMethod(
        m_context, [this, lines = std::move(lines)] { m_view->endOfQuestUpdate(lines); },
        Qt::BlockingQueuedConnection);
}

void TCheckQuestThread::errorUpdate(QStringList lines)
{
    QMetaObject::invokeMethod(
        m_context, [this, lines = std::move(lines), error = lastError()] { m_view->errorUpdate(lines, error); },
        Qt::BlockingQueuedConnection);
}

void TCheckQuestThread::run()
{
    // Read once for the whole run: the lists do not change while it runs.
    const QuestClientIds clientIds = QuestClientIds::load(m_dbcDir);
    db::Connection conn;
    try {
        conn.open(m_params);
    } catch (const db::DbError& e) {
        setLastError(e.text());
        errorUpdate({});
        return;
    }
    QuestChecker checker(conn, clientIds);
    for (int id : m_ids) {
        if (isInterruptionRequested())
            break;
        m_current.storeRelaxed(id);
        Output out(*this);
        try {
            checker.check(id, out);
        } catch (const CheckCancelled&) {
            // stopped: the quest gets no summary
        } catch (const db::DbError& e) {
            setLastError(e.text());
            errorUpdate(std::exchange(out.buffer, {}));
        } catch (const std::exception& e) {
            setLastError(QString::fromUtf8(e.what()));
            errorUpdate(std::exchange(out.buffer, {}));
        }
        endOfQuestUpdate(std::exchange(out.buffer, {}));
    }
}

} // namespace orv::quest
