/*
 * Moves rows between a page's editors and a RowList, checks cell values against the table's column
 * types, and writes SQL scripts that replace every row of a key. A script is a DELETE of the key's
 * rows followed by INSERT statements. The rows come either from the list (buildFullScriptFromRows)
 * or from the table itself (buildFullScriptFromTable). InsertWriter splits the INSERT rows into
 * statements whose size stays below a limit derived from the server's max_allowed_packet.
 * withColumnTypes fills a RowScriptFormat with that limit and with the column types, which decide
 * how each cell is written.
 */
#include "binding/RowListScripts.h"
#include "base/OrvError.h"
#include "binding/BindingTexts.h"
#include "binding/ValueText.h"
#include "db/Query.h"
#include "db/SqlText.h"

namespace orv::binding {

const QStringList& lootColumns()
{
    static const QStringList columns{QStringLiteral("entry"),
                                     QStringLiteral("item"),
                                     QStringLiteral("ChanceOrQuestChance"),
                                     QStringLiteral("groupid"),
                                     QStringLiteral("mincountOrRef"),
                                     QStringLiteral("maxcount"),
                                     QStringLiteral("lootcondition"),
                                     QStringLiteral("condition_value1"),
                                     QStringLiteral("condition_value2")};
    return columns;
}

// Reads the editor named prefix + column for each column, in column order, so cell i belongs to
// columns[i].
static QStringList editorRow(const EditorSet& editors, const QString& prefix, const QStringList& columns)
{
    QStringList cells;
    cells.reserve(columns.size());
    for (const QString& c : columns)
        cells << editors.text(prefix + c);
    return cells;
}

void addListRow(const EditorSet& editors, const QString& prefix, RowList& list, const QStringList& columns)
{
    list.appendRow(editorRow(editors, prefix, columns));
}

void updateListRow(const EditorSet& editors, const QString& prefix, RowList& list, const QStringList& columns)
{
    const int row = list.currentRow();
    if (row < 0)
        return;
    list.setCells(row, editorRow(editors, prefix, columns));
}

void checkListRow(const RowScriptFormat& format, const TableRef& table, const QString& prefix,
                  const QStringList& columns, const QStringList& cells)
{
    // Types are used only when there is exactly one for each cell; otherwise no cell is checked.
    const int typed = int(format.types.size()) == format.cells ? format.cells : 0;
    for (int c = 0; c < typed && c < cells.size() && c < columns.size(); ++c) {
        if (format.textCells.contains(c))
            continue;
        const ColumnType& type = format.types[size_t(c)];
        const CheckedValue checked = checkedLiteral(type, cells.at(c), QuoteStyle::Backslash);
        if (!checked.ok())
            throw OrvError(texts::refusedValue(prefix + columns.at(c), type.name, table.table, checked.error));
    }
}

int rowWithSameKey(const RowList& list, const QStringList& columns, const QStringList& keyColumns,
                   const QStringList& cells, int except)
{
    // Every key column must be among the list's columns; if one is missing, or no key is given,
    // the result is -1.
    QList<int> at;
    for (const QString& k : keyColumns) {
        const int i = int(columns.indexOf(k));
        if (i < 0)
            return -1;
        at << i;
    }
    if (at.isEmpty())
        return -1;
    for (int r = 0; r < list.rowCount(); ++r) {
        if (r == except)
            continue;
        bool same = true;
        // Compares cells after trimming, so " 5" and "5" count as the same key; `except` skips the
        // row being edited.
        for (int i : at)
            same = same && list.cell(r, i).trimmed() == cells.value(i).trimmed();
        if (same)
            return r;
    }
    return -1;
}

void deleteListRow(RowList& list)
{
    const int row = list.currentRow();
    if (row >= 0)
        list.removeRow(row);
}

void showListRow(EditorSet& editors, const QString& prefix, const RowList& list, const QStringList& columns)
{
    const int row = list.currentRow();
    if (row < 0)
        return;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString name = prefix + columns.at(i);
        // Only editors that hold text are filled; the other columns of the row are left alone.
        if (editors.isText(name))
            editors.setText(name, list.cell(row, int(i)));
    }
}

RowScriptFormat lootRowFormat()
{
    return RowScriptFormat{};
}

