/*
 * Works out, before a script runs, what its data statements would change, by replaying them on a
 * copy of the affected rows held in memory. Each table a DELETE, UPDATE, INSERT or REPLACE names
 * is read once from information_schema for its columns, their kinds and a key. Its rows are
 * fetched from the server as statements reach them, and each is held twice under its key text: as
 * stored and as it stands after the statements so far. A final pass compares the two per column,
 * in the order tables and rows first appeared, and stops once the limit of changes is reached.
 */
#include "binding/ScriptDiff.h"
#include "translate/Translate.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QHash>
#include <cmath>
#include <map>
#include <optional>

namespace orv::binding {

namespace {

// A value the script computes instead of writing it (shown as it is in the interface language).
QString expressionText()
{
    // Looked up in the main section of the interface texts, with the English text used when the
    // language has none.
    return translate::sectionText(translate::SectionMain, QStringLiteral("ScriptDiffExpression"),
                                  QStringLiteral("(expression)"));
}

} // namespace

// Unquoted literals come back trimmed and unchanged ("42" gives "42"); quoted ones lose their
// quotes, so "'it''s'" gives "it's" and "'a\nb'" gives a real line break.
QString literalValue(const QString& literal)
{
    const QString v = literal.trimmed();
    if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("NULL");
    if (v.size() >= 2 && (v.at(0) == QLatin1Char('\'') || v.at(0) == QLatin1Char('"')) && v.endsWith(v.at(0))) {
        const QChar q = v.at(0);
        QString out;
        for (qsizetype i = 1; i + 1 < v.size(); ++i) {
            const QChar c = v.at(i);
            // The test on i + 2 keeps the closing quote from being read as half of a doubled quote
            // or as an escaped character.
            if (c == q && i + 2 < v.size() && v.at(i + 1) == q) {
                out += q;
                ++i;
            } else if (c == QLatin1Char('\\') && i + 2 < v.size()) {
                const QChar e = v.at(++i);
                switch (e.unicode()) {
                case 'n': out += QLatin1Char('\n'); break;
                case 'r': out += QLatin1Char('\r'); break;
                case 't': out += QLatin1Char('\t'); break;
                case '0': out += QChar(0); break;
                case 'Z': out += QChar(26); break;
                case 'b': out += QLatin1Char('\b'); break;
                default: out += e; break; // \\ \' \" and any other: the character itself
                }
            } else {
                out += c;
            }
        }
        return out;
    }
    return v;
}

QString floatText(double d)
{
    const float f = float(d);
    for (int p = 6; p <= 9; ++p) {
        const QString s = QString::number(double(f), 'g', p);
        if (float(s.toDouble()) == f)
            return s;
    }
    return QString::number(double(f), 'g', 9);
}

namespace {

enum class ColumnKind { Integer, Float, Double, Decimal, Text };

// Takes the DATA_TYPE of information_schema, so "tinyint" and "bigint" end in "int" and count as
// integers; any type not matched here is compared as text.
ColumnKind kindOf(const QString& type)
{
    const QString t = type.toLower();
    if (t == QLatin1String("float"))
        return ColumnKind::Float;
    if (t == QLatin1String("double") || t == QLatin1String("real"))
        return ColumnKind::Double;
    if (t == QLatin1String("decimal") || t == QLatin1String("numeric"))
        return ColumnKind::Decimal;
    if (t.endsWith(QLatin1String("int")) || t == QLatin1String("year") || t == QLatin1String("bit"))
        return ColumnKind::Integer;
    return ColumnKind::Text;
}

// Equal text is always the same value; otherwise NULL never matches a non-NULL, text must match
// exactly, and numbers are compared after parsing, so "1.0" and "1" match in an integer or decimal
// column.
bool sameValue(const QString& a, const QString& b, ColumnKind kind)
{
    if (a == b)
        return true;
    if (a == QLatin1String("NULL") || b == QLatin1String("NULL"))
        return false;
    bool okA = false, okB = false;
    switch (kind) {
    case ColumnKind::Text: return false;
    case ColumnKind::Float: {
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        // Both sides are rounded to single precision first, and the sign bit separates 0 from -0,
        // which == alone treats as equal.
        return okA && okB && float(x) == float(y) && std::signbit(float(x)) == std::signbit(float(y));
    }
    case ColumnKind::Double: {
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        return okA && okB && x == y && std::signbit(x) == std::signbit(y);
    }
    case ColumnKind::Integer:
    case ColumnKind::Decimal: {
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        return okA && okB && x == y;
    }
    }
    return false;
}

struct Table {
    TableName name;
    QStringList columns;
    QList<ColumnKind> kinds;
    // Holds the first unique index's columns, or every column when the table has none, so keyText
    // gives each row a distinct text.
    QList<int> key; // indices of the key columns (all columns without a key)
    QString select; // SELECT of every column in a comparable form, then " FROM t"
    // Rows by key, in order of first appearance: the stored row (nullopt: none) and the row
    // after the statements so far (nullopt: none / deleted).
    QStringList order;
    QHash<QString, std::optional<QStringList>> stored;
    QHash<QString, std::optional<QStringList>> now;
    bool exists = false;
};

QString keyText(const Table& t, const QStringList& row)
{
    QStringList parts;
    for (int i : t.key)
        parts << t.columns.at(i) + QLatin1Char('=') + row.value(i);
    return parts.join(QLatin1String(", "));
}

// Without a database name the schema is the session's DATABASE(); a table with no columns there is
// marked as missing and not read further.
Table describe(db::Connection& conn, const TableName& name)
{
    Table t;
    t.name = name;
    const QString schema = name.database.isEmpty() ? QStringLiteral("DATABASE()") : db::stringLiteral(name.database);
    const QString where =
        QStringLiteral("TABLE_SCHEMA = %1 AND TABLE_NAME = %2").arg(schema, db::stringLiteral(name.table));
    {
        db::Query q(conn,
                    QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS WHERE %1 "
                                   "ORDER BY ORDINAL_POSITION")
                        .arg(where));
        while (q.next()) {
            t.columns << q.text(0);
            t.kinds << kindOf(q.text(1));
        }
    }
    t.exists = !t.columns.isEmpty();
    if (!t.exists)
        return t;
    {
        // Unique indexes come back with PRIMARY first, then by name; the loop keeps only the
        // columns of the first index.
        db::Query q(conn,
                    QStringLiteral("SELECT INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS WHERE %1 "
                                   "AND NON_UNIQUE = 0 ORDER BY INDEX_NAME <> 'PRIMARY', INDEX_NAME, SEQ_IN_INDEX")
                        .arg(where));
        QString index;
        while (q.next()) {
            if (index.isEmpty())
                index = q.text(0);
            if (q.text(0) != index)
                break;
            t.key << t.columns.indexOf(q.text(1));
        }
    }
    // A key column not found among the columns (index -1) drops the key, and every column is used
    // as the key instead.
    if (t.key.isEmpty() || t.key.contains(-1)) {
        t.key.clear();
        for (int i = 0; i < t.columns.size(); ++i)
            t.key << i;
    }
    QStringList exprs;
    for (int i = 0; i < t.columns.size(); ++i) {
        const QString c = db::quoteIdentifier(t.columns.at(i));
        // Adding 0e0 makes the server return FLOAT and DOUBLE columns as double values, which
        // sameValue and shown then parse.
        exprs << (t.kinds.at(i) == ColumnKind::Float || t.kinds.at(i) == ColumnKind::Double ? c + QLatin1String("+0e0")
                                                                                            : c);
    }
    t.select = QStringLiteral("SELECT %1 FROM %2").arg(exprs.join(QLatin1String(", ")), name.sql());
    return t;
}

QStringList rowOf(const db::Query& q, int n)
{
    QStringList row;
    for (int i = 0; i < n; ++i)
        row << (q.isNull(i) ? QStringLiteral("NULL") : q.text(i));
    return row;
}

// The stored rows a condition selects; each becomes known to the table.
QList<QStringList> storedRows(db::Connection& conn, Table& t, const QString& condition)
{
    QList<QStringList> rows;
    // The condition is evaluated by the server on the stored rows; without one every row of the
    // table is read.
    db::Query q(conn, t.select + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(condition)));
    while (q.next()) {
        const QStringList row = rowOf(q, t.columns.size());
        const QString k = keyText(t, row);
        // Only the first sight of a key records its stored row, so later statements change `now`
        // without losing what the server holds.
        if (!t.stored.contains(k)) {
            t.stored.insert(k, row);
            t.now.insert(k, row);
            t.order << k;
        }
        // A row an earlier statement deleted is no longer there to match.
        if (const std::optional<QStringList> current = t.now.value(k))
            rows << *current;
    }
    return rows;
}

