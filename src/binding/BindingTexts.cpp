#include "binding/BindingTexts.h"

namespace orv::binding::texts {

// Catalogue message n; `english` is its built-in text.
static QString catalogue(int n, const char* english)
{
    Q_UNUSED(n);
    return QString::fromUtf8(english);
}

QString noEditorWarning(const QString& column)
{
    QString t = catalogue(8, "Warning: There is no one component assigned to field `%s`. "
                             "It will assigned to default value if it has one.");
    return t.replace(QLatin1String("%s"), column);
}

QString confirmExecute()
{
    return catalogue(9, "Are you sure to execute this script?");
}

QString executedSuccessfully()
{
    return catalogue(10, "Script executed successfully.");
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
