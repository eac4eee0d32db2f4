// The character editor on the full-size generated world, run once: opening a character with a
// 100-item inventory in the real editor (offscreen) beside the raw mariadb client reading the
// same rows, and splitting and joining a full data string (core and the data-field dialog).
// Goal: under 20 ms for each of the split and the join.
#include "BenchSupport.h"
#include "settings/AppSettings.h"
#include "host/ui/EditorHost.h"
#include "binding/ui/RowListView.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "editors/character/CharacterData.h"
#include "editors/character/CharacterRecord.h"
#include "editors/character/CharacterTabs.h"
#include "editors/character/ui/CharacterDataForm.h"
#include "editors/character/ui/CharacterEditor.h"
#include "editors/kit/ui/EditorTabs.h"
#include "editors/kit/ui/RowListPage.h"
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <cstdio>

using namespace orv;

namespace {

// A window holding the character editor's tabs that serves the EditorHost calls from the
// benchmark's connection and characters database. Site opening, the browse menu and edit tracking
// do nothing here.
class BenchHost : public QWidget, public host::EditorHost {
public:
    BenchHost(db::Connection& conn, QString characters) : m_conn(conn), m_characters(std::move(characters))
    {
        m_pages = new QTabWidget(this);
        m_pages->setObjectName(QStringLiteral("PageControl1"));
        // page() and pageControl() look these tabs up among the window's children by object name,
        // so the tabs must stay children of this window.
        editors::addEditorTabs(m_pages, character::characterTabs());
        resize(1200, 800);
    }
    db::Connection& connection() override { return m_conn; }
    QString charactersDatabase() const override { return m_characters; }
    settings::SqlSyntaxStyle sqlSyntaxStyle() const override { return settings::appSettings().sqlStyle; }
    QWidget* hostWindow() override { return this; }
    QTabWidget* pageControl1() const override { return m_pages; }
    QWidget* page(const QString& objectName) const override { return findChild<QWidget*>(objectName); }
    QTabWidget* pageControl(const QString& objectName) const override { return findChild<QTabWidget*>(objectName); }
    // Each call builds a new log in the system temporary folder.
    binding::ScriptLog scriptLog() const override { return binding::ScriptLog(QDir::tempPath() + QLatin1Char('/')); }
    void openSite(EntityKind, qint64) override { }
    void openSiteOn(settings::Site, EntityKind, qint64) override { }
    void showBrowseSiteMenu(QAbstractButton*) override { }
    void trackEdits(binding::EditTracker*, const QString&) override { }
    // Stays empty: the editor is built on the stack in main and never added here.
    const std::vector<std::unique_ptr<host::MainFormModule>>& modules() const override { return m_modules; }

private:
    db::Connection& m_conn;
    QString m_characters;
    QTabWidget* m_pages = nullptr;
    std::vector<std::unique_ptr<host::MainFormModule>> m_modules;
};

// Gives an empty string when the statement returns no row, and toInt() turns that into 0.
QString scalar(db::Connection& c, const QString& sql)
{
    db::Query q(c, sql);
    return q.next() ? q.text(0) : QString();
}

// A characters database with a character of at least `items` inventory rows: the generated
// one when it has such a character, otherwise a copy of its biggest character whose inventory
// is filled up with rows of other characters (new item guids).
QString databaseWithFullInventory(db::Connection& c, const QString& generated, int items, QString* guid)
{
    // Both the guid lookup and the count read the generated database through this qualified name
    // on the world connection.
    const QString inv = db::qualifiedName(generated, QStringLiteral("character_inventory"));
    *guid =
        scalar(c, QStringLiteral("SELECT guid FROM %1 GROUP BY guid ORDER BY COUNT(*) DESC, guid LIMIT 1").arg(inv));
    // The guid was picked as the one with the most inventory rows, the lowest guid winning ties,
    // so `have` is the largest inventory there is.
    const int have = scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE guid = %2").arg(inv, *guid)).toInt();
    // For example, with items 100 and have 100 the generated database is used as it stands and
    // nothing is copied.
    if (have >= items)
        return generated;
    std::printf("character_bench: the generated characters hold at most %d items; filling a copy up to %d\n", have,
                items);
    // The copy is dropped first, so a rerun starts from an empty database.
    const QString copy = generated + QStringLiteral("_inventory100");
    c.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(copy));
    c.exec(QStringLiteral("CREATE DATABASE `%1`").arg(copy));
    // Only these two tables are copied. LIKE gives them the same columns and keys as the generated
    // ones.
    for (const char* t : {"characters", "character_inventory"})
        c.exec(QStringLiteral("CREATE TABLE `%1`.`%2` LIKE `%3`.`%2`").arg(copy, QLatin1String(t), generated));
    c.exec(QStringLiteral("INSERT INTO `%1`.characters SELECT * FROM `%2`.characters WHERE guid = %3")
               .arg(copy, generated, *guid));
    c.exec(
        QStringLiteral("INSERT INTO `%1`.character_inventory SELECT * FROM %2 WHERE guid = %3").arg(copy, inv, *guid));
    // This adds items - have rows taken from other characters and gives them the chosen guid.
    // Adding 2000000000 to their item ids keeps them apart from the rows already copied. For
    // example, with have 37, LIMIT 63 brings the total to 100 when enough rows exist. The column
    // list has to match character_inventory's columns in order.
    c.exec(QStringLiteral("INSERT INTO `%1`.character_inventory SELECT %2, bag, slot, 2000000000 + item, item_template "
                          "FROM %3 WHERE guid <> %2 ORDER BY item LIMIT %4")
               .arg(copy, *guid, inv)
               .arg(items - have));
    return copy;
}

} // namespace

