#pragma once
// The client-data id lists the quest checker tests values against, read once per check run.
#include <QSet>
#include <QString>

namespace orv::quest {

struct QuestClientIds {
    QSet<qint64> questInfo;   // QuestInfo.dbc
    QSet<qint64> faction;     // Faction.dbc
    QSet<qint64> areaTable;   // AreaTable.dbc
    QSet<qint64> questSort;   // QuestSort.dbc

    // Reads the four files from the client data folder `dbcDir`. A missing or unreadable file
    // leaves its list empty, so every positive value checked against it is reported.
    static QuestClientIds load(const QString& dbcDir);
};

// The id (field 0, as a signed 32-bit number, the way it is written in decimal) of every
// record of client data file `name` (letter case ignored) in `dbcDir`; empty when the file is
// missing or is not a whole DBC file.
QSet<qint64> loadClientIdList(const QString& dbcDir, const QString& name);

} // namespace orv::quest
