/*
 * Decides, for each table a script writes, how that table's prior state is kept; captures that
 * state; and later writes it back and checks it. planScript() splits and classifies the
 * statements. prepare() reads each written table's shape and, when every statement on it names its
 * rows by primary key, plans a CapturedTable of just those rows; otherwise it plans a whole-table
 * TableCopy under a scratch name. createCopies() must run before capture(), because capture fills
 * the copies and reads the kept rows, their hashes and the counters, using the Pending entries
 * that prepare() left. restoreScript(), differences(), restoreCounters() and dropCopies() serve
 * writeBack and recovery, while toJson/fromJson carry the parts through a journal.
 */
#include "binding/PreImage.h"
#include "binding/ExactColumns.h"
#include "base/OrvError.h"
#include "binding/ScriptSplitter.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/ScriptBatch.h"
#include "db/SqlText.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <optional>
#include <map>
#include <memory>

namespace orv::binding {

// Labels are 1-based. Text longer than 60 characters is cut to 57 plus "...". A reason is added
// only to Unknown statements.
QStringList ScriptPlan::describe(const QList<int>& indices) const
{
    QStringList out;
    for (int i : indices) {
        const AnalysedStatement& s = statements.at(size_t(i));
        QString head = s.text.simplified();
        if (head.size() > 60)
            head = head.left(57) + QLatin1String("...");
        const QString why = s.kind == AnalysedStatement::Kind::Unknown && !s.reason.isEmpty()
            ? QStringLiteral(" (%1)").arg(s.reason)
            : QString();
        out << QStringLiteral("statement %1: %2%3").arg(i + 1).arg(head, why);
    }
    return out;
}

// `ending` and `unknown` hold the indices of the statements that end a transaction and of those
// that could not be classified.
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

// Returns an empty string when the query gives no row. The packet size is recorded in the
// connection before the name is returned.
QString currentDatabase(db::Connection& conn)
{
    // The server's packet size rides along: the statements and reads of an execution are
    // batched up to it, and it costs no round trip of its own here.
    db::Query q(conn, QStringLiteral("SELECT DATABASE(), @@max_allowed_packet"));
    if (!q.next())
        return QString();
    conn.noteMaxAllowedPacket(q.toInt64(1));
    return q.text(0);
}

namespace {

// IN lists are cut into at most 1000 values each; for example, 2500 keys give three statements of
// 1000, 1000 and 500.
constexpr int kValuesPerStatement = 1000;
// An INSERT is closed after the row that takes it past this many characters, so one statement can
// be slightly longer than this.
constexpr qsizetype kInsertChunkChars = 512 * 1024;

// A literal as written in a script, in one spelling for equal numbers ('5', +5, 05 -> 5), so
// that one value is never read twice.
QString canonicalValue(const QString& literal)
{
    // Example: "'05'" has the integer inside "05", which becomes "5". A quoted value that is not
    // an integer, such as "'5.0'", keeps its quotes.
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
    // This catches integers above the signed range, which toLongLong rejects.
    const qulonglong u = v.toULongLong(&ok);
    if (ok)
        return QString::number(u);
    return v;
}

struct TableShape {
    QStringList columns;
    QStringList types;
    // Taken from the PRIMARY index's first column; prepare() keeps rows only for tables where this
    // is set.
    QString group; // first column of the primary key; empty without one
    bool groupAutoIncrement = false;
    // This never includes the group column itself, because shapeOf() filters that column out.
    QList<QString> uniqueFirstColumns; // first columns of other unique keys
    bool transactional = false;
    QString engine;
    bool exists = false;
    bool triggers = false;
    qint64 rows = 0;
    qint64 bytes = 0;
};

// For an unqualified table, DATABASE() is evaluated by the server inside the query.
QString schemaOf(const TableName& t)
{
    return t.database.isEmpty() ? QStringLiteral("DATABASE()") : db::stringLiteral(t.database);
}

TableShape shapeOf(db::Connection& conn, const TableName& t)
{
    TableShape s;
    // The same condition serves every read. The index read prefixes it as "s.%1" and rewrites
    // TABLE_NAME to s.TABLE_NAME, because both joined views have those columns.
    const QString where =
        QStringLiteral("TABLE_SCHEMA = %1 AND TABLE_NAME = %2").arg(schemaOf(t), db::stringLiteral(t.table));
    // The four reads of a table's definition in one request.
    const std::vector<std::unique_ptr<db::Query>> reads = db::Query::batch(
        conn,
        {
            QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, EXTRA FROM information_schema.COLUMNS WHERE %1 "
                           "ORDER BY ORDINAL_POSITION")
                .arg(where),
            QStringLiteral("SELECT s.INDEX_NAME, s.COLUMN_NAME, c.EXTRA FROM information_schema.STATISTICS s "
                           "JOIN information_schema.COLUMNS c ON c.TABLE_SCHEMA = s.TABLE_SCHEMA "
                           "AND c.TABLE_NAME = s.TABLE_NAME AND c.COLUMN_NAME = s.COLUMN_NAME "
                           "WHERE s.%1 AND s.NON_UNIQUE = 0 AND s.SEQ_IN_INDEX = 1 "
                           "ORDER BY s.INDEX_NAME <> 'PRIMARY', s.INDEX_NAME")
                .arg(QString(where).replace(QLatin1String("AND TABLE_NAME"), QLatin1String("AND s.TABLE_NAME"))),
            QStringLiteral("SELECT e.TRANSACTIONS, t.ENGINE, IFNULL(t.TABLE_ROWS, 0), "
                           "IFNULL(t.DATA_LENGTH, 0) + IFNULL(t.INDEX_LENGTH, 0) FROM information_schema.TABLES t "
                           "JOIN information_schema.ENGINES e ON e.ENGINE = t.ENGINE "
                           "WHERE t.TABLE_SCHEMA = %1 AND t.TABLE_NAME = %2")
                .arg(schemaOf(t), db::stringLiteral(t.table)),
            QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = %1 "
                           "AND EVENT_OBJECT_TABLE = %2")
                .arg(schemaOf(t), db::stringLiteral(t.table)),
        });
    // Any other count means the batch could not run all four reads.
    if (reads.size() != 4)
        throw db::DbError(QStringLiteral("The definition of %1 could not be read.").arg(t.sql()));
    for (db::Query& q = *reads[0]; q.next();) {
        s.columns << q.text(0);
        s.types << q.text(1);
    }
    // A table without columns does not exist; its other three reads are then not looked at.
    s.exists = !s.columns.isEmpty();
    if (!s.exists)
        return s;
    // The ORDER BY puts PRIMARY first, so `group` is known before the other unique keys are
    // compared with it.
    for (db::Query& q = *reads[1]; q.next();) {
        if (q.text(0) == QLatin1String("PRIMARY")) {
            s.group = q.text(1);
            s.groupAutoIncrement = q.text(2).contains(QLatin1String("auto_increment"), Qt::CaseInsensitive);
        } else if (q.text(1).compare(s.group, Qt::CaseInsensitive) != 0) {
            s.uniqueFirstColumns << q.text(1);
        }
    }
    // Without a matching ENGINES row, the table counts as non-transactional with 0 rows and 0
    // bytes.
    if (db::Query& q = *reads[2]; q.next()) {
        s.transactional = q.text(0).compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
        s.engine = q.text(1);
        s.rows = q.toInt64(2);
        s.bytes = q.toInt64(3);
    }
    db::Query& triggers = *reads[3];
    s.triggers = triggers.next() && triggers.toInt64(0) > 0;
    return s;
}

