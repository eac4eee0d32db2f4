// Check All over every quest of the full-size generated world, through the check worker with
// its window updates carried out on the main thread (as in the check window), and the time a
// STOP takes to be honoured in the middle of such a run.
#include "BenchSupport.h"
#include "db/Query.h"
#include "editors/quest/QuestCheckPreload.h"
#include "editors/quest/QuestCheckRules.h"
#include "editors/quest/QuestCheckThread.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

using namespace orv;

namespace {

// Stands in for the check window: keeps the log and the progress as the window would.
class LogView : public QObject, public quest::CheckQuestView {
public:
    qint64 lines = 0;
    qint64 checkpoints = 0;
    qint64 quests = 0;
    qint64 errors = 0;
    int progress = 0;
    QString label;
    void checkpointUpdate(int quest, const QStringList& l) override
    {
        ++checkpoints;
        progress = progress + 1 > 14 ? 0 : progress + 1;
        label = QStringLiteral("Check quest (%1) : %2%").arg(quest).arg(qRound(progress * 100.0 / 14));
        lines += l.size();
    }
    void endOfQuestUpdate(const QStringList& l) override
    {
        ++quests;
        lines += l.size();
        progress = 0;
    }
    void errorUpdate(const QStringList& l, const QString&) override
    {
        ++errors;
        lines += l.size() + 2;
    }
};

qint64 globalCounter(db::Connection& c, const char* name)
{
    db::Query q(c, QStringLiteral("SHOW GLOBAL STATUS LIKE '%1'").arg(QLatin1String(name)));
    return q.next() ? q.toInt64(1) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const db::ConnectParams params = bench::params(bench::benchWorld());
    const QString dbcDir = bench::env("ORVANE_BENCH_DBC_DIR");
    db::Connection main;
    QList<int> ids;
    try {
        main.open(params);
        db::Query q(main, QStringLiteral("SELECT `entry` FROM `quest_template` ORDER BY `entry`"));
        while (q.next())
            ids << int(q.toInt64(0));
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "check_quests_bench: %s\n", qPrintable(e.text()));
        return 2;
    }

    // The whole list.
    {
        LogView view;
        const qint64 selectsBefore = globalCounter(main, "Com_select");
        QElapsedTimer t;
        t.start();
        quest::TCheckQuestThread worker(params, ids, dbcDir, &view);
        QObject::connect(&worker, &QThread::finished, &app, &QCoreApplication::quit);
        worker.start();
        app.exec();
        const double s = t.nsecsElapsed() / 1e9;
        const qint64 selects = globalCounter(main, "Com_select") - selectsBefore;
        std::printf("check all quests: %lld quests in %.2f s (%.0f quests/s)\n", view.quests, s, view.quests / s);
        std::printf("  %lld log lines, %lld window updates, %lld quest failures, about %.1f SELECTs per quest "
                    "(server-wide count)\n",
                    view.lines, view.checkpoints + view.quests, view.errors, double(selects) / qMax<qint64>(1, view.quests));
        std::fflush(stdout);
    }

    // Where the time goes: reading the tables, then the rules alone on this thread.
    {
        struct Quiet : quest::QuestCheckOutput {
            void line(quest::CheckLineKind, const QString&) override {}
            void checkpoint() override {}
        } out;
        const quest::QuestClientIds clientIds = quest::QuestClientIds::load(dbcDir);
        QElapsedTimer t;
        t.start();
        quest::PreloadedQuestCheckData data(main, ids);
        const double preload = t.nsecsElapsed() / 1e9;
        quest::QuestChecker checker(data, clientIds);
        t.restart();
        for (int id : ids)
            checker.check(id, out);
        const double rules = t.nsecsElapsed() / 1e9;
        std::printf("  of which: reading the tables %.2f s, rules alone (no window updates) %.2f s\n", preload, rules);
        quest::SqlQuestCheckData statements(main);
        quest::QuestChecker slow(statements, clientIds);
        const int sample = int(qMin<qsizetype>(50, ids.size()));
        t.restart();
        for (int i = 0; i < sample; ++i)
            slow.check(ids.at(i), out);
        std::printf("  one statement per lookup instead: %.1f ms per quest (%d quests sampled)\n",
                    t.nsecsElapsed() / 1e6 / qMax(1, sample), sample);
        std::fflush(stdout);
    }

    // STOP in the middle of a run: the time from the request until the worker has ended.
    {
        LogView view;
        quest::TCheckQuestThread worker(params, ids, dbcDir, &view);
        double stopMs = 0;
        qint64 questsBeforeStop = 0;
        QTimer::singleShot(2000, &app, [&] {
            questsBeforeStop = view.quests;
            QElapsedTimer t;
            t.start();
            worker.stop();
            stopMs = t.nsecsElapsed() / 1e6;
            app.quit();
        });
        worker.start();
        app.exec();
        std::printf("stop during check all: honoured in %.1f ms (after %lld quests)\n", stopMs, questsBeforeStop);
    }
    return 0;
}
