/*
 * Runs the check-quests command: it validates the options, warns about missing client data files
 * and loads the client ids from that folder. Then it opens the connection, collects the quest ids
 * (every quest_template entry in order for --all) and builds the quest check data for all of them
 * once. Each quest is then checked in turn, its lines caught by a QuestLog and printed as text or
 * as one JSON line. The exit status is 2 when anything could not run, else 1 when any error line
 * appeared, else 0.
 */
#include "cli/CheckQuests.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "db/Query.h"
#include "editors/quest/QuestCheckPreload.h"
#include "editors/quest/QuestCheckRules.h"
#include "lookup/TextFile.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace orv::cli {

const char* const kCheckQuestsHelp =
    "  check-quests  Checks quests as the editor's check window does: givers and takers,\n"
    "            their templates and spawns, where required items come from, previous and\n"
    "            next quests, Type, factions and ZoneOrSort against the client data files,\n"
    "            levels, time limit and required creatures and game objects.\n"
    "              orvane-cli [connection options] check-quests (--all | ID ...)\n"
    "                         [--format text|json] [--dbc-dir DIR]\n"
    "            --all checks every quest by entry. --format text (the default) prints the\n"
    "            check window's log; json prints one object per line and quest:\n"
    "            {\"quest\", \"complete\", \"errors\", \"warnings\", \"info\" and, when the\n"
    "            quest's check failed, \"failure\"}. --dbc-dir names the client data folder\n"
    "            (default: the editor's setting); a missing file is named on standard error\n"
    "            and every value checked against it is reported as not existing.\n"
    "            Exit status: 0 no error found, 1 at least one error found, 2 the check\n"
    "            could not run (bad usage, no connection, a database error).\n";

namespace {

// Values match the exit statuses promised in the help text.
enum Exit { NoError = 0, ErrorsFound = 1, CouldNotRun = 2 };

// Writes raw UTF-8 bytes so that text output is not converted by the C library.
void write(FILE* to, const QString& text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), to);
}

void complain(const QString& text)
{
    write(stderr, QStringLiteral("orvane-cli: check-quests: ") + text + QLatin1Char('\n'));
}

// One quest's lines, by kind and in order.
struct QuestLog : quest::QuestCheckOutput {
    // Lines are kept with their kind so that JSON can split them into errors, warnings and info,
    // while text keeps their order.
    QList<std::pair<quest::CheckLineKind, QString>> lines;
    void line(quest::CheckLineKind kind, const QString& text) override { lines.append({kind, text}); }
    // There is no window to refresh here, so a checkpoint does nothing.
    void checkpoint() override { }
};

} // namespace

// Reads the editor's saved startup settings into a fresh AppSettings, with programDir set to the
// data folder first, and keeps only the client data folder.
QString defaultDbcDir()
{
    settings::AppSettings s;
    s.programDir = settings::dataDir();
    settings::readStartupSettings(settings::store(), s);
    return s.dbcDir;
}

int runCheckQuests(const db::ConnectParams& params, const CheckQuestsOptions& options)
{
    // An empty --format counts as text.
    const bool json = options.format == QLatin1String("json");
    if (!json && !options.format.isEmpty() && options.format != QLatin1String("text")) {
        complain(QStringLiteral("--format must be text or json."));
        return CouldNotRun;
    }
    // Exactly one of the two must be given: --all with ids, or neither, is refused.
    if (options.all == !options.ids.isEmpty()) {
        complain(QStringLiteral("give either --all or the ids of the quests to check."));
        return CouldNotRun;
    }
    QList<int> ids;
    for (const QString& text : options.ids) {
        bool ok = false;
        // Any id that toInt rejects, such as "12a" or one out of int range, stops the run before
        // connecting.
        const int id = text.toInt(&ok);
        if (!ok) {
            complain(QStringLiteral("\"%1\" is not a quest id.").arg(text));
            return CouldNotRun;
        }
        ids << id;
    }

    const QString dbcDir = options.dbcDir.isEmpty() ? defaultDbcDir() : options.dbcDir;
    // A missing file is only reported; the check still runs and treats every value looked up in it
    // as not existing.
    for (const char* name : {"QuestInfo", "Faction", "AreaTable", "QuestSort"})
        if (lookup::findFileIgnoringCase(dbcDir, QLatin1String(name) + QStringLiteral(".dbc")).isEmpty())
            complain(QStringLiteral("no client data file %1.dbc in \"%2\": every value checked against it is "
                                    "reported as not existing.")
                         .arg(QLatin1String(name), dbcDir));
    const quest::QuestClientIds clientIds = quest::QuestClientIds::load(dbcDir);

    db::Connection conn;
    std::unique_ptr<quest::QuestCheckData> data;
    try {
        conn.open(params);
        // The earlier check guarantees `ids` is empty here, so --all yields the entries in
        // ascending order.
        if (options.all) {
            db::Query q(conn, QStringLiteral("SELECT `entry` FROM `quest_template` ORDER BY `entry`"));
            while (q.next())
                ids << int(q.toInt64(0));
        }
        // The check data for every id is built once, before any quest is checked; a database error
        // here ends the run with status 2.
        data = quest::makeQuestCheckData(conn, ids);
    } catch (const db::DbError& e) {
        complain(e.text());
        return CouldNotRun;
    }

    quest::QuestChecker checker(*data, clientIds);
    bool errorsFound = false;
    bool failed = false;
    for (int id : ids) {
        QuestLog log;
        QString failure;
        bool complete = false;
        // A database error in one quest is kept as its failure, and the loop goes on with the next
        // quest.
        try {
            complete = checker.check(id, log).summarised;
        } catch (const db::DbError& e) {
            failure = e.text();
            failed = true;
        }
        QJsonArray errors, warnings, info;
        QString text;
        // Empty lines are kept in the text log for layout but left out of the JSON info list.
        for (const auto& [kind, line] : log.lines) {
            text += line + QLatin1Char('\n');
            if (kind == quest::CheckLineKind::Error)
                errors.append(line);
            else if (kind == quest::CheckLineKind::Warning)
                warnings.append(line);
            else if (!line.isEmpty())
                info.append(line);
        }
        errorsFound = errorsFound || !errors.isEmpty();
        if (json) {
            QJsonObject o{{QStringLiteral("quest"), id},
                          {QStringLiteral("complete"), complete},
                          {QStringLiteral("errors"), errors},
                          {QStringLiteral("warnings"), warnings},
                          {QStringLiteral("info"), info}};
            if (!failure.isEmpty())
                o.insert(QStringLiteral("failure"), failure);
            // Compact JSON keeps each quest's object on a single line.
            write(stdout, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
        } else {
            // As in the check window: a failure's text and an empty line follow the quest's lines.
            if (!failure.isEmpty())
                text += failure + QStringLiteral("\n\n");
            write(stdout, text);
        }
    }
    std::fflush(stdout);
    // A failed quest makes the status 2 even when errors were also found.
    if (failed)
        return CouldNotRun;
    return errorsFound ? ErrorsFound : NoError;
}

} // namespace orv::cli
