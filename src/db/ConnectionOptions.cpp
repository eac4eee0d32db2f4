/*
 * Turns command-line arguments into connection parameters. addConnectionOptions registers
 * value-taking options whose names are held once in the constants below. refusePasswordOption
 * scans the raw arguments for anything resembling a password option, and unknownOptionText builds
 * a parse error that never repeats a value. connectionFromOptions layers its result: built-in
 * defaults, then a stored profile when --profile is given, then each option given on the line, and
 * last the password from the environment.
 */
#include "db/ConnectionOptions.h"
#include "base/ValueStore.h"
#include "db/Profiles.h"
#include <QCommandLineParser>

namespace orv::db {

namespace {

// Each name serves registration, hasConnectionOptions and the reading below, so renaming one here
// renames it everywhere.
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
    "  --charset C                character set of the statements (SET NAMES): utf8mb4\n"
    "                             (the default), utf8, latin1 or cp1251; a text it cannot\n"
    "                             carry is refused before anything is written\n"
    "  --profile NAME             take the values of the server profile NAME stored by the\n"
    "                             editor's connect dialog (its password too, when it was\n"
    "                             stored); options given on the command line win\n"
    "\n"
    "The password is never accepted on the command line: it comes from the environment\n"
    "variable ORVANE_DB_PASSWORD or, when that is not set, from the stored profile.\n";

void addConnectionOptions(QCommandLineParser& parser)
{
    // Each option gets a value name and no description, so the parser needs a value after each;
    // the help text above is kept apart.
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
    // The program name is skipped and scanning stops at "--". Values are checked too.
    // "--password=x", "--passwd", "-p" and "-pSecret" are refused, and so is any single-dash word
    // starting with p, such as "-prod" given after --database.
    for (const QString& a : args.mid(1)) {
        if (a == QLatin1String("--")) // what follows is no option
            break;
        if (a.startsWith(QLatin1String("--pass"))
            || (a.startsWith(QLatin1String("-p")) && !a.startsWith(QLatin1String("--"))))
            throw CommandLineError(QStringLiteral("The password is never taken from the command line: "
                                                  "set ORVANE_DB_PASSWORD or use --profile."));
    }
}

QString unknownOptionText(const QCommandLineParser& p, const QStringList& args)
{
    // Only the names of unknown long options are repeated; the text of a short option
    // cluster or of a value could hold a password typed by mistake.
    QStringList named;
    for (const QString& a : args.mid(1)) {
        // Single-dash words and a bare "--" are skipped, and "--hots=x" yields the name "hots". An
        // unknown name containing "pass" in any case is left out, so "--hots=x --passwrd=y"
        // reports only --hots.
        if (!a.startsWith(QLatin1String("--")) || a.size() < 3)
            continue;
        const QString name = a.mid(2).section(QLatin1Char('='), 0, 0);
        if (p.unknownOptionNames().contains(name) && !name.contains(QLatin1String("pass"), Qt::CaseInsensitive))
            named << QStringLiteral("--") + name;
    }
    // No unknown option: a known one lacks its value, and the parser's text names only it.
    if (p.unknownOptionNames().isEmpty())
        return p.errorText();
    // Unknown names found only in short clusters, or all containing "pass", leave the list empty
    // and give the generic text.
    return named.isEmpty() ? QStringLiteral("Unknown or malformed option.")
                           : QStringLiteral("Unknown option: %1.").arg(named.join(QStringLiteral(", ")));
}

CommandLineConnection connectionFromOptions(const QCommandLineParser& p, base::ValueStore& store)
{
    CommandLineConnection c;
    ConnectParams& params = c.params;
    // Defaults, which the profile and then the command line overwrite field by field.
    params.host = QStringLiteral("127.0.0.1");
    params.database = QStringLiteral("mangos");
    c.charactersDatabase = QStringLiteral("characters");
    QString password;
    bool havePassword = false;
    if (p.isSet(kProfile)) {
        const QString name = p.value(kProfile);
        const QString key = profileKey(name);
        // An empty key means the name gives no profile, and it is refused like a missing one.
        if (key.isEmpty() || !store.keyExists(key))
            throw CommandLineError(QStringLiteral("There is no stored server profile named \"%1\".").arg(name));
        const StoredConnection prof = readProfile(store, name, true);
        // The profile's name, with trailing blanks removed, serves as the host.
        QString host = name;
        while (host.endsWith(QLatin1Char(' ')))
            host.chop(1);
        params.host = host;
        params.user = prof.username.value_or(QString());
        // A blank stored port keeps 3306. A stored charset is not checked here, so
        // Connection::open is what refuses an unsupported one.
        if (prof.port && !prof.port->trimmed().isEmpty())
            params.port = portOf(*prof.port);
        params.charset = prof.charset.value_or(QString());
        if (prof.mDatabase && !prof.mDatabase->isEmpty())
            params.database = *prof.mDatabase;
        if (prof.cDatabase && !prof.cDatabase->isEmpty())
            c.charactersDatabase = *prof.cDatabase;
        // The stored password counts only when the profile marks it as saved.
        if (prof.savePass.value_or(false) && prof.password) {
            password = *prof.password;
            havePassword = true;
        }
    }
    if (p.isSet(kHost)) {
        params.host = p.value(kHost);
        // Only a host given here is checked now; a profile's host is checked by Connection::open.
        if (const QString problem = hostProblem(params.host); !problem.isEmpty())
            throw CommandLineError(problem);
    }
    if (p.isSet(kPort)) {
        bool ok = false;
        const int port = p.value(kPort).toInt(&ok);
        // "abc", "0" and "70000" are all refused.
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
    if (p.isSet(kCharset)) {
        params.charset = p.value(kCharset);
        if (!ConnectionCharset::byName(params.charset))
            throw CommandLineError(unsupportedCharsetText(params.charset));
    }
    // The environment wins over the profile; with neither, the password stays empty.
    if (qEnvironmentVariableIsSet("ORVANE_DB_PASSWORD")) {
        password = qEnvironmentVariable("ORVANE_DB_PASSWORD");
        havePassword = true;
    }
    if (havePassword)
        params.password = password;
    return c;
}

} // namespace orv::db
