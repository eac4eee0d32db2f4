// ExecuteScript of a generated full loot script of 50,000 rows (the full creature loot scripts
// of the first creature loot entries of the full-size world, one DELETE and one INSERT per
// entry, as "Show FULL Creature Loot Script" builds them), into an empty copy of the table,
// against the raw client running the same file on the same database:
//   mariadb <database> < script.sql
// Connection values come from the ORVANE_TEST_* variables, the world from
// ORVANE_BENCH_WORLD_DB (default bench_mangos); the copy is a database of its own, dropped at
// the end. This measures the execution core alone (no pre-image, no undo data), as the raw
// client does the same work; preimage_bench measures what that safety costs on top.
#include "BenchSupport.h"
#include "LootScript.h"
#include "binding/ScriptExecution.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace orv;

namespace {

constexpr int kRows = 50000;

qint64 count(db::Connection& conn, const QString& table)
{
    db::Query q(conn, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return q.next() ? q.toInt64(0) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString target = QStringLiteral("bench_exec_%1").arg(QCoreApplication::applicationPid());
    db::Connection conn;
    try {
        conn.open(bench::params(bench::benchWorld()));
        int rows = 0;
        const QString script = bench::lootScript(conn, kRows, &rows);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("script.sql"));
        {
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly) || f.write(script.toUtf8()) < 0)
                throw std::runtime_error("cannot write the script file");
        }
        std::printf("full loot script: %d rows, %lld bytes\n", rows, (long long)QFileInfo(file).size());

        conn.exec(QStringLiteral("CREATE DATABASE ") + db::quoteIdentifier(target));
        const QString copy = db::qualifiedName(target, QStringLiteral("creature_loot_template"));
        conn.exec(QStringLiteral("CREATE TABLE %1 LIKE creature_loot_template").arg(copy));
        db::Connection into;
        into.open(bench::params(target));

        const binding::ScriptLog log(dir.path());
        const std::string raw = bench::clientCommand(target, QStringLiteral("< '%1'").arg(file));
        // Turns taken alternately, so a busy moment of the machine does not favour one side.
        double ours = 1e300, theirs = 1e300;
        for (int round = 0; round < 5; ++round) {
            into.exec(QStringLiteral("TRUNCATE TABLE creature_loot_template"));
            ours = std::min(ours, bench::bestOf(1, [&] {
                                binding::ExecuteOptions alone;
                                alone.compensate = false;
                                alone.keepUndo = false;
                                const binding::ExecuteResult r = binding::executeScript(into, script, log, alone);
                                if (!r.ok)
                                    throw std::runtime_error(r.logText.toStdString());
                            }));
            if (count(into, QStringLiteral("creature_loot_template")) != rows)
                throw std::runtime_error("ExecuteScript did not store every row");
            into.exec(QStringLiteral("TRUNCATE TABLE creature_loot_template"));
            theirs = std::min(theirs, bench::bestOf(1, [&] { bench::runShell(raw); }));
            if (count(into, QStringLiteral("creature_loot_template")) != rows)
                throw std::runtime_error("the client did not store every row");
        }
        bench::report("ExecuteScript 50,000-row full loot script", ours, theirs, 1.3);
        conn.exec(QStringLiteral("DROP DATABASE ") + db::quoteIdentifier(target));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "execute_script_bench: %s\n", e.what());
        try {
            if (conn.isOpen())
                conn.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + db::quoteIdentifier(target));
        } catch (...) { }
        return 1;
    }
    return 0;
}
