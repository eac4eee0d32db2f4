// Reads every row of creature_template of the full-size world through the query cursor, each
// value as text, against the raw client:
//   mariadb --batch --skip-column-names -e 'SELECT * FROM creature_template' > /dev/null
#include "BenchSupport.h"
#include "db/Query.h"
#include <QCoreApplication>

using namespace orv;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        db::Connection conn;
        conn.open(bench::params(bench::benchWorld()));
        quint64 rows = 0, chars = 0;
        const double ours = bench::bestOf(3, [&] {
            db::Query q(conn, QStringLiteral("SELECT * FROM creature_template"));
            const int n = q.fieldCount();
            rows = 0;
            while (q.next()) {
                for (int i = 0; i < n; ++i)
                    chars += quint64(q.text(i).size());
                ++rows;
            }
        });
        const std::string raw = bench::clientCommand(
            bench::benchWorld(),
            QStringLiteral("--batch --skip-column-names -e 'SELECT * FROM creature_template' > /dev/null"));
        const double theirs = bench::bestOf(3, [&] { bench::runShell(raw); });
        std::printf("creature_template rows: %llu\n", (unsigned long long)rows);
        bench::report("read creature_template as text", ours, theirs, 1.2);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "read_table_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
