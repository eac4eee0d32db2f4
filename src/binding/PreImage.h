#pragma once
// The rows a script can touch, read before it runs, and the script that puts them back.
//
// For every table a script changes, one column identifies the rows it can touch: the first
// column of the primary key (else of a unique key, else the table's first column). The values
// of that column the script can reach are found from its statements — the rows a DELETE or
// UPDATE condition selects now, the values an INSERT or REPLACE row writes, the literal an
// UPDATE sets that column to — and every row holding one of them is read in an exact form
// (floats through `col+0e0`, texts and binaries as hexadecimal, so bytes and bits come back
// unchanged). Restoring deletes every row of those values and inserts the rows read before.
//
// This holds as long as a row's identifying value changes only through what the text shows:
// statements that cannot be read that way make the whole script unanalysable (ScriptPlan),
// and such a script runs without a pre-image.
#include "binding/StatementAnalysis.h"
#include <QByteArray>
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
    // be analysed (their effect cannot be undone).
    QList<int> ending;
    QList<int> unknown;
    bool analysable() const { return unknown.isEmpty() && ending.isEmpty(); }
    // One line per statement of `indices`: "statement 3: COMMIT".
    QStringList describe(const QList<int>& indices) const;
};

ScriptPlan planScript(const QString& script);

// The connection's current default database (it may differ from the one it was opened with).
QString currentDatabase(db::Connection& conn);

struct CapturedTable {
    TableName table;
    QStringList columns;
    QStringList types;              // DATA_TYPE of each column
    QString groupColumn;
    bool transactional = false;
    QStringList groupValues;        // literal texts
    QStringList selects;            // the exact reads of those rows (chunked)
    QStringList rows;               // "(v1, v2, ...)" per row, exact literals
    QByteArray hash;                // digest of the rows read by `selects`
};

class PreImage {
public:
    // Reads the rows every data statement of an analysable plan can touch. Throws DbError on
    // a database failure, OrvError when a statement turns out not to be analysable (an UPDATE
    // that sets the identifying column to an expression, an INSERT whose identifying value
    // is not a literal).
    static PreImage capture(db::Connection& conn, const ScriptPlan& plan);

    const std::vector<CapturedTable>& tables() const { return m_tables; }
    bool empty() const { return m_tables.empty(); }
    int rowCount() const;

    // Statements that put the rows back: per table, a DELETE of every identifying value, then
    // an INSERT of the rows read. `nonTransactionalOnly`: only tables a rollback cannot undo.
    QString restoreScript(bool nonTransactionalOnly) const;
    // Reads the same rows again and returns the tables whose rows differ from `hash`
    // (for "has anyone changed these rows since").
    static QStringList changedTables(db::Connection& conn, const std::vector<CapturedTable>& tables);
    // Rereads the rows (after the script ran) so `hash` describes the rows now stored.
    void refreshHashes(db::Connection& conn);

private:
    std::vector<CapturedTable> m_tables;
};

} // namespace orv::binding
