/*
 * Reads id sets from client DBC files for the quest checker. readClientIdList finds the file
 * ignoring letter case and collects field 0 of every record. It returns nullopt when no folder is
 * set, or when the file is missing, cannot be opened or has no fields; loadClientIdList turns that
 * into an empty set. QuestClientIds::load reads four files this way and records which ones
 * succeeded, and skippedChecks names the checks that lack their list.
 */
#include "editors/quest/QuestCheckClientData.h"
#include "lookup/DBCFile.h"
#include "lookup/TextFile.h"
#include <QStringList>

namespace orv::quest {

QSet<qint64> loadClientIdList(const QString& dbcDir, const QString& name)
{
    return readClientIdList(dbcDir, name).value_or(QSet<qint64>());
}

std::optional<QSet<qint64>> readClientIdList(const QString& dbcDir, const QString& name)
{
    // The folder is handed over rather than read from the settings, so a worker thread can
    // load the lists while the settings change on the main thread.
    if (dbcDir.isEmpty())
        return std::nullopt;
    const QString path = lookup::findFileIgnoringCase(dbcDir, name + QStringLiteral(".dbc"));
    lookup::TDBCFile dbc;
    // A file that opens but reports zero fields counts as unreadable, the same as a missing one.
    if (path.isEmpty() || !dbc.Open(path) || dbc.FieldCount() == 0)
        return std::nullopt;
    QSet<qint64> ids;
    ids.reserve(int(dbc.RecordCount()));
    for (quint32 r = 0; r < dbc.RecordCount(); ++r) {
        dbc.SetRecord(r);
        // Field 0 is taken as signed 32-bit, so a stored 4294967295 becomes -1 before it is
        // widened to qint64.
        ids.insert(qint32(dbc.GetUInt(0)));
    }
    return ids;
}

QuestClientIds QuestClientIds::load(const QString& dbcDir)
{
    QuestClientIds ids;
    const struct {
        const char* name;
        QSet<qint64>* list;
        bool* read;
    } files[] = {
        {"QuestInfo", &ids.questInfo, &ids.questInfoRead},
        {"Faction", &ids.faction, &ids.factionRead},
        {"AreaTable", &ids.areaTable, &ids.areaTableRead},
        {"QuestSort", &ids.questSort, &ids.questSortRead},
    };
    for (const auto& f : files) {
        // Each file is read on its own: a failure clears only that file's flag and leaves its set
        // empty, while the other files still load.
        std::optional<QSet<qint64>> list = readClientIdList(dbcDir, QString::fromLatin1(f.name));
        *f.read = list.has_value();
        *f.list = std::move(list).value_or(QSet<qint64>());
    }
    return ids;
}

QString QuestClientIds::skippedChecks() const
{
    QStringList skipped;
    if (!areaTableRead)
        skipped << QStringLiteral("zone");
    if (!questSortRead)
        skipped << QStringLiteral("sort");
    if (!factionRead)
        skipped << QStringLiteral("faction");
    if (!questInfoRead)
        skipped << QStringLiteral("type");
    // With no skipped checks this gives an empty string, and with one it gives that name alone,
    // with no separator.
    if (skipped.size() <= 1)
        return skipped.join(QString());
    // With zone, faction and type skipped, the last name is split off and the result is "zone,
    // faction and type".
    const QString last = skipped.takeLast();
    return skipped.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace orv::quest