qsizetype maxStatementBytes(db::Connection& conn)
{
    db::Query q(conn, QStringLiteral("SELECT @@max_allowed_packet"));
    // Example: a packet of 4194304 gives 4193280; a packet of 4096 or less, or no row, falls back
    // to kDefaultMaxStatementBytes.
    const qint64 packet = q.next() ? q.toInt64(0) : 0;
    // Room for the packet header and the connection's own additions.
    return packet > 4096 ? qsizetype(packet - 1024) : kDefaultMaxStatementBytes;
}

RowScriptFormat withColumnTypes(db::Connection& conn, const TableRef& table, RowScriptFormat format)
{
    const std::vector<ColumnType> all = columnTypes(conn, table);
    format.types.clear();
    // Without a column list, the first `cells` columns of the table, in table order, give the
    // types.
    if (format.columnList.isEmpty()) {
        for (int c = 0; c < format.cells && c < int(all.size()); ++c)
            format.types.push_back(all[size_t(c)]);
    } else {
        for (QString name : format.columnList.split(QLatin1Char(','))) {
            name = name.trimmed();
            // A backquoted name loses its quotes and has each doubled backquote turned back into a
            // single one before the lookup.
            if (name.startsWith(QLatin1Char('`')) && name.endsWith(QLatin1Char('`')))
                name = name.mid(1, name.size() - 2).replace(QLatin1String("``"), QLatin1String("`"));
            const ColumnType* t = findColumn(all, name);
            if (!t)
                throw OrvError(QStringLiteral("The table %1 has no column %2").arg(table.table, name));
            format.types.push_back(*t);
        }
    }
    // A count that does not match the cells leaves the format untyped, and the script then writes
    // cells unchecked.
    if (int(format.types.size()) != format.cells)
        format.types.clear();
    format.maxStatementBytes = maxStatementBytes(conn);
    return format;
}

namespace {

// Rows of an INSERT spread over statements of at most `limit` bytes (UTF-8): each statement
// is `head` followed by rows joined by ",\r\n" and closed by ";" + `tail`; the last one is
// closed by ";" + `lastTail`.
class InsertWriter {
public:
    InsertWriter(QString& out, const QString& head, qsizetype limit, QLatin1String tail)
        : m_out(out), m_head(head), m_headBytes(head.toUtf8().size() + 3), m_limit(limit), m_tail(tail)
    { }
    void add(const QString& row)
    {
        const qsizetype bytes = row.toUtf8().size() + 3;
        // A row too large for a statement even on its own throws; rows added before it are already
        // in `out`.
        if (m_headBytes + bytes > m_limit)
            throw OrvError(QStringLiteral("One row of the script is larger than the server takes in one "
                                          "statement (%1 bytes); no script was built.")
                               .arg(m_limit));
        // Example: with a limit of 100 and a head of 33 bytes, a row of 43 brings the size to 76;
        // a second row of 43 would make 119, so the statement is closed and the row opens a new
        // one.
        if (m_rows > 0 && m_bytes + bytes > m_limit) {
            m_out += QLatin1Char(';');
            m_out += m_tail;
            m_rows = 0;
        }
        if (m_rows == 0) {
            m_out += m_head;
            m_bytes = m_headBytes;
        } else {
            m_out += QLatin1String(",\r\n");
        }
        m_out += row;
        m_bytes += bytes;
        ++m_rows;
    }
    void finish(QLatin1String lastTail)
    {
        if (m_rows > 0) {
            m_out += QLatin1Char(';');
            m_out += lastTail;
        }
    }

private:
    QString& m_out;
    QString m_head;
    qsizetype m_headBytes;
    qsizetype m_limit;
    QLatin1String m_tail;
    qsizetype m_bytes = 0;
    int m_rows = 0;
};

} // namespace

