#pragma once
// The stored rows of a loaded record, kept exactly as they were when it was loaded, so that a
// change someone else made in between is seen before the record's script overwrites it.
//
// A record is a set of parts, each the rows of one table that a condition selects (the
// template row by its key, the relation rows of a quest, its script rows, ...). Every column
// is read exactly (ExactColumns.h): floats compare by their binary value, texts and binaries
// byte for byte. Rows are matched by the table's primary key (else its first unique key, else
// the whole row).
//
//     RecordSnapshot loaded = RecordSnapshot::read(conn, {{{"", "quest_template"}, "`entry` = 5"}});
//     ...
//     for (const StoredDifference& d : storedChangesBefore(conn, loaded, planScript(script))) ...
#include "binding/PreImage.h"
#include "binding/TableAliases.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace orv::db {
class Connection;
class Query;
} // namespace orv::db

namespace orv::binding {

struct RecordPart {
    TableRef table;
    QString condition; // the WHERE condition's text
};

// One value (or one whole row) that differs from the loaded one.
struct StoredDifference {
    QString table;  // `table` or `db`.`table`
    QString row;    // the row's key: "entry=5", or "id=1, quest=5"
    QString column; // empty for a whole row that appeared or went away
    QString loaded; // the value when the record was loaded ("(none)" for a new row)
    QString theirs; // the value stored now ("(deleted)" for a row that went away)
    QString yours;  // the value the script would leave there
};

class RecordSnapshot {
public:
    RecordSnapshot() = default;
    // Reads the rows of every part. Throws DbError on a database failure.
    static RecordSnapshot read(db::Connection& conn, const QList<RecordPart>& parts);

    // A snapshot read within the caller's own batch of statements: prepare() knows the parts'
    // columns (parts of a table the server does not have are left out), pendingSelects() are
    // the statements to send (one per part, in order) and takeRows() reads their results.
    // `finalParts` (empty, or one per part given to prepare(), same tables in the same order)
    // names the rows as they are read again later: a condition written with values read in
    // the same batch instead of the subquery that found them; a part whose final condition is
    // empty is dropped.
    static RecordSnapshot prepare(db::Connection& conn, const QList<RecordPart>& parts);
    QStringList pendingSelects() const;
    void takeRows(const QList<db::Query*>& results, const QList<RecordPart>& finalParts = {});

    bool isEmpty() const { return m_parts.isEmpty(); }
    QList<RecordPart> parts() const;
    int rowCount() const;

    // Reads the parts again and lists every value that differs from the one read before
    // (`yours` is left empty). Only parts of `tables` (TableRef::sql(), case ignored) are
    // read; an empty list reads them all.
    std::vector<StoredDifference> changedSince(db::Connection& conn, const QStringList& tables = {}) const;

    // Part of the record loaded again on its own (another spawn of a creature): the parts of
    // `tables` (TableRef::sql(), case ignored) give way to the parts of `fresh`; the other
    // parts keep the rows read before, so a change made to them since is still seen.
    void replaceParts(const QStringList& tables, const RecordSnapshot& fresh);

private:
    struct Part {
        RecordPart part;
        int given = 0; // its index in the parts the snapshot was prepared for
        QStringList columns;
        QStringList types;
        QList<int> key; // indices of the key columns
        QString select;
        QStringList order;                // row keys in reading order
        QHash<QString, QStringList> rows; // key -> exact values
    };
    static void readRows(db::Query& q, Part& p);
    static QString selectOf(const Part& p, const QString& condition);
    // The rows of every part, all read in one batch.
    static void readRows(db::Connection& conn, const QList<Part*>& parts);
    QList<Part> m_parts;
};

// The differences that matter before `plan` runs: values someone else stored since the
// snapshot that the script would overwrite (a column it writes, a row it deletes or writes
// again), each with the value the script would leave (`yours`). A value the script leaves
// alone stays theirs and is not listed. Only the snapshot's parts whose table a statement of
// the plan changes are read again (all of them when a statement cannot be analysed; then
// every difference is listed, as nothing tells what such a statement overwrites).
std::vector<StoredDifference> storedChangesBefore(db::Connection& conn, const RecordSnapshot& loaded,
                                                  const ScriptPlan& plan);

} // namespace orv::binding
