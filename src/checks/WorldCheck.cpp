/*
 * Runs the chosen check kinds over in-memory world tables and gathers their findings into a
 * CheckResult, with a count per rule and a list of the rules skipped because their client data
 * file was not loaded. checkWorld loads the client files the kinds need and reads the tables, with
 * reading mapped to 0–80 percent. It then hands over to checkTables, which spreads the kinds over
 * 80–100 percent. A StopRequested thrown while reading returns an empty stopped result. Thrown
 * while checking, it keeps the findings gathered so far.
 */
#include "checks/WorldCheck.h"
#include "checks/Rule.h"

namespace orv::checks {

int CheckResult::errors() const
{
    // Counts only Error findings; warnings() treats every other severity as a warning.
    int n = 0;
    for (const Finding& f : findings)
        n += f.severity == Severity::Error;
    return n;
}

int CheckResult::warnings() const
{
    return int(findings.size()) - errors();
}

QString CheckResult::skippedLine(const QString& dbcDir) const
{
    if (skippedRules.isEmpty())
        return QString();
    // For example, dbcDir "dbc" with Spell.dbc missing gives `not in "dbc": Spell.dbc`.
    const QString why = dbcDir.isEmpty()
        ? QStringLiteral("no client data folder set")
        : QStringLiteral("not in \"%1\": %2").arg(dbcDir, missingFiles.join(QStringLiteral(", ")));
    return QStringLiteral("Skipped %1 rules that need client data (%2): %3")
        .arg(skippedRules.size())
        .arg(why, skippedRules.join(QStringLiteral(", ")));
}

QStringList clientFilesFor(const QList<CheckKind>& kinds)
{
    QStringList files;
    for (const Rule& r : ruleCatalogue())
        if (r.clientFile && kinds.contains(r.kind) && !files.contains(QLatin1String(r.clientFile)))
            files << QLatin1String(r.clientFile);
    // AreaTable is added for EventAI on top of the files the rules name. Any repeat is then
    // dropped.
    if (kinds.contains(CheckKind::EventAI))
        files << QStringLiteral("AreaTable"); // the spawned event's area case
    files.removeDuplicates();
    return files;
}

CheckResult checkTables(const WorldTables& world, const ClientData& client, const QList<CheckKind>& kinds,
                        const CheckProgress& progress, const std::atomic<bool>* stop)
{
    CheckResult result;
    for (const Rule& r : ruleCatalogue()) {
        if (!kinds.contains(r.kind))
            continue;
        // A rule whose client file was not loaded is listed as skipped and its file recorded once.
        // It gets no seeded count.
        if (r.clientFile && !client.has(QLatin1String(r.clientFile))) {
            result.skippedRules << QLatin1String(r.id);
            const QString file = QLatin1String(r.clientFile) + QStringLiteral(".dbc");
            if (!result.missingFiles.contains(file))
                result.missingFiles << file;
            continue;
        }
        // Seeded with zero, so every rule that runs shows up in counts even when it has no
        // finding.
        result.counts.insert(QLatin1String(r.id), 0);
    }
    CheckContext context(world, client, stop);
    // Kinds run in allCheckKinds order, whatever order `kinds` is given in.
    const QList<CheckKind>& order = allCheckKinds();
    int done = 0;
    try {
        for (CheckKind k : order) {
            if (!kinds.contains(k))
                continue;
            if (progress)
                progress(80 + 20 * done / int(kinds.size()), QStringLiteral("Checking %1").arg(checkKindName(k)));
            switch (k) {
            case CheckKind::Creature: checkCreatures(context); break;
            case CheckKind::GameObject: checkGameObjects(context); break;
            case CheckKind::Item: checkItems(context); break;
            case CheckKind::Quest: checkQuests(context); break;
            case CheckKind::EventAI: checkEventAI(context); break;
            case CheckKind::Loot: checkLoot(context); break;
            case CheckKind::Vendor: checkVendors(context); break;
            case CheckKind::Trainer: checkTrainers(context); break;
            case CheckKind::Spawn: checkSpawns(context); break;
            case CheckKind::PageText: checkPageTexts(context); break;
            case CheckKind::GameEvent: checkGameEvents(context); break;
            }
            ++done;
        }
    } catch (const StopRequested&) {
        result.stopped = true;
    }
    result.findings = std::move(context.findings());
    // operator[] creates a missing entry, so a finding of a rule not seeded above still gets
    // counted.
    for (const Finding& f : result.findings)
        ++result.counts[f.rule];
    // A stopped run never reports 100.
    if (progress && !result.stopped)
        progress(100, QStringLiteral("Done"));
    return result;
}

CheckResult checkWorld(db::Connection& conn, const QList<CheckKind>& kinds, const QString& dbcDir,
                       const CheckProgress& progress, const std::atomic<bool>* stop)
{
    const ClientData client = ClientData::load(dbcDir, clientFilesFor(kinds));
    WorldTables world;
    qint64 rows = 0;
    try {
        world = readWorld(
            conn, kinds,
            [&](qint64 done, qint64 total) {
                // Keeps the last row count, so even a stopped result tells how many rows were
                // read.
                rows = done;
                if (progress)
                    progress(total ? int(80 * done / total) : 80, QStringLiteral("Reading the tables"));
            },
            stop);
    } catch (const StopRequested&) {
        CheckResult stopped;
        stopped.stopped = true;
        stopped.rowsRead = rows;
        return stopped;
    }
    CheckResult result = checkTables(world, client, kinds, progress, stop);
    result.rowsRead = rows;
    return result;
}

} // namespace orv::checks
