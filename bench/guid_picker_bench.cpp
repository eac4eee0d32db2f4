// The spawn GUID picker over the most spawned creature of the full-size world (a thousand
// spawns): the dialog preset from the guid of its last spawn (its template searched and
// selected, the spawn list filled, the spawn found among its siblings and selected), against
// the raw client reading the same spawns:
//   mariadb --batch --skip-column-names -e 'SELECT guid, map, position_x, position_y, position_z
//                                           FROM creature WHERE id = E' > /dev/null
#include "BenchSupport.h"
#include "binding/ui/RowListView.h"
#include "db/Query.h"
#include "dialogs/ui/GUIDForm.h"
#include <QApplication>
#include <cstdio>

using namespace orv;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        db::Connection conn;
        conn.open(bench::params(bench::benchWorld()));
        QString entry;
        QString guid;
        qint64 spawns = 0;
        {
            db::Query q(conn,
                        QStringLiteral("SELECT id, COUNT(*) AS n, MAX(guid) FROM creature GROUP BY id "
                                       "ORDER BY n DESC LIMIT 1"));
            if (!q.next())
                throw std::runtime_error("the world has no creature spawns");
            entry = q.text(0);
            spawns = q.toInt64(1);
            guid = q.text(2);
        }
        std::printf("creature %s with %lld spawns, preset guid %s\n", qPrintable(entry), static_cast<long long>(spawns),
                    qPrintable(guid));
        const std::string raw = bench::clientCommand(
            bench::benchWorld(),
            QStringLiteral("--batch --skip-column-names -e 'SELECT guid, map, position_x, position_y, position_z FROM "
                           "creature WHERE id = %1' > /dev/null")
                .arg(entry));
        double ours = 1e300, theirs = 1e300;
        int listed = 0;
        bool selected = false;
        for (int round = 0; round < 5; ++round) {
            ours = std::min(ours, bench::bestOf(1, [&] {
                                dialogs::TGUIDForm form(conn, dialogs::SpawnTable::Creature);
                                form.preset(guid);
                                listed = form.spawnList()->rows().rowCount();
                                selected = form.pickedGuid() == guid;
                            }));
            theirs = std::min(theirs, bench::bestOf(1, [&] { bench::runShell(raw); }));
        }
        std::printf("spawns listed: %d, preset spawn selected: %s\n", listed, selected ? "yes" : "no");
        bench::report("GUID picker preset", ours, theirs, 2.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "guid_picker_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
