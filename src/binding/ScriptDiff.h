#pragma once
// What a script would change, column by column: for every row its INSERT, REPLACE or UPDATE
// statements write, the value stored now beside the value written; rows only deleted, and new
// rows, are marked as such. Read from the script's text and the stored rows before anything
// runs, so it shows an edit whatever editor built the script (or the user typed).
#include "binding/PreImage.h"
#include <QString>
#include <vector>

namespace orv::db {
class Connection;
}

namespace orv::binding {

struct ColumnChange {
    QString table;   // `db`.`table` or `table`
    QString row;     // the row's key: "entry=1, item=2"
    QString column;  // empty for a whole row (new or deleted)
    QString stored;  // the value stored now ("" for NULL shown as "NULL")
    QString written; // the value the script writes
};

// The changes of the analysable data statements of `plan`; statements that cannot be analysed
// are left out (the caller names them). At most `limit` changes are returned.
std::vector<ColumnChange> scriptDiff(db::Connection& conn, const ScriptPlan& plan, int limit = 2000);

// The shortest text that reads back as the same single-precision float.
QString floatText(double d);

// The value a literal of a script stands for: quotes and escapes resolved, NULL as "NULL".
QString literalValue(const QString& literal);

} // namespace orv::binding
