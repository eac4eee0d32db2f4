/*
 * Loads, for each requested client data file, the set of values in its first field and stores it
 * under the requested name. Files that are missing, unreadable or have no fields are left out, and
 * ids() returns an empty set for them.
 */
#include "checks/ClientData.h"
#include "lookup/DBCFile.h"
#include "lookup/TextFile.h"

namespace orv::checks {

ClientData ClientData::load(const QString& dbcDir, const QStringList& files)
{
    ClientData data;
    data.m_folder = dbcDir;
    // An empty folder gives data with no files loaded.
    if (dbcDir.isEmpty())
        return data;
    for (const QString& name : files) {
        // ".dbc" is appended to the name, and the file is searched for with letter case ignored.
        const QString path = lookup::findFileIgnoringCase(dbcDir, name + QStringLiteral(".dbc"));
        lookup::TDBCFile dbc;
        // A damaged or hostile file is refused by the reader: its rules are skipped.
        if (path.isEmpty() || !dbc.Open(path) || dbc.FieldCount() == 0)
            continue;
        QSet<qint64> ids;
        ids.reserve(qsizetype(dbc.RecordCount()));
        for (quint32 r = 0; r < dbc.RecordCount(); ++r) {
            dbc.SetRecord(r);
            // Only field 0 of each record is read, widened to qint64; duplicate values collapse
            // into one entry in the set.
            ids.insert(qint64(dbc.GetUInt(0)));
        }
        data.m_ids.insert(name, std::move(ids));
    }
    return data;
}

const QSet<qint64>& ClientData::ids(const QString& file) const
{
    // Every unknown file name gets this one static empty set, so the returned reference stays
    // valid.
    static const QSet<qint64> none;
    const auto it = m_ids.constFind(file);
    return it == m_ids.constEnd() ? none : *it;
}

} // namespace orv::checks
