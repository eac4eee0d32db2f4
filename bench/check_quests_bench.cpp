// Check All over every quest of the full-size generated world in the real check window
// (offscreen): the whole run, where its time goes, and how fast STOP is honoured in the middle
// of such a run.
#include "BenchSupport.h"
#include "settings/AppSettings.h"
#include "db/Query.h"
#include "editors/quest/QuestCheckPreload.h"
#include "editors/quest/QuestCheckRules.h"
#include "editors/quest/ui/CheckForm.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

using namespace orv;

namespace {

qint64 globalCounter(db::Connection& c, const char* name)
{
    db::Query q(c, QStringLiteral("SHOW GLOBAL STATUS LIKE '%1'").arg(QLatin1String(name)));
    return q.next() ? q.toInt64(1) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const db::ConnectParams params = bench::params(bench::benchWorld());
    const QString dbcDir = bench::env("ORVANE_BENCH_DBC_DIR");
    settings::appSettings().dbcDir = dbcDir;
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

    // The whole list, as Check All Quests runs it.
    double fullRun = 0;
    {
        quest::TCheckForm form;
        const qint64 selectsBefore = globalCounter(main, "Com_select");
        // How long the window goes without handling events while the check runs.
        QElapsedTimer tick;
        qint64 longestGapMs = 0;
        QTimer heartbeat;
        QObject::connect(&heartbeat, &QTimer::timeout, [&] { longestGapMs = qMax(longestGapMs, tick.restart()); });
        QElapsedTimer t;
        t.start();
        form.startCheck(params, ids);
        tick.start();
        heartbeat.start(10);
        while (form.isChecking())
            app.processEvents(QEventLoop::AllEvents, 50);
        app.processEvents();
        heartbeat.stop();
        const double s = t.nsecsElapsed() / 1e9;
        fullRun = s;
        const qint64 selects = globalCounter(main, "Com_select") - selectsBefore;
        const qint64 lines = form.logText().count(QLatin1Char('\n')) + 1;
        const qint64 done = form.logText().count(QStringLiteral("Check complete:"));
        std::printf("check all quests: %lld quests in %.2f s (%.0f quests/s)\n", qint64(ids.size()), s, ids.size() / s);
        std::printf("  %lld log lines, %lld summaries, about %.2f SELECTs per quest (server-wide count), "
                    "window at most %lld ms without handling events\n",
                    lines, done, double(selects) / qMax<qsizetype>(1, ids.size()), longestGapMs);
        std::fflush(stdout);
    }

    // Where the time goes: reading the tables, then the rules alone on this thread.
    {
        struct Quiet : quest::QuestCheckOutput {
            void line(quest::CheckLineKind, const QString&) override { }
            void checkpoint() override { }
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

    // STOP in the middle of a run (at 40 % of the time the whole run took): the time from the
    // click until the window says "Terminated".
    {
        quest::TCheckForm form;
        double stopMs = 0;
        QTimer::singleShot(int(fullRun * 400), &app, [&] {
            QElapsedTimer t;
            t.start();
            form.findChild<QPushButton*>(QStringLiteral("btStop"))->click();
            stopMs = t.nsecsElapsed() / 1e6;
            app.quit();
        });
        form.startCheck(params, ids);
        app.exec();
        const qint64 done = form.logText().count(QStringLiteral("Check complete:"));
        std::printf("stop during check all: honoured in %.1f ms (after %lld of %lld quests)\n", stopMs, done,
                    qint64(ids.size()));
    }
    return 0;
}
