#pragma once
// The columns and the row key of tables, read from information_schema once per connection
// session and kept (information_schema answers slowly, a record's rows quickly): a record
// is read again and again, its tables stay as they are. What is kept is forgotten when
// db::Connection::layoutSerial() changes (another connection, an executed statement).
//
//     const TableLayout t = tableLayout(conn, {"", "creature_template"});
//     QString sql = "SELECT " + exactSelectList(t) + " FROM `creature_template` WHERE ...";
//     db::Query q(conn, sql);
//     q.presentAsFloat(floatColumns(t));
#include "binding/TableAliases.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace orv::db {
class Connection;
}

namespace orv::binding {

struct TableLayout {
    QStringList columns; // in table order
    QStringList types;   // information_schema DATA_TYPE of each column
    QList<int> key;      // the primary key's columns, else the first unique key's, else all
    bool exists() const { return !columns.isEmpty(); }
};

// The layouts of the tables, in order; those not known yet are read in one batch. A table the
// server does not have gets an empty layout. Throws DbError on a database failure.
QList<TableLayout> tableLayouts(db::Connection& conn, const QList<TableRef>& tables);
TableLayout tableLayout(db::Connection& conn, const TableRef& table);

// Forgets what is known of the connection's tables (a statement named a column or table the
// server no longer has: another connection changed it), so the next use reads them again.
void forgetTableLayouts(const db::Connection& conn);

// The select list of every column of the table, each named after its column: FLOAT columns as
// `col`+0e0 (plain text carries that DOUBLE exactly; db::Query::presentAsFloat gives it back
// as the float), every other column as it stands. `qualifier`: the table's alias in the
// statement, prefixed to every column.
QString exactSelectList(const TableLayout& layout, const QString& qualifier = QString());
// The FLOAT columns of the table (DOUBLE columns come exactly as they stand).
QStringList floatColumns(const TableLayout& layout);

} // namespace orv::binding
