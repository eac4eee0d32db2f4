#pragma once
// Field binding: the tie between editors named "ed"/"cb" + table alias + column and the
// columns of a table row. Every operation works on the names alone, over an EditorSet.
//
// One rule runs through all of them: an editor that still shows what loading the stored
// value put there writes that stored value back exactly (NULL stays NULL, a raw line break
// stays raw, a check box over 2 keeps 2). Only a changed editor is turned into SQL by the
// text rules (line breaks to "$B", numbers unquoted in numeric columns, other texts quoted).
#include "binding/EditorSet.h"
#include "binding/TableAliases.h"
#include <QString>
#include <QStringList>

namespace orv::db {
class Connection;
class Query;
} // namespace orv::db

namespace orv::binding {

// LoadRecordIntoEditors: copies the query's current row into the editors of the alias. Text
// editors get the value as text (NULL: empty; "$B" shown as CR LF except for alias cx);
// check editors are checked when the value read as an integer is not 0 (a value that is no
// integer raises an OrvError). Editors whose column is not among the fields keep their content.
void loadRecordIntoEditors(const db::Query& query, EditorSet& editors, const QString& alias);

// The column and value lists of CollectEditorValues, plus the warning lines (message 8) of
// columns without an editor, which are left out of both lists.
struct ColumnValues {
    QString columns; // `a`, `b`, ...
    QString values;  // 1, 'text', ...
    QStringList warnings;
    bool zoneBound = false; // a TIMESTAMP value is among them (its text means UTC)
};

// The line a script writing TIMESTAMP values starts with ("SET time_zone = '+00:00';\r\n"):
// their texts are UTC, as the program's own session reads and writes them, and mean the same
// instant when another client runs the script.
QString timeZoneHeader();
// CollectEditorValues: the table's columns come from the server, in table order.
ColumnValues collectEditorValues(db::Connection& conn, const EditorSet& editors, const QString& alias,
                                 const TableRef& table);

// BuildUpdateScript: "UPDATE T SET ... WHERE `key` = value;" naming only the columns whose
// editor differs from what the stored row would show (after timeZoneHeader() when one of them
// is a TIMESTAMP); empty when nothing changed or the row does not exist.
QString buildUpdateScript(db::Connection& conn, const EditorSet& editors, const TableRef& table, const QString& alias,
                          const QString& keyColumn, const QString& keyValue);
// BuildLocaleUpdateScript: the same for a table with one set of columns per locale; the
// editor of column C is named after C with every occurrence of `localeSuffix` ("_loc3")
// removed, so columns of other locales find no editor. When the table has no row for the key
// and an editor of the locale holds text, the script is the INSERT of that row instead
// ("INSERT INTO T (`key`, `Title_loc3`, ...) VALUES (...);", only the columns whose editor
// holds text; the others keep their defaults), so a typed translation is never dropped.
QString buildLocaleUpdateScript(db::Connection& conn, const EditorSet& editors, const TableRef& table,
                                const QString& alias, const QString& keyColumn, const QString& keyValue,
                                const QString& localeSuffix);

// SetLabelsFromNames: plain labelled edits whose label still carries an editor-name caption
// (a registered label prefix) get the column part of their name as label.
void setLabelsFromNames(EditorSet& editors);

// The editor and list name prefixes ClearEditors empties for a kind, as its editor registered
// them (binding/EditorNaming.h); empty when none did.
QStringList clearEditorPrefixes(EntityKind kind);
QStringList clearListPrefixes(EntityKind kind);
// ClearEditors: empties the kind's text editors (memos and Script pages included) and row
// lists, by case-sensitive name prefix. Check editors are not touched.
void clearEditors(EditorSet& editors, EntityKind kind);

// The key value FillDefaults shows in the key editor of a new record.
inline constexpr int kNewRecordKey = 987654;
// FillDefaults: fills the text editors of the kind's template table (binding/EditorNaming.h)
// with the defaults of the table's column definitions, and the key editor with 987654. It
// writes nothing to the database. A NOT NULL column without a default gets what the server
// would give it (0 for numbers, the empty text otherwise). Nothing happens for a kind that
// registered no template table (the character).
void fillDefaults(db::Connection& conn, EditorSet& editors, EntityKind kind);

} // namespace orv::binding
