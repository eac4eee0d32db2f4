#pragma once
// The world checker: reads the tables of the chosen kinds (WorldTables.h), runs the rules of
// those kinds on them in memory and gives every finding, the count of every rule and the rules
// it skipped for want of client data.
#include "checks/CheckContext.h"
#include "checks/CheckKind.h"
#include "checks/Finding.h"
#include <QHash>
#include <QList>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

namespace orv::db {
class Connection;
}

namespace orv::checks {

struct CheckResult {
    std::vector<Finding> findings;
    QHash<QString, int> counts; // rule id -> findings (every rule of the kinds run, 0 included)
    QStringList skippedRules;   // rules not run: their client data file was not read
    QStringList missingFiles;   // those files ("Spell.dbc")
    bool stopped = false;
    qint64 rowsRead = 0;
    int errors() const;
    int warnings() const;
    // One line naming what was skipped and why; empty when nothing was.
    QString skippedLine(const QString& dbcDir) const;
};

// Progress: a percentage (reading the tables takes the first 80) and what is being done.
using CheckProgress = std::function<void(int percent, const QString& stage)>;

// The client data files the rules of `kinds` use.
QStringList clientFilesFor(const QList<CheckKind>& kinds);

// Checks the world database `conn` is on. A stop request ends it early with `stopped` set (the
// findings so far are kept). Database failures throw db::DbError.
CheckResult checkWorld(db::Connection& conn, const QList<CheckKind>& kinds, const QString& dbcDir,
                       const CheckProgress& progress = {}, const std::atomic<bool>* stop = nullptr);

// The same on tables already in memory.
CheckResult checkTables(const WorldTables& world, const ClientData& client, const QList<CheckKind>& kinds,
                        const CheckProgress& progress = {}, const std::atomic<bool>* stop = nullptr);

} // namespace orv::checks