// Unlike QStringList::indexOf, this compares names case-insensitively, as the server does.
int indexOf(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The values are inserted as given, which is why they must already be SQL literals. Only the
// half-open range [from, to) is used.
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

using K = AnalysedStatement::Kind;

bool writes(const AnalysedStatement& s)
{
    return s.kind == K::Delete || s.kind == K::Update || s.kind == K::Insert || s.kind == K::Replace;
}

// Why the rows `s` touches are not certain from its text for a table whose primary key
// starts with `group`; empty when they are.
QString notCertain(const AnalysedStatement& s, const TableShape& shape)
{
    // Examples: "UPDATE t SET x = 1 WHERE id = 5" is certain for group id, but "WHERE id > 5" is
    // not. An INSERT writing NULL, or 0 into an auto-increment key, lets the server choose the
    // key.
    if (shape.group.isEmpty())
        return QStringLiteral("the table has no primary key");
    if (s.kind == K::Delete || s.kind == K::Update) {
        if (!s.whereSimple)
            return QStringLiteral("its condition is not only key = value");
        bool keyed = false;
        for (const auto& [col, value] : s.whereEqualities)
            keyed = keyed || col.compare(shape.group, Qt::CaseInsensitive) == 0;
        if (!keyed)
            return QStringLiteral("its condition does not name %1").arg(shape.group);
        for (const QString& col : s.setOther)
            if (col.compare(shape.group, Qt::CaseInsensitive) == 0)
                return QStringLiteral("it sets %1 to an expression").arg(shape.group);
        return QString();
    }
    if (!s.rowsListed)
        return s.reason.isEmpty() ? QStringLiteral("its rows are not listed") : s.reason;
    // An INSERT without a column list writes the table's columns in their defined order.
    const QStringList& cols = s.columns.isEmpty() ? shape.columns : s.columns;
    const int g = indexOf(cols, shape.group);
    if (g < 0)
        return QStringLiteral("it does not write %1").arg(shape.group);
    for (const auto& row : s.rows) {
        // A row shorter than the key's position, or with an expression there (an empty optional),
        // cannot tell which row it writes.
        if (g >= int(row.size()) || !row[size_t(g)])
            return QStringLiteral("it writes %1 as an expression").arg(shape.group);
        const QString v = canonicalValue(*row[size_t(g)]);
        if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0
            || (shape.groupAutoIncrement && v == QLatin1String("0")))
            return QStringLiteral("the server chooses its %1").arg(shape.group);
    }
    return QString();
}

