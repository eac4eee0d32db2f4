#pragma once
// The check of one record as the editors hold it, before its script runs: the server's load
// checks (the same rules as the whole-database check) run on the record's rows as edited, with
// just the rows of the other tables those rules look at.
//
// What a record is comes from the editor's record parts (the tables and conditions of its
// stored rows). The rows as edited come from the editors: a table whose rows are edited in a
// list ("lv" + alias + Name) gives the list's rows; a table edited in single editors ("ed" +
// alias + column) gives its stored row with every column that has an editor as edited; any
// other part keeps its stored rows. Two batches of statements: the record's stored rows, then
// the rows of every table the rules read whose first key column is one of the values the
// record's rows hold (a loot row's item, a template's equipment id, a reference, ...). Only
// findings about the record's own rows are given, each with the control of its column.
#include "binding/EditorSet.h"
#include "binding/RecordCheck.h"
#include "checks/CheckKind.h"
#include <QList>
#include <QString>

namespace orv::db {
class Connection;
}

namespace orv::checks {

// The kinds whose rules are about rows of `table` (none for a table no rule checks).
QList<CheckKind> kindsOfTable(const QString& table);

// Checks the record that `parts` names as `editors` hold it. `dbcDir`: the client data folder
// (empty: the rules that need it are left out, and the result's note says so). Throws DbError
// on a database failure.
binding::RecordCheckResult checkEditedRecord(db::Connection& conn, binding::EditorSet& editors,
                                             const QList<binding::RecordPart>& parts, const QString& dbcDir);

} // namespace orv::checks
