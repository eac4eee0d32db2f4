/*
 * Holds the fixed thirteen-column layout of the script tables, a hint table per command, and the
 * statement texts that read and rewrite one script id. scriptRowColumns fixes the cell order that
 * rows, type checks, kDataIntCell and the INSERT column list all rely on. scriptRowsScript walks
 * every cell of the RowList and checks it either against the table's column types or by plain
 * numeric rules. It then joins the rows into one DELETE and a multi-row INSERT.
 */
#include "editors/kit/ScriptRows.h"
#include "base/OrvError.h"
#include "binding/BindingTexts.h"
#include "binding/ValueText.h"
#include "db/SqlText.h"

namespace orv::editors {

const QStringList& scriptRowColumns()
{
    // This order is the cell order of every row and of the INSERT's column list; dataint is index
    // 8 here, matching kDataIntCell.
    static const QStringList columns{
        QStringLiteral("id"),        QStringLiteral("delay"),      QStringLiteral("command"),
        QStringLiteral("datalong"),  QStringLiteral("datalong2"),  QStringLiteral("datalong3"),
        QStringLiteral("datalong4"), QStringLiteral("data_flags"), QStringLiteral("dataint"),
        QStringLiteral("x"),         QStringLiteral("y"),          QStringLiteral("z"),
        QStringLiteral("o")};
    return columns;
}

QList<QPair<QString, QString>> commandHints(int command)
{
    // datalong, datalong2, dataint, x, y, z, o
    struct Row {
        int command;
        // Seven hints in the order of the `columns` array below; each hint pairs with the column
        // at the same index.
        const char* hints[7];
    };
    static const Row table[] = {
        {0, {"always 0", "always 0", "text to say", "always 0", "always 0", "always 0", "always 0"}},
        {1, {"emote id from dbc", "always 0", "always empty", "always 0", "always 0", "always 0", "always 0"}},
        {2, {"field index", "value to set", "always empty", "always 0", "always 0", "always 0", "always 0"}},
        {3,
         {"always 0", "transitTime", "always empty", "destination coord x", "destination coord y",
          "destination coord z", "orientation"}},
        {4, {"field index", "flag to set", "always empty", "always 0", "always 0", "always 0", "always 0"}},
        {5, {"field index", "flag to remove", "always empty", "always 0", "always 0", "always 0", "always 0"}},
        {6,
         {"map id", "always 0", "always empty", "destination coord x", "destination coord y", "destination coord z",
          "orientation"}},
        {10,
         {"creature id to summon", "lifetime of creature (in ms)", "always empty", "coord x", "coord y", "coord z",
          "orientation"}},
    };
    static const char* const columns[7] = {"datalong", "datalong2", "dataint", "x", "y", "z", "o"};
    QList<QPair<QString, QString>> out;
    // A linear scan; a command with no row, such as 7, yields an empty list.
    for (const Row& r : table) {
        if (r.command != command)
            continue;
        for (int i = 0; i < 7; ++i)
            out.append({QString::fromLatin1(columns[i]), QString::fromLatin1(r.hints[i])});
    }
    return out;
}

QString designedScriptRowHint(const QString& column)
{
    if (column == QLatin1String("delay"))
        return QStringLiteral("delay before execute (in ms)");
    return column;
}

QString scriptRowsQuery(const QString& table, int id)
{
    // The id is an int, so only digits and a sign reach the text, and the table name is quoted as
    // an identifier.
    return QStringLiteral("SELECT * FROM %1 WHERE (`id`=%2)").arg(db::quoteIdentifier(table)).arg(id);
}

QString scriptRowsScript(const QString& table, const binding::RowList& rows, const QString& idText,
                         const std::vector<binding::ColumnType>* types)
{
    const int n = rows.rowCount();
    if (n == 0)
        return QString();
    const int cells = int(scriptRowColumns().size());
    // Each column's type is looked up once rather than per cell. It stays nullptr without `types`
    // or when the table has no such column, and that cell then falls back to the untyped rules
    // below.
    std::vector<const binding::ColumnType*> typeOf(size_t(cells), nullptr);
    if (types)
        for (int c = 0; c < cells; ++c)
            typeOf[size_t(c)] = binding::findColumn(*types, scriptRowColumns().at(c));
    QString values;
    // The capacity is an estimate of about six characters per cell; the string still grows past
    // it.
    values.reserve(n * cells * 6);
    for (int r = 0; r < n; ++r) {
        values += QLatin1Char('(');
        for (int c = 0; c < cells; ++c) {
            if (c)
                values += QLatin1String(", ");
            // Cells 0..12 are read by position, so every row must hold its cells in
            // scriptRowColumns order.
            const QString v = rows.cell(r, c);
            if (const binding::ColumnType* type = typeOf[size_t(c)]) {
                // The row named in the refusal is one-based.
                const binding::CheckedValue checked = binding::checkedLiteral(*type, v, binding::QuoteStyle::Doubled);
                if (!checked.ok())
                    throw OrvError(binding::texts::refusedValue(QStringLiteral("row %1").arg(r + 1), type->name, table,
                                                                checked.error));
                // dataint keeps its quoted form; only a value of its column gets there.
                values += c == kDataIntCell && type->kind == binding::ColumnType::Kind::Integer
                    ? binding::updateLiteral(checked.sql)
                    : checked.sql;
            } else if (c == kDataIntCell)
                values += binding::updateLiteral(v);
            else if (binding::isNumericText(v))
                values += v;
            else
                throw OrvError(binding::texts::notANumber(v));
        }
        // Rows are separated by "),\r\n" and the last one closes with ");". Example with two rows:
        // "(1, 0, ...),\r\n(1, 500, ...);".
        values += r + 1 < n ? QLatin1String("),\r\n") : QLatin1String(");");
    }
    const QString t = db::quoteIdentifier(table);
    // The multi-argument arg fills both %1 with the quoted table in one pass, and the id text goes
    // through keyValueSql.
    return QStringLiteral("DELETE FROM %1 WHERE `id`=%2;\r\nINSERT INTO %1 (`id`, `delay`, `command`, `datalong`, "
                          "`datalong2`, `datalong3`, `datalong4`, `data_flags`,`dataint`, `x`, `y`, `z`, `o`) "
                          "VALUES \r\n%3\r\n")
        .arg(t, binding::keyValueSql(idText), values);
}

} // namespace orv::editors