QString selectOf(const CapturedTable& t, const QString& table)
{
    QStringList exprs;
    for (int i = 0; i < t.columns.size(); ++i)
        exprs << exactExpression(t.columns.at(i), formOf(t.types.at(i)), t.types.at(i));
    return QStringLiteral("SELECT %1 FROM %2").arg(exprs.join(QLatin1String(", ")), table);
}

// A whole table needs one select. Otherwise the keys are split into IN lists of at most
// kValuesPerStatement values.
void buildSelects(CapturedTable& t)
{
    t.selects.clear();
    if (t.wholeTable) {
        t.selects << selectOf(t, t.table.sql());
        return;
    }
    const QString select = selectOf(t, t.table.sql()) + QLatin1String(" WHERE ");
    for (int from = 0; from < t.groupValues.size(); from += kValuesPerStatement)
        t.selects << select
                + inList(t.groupColumn, t.groupValues, from,
                         qMin(int(t.groupValues.size()), from + kValuesPerStatement));
}

// The results of `sqls`, in order: as many reads in one request as fit in the server's
// packet, so a long list of reads costs a few round trips. One read alone runs as it always
// did (prepared).
std::vector<std::unique_ptr<db::Query>> readAll(db::Connection& conn, const QStringList& sqls)
{
    std::vector<std::unique_ptr<db::Query>> out;
    if (sqls.size() == 1) {
        out.push_back(std::make_unique<db::Query>(conn, sqls.first()));
        return out;
    }
    const qsizetype limit = db::batchLimit(conn);
    QStringList chunk;
    qsizetype size = 0;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        for (auto& q : db::Query::batch(conn, chunk))
            out.push_back(std::move(q));
        chunk.clear();
        size = 0;
    };
    for (const QString& sql : sqls) {
        const qsizetype n = conn.encode(sql).size() + 2;
        if (size + n > limit)
            flush();
        chunk << sql;
        size += n;
    }
    flush();
    return out;
}

// Reads the rows of `t.selects` (or of `from` instead of the table) into rows and hash. The
// digest is over the rows sorted, so the order the server returns them in does not matter.
void readRows(db::Connection& conn, CapturedTable& t, bool keepRows, const QString& fromTable = QString())
{
    // The forms follow the captured column order, which matches the order of the selected fields.
    QList<ValueForm> forms;
    for (const QString& type : t.types)
        forms << formOf(type);
    QStringList rows;
    const QStringList sqls = fromTable.isEmpty() ? t.selects : QStringList{selectOf(t, fromTable)};
    for (const std::unique_ptr<db::Query>& read : readAll(conn, sqls)) {
        db::Query& q = *read;
        const int n = q.fieldCount();
        while (q.next()) {
            // Each row becomes the literal tuple "(v1, v2, ...)", which is the form
            // restoreScriptOf() inserts and isLiteralRow() accepts.
            QString row;
            row.reserve(n * 8);
            row += QLatin1Char('(');
            for (int i = 0; i < n; ++i) {
                if (i)
                    row += QLatin1String(", ");
                row += literalOf(q, i, forms.at(i));
            }
            row += QLatin1Char(')');
            rows << row;
        }
    }
    QStringList sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& row : sorted) {
        hash.addData(row.toUtf8());
        hash.addData("\n");
    }
    t.hash = hash.result();
    // The kept rows are in server order; only the hash depends on the sorted copy.
    t.rows = keepRows ? rows : QStringList();
}

QString scratchName(const QString& table, int n)
{
    // One name per run and table; the server's names are at most 64 characters.
    static std::atomic<int> counter{0};
    // Example: pid 4242, time remainder 12345678, counter 0 and n 3 give
    // "orvane_keep_4242_12345678_3_". The "orvane_keep_" prefix is what TableCopy::fromJson
    // requires.
    const QString tag = QStringLiteral("orvane_keep_%1_%2_%3_")
                            .arg(QCoreApplication::applicationPid())
                            .arg(QDateTime::currentMSecsSinceEpoch() % 100000000)
                            .arg(counter++ * 100 + n);
    // Truncation to 64 characters cuts the table part of the name, never the tag.
    return (tag + table).left(64);
}

QString engineWord(bool transactional)
{
    return transactional ? QStringLiteral("with transactions") : QStringLiteral("without transactions");
}

} // namespace

// One Pending exists per CapturedTable, at the same index, until capture() uses it and clears the
// list.
struct PreImage::Pending {
    TableShape shape;
    ScriptPlan plan; // the statements on this table
};

