#include "binding/ScriptExecution.h"
#include <QElapsedTimer>
#include "base/HourGlass.h"
#include "base/Version.h"
#include "binding/BindingTexts.h"
#include "binding/PreImage.h"
#include "binding/ScriptSplitter.h"
#include "binding/Undo.h"
#include "base/OrvError.h"
#include "db/Query.h"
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
#include <memory>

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

// Runs the statements of `text` one by one (no transaction of its own).
void runStatements(db::Connection& conn, const QString& text)
{
    const QByteArray encoded = conn.encode(text);
    for (const StatementSpan& sp : splitStatements(QByteArrayView(encoded)))
        conn.exec(QByteArray::fromRawData(encoded.constData() + sp.begin, sp.length));
}

QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
}

// Opens a new connection with the parameters of a lost one, waiting up to `seconds` for the
// server to answer; the lost session is killed and waited for, so its last statement cannot
// run after the restore.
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
            if (oldThread != 0) {
                try {
                    fresh->exec(QStringLiteral("KILL %1").arg(oldThread));
                } catch (const db::DbError&) {
                    // Unknown thread: it has ended already.
                }
                while (true) {
                    db::Query q(*fresh, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(oldThread));
                    if (!q.next() || q.toInt64(0) == 0)
                        break;
                    if (deadline.hasExpired())
                        throw db::DbError(QStringLiteral("The interrupted session %1 does not end.").arg(oldThread));
                    QThread::msleep(50);
                }
            }
            return fresh;
        } catch (const db::DbError& e) {
            lastError = e.text();
        }
        if (deadline.hasExpired())
            throw db::DbError(lastError);
        QThread::msleep(200);
    }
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
    const int total = int(plan.statements.size());

    // The rows the script can touch, as they are now.
    PreImage pre;
    bool havePre = false;
    QString database = conn.params().database;
    if (total > 0 && options.compensate) {
        if (!plan.unknown.isEmpty()) {
            r.notAnalysable = texts::notAnalysable(plan.describe(plan.unknown));
        } else {
            try {
                database = currentDatabase(conn);
                pre = PreImage::capture(conn, plan);
                havePre = true;
            } catch (const OrvError& e) {
                r.notAnalysable = texts::notAnalysable({e.text()});
            } catch (const db::DbError& e) {
                r.logText = e.text();
                r.connectionLost = isConnectionLost(e.code());
                r.report << texts::nothingRan();
                r.logText += QLatin1String("\r\n") + r.report.join(QLatin1String("\r\n"));
                return r;
            }
        }
    }

    QByteArray encoded;
    try {
        // In the connection's character set; a character it cannot carry stops the script
        // before anything is sent.
        encoded = conn.encode(script);
    } catch (const db::DbError& e) {
        r.logText = e.text();
        return r;
    }
    const std::vector<StatementSpan> spans = splitStatements(QByteArrayView(encoded));
    const unsigned long threadId = conn.threadId();
    QString error;
    unsigned errorCode = 0;
    bool failed = false;
    bool stoppedBetween = false;    // cancelled before a statement, not inside one
    bool inCommit = false;
    QElapsedTimer runTimer;
    if (!spans.empty()) {
        try {
            runTimer.start();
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
            if (options.progress)
                options.progress(total, total);
        } catch (const db::DbError& e) {
            failed = true;
            error = e.text();
            errorCode = e.code();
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
        // transactional tables.
        bool ranEnding = false;
        for (int i : plan.ending)
            if (i < ran)
                ranEnding = true;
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
            r.report << texts::nothingRan();
        } else if (havePre) {
            const QString restore = pre.restoreScript(!ranEnding);
            if (restore.isEmpty()) {
                r.report << texts::rolledBack();
            } else {
                try {
                    std::unique_ptr<db::Connection> fresh;
                    db::Connection* target = &conn;
                    if (r.connectionLost) {
                        db::ConnectParams params = conn.params();
                        params.database = database;
                        fresh = reopen(params, threadId, options.restoreWaitSeconds);
                        target = fresh.get();
                    }
                    target->startTransaction();
                    runStatements(*target, restore);
                    target->commit();
                    r.restore = ExecuteResult::Restore::Restored;
                    QStringList tables;
                    for (const CapturedTable& t : pre.tables())
                        if (ranEnding || !t.transactional) {
                            tables << t.table.sql();
                            r.restoredRows += int(t.rows.size());
                        }
                    r.report << texts::restored(r.restoredRows, tables);
                } catch (const db::DbError& e) {
                    r.restore = ExecuteResult::Restore::Failed;
                    QDir dir(QFileInfo(log.primaryPath()).absolutePath());
                    QString path = dir.filePath(QStringLiteral("Restore_%1.sql").arg(stamp()));
                    QFile f(path);
                    if (!f.open(QIODevice::WriteOnly)) {
                        path = QDir(QFileInfo(ScriptLog::fallbackPath()).absolutePath()).filePath(QFileInfo(path).fileName());
                        QDir().mkpath(QFileInfo(path).absolutePath());
                        f.setFileName(path);
                        f.open(QIODevice::WriteOnly);
                    }
                    if (f.isOpen() && f.write(restore.toUtf8()) == restore.toUtf8().size() && f.flush())
                        r.restoreFile = path;
                    r.report << texts::restoreFailed(r.statements, e.text(), r.restoreFile);
                }
            }
        } else {
            r.restore = ExecuteResult::Restore::NotAnalysable;
            int lastEnding = -1;
            for (int i : plan.ending)
                if (i < ran)
                    lastEnding = i;
            r.report << texts::mayHaveTakenEffect(r.statements, ran, lastEnding + 1);
            if (!r.notAnalysable.isEmpty())
                r.report << r.notAnalysable;
        }
        r.logText = error + QLatin1String("\r\n") + r.report.join(QLatin1String("\r\n"));
        return r;
    }
    r.ok = true;
    r.logText = texts::executedSuccessfully();
    r.scriptLog = log.append(script);
    if (options.keepUndo && havePre && !pre.empty()) {
        try {
            pre.refreshHashes(conn);
            UndoEntry entry;
            entry.when = QDateTime::currentDateTime();
            entry.server = QStringLiteral("%1:%2").arg(conn.params().host).arg(conn.params().port);
            entry.database = database;
            entry.script = script;
            entry.inverse = pre.restoreScript(false);
            entry.tables = pre.tables();
            for (CapturedTable& t : entry.tables)
                t.rows.clear();
            const UndoStore store = UndoStore::besideLog(r.scriptLog.ok ? r.scriptLog.path : log.primaryPath());
            r.undoFile = store.write(entry, &r.undoError);
        } catch (const db::DbError& e) {
            r.undoError = e.text();
        }
    }
    return r;
}

} // namespace orv::binding
