/*
 * Caches the column layout of tables for each connection and turns a layout into select lists.
 * tableLayouts finds the uncached tables under a mutex, reads them outside it with readLayouts
 * (one batch of two information_schema queries), then stores them only if the connection's
 * layoutSerial did not change during the read. readLayouts takes the columns from COLUMNS and the
 * key from the first unique index that STATISTICS lists for each table, falling back to every
 * column.
 */
#include "binding/TableLayouts.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QHash>
#include <algorithm>
#include <mutex>

namespace orv::binding {

namespace {

// The cache of one connection: the layoutSerial it was filled under, and the layouts read under
// it. A different serial empties the table map before use.
struct Known {
    quint64 serial = 0;
    QHash<QString, TableLayout> tables; // by lower-case TableRef::sql()
};

std::mutex& knownMutex()
{
    static std::mutex m;
    return m;
}

// Keyed by the connection's address; forgetTableLayouts drops the whole entry.
QHash<const db::Connection*, Known>& known()
{
    static QHash<const db::Connection*, Known> k;
    return k;
}

// Lower-cased so that names differing only in case share one cache entry, matching
// TableRef::operator==, which ignores case.
QString keyOf(const TableRef& t)
{
    return t.sql().toLower();
}

QString schemaOf(const TableRef& t)
{
    // A table named without database is looked up in the connection's current schema; otherwise
    // the database is written as a string literal.
    return t.database.isEmpty() ? QStringLiteral("DATABASE()") : db::stringLiteral(t.database);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Reads the layouts of `tables` in one batch.
QHash<QString, TableLayout> readLayouts(db::Connection& conn, const QList<TableRef>& named)
{
    // Each table once, however often it is named.
    QList<TableRef> tables;
    // Each distinct table once, so that no layout has its columns appended twice.
    for (const TableRef& t : named)
        if (std::none_of(tables.cbegin(), tables.cend(), [&](const TableRef& o) { return keyOf(o) == keyOf(t); }))
            tables << t;
    QStringList pairs;
    for (const TableRef& t : tables) {
        // One row value per table for the IN list, e.g. (DATABASE(), 'creature_template').
        const QString pair = QStringLiteral("(%1, %2)").arg(schemaOf(t), db::stringLiteral(t.table));
        if (!pairs.contains(pair))
            pairs << pair;
    }
    const QString where = QStringLiteral("(TABLE_SCHEMA, TABLE_NAME) IN (%1)").arg(pairs.join(QLatin1String(", ")));
    // rows.at(0) is the column query and rows.at(1) the key query. The third selected value
    // (TABLE_SCHEMA = DATABASE()) lets a table named without database match rows of the current
    // schema.
    const std::vector<std::unique_ptr<db::Query>> rows = db::Query::batch(
        conn,
        {QStringLiteral("SELECT TABLE_SCHEMA, TABLE_NAME, TABLE_SCHEMA = DATABASE(), COLUMN_NAME, DATA_TYPE "
                        "FROM information_schema.COLUMNS WHERE %1 ORDER BY TABLE_SCHEMA, TABLE_NAME, ORDINAL_POSITION")
             .arg(where),
         // Primary key first, then the unique keys by name.
         QStringLiteral("SELECT TABLE_SCHEMA, TABLE_NAME, TABLE_SCHEMA = DATABASE(), INDEX_NAME, COLUMN_NAME "
                        "FROM information_schema.STATISTICS WHERE %1 AND NON_UNIQUE = 0 "
                        "ORDER BY TABLE_SCHEMA, TABLE_NAME, INDEX_NAME <> 'PRIMARY', INDEX_NAME, SEQ_IN_INDEX")
             .arg(where)});
    // Whether a row of either result belongs to the table.
    auto belongs = [](const db::Query& q, const TableRef& t) {
        // The name is compared case-insensitively; an unqualified table matches only
        // current-schema rows, and a qualified one matches the schema by name.
        return sameName(q.text(1), t.table)
            && (t.database.isEmpty() ? q.toInt64(2) != 0 : sameName(q.text(0), t.database));
    };
    // Every requested table gets an entry, so a table the server lacks comes back (and is cached)
    // as an empty layout.
    QHash<QString, TableLayout> out;
    for (const TableRef& t : tables)
        out.insert(keyOf(t), TableLayout());
    db::Query& columns = *rows.at(0);
    while (columns.next())
        for (const TableRef& t : tables)
            if (belongs(columns, t)) {
                TableLayout& l = out[keyOf(t)];
                l.columns << columns.text(3);
                // Lower-cased so that the "float" tests in exactSelectList and floatColumns match.
                l.types << columns.text(4).toLower();
            }
    // The ordering puts PRIMARY first and then the unique indexes by name, so the first index name
    // seen for a table is its primary key if it has one.
    QHash<QString, QString> keyIndex; // the index the key of each table was taken from
    db::Query& keys = *rows.at(1);
    while (keys.next())
        for (const TableRef& t : tables) {
            if (!belongs(keys, t))
                continue;
            const QString k = keyOf(t);
            if (!keyIndex.contains(k))
                keyIndex.insert(k, keys.text(3));
            // Rows of any other unique index are skipped. The key holds column positions: key
            // columns at positions 0 and 3 give {0, 3}.
            if (keyIndex.value(k) == keys.text(3))
                out[k].key << int(out[k].columns.indexOf(keys.text(4)));
        }
    for (TableLayout& l : out)
        if (l.key.isEmpty() || l.key.contains(-1)) {
            l.key.clear();
            for (int i = 0; i < l.columns.size(); ++i)
                l.key << i;
        }
    return out;
}

} // namespace

QList<TableLayout> tableLayouts(db::Connection& conn, const QList<TableRef>& tables)
{
    QList<TableRef> missing;
    {
        std::lock_guard<std::mutex> lock(knownMutex());
        Known& k = known()[&conn];
        if (k.serial != conn.layoutSerial()) {
            k.serial = conn.layoutSerial();
            k.tables.clear();
        }
        for (const TableRef& t : tables)
            if (!k.tables.contains(keyOf(t)))
                missing << t;
    }
    QHash<QString, TableLayout> read;
    // The serial is captured before the slow read, so the store step below can tell whether the
    // session changed meanwhile.
    const quint64 serial = conn.layoutSerial();
    if (!missing.isEmpty())
        read = readLayouts(conn, missing);
    QList<TableLayout> out;
    std::lock_guard<std::mutex> lock(knownMutex());
    // Looked up again under the second lock, because the entry may have been reset or removed
    // while the lock was released.
    Known& k = known()[&conn];
    // Kept only while the session is the one they were read in.
    if (k.serial == serial && conn.layoutSerial() == serial)
        for (auto it = read.cbegin(); it != read.cend(); ++it)
            k.tables.insert(it.key(), it.value());
    // A table read by this call is answered from that result even when it was not kept.
    for (const TableRef& t : tables)
        out << (read.contains(keyOf(t)) ? read.value(keyOf(t)) : k.tables.value(keyOf(t)));
    return out;
}

void forgetTableLayouts(const db::Connection& conn)
{
    std::lock_guard<std::mutex> lock(knownMutex());
    known().remove(&conn);
}

TableLayout tableLayout(db::Connection& conn, const TableRef& table)
{
    return tableLayouts(conn, {table}).value(0);
}

QString exactSelectList(const TableLayout& layout, const QString& qualifier)
{
    const QString q = qualifier.isEmpty() ? QString() : db::quoteIdentifier(qualifier) + QLatin1Char('.');
    QStringList items;
    items.reserve(layout.columns.size());
    for (int i = 0; i < layout.columns.size(); ++i) {
        const QString c = db::quoteIdentifier(layout.columns.at(i));
        // Each type is read at the same index as its column. For example, a float column x with
        // qualifier t gives `t`.`x`+0e0 AS `x`.
        items << (layout.types.at(i) == QLatin1String("float") ? q + c + QStringLiteral("+0e0 AS ") + c : q + c);
    }
    return items.join(QLatin1String(", "));
}

QStringList floatColumns(const TableLayout& layout)
{
    QStringList out;
    for (int i = 0; i < layout.columns.size(); ++i)
        if (layout.types.at(i) == QLatin1String("float"))
            out << layout.columns.at(i);
    return out;
}

} // namespace orv::binding
