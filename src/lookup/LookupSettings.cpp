#include "lookup/LookupSettings.h"
#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <atomic>

namespace orv::lookup {

namespace {
QMutex g_mutex;
QString g_csvDir;
QString g_dbcDir;
bool g_dbcDirSet = false;
std::atomic<quint32> g_locale{kDbcLocaleCount};
} // namespace

QString programDirectory()
{
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QDir::currentPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString csvDirectory()
{
    QMutexLocker lock(&g_mutex);
    if (!g_csvDir.isEmpty())
        return g_csvDir;
    lock.unlock();
    return programDirectory() + QStringLiteral("CSV");
}

void setCsvDirectory(const QString& dir)
{
    QMutexLocker lock(&g_mutex);
    g_csvDir = dir;
}

QString dbcDirectory()
{
    QMutexLocker lock(&g_mutex);
    if (g_dbcDirSet)
        return g_dbcDir;
    lock.unlock();
    return programDirectory() + QStringLiteral("DBC");
}

void setDbcDirectory(const QString& dir)
{
    QMutexLocker lock(&g_mutex);
    g_dbcDir = dir;
    g_dbcDirSet = true;
}

quint32 dbcLocaleIndex()
{
    return g_locale.load(std::memory_order_relaxed);
}

void setDbcLocaleIndex(quint32 index)
{
    g_locale.store(index, std::memory_order_relaxed);
}

} // namespace orv::lookup