PreImage PreImage::prepare(db::Connection& conn, const ScriptPlan& plan, const ProtectionLimits& limits,
                           const QString& currentKnown)
{
    PreImage image;
    // Tables and reads written without a database name are qualified with this one, so the same
    // table always gets the same key.
    const QString current = currentKnown.isEmpty() ? currentDatabase(conn) : currentKnown;
    std::map<QString, size_t> index;
    std::vector<TableName> order;
    std::vector<std::vector<size_t>> byTable;
    // Tables are kept in the order of their first write, with each table's statement indices in
    // script order.
    for (size_t si = 0; si < plan.statements.size(); ++si) {
        const AnalysedStatement& s = plan.statements[si];
        for (TableUse u : s.reads) {
            if (u.table.database.isEmpty())
                u.table.database = current;
            // Reads are collected from every statement, writing or not, for the READ locks.
            image.m_reads.push_back(u);
        }
        if (!writes(s))
            continue;
        TableName name = s.table;
        if (name.database.isEmpty())
            name.database = current;
        const QString key = name.key();
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.emplace(key, order.size()).first;
            order.push_back(name);
            byTable.emplace_back();
        }
        byTable[it->second].push_back(si);
    }
    qint64 copyRows = 0, copyBytes = 0;
    QStringList tooBig;
    for (size_t ti = 0; ti < order.size(); ++ti) {
        const TableShape shape = shapeOf(conn, order[ti]);
        if (!shape.exists)
            continue; // the statement fails on its own; there is nothing to keep
        // Each table with triggers overwrites the message, so the last such table is the one
        // named.
        if (shape.triggers)
            image.m_unsafe =
                QStringLiteral("%1 has triggers, which change rows the script does not name.").arg(order[ti].sql());
        bool certain = true;
        // A single statement whose rows are not certain makes the whole table be copied.
        for (size_t si : byTable[ti])
            certain = certain && notCertain(plan.statements[si], shape).isEmpty();
        if (certain) {
            CapturedTable t;
            t.table = order[ti];
            t.columns = shape.columns;
            t.types = shape.types;
            t.groupColumn = shape.group;
            t.transactional = shape.transactional;
            image.m_tables.push_back(t);
            auto p = std::make_shared<Pending>();
            p->shape = shape;
            p->plan.statements.reserve(byTable[ti].size());
            for (size_t si : byTable[ti])
                p->plan.statements.push_back(plan.statements[si]);
            image.m_pending.push_back(p);
        } else {
            TableCopy c;
            c.table = order[ti];
            c.copy = scratchName(order[ti].table, int(ti));
            c.transactional = shape.transactional;
            c.columns = shape.columns;
            c.types = shape.types;
            c.estimatedRows = shape.rows;
            copyRows += shape.rows;
            copyBytes += shape.bytes;
            tooBig << order[ti].sql();
            image.m_copies.push_back(c);
        }
    }
    // The limit message is used only when no trigger message is set. MB values round down, so
    // 3,145,728 bytes show as 3.
    if (image.m_unsafe.isEmpty() && (copyRows > limits.copyRows || copyBytes > limits.copyBytes))
        image.m_unsafe =
            QStringLiteral("The whole tables %1 would have to be copied first (about %2 rows, %3 MB), more "
                           "than the limit of %4 rows and %5 MB.")
                .arg(tooBig.join(QLatin1String(", ")))
                .arg(copyRows)
                .arg(copyBytes >> 20)
                .arg(limits.copyRows)
                .arg(limits.copyBytes >> 20);
    return image;
}

// Each copy is created in the database of its original. It must exist before capture() fills it.
void PreImage::createCopies(db::Connection& conn)
{
    for (const TableCopy& c : m_copies)
        conn.exec(
            QStringLiteral("CREATE TABLE %1 LIKE %2").arg(db::qualifiedName(c.table.database, c.copy), c.table.sql()));
}

// Each written table and each copy is locked WRITE, once. Reads get READ locks, except reads of
// the two system schemas and unaliased reads of written tables, which their WRITE lock covers. An
// aliased read needs its own entry. Items are deduplicated case-insensitively, and no writes means
// no statement at all.
QString PreImage::lockStatementOf(const std::vector<CapturedTable>& tables, const std::vector<TableCopy>& copies,
                                  const std::vector<TableUse>& reads)
{
    QStringList items;
    QSet<QString> written;
    for (const CapturedTable& t : tables)
        if (!written.contains(t.table.key())) {
            written.insert(t.table.key());
            items << t.table.sql() + QLatin1String(" WRITE");
        }
    for (const TableCopy& c : copies) {
        if (!written.contains(c.table.key())) {
            written.insert(c.table.key());
            items << c.table.sql() + QLatin1String(" WRITE");
        }
        items << db::qualifiedName(c.table.database, c.copy) + QLatin1String(" WRITE");
    }
    if (items.isEmpty())
        return QString();
    QSet<QString> seen;
    for (const TableUse& u : reads) {
        const QString db = u.table.database.toLower();
        if (db == QLatin1String("information_schema") || db == QLatin1String("performance_schema"))
            continue;
        if (u.alias.isEmpty() && written.contains(u.table.key()))
            continue;
        const QString item = u.table.sql()
            + (u.alias.isEmpty() ? QString() : QLatin1String(" AS ") + db::quoteIdentifier(u.alias))
            + QLatin1String(" READ");
        if (!seen.contains(item.toLower())) {
            seen.insert(item.toLower());
            items << item;
        }
    }
    return QLatin1String("LOCK TABLES ") + items.join(QLatin1String(", "));
}

