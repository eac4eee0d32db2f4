/*
 * Builds one sortable text line per row so that two snapshots of a table can be compared for exact
 * equality. The columns come from information_schema in their table order, each becomes a SELECT
 * expression, and CONCAT_WS joins a row's values with '|'.
 */
#include "support/ExactRows.h"
#include "db/Query.h"

namespace orv::test {

QStringList exactRows(db::Connection& c, const QString& table, const QString& where)
{
    QStringList columns;
    {
        db::Query q(c,
                    QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                   "DATABASE() AND TABLE_NAME = '%1' ORDER BY ORDINAL_POSITION")
                        .arg(table));
        while (q.next()) {
            // FLOAT and DOUBLE columns are printed through +0e0 as a double value. All other
            // columns are printed as HEX of their bytes, so trailing spaces or case cannot hide a
            // difference. IFNULL keeps NULL apart from an empty value.
            const QString type = q.text(1).toLower();
            const QString col = QLatin1Char('`') + q.text(0) + QLatin1Char('`');
            columns << (type == QLatin1String("float") || type == QLatin1String("double")
                            ? QStringLiteral("IFNULL(%1+0e0, 'NULL')").arg(col)
                            : QStringLiteral("IFNULL(HEX(%1), 'NULL')").arg(col));
        }
    }
    QStringList rows;
    db::Query q(c,
                QStringLiteral("SELECT CONCAT_WS('|', %1) FROM `%2` WHERE %3").arg(columns.join(", "), table, where));
    while (q.next())
        rows << q.text(0);
    // Sorting removes any dependence on the order in which the server returns rows.
    rows.sort();
    return rows;
}

} // namespace orv::test
