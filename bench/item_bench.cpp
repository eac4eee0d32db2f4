// The item editor on the full-size generated world, offscreen on a small host of its own:
// opening the item with the most sources with every tab filled ("Looted From" included), and
// a name search over every item into the quality-coloured result list, beside the bare query.
#include "BenchSupport.h"
#include "host/ui/EditorHost.h"
#include "host/ui/MainFormModule.h"
#include "settings/AppSettings.h"
#include "binding/ScriptExecution.h"
#include "binding/RowList.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "db/Query.h"
#include "dialogs/LootedFrom.h"
#include "editors/item/ItemRecord.h"
#include "editors/item/ItemSearch.h"
#include "editors/item/ItemTabs.h"
#include "editors/item/ui/ItemEditor.h"
#include "editors/kit/ui/EditorTabs.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace orv;

namespace {

// Stands in for the main window as the editor's host. It hands the editor the one connection, a
// tab widget filled with the item tabs, and a script log under the temporary directory. It answers
// site opening, the browse menu and edit tracking with nothing.
class BenchHost : public QWidget, public host::EditorHost {
public:
    BenchHost(db::Connection& conn, const QString& programDir) : m_conn(conn), m_programDir(programDir)
    {
        m_pages = new QTabWidget(this);
        m_pages->setObjectName(QStringLiteral("PageControl1"));
        // The item tabs are built into m_pages here, before any editor is added, because page()
        // and pageControl() find their widgets among this widget's children by object name.
        editors::addEditorTabs(m_pages, item::itemTabs());
    }
    db::Connection& connection() override { return m_conn; }
    QString charactersDatabase() const override { return QString(); }
    settings::SqlSyntaxStyle sqlSyntaxStyle() const override { return settings::appSettings().sqlStyle; }
    QWidget* hostWindow() override { return this; }
    QTabWidget* pageControl1() const override { return m_pages; }
    QWidget* page(const QString& objectName) const override { return findChild<QWidget*>(objectName); }
    QTabWidget* pageControl(const QString& objectName) const override { return findChild<QTabWidget*>(objectName); }
    // A new ScriptLog is made on each call from the program directory, which main passes with a
    // trailing slash.
    binding::ScriptLog scriptLog() const override { return binding::ScriptLog(m_programDir); }
    void openSite(EntityKind, qint64) override { }
    void openSiteOn(settings::Site, EntityKind, qint64) override { }
    void showBrowseSiteMenu(QAbstractButton*) override { }
    void trackEdits(binding::EditTracker*, const QString&) override { }
    const std::vector<std::unique_ptr<host::MainFormModule>>& modules() const override { return m_modules; }
    // The host owns the editor through m_modules, and the raw pointer returned stays valid while
    // the host lives. Growing the vector moves only the unique_ptr, not the editor it points to.
    item::ItemEditor* addEditor()
    {
        m_modules.push_back(std::make_unique<item::ItemEditor>(*this));
        return static_cast<item::ItemEditor*>(m_modules.back().get());
    }

private:
    db::Connection& m_conn;
    QString m_programDir;
    QTabWidget* m_pages = nullptr;
    std::vector<std::unique_ptr<host::MainFormModule>> m_modules;
};

// Takes the vector by value, so the caller's order is left alone. With an even count it returns
// the upper middle value: sorted {1,2,3,4} gives v[2] = 3. An empty vector gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    db::Connection conn;
    QString most;
    try {
        conn.open(bench::params(bench::benchWorld()));
        QStringList unions;
        // One SELECT per looted-from source table, joined with UNION ALL so repeated rows for an
        // item all count. The join to item_template keeps only items that exist as templates.
        for (const QString& t : dialogs::lootedFromSources())
            unions << QStringLiteral("SELECT item FROM `%1`").arg(t);
        db::Query q(conn,
                    QStringLiteral("SELECT s.item, COUNT(*) FROM (%1) s JOIN item_template it ON it.entry = s.item "
                                   "GROUP BY s.item ORDER BY COUNT(*) DESC LIMIT 1")
                        .arg(unions.join(QStringLiteral(" UNION ALL "))));
        if (q.next()) {
            most = q.text(0);
            std::printf("item with the most sources: %s (%s loot and vendor rows)\n", qPrintable(most),
                        qPrintable(q.text(1)));
        }
        db::Query counts(conn,
                         QStringLiteral("SELECT (SELECT COUNT(*) FROM item_template), (SELECT COUNT(*) FROM (%1) s)")
                             .arg(unions.join(QStringLiteral(" UNION ALL "))));
        if (counts.next())
            std::printf("world: %s items, %s loot and vendor rows\n", qPrintable(counts.text(0)),
                        qPrintable(counts.text(1)));
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "item_bench: %s\n", qPrintable(e.text()));
        // A database failure exits with 2, apart from the 1 that means a goal was missed.
        return 2;
    }
    BenchHost window(conn, dir.path() + QStringLiteral("/"));
    item::ItemEditor* editor = window.addEditor();
    editor->createControls();
    editor->setLabels();
    window.resize(1280, 860);

    // Opening the item, every tab filled, 15 times; and the pieces of a load on their own.
    std::vector<double> opens, loads;
    // One timer is read twice per turn. Loads stop after loadItem, while opens also include the
    // events it queued. The gap between them is the deferred widget work.
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        editor->loadItem(most.toInt());
        loads.push_back(t.nsecsElapsed() / 1e9);
        app.processEvents();
        opens.push_back(t.nsecsElapsed() / 1e9);
    }
    // With 15 runs this is the 8th value in sorted order.
    const double openMedian = median(opens);
    std::printf("  the load itself: median %.1f ms, best %.1f ms; the whole open: best %.1f ms\n", median(loads) * 1000,
                *std::min_element(loads.begin(), loads.end()) * 1000,
                *std::min_element(opens.begin(), opens.end()) * 1000);
    std::printf("open item %s with every tab: median %.1f ms (goal < 100 ms) %s; looted-from rows %d\n",
                qPrintable(most), openMedian * 1000, openMedian < 0.1 ? "OK" : "OVER",
                editor->lootedFromList()->rows().rowCount());
    {
        // Looted From scans every loot table: read when its tab is shown, not with the item.
        QElapsedTimer t;
        t.start();
        // Showing the tab is what makes the editor read Looted From, so this time covers that
        // read. The editor then goes back to the first tab so the timings below start from it.
        editor->tabs()->setCurrentIndex(item::ItemEditor::tabIndex(QStringLiteral("tsItemLootedFrom")));
        app.processEvents();
        std::printf("  Looted From tab shown: %.1f ms, %d rows\n", t.nsecsElapsed() / 1e6,
                    editor->lootedFromList()->rows().rowCount());
        editor->tabs()->setCurrentIndex(0);
    }
    {
        binding::RowList list(dialogs::kLootedFromColumns);
        // The pieces are each taken as the best of 5 runs, a minimum rather than a median like the
        // open above. The pieces therefore need not add up to the open's median.
        const double lootedFrom = bench::bestOf(5, [&] { dialogs::loadLootedFrom(conn, list, most); });
        const double templ = bench::bestOf(5, [&] {
            db::Query q(conn, QStringLiteral("SELECT * FROM `item_template` WHERE `entry`=%1").arg(most));
            q.next();
        });
        QString lists;
        for (const item::ItemLootTable& t : item::itemLootTables()) {
            binding::RowList rows(10);
            // One 10-column list is reused for all 5 runs of each loot table. Each table's time is
            // appended to lists as " table n ms,", which the summary line prints.
            const double s = bench::bestOf(
                5, [&] { binding::fillListFromQuery(conn, item::lootListStatement(t, most.toLongLong()), rows); });
            lists += QStringLiteral(" %1 %2 ms,").arg(t.table).arg(s * 1000, 0, 'f', 1);
        }
        // The WidgetEditorSet is built inside the timed lambda, so core includes finding the
        // editors. That cost alone is taken as set on the next line.
        const double core = bench::bestOf(5, [&] {
            binding::WidgetEditorSet editors(editor->root());
            item::loadItem(conn, editors, most.toInt());
        });
        const double set = bench::bestOf(5, [&] { binding::WidgetEditorSet editors(editor->root()); });
        const double clean = bench::bestOf(5, [&] { editor->edits()->markClean(); });
        const double dirty = bench::bestOf(5, [&] { (void)editor->edits()->isDirty(); });
        const double stored = bench::bestOf(5, [&] { editor->scriptPage()->recordLoaded(); });
        std::printf("  bookkeeping: finding the editors %.1f ms, edit-tracking state %.1f ms, dirty check %.1f ms, "
                    "stored rows read %.1f ms\n",
                    set * 1000, clean * 1000, dirty * 1000, stored * 1000);
        std::printf("  where the time goes: template row %.1f ms, Looted From %.1f ms,%s the load into the widgets "
                    "%.1f ms (best of 5); the rest is the editor's own bookkeeping (edit tracking, stored rows)\n",
                    templ * 1000, lootedFrom * 1000, qPrintable(lists), core * 1000);
    }

    // A name search over every item into the coloured list, beside the bare query.
    const QString statement = item::itemSearchStatement(item::itemSearchClause([] {
        item::ItemSearchFilter f;
        f.name = QStringLiteral("a");
        return f;
    }()));
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("edSearchItemName"));
    name->setText(QStringLiteral("a"));
    // PageControl5 is switched to its first page and the window shown before timing, so the search
    // fills a visible list.
    window.findChild<QTabWidget*>(QStringLiteral("PageControl5"))->setCurrentIndex(0);
    window.show();
    const double ours = bench::bestOf(3, [&] {
        editor->search();
        app.processEvents();
    });
    std::printf("  listed %d items\n", editor->itemList()->rows().rowCount());
    const double raw = bench::bestOf(3, [&] {
        // The statement goes inside double quotes on a shell command line, where an unescaped
        // backtick would start command substitution. Each backtick is therefore escaped.
        bench::runShell(
            bench::clientCommand(bench::benchWorld(),
                                 QStringLiteral("-B -e \"%1\" > /dev/null")
                                     .arg(QString(statement).replace(QLatin1String("`"), QLatin1String("\\`")))));
    });
    bench::report("item name search to the coloured list", ours, raw, 1.5);
    // Exits 0 only when the open's median is under 100 ms and the search takes at most 1.5 times
    // the raw client. For example, a raw time of 0.2 s allows the search up to 0.3 s.
    return openMedian < 0.1 && ours <= raw * 1.5 ? 0 : 1;
}