QString buildFullScriptFromRows(const TableRef& table, const RowList& list, const QString& keyValue,
                                const RowScriptFormat& format)
{
    const QString t = table.sql();
    QString script;
    script += QLatin1String("DELETE FROM ");
    script += t;
    // The DELETE is written even when the list is empty, so saving an empty list removes every row
    // of the key.
    script += QStringLiteral(" WHERE (%1=%2);").arg(db::quoteIdentifier(format.keyColumn), keyValueSql(keyValue));
    const int rows = list.rowCount();
    if (rows == 0)
        return script;
    script.reserve(script.size() + qsizetype(rows) * format.cells * 8 + 64);
    script += QLatin1String("\r\n");
    QString head = QLatin1String("INSERT INTO ") + t + QLatin1Char(' ');
    if (!format.columnList.isEmpty())
        head += QLatin1Char('(') + format.columnList + QLatin1String(") ");
    head += QLatin1String("VALUES \r\n");
    const bool typed = int(format.types.size()) == format.cells;
    InsertWriter writer(script, head, format.maxStatementBytes, QLatin1String("\r\n"));
    QString row;
    for (int r = 0; r < rows; ++r) {
        row.clear();
        row += QLatin1Char('(');
        for (int c = 0; c < format.cells; ++c) {
            if (c)
                row += QLatin1String(", ");
            const QString v = list.cell(r, c);
            // Typed cells are checked and quoted by their column type; text cells are always
            // quoted; any other cell must already be an SQL number, or the script is refused.
            if (typed && !format.textCells.contains(c)) {
                const ColumnType& type = format.types[size_t(c)];
                const CheckedValue checked = checkedLiteral(type, v, QuoteStyle::Backslash);
                if (!checked.ok())
                    throw OrvError(texts::refusedValue(QStringLiteral("row %1").arg(r + 1), type.name, table.table,
                                                       checked.error));
                row += checked.sql;
            } else if (format.textCells.contains(c)) {
                row += db::stringLiteral(v);
            } else if (isSqlNumber(v)) {
                row += v;
            } else {
                throw OrvError(texts::notANumber(v));
            }
        }
        row += QLatin1Char(')');
        writer.add(row);
    }
    // The script ends with ";" and no line break after the last statement.
    writer.finish(QLatin1String(""));
    return script;
}

void appendInsertStatements(QString& script, db::Query& q, const TableRef& into, const std::vector<ColumnType>& types,
                            qsizetype maxStatementBytes)
{
    const int n = q.fieldCount();
    QString columns;
    std::vector<const ColumnType*> typeOf(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (i)
            columns += QLatin1Char(',');
        columns += db::quoteIdentifier(q.fieldName(i));
        // Types are matched by the result's field names, so a field with no such column in the
        // table gets no type.
        typeOf[size_t(i)] = findColumn(types, q.fieldName(i));
    }
    script.reserve(script.size() + columns.size() + qsizetype(q.rowCount()) * n * 10 + 64);
    InsertWriter writer(script, QStringLiteral("INSERT INTO %1 (%2) VALUES\r\n").arg(into.sql(), columns),
                        maxStatementBytes, QLatin1String("\r\n"));
    QString row;
    while (q.next()) {
        row.clear();
        row += QLatin1Char('(');
        for (int i = 0; i < n; ++i) {
            if (i)
                row += QLatin1String(", ");
            if (q.isNull(i)) {
                row += QLatin1String("NULL");
            } else if (q.isBinaryField(i)) {
                const QByteArray b = q.bytes(i);
                // Binary values are written as uppercase hex with 0x, and an empty one as ''.
                row += b.isEmpty() ? QStringLiteral("''")
                                   : QStringLiteral("0x") + QString::fromLatin1(b.toHex().toUpper());
            } else if (const ColumnType* type = typeOf[size_t(i)]) {
                const CheckedValue v = checkedLiteral(*type, q.text(i), QuoteStyle::Backslash);
                // A value its type refuses is still written, through insertValue, rather than
                // stopping the script.
                row += v.ok() ? v.sql : insertValue(q.text(i), q.isNumericField(i));
            } else {
                row += insertValue(q.text(i), q.isNumericField(i));
            }
        }
        row += QLatin1Char(')');
        writer.add(row);
    }
    writer.finish(QLatin1String("\r\n"));
}

QString buildFullScriptFromTable(db::Connection& conn, const TableRef& table, const QString& keyColumn,
                                 const QString& keyValue)
{
    // A blank key gives an empty script, and no query runs.
    if (keyValue.trimmed().isEmpty())
        return QString();
    const QString key = keyValueSql(keyValue);
    const QString t = table.sql();
    const QString k = db::quoteIdentifier(keyColumn);
    const QString deletePart = QStringLiteral("DELETE FROM %1 WHERE %2=%3;\r\n").arg(t, k, key);
    const qsizetype limit = maxStatementBytes(conn);
    const std::vector<ColumnType> types = columnTypes(conn, table);
    db::Query q(conn, QStringLiteral("SELECT * FROM %1 WHERE %2=%3").arg(t, k, key));
    // A key with no rows gives the DELETE alone.
    if (q.rowCount() == 0)
        return deletePart;
    QString script = deletePart;
    appendInsertStatements(script, q, table, types, limit);
    return script;
}

} // namespace orv::binding
