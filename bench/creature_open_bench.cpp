// Opening one creature of the full-size generated world in the creature editor (offscreen, on
// a host of its own): the creature with every tab well filled (a dozen spawns, dozens of loot
// rows, a vendor's and a trainer's long lists). Median and worst of the open, the round trips
// one open takes, and the raw mariadb client running the same statements; then a name search
// over every template to a filled result list.
#include "BenchSupport.h"
#include "base/UserInteraction.h"
#include "binding/RecordSnapshot.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/WidgetEditorSet.h"
#include "db/Query.h"
#include "editors/creature/CreatureGossip.h"
#include "editors/creature/CreatureRecord.h"
#include "editors/creature/CreatureSubRecords.h"
#include "editors/creature/CreatureSearch.h"
#include "editors/creature/CreatureTabs.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/kit/ui/EditorTabs.h"
#include "host/ui/EditorHost.h"
#include "host/ui/MainFormModule.h"
#include "settings/AppSettings.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace orv;

namespace {

// A window with the creature editor's tabs and the host's services.
class BenchHost : public QWidget, public host::EditorHost {
public:
    explicit BenchHost(db::Connection& conn) : m_conn(conn)
    {
        m_pages = new QTabWidget(this);
        m_pages->setObjectName(QStringLiteral("PageControl1"));
        editors::addEditorTabs(m_pages, creature::creatureTabs());
    }
    db::Connection& connection() override { return m_conn; }
    QString charactersDatabase() const override { return bench::env("ORVANE_BENCH_CHAR_DB", "bench_characters"); }
    settings::SqlSyntaxStyle sqlSyntaxStyle() const override { return settings::appSettings().sqlStyle; }
    QWidget* hostWindow() override { return this; }
    QTabWidget* pageControl1() const override { return m_pages; }
    QWidget* page(const QString& objectName) const override { return findChild<QWidget*>(objectName); }
    QTabWidget* pageControl(const QString& objectName) const override { return findChild<QTabWidget*>(objectName); }
    binding::ScriptLog scriptLog() const override { return binding::ScriptLog(m_dir.path() + QLatin1Char('/')); }
    void openSite(EntityKind, qint64) override { }
    void openSiteOn(settings::Site, EntityKind, qint64) override { }
    void showBrowseSiteMenu(QAbstractButton*) override { }
    void trackEdits(binding::EditTracker*, const QString&) override { }
    const std::vector<std::unique_ptr<host::MainFormModule>>& modules() const override { return m_modules; }
    template<class T> T* add()
    {
        m_modules.push_back(std::make_unique<T>(*this));
        return static_cast<T*>(m_modules.back().get());
    }

private:
    db::Connection& m_conn;
    QTemporaryDir m_dir;
    QTabWidget* m_pages = nullptr;
    std::vector<std::unique_ptr<host::MainFormModule>> m_modules;
};

qint64 scalar(db::Connection& c, const QString& sql)
{
    db::Query q(c, sql);
    return q.next() ? q.toInt64(0) : -1;
}

// The session's statement counters: prepared statements, their executions, plain queries.
struct Counters {
    qint64 prepares = 0, executes = 0, questions = 0;
};
Counters counters(db::Connection& c)
{
    Counters out;
    db::Query q(c,
                QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN "
                               "('Com_stmt_prepare', 'Com_stmt_execute', 'Questions')"));
    while (q.next()) {
        const QString name = q.text(0);
        (name == QLatin1String("Com_stmt_prepare")       ? out.prepares
             : name == QLatin1String("Com_stmt_execute") ? out.executes
                                                         : out.questions) = q.toInt64(1);
    }
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The raw client running `sql` `repeat` times in one session (best of `runs`), less the time
// of a client that runs nothing, per repetition.
double rawClient(const QString& sql, int runs, int repeat = 1)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/q.sql");
    const QString empty = dir.path() + QStringLiteral("/e.sql");
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    for (int i = 0; i < repeat; ++i)
        f.write(sql.toUtf8());
    f.close();
    QFile e(empty);
    e.open(QIODevice::WriteOnly);
    e.write("DO 1;\n");
    e.close();
    const std::string work =
        bench::clientCommand(bench::benchWorld(), QString()) + " < " + file.toStdString() + " > /dev/null";
    const std::string none =
        bench::clientCommand(bench::benchWorld(), QString()) + " < " + empty.toStdString() + " > /dev/null";
    const double withWork = bench::bestOf(runs, [&] { bench::runShell(work); });
    const double start = bench::bestOf(runs, [&] { bench::runShell(none); });
    return std::max(0.0, withWork - start) / repeat;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RecordingInteraction ui;
    setInteraction(&ui);
    db::Connection conn;
    try {
        conn.open(bench::params(bench::benchWorld()));
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "creature_open_bench: %s\n", qPrintable(e.text()));
        return 2;
    }
    const qint64 entry = scalar(conn,
                                QStringLiteral("SELECT entry FROM creature_template WHERE name = "
                                               "'Quartermaster Ilvara Stonecourt'"));
    if (entry < 0) {
        std::fprintf(stderr, "creature_open_bench: the world has no showcase creature (generate it again)\n");
        return 2;
    }
    const QString e = QString::number(entry);
    std::printf("creature %lld: %lld spawns, %lld loot rows, %lld vendor rows, %lld trainer rows\n", entry,
                scalar(conn, "SELECT COUNT(*) FROM creature WHERE id = " + e),
                scalar(conn, "SELECT COUNT(*) FROM creature_loot_template WHERE entry = " + e),
                scalar(conn, "SELECT COUNT(*) FROM npc_vendor WHERE entry = " + e),
                scalar(conn, "SELECT COUNT(*) FROM npc_trainer WHERE entry = " + e));

    BenchHost window(conn);
    window.resize(1200, 800);
    auto* editor = window.add<creature::CreatureEditor>();
    editor->createControls();
    editor->setLabels();
    editor->settingsLoaded();

    // One open, counted: what the server saw of it.
    const Counters idle0 = counters(conn);
    const Counters idle1 = counters(conn);
    const quint64 tripsBefore = conn.roundTrips();
    editor->openRecord(e);
    const quint64 trips = conn.roundTrips() - tripsBefore;
    const Counters after = counters(conn);
    const qint64 prepares = after.prepares - idle1.prepares - (idle1.prepares - idle0.prepares);
    const qint64 executes = after.executes - idle1.executes - (idle1.executes - idle0.executes);
    const qint64 plain = (after.questions - idle1.questions - (idle1.questions - idle0.questions)) - executes;
    // The server counts every statement of a batch (and its option switches) on its own, so
    // the round trips are two per prepared statement plus three per batch, not this sum.
    std::printf("one open: %lld prepares, %lld executions, %lld statements sent as text (batches counted per "
                "statement)\n",
                prepares, executes, plain);
    std::printf("one open: %llu round trips (the first of a session also reads the tables' layouts)\n",
                static_cast<unsigned long long>(trips));
    const quint64 tripsAgain = conn.roundTrips();
    editor->openRecord(e);
    std::printf("open again: %llu round trips\n", static_cast<unsigned long long>(conn.roundTrips() - tripsAgain));

    const int runs = 100;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        editor->openRecord(e);
        app.processEvents();
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    const double worst = *std::max_element(times.begin(), times.end());
    const double med = median(times);

    // The raw client on the open's statements: the batch one open sends.
    QStringList statements;
    {
        binding::WidgetEditorSet scratch(&window);
        creature::CreatureLoadWith with{true, true, &statements};
        creature::loadCreature(conn, scratch, int(entry), with);
    }
    // BENCH_SHOW_STATEMENTS=1 prints them, to time each one through the client.
    if (qEnvironmentVariableIsSet("BENCH_SHOW_STATEMENTS"))
        std::fprintf(stderr, "%s\n", qPrintable(statements.join(QStringLiteral(";\n"))));
    const double raw = rawClient(statements.join(QStringLiteral(";\n")) + QStringLiteral(";\n"), 5, 50);

    // Where the time goes: the load's own queries and filling the widgets, and the stored rows
    // read for the check before a script runs.
    binding::WidgetEditorSet editors(&window);
    std::vector<double> loads, snapshots;
    const qint64 firstGuid = scalar(conn, "SELECT MIN(guid) FROM creature WHERE id = " + e);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer lt;
        lt.start();
        creature::loadCreature(conn, editors, int(entry), {true, true});
        loads.push_back(lt.nsecsElapsed() / 1e9);
        lt.restart();
        creature::loadSelectedSpawn(conn, editors, firstGuid);
        snapshots.push_back(lt.nsecsElapsed() / 1e9);
    }
    std::printf("  of which: the batch into the widgets with the stored rows %.1f ms (median); selecting "
                "another spawn (its records and gossip, one batch) %.1f ms (median)\n",
                median(loads) * 1e3, median(snapshots) * 1e3);
    std::printf("open creature: median %.1f ms, worst %.1f ms of %d; raw client %.1f ms for its %lld statements\n",
                med * 1e3, worst * 1e3, runs, raw * 1e3, qint64(statements.size()));
    bench::report("open creature (median)", med, raw, 1.5);

    // A name search over every template to a filled list.
    const qint64 templates = scalar(conn, QStringLiteral("SELECT COUNT(*) FROM creature_template"));
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("edSearchCreatureName"));
    auto* searchButton = window.findChild<QPushButton*>(QStringLiteral("btSearchCreature"));
    name->setText(QStringLiteral("a"));
    double search = 1e300;
    int listed = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer st;
        st.start();
        searchButton->click();
        app.processEvents();
        search = std::min(search, st.nsecsElapsed() / 1e9);
        listed = editor->creatureList()->rows().rowCount();
    }
    creature::CreatureSearchFilter f;
    f.name = QStringLiteral("a");
    const double rawSearch = rawClient(creature::creatureSearchStatement(creature::creatureSearchClause(f)) + ";\n", 3);
    std::printf("name search \"a\" over %lld templates: %d listed in %.1f ms\n", templates, listed, search * 1e3);
    bench::report("creature name search", search, rawSearch, 1.5);
    setInteraction(nullptr);
    return 0;
}
