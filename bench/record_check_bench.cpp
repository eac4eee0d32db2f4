// The check of one record as edited (the Script page's Check) over a distant server: the
// full-size generated world behind the latency proxy (tools/latency-proxy) at 15 ms each way,
// beside the same check next to the server. For the fullest record of each kind: the time of
// a check and the round trips the proxy counted (the second check: the first also reads the
// columns of tables the editor's load did not read).
#include "RemoteProgram.h"
#include "base/UserInteraction.h"
#include "settings/SettingsStore.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "binding/ui/ScriptPage.h"
#include "db/ConnectionOptions.h"
#include "db/Query.h"
#include "editors/kit/ui/OpenableEditor.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using namespace orv;

namespace {

// Delay in milliseconds that the latency proxy adds in each direction, passed to
// RemoteProgram::start, so every round trip through the proxy costs at least 30 ms.
constexpr int kDelayEachWayMs = 15;

} // namespace

// Checks each record on two sides, first through the proxy and then straight to the server, and
// prints one row per record. Exits 2 when the environment or a side's program cannot start,
// otherwise 0.
int main(int argc, char** argv)
{
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    bench::RemoteProgram env;
    if (!env.start("record_check_bench", kDelayEachWayMs))
        return 2;
    RecordingInteraction& ui = env.ui;
    db::Connection& direct = env.direct;
    const db::ConnectParams& server = env.server;
    const db::ConnectParams& remote = env.remote;
    // Owned by env and used only when measuring the remote side.
    tools::LatencyProxyProcess* proxy = env.proxy.get();
    const QString& programDir = env.programDir;
    const QString& characters = env.characters;

    // Each key is read once over the direct connection before either side runs, so both sides
    // check the same record. A key that comes back empty is skipped at the check, and its row
    // keeps the default Figure.
    const struct {
        const char* kind;
        QString key;
    } records[] = {
        {"creature",
         bench::scalarText(
             direct,
             QStringLiteral("SELECT entry FROM creature_template WHERE name = 'Quartermaster Ilvara Stonecourt'"))},
        {"quest",
         bench::scalarText(
             direct,
             QStringLiteral(
                 "SELECT quest FROM creature_questrelation GROUP BY quest ORDER BY COUNT(*) DESC, quest LIMIT 1"))},
        {"gameobject",
         bench::scalarText(direct,
                           QStringLiteral("SELECT id FROM gameobject GROUP BY id ORDER BY COUNT(*) DESC, id LIMIT 1"))},
        {"item",
         bench::scalarText(
             direct,
             QStringLiteral(
                 "SELECT entry FROM item_loot_template GROUP BY entry ORDER BY COUNT(*) DESC, entry LIMIT 1"))},
        {"fishingloot",
         bench::scalarText(
             direct,
             QStringLiteral("SELECT entry FROM fishing_loot_template GROUP BY entry ORDER BY COUNT(*) DESC LIMIT 1"))},
    };
    std::printf("%-24s %12s %8s %12s %10s\n", "check of one record", "remote", "trips", "local", "findings");
    // seconds starts at 1e9 so that the first measured check always replaces it. A record that is
    // never checked keeps this value and prints as 1e12 ms with 0 trips.
    struct Figure {
        double seconds = 1e9;
        quint64 trips = 0;
        size_t findings = 0;
    };
    // figures[0] holds the remote side and figures[1] the local side, each with one entry per
    // record in the order of records, so index i lines up in the final print.
    std::vector<Figure> figures[2];
    for (int side = 0; side < 2; ++side) {
        const bool far = side == 0;
        // Trips are counted only on the remote side; the local side always reports 0.
        auto trips = [&] { return far ? proxy->roundTrips() : 0; };
        // Registration is cleared and redone before each side's Program is built, so each side
        // starts from a fresh registration.
        app::clearRegisteredModules();
        app::registerProgramModules();
        db::CommandLineConnection to{far ? remote : server, characters};
        auto program = std::make_unique<app::Program>(programDir, to);
        if (program->isEnding()) {
            std::fprintf(stderr, "record_check_bench: could not connect: %s\n", qPrintable(ui.lastText()));
            return 2;
        }
        for (const auto& r : records) {
            const QString kind = QString::fromLatin1(r.kind);
            Figure best;
            editors::OpenableEditor* e = nullptr;
            // Takes the last OpenableEditor whose kind names include kind, because the loop does
            // not stop at the first match.
            for (const auto& m : program->mainForm().modules())
                if (auto* o = dynamic_cast<editors::OpenableEditor*>(m.get()); o && o->kindNames().contains(kind))
                    e = o;
            // The Script page inside that editor's page control (again the last match), whose
            // checkRecord is what gets timed.
            binding::ScriptPage* page = nullptr;
            if (e)
                for (binding::ScriptPage* p : program->mainForm().findChildren<binding::ScriptPage*>())
                    if (e->pageControl()->isAncestorOf(p))
                        page = p;
            if (page && !r.key.isEmpty()) {
                guardAction([&] { e->openRecordOfKind(kind, r.key); });
                // This first check is not timed. Per the file header it also reads the columns of
                // the tables once, so the timed checks that follow measure only the check itself.
                guardAction([&] { page->checkRecord(); }); // the columns of the tables read once
                // Three timed checks; the fastest is kept together with its own trip count and
                // number of findings.
                for (int i = 0; i < 3; ++i) {
                    const quint64 before = trips();
                    QElapsedTimer t;
                    t.start();
                    binding::RecordCheckResult result;
                    guardAction([&] { result = page->checkRecord(); });
                    const double s = t.nsecsElapsed() / 1e9;
                    if (s < best.seconds)
                        best = {s, trips() - before, result.findings.size()};
                }
            }
            // Anything shown to the user while handling this record is reported to stderr. The log
            // is then cleared so that the next record starts with an empty one.
            if (!ui.shown.isEmpty())
                std::fprintf(stderr, "record_check_bench: %s %s: %s\n", r.kind, qPrintable(r.key),
                             qPrintable(ui.lastText()));
            ui.clear();
            figures[side].push_back(best);
        }
        // The program is destroyed before the next side clears and re-registers the modules.
        program.reset();
    }
    // The findings column prints the local side's count only.
    for (size_t i = 0; i < std::size(records); ++i)
        std::printf("%-24s %9.0f ms %8llu %9.1f ms %10zu\n",
                    qPrintable(QStringLiteral("check %1 %2").arg(QLatin1String(records[i].kind), records[i].key)),
                    figures[0][i].seconds * 1000, static_cast<unsigned long long>(figures[0][i].trips),
                    figures[1][i].seconds * 1000, figures[1][i].findings);
    return 0;
}
