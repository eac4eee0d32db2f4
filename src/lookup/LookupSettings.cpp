/*
 * Answers the lookup folders and locale from the application settings, with a mutex-guarded CSV
 * folder override.
 */
#include "lookup/LookupSettings.h"
#include "settings/AppSettings.h"
#include <QMutex>

namespace orv::lookup {

namespace {
QMutex g_mutex;
QString g_csvDir; // set by tests and tools; empty: the program's CSV folder
} // namespace

QString programDirectory()
{
    QString dir = settings::appSettings().programDir;
    if (dir.isEmpty())
        dir = settings::dataDir();
    return dir;
}

QString csvDirectory()
{
    {
        // The lock covers only the override; it is released before the settings are read.
        QMutexLocker lock(&g_mutex);
        if (!g_csvDir.isEmpty())
            return g_csvDir;
    }
    return programDirectory() + QStringLiteral("CSV");
}

void setCsvDirectory(const QString& dir)
{
    QMutexLocker lock(&g_mutex);
    g_csvDir = dir;
}

QString dbcDirectory()
{
    return settings::appSettings().dbcDir;
}

void setDbcDirectory(const QString& dir)
{
    settings::appSettings().dbcDir = dir;
}

quint32 dbcLocaleIndex()
{
    // A negative setting becomes a large unsigned value, e.g. -1 gives 4294967295, which counts as
    // automatic detection.
    return quint32(settings::appSettings().dbcLocale);
}

void setDbcLocaleIndex(quint32 index)
{
    settings::appSettings().dbcLocale = int(index);
}

} // namespace orv::lookup
