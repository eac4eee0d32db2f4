#pragma once
// The command line of orvane. With connection options (those of orvane-cli) the program
// connects without showing the connect dialog; without them it starts as usual.
#include "db/ConnectionOptions.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::base { class ValueStore; }

namespace orv::app {

struct StartOptions {
    bool help = false;
    // Runs the way to the main window without a person and ends there (SmokeRun.h).
    bool smoke = false;
    // Where to connect at start instead of asking in the connect dialog.
    std::optional<db::CommandLineConnection> connection;
};

// The options of `args` (args[0] is the program). A profile is read from `store`. Throws
// db::CommandLineError for anything that cannot be followed: an unknown option, a password
// option, a bad port, an unknown profile, an argument that is not an option.
StartOptions parseStartOptions(const QStringList& args, base::ValueStore& store);

// The text of --help.
QString startOptionsHelp();

} // namespace orv::app
