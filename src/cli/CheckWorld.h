#pragma once
// `orvane-cli check`: the world checker (the server's own load checks of every kind of record)
// over a whole database, for content repositories' pipelines.
#include "db/Connection.h"
#include <QString>

namespace orv::cli {

struct CheckWorldOptions {
    QString kinds;  // --kind: a kind, a comma-separated list of kinds, or "all" (the default)
    QString format; // "text" (default) or "json"
    QString dbcDir; // --dbc-dir; empty: the editor's setting
};

extern const char* const kCheckWorldHelp;

// Prints the findings to standard output. Exit status: 0 no error found (warnings may be),
// 1 at least one error found, 2 bad usage or the check could not run.
int runCheckWorld(const db::ConnectParams& params, const CheckWorldOptions& options);

} // namespace orv::cli
