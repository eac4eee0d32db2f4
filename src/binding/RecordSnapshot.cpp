/*
 * Records the exact stored values of the rows a record was loaded from, so they can be read again
 * and compared before a script runs. prepare looks up each part's table layout and builds a SELECT
 * of exact expressions for each column. read runs those selects in one batch, retrying once with
 * fresh layouts; alternatively pendingSelects and takeRows let a caller run them and hand the
 * results back. changedSince reads chosen tables again and lists deleted, changed and new rows,
 * and storedChangesBefore narrows that list to what a planned script would overwrite.
 */
#include "binding/RecordSnapshot.h"
#include "binding/ExactColumns.h"
#include "binding/ScriptDiff.h"
#include "binding/TableLayouts.h"
#include "base/OrvError.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QLocale>
#include <mysqld_error.h>
#include <algorithm>
#include <QSet>
#include <bit>
#include <cstdint>

namespace orv::binding {

namespace {

bool isFloatType(const QString& type)
{
    return formOf(type) == ValueForm::Float;
}

// Two exact literals of one column: floats by their binary value (so 0 and -0 differ, and
// two spellings of one value do not), everything else by its text.
bool sameExact(const QString& a, const QString& b, const QString& type)
{
    // Identical text is equal for every type; otherwise only two parseable floats with the same
    // bits are equal, so "1.50" and "1.5" match.
    if (a == b)
        return true;
    // NULL never equals a value, and non-float values that differ in text always differ.
    if (!isFloatType(type) || a == QLatin1String("NULL") || b == QLatin1String("NULL"))
        return false;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    return okA && okB && std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

// An exact literal as the user reads it.
QString shownExact(const QString& literal, const QString& type)
{
    if (literal == QLatin1String("NULL"))
        return literal;
    switch (formOf(type)) {
    case ValueForm::Float: {
        bool ok = false;
        const double d = literal.toDouble(&ok);
        if (!ok)
            return literal;
        // A float column is shown through floatText; a double column is shown in the shortest
        // form, so 0.1 reads "0.1".
        if (type.compare(QLatin1String("float"), Qt::CaseInsensitive) == 0)
            return floatText(d);
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case ValueForm::Hex:
        // An X'..' literal is decoded from hex as UTF-8 text; a literal of any other shape is
        // shown unchanged.
        if (literal.size() >= 3 && literal.startsWith(QLatin1String("X'")))
            return QString::fromUtf8(QByteArray::fromHex(literal.mid(2, literal.size() - 3).toLatin1()));
        return literal;
    case ValueForm::Quoted: return literalValue(literal);
    case ValueForm::Number: return literal;
    }
    return literal;
}

bool sameTable(const QString& a, const QString& b)
{
    // Table names are compared as their SQL text, ignoring case.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

RecordSnapshot RecordSnapshot::prepare(db::Connection& conn, const QList<RecordPart>& parts)
{
    RecordSnapshot s;
    // No parts: an empty snapshot, with no query run.
    if (parts.isEmpty())
        return s;
    QList<TableRef> tables;
    for (const RecordPart& rp : parts)
        tables << rp.table;
    const QList<TableLayout> layouts = tableLayouts(conn, tables);
    for (qsizetype n = 0; n < parts.size(); ++n) {
        // The layout is taken at the part's own index, so tableLayouts must return one layout per
        // table in the given order.
        const TableLayout& layout = layouts.at(n);
        if (!layout.exists())
            continue; // no such table: nothing was loaded from it
        Part p;
        p.part = parts.at(n);
        // `given` keeps the index in the caller's list, because skipped tables shift the indexes
        // of m_parts; takeRows matches finalParts by it.
        p.given = int(n);
        p.columns = layout.columns;
        p.types = layout.types;
        p.key = layout.key;
        p.select = selectOf(p, p.part.condition);
        s.m_parts << p;
    }
    return s;
}

QString RecordSnapshot::selectOf(const Part& p, const QString& condition)
{
    QStringList exprs;
    for (int i = 0; i < p.columns.size(); ++i)
        exprs << exactExpression(p.columns.at(i), formOf(p.types.at(i)), p.types.at(i));
    // The condition is parenthesised so an OR inside it stays within the WHERE.
    return QStringLiteral("SELECT %1 FROM %2 WHERE (%3)")
        .arg(exprs.join(QLatin1String(", ")), p.part.table.sql(), condition);
}

RecordSnapshot RecordSnapshot::read(db::Connection& conn, const QList<RecordPart>& parts)
{
    // At most two attempts: the second failure, or any other error code, is rethrown.
    for (int attempt = 0;; ++attempt) {
        RecordSnapshot s = prepare(conn, parts);
        QList<Part*> all;
        for (Part& p : s.m_parts)
            all << &p;
        try {
            if (!all.isEmpty())
                readRows(conn, all);
            return s;
        } catch (const db::DbError& e) {
            // A column or table gone since its layout was read (another connection changed
            // it): once more with the layouts read again.
            if (attempt > 0 || (e.code() != ER_BAD_FIELD_ERROR && e.code() != ER_NO_SUCH_TABLE))
                throw;
            // The cached layouts are dropped so the next prepare reads them again.
            forgetTableLayouts(conn);
        }
    }
}

QStringList RecordSnapshot::pendingSelects() const
{
    QStringList out;
    for (const Part& p : m_parts)
        out << p.select;
    return out;
}

void RecordSnapshot::takeRows(const QList<db::Query*>& results, const QList<RecordPart>& finalParts)
{
    // The results must come one per part, in the order pendingSelects gave them.
    if (results.size() != m_parts.size())
        throw OrvError(QStringLiteral("The stored rows of the record came back incomplete (%1 of %2 parts).")
                           .arg(results.size())
                           .arg(m_parts.size()));
    for (qsizetype i = 0; i < m_parts.size(); ++i)
        readRows(*results.at(i), m_parts[i]);
    if (finalParts.isEmpty())
        return;
    QList<Part> kept;
    for (Part& p : m_parts) {
        // An index past the end of finalParts gives a default part with an empty condition, so
        // that part is dropped. A kept part has its select rebuilt, so a later changedSince reads
        // rows under the final condition.
        const RecordPart& named = finalParts.value(p.given);
        if (named.condition.isEmpty() || !sameTable(named.table.sql(), p.part.table.sql()))
            continue;
        p.part.condition = named.condition;
        p.select = selectOf(p, named.condition);
        kept << p;
    }
    m_parts = kept;
}

void RecordSnapshot::readRows(db::Connection& conn, const QList<Part*>& parts)
{
    QStringList selects;
    for (const Part* p : parts)
        selects << p->select;
    // One batch, with results at the same indexes as the selects.
    const std::vector<std::unique_ptr<db::Query>> results = db::Query::batch(conn, selects);
    for (qsizetype i = 0; i < parts.size(); ++i)
        readRows(*results.at(size_t(i)), *parts.at(i));
}

void RecordSnapshot::readRows(db::Query& q, Part& p)
{
    QList<ValueForm> forms;
    for (const QString& t : p.types)
        forms << formOf(t);
    // Cleared first, so a part read again holds only the rows read this time.
    p.order.clear();
    p.rows.clear();
    while (q.next()) {
        QStringList values;
        values.reserve(p.columns.size());
        for (int i = 0; i < p.columns.size(); ++i)
            values << literalOf(q, i, forms.at(i));
        // The key as the script changes name it: column=value, values as the user reads them.
        QStringList terms;
        for (int i : p.key)
            terms << p.columns.at(i) + QLatin1Char('=')
                    + (forms.at(i) == ValueForm::Float && !q.isNull(i) ? q.text(i)
                                                                       : shownExact(values.at(i), p.types.at(i)));
        const QString key = terms.join(QLatin1String(", "));
        // With a duplicate key, the row keeps its first position in the order but takes the values
        // of the last row read.
        if (!p.rows.contains(key))
            p.order << key;
        p.rows.insert(key, values);
    }
}

QList<RecordPart> RecordSnapshot::parts() const
{
    QList<RecordPart> out;
    for (const Part& p : m_parts)
        out << p.part;
    return out;
}

int RecordSnapshot::rowCount() const
{
    int n = 0;
    for (const Part& p : m_parts)
        n += int(p.rows.size());
    return n;
}

std::vector<StoredDifference> RecordSnapshot::changedSince(db::Connection& conn, const QStringList& tables) const
{
    std::vector<StoredDifference> out;
    // The parts of those tables read again, all in one batch.
    QList<const Part*> compared;
    QList<Part> again;
    for (const Part& loaded : m_parts) {
        const QString table = loaded.part.table.sql();
        if (!tables.isEmpty()
            && std::none_of(tables.begin(), tables.end(), [&](const QString& t) { return sameTable(t, table); }))
            continue;
        compared << &loaded;
        // Copies are read again, so the snapshot itself stays as loaded; `compared` and `again`
        // share their indexes.
        again << loaded;
    }
    QList<Part*> reads;
    for (Part& p : again)
        reads << &p;
    if (!reads.isEmpty())
        readRows(conn, reads);
    for (qsizetype n = 0; n < compared.size(); ++n) {
        const Part& loaded = *compared.at(n);
        const Part& now = again.at(n);
        const QString table = loaded.part.table.sql();
        for (const QString& key : loaded.order) {
            const auto there = now.rows.constFind(key);
            if (there == now.rows.cend()) {
                // A loaded row that is no longer stored gives one row-level entry, with an empty
                // column.
                out.push_back({table, key, QString(), QStringLiteral("(row)"), QStringLiteral("(deleted)"), QString()});
                continue;
            }
            const QStringList& was = loaded.rows.value(key);
            // The columns match by index, since each copy carries the loaded part's columns and
            // select; each differing column gives one entry.
            for (int i = 0; i < loaded.columns.size(); ++i)
                if (!sameExact(was.at(i), there->at(i), loaded.types.at(i)))
                    out.push_back({table, key, loaded.columns.at(i), shownExact(was.at(i), loaded.types.at(i)),
                                   shownExact(there->at(i), loaded.types.at(i)), QString()});
        }
        // Rows stored now but not when loaded are reported as new, in the order they were read.
        for (const QString& key : now.order)
            if (!loaded.rows.contains(key))
                out.push_back(
                    {table, key, QString(), QStringLiteral("(none)"), QStringLiteral("(new row)"), QString()});
    }
    return out;
}

void RecordSnapshot::replaceParts(const QStringList& tables, const RecordSnapshot& fresh)
{
    // Every part of the listed tables is removed, and then all of fresh's parts are appended,
    // whatever their tables.
    m_parts.removeIf([&](const Part& p) {
        const QString table = p.part.table.sql();
        return std::any_of(tables.begin(), tables.end(), [&](const QString& t) { return sameTable(t, table); });
    });
    m_parts << fresh.m_parts;
}

namespace {

// Whether the statement's text names every row it writes: a condition of `column = literal`
// terms and no column set to an expression, or rows listed with literal values.
bool rowsNamed(const AnalysedStatement& s)
{
    using K = AnalysedStatement::Kind;
    // An UPDATE or DELETE names its rows only with a simple condition and no column set to an
    // expression.
    if (s.kind == K::Delete || s.kind == K::Update)
        return s.whereSimple && s.setOther.isEmpty();
    if (!s.rowsListed)
        return false;
    for (const auto& row : s.rows)
        for (const auto& value : row)
            if (!value)
                return false;
    return true;
}

} // namespace

std::vector<StoredDifference> storedChangesBefore(db::Connection& conn, const RecordSnapshot& loaded,
                                                  const ScriptPlan& plan)
{
    using K = AnalysedStatement::Kind;
    // With nothing loaded, nothing is compared and no query runs.
    if (loaded.isEmpty())
        return {};
    // The tables the script changes; a statement that cannot be read could change any of them.
    QStringList tables;
    QStringList uncertain; // tables a statement writes without naming its rows
    bool everyTable = !plan.unknown.isEmpty();
    for (const AnalysedStatement& s : plan.statements)
        if (s.kind == K::Delete || s.kind == K::Update || s.kind == K::Insert || s.kind == K::Replace) {
            tables << s.table.sql();
            if (!rowsNamed(s))
                uncertain << s.table.sql();
        } else if (s.kind == K::EndsTransaction) {
            // A statement that ends a transaction also widens the comparison to every table.
            everyTable = true;
        }
    // A script that writes nothing and has no unreadable statement costs no query.
    if (!everyTable && tables.isEmpty())
        return {};
    // An empty table list asks changedSince to compare every part.
    std::vector<StoredDifference> out = loaded.changedSince(conn, everyTable ? QStringList() : tables);
    if (out.empty())
        return out;

    // What the script leaves in each of those places: its change, else what is stored now.
    QHash<QString, QString> written;
    QSet<QString> deletedRows, writtenRows;
    auto at = [](const QString& table, const QString& row, const QString& column) {
        // Table and column are lower-cased but the row key is not; newlines separate the three
        // parts.
        return table.toLower() + QLatin1Char('\n') + row + QLatin1Char('\n') + column.toLower();
    };
    for (const ColumnChange& c : scriptDiff(conn, plan, 1000000)) {
        if (c.column.isEmpty()) {
            // A change with no column is a row the script deletes.
            deletedRows.insert(at(c.table, c.row, QString()));
        } else {
            written.insert(at(c.table, c.row, c.column), c.written);
            writtenRows.insert(at(c.table, c.row, QString()));
        }
    }
    // Only what the script would overwrite matters: a value it leaves alone stays theirs.
    std::vector<StoredDifference> overwritten;
    for (StoredDifference& d : out) {
        const QString row = at(d.table, d.row, QString());
        const QString cell = at(d.table, d.row, d.column);
        // A deletion by the script takes precedence, then the value the script writes to that
        // cell, then a script write to a row the stored side added or removed. A difference not
        // matched by any of these is kept as "?" only when a statement could not be read or writes
        // unnamed rows of that table; otherwise it is dropped.
        if (deletedRows.contains(row))
            d.yours = QStringLiteral("(deleted)");
        else if (!d.column.isEmpty() && written.contains(cell))
            d.yours = written.value(cell);
        else if (d.column.isEmpty() && writtenRows.contains(row))
            d.yours = QStringLiteral("(new row)");
        else if (!plan.unknown.isEmpty() || std::any_of(uncertain.begin(), uncertain.end(), [&](const QString& t) {
                     return sameTable(t, d.table);
                 }))
            d.yours = QStringLiteral("?"); // a statement that cannot be read may overwrite it
        else
            continue;
        overwritten.push_back(d);
    }
    return overwritten;
}

} // namespace orv::binding