int main(int argc, char** argv)
{
    // This must run before QApplication is built. An explicit QT_QPA_PLATFORM still takes
    // precedence.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString world = bench::benchWorld();
    const QString generated = bench::env("ORVANE_BENCH_CHAR_DB", "bench_characters");
    db::Connection conn;
    QString guid, characters;
    try {
        conn.open(bench::params(world));
        characters = databaseWithFullInventory(conn, generated, 100, &guid);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "character_bench: %s\n", qPrintable(e.text()));
        return 2;
    }

    // Opening the character in the real editor: the record, its 100+ inventory rows with names.
    BenchHost host(conn, characters);
    character::CharacterEditor editor(host);
    // The controls and labels are made before the window is shown and before any record opens.
    editor.createControls();
    editor.setLabels();
    host.show();
    int rows = 0;
    // processEvents is part of each timed run, so updates the editor queues while opening are
    // counted too. `rows` keeps the count from the last run.
    const double open = bench::bestOf(5, [&] {
        editor.openRecord(guid);
        QApplication::processEvents();
        rows = editor.inventoryPage()->list()->rows().rowCount();
    });
    // The client is given the same two statements, the character row and its inventory. Each run
    // starts a new client process, so the client's own start-up time is part of `raw`.
    const std::string sql = QStringLiteral("SELECT * FROM %1 WHERE guid = %2; %3")
                                .arg(db::qualifiedName(characters, QStringLiteral("characters")), guid,
                                     character::inventoryStatement(characters, guid.toLongLong()))
                                .toStdString();
    const double raw = bench::bestOf(5, [&] {
        // Backticks are escaped because the statement sits inside a double-quoted shell argument.
        bench::runShell(bench::clientCommand(
            world, QStringLiteral("-e \"%1\" > /dev/null").arg(QString::fromStdString(sql).replace('`', "\\`"))));
    });
    std::printf("open character %s with %d inventory rows: %.1f ms\n", qPrintable(guid), rows, open * 1000);
    bench::report("open character (editor vs client reading the same rows)", open, raw, 3.0);

    // A full data string: split into labelled fields and joined back, core and dialog.
    const QString data = host.findChild<QLineEdit*>(QStringLiteral("edhtdata"))->text();
    const int values = int(data.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    QString joined;
    const double split = bench::bestOf(20, [&] { (void)character::splitData(data); });
    const character::SplitData fields = character::splitData(data);
    QStringList list;
    for (const character::DataField& f : fields.fields)
        list << f.value;
    const double join = bench::bestOf(20, [&] { joined = character::joinData(list); });
    character::TCharacterDataForm form(&host);
    // The dialog is timed over fewer runs than the core split and join, which get 20 each.
    const double setData = bench::bestOf(5, [&] { form.SetData(data); });
    const double getData = bench::bestOf(5, [&] { joined = form.GetData(); });
    std::printf("data string of %d values: split %.2f ms, join %.2f ms; dialog SetData %.1f ms, GetData %.1f ms "
                "(goal < 20 ms each) %s\n",
                values, split * 1000, join * 1000, setData * 1000, getData * 1000,
                std::max(std::max(split, join), std::max(setData, getData)) < 0.020 ? "OK" : "OVER");
    // `joined` was last set by GetData, so this checks the dialog's round trip, not the core join.
    std::printf("joined back unchanged: %s\n", joined == data ? "yes" : "NO");
    // The copy is dropped only when this run made it.
    if (characters != generated)
        conn.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(characters));
    return joined == data ? 0 : 1;
}
