#pragma once
// What a statement of a script does, read from its text before anything runs:
//  - whether it ends the transaction the script runs in (COMMIT, ROLLBACK, START TRANSACTION,
//    BEGIN, SAVEPOINT release, DDL, LOCK/UNLOCK TABLES, ... — after it, a failure can no longer
//    be rolled back);
//  - for a data statement on one table (DELETE, UPDATE, INSERT, REPLACE), which table it
//    changes, and whether its text also says which rows: a condition made only of
//    `column = literal` terms joined by AND, rows of plain literals. Only then can the rows be
//    read beforehand one by one (PreImage); any other form (OR, functions, user variables,
//    subqueries, INSERT ... SELECT, expressions) needs a copy of the whole table;
//  - the tables it reads besides (FROM, JOIN), which the execution locks too;
//  - statements that change nothing (SELECT, SHOW, SET of a variable, DO) need nothing.
// Anything else is "not analysable": a statement whose tables cannot be known from its text
// (executable comments, PREPARE/EXECUTE, CALL, multi-table forms) or that changes how the
// statements after it are read (sql_mode, character set). Such a statement might also end
// the transaction; nothing about it is guessed.
#include "binding/SqlTokens.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orv::binding {

struct TableName {
    QString database; // empty: the connection's default database
    QString table;
    QString sql() const; // `db`.`table` or `table`
    QString key() const; // lower-case identity for grouping
};

// A table a statement reads, with the alias it gives it (the lock names both).
struct TableUse {
    TableName table;
    QString alias;
};

struct AnalysedStatement {
    enum class Kind {
        NoChange,        // reads or sets session state only
        Delete,          // DELETE FROM t [WHERE cond]
        Update,          // UPDATE t SET ... [WHERE cond]
        Insert,          // INSERT [IGNORE] INTO t [(cols)] VALUES (...), ...
        Replace,         // REPLACE INTO t [(cols)] VALUES (...), ...
        EndsTransaction, // commits or ends the transaction, implicitly or explicitly
        Unknown,         // cannot be analysed
    };
    Kind kind = Kind::Unknown;
    QString text;    // the statement as written
    QString keyword; // first word, upper case ("COMMIT", "CREATE", ...)
    TableName table; // Delete/Update/Insert/Replace
    QString where;   // Delete/Update: the condition's text ("" = every row)
    // Delete/Update: the condition is nothing but `column = literal` terms joined by AND (each
    // optionally in parentheses); whereEqualities holds them. An empty condition is not simple.
    bool whereSimple = false;
    std::vector<std::pair<QString, QString>> whereEqualities;
    // Update: columns set to a literal, with the literal's text; setOther: columns set to
    // anything else.
    std::vector<std::pair<QString, QString>> setLiterals;
    QStringList setOther;
    // Insert/Replace: the named columns (empty: the table's columns in order) and, per row,
    // each value's text, or an empty optional when the value is not a plain literal.
    QStringList columns;
    std::vector<std::vector<std::optional<QString>>> rows;
    // Insert/Replace: the rows are VALUES lists (not SELECT, SET or ON DUPLICATE KEY UPDATE).
    bool rowsListed = false;
    // Tables read besides the one written (FROM, JOIN, subqueries).
    std::vector<TableUse> reads;
    QString reason; // Unknown: why; a data statement whose rows are not certain: why not
};

AnalysedStatement analyseStatement(const QString& statement);

// True for statements that end the running transaction or commit implicitly.
bool endsTransaction(const AnalysedStatement& s);

} // namespace orv::binding
