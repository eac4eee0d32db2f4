#pragma once
// Shared pieces of the benchmarks: connection values from the environment (the same
// ORVANE_TEST_* variables the tests use; bench/run sets them), timing, the raw mariadb
// client run on the same work, and the result line "name: ours X s, mariadb Y s, ratio Z".
#include "db/Connection.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

namespace orv::bench {

inline QString env(const char* name, const char* fallback = "")
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromUtf8(fallback) : v;
}

inline db::ConnectParams params(const QString& database)
{
    db::ConnectParams p;
    p.host = env("ORVANE_TEST_HOST", "127.0.0.1");
    p.port = env("ORVANE_TEST_PORT", "3306").toInt();
    p.user = env("ORVANE_TEST_USER", "root");
    p.password = env("ORVANE_TEST_PASSWORD");
    p.database = database;
    return p;
}

// The database holding the full-size generated world.
inline QString benchWorld()
{
    return env("ORVANE_BENCH_WORLD_DB", "bench_mangos");
}

// Best of `runs` timings of `work`, in seconds.
inline double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

// The mariadb client command line for the benchmark server (password through MYSQL_PWD).
inline std::string clientCommand(const QString& database, const QString& extraArgs)
{
    const db::ConnectParams p = params(database);
    return QStringLiteral("MYSQL_PWD='%1' mariadb --protocol=TCP -h%2 -P%3 -u%4 %5 %6")
        .arg(p.password, p.host)
        .arg(p.port)
        .arg(p.user, database, extraArgs)
        .toStdString();
}

// Runs a shell command; throws when it fails.
inline void runShell(const std::string& cmd)
{
    if (std::system(cmd.c_str()) != 0)
        throw std::runtime_error("command failed: " + cmd);
}

inline void report(const char* name, double ours, double raw, double goal)
{
    const double ratio = raw > 0 ? ours / raw : 0;
    std::printf("%s: ours %.3f s, mariadb %.3f s, ratio %.2f (goal <= %.2f) %s\n", name, ours, raw, ratio, goal,
                ratio <= goal ? "OK" : "OVER");
    std::fflush(stdout);
}

} // namespace orv::bench