// The stored row of a key (values as the script writes them), made known to the table.
void learnKey(db::Connection& conn, Table& t, const QStringList& row)
{
    const QString k = keyText(t, row);
    if (t.stored.contains(k))
        return;
    QStringList terms;
    for (int i : t.key) {
        const QString v = row.value(i);
        terms << (v == QLatin1String("NULL")
                      ? QStringLiteral("%1 IS NULL").arg(db::quoteIdentifier(t.columns.at(i)))
                      : QStringLiteral("%1 = %2").arg(db::quoteIdentifier(t.columns.at(i)), db::stringLiteral(v)));
    }
    db::Query q(conn,
                t.select + QStringLiteral(" WHERE ") + terms.join(QLatin1String(" AND ")) + QStringLiteral(" LIMIT 1"));
    std::optional<QStringList> stored;
    if (q.next())
        stored = rowOf(q, t.columns.size());
    t.stored.insert(k, stored);
    t.now.insert(k, stored);
    t.order << k;
}

// FLOAT values are shown in their shortest round-tripping form, because the double the server
// returns carries digits the column does not hold.
QString shown(const QString& v, ColumnKind kind)
{
    if (v == QLatin1String("NULL"))
        return v;
    if (kind == ColumnKind::Float) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? floatText(d) : v;
    }
    return v;
}

} // namespace

