#include "binding/PreImage.h"
#include "binding/ExactColumns.h"
#include "base/OrvError.h"
#include "binding/ScriptSplitter.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QCryptographicHash>
#include <QSet>
#include <map>

namespace orv::binding {

QStringList ScriptPlan::describe(const QList<int>& indices) const
{
    QStringList out;
    for (int i : indices) {
        const AnalysedStatement& s = statements.at(size_t(i));
        QString head = s.text.simplified();
        if (head.size() > 60)
            head = head.left(57) + QLatin1String("...");
        out << QStringLiteral("statement %1: %2").arg(i + 1).arg(head);
    }
    return out;
}

ScriptPlan planScript(const QString& script)
{
    ScriptPlan plan;
    const QStringList texts = splitStatements(script);
    for (const QString& t : texts) {
        plan.statements.push_back(analyseStatement(t));
        const int i = int(plan.statements.size()) - 1;
        if (plan.statements.back().kind == AnalysedStatement::Kind::EndsTransaction)
            plan.ending << i;
        else if (plan.statements.back().kind == AnalysedStatement::Kind::Unknown)
            plan.unknown << i;
    }
    return plan;
}

QString currentDatabase(db::Connection& conn)
{
    db::Query q(conn, QStringLiteral("SELECT DATABASE()"));
    return q.next() ? q.text(0) : QString();
}

namespace {

constexpr int kValuesPerStatement = 1000;
constexpr qsizetype kInsertChunkChars = 512 * 1024;

// A literal as written in a script, in one spelling for equal numbers ('5', +5, 05 -> 5), so
// that one value is never read twice.
QString canonicalValue(const QString& literal)
{
    QString v = literal.trimmed();
    if (v.size() >= 2 && (v.startsWith(QLatin1Char('\'')) || v.startsWith(QLatin1Char('"'))) && v.endsWith(v.at(0))) {
        const QString inner = v.mid(1, v.size() - 2);
        bool ok = false;
        inner.toLongLong(&ok);
        if (ok)
            v = inner;
    }
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok)
        return QString::number(n);
    const qulonglong u = v.toULongLong(&ok);
    if (ok)
        return QString::number(u);
    return v;
}

struct TableShape {
    QStringList columns;
    QStringList types;
    QString group;
    QList<QString> uniqueFirstColumns;  // first columns of other unique keys
    bool transactional = false;
    bool exists = false;
};

QString schemaOf(const TableName& t)
{
    return t.database.isEmpty() ? QStringLiteral("DATABASE()") : db::stringLiteral(t.database);
}

TableShape shapeOf(db::Connection& conn, const TableName& t)
{
    TableShape s;
    const QString where = QStringLiteral("TABLE_SCHEMA = %1 AND TABLE_NAME = %2").arg(schemaOf(t), db::stringLiteral(t.table));
    {
        db::Query q(conn, QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS WHERE %1 "
                                         "ORDER BY ORDINAL_POSITION").arg(where));
        while (q.next()) {
            s.columns << q.text(0);
            s.types << q.text(1);
        }
    }
    s.exists = !s.columns.isEmpty();
    if (!s.exists)
        return s;
    {
        db::Query q(conn, QStringLiteral("SELECT INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS WHERE %1 "
                                         "AND NON_UNIQUE = 0 AND SEQ_IN_INDEX = 1 "
                                         "ORDER BY INDEX_NAME <> 'PRIMARY', INDEX_NAME").arg(where));
        while (q.next()) {
            if (s.group.isEmpty())
                s.group = q.text(1);
            else if (q.text(1).compare(s.group, Qt::CaseInsensitive) != 0)
                s.uniqueFirstColumns << q.text(1);
        }
    }
    if (s.group.isEmpty())
        s.group = s.columns.first();
    {
        db::Query q(conn, QStringLiteral("SELECT e.TRANSACTIONS FROM information_schema.TABLES t "
                                         "JOIN information_schema.ENGINES e ON e.ENGINE = t.ENGINE "
                                         "WHERE t.TABLE_SCHEMA = %1 AND t.TABLE_NAME = %2")
                              .arg(schemaOf(t), db::stringLiteral(t.table)));
        s.transactional = q.next() && q.text(0).compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
    }
    return s;
}

