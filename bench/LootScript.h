#pragma once
// The full loot scripts of the first creature loot entries of the world, one DELETE and one
// INSERT per entry as "Show FULL Creature Loot Script" builds them, until `wanted` rows are
// written: the long script the execution benchmarks run.
#include "binding/RowList.h"
#include "binding/RowListScripts.h"
#include "db/Query.h"

namespace orv::bench {

inline QString lootScript(db::Connection& conn, int wanted, int* rows)
{
    const binding::TableRef table{QString(), QStringLiteral("creature_loot_template")};
    db::Query q(conn, QStringLiteral("SELECT * FROM creature_loot_template ORDER BY entry, item"));
    QString script;
    script.reserve(qsizetype(wanted) * 48);
    binding::RowList list(10);
    QString entry;
    *rows = 0;
    auto flush = [&] {
        if (list.rowCount() == 0)
            return;
        script += binding::buildFullScriptFromRows(table, list, entry);
        script += QLatin1String("\r\n");
        *rows += list.rowCount();
        list.clear();
    };
    while (q.next()) {
        const QString e = q.text(0);
        if (e != entry) {
            flush();
            if (*rows >= wanted)
                break;
            entry = e;
        }
        QStringList cells;
        for (int i = 0; i < 9; ++i)
            cells << q.text(i);
        list.appendRow(cells);
    }
    if (*rows < wanted)
        flush();
    return script;
}

} // namespace orv::bench