QString PreImage::lockStatement() const
{
    return lockStatementOf(m_tables, m_copies, m_reads);
}

void PreImage::capture(db::Connection& conn)
{
    // Copies are filled first, so each holds the whole table as it was before any statement ran.
    for (const TableCopy& c : m_copies)
        conn.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                      .arg(db::qualifiedName(c.table.database, c.copy), c.table.sql()));
    for (size_t ti = 0; ti < m_tables.size(); ++ti) {
        CapturedTable& t = m_tables[ti];
        const Pending& p = *m_pending[ti];
        QSet<QString> seen;
        t.groupValues.clear();
        // Keys are stored in canonical form, so '5' and 5 become one value and are not read or
        // deleted twice.
        auto add = [&](const QString& literal) {
            const QString c = canonicalValue(literal);
            if (!seen.contains(c)) {
                seen.insert(c);
                t.groupValues << c;
            }
        };
        // The group is always a real column here, because prepare() keeps rows only for certain
        // tables, which have a primary key.
        const int groupIndex = indexOf(p.shape.columns, p.shape.group);
        const ValueForm groupForm = formOf(p.shape.types.at(groupIndex));
        const QString groupExpr = exactExpression(p.shape.group, groupForm, p.shape.types.at(groupIndex));
        QStringList collisions;
        for (const AnalysedStatement& s : p.plan.statements) {
            // Both the WHERE key and any new key set by SET are kept. A row moved to a new key is
            // therefore deleted at that key on restore, and the old row is reinserted.
            if (s.kind == K::Delete || s.kind == K::Update) {
                for (const auto& [col, value] : s.whereEqualities)
                    if (col.compare(p.shape.group, Qt::CaseInsensitive) == 0)
                        add(value);
                for (const auto& [col, value] : s.setLiterals)
                    if (col.compare(p.shape.group, Qt::CaseInsensitive) == 0)
                        add(value);
                continue;
            }
            // INSERT / REPLACE: the key of every row, and the rows another unique key of the
            // table makes them replace or collide with.
            const QStringList& cols = s.columns.isEmpty() ? p.shape.columns : s.columns;
            const int g = indexOf(cols, p.shape.group);
            // notCertain() has already proved that this position exists and holds a literal in
            // every row.
            for (const auto& row : s.rows)
                add(*row[size_t(g)]);
            // For each other unique key, the rows that already hold the inserted values are found,
            // because REPLACE removes them and INSERT collides with them; their primary keys are
            // kept too.
            for (const QString& u : p.shape.uniqueFirstColumns) {
                const int ui = indexOf(cols, u);
                if (ui < 0)
                    continue;
                QStringList values;
                for (const auto& row : s.rows)
                    if (ui < int(row.size()) && row[size_t(ui)])
                        values << *row[size_t(ui)];
                for (int from = 0; from < values.size(); from += kValuesPerStatement)
                    collisions << QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3")
                                      .arg(groupExpr, t.table.sql(),
                                           inList(u, values, from,
                                                  qMin(int(values.size()), from + kValuesPerStatement)));
            }
        }
        // The rows other unique keys collide with, every statement's in a few requests.
        for (const std::unique_ptr<db::Query>& q : readAll(conn, collisions))
            while (q->next())
                add(literalOf(*q, 0, groupForm));
        // The selects are built only after every key is collected; readRows() then keeps the rows
        // and their hash.
        buildSelects(t);
        readRows(conn, t, true);
    }
    m_pending.clear();
    // Tables without a row to keep need nothing.
    m_tables.erase(std::remove_if(m_tables.begin(), m_tables.end(),
                                  [](const CapturedTable& t) { return t.groupValues.isEmpty(); }),
                   m_tables.end());
    // The counters of the kept tables, under the lock like their rows.
    std::vector<TableName> names;
    for (const CapturedTable& t : m_tables)
        names.push_back(t.table);
    for (const TableCopy& c : m_copies)
        names.push_back(c.table);
    // The counters come back in the order of `names`: kept tables first, then copies.
    const std::vector<qint64> counters = countersOf(conn, names);
    for (size_t i = 0; i < counters.size(); ++i) {
        if (i < m_tables.size())
            m_tables[i].autoIncrement = counters[i];
        else
            m_copies[i - m_tables.size()].autoIncrement = counters[i];
    }
}

