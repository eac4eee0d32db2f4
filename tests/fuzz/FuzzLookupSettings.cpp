// The lookup settings of the fuzz target: plain values in memory, so the reader runs without
// the program's settings store.
#include "lookup/LookupSettings.h"
#include <QDir>

namespace orv::lookup {

namespace {
QString g_csvDir;
QString g_dbcDir;
quint32 g_locale = kDbcLocaleCount;
} // namespace

QString programDirectory()
{
    return QDir::tempPath() + QLatin1Char('/');
}
QString csvDirectory()
{
    return g_csvDir;
}
void setCsvDirectory(const QString& dir)
{
    g_csvDir = dir;
}
QString dbcDirectory()
{
    return g_dbcDir;
}
void setDbcDirectory(const QString& dir)
{
    g_dbcDir = dir;
}
quint32 dbcLocaleIndex()
{
    return g_locale;
}
void setDbcLocaleIndex(quint32 index)
{
    g_locale = index;
}

} // namespace orv::lookup
