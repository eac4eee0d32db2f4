/*
 * Keeps the used-spell ids in one process-wide set guarded by a read-write lock. Loading and
 * setUsedSpells build a new set without the lock and swap it in under the write lock, so readers
 * see either the old set or the complete new one.
 */
#include "lookup/UsedSpells.h"
#include "base/OrvError.h"
#include "lookup/LookupSettings.h"
#include "lookup/TextFile.h"
#include <QReadWriteLock>
#include <QSet>

namespace orv::lookup {

namespace {
QReadWriteLock g_lock;
// Negative ids are kept by bit pattern: "-1" in the file is stored as 4294967295.
QSet<quint32> g_ids; // ids as written, held by their 32-bit pattern
} // namespace

QString usedSpellsFilePath()
{
    return findFileIgnoringCase(csvDirectory(), usedSpellsFileName());
}

void LoadUsedSpells()
{
    QSet<quint32> ids;
    QString error;
    const QString path = usedSpellsFilePath();
    // A missing file, or one that cannot be opened, stores an empty set without an error.
    if (!path.isEmpty()) {
        if (const std::optional<QStringList> lines = readTextLines(path)) {
            ids.reserve(lines->size());
            for (const QString& line : *lines) {
                const std::optional<qint32> id = parseInt32(line);
                if (!id) {
                    // A blank line inside the file is not an integer either and stops the reading
                    // here.
                    error = notAnIntegerText(line);
                    break;
                }
                ids.insert(quint32(*id));
            }
        }
    }
    {
        QWriteLocker lock(&g_lock);
        // The set is stored before the throw, so the ids read up to the bad line remain.
        g_ids = std::move(ids);
    }
    if (!error.isEmpty())
        throw OrvError(error);
}

bool IsUsedSpell(quint32 spellId)
{
    QReadLocker lock(&g_lock);
    return g_ids.contains(spellId);
}

QSet<quint32> usedSpellsSnapshot()
{
    QReadLocker lock(&g_lock);
    // The copy is made while the read lock is held.
    return g_ids;
}

int usedSpellCount()
{
    QReadLocker lock(&g_lock);
    return int(g_ids.size());
}

void setUsedSpells(const QList<qint32>& ids)
{
    QSet<quint32> set;
    set.reserve(ids.size());
    for (qint32 id : ids)
        set.insert(quint32(id));
    QWriteLocker lock(&g_lock);
    g_ids = std::move(set);
}

} // namespace orv::lookup
