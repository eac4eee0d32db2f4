// The program over a distant server: the full-size generated world behind the latency proxy
// (tools/latency-proxy) at 15 ms each way (a 30 ms round trip), beside the same work next to
// the server and beside the raw mariadb client. For each operation: the time, and the round
// trips the proxy counted. Connect to the main window, open a record of every kind as the
// headless view opens it (the second open of each kind: the first also reads the tables'
// columns), Check All over every quest in the real check window.
#include "RemoteProgram.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "db/ConnectionOptions.h"
#include "db/Query.h"
#include "editors/kit/ui/OpenableEditor.h"
#include "editors/quest/ui/CheckForm.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

using namespace orv;

namespace {

// Delay in milliseconds per direction for the proxy, so each round trip through it adds 30 ms.
constexpr int kDelayEachWayMs = 15;

// Defaults of 0 are what an open prints when its editor is missing or its key is empty.
struct Figure {
    double seconds = 0;
    quint64 trips = 0;
};

// Returns the first module that is an OpenableEditor listing kind among its kind names, or nullptr
// when no module does.
editors::OpenableEditor* editorOfKind(app::TMainForm& main, const QString& kind)
{
    for (const auto& m : main.modules())
        if (auto* e = dynamic_cast<editors::OpenableEditor*>(m.get()); e && e->kindNames().contains(kind))
            return e;
    return nullptr;
}

// One side of the comparison: the program connected to `port` (the server or the proxy).
struct Side {
    db::ConnectParams params;
    tools::LatencyProxyProcess* proxy = nullptr; // counts when given
    quint64 trips() const { return proxy ? proxy->roundTrips() : 0; }
};

// The raw client's time for `sql` through `port`, connection included (best of 3).
double rawClient(int port, const QString& sql)
{
    const db::ConnectParams p = bench::params(bench::benchWorld());
    // The password goes through MYSQL_PWD instead of the command line. --protocol=TCP makes the
    // client use the given port, and the output is discarded so that only the client's time
    // counts. sql sits inside double quotes.
    const std::string cmd =
        QStringLiteral("MYSQL_PWD='%1' mariadb --protocol=TCP -h127.0.0.1 -P%2 -u%3 %4 -e \"%5\" > /dev/null")
            .arg(p.password)
            .arg(port)
            .arg(p.user, bench::benchWorld(), sql)
            .toStdString();
    // Each of the three runs includes the client's process start and its connection.
    return bench::bestOf(3, [&] { bench::runShell(cmd); });
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    bench::RemoteProgram env;
    // Exits 2 when the proxy, server or program environment cannot be set up.
    if (!env.start("remote_bench", kDelayEachWayMs))
        return 2;
    RecordingInteraction& ui = env.ui;
    db::Connection& direct = env.direct;
    const db::ConnectParams& server = env.server;
    const db::ConnectParams& remote = env.remote;
    tools::LatencyProxyProcess* proxy = env.proxy.get();
    const QString& programDir = env.programDir;
    const QString& characters = env.characters;

    // The records: the fullest of each kind.
    const struct {
        const char* kind;
        QString key;
        // In this text, %1 is replaced by the record's key and %2 by the characters database name
        // when the client lines are printed.
        const char* clientSql;
    } records[] = {
        {"quest",
         bench::scalarText(
             direct,
             QStringLiteral(
                 "SELECT quest FROM creature_questrelation GROUP BY quest ORDER BY COUNT(*) DESC, quest LIMIT 1")),
         "SELECT * FROM quest_template WHERE entry = %1"},
        {"creature",
         bench::scalarText(
             direct,
             QStringLiteral("SELECT entry FROM creature_template WHERE name = 'Quartermaster Ilvara Stonecourt'")),
         "SELECT * FROM creature_template WHERE entry = %1"},
        {"gameobject",
         bench::scalarText(direct,
                           QStringLiteral("SELECT id FROM gameobject GROUP BY id ORDER BY COUNT(*) DESC, id LIMIT 1")),
         "SELECT * FROM gameobject_template WHERE entry = %1"},
        {"item",
         bench::scalarText(
             direct,
             QStringLiteral(
                 "SELECT entry FROM item_loot_template GROUP BY entry ORDER BY COUNT(*) DESC, entry LIMIT 1")),
         "SELECT * FROM item_template WHERE entry = %1"},
        {"pagetext", bench::scalarText(direct, QStringLiteral("SELECT MAX(entry) FROM page_text")),
         "SELECT * FROM page_text WHERE entry = %1"},
        {"gameevent",
         bench::scalarText(
             direct,
             QStringLiteral(
                 "SELECT ABS(event) FROM game_event_creature GROUP BY ABS(event) ORDER BY COUNT(*) DESC LIMIT 1")),
         "SELECT * FROM game_event WHERE entry = %1"},
        {"fishingloot",
         bench::scalarText(
             direct,
             QStringLiteral("SELECT entry FROM fishing_loot_template GROUP BY entry ORDER BY COUNT(*) DESC LIMIT 1")),
         "SELECT * FROM fishing_loot_template WHERE entry = %1"},
        {"character",
         bench::scalarText(
             direct,
             QStringLiteral("SELECT guid FROM %1.character_inventory GROUP BY guid ORDER BY COUNT(*) DESC LIMIT 1")
                 .arg(characters)),
         "SELECT * FROM %2.characters WHERE guid = %1"},
    };
    // Every quest entry in ascending order, read once over the direct connection; both sides'
    // Check All runs over this same list.
    QList<int> quests;
    {
        db::Query q(direct, QStringLiteral("SELECT entry FROM quest_template ORDER BY entry"));
        while (q.next())
            quests << int(q.toInt64(0));
    }

    std::printf("%-22s %12s %12s %8s %12s %12s\n", "operation (30 ms away)", "remote", "local", "trips", "mariadb rem.",
                "mariadb loc.");
    // Only the remote side's trips are printed. The flush makes each line appear as soon as it is
    // printed, even when stdout is not a terminal.
    auto line = [](const QString& name, const Figure& remote, const Figure& local, double rawRemote, double rawLocal) {
        std::printf("%-22s %10.0f ms %10.0f ms %8llu %10.0f ms %10.0f ms\n", qPrintable(name), remote.seconds * 1000,
                    local.seconds * 1000, static_cast<unsigned long long>(remote.trips), rawRemote * 1000,
                    rawLocal * 1000);
        std::fflush(stdout);
    };

    // Each side: connect to the main window, then the opens, then Check All.
    struct Results {
        Figure connect;
        std::vector<Figure> opens;
        Figure checkAll;
    } results[2];
    // Side 0 runs through the proxy and side 1 connects straight to the server; results[0] and
    // results[1] follow that order.
    for (int side = 0; side < 2; ++side) {
        const bool far = side == 0;
        // The check form later receives the same parameters, so Check All runs over the same path
        // as the side's program.
        const db::ConnectParams p = far ? remote : server;
        auto trips = [&] { return far ? proxy->roundTrips() : 0; };
        app::clearRegisteredModules();
        app::registerProgramModules();
        db::CommandLineConnection to{p, characters};
        QElapsedTimer t;
        // The connect time covers the whole construction of Program, along with the round trips
        // the proxy counted during it.
        quint64 before = trips();
        t.start();
        auto program = std::make_unique<app::Program>(programDir, to);
        results[side].connect = {t.nsecsElapsed() / 1e9, trips() - before};
        if (program->isEnding()) {
            std::fprintf(stderr, "remote_bench: could not connect: %s\n", qPrintable(ui.lastText()));
            return 2;
        }
        for (const auto& r : records) {
            const QString kind = QString::fromLatin1(r.kind);
            editors::OpenableEditor* e = editorOfKind(program->mainForm(), kind);
            // A Figure is pushed even when nothing is opened, so that opens[i] always matches
            // records[i] in the final print.
            if (!e || r.key.isEmpty()) {
                results[side].opens.push_back({});
                continue;
            }
            // This open is not timed; it also reads the tables' columns, so the three timed opens
            // measure only the open itself.
            guardAction([&] { e->openRecordOfKind(kind, r.key); }); // the tables' columns read once
            Figure best{1e9, 0};
            for (int i = 0; i < 3; ++i) {
                before = trips();
                t.restart();
                guardAction([&] { e->openRecordOfKind(kind, r.key); });
                // Events queued by the open are processed before the clock is read, so their work
                // counts toward the open's time.
                app.processEvents();
                const double s = t.nsecsElapsed() / 1e9;
                if (s < best.seconds)
                    best = {s, trips() - before};
            }
            if (!ui.shown.isEmpty())
                std::fprintf(stderr, "remote_bench: %s %s: %s\n", r.kind, qPrintable(r.key), qPrintable(ui.lastText()));
            // The shown-text log is cleared after each record so that a message is reported only
            // for the record that caused it.
            ui.clear();
            results[side].opens.push_back(best);
        }
        {
            quest::TCheckForm form;
            before = trips();
            t.restart();
            // The check runs while the event loop is spun in slices of at most 50 ms until the
            // form stops checking. One more pass then handles events left after it ends.
            form.startCheck(p, quests);
            while (form.isChecking())
                app.processEvents(QEventLoop::AllEvents, 50);
            app.processEvents();
            results[side].checkAll = {t.nsecsElapsed() / 1e9, trips() - before};
        }
        // The program is destroyed before the next side re-registers its modules and builds a new
        // one.
        program.reset();
    }

    // DO 1 does nothing, so these times are the client's start and connection alone, giving the
    // connect line's comparison.
    const double rawConnectRemote = rawClient(remote.port, QStringLiteral("DO 1"));
    const double rawConnectLocal = rawClient(server.port, QStringLiteral("DO 1"));
    line(QStringLiteral("connect to main window"), results[0].connect, results[1].connect, rawConnectRemote,
         rawConnectLocal);
    for (size_t i = 0; i < std::size(records); ++i) {
        // arg fills the lowest-numbered placeholder, %1, with the key, and replace then swaps %2
        // for the characters database. For example, with key 7, "SELECT * FROM %2.characters WHERE
        // guid = %1" becomes "... WHERE guid = 7" and then gets its database name.
        const QString sql =
            QString::fromLatin1(records[i].clientSql).arg(records[i].key).replace(QStringLiteral("%2"), characters);
        line(QStringLiteral("open %1").arg(QString::fromLatin1(records[i].kind)), results[0].opens.at(i),
             results[1].opens.at(i), rawClient(remote.port, sql), rawClient(server.port, sql));
    }
    // Check All has no client comparison, so both raw columns print 0.
    line(QStringLiteral("check all (%1 quests)").arg(quests.size()), results[0].checkAll, results[1].checkAll, 0, 0);
    std::printf("(mariadb: the client's whole run, its connection included: connecting alone for the connect line,\n"
                " the record's template row alone for an open; trips: the round trips the proxy counted for the\n"
                " program's whole operation)\n");
    // Tear-down: the module registry is cleared, and the settings store and the interaction are
    // uninstalled.
    app::clearRegisteredModules();
    settings::installStore(nullptr);
    setInteraction(nullptr);
    return 0;
}
