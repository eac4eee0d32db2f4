#include "editors/quest/QuestCheckThread.h"
#include "editors/quest/QuestCheckPreload.h"
#include "editors/quest/QuestCheckRules.h"
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QTimer>
#include <exception>

namespace orv::quest {

// Collects a quest's lines and hands them to the window at every checkpoint.
class TCheckQuestThread::Output : public QuestCheckOutput {
public:
    explicit Output(TCheckQuestThread& worker) : m_worker(worker) { }
    void line(CheckLineKind, const QString& text) override { buffer << text; }
    void checkpoint() override
    {
        m_worker.handOver({Update::Checkpoint, m_worker.currentQuest(), std::exchange(buffer, {}), {}});
        if (m_worker.isInterruptionRequested())
            throw CheckCancelled{};
    }
    QStringList buffer;

private:
    TCheckQuestThread& m_worker;
};

TCheckQuestThread::TCheckQuestThread(const db::ConnectParams& params, QList<int> questIds, const QString& dbcDir,
                                     CheckQuestView* view, int updatesAhead, QObject* parent)
    : QThread(parent), m_params(params), m_ids(std::move(questIds)), m_dbcDir(dbcDir), m_view(view),
      m_updatesAhead(qMax(1, updatesAhead)), m_receiver(std::make_unique<QObject>())
{
    // The window takes the updates in groups, a few dozen times a second, rather than waking
    // up for each of the many small ones; and the last ones when the worker has ended.
    auto* pump = new QTimer(m_receiver.get());
    pump->setInterval(kUpdateIntervalMs);
    connect(pump, &QTimer::timeout, m_receiver.get(), [this] { carryOutUpdates(); });
    connect(this, &QThread::started, pump, qOverload<>(&QTimer::start));
    connect(this, &QThread::finished, m_receiver.get(), [this, pump] {
        pump->stop();
        carryOutUpdates();
        m_done = true;
    });
}

TCheckQuestThread::~TCheckQuestThread()
{
    stop();
}

void TCheckQuestThread::stop()
{
    requestInterruption();
    // The worker may be waiting for the window to take its updates: keep taking them until it
    // has ended, then carry out the last ones.
    while (!wait(QDeadlineTimer(10)))
        carryOutUpdates();
    carryOutUpdates();
    m_done = true;
}

int TCheckQuestThread::pendingUpdates() const
{
    QMutexLocker lock(&m_lock);
    return int(m_updates.size());
}

QString TCheckQuestThread::lastError() const
{
    QMutexLocker lock(&m_lock);
    return m_lastError;
}

void TCheckQuestThread::setLastError(const QString& text)
{
    QMutexLocker lock(&m_lock);
    m_lastError = text;
}

void TCheckQuestThread::handOver(Update update)
{
    QMutexLocker lock(&m_lock);
    // Never too far ahead of the window: wait for it, telling it so.
    while (m_updates.size() >= std::size_t(m_updatesAhead)) {
        if (!m_noticePosted) {
            m_noticePosted = true;
            QMetaObject::invokeMethod(
                m_receiver.get(), [this] { carryOutUpdates(); }, Qt::QueuedConnection);
        }
        m_taken.wait(&m_lock);
    }
    m_updates.push_back(std::move(update));
}

void TCheckQuestThread::carryOutUpdates()
{
    // Not again from inside an update: the updates must keep their order.
    if (m_carrying)
        return;
    std::deque<Update> updates;
    {
        QMutexLocker lock(&m_lock);
        updates.swap(m_updates);
        m_noticePosted = false;
        m_taken.wakeAll();
    }
    if (updates.empty())
        return;
    m_carrying = true;
    m_view->beginUpdates();
    for (const Update& u : updates) {
        switch (u.kind) {
        case Update::Checkpoint: m_view->checkpointUpdate(u.quest, u.lines); break;
        case Update::EndOfQuest: m_view->endOfQuestUpdate(u.lines); break;
        case Update::Error: m_view->errorUpdate(u.lines, u.error); break;
        }
    }
    m_view->endUpdates();
    m_carrying = false;
}

void TCheckQuestThread::run()
{
    // Read once for the whole run: the lists do not change while it runs.
    const QuestClientIds clientIds = QuestClientIds::load(m_dbcDir);
    auto fail = [this](const QString& text, QStringList lines) {
        setLastError(text);
        handOver({Update::Error, currentQuest(), std::move(lines), text});
    };
    db::Connection conn;
    try {
        conn.open(m_params);
    } catch (const db::DbError& e) {
        fail(e.text(), {});
        return;
    }
    std::unique_ptr<QuestCheckData> data;
    try {
        data = makeQuestCheckData(conn, m_ids, [this] { return isInterruptionRequested(); });
    } catch (const CheckCancelled&) {
        return;
    }
    QuestChecker checker(*data, clientIds);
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
            fail(e.text(), std::exchange(out.buffer, {}));
        } catch (const std::exception& e) {
            fail(QString::fromUtf8(e.what()), std::exchange(out.buffer, {}));
        }
        handOver({Update::EndOfQuest, id, std::exchange(out.buffer, {}), {}});
    }
}

} // namespace orv::quest
