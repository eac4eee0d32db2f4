#pragma once
// Single-record scripts: the statements of one table row in the chosen SQL syntax style,
// built from the editors of the row's alias.
#include "settings/AppSettings.h"
#include "binding/FieldBinding.h"
#include <QString>
#include <QStringList>

namespace orv::binding {

using settings::SqlSyntaxStyle;

// A script built for a Script page. When `built` is false (a key editor was empty) the page
// keeps its previous script; the log memo shows `warnings` either way.
struct BuiltScript {
    bool built = false;
    QString script;
    QStringList warnings;
};

// The key condition W of a table's template, filled with the key values:
// "`entry` = 5" for quest_template, "(`entry`=5)" or "(`entry`=5) AND (`item`=7)" otherwise.
// Every key value must be a number (keyValueSql).
QString keyCondition(const TableAlias& alias, const QStringList& keyValues);

// "DELETE FROM T WHERE W;\r\nINSERT INTO T (columns) VALUES (values);\r\n"
QString deleteInsertStatement(const TableAlias& alias, const TableRef& table, const QStringList& keyValues,
                              const ColumnValues& lists);
// "REPLACE INTO T (columns) VALUES (values);\r\n"
QString replaceStatement(const TableRef& table, const ColumnValues& lists);

// BuildRecordScript: the single-record script of the alias's table in `style`, with the key
// values the page's key editors hold (one per key column of the template). Tables without
// REPLACE and UPDATE forms always get DELETE/INSERT; the locale tables always get their
// locale UPDATE (`localeSuffix`, "_loc1".."_loc8"; empty: the selected locale). Tables of
// the characters database are qualified with `charactersDb`.
BuiltScript buildRecordScript(db::Connection& conn, const EditorSet& editors, const QString& alias,
                              SqlSyntaxStyle style, const QStringList& keyValues,
                              const QString& charactersDb = QString(), const QString& localeSuffix = QString());
// The same with the key values read from the editors "ed" + alias + key column.
BuiltScript buildRecordScript(db::Connection& conn, const EditorSet& editors, const QString& alias,
                              SqlSyntaxStyle style, const QString& charactersDb = QString(),
                              const QString& localeSuffix = QString());

} // namespace orv::binding
