#include "db/ConnectionOptions.h"
#include "base/ValueStore.h"
#include "db/Profiles.h"
#include <QCommandLineParser>

namespace orv::db {

namespace {

const QString kHost = QStringLiteral("host");
const QString kPort = QStringLiteral("port");
const QString kUser = QStringLiteral("user");
const QString kDatabase = QStringLiteral("database");
const QString kCharacters = QStringLiteral("characters-database");
const QString kCharset = QStringLiteral("charset");
const QString kProfile = QStringLiteral("profile");

} // namespace

const char* const kConnectionOptionsHelp =
    "Connection options:\n"
    "  --host H                   server (default 127.0.0.1, or the profile's server)\n"
    "  --port P                   port (default 3306)\n"
    "  --user U                   user name\n"
    "  --database D               world database (default mangos)\n"
    "  --characters-database D    characters database, for the tables characters and\n"
    "                             character_inventory (default characters)\n"
    "  --charset C                character set sent with SET NAMES after connecting\n"
    "  --profile NAME             take the values of the server profile NAME stored by the\n"
    "                             editor's connect dialog (its password too, when it was\n"
    "                             stored); options given on the command line win\n"
    "\n"
    "The password is never accepted on the command line: it comes from the environment\n"
    "variable ORVANE_DB_PASSWORD or, when that is not set, from the stored profile.\n";

void addConnectionOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {kHost, QString(), QStringLiteral("H")},
        {kPort, QString(), QStringLiteral("P")},
        {kUser, QString(), QStringLiteral("U")},
        {kDatabase, QString(), QStringLiteral("D")},
        {kCharacters, QString(), QStringLiteral("D")},
        {kCharset, QString(), QStringLiteral("C")},
        {kProfile, QString(), QStringLiteral("NAME")},
    });
}

bool hasConnectionOptions(const QCommandLineParser& parser)
{
    for (const QString& name : {kHost, kPort, kUser, kDatabase, kCharacters, kCharset, kProfile})
        if (parser.isSet(name))
            return true;
    return false;
}

void refusePasswordOption(const QStringList& args)
{
    for (const QString& a : args.mid(1)) {
        if (a == QLatin1String("--password") || a.startsWith(QLatin1String("--password=")) || a == QLatin1String("-p"))
            throw CommandLineError(QStringLiteral("The password is never taken from the command line: "
                                                  "set ORVANE_DB_PASSWORD or use --profile."));
    }
}

CommandLineConnection connectionFromOptions(const QCommandLineParser& p, base::ValueStore& store)
{
    CommandLineConnection c;
    ConnectParams& params = c.params;
    params.host = QStringLiteral("127.0.0.1");
    params.database = QStringLiteral("mangos");
    c.charactersDatabase = QStringLiteral("characters");
    QString password;
    bool havePassword = false;
    if (p.isSet(kProfile)) {
        const QString name = p.value(kProfile);
        const QString key = profileKey(name);
        if (key.isEmpty() || !store.keyExists(key))
            throw CommandLineError(QStringLiteral("There is no stored server profile named \"%1\".").arg(name));
        const StoredConnection prof = readProfile(store, name, true);
        QString host = name;
        while (host.endsWith(QLatin1Char(' ')))
            host.chop(1);
        params.host = host;
        params.user = prof.username.value_or(QString());
        if (prof.port && !prof.port->trimmed().isEmpty())
            params.port = portOf(*prof.port);
        params.charset = prof.charset.value_or(QString());
        if (prof.mDatabase && !prof.mDatabase->isEmpty())
            params.database = *prof.mDatabase;
        if (prof.cDatabase && !prof.cDatabase->isEmpty())
            c.charactersDatabase = *prof.cDatabase;
        if (prof.savePass.value_or(false) && prof.password) {
            password = *prof.password;
            havePassword = true;
        }
    }
    if (p.isSet(kHost))
        params.host = p.value(kHost);
    if (p.isSet(kPort)) {
        bool ok = false;
        const int port = p.value(kPort).toInt(&ok);
        if (!ok || port <= 0 || port > 65535)
            throw CommandLineError(QStringLiteral("--port needs a port number."));
        params.port = port;
    }
    if (p.isSet(kUser))
        params.user = p.value(kUser);
    if (p.isSet(kDatabase))
        params.database = p.value(kDatabase);
    if (p.isSet(kCharacters))
        c.charactersDatabase = p.value(kCharacters);
    if (p.isSet(kCharset))
        params.charset = p.value(kCharset);
    if (qEnvironmentVariableIsSet("ORVANE_DB_PASSWORD")) {
        password = qEnvironmentVariable("ORVANE_DB_PASSWORD");
        havePassword = true;
    }
    if (havePassword)
        params.password = password;
    return c;
}

} // namespace orv::db
