#pragma once
// Every user-visible text of the binding, the script page and the script log, in one place.
// The catalogue messages (8, 9, 10) are taken from the message catalogue so a language file
// translates them; the other texts are the binding's own.
#include <QString>

namespace orv::binding::texts {

// Message 8, filled with the column name.
QString noEditorWarning(const QString& column);
// Message 9.
QString confirmExecute();
// Message 10.
QString executedSuccessfully();

// A key editor whose text is not a number.
QString invalidKey(const QString& key);
// A list cell that must be a number.
QString notANumber(const QString& value);
// A check editor over a value that is not an integer.
QString notAnInteger(const QString& value);
// A value its column cannot take, named by editor (or list cell), column and table.
QString refusedValue(const QString& editor, const QString& column, const QString& table, const QString& reason);
// A record key that names more than one row.
QString keyNotUnique(const QString& key, const QString& table, quint64 rows);
// A query with more fields than its row list has columns.
QString tooManyFields(int fields, int columns);
// The script log went to the per-user data folder.
QString scriptLogElsewhere(const QString& path);
// Neither folder could take the script log.
QString scriptLogFailed(const QString& path, const QString& reason);

} // namespace orv::binding::texts
