/*
 * Collects SELECT texts together with the names of their FLOAT columns, sends them all at once in
 * run() through Query::batchEach, and hands out each statement's result or error by the index that
 * add() returned. Layouts of the declared tables are read once in the constructor; any other
 * table's layout is read when it is first used. Stored-row reads from a RecordSnapshot are
 * appended as one contiguous run whose start is remembered, so that takeStoredRows() can collect
 * their results after run().
 */
#include "binding/LoadBatch.h"
#include "db/DbError.h"
#include "db/SqlText.h"
#include <mysqld_error.h>

namespace orv::binding {

// m_layouts is filled in the same order as m_tables, and layoutOf() relies on that by using the
// same index for both.
LoadBatch::LoadBatch(db::Connection& conn, const QList<TableRef>& tables)
    : m_conn(conn), m_tables(tables), m_layouts(tableLayouts(conn, tables))
{ }

int LoadBatch::select(const TableRef& table, const QString& rest, const QString& alias, const QString& extra)
{
    // A table that was not declared costs a separate layout read here, outside the batch.
    const TableLayout layout = layoutOf(table);
    // A missing table: "*" lets the server name it in its own words.
    const QString list = layout.exists() ? exactSelectList(layout, alias) : QStringLiteral("*");
    QString sql = QStringLiteral("SELECT ") + list;
    if (!extra.isEmpty())
        sql += QStringLiteral(", ") + extra;
    sql += QStringLiteral(" FROM ") + table.sql();
    if (!alias.isEmpty())
        sql += QLatin1Char(' ') + db::quoteIdentifier(alias);
    if (!rest.isEmpty())
        sql += QLatin1Char(' ') + rest;
    return add(sql, floatColumns(layout));
}

TableLayout LoadBatch::layoutOf(const TableRef& table) const
{
    const qsizetype known = m_tables.indexOf(table);
    return known >= 0 ? m_layouts.at(known) : tableLayout(m_conn, table);
}

// A column the layout does not know keeps an empty type, so it is still selected and the server
// reports the error itself.
int LoadBatch::selectColumns(const TableRef& table, const QStringList& columns, const QString& rest)
{
    const TableLayout all = layoutOf(table);
    TableLayout some;
    for (const QString& c : columns) {
        const qsizetype i = all.columns.indexOf(c);
        some.columns << c;
        some.types << (i >= 0 ? all.types.at(i) : QString());
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(exactSelectList(some), table.sql());
    if (!rest.isEmpty())
        sql += QLatin1Char(' ') + rest;
    return add(sql, floatColumns(some));
}

// Indexes start at 0 and count every statement added so far, whichever method added it.
int LoadBatch::add(const QString& sql, const QStringList& floats)
{
    m_statements << sql;
    m_floats << floats;
    return int(m_statements.size()) - 1;
}

void LoadBatch::run()
{
    // Each outcome matches its statement by position; the FLOAT column names are applied only to
    // the statements that produced a result.
    m_outcomes = db::Query::batchEach(m_conn, m_statements);
    for (size_t i = 0; i < m_outcomes.size(); ++i) {
        if (m_outcomes[i].query)
            m_outcomes[i].query->presentAsFloat(m_floats.at(qsizetype(i)));
        // A column or table gone: the layouts kept are out of date (changed by another
        // connection); the next load reads them again.
        if (m_outcomes[i].code == ER_BAD_FIELD_ERROR || m_outcomes[i].code == ER_NO_SUCH_TABLE)
            forgetTableLayouts(m_conn);
    }
}

db::Query* LoadBatch::result(int i) const
{
    // Out of range, including any index asked for before run(), gives nullptr.
    return i >= 0 && size_t(i) < m_outcomes.size() ? m_outcomes[size_t(i)].query.get() : nullptr;
}

QString LoadBatch::error(int i) const
{
    if (i < 0 || size_t(i) >= m_outcomes.size())
        return QStringLiteral("The statement was not sent.");
    return m_outcomes[size_t(i)].error;
}

QList<db::Query*> LoadBatch::results(int first, int count) const
{
    QList<db::Query*> out;
    for (int i = first; i < first + count; ++i)
        out << result(i);
    return out;
}

db::Query& LoadBatch::require(int i) const
{
    db::Query* q = result(i);
    if (!q)
        throw db::DbError(error(i), i >= 0 && size_t(i) < m_outcomes.size() ? m_outcomes[size_t(i)].code : 0);
    return *q;
}

void LoadBatch::addStoredRows(const QList<RecordPart>& parts)
{
    // A second call replaces the snapshot and the start index. The selects added by the first call
    // stay in the batch.
    m_stored = RecordSnapshot::prepare(m_conn, parts);
    m_firstStored = int(m_statements.size());
    for (const QString& select : m_stored.pendingSelects())
        add(select);
}

RecordSnapshot LoadBatch::takeStoredRows(const QList<RecordPart>& finalParts)
{
    // Returns an empty snapshot when addStoredRows() was never called, or when the rows were
    // already taken.
    if (m_firstStored < 0)
        return RecordSnapshot();
    const int count = int(m_stored.pendingSelects().size());
    // require() throws on the first stored-row read that failed, before any rows are handed over.
    for (int i = m_firstStored; i < m_firstStored + count; ++i)
        require(i);
    m_stored.takeRows(results(m_firstStored, count), finalParts);
    m_firstStored = -1;
    return std::move(m_stored);
}

} // namespace orv::binding
