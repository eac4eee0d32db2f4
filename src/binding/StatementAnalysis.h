#pragma once
// What a statement of a script does, read from its text before anything runs:
//  - whether it ends the transaction the script runs in (COMMIT, ROLLBACK, START TRANSACTION,
//    BEGIN, SAVEPOINT release, DDL, LOCK/UNLOCK TABLES, ... — after it, a failure can no longer
//    be rolled back);
//  - for the data statements the program itself writes (DELETE/UPDATE ... WHERE, INSERT/REPLACE
//    ... VALUES with literal values), which table it changes and how to find every row it can
//    touch, so that their state before the script can be read and restored;
//  - statements that change nothing (SELECT, SHOW, SET of a variable, DO) need nothing.
// Anything else is "not analysable": its effect cannot be predicted from the text.
#include "binding/SqlTokens.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orv::binding {

struct TableName {
    QString database;   // empty: the connection's default database
    QString table;
    QString sql() const;    // `db`.`table` or `table`
    QString key() const;    // lower-case identity for grouping
};

struct AnalysedStatement {
    enum class Kind {
        NoChange,           // reads or sets session state only
        Delete,             // DELETE FROM t [WHERE cond]
        Update,             // UPDATE t SET ... [WHERE cond]
        Insert,             // INSERT [IGNORE] INTO t [(cols)] VALUES (...), ...
        Replace,            // REPLACE INTO t [(cols)] VALUES (...), ...
        EndsTransaction,    // commits or ends the transaction, implicitly or explicitly
        Unknown,            // cannot be analysed
    };
    Kind kind = Kind::Unknown;
    QString text;               // the statement as written
    QString keyword;            // first word, upper case ("COMMIT", "CREATE", ...)
    TableName table;            // Delete/Update/Insert/Replace
    QString where;              // Delete/Update: the condition's text ("" = every row)
    // Update: columns set to a literal, with the literal's text; setOther: columns set to
    // anything else.
    std::vector<std::pair<QString, QString>> setLiterals;
    QStringList setOther;
    // Insert/Replace: the named columns (empty: the table's columns in order) and, per row,
    // each value's text, or an empty optional when the value is not a plain literal.
    QStringList columns;
    std::vector<std::vector<std::optional<QString>>> rows;
    QString reason;             // Unknown: why
};

AnalysedStatement analyseStatement(const QString& statement);

// True for statements that end the running transaction or commit implicitly.
bool endsTransaction(const AnalysedStatement& s);

} // namespace orv::binding
