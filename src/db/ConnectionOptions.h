#pragma once
// The connection options of the command line, shared by orvane and orvane-cli:
//   --host H --port P --user U --database D --characters-database D --charset C --profile NAME
// The password never comes from the command line: it is ORVANE_DB_PASSWORD or, when that is not
// set, the password stored with the profile.
#include "base/OrvError.h"
#include "db/Connection.h"
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace orv::base {
class ValueStore;
}

namespace orv::db {

// A command line that cannot be followed; its text says why.
class CommandLineError : public OrvError {
public:
    using OrvError::OrvError;
};

// Where the options say to connect.
struct CommandLineConnection {
    ConnectParams params;
    QString charactersDatabase;
};

// Why `host` is not a host name or address (letters, digits, '-', '.', '_'; an IPv4 or IPv6
// address); empty when it is one. Connection::open() refuses such a host too.
QString hostProblem(const QString& host);

// Adds the connection options to `parser`.
void addConnectionOptions(QCommandLineParser& parser);
// Whether any connection option is set in a parsed command line.
bool hasConnectionOptions(const QCommandLineParser& parser);
// Throws when `args` carry a password option (--password, --password=..., -p); call it before
// parsing, so the refusal names the reason rather than an unknown option.
void refusePasswordOption(const QStringList& args);
// The connection of a parsed command line: defaults 127.0.0.1:3306, world database "mangos",
// characters database "characters"; then the values of --profile read from `store`; then the
// options given; then ORVANE_DB_PASSWORD. Throws CommandLineError for a bad port or an unknown
// profile.
// The message for a command line the parser refused: names only unknown long options, never
// a value or a short option cluster (either could hold a password typed by mistake).
QString unknownOptionText(const QCommandLineParser& p, const QStringList& args);

CommandLineConnection connectionFromOptions(const QCommandLineParser& parser, base::ValueStore& store);

// The help lines of the connection options and the password rule.
extern const char* const kConnectionOptionsHelp;

} // namespace orv::db
