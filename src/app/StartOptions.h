#pragma once
// The command line of orvane. With connection options (those of orvane-cli) the program
// connects without showing the connect dialog; without them it starts as usual. With
// --open KIND:KEY (HeadlessOptions.h) the headless view loads that record and ends.
#include "app/HeadlessOptions.h"
#include "db/ConnectionOptions.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::base {
class ValueStore;
}

namespace orv::app {

struct StartOptions {
    bool help = false;
    // Runs the way to the main window without a person and ends there (SmokeRun.h).
    bool smoke = false;
    // Where to connect at start instead of asking in the connect dialog. Always set with
    // `headless`: the headless view never shows the dialog (defaults as orvane-cli's).
    std::optional<db::CommandLineConnection> connection;
    // The record to open, photograph and script without a person.
    std::optional<HeadlessOptions> headless;
};

// The options of `args` (args[0] is the program). A profile is read from `store`. Throws
// db::CommandLineError for anything that cannot be followed: an unknown option, a password
// option, a bad port, an unknown profile, an argument that is not an option, a malformed
// headless option, --smoke with --open.
StartOptions parseStartOptions(const QStringList& args, base::ValueStore& store);

// The text of --help.
QString startOptionsHelp();

} // namespace orv::app
