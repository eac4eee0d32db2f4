#include "binding/RowListScripts.h"
#include "base/OrvError.h"
#include "binding/BindingTexts.h"
#include "binding/ValueText.h"
#include "db/Query.h"
#include "db/SqlText.h"

namespace orv::binding {

const QStringList& lootColumns()
{
    static const QStringList columns{
        QStringLiteral("entry"), QStringLiteral("item"), QStringLiteral("ChanceOrQuestChance"),
        QStringLiteral("groupid"), QStringLiteral("mincountOrRef"), QStringLiteral("maxcount"),
        QStringLiteral("lootcondition"), QStringLiteral("condition_value1"), QStringLiteral("condition_value2")};
    return columns;
}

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
        if (editors.isText(name))
            editors.setText(name, list.cell(row, int(i)));
    }
}

RowScriptFormat lootRowFormat()
{
    return RowScriptFormat{};
}

QString buildFullScriptFromRows(const TableRef& table, const RowList& list, const QString& keyValue,
                                const RowScriptFormat& format)
{
    const QString t = table.sql();
    QString script;
    script += QLatin1String("DELETE FROM ");
    script += t;
    script += QStringLiteral(" WHERE (%1=%2);").arg(db::quoteIdentifier(format.keyColumn), keyValueSql(keyValue));
    const int rows = list.rowCount();
    if (rows == 0)
        return script;
    script.reserve(script.size() + qsizetype(rows) * format.cells * 8 + 64);
    script += QLatin1String("\r\nINSERT INTO ");
    script += t;
    script += QLatin1Char(' ');
    if (!format.columnList.isEmpty()) {
        script += QLatin1Char('(');
        script += format.columnList;
        script += QLatin1String(") ");
    }
    script += QLatin1String("VALUES \r\n");
    for (int r = 0; r < rows; ++r) {
        script += QLatin1Char('(');
        for (int c = 0; c < format.cells; ++c) {
            if (c)
                script += QLatin1String(", ");
            const QString v = list.cell(r, c);
            if (format.textCells.contains(c))
                script += db::stringLiteral(v);
            else if (isNumericText(v))
                script += v;
            else
                throw OrvError(texts::notANumber(v));
        }
        script += r + 1 < rows ? QLatin1String("),\r\n") : QLatin1String(");");
    }
    return script;
}

QString buildFullScriptFromTable(db::Connection& conn, const TableRef& table,
                                 const QString& keyColumn, const QString& keyValue)
{
    if (keyValue.trimmed().isEmpty())
        return QString();
    const QString key = keyValueSql(keyValue);
    const QString t = table.sql();
    const QString k = db::quoteIdentifier(keyColumn);
    const QString deletePart = QStringLiteral("DELETE FROM %1 WHERE %2=%3;\r\n").arg(t, k, key);
    db::Query q(conn, QStringLiteral("SELECT * FROM %1 WHERE %2=%3").arg(t, k, key));
    if (q.rowCount() == 0)
        return deletePart;
    const int n = q.fieldCount();
    QString columns;
    for (int i = 0; i < n; ++i) {
        if (i)
            columns += QLatin1Char(',');
        columns += db::quoteIdentifier(q.fieldName(i));
    }
    std::vector<bool> numeric(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        numeric[size_t(i)] = q.isNumericField(i);
    QString script;
    script.reserve(deletePart.size() + columns.size() + qsizetype(q.rowCount()) * n * 10 + 64);
    script += deletePart;
    script += QLatin1String("INSERT INTO ");
    script += t;
    script += QLatin1String(" (");
    script += columns;
    script += QLatin1String(") VALUES\r\n");
    quint64 left = q.rowCount();
    while (q.next()) {
        script += QLatin1Char('(');
        for (int i = 0; i < n; ++i) {
            if (i)
                script += QLatin1String(", ");
            if (q.isNull(i))
                script += QLatin1String("NULL");
            else
                script += insertValue(q.text(i), numeric[size_t(i)]);
        }
        script += --left ? QLatin1String("),\r\n") : QLatin1String(");\r\n");
    }
    return script;
}

} // namespace orv::binding
