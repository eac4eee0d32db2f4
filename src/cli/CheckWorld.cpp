/*
 * Implements the command-line world check: it turns the `--kind`, `--format` and `--dbc-dir`
 * options into a list of check kinds and a client data folder, runs `checkWorld` over one
 * connection, and prints the resulting findings. Usage problems and database errors go to standard
 * error with exit status 2, before anything is printed to standard output. The result is printed
 * either as one compact JSON object or as text lines: findings, the skipped-rules line, per-rule
 * counts and a summary. Rule counts follow the order of `ruleCatalogue()`, not the order in which
 * the check found them.
 */
#include "cli/CheckWorld.h"
#include "checks/Rule.h"
#include "checks/WorldCheck.h"
#include "cli/CheckQuests.h"
#include "db/DbError.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>

namespace orv::cli {

const char* const kCheckWorldHelp =
    "  check     Checks the world database as the game server checks it while loading: every\n"
    "            rule mirrors one of the server's load checks (creature and game object\n"
    "            templates, items, quests, EventAI scripts, loot, vendors, trainers, spawns,\n"
    "            page texts, game events) and reports the server's message with the table,\n"
    "            the row's key and the column.\n"
    "              orvane-cli [connection options] check [--kind KIND[,KIND...]|all]\n"
    "                         [--format text|json] [--dbc-dir DIR]\n"
    "            KIND: creature, gameobject, item, quest, eventai, loot, vendor, trainer,\n"
    "            spawn, pagetext, gameevent. Rules that need client data (spells, factions,\n"
    "            maps, ...) read the DBC files of --dbc-dir (default: the editor's setting)\n"
    "            and are skipped, with one line saying so, without them. text prints one\n"
    "            line per finding and the count of each rule; json prints one object:\n"
    "            {\"findings\": [{\"severity\", \"rule\", \"kind\", \"table\", \"key\", \"column\",\n"
    "            \"message\"}], \"counts\", \"errors\", \"warnings\", \"skipped\"}.\n"
    "            Exit status: 0 no error found (warnings may be), 1 at least one error found,\n"
    "            2 the check could not run (bad usage, no connection, a database error).\n";

namespace {

enum Exit { Clean = 0, ErrorsFound = 1, CouldNotRun = 2 };

// Writes the UTF-8 bytes directly with `fwrite`, so the text does not depend on the C locale; the
// caller adds any newline.
void write(FILE* to, const QString& text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), to);
}

// Every usage or run problem of this command carries the same prefix and ends with a newline on
// standard error.
void complain(const QString& text)
{
    write(stderr, QStringLiteral("orvane-cli: check: ") + text + QLatin1Char('\n'));
}

} // namespace

int runCheckWorld(const db::ConnectParams& params, const CheckWorldOptions& options)
{
    using namespace checks;
    // An empty `--format` counts as text, so only a value other than empty, "text" or "json" is
    // rejected.
    const bool json = options.format == QLatin1String("json");
    if (!json && !options.format.isEmpty() && options.format != QLatin1String("text")) {
        complain(QStringLiteral("--format must be text or json."));
        return CouldNotRun;
    }
    QList<CheckKind> kinds;
    // With no `--kind` the list is just "all". Empty parts are dropped, so `--kind ,` yields no
    // names, leaves `kinds` empty and is rejected below.
    const QStringList names = options.kinds.isEmpty() ? QStringList{QStringLiteral("all")}
                                                      : options.kinds.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        // "all" replaces everything collected so far with every kind. "loot,all" ends as
        // `allCheckKinds()`, and "all,loot" adds nothing because loot is already contained.
        if (name.trimmed().compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
            kinds = allCheckKinds();
            continue;
        }
        const std::optional<CheckKind> k = checkKindOfName(name.trimmed());
        if (!k) {
            complain(QStringLiteral(
                         "unknown kind \"%1\" (creature, gameobject, item, quest, eventai, loot, vendor, trainer, "
                         "spawn, pagetext, gameevent or all).")
                         .arg(name));
            return CouldNotRun;
        }
        // Duplicates are skipped: "loot,loot" checks loot once.
        if (!kinds.contains(*k))
            kinds << *k;
    }
    if (kinds.isEmpty()) {
        complain(QStringLiteral("--kind names no kind."));
        return CouldNotRun;
    }
    const QString dbcDir = options.dbcDir.isEmpty() ? defaultDbcDir() : options.dbcDir;

    // The connection lives only inside the `try`. A `DbError` from opening it or from any check
    // ends the run with status 2, and no partial findings are printed.
    CheckResult result;
    try {
        db::Connection conn;
        conn.open(params);
        result = checkWorld(conn, kinds, dbcDir);
    } catch (const db::DbError& e) {
        complain(e.text());
        return CouldNotRun;
    }

    // Only rules that have an entry in `counts` are listed, in catalogue order. JSON shows every
    // listed count, including zeros; text shows only counts that are not zero.
    QStringList ruleIds;
    for (const Rule& r : ruleCatalogue())
        if (result.counts.contains(QLatin1String(r.id)))
            ruleIds << QLatin1String(r.id);
    // `skippedLine` gets the folder that was actually used, so the message can name it; the text
    // branch prints the line only when it is not empty.
    const QString skipped = result.skippedLine(dbcDir);
    if (json) {
        QJsonArray findings;
        for (const Finding& f : result.findings)
            findings.append(QJsonObject{{QStringLiteral("severity"), severityName(f.severity)},
                                        {QStringLiteral("rule"), f.rule},
                                        {QStringLiteral("kind"), checkKindName(f.kind)},
                                        {QStringLiteral("table"), f.table},
                                        {QStringLiteral("key"), f.key},
                                        {QStringLiteral("column"), f.column},
                                        {QStringLiteral("message"), f.message}});
        QJsonObject counts;
        for (const QString& id : ruleIds)
            counts.insert(id, result.counts.value(id));
        const QJsonObject doc{{QStringLiteral("findings"), findings},
                              {QStringLiteral("counts"), counts},
                              {QStringLiteral("errors"), result.errors()},
                              {QStringLiteral("warnings"), result.warnings()},
                              {QStringLiteral("skipped"), skipped}};
        write(stdout, QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else {
        QString text;
        // Each finding becomes "severity: table key (column): message [rule]". The " (column)"
        // part is left out when the finding names no column.
        for (const Finding& f : result.findings)
            text += QStringLiteral("%1: %2 %3%4: %5 [%6]\n")
                        .arg(severityName(f.severity), f.table, f.key,
                             f.column.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(f.column), f.message, f.rule);
        if (!skipped.isEmpty())
            text += skipped + QLatin1Char('\n');
        for (const QString& id : ruleIds)
            if (result.counts.value(id))
                text += QStringLiteral("%1: %2\n").arg(id).arg(result.counts.value(id));
        // The summary always ends the text output, even when nothing was found.
        text += QStringLiteral("%1 errors, %2 warnings in %3 rows\n")
                    .arg(result.errors())
                    .arg(result.warnings())
                    .arg(result.rowsRead);
        write(stdout, text);
    }
    // Flushed before returning, so the output is complete before the process exits.
    std::fflush(stdout);
    // Warnings alone still give status 0; only errors give 1.
    return result.errors() ? ErrorsFound : Clean;
}

} // namespace orv::cli
