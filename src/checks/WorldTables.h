#pragma once
// The rows the world checker works on, held in memory: for each table it reads, the numeric
// columns of every row (as doubles, which carry every whole number of these columns exactly and
// every FLOAT) and a few text columns. The rules only read from here; nothing of the checker
// goes back to the database per row.
#include "checks/CheckKind.h"
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

namespace orv::db {
class Connection;
}

namespace orv::checks {

class Table {
public:
    Table() = default;
    Table(QString name, QStringList columns, QStringList textColumns = {});

    const QString& name() const { return m_name; }
    const QStringList& columns() const { return m_columns; }
    const QStringList& textColumns() const { return m_textColumns; }
    // The table was there to read (a missing table reads as empty and not present).
    bool present() const { return m_present; }
    void setPresent(bool on) { m_present = on; }

    size_t rows() const { return m_width == 0 ? 0 : m_values.size() / size_t(m_width); }
    // Index of a numeric column; -1 when the table has no such column (reads as 0).
    int col(const QString& name) const;
    int textCol(const QString& name) const;
    double at(size_t row, int col) const { return col < 0 ? 0.0 : m_values[row * size_t(m_width) + size_t(col)]; }
    qint64 num(size_t row, int col) const { return qint64(at(row, col)); }
    QByteArray text(size_t row, int col) const
    {
        return col < 0 ? QByteArray() : m_texts[row * size_t(m_textColumns.size()) + size_t(col)];
    }

    // Appends a row: `values` in column order, `texts` in text-column order.
    void appendRow(const std::vector<double>& values, const QList<QByteArray>& texts = {});
    void reserve(size_t rows);
    // For the reader: the raw storage.
    std::vector<double>& values() { return m_values; }
    std::vector<QByteArray>& texts() { return m_texts; }
    // Only the rows whose column `col` equals one of `keys` (a record's own rows).
    Table filtered(int col, const QSet<qint64>& keys) const;
    // Replaces the rows whose column `col` is `key` by the rows of `rows` (same columns).
    void replaceRows(int col, qint64 key, const Table& rows);

private:
    QString m_name;
    QStringList m_columns, m_textColumns;
    int m_width = 0;
    std::vector<double> m_values;
    std::vector<QByteArray> m_texts;
    bool m_present = true;
};

class WorldTables {
public:
    // The table of that name; an empty, not present table when it was not read.
    const Table& table(const QString& name) const;
    Table& add(Table table);
    bool has(const QString& name) const { return m_tables.contains(name); }
    QStringList names() const { return m_tables.keys(); }
    // The distinct values of column `column` of `table` (built once, then kept).
    const QSet<qint64>& keys(const QString& table, const QString& column) const;

private:
    QHash<QString, Table> m_tables;
    mutable QHash<QString, QSet<qint64>> m_keys;
};

// The tables, with their columns, that the checks of `kinds` read.
QList<Table> tablesFor(const QList<CheckKind>& kinds);

// Reads the tables of `kinds` through `conn` (the connection's current database): the column
// lists are matched against the database's own (a column it lacks reads as 0, a table it lacks
// as empty), then every table is read in slices of about kSliceRows rows by ranges of its first
// key column, each slice one statement: never a statement per row. `progress` gets the rows read
// so far and the rows to read; `stop` is looked at between slices and every few thousand rows
// (the read then ends with StopRequested). Database failures throw db::DbError.
struct StopRequested { };
constexpr qint64 kSliceRows = 8192;
constexpr qint64 kSliceCells = 8192 * 12; // a wide table's slices hold about this many values
constexpr qint64 kSliceMilliseconds = 40; // a slice that took longer makes the next one smaller
WorldTables readWorld(db::Connection& conn, const QList<CheckKind>& kinds,
                      const std::function<void(qint64 done, qint64 total)>& progress, const std::atomic<bool>* stop);

} // namespace orv::checks