int indexOf(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString inList(const QString& column, const QStringList& values, int from, int to)
{
    QString s = db::quoteIdentifier(column) + QLatin1String(" IN (");
    for (int i = from; i < to; ++i) {
        if (i > from)
            s += QLatin1Char(',');
        s += values.at(i);
    }
    s += QLatin1Char(')');
    return s;
}

// The literal v when a condition is `g = v` on the identifying column, alone or as one term
// of a top-level AND (each term optionally in parentheses): then only rows holding v can
// match, and no query is needed to find them.
std::optional<QString> groupEquality(const QString& where, const QString& group)
{
    const std::vector<SqlToken> t = tokenize(where);
    size_t i = 0;
    while (i < t.size()) {
        // One term: [ ( ] name = literal [ ) ], or anything up to the next top-level AND.
        size_t j = i;
        int open = 0;
        while (j < t.size() && t[j].is(QLatin1Char('('))) {
            ++open;
            ++j;
        }
        if (j + 2 < t.size() + 0 && (t[j].kind == SqlToken::Kind::Name || t[j].kind == SqlToken::Kind::Word)
            && t[j].name().compare(group, Qt::CaseInsensitive) == 0 && t[j + 1].is(QLatin1Char('='))
            && (t[j + 2].kind == SqlToken::Kind::Number || t[j + 2].kind == SqlToken::Kind::String)) {
            size_t k = j + 3;
            int close = 0;
            while (k < t.size() && close < open && t[k].is(QLatin1Char(')'))) {
                ++close;
                ++k;
            }
            if (close == open && (k == t.size() || t[k].isWord("AND")))
                return t[j + 2].raw;
        }
        // Skip to the next top-level AND; an OR anywhere at the top makes it unusable.
        int depth = 0;
        for (j = i; j < t.size(); ++j) {
            if (t[j].is(QLatin1Char('(')))
                ++depth;
            else if (t[j].is(QLatin1Char(')')))
                --depth;
            else if (depth == 0 && (t[j].isWord("OR") || t[j].is(QLatin1Char('|'))))
                return std::nullopt;
            else if (depth == 0 && t[j].isWord("AND"))
                break;
        }
        i = j + 1;
    }
    return std::nullopt;
}

struct Collected {
    TableName table;
    TableShape shape;
    QStringList values;
    QSet<QString> seen;
    void add(const QString& literal)
    {
        const QString c = canonicalValue(literal);
        if (!seen.contains(c)) {
            seen.insert(c);
            values << c;
        }
    }
};

// Reads the rows of `t.selects` into rows and hash.
void readRows(db::Connection& conn, CapturedTable& t, bool keepRows)
{
    QList<ValueForm> forms;
    for (const QString& type : t.types)
        forms << formOf(type);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    t.rows.clear();
    for (const QString& sql : t.selects) {
        db::Query q(conn, sql);
        const int n = q.fieldCount();
        while (q.next()) {
            QString row;
            row.reserve(n * 8);
            row += QLatin1Char('(');
            for (int i = 0; i < n; ++i) {
                if (i)
                    row += QLatin1String(", ");
                row += literalOf(q, i, forms.at(i));
            }
            row += QLatin1Char(')');
            hash.addData(row.toUtf8());
            hash.addData("\n");
            if (keepRows)
                t.rows << row;
        }
    }
    t.hash = hash.result();
}

} // namespace

