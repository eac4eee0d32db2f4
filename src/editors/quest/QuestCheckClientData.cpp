#include "editors/quest/QuestCheckClientData.h"
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace orv::quest {

QSet<qint64> loadClientIdList(const QString& dbcDir, const QString& name)
{
    QSet<qint64> ids;
    if (dbcDir.isEmpty())
        return ids;
    QFile f(QDir(dbcDir).filePath(name + QStringLiteral(".dbc")));
    if (!f.open(QIODevice::ReadOnly))
        return ids;
    const QByteArray data = f.readAll();
    if (data.size() < 20 || !data.startsWith("WDBC"))
        return ids;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const quint64 records = qFromLittleEndian<quint32>(p + 4);
    const quint64 recordSize = qFromLittleEndian<quint32>(p + 12);
    if (recordSize < 4)
        return ids;
    // A header promising more records than the file holds is read as far as the file goes.
    const quint64 available = (quint64(data.size()) - 20) / recordSize;
    const quint64 n = std::min(records, available);
    ids.reserve(int(std::min<quint64>(n, 1u << 20)));
    for (quint64 r = 0; r < n; ++r)
        ids.insert(qint32(qFromLittleEndian<quint32>(p + 20 + r * recordSize)));
    return ids;
}

QuestClientIds QuestClientIds::load(const QString& dbcDir)
{
    QuestClientIds ids;
    ids.questInfo = loadClientIdList(dbcDir, QStringLiteral("QuestInfo"));
    ids.faction = loadClientIdList(dbcDir, QStringLiteral("Faction"));
    ids.areaTable = loadClientIdList(dbcDir, QStringLiteral("AreaTable"));
    ids.questSort = loadClientIdList(dbcDir, QStringLiteral("QuestSort"));
    return ids;
}

} // namespace orv::quest
