#include "binding/BindingTexts.h"
#include "translate/Messages.h"

namespace orv::binding::texts {

QString noEditorWarning(const QString& column)
{
    return orv::format(orv::msg(8), {column});
}

QString confirmExecute()
{
    return orv::msg(9);
}

QString executedSuccessfully()
{
    return orv::msg(10);
}

QString invalidKey(const QString& key)
{
    return QStringLiteral("'%1' is not a valid key value: a key must be a number.").arg(key);
}

QString notANumber(const QString& value)
{
    return QStringLiteral("'%1' is not a number: the row cannot be written.").arg(value);
}

QString notAnInteger(const QString& value)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(value);
}

QString refusedValue(const QString& editor, const QString& column, const QString& table, const QString& reason)
{
    return QStringLiteral("%1 (column %2 of %3): %4. No script was built.").arg(editor, column, table, reason);
}

QString keyNotUnique(const QString& key, const QString& table, quint64 rows)
{
    return QStringLiteral("The key %1 names %2 rows of %3, not one: a record script would change all of them. "
                          "No script was built.").arg(key).arg(rows).arg(table);
}

QString tooManyFields(int fields, int columns)
{
    return QStringLiteral("The query returns %1 fields but the list has only %2 columns.").arg(fields).arg(columns);
}

QString scriptLogElsewhere(const QString& path)
{
    return QStringLiteral("The program folder is not writable; the script log is kept in %1").arg(path);
}

QString scriptLogFailed(const QString& path, const QString& reason)
{
    return QStringLiteral("The script log %1 cannot be written: %2").arg(path, reason);
}

} // namespace orv::binding::texts
