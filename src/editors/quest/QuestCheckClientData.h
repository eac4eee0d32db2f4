#pragma once
// The client-data id lists the quest checker tests values against, read once per check run.
#include <QSet>
#include <QString>
#include <optional>

namespace orv::quest {

struct QuestClientIds {
    QSet<qint64> questInfo; // QuestInfo.dbc
    QSet<qint64> faction;   // Faction.dbc
    QSet<qint64> areaTable; // AreaTable.dbc
    QSet<qint64> questSort; // QuestSort.dbc
    // Which lists were read. A rule whose list could not be read (no client data folder, a
    // missing or damaged file) is skipped rather than reporting every value as unknown.
    bool questInfoRead = false, factionRead = false, areaTableRead = false, questSortRead = false;

    // Reads the four files from the client data folder `dbcDir` (empty: none set).
    static QuestClientIds load(const QString& dbcDir);

    // The checks skipped for want of their list, as "zone, sort, faction and type" (in that
    // order, only the skipped ones); empty when every list was read.
    QString skippedChecks() const;
};

// The id (field 0, as a signed 32-bit number, the way it is written in decimal) of every
// record of client data file `name` (letter case ignored) in `dbcDir`; empty when the file is
// missing or is not a whole DBC file.
QSet<qint64> loadClientIdList(const QString& dbcDir, const QString& name);
// The same, nullopt when the file could not be read.
std::optional<QSet<qint64>> readClientIdList(const QString& dbcDir, const QString& name);

} // namespace orv::quest