std::vector<ColumnChange> scriptDiff(db::Connection& conn, const ScriptPlan& plan, int limit)
{
    using K = AnalysedStatement::Kind;
    std::map<QString, Table> tables;
    std::vector<QString> order;
    for (const AnalysedStatement& s : plan.statements) {
        // Other kinds of statement, and statements on tables that do not exist, leave the rows as
        // they are.
        if (s.kind != K::Delete && s.kind != K::Update && s.kind != K::Insert && s.kind != K::Replace)
            continue;
        auto it = tables.find(s.table.key());
        if (it == tables.end()) {
            it = tables.emplace(s.table.key(), describe(conn, s.table)).first;
            order.push_back(s.table.key());
        }
        Table& t = it->second;
        if (!t.exists)
            continue;
        if (s.kind == K::Delete) {
            for (const QStringList& row : storedRows(conn, t, s.where))
                t.now[keyText(t, row)] = std::nullopt;
        } else if (s.kind == K::Update) {
            for (const QStringList& row : storedRows(conn, t, s.where)) {
                QStringList changed = row;
                for (const auto& [col, literal] : s.setLiterals) {
                    const int i = t.columns.indexOf(col);
                    if (i >= 0)
                        changed[i] = literalValue(literal);
                }
                for (const QString& col : s.setOther) {
                    const int i = t.columns.indexOf(col);
                    if (i >= 0)
                        changed[i] = expressionText();
                }
                // The row is recorded under its old key even when the SET changes a key column.
                t.now[keyText(t, row)] = changed;
            }
        } else {
            // An INSERT without a column list fills the table's columns in order.
            const QStringList& cols = s.columns.isEmpty() ? t.columns : s.columns;
            for (const auto& values : s.rows) {
                QStringList row;
                for (int i = 0; i < t.columns.size(); ++i)
                    row << QStringLiteral("(default)");
                for (int j = 0; j < cols.size() && j < int(values.size()); ++j) {
                    int i = -1;
                    for (int c = 0; c < t.columns.size(); ++c)
                        if (t.columns.at(c).compare(cols.at(j), Qt::CaseInsensitive) == 0)
                            i = c;
                    if (i >= 0)
                        row[i] = values[size_t(j)] ? literalValue(*values[size_t(j)]) : expressionText();
                }
                learnKey(conn, t, row);
                const QString k = keyText(t, row);
                // A plain INSERT on a key that is present now is skipped, while REPLACE overwrites
                // the row.
                if (s.kind == K::Insert && t.now.value(k))
                    continue; // the server refuses it (or IGNORE keeps the stored row)
                t.now[k] = row;
            }
        }
    }

    std::vector<ColumnChange> out;
    for (const QString& key : order) {
        const Table& t = tables.at(key);
        const QString table = t.name.sql();
        for (const QString& k : t.order) {
            const std::optional<QStringList> before = t.stored.value(k);
            const std::optional<QStringList> after = t.now.value(k);
            // A key looked up but absent both before and after, such as a row inserted and then
            // deleted, yields no change.
            if (!before && !after)
                continue;
            if (before && !after) {
                // A deleted row is one entry with an empty column name.
                out.push_back({table, k, QString(), QStringLiteral("(row)"), QStringLiteral("(deleted)")});
            } else {
                for (int i = 0; i < t.columns.size(); ++i) {
                    // For a new row every column is listed, with "(new row)" as its stored value.
                    const QString was = before ? before->at(i) : QString();
                    const QString will = after->at(i);
                    if (before && sameValue(was, will, t.kinds.at(i)))
                        continue;
                    if (before && will == QLatin1String("(default)"))
                        continue; // a column the statement does not name; its default is not read here
                    out.push_back({table, k, t.columns.at(i),
                                   before ? shown(was, t.kinds.at(i)) : QStringLiteral("(new row)"),
                                   shown(will, t.kinds.at(i))});
                }
            }
            // The limit is checked after a whole row, so the list can pass it by up to one row's
            // columns: 1995 changes and a new row of 9 columns return 2004.
            if (int(out.size()) >= limit)
                return out;
        }
    }
    return out;
}

} // namespace orv::binding
