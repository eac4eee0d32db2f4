#pragma once
// What a script can change, kept before it runs, and the statements that put it back.
//
// Every table a script writes is kept in one of two ways:
//  - its rows, one by one, when every statement on it says in its text which rows it touches
//    (the forms the program writes: a condition made only of `column = literal` terms that
//    include the first column of the primary key, rows of literals naming that column). Those
//    rows — found by the values of that column — are read in an exact form (floats through
//    `col+0e0`, texts and binaries as hexadecimal) and written back by deleting every row of
//    those values and inserting the rows read;
//  - else a copy of the whole table, made on the server (CREATE TABLE ... LIKE, INSERT ...
//    SELECT) into a scratch table beside it, and written back from there. A table without a
//    primary key is always copied.
// When the copies would be too big (ProtectionLimits) or a written table has a trigger (which
// writes where the text does not say), the script cannot be kept: unsafe() says why.
//
// The phases follow the execution: prepare() reads the tables' definitions and decides;
// createCopies() runs before the tables are locked (CREATE TABLE ends a transaction);
// capture() fills the copies and reads the rows under the lock.
#include "binding/StatementAnalysis.h"
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace orv::db {
class Connection;
}

namespace orv::binding {

// The statements of a script and what can be known of them before it runs.
struct ScriptPlan {
    std::vector<AnalysedStatement> statements;
    // 0-based indices of statements that end the transaction, and of statements that cannot
    // be analysed (neither the tables they change nor whether they end the transaction can be
    // known from their text).
    QList<int> ending;
    QList<int> unknown;
    bool analysable() const { return unknown.isEmpty() && ending.isEmpty(); }
    // One line per statement of `indices`: "statement 3: COMMIT (why)".
    QStringList describe(const QList<int>& indices) const;
};

ScriptPlan planScript(const QString& script);

// The connection's current default database (it may differ from the one it was opened with).
QString currentDatabase(db::Connection& conn);

struct CapturedTable {
    TableName table;
    QStringList columns;
    QStringList types;   // DATA_TYPE of each column
    QString groupColumn; // empty for a whole-table image
    bool transactional = false;
    bool wholeTable = false;  // every row of the table
    QStringList groupValues;  // literal texts
    QStringList selects;      // the exact reads of those rows (chunked)
    QStringList rows;         // "(v1, v2, ...)" per row, exact literals
    QByteArray hash;          // digest of the rows read by `selects`, in any order
    qint64 autoIncrement = 0; // the table's AUTO_INCREMENT counter when kept; 0: none

    QJsonObject toJson(bool withRows) const;
    // A table read back from a file; nothing when any part is malformed (a row that is not a
    // list of plain literals, a select that is not the one this program builds).
    static std::optional<CapturedTable> fromJson(const QJsonObject& o);
};

// A whole-table copy on the server.
struct TableCopy {
    TableName table; // database always named
    QString copy;    // scratch table in the same database
    bool transactional = false;
    QStringList columns;
    QStringList types;
    qint64 estimatedRows = 0;
    qint64 autoIncrement = 0; // the table's AUTO_INCREMENT counter when kept; 0: none

    QJsonObject toJson() const;
    static std::optional<TableCopy> fromJson(const QJsonObject& o);
};

struct ProtectionLimits {
    qint64 copyRows = 2000000;       // rows of every copied table together
    qint64 copyBytes = 1024LL << 20; // their data and indexes
};

class PreImage {
public:
    // Reads the definitions of the tables the plan writes and decides how each is kept.
    // `current`: the connection's current database when the caller knows it already.
    // Throws DbError on a database failure.
    static PreImage prepare(db::Connection& conn, const ScriptPlan& plan, const ProtectionLimits& limits = {},
                            const QString& current = QString());
    // Why the script's tables cannot be kept; empty when they can.
    const QString& unsafe() const { return m_unsafe; }

    // Makes the (empty) scratch tables; before the lock.
    void createCopies(db::Connection& conn);
    // "LOCK TABLES ..." for every table written (WRITE), the copies (WRITE) and the tables
    // read (READ, under their aliases too); empty when the script writes nothing.
    QString lockStatement() const;
    // Under the lock: fills the copies and reads the rows.
    void capture(db::Connection& conn);

    // prepare() and capture() without copies and lock (for measuring the reads).
    static PreImage capture(db::Connection& conn, const ScriptPlan& plan);

    const std::vector<CapturedTable>& tables() const { return m_tables; }
    const std::vector<TableCopy>& copies() const { return m_copies; }
    bool empty() const { return m_tables.empty() && m_copies.empty(); }
    int rowCount() const;
    // Tables written and how they are kept, for messages: "`t` (MyISAM, rows)".
    QStringList describe() const;

    // Statements that put everything back: per kept table a DELETE of its rows and an INSERT
    // of the rows read, per copied table a DELETE of every row and an INSERT ... SELECT from
    // its copy. `nonTransactionalOnly`: only tables a rollback cannot undo.
    QString restoreScript(bool nonTransactionalOnly) const;
    // The tables whose content differs now from what was kept.
    QStringList differences(db::Connection& conn) const;
    // Under the lock, after the rows are written back: the AUTO_INCREMENT counters the
    // script's inserts moved (on tables with and without transactions alike: a rollback does
    // not take a counter back) set to what they were. One read, and an ALTER TABLE per
    // counter that differs.
    void restoreCounters(db::Connection& conn) const;
    // Drops the copies; errors are ignored (a copy left over is named for what it is).
    void dropCopies(db::Connection& conn) const;
    // After the commit, under the lock: the inverse of the script as row images — the kept
    // rows, and every row of each copy — with the digests of the rows now stored.
    std::vector<CapturedTable> undoImage(db::Connection& conn) const;

    // Reads the same rows again and returns the tables whose rows differ from `hash`
    // (for "has anyone changed these rows since").
    static QStringList changedTables(db::Connection& conn, const std::vector<CapturedTable>& tables);
    // The AUTO_INCREMENT counters of `tables` now (0 for a table without one), in order.
    static std::vector<qint64> countersOf(db::Connection& conn, const std::vector<TableName>& tables);
    // The statements that write `tables` back as their rows say.
    static QString restoreScriptOf(const std::vector<CapturedTable>& tables, bool nonTransactionalOnly);
    // The statements that write copied tables back from their copies.
    static QString restoreScriptOf(const std::vector<TableCopy>& copies, bool nonTransactionalOnly);
    // The lock statement for the written tables, their copies and the tables read.
    static QString lockStatementOf(const std::vector<CapturedTable>& tables, const std::vector<TableCopy>& copies,
                                   const std::vector<TableUse>& reads);

    // For the journal: an image made of what a file kept.
    static PreImage fromParts(std::vector<CapturedTable> tables, std::vector<TableCopy> copies);

private:
    std::vector<CapturedTable> m_tables;
    std::vector<TableCopy> m_copies;
    std::vector<TableUse> m_reads;
    QString m_unsafe;
    // prepare() → capture(): the values to collect per kept table.
    struct Pending;
    std::vector<std::shared_ptr<Pending>> m_pending;
};

// True when `row` is "(literal, literal, ...)" of plain literals only (numbers, X'..' hex,
// single-quoted texts, NULL): what the program writes into its files.
bool isLiteralRow(const QString& row);

} // namespace orv::binding
