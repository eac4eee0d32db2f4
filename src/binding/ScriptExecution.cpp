#include "binding/ScriptExecution.h"
#include <QElapsedTimer>
#include "base/HourGlass.h"
#include "base/Version.h"
#include "binding/BindingTexts.h"
#include "binding/PreImage.h"
#include "binding/Journal.h"
#include "binding/ScriptSplitter.h"
#include "binding/Undo.h"
#include "base/OrvError.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ScriptBatch.h"
#include "db/StatementRows.h"
#include "settings/AppSettings.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QDeadlineTimer>
#include <QSet>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace orv::binding {

ScriptLog::ScriptLog(const QString& programDir)
    : m_programDir(programDir.isEmpty() ? settings::scriptLogDir() : programDir)
{ }

QString ScriptLog::fileName()
{
    return QStringLiteral("Log_%1_%2_%3.sql")
        .arg(base::kVersionMajor)
        .arg(base::kVersionMinor)
        .arg(base::kVersionRelease);
}

QString ScriptLog::primaryPath() const
{
    return QDir(m_programDir).filePath(fileName());
}

QString ScriptLog::fallbackPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(fileName());
}

QByteArray ScriptLog::block(const QString& script, const QString& when)
{
    QString text;
    text.reserve(script.size() + script.size() / 16 + 64);
    text += QLatin1String("-- ");
    text += when;
    text += QLatin1String("\r\n");
    // The script's lines, each ended by CR LF whatever line ends it had.
    const qsizetype n = script.size();
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        text += QStringView(script).mid(lineStart, i - lineStart);
        text += QLatin1String("\r\n");
        if (c == QLatin1Char('\r') && i + 1 < n && script.at(i + 1) == QLatin1Char('\n'))
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < n) {
        text += QStringView(script).mid(lineStart);
        text += QLatin1String("\r\n");
    }
    return text.toUtf8();
}

namespace {

// Appends `data` to `path` in one write. Returns an empty text or the reason of the failure;
// *opened tells whether the file could be opened at all.
QString appendTo(const QString& path, const QByteArray& data, bool* opened)
{
    QFile f(path);
    *opened = f.open(QIODevice::WriteOnly | QIODevice::Append);
    if (!*opened)
        return f.errorString();
    // The scripts hold the data they wrote: a new log is the user's alone.
    if (f.size() == 0)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(data) != data.size() || !f.flush())
        return f.errorString();
    f.close();
    if (f.error() != QFileDevice::NoError)
        return f.errorString();
    return QString();
}

} // namespace

ScriptLog::Result ScriptLog::append(const QString& script) const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const QString when = locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(now.time(), QLocale::LongFormat);
    const QByteArray data = block(script, when);

    Result r;
    r.path = primaryPath();
    bool opened = false;
    QString error = appendTo(r.path, data, &opened);
    if (error.isEmpty()) {
        r.ok = true;
        return r;
    }
    if (opened) {
        // The file was opened but the write failed: writing the block elsewhere would only
        // scatter the log, so the failure is reported.
        r.error = texts::scriptLogFailed(r.path, error);
        return r;
    }
    r.path = fallbackPath();
    r.fallback = true;
    QDir().mkpath(QFileInfo(r.path).absolutePath());
    error = appendTo(r.path, data, &opened);
    if (error.isEmpty())
        r.ok = true;
    else
        r.error = texts::scriptLogFailed(r.path, error);
    return r;
}

namespace {

// Errors of the client library that mean the connection is gone.
bool isConnectionLost(unsigned code)
{
    return code == 2006 /* server has gone away */ || code == 2013           /* lost connection */
        || code == 2055 /* lost connection (system error) */ || code == 1927 /* connection killed */
        || code == 4031 /* disconnected by server for inactivity */;
}

struct Cancelled { };

QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
}