PreImage PreImage::capture(db::Connection& conn, const ScriptPlan& plan)
{
    std::map<QString, Collected> byTable;
    std::vector<QString> order;
    for (size_t si = 0; si < plan.statements.size(); ++si) {
        const AnalysedStatement& s = plan.statements[si];
        using K = AnalysedStatement::Kind;
        if (s.kind != K::Delete && s.kind != K::Update && s.kind != K::Insert && s.kind != K::Replace)
            continue;
        const QString key = s.table.key();
        auto it = byTable.find(key);
        if (it == byTable.end()) {
            Collected c;
            c.table = s.table;
            c.shape = shapeOf(conn, s.table);
            it = byTable.emplace(key, std::move(c)).first;
            order.push_back(key);
        }
        Collected& c = it->second;
        if (!c.shape.exists)
            continue;   // the statement fails on its own; there is nothing to keep
        const TableShape& shape = c.shape;
        const int groupType = indexOf(shape.columns, shape.group);
        const ValueForm groupForm = formOf(shape.types.at(groupType));
        const QString groupExpr = exactExpression(shape.group, groupForm, shape.types.at(groupType));
        auto addSelected = [&](const QString& condition) {
            db::Query q(conn, QStringLiteral("SELECT DISTINCT %1 FROM %2%3")
                                  .arg(groupExpr, c.table.sql(),
                                       condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition));
            while (q.next())
                c.add(literalOf(q, 0, groupForm));
        };
        const auto where = QStringLiteral("(%1)");
        if (s.kind == K::Delete || s.kind == K::Update) {
            if (const auto v = s.where.isEmpty() ? std::nullopt : groupEquality(s.where, shape.group))
                c.add(*v);
            else
                addSelected(s.where.isEmpty() ? QString() : where.arg(s.where));
            for (const QString& col : s.setOther)
                if (col.compare(shape.group, Qt::CaseInsensitive) == 0)
                    throw OrvError(QStringLiteral("statement %1 sets %2 to an expression").arg(si + 1).arg(shape.group));
            for (const auto& [col, value] : s.setLiterals)
                if (col.compare(shape.group, Qt::CaseInsensitive) == 0)
                    c.add(value);
            continue;
        }
        // INSERT / REPLACE: the identifying value of every row, and the rows another unique
        // key of the table makes them replace or collide with.
        const QStringList& cols = s.columns.isEmpty() ? shape.columns : s.columns;
        const int g = indexOf(cols, shape.group);
        if (g < 0 && !s.columns.isEmpty()) {
            // The identifying column takes its default: every row may get the same value.
            throw OrvError(QStringLiteral("statement %1 does not name %2").arg(si + 1).arg(shape.group));
        }
        for (const auto& row : s.rows) {
            if (g >= int(row.size()) || !row[size_t(g)])
                throw OrvError(QStringLiteral("statement %1 writes %2 as an expression").arg(si + 1).arg(shape.group));
            c.add(*row[size_t(g)]);
        }
        for (const QString& u : shape.uniqueFirstColumns) {
            const int ui = indexOf(cols, u);
            if (ui < 0)
                continue;
            QStringList values;
            for (const auto& row : s.rows)
                if (ui < int(row.size()) && row[size_t(ui)])
                    values << *row[size_t(ui)];
            for (int from = 0; from < values.size(); from += kValuesPerStatement)
                addSelected(inList(u, values, from, qMin(int(values.size()), from + kValuesPerStatement)));
        }
    }

    PreImage image;
    for (const QString& key : order) {
        Collected& c = byTable.at(key);
        if (!c.shape.exists || c.values.isEmpty())
            continue;
        CapturedTable t;
        t.table = c.table;
        t.columns = c.shape.columns;
        t.types = c.shape.types;
        t.groupColumn = c.shape.group;
        t.transactional = c.shape.transactional;
        t.groupValues = c.values;
        QStringList exprs;
        for (int i = 0; i < c.shape.columns.size(); ++i)
            exprs << exactExpression(c.shape.columns.at(i), formOf(c.shape.types.at(i)), c.shape.types.at(i));
        const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(exprs.join(QLatin1String(", ")), t.table.sql());
        for (int from = 0; from < t.groupValues.size(); from += kValuesPerStatement)
            t.selects << select + inList(t.groupColumn, t.groupValues, from,
                                         qMin(int(t.groupValues.size()), from + kValuesPerStatement));
        readRows(conn, t, true);
        image.m_tables.push_back(std::move(t));
    }
    return image;
}

int PreImage::rowCount() const
{
    int n = 0;
    for (const CapturedTable& t : m_tables)
        n += int(t.rows.size());
    return n;
}

QString PreImage::restoreScript(bool nonTransactionalOnly) const
{
    QString out;
    for (const CapturedTable& t : m_tables) {
        if (nonTransactionalOnly && t.transactional)
            continue;
        for (int from = 0; from < t.groupValues.size(); from += kValuesPerStatement)
            out += QStringLiteral("DELETE FROM %1 WHERE %2;\r\n")
                       .arg(t.table.sql(), inList(t.groupColumn, t.groupValues, from,
                                                  qMin(int(t.groupValues.size()), from + kValuesPerStatement)));
        QStringList cols;
        for (const QString& c : t.columns)
            cols << db::quoteIdentifier(c);
        const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES\r\n").arg(t.table.sql(), cols.join(QLatin1Char(',')));
        QString chunk;
        for (const QString& row : t.rows) {
            if (chunk.isEmpty())
                chunk = head;
            else
                chunk += QLatin1String(",\r\n");
            chunk += row;
            if (chunk.size() > kInsertChunkChars) {
                out += chunk + QLatin1String(";\r\n");
                chunk.clear();
            }
        }
        if (!chunk.isEmpty())
            out += chunk + QLatin1String(";\r\n");
    }
    return out;
}

QStringList PreImage::changedTables(db::Connection& conn, const std::vector<CapturedTable>& tables)
{
    QStringList changed;
    for (const CapturedTable& t : tables) {
        CapturedTable now = t;
        const TableShape shape = shapeOf(conn, t.table);
        if (shape.columns != t.columns || shape.types != t.types) {
            changed << t.table.sql();
            continue;
        }
        readRows(conn, now, false);
        if (now.hash != t.hash)
            changed << t.table.sql();
    }
    return changed;
}

void PreImage::refreshHashes(db::Connection& conn)
{
    for (CapturedTable& t : m_tables) {
        CapturedTable now = t;
        readRows(conn, now, false);
        t.hash = now.hash;
    }
}

} // namespace orv::binding
