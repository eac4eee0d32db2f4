#include "editors/quest/QuestCheckClientData.h"
#include "lookup/DBCFile.h"
#include "lookup/TextFile.h"

namespace orv::quest {

QSet<qint64> loadClientIdList(const QString& dbcDir, const QString& name)
{
    // The folder is handed over rather than read from the settings, so a worker thread can
    // load the lists while the settings change on the main thread.
    QSet<qint64> ids;
    if (dbcDir.isEmpty())
        return ids;
    const QString path = lookup::findFileIgnoringCase(dbcDir, name + QStringLiteral(".dbc"));
    lookup::TDBCFile dbc;
    if (path.isEmpty() || !dbc.Open(path) || dbc.FieldCount() == 0)
        return ids;
    ids.reserve(int(dbc.RecordCount()));
    for (quint32 r = 0; r < dbc.RecordCount(); ++r) {
        dbc.SetRecord(r);
        ids.insert(qint32(dbc.GetUInt(0)));
    }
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
