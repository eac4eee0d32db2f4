#pragma once
// `orvane-cli check-quests`: the quest checker of the editor's check window, on the same code,
// for scripts and CI pipelines.
#include "db/Connection.h"
#include <QString>
#include <QStringList>

namespace orv::cli {

struct CheckQuestsOptions {
    bool all = false; // --all: every quest of quest_template, by entry
    QStringList ids;  // the quest ids given instead
    QString format;   // "text" (default) or "json"
    QString dbcDir;   // --dbc-dir; empty: the editor's "DBCDir" setting
};

// The editor's client data folder setting ("DBCDir"), the default of --dbc-dir.
QString defaultDbcDir();

// Help text of the command, for the tool's --help.
extern const char* const kCheckQuestsHelp;

// Runs the check and prints its result to standard output: the check window's log lines
// ("text"), or one JSON object per line and quest ("json"). Problems that keep it from running
// go to standard error. Exit status: 0 no error found, 1 at least one error found, 2 the check
// could not run (bad usage, no connection, a quest whose check failed on a database error).
int runCheckQuests(const db::ConnectParams& params, const CheckQuestsOptions& options);

} // namespace orv::cli
