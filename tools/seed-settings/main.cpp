// orvane-seed-settings: writes the last-used connection of the connect dialog into the user's
// settings store when it holds none yet (used by scripts/demo). The password comes from the
// environment variable ORVANE_DB_PASSWORD, never from the command line.
#include "settings/SeedSettings.h"
#include "settings/SettingsStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Exit status 0 means the connection was written or one was already present, 1 means the store
// could not be written, and 2 means bad arguments.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvane-seed-settings"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Pre-fills Orvane's connect dialog when no connection is stored yet. "
                       "The password is read from the environment variable ORVANE_DB_PASSWORD."));
    parser.addHelpOption();
    // Host and user have no default, which is why both are checked as required below.
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Server host."), QStringLiteral("host"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Server port."), QStringLiteral("port"),
                                  QStringLiteral("3306"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("User name."), QStringLiteral("user"));
    const QCommandLineOption world(QStringLiteral("database"), QStringLiteral("World database."),
                                   QStringLiteral("name"), QStringLiteral("mangos"));
    const QCommandLineOption chars(QStringLiteral("characters-database"), QStringLiteral("Characters database."),
                                   QStringLiteral("name"), QStringLiteral("characters"));
    // Without --charset the value is empty, and the empty text is passed on to the seed.
    const QCommandLineOption charset(QStringLiteral("charset"), QStringLiteral("Character set sent with SET NAMES."),
                                     QStringLiteral("name"));
    parser.addOptions({host, port, user, world, chars, charset});
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(host) || !parser.isSet(user)) {
        err << "orvane-seed-settings: --host and --user are required\n";
        return 2;
    }
    // toInt rejects non-numeric text, and the range check rejects values such as 0 or 70000.
    bool portOk = false;
    const int portNumber = parser.value(port).toInt(&portOk);
    if (!portOk || portNumber <= 0 || portNumber > 65535) {
        err << "orvane-seed-settings: --port must be a number from 1 to 65535\n";
        return 2;
    }

    orv::settings::SeedConnection values;
    values.host = parser.value(host);
    // The port is re-rendered from the parsed number, so "0080" is stored as "80".
    values.port = QString::number(portNumber);
    values.user = parser.value(user);
    // If the variable is unset, the password is empty.
    values.password = qEnvironmentVariable("ORVANE_DB_PASSWORD");
    values.worldDatabase = parser.value(world);
    values.charactersDatabase = parser.value(chars);
    values.charset = parser.value(charset);

    orv::settings::SettingsStore& store = orv::settings::store();
    QTextStream out(stdout);
    store.keyExists(); // reads the file; a damaged one is reported here, the GUI is not running
    // A load error is only reported. Seeding still goes ahead.
    if (!store.lastError().isEmpty())
        err << "orvane-seed-settings: " << store.lastError() << "\n";
    switch (orv::settings::seedLastConnection(store, values)) {
    case orv::settings::SeedResult::Written:
        out << "Connection values written to " << store.filePath() << "\n";
        return 0;
    case orv::settings::SeedResult::AlreadyPresent:
        out << "A connection is already stored in " << store.filePath() << "; left unchanged\n";
        return 0;
    // Failed drops out of the switch to the shared error message, which exits with status 1.
    case orv::settings::SeedResult::Failed: break;
    }
    err << "orvane-seed-settings: the settings could not be written: " << store.lastError() << "\n";
    return 1;
}
