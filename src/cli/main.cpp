// orvane-cli: the editor's script building and execution for files and pipelines, on the same
// core code as the editor (field binding, record templates, full scripts, splitter,
// transaction and script log).
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "base/Version.h"
#include "settings/SettingsStore.h"
#include "binding/BindingTexts.h"
#include "binding/FieldBinding.h"
#include "binding/Journal.h"
#include "binding/RecordScript.h"
#include "binding/RowListScripts.h"
#include "binding/PreImage.h"
#include "binding/RecordModel.h"
#include "binding/ScriptExecution.h"
#include "binding/Undo.h"
#include "binding/ValueText.h"
#include "cli/CheckQuests.h"
#include "cli/CheckWorld.h"
#include "db/Connection.h"
#include "db/ConnectionOptions.h"
#include "db/DbError.h"
#include "db/Query.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

using namespace orv;
using namespace orv::binding;

namespace {

// Process exit statuses shared by every command except check-quests and check, which return their
// own. These values are documented in the help text below.
enum Exit { Ok = 0, Failure = 1, Usage = 2, CommittedWithWarning = 3, FailedNotRestored = 4 };

// `%1`, `%2` and `%3` are filled by `run` with the check-quests help, the connection options help
// and the check help, in that order of numbers. This is why `%3` appears before `%2` in the text.
const char* const kHelp = "Usage:\n"
                          "  orvane-cli [connection options] script --table T --key K [--key2 K2]\n"
                          "                                         [--style replace|delete-insert|update]\n"
                          "  orvane-cli [connection options] script --table T --key-column C --key K --full\n"
                          "  orvane-cli [connection options] execute [--allow-transaction-end] [--allow-unsafe] FILE\n"
                          "  orvane-cli [connection options] undo [--show]\n"
                          "  orvane-cli [connection options] recover\n"
                          "  orvane-cli [connection options] check-quests (--all | ID ...) [--format text|json]\n"
                          "  orvane-cli [connection options] check [--kind KIND|all] [--format text|json]\n"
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
                          "%3"
                          "\n"
                          "Other options:\n"
                          "  --read-timeout S           seconds to wait for an answer of the server before\n"
                          "                             the connection counts as lost (default 60)\n"
                          "  --write-timeout S          seconds to wait while sending to the server (default 60)\n"
                          "\n"
                          "%2"
                          "\n"
                          "Exit status: 0 success; 1 database or script error, or a script refused (the text on\n"
                          "standard error; for execute and undo: nothing of the script stays applied, checked\n"
                          "by comparing every table it wrote with its state before); 2 bad usage or could not\n"
                          "run (a script file missing, unreadable or not UTF-8); 3 the script was executed and\n"
                          "committed, but the script log or its undo data could not be written (a warning on\n"
                          "standard error; do not run it again); 4 execute or undo failed and changes of the\n"
                          "script stay (standard error names the tables and their engine, and the journal that\n"
                          "restores them at the next start); check-quests and check have their own (above).\n";

// Standard output carries only command results (scripts, log text). Each write is flushed at once
// so that it comes before any later standard error text when both go to one terminal.
void out(const QString& text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
}

// Each call writes one message line to standard error, adding the newline itself.
void err(const QString& text)
{
    const QByteArray b = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
}

using UsageError = db::CommandLineError;

// What the core tells the user (a damaged settings file, for one) goes to standard error; the
// command line asks nothing, so questions take the recording answers.
class StderrInteraction : public RecordingInteraction {
public:
    // Each message kind gets its own prefix, so scripts can tell warnings and errors apart on
    // standard error.
    void information(const QString& text) override { err(QStringLiteral("orvane-cli: ") + text); }
    void warning(const QString& text) override { err(QStringLiteral("orvane-cli: warning: ") + text); }
    void error(const QString& text) override { err(QStringLiteral("orvane-cli: error: ") + text); }
};

// Builds connection parameters from the shared connection options and the settings store, and
// hands back the characters database name through `charactersDb`. The timeout options override the
// values from there.
db::ConnectParams connectParams(const QCommandLineParser& p, QString* charactersDb)
{
    db::CommandLineConnection c = db::connectionFromOptions(p, settings::store());
    *charactersDb = c.charactersDatabase;
    db::ConnectParams params = c.params;
    // The same check is applied to both timeouts by pointing at the field to overwrite.
    for (const auto& [option, target] : {std::pair{QStringLiteral("read-timeout"), &params.readTimeout},
                                         std::pair{QStringLiteral("write-timeout"), &params.writeTimeout}}) {
        if (!p.isSet(option))
            continue;
        bool ok = false;
        const int seconds = p.value(option).toInt(&ok);
        // Accepts 1 to 86400 seconds. For example, "90" sets 90; "0", "-5", "1.5" and "100000" are
        // usage errors (exit 2).
        if (!ok || seconds <= 0 || seconds > 86400)
            throw UsageError{QStringLiteral("--%1 needs a number of seconds.").arg(option)};
        *target = seconds;
    }
    return params;
}

// Set from the signal handler and read both by the watcher thread and, through
// `ExecuteOptions::cancel`, by the script execution itself.
std::atomic<bool> g_cancel{false};

// Only stores into a lock-free atomic. All real work is left to the watcher thread, because the
// signal context allows little else.
extern "C" void onSignal(int)
{
    g_cancel.store(true);
}

// Ctrl-C and SIGTERM cancel a run like the editor's Cancel: the running statement is
// interrupted from a side connection, and what ran is undone.
class CancelOnSignal {
public:
    // While an instance lives, a watcher thread checks the flag every 50 ms. On the first signal
    // it calls `cancelRunning` once for the connection with the given thread id; later signals
    // send nothing more.
    CancelOnSignal(const db::ConnectParams& params, unsigned long threadId)
    {
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        m_watcher = std::thread([this, params, threadId] {
            bool sent = false;
            while (!m_done.load()) {
                if (g_cancel.load() && !sent) {
                    sent = true;
                    cancelRunning(params, threadId);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    // Stops and joins the watcher, so the thread never outlives the `this` it captured or the run
    // it watches.
    ~CancelOnSignal()
    {
        m_done = true;
        m_watcher.join();
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_watcher;
};

// What interrupted executions left on this server and database is restored first. Returns
// false when something could not be restored (nothing else may run then).
bool recoverInterrupted(db::Connection& conn, bool* found = nullptr)
{
    // Lists the unfinished journals that belong to this connection's server and current database.
    const std::vector<JournalEntry> left =
        unfinishedJournals(QString(), serverName(conn.params()), currentDatabase(conn));
    if (found)
        *found = !left.empty();
    bool ok = true;
    for (const JournalEntry& e : left) {
        const RecoveryResult r = recoverJournal(conn, e);
        err(QStringLiteral("orvane-cli: ") + r.message);
        // Every entry is tried and reported, even after one fails; the result is false if any of
        // them failed.
        ok = ok && r.ok;
    }
    return ok;
}

// Maps `--style` text to a script style; the match is exact and case-sensitive, and anything else
// is a usage error.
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
    // A table without an editor alias is used as named, unqualified.
    if (const TableAlias* a = findAliasOfTable(table))
        return tableOf(*a, charactersDb);
    return {QString(), table};
}

// Validates every option before connecting, so usage errors exit with 2 without touching the
// server. It then prints either the full script of one key column or the single-record script of
// one row.
int scriptCommand(const QCommandLineParser& p)
{
    const QString table = p.value(QStringLiteral("table"));
    if (table.isEmpty())
        throw UsageError{QStringLiteral("script needs --table.")};
    if (!p.isSet(QStringLiteral("key")))
        throw UsageError{QStringLiteral("script needs --key.")};
    const QString key = p.value(QStringLiteral("key"));
    if (!isSqlNumber(key))
        throw UsageError{QStringLiteral("--key must be a number.")};
    const bool full = p.isSet(QStringLiteral("full"));
    // `--full` and the single-record options exclude each other in both directions, so a mixed
    // command line is never partly honoured.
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
        // The single-record script needs an editor alias that has at least one record style; any
        // other table can only use `--full`.
        if (!alias || alias->styles == RecordStyles::None)
            throw UsageError{
                QStringLiteral("The table %1 has no single-record script; use --full with --key-column.").arg(table)};
        // For two-key tables both keys must be numbers. For example, `--key 5 --key2 7` makes
        // `keys` {"5", "7"} for `keyCondition`.
        if (alias->keyColumns.size() > 1) {
            if (!p.isSet(QStringLiteral("key2")))
                throw UsageError{QStringLiteral("The table %1 has two key columns (%2): --key2 is needed.")
                                     .arg(alias->table, alias->keyColumns.join(QStringLiteral(", ")))};
            keys << p.value(QStringLiteral("key2"));
            if (!isSqlNumber(keys.last()))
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
        // `--full` skips the alias checks and works on any table name, qualified through
        // `tableNamed` like the editor does.
        out(buildFullScriptFromTable(conn, tableNamed(table, charactersDb), p.value(QStringLiteral("key-column")),
                                     key));
        return Ok;
    }
    const TableRef t = tableOf(*alias, charactersDb);
    // Reads the whole row so that every column can be loaded into an editor below.
    db::Query row(conn, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(t.sql(), keyCondition(*alias, keys)));
    // A key with no row is a failed run (exit 1), not a usage error.
    if (!row.next()) {
        err(QStringLiteral("There is no row of %1 where %2.").arg(alias->table, keyCondition(*alias, keys)));
        return Failure;
    }
    // One memo editor per column, named "ed" + alias + column, is what makes the script match the
    // editor's when every column has an editor holding the stored value.
    RecordModel editors;
    for (const QString& f : row.fieldNames())
        editors.addText(QStringLiteral("ed") + alias->alias + f, QString(), EditorKind::Memo);
    loadRecordIntoEditors(row, editors, alias->alias);
    // Warnings go to standard error, so redirected standard output holds only the script.
    const BuiltScript s = buildRecordScript(conn, editors, alias->alias, style, keys, charactersDb);
    for (const QString& w : s.warnings)
        err(w);
    out(s.script);
    return Ok;
}

// Reads and decodes the whole script before connecting; problems there give exit 2 with nothing
// executed. It then recovers interrupted runs, executes the script in one transaction, and maps
// the result onto the exit statuses.
int executeCommand(const QCommandLineParser& p, const QStringList& positional)
{
    // The positional list still starts with the word "execute", so exactly one file means a size
    // of 2.
    if (positional.size() != 2)
        throw UsageError{QStringLiteral("execute needs exactly one FILE.")};
    const QString path = positional.at(1);
    QString charactersDb;
    const db::ConnectParams params = connectParams(p, &charactersDb);
    QFile f;
    bool opened = false;
    // "-" reads standard input through the already open `stdin`.
    if (path == QLatin1String("-"))
        opened = f.open(stdin, QIODevice::ReadOnly);
    else {
        f.setFileName(path);
        opened = f.open(QIODevice::ReadOnly);
    }
    // A script that cannot be read is a run that could not start (exit 2), not a failed one.
    if (!opened) {
        err(QStringLiteral("orvane-cli: %1: %2; nothing was executed.").arg(path, f.errorString()));
        return Usage;
    }
    const QByteArray bytes = f.readAll();
    // A read that fails partway is treated like an unreadable file, so a truncated script is never
    // executed.
    if (f.error() != QFileDevice::NoError) {
        err(QStringLiteral("orvane-cli: %1: %2; nothing was executed.").arg(path, f.errorString()));
        return Usage;
    }
    // The whole buffer is decoded in one call, so `hasError` covers every byte. A single invalid
    // UTF-8 sequence anywhere rejects the file with exit 2.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString script = decoder.decode(bytes);
    if (decoder.hasError()) {
        err(QStringLiteral("orvane-cli: %1 is not UTF-8 text; nothing was executed.").arg(path));
        return Usage;
    }

    // Planned before connecting; `plan.ending` holds the statements that end a transaction, and it
    // is used both for the warning and for the refusal hint.
    const ScriptPlan plan = planScript(script);
    const bool allowEnd = p.isSet(QStringLiteral("allow-transaction-end"));
    const bool allowUnsafe = p.isSet(QStringLiteral("allow-unsafe"));
    db::Connection conn;
    conn.open(params);
    // Interrupted executions must be restored first; if that fails, nothing of this script runs
    // and the exit status is 1.
    if (!recoverInterrupted(conn))
        return Failure;
    ExecuteOptions options;
    options.allowTransactionEnd = allowEnd;
    options.allowUnsafe = allowUnsafe;
    options.cancel = &g_cancel;
    options.status = [](const QString& text) { err(QStringLiteral("orvane-cli: ") + text); };
    // Warns only when ending the transaction was allowed. Without the option, the refusal hint
    // below covers it.
    if (!plan.ending.isEmpty() && allowEnd)
        err(texts::endsTransactionWarning(plan.describe(plan.ending)));
    ExecuteResult r;
    {
        // The scope limits signal cancellation to `executeScript`; the watcher is joined before
        // any result is reported.
        const CancelOnSignal signals(conn.params(), conn.threadId());
        r = executeScript(conn, script, ScriptLog(), options);
    }
    // A refused script never ran. The hint names `--allow-transaction-end` when the plan ends a
    // transaction and it was not given, and `--allow-unsafe` otherwise.
    if (r.refused) {
        err(r.logText);
        if (!plan.ending.isEmpty() && !allowEnd)
            err(QStringLiteral("Give --allow-transaction-end to execute it anyway."));
        else
            err(QStringLiteral("Give --allow-unsafe to execute it without that safety."));
        return Failure;
    }
    if (!r.ok) {
        err(r.logText);
        if (r.statements > 0 && !r.remaining.isEmpty())
            err(QStringLiteral("Changes of the script stay in: ") + r.remaining.join(QLatin1String("; ")));
        // Exit 4 only when statements ran and either restoring failed or tables remain changed.
        // For example, a failure at the third statement with a failed restore gives 4; a failure
        // before any statement counted gives 1.
        const bool remains =
            r.statements > 0 && (r.restore == ExecuteResult::Restore::Failed || !r.remaining.isEmpty());
        return remains ? FailedNotRestored : Failure;
    }
    // From here on the script is committed.
    out(r.logText + QLatin1Char('\n'));
    // The script is committed from here on: nothing below may report a failure, only warn.
    int status = Ok;
    // A script log that could not be written is a warning with exit 3; a log written to a fallback
    // place only gets a note with its path, and the status stays 0.
    if (!r.scriptLog.ok) {
        err(QStringLiteral("warning: ") + r.scriptLog.error);
        status = CommittedWithWarning;
    } else if (r.scriptLog.fallback) {
        err(texts::scriptLogElsewhere(r.scriptLog.path));
    }
    if (!r.undoError.isEmpty()) {
        err(QStringLiteral("warning: ") + r.undoError);
        status = CommittedWithWarning;
    }
    return status;
}

// Finds the newest undo entry in the script log, prints its inverse script, and applies it unless
// `--show` is given. Applying uses the same recovery, cancellation and exit-status rules as
// execute.
int undoCommand(const QCommandLineParser& p, const QStringList& positional)
{
    if (positional.size() != 1)
        throw UsageError{QStringLiteral("undo takes no further arguments.")};
    QString charactersDb;
    // Connection options are checked even with `--show`, so a bad timeout is a usage error there
    // too.
    const db::ConnectParams params = connectParams(p, &charactersDb);
    const ScriptLog log;
    // An empty script log or one with no undo entry gives exit 1, not 2.
    const std::optional<LastUndo> last = lastUndo(log);
    if (!last) {
        err(texts::undoNothing());
        return Failure;
    }
    const UndoEntry* entry = &last->entry;
    const UndoStore& store = last->store;
    // A damaged entry is reported and never applied.
    if (!entry->damaged.isEmpty()) {
        err(entry->damaged);
        return Failure;
    }
    // The header and the inverse script are printed before connecting, so `--show` stops right
    // after them without any connection.
    out(QStringLiteral("-- Undo of the script executed at %1 on %2 / %3:\n")
            .arg(entry->when.toString(Qt::ISODate), entry->server, entry->database));
    out(entry->inverse());
    if (p.isSet(QStringLiteral("show")))
        return Ok;
    db::Connection conn;
    conn.open(params);
    if (!recoverInterrupted(conn))
        return Failure;
    UndoResult r;
    {
        const CancelOnSignal signals(conn.params(), conn.threadId());
        r = applyUndo(conn, *entry, store, log);
    }
    // Same rule as execute: exit 4 only when undo statements ran and their changes were not all
    // reverted.
    if (!r.ok) {
        err(r.message);
        const bool remains = r.execution.statements > 0
            && (r.execution.restore == ExecuteResult::Restore::Failed || !r.execution.remaining.isEmpty());
        return remains ? FailedNotRestored : Failure;
    }
    out(r.message + QLatin1Char('\n'));
    // The undo is committed at this point, so a failed log write is only a warning with exit 3.
    if (!r.execution.scriptLog.ok) {
        err(QStringLiteral("warning: ") + r.execution.scriptLog.error);
        return CommittedWithWarning;
    }
    return Ok;
}

// Parses the options of every command in one parser, answers `--help`, and dispatches on the first
// positional argument. Each command checks only the options it uses.
int run(const QStringList& args)
{
    // Checked on the raw arguments, before the parser sees them.
    db::refusePasswordOption(args);
    QCommandLineParser p;
    // Options may follow positional arguments, as in "execute file.sql --allow-unsafe".
    p.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    p.addOptions({
        {QStringLiteral("help"), QStringLiteral("Shows the help.")},
        {QStringLiteral("table"), QString(), QStringLiteral("T")},
        {QStringLiteral("key"), QString(), QStringLiteral("K")},
        {QStringLiteral("key2"), QString(), QStringLiteral("K2")},
        {QStringLiteral("key-column"), QString(), QStringLiteral("C")},
        {QStringLiteral("style"), QString(), QStringLiteral("S")},
        {QStringLiteral("full"), QString()},
        {QStringLiteral("all"), QString()},
        {QStringLiteral("format"), QString(), QStringLiteral("F")},
        {QStringLiteral("dbc-dir"), QString(), QStringLiteral("DIR")},
        {QStringLiteral("kind"), QString(), QStringLiteral("KIND")},
        {QStringLiteral("read-timeout"), QString(), QStringLiteral("S")},
        {QStringLiteral("write-timeout"), QString(), QStringLiteral("S")},
        {QStringLiteral("allow-transaction-end"), QString()},
        {QStringLiteral("show"), QString()},
        {QStringLiteral("allow-unsafe"), QString()},
    });
    // The connection options come from the shared db code, the same code `connectParams` reads
    // them with.
    db::addConnectionOptions(p);
    if (!p.parse(args))
        throw UsageError{db::unknownOptionText(p, args)};
    // `--help` comes before any command check, so "orvane-cli --help execute" prints help and
    // exits 0.
    if (p.isSet(QStringLiteral("help"))) {
        out(QString::fromUtf8(kHelp).arg(QString::fromUtf8(cli::kCheckQuestsHelp),
                                         QString::fromUtf8(db::kConnectionOptionsHelp),
                                         QString::fromUtf8(cli::kCheckWorldHelp)));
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
    if (command == QLatin1String("undo"))
        return undoCommand(p, positional);
    if (command == QLatin1String("recover")) {
        if (positional.size() != 1)
            throw UsageError{QStringLiteral("recover takes no further arguments.")};
        QString charactersDb;
        const db::ConnectParams params = connectParams(p, &charactersDb);
        db::Connection conn;
        conn.open(params);
        bool found = false;
        const bool ok = recoverInterrupted(conn, &found);
        if (!found)
            out(QStringLiteral("No interrupted execution to recover.\n"));
        return ok ? Ok : Failure;
    }
    // The quest ids are the positional arguments after the command word; `runCheckQuests` itself
    // checks them together with `--all` and `--format`.
    if (command == QLatin1String("check-quests")) {
        QString charactersDb;
        const db::ConnectParams params = connectParams(p, &charactersDb);
        return cli::runCheckQuests(params,
                                   {p.isSet(QStringLiteral("all")), positional.mid(1),
                                    p.value(QStringLiteral("format")), p.value(QStringLiteral("dbc-dir"))});
    }
    // `check` takes only options; its kinds come from `--kind`.
    if (command == QLatin1String("check")) {
        if (positional.size() != 1)
            throw UsageError{QStringLiteral("check takes no further arguments.")};
        QString charactersDb;
        const db::ConnectParams params = connectParams(p, &charactersDb);
        return cli::runCheckWorld(
            params,
            {p.value(QStringLiteral("kind")), p.value(QStringLiteral("format")), p.value(QStringLiteral("dbc-dir"))});
    }
    // The word is not repeated: it may be a password typed in the wrong place.
    throw UsageError{
        QStringLiteral("Unknown command (the commands are script, execute, undo, recover, check-quests and check).")};
}

} // namespace

// Sets up the core application, sends core messages to standard error, and turns any exception
// escaping `run` into an exit status with its text on standard error.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationVersion(base::versionText());
    // Static, so it stays valid for any core code that still reports through the interaction after
    // `run` returns.
    static StderrInteraction messages; // outlives every user of the interaction
    setInteraction(&messages);
    // Usage errors exit with 2 and a hint about `--help`. Database, core and standard library
    // errors exit with 1 and print their text.
    try {
        return run(QCoreApplication::arguments());
    } catch (const UsageError& e) {
        err(QStringLiteral("orvane-cli: ") + e.text());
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