// Tables are matched by name. One without a database name matches that table in any schema, and 0
// is left where no row, or no counter, is found.
std::vector<qint64> PreImage::countersOf(db::Connection& conn, const std::vector<TableName>& tables)
{
    std::vector<qint64> out(tables.size(), 0);
    if (tables.empty())
        return out;
    QStringList which;
    for (const TableName& t : tables)
        which << QStringLiteral("(TABLE_SCHEMA = %1 AND TABLE_NAME = %2)").arg(schemaOf(t), db::stringLiteral(t.table));
    db::Query q(
        conn,
        QStringLiteral("SELECT TABLE_SCHEMA, TABLE_NAME, IFNULL(AUTO_INCREMENT, 0) FROM information_schema.TABLES "
                       "WHERE ")
            + which.join(QLatin1String(" OR ")));
    while (q.next())
        for (size_t i = 0; i < tables.size(); ++i)
            if ((tables[i].database.isEmpty() || q.text(0) == tables[i].database) && q.text(1) == tables[i].table)
                out[i] = q.toInt64(2);
    return out;
}

// Only counters that were above 0 are considered, and ALTER runs only where the value now differs
// from the kept one.
void PreImage::restoreCounters(db::Connection& conn) const
{
    std::vector<TableName> names;
    std::vector<qint64> kept;
    for (const CapturedTable& t : m_tables)
        if (t.autoIncrement > 0) {
            names.push_back(t.table);
            kept.push_back(t.autoIncrement);
        }
    for (const TableCopy& c : m_copies)
        if (c.autoIncrement > 0) {
            names.push_back(c.table);
            kept.push_back(c.autoIncrement);
        }
    if (names.empty())
        return;
    const std::vector<qint64> now = countersOf(conn, names);
    for (size_t i = 0; i < names.size(); ++i)
        if (now[i] != kept[i])
            conn.exec(QStringLiteral("ALTER TABLE %1 AUTO_INCREMENT = %2").arg(names[i].sql()).arg(kept[i]));
}

PreImage PreImage::capture(db::Connection& conn, const ScriptPlan& plan)
{
    // Clearing the copies means tables whose rows are not certain are not kept at all by this
    // overload.
    PreImage image = prepare(conn, plan);
    image.m_copies.clear();
    image.capture(conn);
    return image;
}

// The image has no reads and no Pending entries, so its lock statement covers only the written
// tables and the copies.
PreImage PreImage::fromParts(std::vector<CapturedTable> tables, std::vector<TableCopy> copies)
{
    PreImage image;
    image.m_tables = std::move(tables);
    image.m_copies = std::move(copies);
    return image;
}

int PreImage::rowCount() const
{
    int n = 0;
    for (const CapturedTable& t : m_tables)
        n += int(t.rows.size());
    return n;
}

QStringList PreImage::describe() const
{
    QStringList out;
    for (const CapturedTable& t : m_tables)
        out << QStringLiteral("%1 (%2, %3 rows kept)")
                   .arg(t.table.sql(), engineWord(t.transactional))
                   .arg(t.rows.size());
    for (const TableCopy& c : m_copies)
        out << QStringLiteral("%1 (%2, copied whole into %3)").arg(c.table.sql(), engineWord(c.transactional), c.copy);
    return out;
}

