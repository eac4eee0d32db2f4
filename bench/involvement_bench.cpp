// The creature editor's lists on the full-size generated world, in real widgets (offscreen):
// the "Involved in" view of the creature that starts and ends the most quests and of the item
// the most quests use (fill, and where the time goes: the statements, the rows with their side,
// rewards and category, the list views), and switching the selected EventAI row of the
// creature with the most rows (the row into the editors and the hints that follow its types).
// Goal: each under 50 ms median.
#include "BenchSupport.h"
#include "base/EntityKind.h"
#include "settings/AppSettings.h"
#include "binding/RowList.h"
#include "binding/ui/RowListView.h"
#include "db/Query.h"
#include "editors/creature/CreatureEventAI.h"
#include "editors/creature/ui/CreatureEventAIPage.h"
#include "editors/kit/Involvement.h"
#include "editors/kit/ui/InvolvementView.h"
#include "editors/kit/ui/RowListPage.h"
#include "lookup/LookupSettings.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace orv;

namespace {

double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template<class F> std::vector<double> timings(int runs, F&& work)
{
    std::vector<double> out;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        out.push_back(t.nsecsElapsed() / 1e6);
    }
    return out;
}

QString scalar(db::Connection& c, const QString& sql)
{
    db::Query q(c, sql);
    return q.next() ? q.text(0) : QString();
}

void line(const char* what, double median, double goal)
{
    std::printf("%s: median %.2f ms (goal < %.0f ms) %s\n", what, median, goal, median < goal ? "OK" : "OVER");
    std::fflush(stdout);
}

// The view of one entity: the whole refresh, then its parts.
void involvement(db::Connection& conn, EntityKind kind, const QString& entry, const char* name)
{
    const QList<editors::InvolvementList>& lists = editors::involvementOf(kind).lists;
    editors::InvolvementView view(
        kind, conn, [entry] { return entry; }, nullptr);
    view.resize(900, 500);
    view.show();
    int rows = 0;
    const double whole = medianMs(timings(21, [&] {
        view.refresh();
        QCoreApplication::processEvents();
    }));
    for (const editors::InvolvementList& l : lists)
        rows += view.list(l.list)->rows().rowCount();
    // One pass over quest_template that finds nothing (it has no index on these columns): the
    // floor of every list over it.
    const double scan = medianMs(timings(21, [&] {
        db::Query q(conn, QStringLiteral("SELECT entry FROM quest_template WHERE ReqItemId1 = -1"));
        while (q.next()) { }
    }));
    std::vector<std::unique_ptr<binding::RowList>> owned;
    QList<binding::RowList*> plain;
    for (int i = 0; i < lists.size(); ++i) {
        owned.push_back(std::make_unique<binding::RowList>(6));
        plain << owned.back().get();
    }
    const double core = medianMs(timings(21, [&] { editors::fillInvolvement(conn, kind, entry, plain); }));
    char what[200];
    std::snprintf(what, sizeof what, "involvement of %s %s (%d quests in %d lists)", name, qPrintable(entry), rows,
                  int(lists.size()));
    line(what, whole, 50);
    std::printf(
        "  where the time goes: statements and rows %.2f ms (of which one empty pass over quest_template %.2f ms), "
        "list views %.2f ms\n",
        core, scan, std::max(0.0, whole - core));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dbcDir = bench::env("ORVANE_BENCH_DBC_DIR");
    if (!dbcDir.isEmpty())
        lookup::setDbcDirectory(dbcDir);
    db::Connection conn;
    try {
        conn.open(bench::params(bench::benchWorld()));
        const QString giver = scalar(conn,
                                     QStringLiteral("SELECT id FROM (SELECT id FROM creature_questrelation UNION ALL "
                                                    "SELECT id FROM creature_involvedrelation) r "
                                                    "GROUP BY id ORDER BY COUNT(*) DESC, id LIMIT 1"));
        const QString item = scalar(
            conn,
            QStringLiteral(
                "SELECT i FROM (SELECT ReqItemId1 i FROM quest_template UNION ALL SELECT ReqItemId2 FROM "
                "quest_template "
                "UNION ALL SELECT ReqSourceId1 FROM quest_template UNION ALL SELECT SrcItemId FROM quest_template "
                "UNION ALL "
                "SELECT RewChoiceItemId1 FROM quest_template UNION ALL SELECT RewChoiceItemId2 FROM quest_template "
                "UNION ALL "
                "SELECT RewItemId1 FROM quest_template) u WHERE i > 0 GROUP BY i ORDER BY COUNT(*) DESC, i LIMIT 1"));
        std::printf("quest_template rows: %s\n",
                    qPrintable(scalar(conn, QStringLiteral("SELECT COUNT(*) FROM quest_template"))));
        involvement(conn, EntityKind::Creature, giver, "creature");
        involvement(conn, EntityKind::Item, item, "item");

        // EventAI: every row of the creature with the most rows selected in turn.
        const QString ai = scalar(
            conn,
            QStringLiteral(
                "SELECT creature_id FROM creature_ai_scripts GROUP BY creature_id ORDER BY COUNT(*) DESC, 1 LIMIT 1"));
        editors::RowListPage page(creature::eventAIPageDef());
        creature::followEventAITypes(&page);
        page.resize(1000, 700);
        page.show();
        page.fill(conn, creature::eventAIStatement(ai.toLongLong()));
        const int rows = page.list()->rows().rowCount();
        int next = 0;
        std::vector<double> switches = timings(std::max(41, rows), [&] {
            page.list()->selectRow(next);
            QCoreApplication::processEvents();
            next = (next + 1) % rows;
        });
        char what[200];
        std::snprintf(what, sizeof what, "EventAI row switch of creature %s (%d rows; row into 23 editors, 16 hints)",
                      qPrintable(ai), rows);
        line(what, medianMs(switches), 50);
        // The hints alone: the table lookups behind one switch.
        const double hints = medianMs(timings(1001, [&] {
            for (int t = 0; t < 4; ++t)
                (void)creature::eventParamHints(t);
            for (int p = 0; p < 12; ++p)
                (void)creature::actionHint(p % 42 + 1, p % 4);
        }));
        std::printf("  where the time goes: hint texts %.4f ms, the rest is the editors' text and tool tip updates\n",
                    hints);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "involvement_bench: %s\n", qPrintable(e.text()));
        return 2;
    }
    return 0;
}
