/*
 * Parses orvane's whole command line in three stages: a password option is refused first, then the
 * headless options are taken out, and a QCommandLineParser reads the rest. Connection parameters
 * are built only for a headless run or when connection options were given, so a plain start still
 * reaches the connect dialog.
 */
#include "app/StartOptions.h"
#include <QCommandLineParser>

namespace orv::app {

namespace {

const char* const kUsage = "Usage:\n"
                           "  orvane [connection options]\n"
                           "  orvane [connection options] --open KIND:KEY [--screenshots DIR] [--script STYLE FILE]\n"
                           "  orvane --smoke\n"
                           "  orvane --help\n"
                           "\n"
                           "Without connection options the connect dialog asks where to connect. With any of them\n"
                           "the program connects at once, without the dialog, and leaves the stored connection\n"
                           "values as they are. When that connection fails, the server's text goes to standard\n"
                           "error and the program ends with exit status 1.\n"
                           "\n";

} // namespace

StartOptions parseStartOptions(const QStringList& args, base::ValueStore& store)
{
    // Refusal comes before any other parsing, so a password on the command line is rejected even
    // beside other errors.
    db::refusePasswordOption(args);
    QStringList others;
    std::optional<HeadlessOptions> headless = parseHeadlessOptions(args, &others);
    QCommandLineParser p;
    p.addOption({QStringLiteral("help"), QStringLiteral("Shows the help.")});
    p.addOption({QStringLiteral("smoke"),
                 QStringLiteral("Answers the connect dialog with its values, waits for the main window and ends.")});
    db::addConnectionOptions(p);
    // The parser sees only what the headless parser left, so --open and its values never count as
    // unknown options here.
    if (!p.parse(others))
        throw db::CommandLineError(db::unknownOptionText(p, others));
    if (!p.positionalArguments().isEmpty())
        throw db::CommandLineError(QStringLiteral("Unexpected argument \"%1\".").arg(p.positionalArguments().first()));
    StartOptions options;
    options.help = p.isSet(QStringLiteral("help"));
    options.smoke = p.isSet(QStringLiteral("smoke"));
    // --help returns before the remaining checks, so it succeeds even next to --smoke with --open
    // or a connection that could not be built.
    if (options.help)
        return options;
    if (options.smoke && headless)
        throw db::CommandLineError(QStringLiteral("--smoke and --open cannot go together."));
    options.headless = std::move(headless);
    // A headless run always gets a connection, with defaults when no connection option was given,
    // because it never shows the dialog.
    if (options.headless || db::hasConnectionOptions(p))
        options.connection = db::connectionFromOptions(p, store);
    return options;
}

QString startOptionsHelp()
{
    // The help joins the usage text, the connection options, the headless options and the exit
    // statuses in that order.
    return QString::fromUtf8(kUsage) + QString::fromUtf8(db::kConnectionOptionsHelp) + QStringLiteral("\n")
        + QString::fromUtf8(kHeadlessOptionsHelp)
        + QStringLiteral("\nExit status: 0 after the window was closed or the headless view's work was done,\n"
                         "1 when the connection given failed or the record could not be opened or written,\n"
                         "2 bad usage.\n");
}

} // namespace orv::app