QString PreImage::restoreScriptOf(const std::vector<CapturedTable>& tables, bool nonTransactionalOnly)
{
    QString out;
    for (const CapturedTable& t : tables) {
        if (nonTransactionalOnly && t.transactional)
            continue;
        // Keys written by the script but with no kept row are only deleted. For example, a row the
        // script inserted is removed and nothing is put back.
        if (t.wholeTable)
            out += QStringLiteral("DELETE FROM %1;\r\n").arg(t.table.sql());
        else
            for (int from = 0; from < t.groupValues.size(); from += kValuesPerStatement)
                out += QStringLiteral("DELETE FROM %1 WHERE %2;\r\n")
                           .arg(t.table.sql(),
                                inList(t.groupColumn, t.groupValues, from,
                                       qMin(int(t.groupValues.size()), from + kValuesPerStatement)));
        QStringList cols;
        for (const QString& c : t.columns)
            cols << db::quoteIdentifier(c);
        const QString head =
            QStringLiteral("INSERT INTO %1 (%2) VALUES\r\n").arg(t.table.sql(), cols.join(QLatin1Char(',')));
        QString chunk;
        for (const QString& row : t.rows) {
            if (chunk.isEmpty())
                chunk = head;
            else
                chunk += QLatin1String(",\r\n");
            chunk += row;
            // Example: with rows of about 100 characters, an INSERT is closed after roughly 5,200
            // rows.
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

QString PreImage::restoreScriptOf(const std::vector<TableCopy>& copies, bool nonTransactionalOnly)
{
    QString out;
    for (const TableCopy& c : copies) {
        if (nonTransactionalOnly && c.transactional)
            continue;
        // Replaces the whole table with its copy; the column order comes from CREATE TABLE LIKE.
        out += QStringLiteral("DELETE FROM %1;\r\nINSERT INTO %1 SELECT * FROM %2;\r\n")
                   .arg(c.table.sql(), db::qualifiedName(c.table.database, c.copy));
    }
    return out;
}

QString PreImage::restoreScript(bool nonTransactionalOnly) const
{
    return restoreScriptOf(m_tables, nonTransactionalOnly) + restoreScriptOf(m_copies, nonTransactionalOnly);
}

QStringList PreImage::differences(db::Connection& conn) const
{
    QStringList out;
    for (const CapturedTable& t : m_tables) {
        CapturedTable now = t;
        readRows(conn, now, false);
        // Kept rows are compared by the hash over sorted rows, so the order in which they come
        // back does not matter.
        if (now.hash != t.hash)
            out << t.table.sql();
    }
    for (const TableCopy& c : m_copies) {
        db::Query q(
            conn,
            QStringLiteral("CHECKSUM TABLE %1, %2").arg(c.table.sql(), db::qualifiedName(c.table.database, c.copy)));
        QStringList sums;
        while (q.next())
            sums << (q.isNull(1) ? QStringLiteral("?") : q.text(1));
        // The result must have two rows with equal checksums. A NULL checksum, shown as "?",
        // counts as a difference.
        if (sums.size() != 2 || sums.at(0) != sums.at(1) || sums.at(0) == QLatin1String("?"))
            out << c.table.sql();
    }
    return out;
}

void PreImage::dropCopies(db::Connection& conn) const
{
    for (const TableCopy& c : m_copies) {
        try {
            // IF EXISTS, together with the swallowed errors, lets a repeated recovery drop copies
            // that are already gone.
            conn.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(db::qualifiedName(c.table.database, c.copy)));
        } catch (const db::DbError&) { }
    }
}

// Pairs the rows from before the script with the hash of the tables now. For copies, the rows are
// read from the scratch copy as a whole table. changedTables() can then compare against that hash
// later.
std::vector<CapturedTable> PreImage::undoImage(db::Connection& conn) const
{
    std::vector<CapturedTable> out;
    for (const CapturedTable& t : m_tables) {
        CapturedTable u = t;
        CapturedTable now = t;
        readRows(conn, now, false);
        u.hash = now.hash;
        out.push_back(std::move(u));
    }
    for (const TableCopy& c : m_copies) {
        CapturedTable u;
        u.table = c.table;
        u.columns = c.columns;
        u.types = c.types;
        u.transactional = c.transactional;
        u.wholeTable = true;
        buildSelects(u);
        readRows(conn, u, true, db::qualifiedName(c.table.database, c.copy));
        CapturedTable now = u;
        readRows(conn, now, false);
        u.hash = now.hash;
        out.push_back(std::move(u));
    }
    return out;
}

QStringList PreImage::changedTables(db::Connection& conn, const std::vector<CapturedTable>& tables)
{
    QStringList changed;
    for (const CapturedTable& t : tables) {
        CapturedTable now = t;
        const TableShape shape = shapeOf(conn, t.table);
        // A change in columns or types counts as changed without reading any rows, because the
        // stored selects would no longer fit the table.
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

// Accepts tuples such as "(1, 'a', NULL, -2, 0x1F)". "()" is rejected because it has fewer than
// three tokens, and so are double-quoted strings and anything after the closing parenthesis. Trace
// of "(5)": i = 1 holds 5, i becomes 2, which is the last token, and it is ")".
bool isLiteralRow(const QString& row)
{
    const std::vector<SqlToken> t = tokenize(row);
    if (t.size() < 3 || !t.front().is(QLatin1Char('(')) || !t.back().is(QLatin1Char(')')))
        return false;
    size_t i = 1;
    while (true) {
        if (i < t.size() && t[i].is(QLatin1Char('-')))
            ++i;
        if (i >= t.size())
            return false;
        const SqlToken& v = t[i];
        const bool ok = v.kind == SqlToken::Kind::Number || v.kind == SqlToken::Kind::Hex || v.isWord("NULL")
            || (v.kind == SqlToken::Kind::String && v.raw.startsWith(QLatin1Char('\'')));
        if (!ok)
            return false;
        ++i;
        if (i + 1 == t.size())
            return t[i].is(QLatin1Char(')'));
        if (i >= t.size() || !t[i].is(QLatin1Char(',')))
            return false;
        ++i;
    }
}

namespace {

QJsonArray toArray(const QStringList& l)
{
    QJsonArray a;
    for (const QString& s : l)
        a.append(s);
    return a;
}

// Elements that are not strings become empty strings, which the name checks in fromJson then
// reject.
QStringList toList(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& e : v.toArray())
        out << e.toString();
    return out;
}

// A plain name is 1 to 64 characters with no NUL.
bool isPlainName(const QString& n)
{
    return !n.isEmpty() && n.size() <= 64 && !n.contains(QLatin1Char('\0'));
}

} // namespace

QJsonObject CapturedTable::toJson(bool withRows) const
{
    QJsonObject o;
    o[QStringLiteral("database")] = table.database;
    o[QStringLiteral("table")] = table.table;
    o[QStringLiteral("columns")] = toArray(columns);
    o[QStringLiteral("types")] = toArray(types);
    o[QStringLiteral("groupColumn")] = groupColumn;
    o[QStringLiteral("transactional")] = transactional;
    o[QStringLiteral("wholeTable")] = wholeTable;
    o[QStringLiteral("groupValues")] = toArray(groupValues);
    o[QStringLiteral("hash")] = QString::fromLatin1(hash.toHex());
    if (autoIncrement > 0)
        o[QStringLiteral("autoIncrement")] = QString::number(autoIncrement);
    if (withRows)
        o[QStringLiteral("rows")] = toArray(rows);
    return o;
}

std::optional<CapturedTable> CapturedTable::fromJson(const QJsonObject& o)
{
    CapturedTable c;
    c.table.database = o.value(QStringLiteral("database")).toString();
    c.table.table = o.value(QStringLiteral("table")).toString();
    c.columns = toList(o.value(QStringLiteral("columns")));
    c.types = toList(o.value(QStringLiteral("types")));
    c.groupColumn = o.value(QStringLiteral("groupColumn")).toString();
    c.transactional = o.value(QStringLiteral("transactional")).toBool();
    c.wholeTable = o.value(QStringLiteral("wholeTable")).toBool();
    c.groupValues = toList(o.value(QStringLiteral("groupValues")));
    c.rows = toList(o.value(QStringLiteral("rows")));
    c.hash = QByteArray::fromHex(o.value(QStringLiteral("hash")).toString().toLatin1());
    c.autoIncrement = o.value(QStringLiteral("autoIncrement")).toString().toLongLong();
    if (!isPlainName(c.table.table) || !isPlainName(c.table.database) || c.columns.isEmpty()
        || c.columns.size() != c.types.size() || c.wholeTable == !c.groupColumn.isEmpty())
        return std::nullopt;
    for (const QString& col : c.columns)
        if (!isPlainName(col))
            return std::nullopt;
    if (!c.wholeTable && (indexOf(c.columns, c.groupColumn) < 0 || c.groupValues.isEmpty()))
        return std::nullopt;
    // Every value and row must be plain literals: nothing else is ever sent from a file.
    for (const QString& v : c.groupValues)
        if (!isLiteralRow(QLatin1Char('(') + v + QLatin1Char(')')))
            return std::nullopt;
    for (const QString& r : c.rows)
        if (!isLiteralRow(r))
            return std::nullopt;
    // The selects are rebuilt from the checked fields and are never read from the file.
    buildSelects(c);
    return c;
}

QJsonObject TableCopy::toJson() const
{
    QJsonObject o;
    o[QStringLiteral("database")] = table.database;
    o[QStringLiteral("table")] = table.table;
    o[QStringLiteral("copy")] = copy;
    o[QStringLiteral("transactional")] = transactional;
    o[QStringLiteral("columns")] = toArray(columns);
    o[QStringLiteral("types")] = toArray(types);
    if (autoIncrement > 0)
        o[QStringLiteral("autoIncrement")] = QString::number(autoIncrement);
    return o;
}

std::optional<TableCopy> TableCopy::fromJson(const QJsonObject& o)
{
    TableCopy c;
    c.table.database = o.value(QStringLiteral("database")).toString();
    c.table.table = o.value(QStringLiteral("table")).toString();
    c.copy = o.value(QStringLiteral("copy")).toString();
    c.transactional = o.value(QStringLiteral("transactional")).toBool();
    c.columns = toList(o.value(QStringLiteral("columns")));
    c.types = toList(o.value(QStringLiteral("types")));
    c.autoIncrement = o.value(QStringLiteral("autoIncrement")).toString().toLongLong();
    // Only names with the scratch prefix are accepted as copies, so recovery drops nothing but
    // such tables.
    if (!isPlainName(c.table.table) || !isPlainName(c.table.database)
        || !c.copy.startsWith(QLatin1String("orvane_keep_")) || !isPlainName(c.copy))
        return std::nullopt;
    return c;
}

} // namespace orv::binding
