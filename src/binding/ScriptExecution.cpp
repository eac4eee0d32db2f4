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
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

namespace orv::binding {

ScriptLog::ScriptLog(const QString& programDir)
    : m_programDir(programDir.isEmpty() ? settings::scriptLogDir() : programDir)
{
}

QString ScriptLog::fileName()
{
    return QStringLiteral("Log_%1_%2_%3.sql")
        .arg(base::kVersionMajor).arg(base::kVersionMinor).arg(base::kVersionRelease);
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
    return code == 2006 /* server has gone away */ || code == 2013 /* lost connection */
           || code == 2055 /* lost connection (system error) */ || code == 1927 /* connection killed */
           || code == 4031 /* disconnected by server for inactivity */;
}

struct Cancelled {};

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
        db::Query q(conn, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = %1 AND TABLE_NAME = %2")
                              .arg(db::stringLiteral(database), db::stringLiteral(table)));
        if (q.next() && q.toInt64(0) == 0)
            return QStringLiteral("Table '%1.%2' doesn't exist").arg(database, table);
    } catch (const db::DbError&) {
    }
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

ExecuteResult executeScript(db::Connection& conn, const QString& script, const ScriptLog& log,
                            const ExecuteOptions& options)
{
    // The wait cursor belongs to the user-interface thread; a run on a worker shows progress.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        base::showHourGlassCursor();
    ExecuteResult r;
    const ScriptPlan plan = planScript(script);
    if (!plan.ending.isEmpty() && !options.allowTransactionEnd) {
        r.refused = true;
        r.logText = texts::endsTransactionRefused(plan.describe(plan.ending));
        return r;
    }
    if (!plan.unknown.isEmpty()) {
        r.notAnalysable = texts::notAnalysable(plan.describe(plan.unknown));
        r.unsafe = r.notAnalysable;
        if (!options.allowUnsafe) {
            r.refused = true;
            r.logText = texts::unsafeRefused(r.unsafe);
            return r;
        }
    }
    const int total = int(plan.statements.size());

    QByteArray encoded;
    try {
        // In the connection's character set; a character it cannot carry stops the script
        // before anything is sent.
        encoded = conn.encode(script);
    } catch (const db::DbError& e) {
        r.logText = e.text() + QLatin1String("\r\n") + texts::nothingRan();
        return r;
    }
    const std::vector<StatementSpan> spans = splitStatements(QByteArrayView(encoded));
    const unsigned long threadId = conn.threadId();
    auto nothingRan = [&r](const QString& error, unsigned code) {
        r.logText = error;
        r.connectionLost = isConnectionLost(code);
        r.report << texts::nothingRan();
        r.logText += QLatin1String("\r\n") + r.report.join(QLatin1String("\r\n"));
        return r;
    };

    // What the script can change, kept under the lock, and the journal of it.
    PreImage pre;
    bool protect = options.compensate && plan.unknown.isEmpty() && !spans.empty();
    bool locked = false;
    std::unique_ptr<Journal> journal;
    QString database = conn.params().database;
    try {
        database = currentDatabase(conn);
        if (protect) {
            pre = PreImage::prepare(conn, plan, options.limits);
            if (!pre.unsafe().isEmpty()) {
                r.unsafe = pre.unsafe();
                r.notAnalysable = texts::notAnalysable({pre.unsafe()});
                if (!options.allowUnsafe) {
                    r.refused = true;
                    r.logText = texts::unsafeRefused(r.unsafe);
                    return r;
                }
                protect = false;
            }
        }
        if (protect && !pre.empty()) {
            pre.createCopies(conn);
            try {
                locked = true;
                {
                    // Said only when another session makes the run wait.
                    std::atomic<bool> granted{false};
                    std::thread notice;
                    if (options.status)
                        notice = std::thread([&] {
                            for (int i = 0; i < 10 && !granted.load(); ++i)
                                QThread::msleep(50);
                            if (!granted.load())
                                options.status(texts::waitingForLocks(options.lockWaitSeconds));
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
                    lockTables(conn, pre.lockStatement(), options.lockWaitSeconds);
                }
                pre.capture(conn);
                conn.commit();
                if (options.checkUnderLock) {
                    const QString refusal = options.checkUnderLock(conn);
                    if (!refusal.isEmpty()) {
                        unlockTables(conn);
                        pre.dropCopies(conn);
                        r.refused = true;
                        r.logText = refusal;
                        return r;
                    }
                }
                journal = Journal::begin(options.journalDir, serverName(conn.params()), database, threadId, pre);
            } catch (...) {
                unlockTables(conn);
                pre.dropCopies(conn);
                throw;
            }
        } else {
            protect = protect && !pre.empty();
        }
    } catch (const db::DbError& e) {
        if (e.code() == 1205 /* lock wait timeout */)
            return nothingRan(e.text() + QLatin1String("\r\n") + texts::locksNotGranted(options.lockWaitSeconds), e.code());
        return nothingRan(e.text(), e.code());
    } catch (const OrvError& e) {
        return nothingRan(e.text(), 0);
    }

    if (options.checkUnderLock && !locked) {
        try {
            const QString refusal = options.checkUnderLock(conn);
            if (!refusal.isEmpty()) {
                r.refused = true;
                r.logText = refusal;
                return r;
            }
        } catch (const db::DbError& e) {
            return nothingRan(e.text(), e.code());
        }
    }

    QString error;
    unsigned errorCode = 0;
    bool failed = false;
    bool stoppedBetween = false;    // cancelled before a statement, not inside one
    bool inCommit = false;
    QElapsedTimer runTimer;
    if (!spans.empty()) {
        try {
            runTimer.start();
            if (!locked)
                conn.startTransaction();
            for (const StatementSpan& sp : spans) {
                if (options.cancel && options.cancel->load())
                    throw Cancelled{};
                if (options.progress)
                    options.progress(r.statements, total);
                ++r.statements;
                conn.execScriptStatement(QByteArray::fromRawData(encoded.constData() + sp.begin, sp.length));
                const quint64 affected = db::lastExecAffectedRows(conn);
                if (affected != ~quint64(0))
                    r.affectedRows += affected;
            }
            if (options.cancel && options.cancel->load())
                throw Cancelled{};
            inCommit = true;
            conn.commit();
            r.milliseconds = runTimer.elapsed();
            if (journal)
                journal->committed();
            if (options.progress)
                options.progress(total, total);
        } catch (const db::DbError& e) {
            failed = true;
            error = e.text();
            errorCode = e.code();
            if (errorCode == 1100 /* table was not locked */ && locked)
                error = notLockedCause(conn, error, database);
            // A statement the Cancel interrupted ends with the server's "interrupted" warning
            // (or error); the run stops there as a cancel, not as a failing statement.
            if (options.cancel && options.cancel->load() && !isConnectionLost(errorCode) && !inCommit) {
                stoppedBetween = true;
                error = texts::cancelled();
            }
        } catch (const Cancelled&) {
            failed = true;
            stoppedBetween = true;
            error = texts::cancelled();
        }
    }
    if (failed) {
        // A statement interrupted by a Cancel reports the server's "interrupted" error.
        if (options.cancel && options.cancel->load())
            r.cancelled = true;
        r.connectionLost = isConnectionLost(errorCode);
        if (!r.connectionLost) {
            try {
                conn.rollback();
            } catch (const db::DbError&) {
                r.connectionLost = true;
            }
        }
        const int ran = stoppedBetween || inCommit ? r.statements : r.statements - 1;
        if (!stoppedBetween && !inCommit)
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
            r.report << texts::statementFailed(r.failedStatement, total);
        else if (inCommit)
            r.report << texts::commitFailed();
        else
            r.report << texts::cancelledAfter(ran, total);
        if (r.connectionLost)
            r.report << texts::connectionLost();
        // The failing statement itself may have written part of its rows (a multi-row INSERT
        // on MyISAM stops at the bad row), so anything sent needs the restore.
        if (r.statements == 0) {
            if (locked)
                unlockTables(conn);
            pre.dropCopies(conn);
            if (journal)
                journal->finish();
            r.report << texts::nothingRan();
        } else if (protect) {
            std::unique_ptr<db::Connection> fresh;
            db::Connection* target = &conn;
            try {
                if (r.connectionLost) {
                    db::ConnectParams params = conn.params();
                    params.database = database;
                    fresh = reopen(params, threadId, options.restoreWaitSeconds);
                    target = fresh.get();
                    lockTables(*target, pre.lockStatement(), options.lockWaitSeconds);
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
                    if (journal)
                        journal->finish();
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
                    r.report << texts::restoreIncomplete(r.remaining, journal ? journal->path() : QString());
                }
            } catch (const db::DbError& e) {
                r.restore = ExecuteResult::Restore::Failed;
                r.remaining = pre.describe();
                if (pre.copies().empty())
                    r.restoreFile = saveRestoreScript(log, pre.restoreScript(!ranEnding));
                r.report << texts::restoreFailed(r.statements, e.text(), r.restoreFile, journal ? journal->path() : QString());
            }
        } else if (options.compensate && plan.unknown.isEmpty() && pre.unsafe().isEmpty() && !ranEnding) {
            // Kept nothing because the script writes no existing table: the rollback is all.
            r.report << texts::rolledBack();
        } else {
            if (locked)
                unlockTables(conn);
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
        r.logText = error + QLatin1String("\r\n") + r.report.join(QLatin1String("\r\n"));
        return r;
    }
    r.ok = true;
    r.logText = texts::executedSuccessfully();
    // Under the lock still: the inverse, with the digest of the rows as the script left them,
    // so a teammate's later change is seen by the undo.
    std::vector<CapturedTable> undoTables;
    QString undoError;
    if (options.keepUndo && protect) {
        try {
            undoTables = pre.undoImage(conn);
        } catch (const db::DbError& e) {
            undoError = e.text();
        }
    }
    if (locked)
        unlockTables(conn);
    pre.dropCopies(conn);
    if (journal)
        journal->finish();
    r.scriptLog = log.append(script);
    if (!undoError.isEmpty())
        r.undoError = texts::undoKeptFailed(undoError);
    if (!undoTables.empty()) {
        UndoEntry entry;
        entry.when = QDateTime::currentDateTime();
        entry.server = serverName(conn.params());
        entry.database = database;
        entry.script = script;
        entry.tables = std::move(undoTables);
        const UndoStore store = UndoStore::besideLog(r.scriptLog.ok ? r.scriptLog.path : log.primaryPath());
        r.undoFile = store.write(entry, &r.undoError);
    }
    return r;
}

} // namespace orv::binding
