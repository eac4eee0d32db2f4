// orvane-cli: the editor's script building and execution for files and pipelines, on the same
// core code as the editor (field binding, record templates, full scripts, splitter,
// transaction and script log).
#include "app/OrvError.h"
#include "app/ConnectOptions.h"
#include "app/UserInteraction.h"
#include "app/Version.h"
#include "app/settings/SettingsStore.h"
#include "binding/BindingTexts.h"
#include "binding/FieldBinding.h"
#include "binding/RecordScript.h"
#include "binding/RowListScripts.h"
#include "binding/ScriptExecution.h"
#include "binding/ValueText.h"
#include "cli/CheckQuests.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Profiles.h"
#include "db/Query.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <cstdio>

using namespace orv;
using namespace orv::binding;

namespace {

enum Exit { Ok = 0, Failure = 1, Usage = 2 };

const char* const kHelp =
    "Usage:\n"
    "  orvane-cli [connection options] script --table T --key K [--key2 K2]\n"
    "                                         [--style replace|delete-insert|update]\n"
    "  orvane-cli [connection options] script --table T --key-column C --key K --full\n"
    "  orvane-cli [connection options] execute FILE\n"
    "  orvane-cli [connection options] check-quests (--all | ID ...) [--format text|json]\n"
    "  orvane-cli --help\n"
    "\n"
    "Commands:\n"
    "  script    Prints the single-record script of one row of T exactly as the editor builds\n"
    "            it when every column has an editor holding the stored value: REPLACE (the\n"
    "            default), DELETE/INSERT, or the UPDATE of the changed columns, which is empty\n"
    "            for a row nobody changed. Tables without REPLACE and UPDATE forms always get\n"
    "            DELETE/INSERT. Two-key tables (loot, vendor, trainer, waypoints,\n"
    "            enchantments) need --key2 for the second key column.\n"
    "            With --full it prints the full script of key column C = K instead: a DELETE\n"
    "            of every row of that key followed by an INSERT of the rows now stored.\n"
    "  execute   Runs the script FILE (\"-\" reads standard input; UTF-8 text) in one\n"
    "            transaction, statement by statement, split at every \";\" outside quotes,\n"
    "            backquoted names and comments. On the first failing statement everything\n"
    "            is rolled back (tables without transactions, e.g. MyISAM, keep the effect\n"
    "            of the statements before it). An executed script is appended to the script\n"
    "            log Log_1_2_51.sql beside the program, or in the per-user data folder when\n"
    "            the program folder is not writable.\n"
    "%1"
    "\n"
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
    "variable ORVANE_DB_PASSWORD or, when that is not set, from the stored profile.\n"
    "\n"
    "Exit status: 0 success, 1 database or script error (the server's text on standard\n"
    "error), 2 bad usage; check-quests has its own (above).\n";

void out(const QString& text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
}

void err(const QString& text)
{
    const QByteArray b = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
}

struct UsageError {
    QString text;
};

// What the core tells the user (a damaged settings file, for one) goes to standard error; the
// command line asks nothing, so questions take the recording answers.
class StderrInteraction : public RecordingInteraction {
public:
    void information(const QString& text) override { err(QStringLiteral("orvane-cli: ") + text); }
    void warning(const QString& text) override { err(QStringLiteral("orvane-cli: warning: ") + text); }
    void error(const QString& text) override { err(QStringLiteral("orvane-cli: error: ") + text); }
};

db::ConnectParams connectParams(const QCommandLineParser& p, QString* charactersDb)
{
    try {
        const app::ConnectOptions o = app::connectOptions([&p](const QString& name) -> std::optional<QString> {
            return p.isSet(name) ? std::optional<QString>(p.value(name)) : std::nullopt;
        });
        *charactersDb = o.charactersDatabase;
        return o.params;
    } catch (const OrvError& e) {
        throw UsageError{e.text()};
    }
}

SqlSyntaxStyle styleOf(const QString& text)
{
    if (text == QLatin1String("replace"))
        return SqlSyntaxStyle::Replace;
    if (text == QLatin1String("delete-insert"))
        return SqlSyntaxStyle::DeleteInsert;
    if (text == QLatin1String("update"))
        return SqlSyntaxStyle::Update;
    throw UsageError{QStringLiteral("--style must be replace, delete-insert or update.")};
}

// The table of a name as the editor writes it: the characters database's tables qualified.
TableRef tableNamed(const QString& table, const QString& charactersDb)
{
    if (const TableAlias* a = findAliasOfTable(table))
        return tableOf(*a, charactersDb);
    return {QString(), table};
}

int scriptCommand(const QCommandLineParser& p)
{
    const QString table = p.value(QStringLiteral("table"));
    if (table.isEmpty())
        throw UsageError{QStringLiteral("script needs --table.")};
    if (!p.isSet(QStringLiteral("key")))
        throw UsageError{QStringLiteral("script needs --key.")};
    const QString key = p.value(QStringLiteral("key"));
    if (!isNumericText(key))
        throw UsageError{QStringLiteral("--key must be a number.")};
    const bool full = p.isSet(QStringLiteral("full"));
    if (full && (p.isSet(QStringLiteral("key2")) || p.isSet(QStringLiteral("style"))))
        throw UsageError{QStringLiteral("--full takes no --key2 or --style.")};
    if (!full && p.isSet(QStringLiteral("key-column")))
        throw UsageError{QStringLiteral("--key-column belongs to --full.")};

    const TableAlias* alias = findAliasOfTable(table);
    QStringList keys{key};
    SqlSyntaxStyle style = SqlSyntaxStyle::Replace;
    if (full) {
        if (p.value(QStringLiteral("key-column")).isEmpty())
            throw UsageError{QStringLiteral("--full needs --key-column.")};
    } else {
        if (!alias || alias->styles == RecordStyles::None)
            throw UsageError{QStringLiteral("The table %1 has no single-record script; use --full with --key-column.").arg(table)};
        if (alias->keyColumns.size() > 1) {
            if (!p.isSet(QStringLiteral("key2")))
                throw UsageError{QStringLiteral("The table %1 has two key columns (%2): --key2 is needed.")
                                     .arg(alias->table, alias->keyColumns.join(QStringLiteral(", ")))};
            keys << p.value(QStringLiteral("key2"));
            if (!isNumericText(keys.last()))
                throw UsageError{QStringLiteral("--key2 must be a number.")};
        } else if (p.isSet(QStringLiteral("key2"))) {
            throw UsageError{QStringLiteral("The table %1 has one key column.").arg(alias->table)};
        }
        if (p.isSet(QStringLiteral("style")))
            style = styleOf(p.value(QStringLiteral("style")));
    }

    QString charactersDb;
    const db::ConnectParams params = connectParams(p, &charactersDb);
    db::Connection conn;
    conn.open(params);

    if (full) {
        out(buildFullScriptFromTable(conn, tableNamed(table, charactersDb), p.value(QStringLiteral("key-column")), key));
        return Ok;
    }
    const TableRef t = tableOf(*alias, charactersDb);
    db::Query row(conn, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(t.sql(), keyCondition(*alias, keys)));
    if (!row.next()) {
        err(QStringLiteral("There is no row of %1 where %2.").arg(alias->table, keyCondition(*alias, keys)));
        return Failure;
    }
    MapEditorSet editors;
    for (const QString& f : row.fieldNames())
        editors.addText(QStringLiteral("ed") + alias->alias + f, QString(), EditorKind::Memo);
    loadRecordIntoEditors(row, editors, alias->alias);
    const BuiltScript s = buildRecordScript(conn, editors, alias->alias, style, keys, charactersDb);
    for (const QString& w : s.warnings)
        err(w);
    out(s.script);
    return Ok;
}

int executeCommand(const QCommandLineParser& p, const QStringList& positional)
{
    if (positional.size() != 2)
        throw UsageError{QStringLiteral("execute needs exactly one FILE.")};
    const QString path = positional.at(1);
    QString charactersDb;
    const db::ConnectParams params = connectParams(p, &charactersDb);
    QFile f;
    bool opened = false;
    if (path == QLatin1String("-"))
        opened = f.open(stdin, QIODevice::ReadOnly);
    else {
        f.setFileName(path);
        opened = f.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        err(QStringLiteral("%1: %2").arg(path, f.errorString()));
        return Failure;
    }
    const QByteArray bytes = f.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString script = decoder.decode(bytes);
    if (decoder.hasError()) {
        err(QStringLiteral("%1 is not UTF-8 text; nothing was executed.").arg(path));
        return Failure;
    }

    db::Connection conn;
    conn.open(params);
    const ExecuteResult r = executeScript(conn, script, ScriptLog());
    if (!r.ok) {
        err(r.logText);
        return Failure;
    }
    out(r.logText + QLatin1Char('\n'));
    if (!r.scriptLog.ok) {
        err(r.scriptLog.error);
        return Failure;
    }
    if (r.scriptLog.fallback)
        err(texts::scriptLogElsewhere(r.scriptLog.path));
    return Ok;
}

int run(const QStringList& args)
{
    for (const QString& a : args.mid(1)) {
        if (app::isPasswordArgument(a))
            throw UsageError{QStringLiteral("The password is never taken from the command line: "
                                            "set ORVANE_DB_PASSWORD or use --profile.")};
    }
    QCommandLineParser p;
    p.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    p.addOptions({
        {QStringLiteral("help"), QStringLiteral("Shows the help.")},
        {QStringLiteral("host"), QString(), QStringLiteral("H")},
        {QStringLiteral("port"), QString(), QStringLiteral("P")},
        {QStringLiteral("user"), QString(), QStringLiteral("U")},
        {QStringLiteral("database"), QString(), QStringLiteral("D")},
        {QStringLiteral("characters-database"), QString(), QStringLiteral("D")},
        {QStringLiteral("charset"), QString(), QStringLiteral("C")},
        {QStringLiteral("profile"), QString(), QStringLiteral("NAME")},
        {QStringLiteral("table"), QString(), QStringLiteral("T")},
        {QStringLiteral("key"), QString(), QStringLiteral("K")},
        {QStringLiteral("key2"), QString(), QStringLiteral("K2")},
        {QStringLiteral("key-column"), QString(), QStringLiteral("C")},
        {QStringLiteral("style"), QString(), QStringLiteral("S")},
        {QStringLiteral("full"), QString()},
        {QStringLiteral("all"), QString()},
        {QStringLiteral("format"), QString(), QStringLiteral("F")},
        {QStringLiteral("dbc-dir"), QString(), QStringLiteral("DIR")},
    });
    if (!p.parse(args))
        throw UsageError{p.errorText()};
    if (p.isSet(QStringLiteral("help"))) {
        out(QString::fromUtf8(kHelp).arg(QString::fromUtf8(cli::kCheckQuestsHelp)));
        return Ok;
    }
    const QStringList positional = p.positionalArguments();
    if (positional.isEmpty())
        throw UsageError{QStringLiteral("No command given.")};
    const QString command = positional.first();
    if (command == QLatin1String("script")) {
        if (positional.size() != 1)
            throw UsageError{QStringLiteral("script takes no further arguments.")};
        return scriptCommand(p);
    }
    if (command == QLatin1String("execute"))
        return executeCommand(p, positional);
    if (command == QLatin1String("check-quests")) {
        QString charactersDb;
        const db::ConnectParams params = connectParams(p, &charactersDb);
        return cli::runCheckQuests(params, {p.isSet(QStringLiteral("all")), positional.mid(1),
                                            p.value(QStringLiteral("format")), p.value(QStringLiteral("dbc-dir"))});
    }
    throw UsageError{QStringLiteral("Unknown command \"%1\".").arg(command)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationVersion(app::versionText());
    static StderrInteraction messages;   // outlives every user of the interaction
    setInteraction(&messages);
    try {
        return run(QCoreApplication::arguments());
    } catch (const UsageError& e) {
        err(QStringLiteral("orvane-cli: ") + e.text);
        err(QStringLiteral("Try 'orvane-cli --help'."));
        return Usage;
    } catch (const db::DbError& e) {
        err(e.text());
        return Failure;
    } catch (const OrvError& e) {
        err(e.text());
        return Failure;
    } catch (const std::exception& e) {
        err(QString::fromUtf8(e.what()));
        return Failure;
    }
}
