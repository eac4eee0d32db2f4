// The game object editor on the full-size generated world, offscreen on a small host of its
// own: opening a game object with every tab filled (template, spawns, loot, the first spawn's
// script rows), and changing its type (the 24 data fields relabelled). Median of many runs,
// beside the raw mariadb client reading the same rows, and where the open's time goes.
#include "BenchSupport.h"
#include "base/UserInteraction.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/WidgetEditorSet.h"
#include "db/Query.h"
#include "editors/gameobject/GameObjectRecord.h"
#include "editors/gameobject/GameObjectTabs.h"
#include "editors/gameobject/ui/GameObjectEditor.h"
#include "editors/kit/ui/EditorTabs.h"
#include "editors/kit/ui/ScriptRowEditor.h"
#include "host/ui/EditorHost.h"
#include "host/ui/MainFormModule.h"
#include "settings/AppSettings.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace orv;

namespace {

// The host's services the editor needs, nothing more.
class BenchHost : public QWidget, public host::EditorHost {
public:
    BenchHost(db::Connection& conn, const QString& programDir) : m_conn(conn), m_programDir(programDir)
    {
        m_pages = new QTabWidget(this);
        m_pages->setObjectName(QStringLiteral("PageControl1"));
        editors::addEditorTabs(m_pages, gameobject::gameObjectTabs());
    }
    db::Connection& connection() override { return m_conn; }
    QString charactersDatabase() const override { return QString(); }
    settings::SqlSyntaxStyle sqlSyntaxStyle() const override { return settings::appSettings().sqlStyle; }
    QWidget* hostWindow() override { return this; }
    QTabWidget* pageControl1() const override { return m_pages; }
    QWidget* page(const QString& objectName) const override { return findChild<QWidget*>(objectName); }
    QTabWidget* pageControl(const QString& objectName) const override { return findChild<QTabWidget*>(objectName); }
    binding::ScriptLog scriptLog() const override { return binding::ScriptLog(m_programDir); }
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
    QString m_programDir;
    QTabWidget* m_pages = nullptr;
    std::vector<std::unique_ptr<host::MainFormModule>> m_modules;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Median of `runs` timings of `work`, in seconds.
double medianOf(int runs, const std::function<void()>& work)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        t.push_back(timer.nsecsElapsed() / 1e9);
    }
    return median(t);
}

QString scalar(db::Connection& c, const QString& sql)
{
    db::Query q(c, sql);
    return q.next() ? q.text(0) : QString();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RecordingInteraction ui; // nothing asks; a question would be answered, not block
    setInteraction(&ui);
    QTemporaryDir dir;
    db::Connection conn;
    QString chest, scripted;
    try {
        conn.open(bench::params(bench::benchWorld()));
        // A chest with spawns and loot, and an object whose first spawn has script rows.
        chest = scalar(conn,
                       "SELECT t.entry FROM gameobject_template t JOIN gameobject_loot_template l ON l.entry = t.data1 "
                       "WHERE t.type = 3 AND EXISTS (SELECT 1 FROM gameobject g WHERE g.id = t.entry) "
                       "GROUP BY t.entry ORDER BY COUNT(*) DESC, t.entry LIMIT 1");
        scripted = scalar(conn,
                          "SELECT g.id FROM gameobject_scripts s JOIN gameobject g ON g.guid = s.id "
                          "WHERE g.guid = (SELECT MIN(g2.guid) FROM gameobject g2 WHERE g2.id = g.id) "
                          "ORDER BY g.id LIMIT 1");
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "gameobject_bench: %s\n", qPrintable(e.text()));
        return 2;
    }
    if (chest.isEmpty() || scripted.isEmpty()) {
        std::fprintf(stderr, "gameobject_bench: the world has no spawned chest with loot or no scripted spawn\n");
        return 2;
    }

    BenchHost window(conn, dir.path() + QStringLiteral("/"));
    auto* editor = window.add<gameobject::GameObjectEditor>();
    editor->createControls();
    editor->setLabels();
    editor->settingsLoaded();
    window.resize(1024, 768);
    window.show();
    const int runs = 101;
    const int counts[] = {
        scalar(conn, "SELECT COUNT(*) FROM gameobject WHERE id = " + chest).toInt(),
        scalar(conn,
               "SELECT COUNT(*) FROM gameobject_loot_template WHERE entry = (SELECT data1 FROM gameobject_template "
               "WHERE entry = "
                   + chest + ")")
            .toInt(),
        scalar(conn, "SELECT COUNT(*) FROM gameobject WHERE id = " + scripted).toInt(),
        scalar(conn,
               "SELECT COUNT(*) FROM gameobject_scripts WHERE id = (SELECT MIN(guid) FROM gameobject WHERE id = "
                   + scripted + ")")
            .toInt(),
    };
    std::printf(
        "world: %s game objects, %s spawns; chest %s (%d spawns, %d loot rows), scripted %s (%d spawns, %d script "
        "rows on the first)\n",
        qPrintable(scalar(conn, "SELECT COUNT(*) FROM gameobject_template")),
        qPrintable(scalar(conn, "SELECT COUNT(*) FROM gameobject")), qPrintable(chest), counts[0], counts[1],
        qPrintable(scripted), counts[2], counts[3]);

    // Opening: the entry's side button does loadGameObject; the load fills every tab and shows
    // the first spawn with its script rows.
    for (const QString& entry : {chest, scripted}) {
        const double open = medianOf(runs, [&] {
            editor->loadGameObject(entry.toInt());
            app.processEvents();
        });
        std::printf("open game object %s with every tab filled: median %.2f ms of %d\n", qPrintable(entry), open * 1000,
                    runs);
        // Where the time goes: the load's queries alone, then the first spawn's record and rows.
        binding::WidgetEditorSet editors(editor->root());
        const double core = medianOf(runs, [&] { gameobject::loadGameObject(conn, editors, entry.toInt()); });
        const double spawn = medianOf(runs, [&] {
            editor->locationList()->selectRow(-1);
            editor->locationList()->selectRow(0);
        });
        std::printf("  of it: template + spawn and loot lists %.2f ms, first spawn with its script rows %.2f ms\n",
                    core * 1000, spawn * 1000);
        // The raw client reading the same rows (process start included).
        const QString sql =
            QStringLiteral("SELECT * FROM gameobject_template WHERE entry=%1; SELECT guid,id,map,position_x,"
                           "position_y,position_z,orientation FROM gameobject WHERE id=%1;")
                .arg(entry);
        const double raw = bench::bestOf(5, [&] {
            bench::runShell(bench::clientCommand(bench::benchWorld(), "-N -e \"" + sql + "\" > /dev/null"));
        });
        std::printf("  mariadb client, template and spawns (process start included): best %.2f ms\n", raw * 1000);
    }

    // Changing the type: the data fields' labels and hints follow at once.
    editor->loadGameObject(chest.toInt());
    auto* type = editor->root()->findChild<QLineEdit*>(QStringLiteral("edgttype"));
    int i = 0;
    const int types[] = {3, 7, 29, 6, 0, 25};
    const double change = medianOf(1001, [&] {
        type->setText(QString::number(types[i++ % 6]));
        app.processEvents();
    });
    std::printf("change the type (24 labels and hints): median %.3f ms of 1001\n", change * 1000);
    const bool ok = change < 0.05;
    setInteraction(nullptr);
    return ok ? 0 : 1;
}
