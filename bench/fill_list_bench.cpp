// FillListFromQuery of every creature spawn of the full-size world (300,000 rows) into a row
// list, against the raw client reading the same rows:
//   mariadb --batch --skip-column-names -e 'SELECT * FROM creature' > /dev/null
// Connection values come from the ORVANE_TEST_* variables, the database from
// ORVANE_BENCH_WORLD_DB (default bench_mangos).
#include "BenchSupport.h"
#include "binding/RowList.h"
#include "db/Query.h"
#include <QCoreApplication>

using namespace orv;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        db::Connection conn;
        conn.open(bench::params(bench::benchWorld()));
        binding::RowList list(18);
        const std::string raw = bench::clientCommand(
            bench::benchWorld(), QStringLiteral("--batch --skip-column-names -e 'SELECT * FROM creature' > /dev/null"));
        // Turns taken alternately, so a busy moment of the machine does not favour one side.
        double ours = 1e300, theirs = 1e300, queryOnly = 1e300;
        for (int round = 0; round < 5; ++round) {
            ours = std::min(ours, bench::bestOf(1, [&] {
                                binding::fillListFromQuery(conn, QStringLiteral("SELECT * FROM creature"), list);
                            }));
            theirs = std::min(theirs, bench::bestOf(1, [&] { bench::runShell(raw); }));
            // The statement and its result alone, without the list.
            queryOnly = std::min(
                queryOnly, bench::bestOf(1, [&] { db::Query q(conn, QStringLiteral("SELECT * FROM creature")); }));
        }
        std::printf("of which the query and its result set alone: %.3f s\n", queryOnly);
        // Every cell is there to be shown.
        std::printf("creature rows in the list: %d, last cell of the last row: %s\n", list.rowCount(),
                    list.rowCount() ? qPrintable(list.cell(list.rowCount() - 1, 17)) : "-");
        bench::report("FillListFromQuery creature", ours, theirs, 1.5);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fill_list_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
