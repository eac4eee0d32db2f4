// The world checker over the whole full-size generated world (every kind, the tables read in
// slices, the rules run in memory), beside the raw client reading the same tables:
//   mariadb --batch --skip-column-names -e 'SELECT * FROM t1; SELECT * FROM t2; ...' > /dev/null
// Also: how long Stop takes to end a run in the middle of reading and in the middle of the
// rules, and the count of every rule on the world.
#include "BenchSupport.h"
#include "checks/Rule.h"
#include "checks/WorldCheck.h"
#include "db/Query.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <thread>

using namespace orv;
using namespace orv::checks;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString dbcDir = bench::env("ORVANE_BENCH_DBC_DIR");
    try {
        db::Connection conn;
        conn.open(bench::params(bench::benchWorld()));
        CheckResult result;
        const double ours = bench::bestOf(3, [&] { result = checkWorld(conn, allCheckKinds(), dbcDir); });

        QStringList present;
        {
            QStringList names;
            for (const Table& t : tablesFor(allCheckKinds()))
                names << QLatin1Char('\'') + t.name() + QLatin1Char('\'');
            db::Query q(
                conn,
                QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                               "AND TABLE_NAME IN (%1)")
                    .arg(names.join(QLatin1Char(','))));
            while (q.next())
                present << QStringLiteral("SELECT * FROM `%1`;").arg(q.text(0));
        }
        const std::string raw = bench::clientCommand(
            bench::benchWorld(),
            QStringLiteral("--batch --skip-column-names -e '%1' > /dev/null").arg(present.join(QLatin1Char(' '))));
        const double theirs = bench::bestOf(3, [&] { bench::runShell(raw); });

        std::printf("world check: %lld rows of %lld tables, %d errors, %d warnings, %.2f s (goal < 10 s: %s)\n",
                    result.rowsRead, qint64(present.size()), result.errors(), result.warnings(), ours,
                    ours < 10 ? "OK" : "OVER");
        if (!result.skippedRules.isEmpty())
            std::printf("%s\n", qPrintable(result.skippedLine(dbcDir)));
        for (const Rule& r : ruleCatalogue())
            if (result.counts.contains(QLatin1String(r.id)))
                std::printf("  %-36s %7d   %s\n", r.id, result.counts.value(QLatin1String(r.id)), r.serverFunction);
        bench::report("check the whole world", ours, theirs, 3.0);

        // Stop: asked after `after` ms; the time until the run has returned.
        for (int after : {300, int(ours * 1000 * 0.9)}) {
            std::atomic<bool> stop{false};
            QElapsedTimer asked;
            CheckResult stopped;
            std::thread worker([&] {
                db::Connection own;
                own.open(bench::params(bench::benchWorld()));
                stopped = checkWorld(own, allCheckKinds(), dbcDir, {}, &stop);
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(after));
            asked.start();
            stop = true;
            worker.join();
            std::printf("stop after %d ms: ended %.1f ms later (%s)\n", after, asked.nsecsElapsed() / 1e6,
                        stopped.stopped ? "stopped" : "had finished");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "world_check_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
