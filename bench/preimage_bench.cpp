// What the safety of an execution costs: the same 50,000-row full loot script as
// execute_script_bench (whole loot entries, one DELETE and one INSERT each), executed over a
// copy of creature_loot_template that holds those rows — so the pre-image really reads 50,000
// rows — first alone (no locks, pre-image, journal or undo data), then with the table locks,
// the pre-image read before the first statement and its journal synced to disk, then with all
// that and the undo file written after the commit.
// Goal: everything at most 1.3 times the execution alone.
#include "BenchSupport.h"
#include "LootScript.h"
#include "binding/PreImage.h"
#include "binding/ScriptExecution.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QCoreApplication>
#include <QTemporaryDir>

using namespace orv;

namespace {

constexpr int kRows = 50000;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString target = QStringLiteral("bench_pre_%1").arg(QCoreApplication::applicationPid());
    db::Connection conn;
    try {
        conn.open(bench::params(bench::benchWorld()));
        int rows = 0;
        const QString script = bench::lootScript(conn, kRows, &rows);
        conn.exec(QStringLiteral("CREATE DATABASE ") + db::quoteIdentifier(target));
        const QString copy = db::qualifiedName(target, QStringLiteral("creature_loot_template"));
        conn.exec(QStringLiteral("CREATE TABLE %1 LIKE creature_loot_template").arg(copy));
        conn.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM creature_loot_template").arg(copy));
        db::Connection into;
        into.open(bench::params(target));
        QTemporaryDir dir;
        const binding::ScriptLog log(dir.path());
        const binding::ScriptPlan plan = binding::planScript(script);
        std::printf("full loot script: %d rows, %zu statements, analysable: %s\n", rows, plan.statements.size(),
                    plan.analysable() ? "yes" : "no");

        auto run = [&](bool compensate, bool undo) {
            binding::ExecuteOptions o;
            o.compensate = compensate;
            o.keepUndo = undo;
            const binding::ExecuteResult r = binding::executeScript(into, script, log, o);
            if (!r.ok || !r.notAnalysable.isEmpty() || (undo && r.undoFile.isEmpty()))
                throw std::runtime_error((r.logText + r.notAnalysable).toStdString());
        };
        double alone = 1e300, withPre = 1e300, withUndo = 1e300, capture = 1e300;
        int captured = 0;
        for (int round = 0; round < 3; ++round) {
            alone = std::min(alone, bench::bestOf(1, [&] { run(false, false); }));
            withPre = std::min(withPre, bench::bestOf(1, [&] { run(true, false); }));
            withUndo = std::min(withUndo, bench::bestOf(1, [&] { run(true, true); }));
            capture = std::min(capture,
                               bench::bestOf(1, [&] { captured = binding::PreImage::capture(into, plan).rowCount(); }));
        }
        std::printf("pre-image: %d rows read in %.3f s\n", captured, capture);
        std::printf("execute alone %.3f s | with locks, pre-image and journal %.3f s (%.2fx) | with locks, pre-image, "
                    "journal and undo file %.3f s (%.2fx, goal <= 1.30x)\n",
                    alone, withPre, withPre / alone, withUndo, withUndo / alone);
        conn.exec(QStringLiteral("DROP DATABASE ") + db::quoteIdentifier(target));
        return withUndo / alone <= 1.3 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "preimage_bench: %s\n", e.what());
        try {
            if (conn.isOpen())
                conn.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + db::quoteIdentifier(target));
        } catch (...) { }
        return 1;
    }
}
