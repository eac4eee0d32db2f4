#pragma once
// The statements of one load sent to the server together, as one multi-statement text: one
// round trip for a record with all its lists instead of two per statement (on a remote server
// each round trip costs more than reading the rows). Plain text would give FLOAT columns with
// six digits only, so a table's rows are selected exactly (exactSelectList) and handed out
// as floats again; every statement gets its own result or its own error.
//
//     LoadBatch b(conn, {{"", "creature_template"}, {"", "creature"}});
//     const int t = b.select({"", "creature_template"}, "WHERE `entry` = 5");
//     const int s = b.select({"", "creature"}, "WHERE `id` = 5 ORDER BY `guid`");
//     b.run();
//     if (db::Query* q = b.result(t)) ... else b.error(t) ...
#include "binding/RecordSnapshot.h"
#include "binding/TableLayouts.h"
#include "db/Query.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace orv::binding {

class LoadBatch {
public:
    // `tables`: every table the load selects from, so that their layouts not known yet are
    // read together (once per connection session).
    LoadBatch(db::Connection& conn, const QList<TableRef>& tables);

    // "SELECT <every column of table, exactly>[, extra] FROM table [alias] rest": the index of
    // its result. A table the server does not have gives a statement that fails with the
    // server's own error.
    int select(const TableRef& table, const QString& rest, const QString& alias = QString(),
               const QString& extra = QString());
    // The same for some of the table's columns only, in the order given.
    int selectColumns(const TableRef& table, const QStringList& columns, const QString& rest);
    // A statement as it stands; `floats` names its result columns that hold FLOAT values
    // selected as `col`+0e0.
    int add(const QString& sql, const QStringList& floats = {});
    const QStringList& statements() const { return m_statements; }

    // Sends every statement.
    void run();
    // The result of statement i (nullptr when it failed) and its error text.
    db::Query* result(int i) const;
    QString error(int i) const;
    // The results from statement `first` on, `count` of them (nullptr for a failed one).
    QList<db::Query*> results(int first, int count) const;
    // The result of statement i; its error raised as a DbError when it failed.
    db::Query& require(int i) const;

    // The stored rows of `parts` (RecordSnapshot::prepare) read with the batch: call before
    // run(), then takeStoredRows() after it with the parts as the rows are named from then on
    // (one per part, same tables and order; an empty condition drops its part). A failed
    // statement raises its error.
    void addStoredRows(const QList<RecordPart>& parts);
    RecordSnapshot takeStoredRows(const QList<RecordPart>& finalParts);

private:
    TableLayout layoutOf(const TableRef& table) const;

    db::Connection& m_conn;
    QList<TableRef> m_tables;
    QList<TableLayout> m_layouts;
    QStringList m_statements;
    QList<QStringList> m_floats;
    std::vector<db::Query::Outcome> m_outcomes;
    RecordSnapshot m_stored;
    int m_firstStored = -1;
};

} // namespace orv::binding