// Opens a new connection with the parameters of a lost one, waiting up to `seconds` for the
// server to answer; the lost session is ended first, so its last statement cannot run after
// the restore (and its table locks are released).
std::unique_ptr<db::Connection> reopen(const db::ConnectParams& params, unsigned long oldThread, int seconds)
{
    QDeadlineTimer deadline(qint64(qMax(1, seconds)) * 1000);
    QString lastError;
    while (true) {
        try {
            auto fresh = std::make_unique<db::Connection>();
            db::ConnectParams p = params;
            p.connectTimeout = qMin(p.connectTimeout, qMax(1, int(deadline.remainingTime() / 1000)));
            fresh->open(p);
            endSession(*fresh, oldThread, qMax(1, int(deadline.remainingTime() / 1000)));
            return fresh;
        } catch (const db::DbError& e) {
            lastError = e.text();
        }
        if (deadline.hasExpired())
            throw db::DbError(lastError);
        QThread::msleep(200);
    }
}

// DDL among the statements that end the transaction: their own effect is never undone.
bool changesDefinitions(const AnalysedStatement& s)
{
    for (const char* w : {"ALTER", "CREATE", "DROP", "RENAME", "TRUNCATE", "GRANT", "REVOKE", "INSTALL", "UNINSTALL",
                          "LOAD", "REPAIR", "OPTIMIZE"})
        if (s.keyword == QLatin1String(w))
            return true;
    return false;
}

// Under LOCK TABLES the server reports a table the script names but that does not exist as
// "not locked": the user is told the real cause.
QString notLockedCause(db::Connection& conn, const QString& error, const QString& database)
{
    const qsizetype from = error.indexOf(QLatin1Char('\''));
    const qsizetype to = from < 0 ? -1 : error.indexOf(QLatin1Char('\''), from + 1);
    if (to < 0)
        return error;
    const QString table = error.mid(from + 1, to - from - 1);
    try {
        db::Query q(
            conn,
            QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = %1 AND TABLE_NAME = %2")
                .arg(db::stringLiteral(database), db::stringLiteral(table)));
        if (q.next() && q.toInt64(0) == 0)
            return QStringLiteral("Table '%1.%2' doesn't exist").arg(database, table);
    } catch (const db::DbError&) { }
    return error;
}

QString saveRestoreScript(const ScriptLog& log, const QString& restore)
{
    QDir dir(QFileInfo(log.primaryPath()).absolutePath());
    QString path = dir.filePath(QStringLiteral("Restore_%1.sql").arg(stamp()));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        path = QDir(QFileInfo(ScriptLog::fallbackPath()).absolutePath()).filePath(QFileInfo(path).fileName());
        QDir().mkpath(QFileInfo(path).absolutePath());
        f.setFileName(path);
        f.open(QIODevice::WriteOnly);
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray data = restore.toUtf8();
    if (f.isOpen() && f.write(data) == data.size() && f.flush())
        return path;
    return QString();
}

} // namespace

