#pragma once
// What the benchmarks of a distant server share: the program's surroundings for a window that
// no person sees (recorded questions, a scratch settings store that never asks for updates,
// an empty program folder) and the latency proxy in front of the benchmark server, with a
// direct connection beside it for reading the records to open.
#include "BenchSupport.h"
#include "LatencyProxyProcess.h"
#include "base/UserInteraction.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "settings/SettingsStore.h"
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace orv::bench {

// Call before the QApplication is made: the windows stay offscreen unless told otherwise.
inline void offscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The first cell of a statement's first row (empty when there is none).
inline QString scalarText(db::Connection& c, const QString& sql)
{
    db::Query q(c, sql);
    return q.next() ? q.text(0) : QString();
}

struct RemoteProgram {
    RecordingInteraction ui;
    QTemporaryDir dir;
    std::unique_ptr<settings::SettingsStore> store;
    QString programDir;
    db::ConnectParams server; // the benchmark world, next to it
    db::ConnectParams remote; // the same through the proxy
    std::unique_ptr<tools::LatencyProxyProcess> proxy;
    db::Connection direct;
    QString characters = env("ORVANE_BENCH_CHAR_DB", "bench_characters");

    // False, after saying why on standard error (prefixed by `name`), when the proxy or the
    // direct connection cannot be had.
    bool start(const char* name, int delayEachWayMs)
    {
        setInteraction(&ui);
        store = std::make_unique<settings::SettingsStore>(dir.path() + QStringLiteral("/settings.json"));
        settings::installStore(store.get());
        store->writeString({}, QStringLiteral("UpdateAddress"), QStringLiteral("http://127.0.0.1:1"));
        programDir = dir.path() + QStringLiteral("/program/");
        QDir().mkpath(programDir);
        server = params(benchWorld());
        try {
            proxy = std::make_unique<tools::LatencyProxyProcess>(server.port, delayEachWayMs);
            direct.open(server);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", name, e.what());
            return false;
        }
        remote = server;
        remote.host = QStringLiteral("127.0.0.1");
        remote.port = proxy->port();
        return true;
    }
};

} // namespace orv::bench
