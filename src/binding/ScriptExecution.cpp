#include "binding/ScriptExecution.h"
#include "app/LocaleCursor.h"
#include "app/Version.h"
#include "binding/BindingTexts.h"
#include "binding/ScriptSplitter.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace orv::binding {

ScriptLog::ScriptLog(const QString& programDir)
    : m_programDir(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir)
{
}

QString ScriptLog::fileName()
{
    return QStringLiteral("Log_%1_%2_%3.sql")
        .arg(app::kVersionMajor).arg(app::kVersionMinor).arg(app::kVersionRelease);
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

ExecuteResult executeScript(db::Connection& conn, const QString& script, const ScriptLog& log)
{
    app::showHourGlassCursor();
    ExecuteResult r;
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
    if (!spans.empty()) {
        try {
            conn.startTransaction();
            for (const StatementSpan& sp : spans) {
                ++r.statements;
                conn.execScriptStatement(QByteArray::fromRawData(encoded.constData() + sp.begin, sp.length));
            }
            conn.commit();
        } catch (const db::DbError& e) {
            try {
                conn.rollback();
            } catch (const db::DbError&) {
                // The connection is gone: the server has dropped the transaction itself.
            }
            r.logText = e.text();
            return r;
        }
    }
    r.ok = true;
    r.logText = texts::executedSuccessfully();
    r.scriptLog = log.append(script);
    return r;
}

} // namespace orv::binding