bool cancelRunning(const db::ConnectParams& params, unsigned long threadId)
{
    if (threadId == 0)
        return false;
    try {
        db::ConnectParams p = params;
        p.connectTimeout = qMin(p.connectTimeout, 5);
        db::Connection side;
        side.open(p);
        side.exec(QStringLiteral("KILL QUERY %1").arg(threadId));
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

namespace {

// One execution: the script, what is kept of the tables it writes, and how its statements ended.
struct Run {
    Run(db::Connection& c, const QString& s, const ScriptLog& l, const ExecuteOptions& o)
        : conn(c), script(s), log(l), options(o)
    { }
    db::Connection& conn;
    const QString& script;
    const ScriptLog& log;
    const ExecuteOptions& options;
    ExecuteResult r;
    ScriptPlan plan;
    int total = 0;
    QByteArray encoded;
    std::vector<StatementSpan> spans;
    unsigned long threadId = 0;
    QString database;
    PreImage pre;
    bool protect = false;
    bool locked = false;
    std::unique_ptr<Journal> journal;
    // Multi-statement requests for the reads and the statements; off for a run that sends its
    // statements one by one.
    std::optional<db::MultiStatements> multi;
    // How the statements ended.
    QString error;
    unsigned errorCode = 0;
    bool failed = false;
    bool stoppedBetween = false; // cancelled before a statement, not inside one
    bool inCommit = false;

    ExecuteResult nothingRan(const QString& text, unsigned code)
    {
        r.logText = text;
        r.connectionLost = isConnectionLost(code);
        r.report << texts::nothingRan();
        r.logText += QLatin1String("\r\n") + r.report.join(QLatin1String("\r\n"));
        return r;
    }
    bool cancelAsked() const { return options.cancel && options.cancel->load(); }
    // The progress, told once per count of statements done.
    int reported = -1;
    void progress(int done)
    {
        if (options.progress && done != reported) {
            reported = done;
            options.progress(done, total);
        }
    }
    // The statements go many to a request only where everything they change is kept and a
    // failure restores it: a warning is known only once the request has ended, and the
    // statements after it in the same request ran too. A run without that safety sends them
    // one by one and stops at the statement that fails, as the server leaves it.
    bool batched() const { return options.compensate && plan.unknown.isEmpty() && r.unsafe.isEmpty(); }
};

// The plan, the refusals that need no server, and the script in the connection's character
// set. False when the run ends here (r says why).
bool planAndEncode(Run& run)
{
    ExecuteResult& r = run.r;
    run.plan = planScript(run.script);
    if (!run.plan.ending.isEmpty() && !run.options.allowTransactionEnd) {
        r.refused = true;
        r.logText = texts::endsTransactionRefused(run.plan.describe(run.plan.ending));
        return false;
    }
    if (!run.plan.unknown.isEmpty()) {
        r.notAnalysable = texts::notAnalysable(run.plan.describe(run.plan.unknown));
        r.unsafe = r.notAnalysable;
        if (!run.options.allowUnsafe) {
            r.refused = true;
            r.logText = texts::unsafeRefused(r.unsafe);
            return false;
        }
    }
    run.total = int(run.plan.statements.size());
    try {
        // In the connection's character set; a character it cannot carry stops the script
        // before anything is sent.
        run.encoded = run.conn.encode(run.script);
    } catch (const db::DbError& e) {
        r.logText = e.text() + QLatin1String("\r\n") + texts::nothingRan();
        return false;
    }
    run.spans = splitStatements(QByteArrayView(run.encoded));
    run.threadId = run.conn.threadId();
    return true;
}

// LOCK TABLES, saying so when another session makes the run wait.
void lockWithNotice(Run& run)
{
    std::atomic<bool> granted{false};
    std::thread notice;
    if (run.options.status)
        notice = std::thread([&] {
            for (int i = 0; i < 10 && !granted.load(); ++i)
                QThread::msleep(50);
            if (!granted.load())
                run.options.status(texts::waitingForLocks(run.options.lockWaitSeconds));
        });
    struct Join {
        std::atomic<bool>& g;
        std::thread& t;
        ~Join()
        {
            g = true;
            if (t.joinable())
                t.join();
        }
    } join{granted, notice};
    lockTables(run.conn, run.pre.lockStatement(), run.options.lockWaitSeconds);
}

// Under the lock: the pre-image read, the check of the caller, the journal. A text returned
// stops the run (refused).
QString lockAndKeep(Run& run)
{
    run.pre.createCopies(run.conn);
    try {
        run.locked = true;
        lockWithNotice(run);
        run.pre.capture(run.conn);
        run.conn.commit();
        if (run.options.checkUnderLock) {
            const QString refusal = run.options.checkUnderLock(run.conn);
            if (!refusal.isEmpty()) {
                unlockTables(run.conn);
                run.pre.dropCopies(run.conn);
                return refusal;
            }
        }
        run.journal =
            Journal::begin(run.options.journalDir, serverName(run.conn.params()), run.database, run.threadId, run.pre);
    } catch (...) {
        unlockTables(run.conn);
        run.pre.dropCopies(run.conn);
        throw;
    }
    return QString();
}

// Everything before the first statement: what the script can change, kept under the lock and
// journalled. A result when the run ends here.
std::optional<ExecuteResult> prepareRun(Run& run)
{
    ExecuteResult& r = run.r;
    run.protect = run.options.compensate && run.plan.unknown.isEmpty() && !run.spans.empty();
    run.database = run.conn.params().database;
    try {
        if (run.batched())
            run.multi.emplace(run.conn);
        run.database = currentDatabase(run.conn);
        if (run.protect) {
            run.pre = PreImage::prepare(run.conn, run.plan, run.options.limits, run.database);
            if (!run.pre.unsafe().isEmpty()) {
                r.unsafe = run.pre.unsafe();
                r.notAnalysable = texts::notAnalysable({run.pre.unsafe()});
                if (!run.options.allowUnsafe) {
                    r.refused = true;
                    r.logText = texts::unsafeRefused(r.unsafe);
                    return r;
                }
                run.protect = false;
                run.multi.reset();
            }
        }
        if (run.protect && !run.pre.empty()) {
            const QString refusal = lockAndKeep(run);
            if (!refusal.isEmpty()) {
                r.refused = true;
                r.logText = refusal;
                return r;
            }
        } else {
            run.protect = run.protect && !run.pre.empty();
        }
        if (run.options.checkUnderLock && !run.locked) {
            const QString refusal = run.options.checkUnderLock(run.conn);
            if (!refusal.isEmpty()) {
                r.refused = true;
                r.logText = refusal;
                return r;
            }
        }
    } catch (const db::DbError& e) {
        if (e.code() == 1205 /* lock wait timeout */)
            return run.nothingRan(
                e.text() + QLatin1String("\r\n") + texts::locksNotGranted(run.options.lockWaitSeconds), e.code());
        return run.nothingRan(e.text(), e.code());
    } catch (const OrvError& e) {
        return run.nothingRan(e.text(), 0);
    }
    return std::nullopt;
}

// The requests the statements go in. A statement that ends the transaction begins a request
// of its own, so it never runs after a statement of the same request that failed by a warning.
std::vector<std::pair<size_t, size_t>> requestsOf(Run& run)
{
    if (!run.batched()) {
        std::vector<std::pair<size_t, size_t>> one;
        for (size_t i = 0; i < run.spans.size(); ++i)
            one.emplace_back(i, i + 1);
        return one;
    }
    QSet<int> ending(run.plan.ending.begin(), run.plan.ending.end());
    return batchRanges(
        run.spans, db::batchLimit(run.conn, run.options.requestBytes),
        [](qsizetype n) { return db::batchedSize(n, true); }, [&ending](size_t i) { return ending.contains(int(i)); });
}

// Sends the statements [first, end): one request, or the statement alone as the server's own
// client would. A failing statement throws its error; r.statements counts up to it.
void sendRequest(Run& run, size_t first, size_t end)
{
    ExecuteResult& r = run.r;
    if (!run.batched()) {
        ++r.statements;
        const StatementSpan& sp = run.spans[first];
        run.conn.execScriptStatement(QByteArray::fromRawData(run.encoded.constData() + sp.begin, sp.length));
        const quint64 affected = db::lastExecAffectedRows(run.conn);
        if (affected != ~quint64(0))
            r.affectedRows += affected;
        return;
    }
    // The progress moves as the server answers each statement of the request.
    const int done = r.statements;
    std::function<void(int)> ran;
    if (run.options.progress)
        ran = [&run, done](int n) { run.progress(done + n); };
    const db::BatchOutcome o =
        db::runStatementBatch(run.conn, spanViews(run.encoded, run.spans, first, end), true, ran);
    r.affectedRows += o.affectedRows;
    if (o.failed < 0) {
        r.statements += int(end - first);
        return;
    }
    r.statements += o.failed + 1;
    // A connection lost after a warning still means the restore needs a new one.
    throw db::DbError(o.error, isConnectionLost(o.laterCode) ? o.laterCode : o.code);
}

// The statements and the commit; how they ended is left in run.
void runStatements(Run& run)
{
    if (run.spans.empty())
        return;
    ExecuteResult& r = run.r;
    QElapsedTimer runTimer;
    try {
        runTimer.start();
        if (!run.locked)
            run.conn.startTransaction();
        for (const auto& [first, end] : requestsOf(run)) {
            if (run.cancelAsked())
                throw Cancelled{};
            run.progress(r.statements);
            sendRequest(run, first, end);
        }
        if (run.cancelAsked())
            throw Cancelled{};
        run.inCommit = true;
        run.conn.commit();
        r.milliseconds = runTimer.elapsed();
        if (run.journal)
            run.journal->committed();
        run.progress(run.total);
    } catch (const db::DbError& e) {
        run.failed = true;
        run.error = e.text();
        run.errorCode = e.code();
        if (run.errorCode == 1100 /* table was not locked */ && run.locked)
            run.error = notLockedCause(run.conn, run.error, run.database);
        // A statement the Cancel interrupted ends with the server's "interrupted" warning
        // (or error); the run stops there as a cancel, not as a failing statement.
        if (run.cancelAsked() && !isConnectionLost(run.errorCode) && !run.inCommit) {
            run.stoppedBetween = true;
            run.error = texts::cancelled();
        }
    } catch (const Cancelled&) {
        run.failed = true;
        run.stoppedBetween = true;
        run.error = texts::cancelled();
    }
}

// After a failure of a protected run: the kept rows written back (on a new connection when
// the old one is gone) and checked.
void restoreKept(Run& run, bool ranEnding, const QStringList& definitions)
{
    ExecuteResult& r = run.r;
    PreImage& pre = run.pre;
    std::unique_ptr<db::Connection> fresh;
    db::Connection* target = &run.conn;
    try {
        if (r.connectionLost) {
            run.multi.reset();
            db::ConnectParams params = run.conn.params();
            params.database = run.database;
            fresh = reopen(params, run.threadId, run.options.restoreWaitSeconds);
            target = fresh.get();
            lockTables(*target, pre.lockStatement(), run.options.lockWaitSeconds);
        }
        QStringList differ;
        try {
            differ = writeBack(*target, pre, !ranEnding);
        } catch (...) {
            unlockTables(*target);
            throw;
        }
        unlockTables(*target);
        r.restoredRows = pre.rowCount();
        if (differ.isEmpty()) {
            r.restore = ExecuteResult::Restore::Restored;
            pre.dropCopies(*target);
            if (run.journal)
                run.journal->finish();
            if (definitions.isEmpty())
                r.report << texts::restored(pre.describe());
            else {
                r.report << texts::restoredButDefinitions(pre.describe(), definitions);
                r.remaining << definitions;
            }
        } else {
            r.restore = ExecuteResult::Restore::Failed;
            for (const QString& t : differ)
                for (const QString& d : pre.describe())
                    if (d.startsWith(t + QLatin1Char(' ')))
                        r.remaining << d;
            r.report << texts::restoreIncomplete(r.remaining, run.journal ? run.journal->path() : QString());
        }
    } catch (const db::DbError& e) {
        r.restore = ExecuteResult::Restore::Failed;
        r.remaining = pre.describe();
        if (pre.copies().empty())
            r.restoreFile = saveRestoreScript(run.log, pre.restoreScript(!ranEnding));
        r.report << texts::restoreFailed(r.statements, e.text(), r.restoreFile,
                                         run.journal ? run.journal->path() : QString());
    }
}

// A run that failed, was cancelled or lost its connection: rolled back, restored, reported.
ExecuteResult afterFailure(Run& run)
{
    ExecuteResult& r = run.r;
    const ScriptPlan& plan = run.plan;
    // A statement interrupted by a Cancel reports the server's "interrupted" error.
    if (run.cancelAsked())
        r.cancelled = true;
    r.connectionLost = isConnectionLost(run.errorCode);
    if (!r.connectionLost) {
        try {
            run.conn.rollback();
        } catch (const db::DbError&) {
            r.connectionLost = true;
        }
    }
    const int ran = run.stoppedBetween || run.inCommit ? r.statements : r.statements - 1;
    if (!run.stoppedBetween && !run.inCommit)
        r.failedStatement = r.statements;
    // Statements that ended the transaction before the failure stay committed even on
    // transactional tables; DDL among them is not undone at all.
    bool ranEnding = false;
    QStringList definitions;
    for (int i : plan.ending)
        if (i < r.statements) {
            ranEnding = true;
            if (changesDefinitions(plan.statements.at(size_t(i))))
                definitions << plan.describe({i});
        }
    if (r.failedStatement > 0)
        r.report << texts::statementFailed(r.failedStatement, run.total);
    else if (run.inCommit)
        r.report << texts::commitFailed();
    else
        r.report << texts::cancelledAfter(ran, run.total);
    if (r.connectionLost)
        r.report << texts::connectionLost();
    // The failing statement itself may have written part of its rows (a multi-row INSERT
    // on MyISAM stops at the bad row), so anything sent needs the restore.
    if (r.statements == 0) {
        if (run.locked)
            unlockTables(run.conn);
        run.pre.dropCopies(run.conn);
        if (run.journal)
            run.journal->finish();
        r.report << texts::nothingRan();
    } else if (run.protect) {
        restoreKept(run, ranEnding, definitions);
    } else if (run.options.compensate && plan.unknown.isEmpty() && run.pre.unsafe().isEmpty() && !ranEnding) {
        // Kept nothing because the script writes no existing table: the rollback is all.
        r.report << texts::rolledBack();
    } else {
        if (run.locked)
            unlockTables(run.conn);
        r.restore = ExecuteResult::Restore::NotAnalysable;
        int lastEnding = -1;
        for (int i : plan.ending)
            if (i < ran)
                lastEnding = i;
        r.report << texts::mayHaveTakenEffect(r.statements, ran, lastEnding + 1);
        r.remaining << texts::anyTable();
        if (!r.notAnalysable.isEmpty())
            r.report << r.notAnalysable;
    }
    r.logText = run.error + QLatin1String("\r\n") + r.report.join(QLatin1String("\r\n"));
    return r;
}

// A committed run: the inverse kept (read under the lock still), the lock released, the log
// and the undo file written.
ExecuteResult afterSuccess(Run& run)
{
    ExecuteResult& r = run.r;
    r.ok = true;
    r.logText = texts::executedSuccessfully();
    // Under the lock still: the inverse, with the digest of the rows as the script left them,
    // so a teammate's later change is seen by the undo.
    std::vector<CapturedTable> undoTables;
    QString undoError;
    if (run.options.keepUndo && run.protect) {
        try {
            undoTables = run.pre.undoImage(run.conn);
        } catch (const db::DbError& e) {
            undoError = e.text();
        }
    }
    if (run.locked)
        unlockTables(run.conn);
    run.pre.dropCopies(run.conn);
    if (run.journal)
        run.journal->finish();
    run.multi.reset();
    r.scriptLog = run.log.append(run.script);
    if (!undoError.isEmpty())
        r.undoError = texts::undoKeptFailed(undoError);
    if (!undoTables.empty()) {
        UndoEntry entry;
        entry.when = QDateTime::currentDateTime();
        entry.server = serverName(run.conn.params());
        entry.database = run.database;
        entry.script = run.script;
        entry.tables = std::move(undoTables);
        const UndoStore store = UndoStore::besideLog(r.scriptLog.ok ? r.scriptLog.path : run.log.primaryPath());
        r.undoFile = store.write(entry, &r.undoError);
    }
    return r;
}

} // namespace

ExecuteResult executeScript(db::Connection& conn, const QString& script, const ScriptLog& log,
                            const ExecuteOptions& options)
{
    // The wait cursor belongs to the user-interface thread; a run on a worker shows progress.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        base::showHourGlassCursor();
    Run run(conn, script, log, options);
    if (!planAndEncode(run))
        return run.r;
    if (std::optional<ExecuteResult> ended = prepareRun(run))
        return *ended;
    runStatements(run);
    return run.failed ? afterFailure(run) : afterSuccess(run);
}

} // namespace orv::binding
