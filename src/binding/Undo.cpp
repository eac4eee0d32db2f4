/*
 * Keeps one signed JSON file per executed script in an undo folder, and runs the inverse of the
 * newest one. write names the file after the entry's time plus a counter, saves it through
 * QSaveFile, limits its permissions and prunes the folder to kKept files. last reads only the
 * newest file that is not undone; fromFile turns every failure into a damaged text instead of an
 * error. lastUndo picks the newer entry of the two folders, and applyUndo checks damage and
 * target, runs the inverse with a check under lock, and renames the file to its undone name on
 * success.
 */
#include "binding/Undo.h"
#include "base/Version.h"
#include "binding/BindingTexts.h"
#include "binding/Journal.h"
#include "binding/SignedFile.h"
#include "db/Connection.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace orv::binding {

namespace {

// An undone file keeps its name with ".undone" appended, so that name ends in ".json.undone".
const QString kSuffix = QStringLiteral(".json");
const QString kUndoneSuffix = QStringLiteral(".undone");

QJsonObject toJson(const UndoEntry& e)
{
    QJsonArray tables;
    for (const CapturedTable& t : e.tables)
        tables.append(t.toJson(true));
    QJsonObject o;
    // fromFile accepts only format 2, and it reads "when" back with the same ISO format,
    // milliseconds included.
    o[QStringLiteral("format")] = 2;
    o[QStringLiteral("when")] = e.when.toString(Qt::ISODateWithMs);
    o[QStringLiteral("server")] = e.server;
    o[QStringLiteral("database")] = e.database;
    o[QStringLiteral("script")] = e.script;
    o[QStringLiteral("tables")] = tables;
    return o;
}

// The entry of a file; a file that cannot be used gives an entry naming why (`damaged`).
UndoEntry fromFile(const QString& path)
{
    UndoEntry e;
    // The path is set first, so that even a damaged entry names its file, and lastUndo can compare
    // it by file name.
    e.path = path;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        e.damaged = texts::undoFileRefused(path, f.errorString());
        return e;
    }
    QString why;
    // The signature is checked before anything is parsed; on failure, why holds the reason.
    const std::optional<QByteArray> body = verifiedBody(f.readAll(), &why);
    if (!body) {
        e.damaged = texts::undoFileRefused(path, why);
        return e;
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(*body, &err);
    const QJsonObject o = doc.object();
    // doc.object() of a non-object document is empty, so the parse error and the object test are
    // checked along with the format.
    if (err.error != QJsonParseError::NoError || !doc.isObject() || o.value(QStringLiteral("format")).toInt() != 2) {
        e.damaged = texts::undoFileRefused(path, QStringLiteral("it is not undo data of this version"));
        return e;
    }
    e.when = QDateTime::fromString(o.value(QStringLiteral("when")).toString(), Qt::ISODateWithMs);
    e.server = o.value(QStringLiteral("server")).toString();
    e.database = o.value(QStringLiteral("database")).toString();
    e.script = o.value(QStringLiteral("script")).toString();
    // One malformed table refuses the whole file, so an undo never restores only part of the rows.
    for (const QJsonValue& v : o.value(QStringLiteral("tables")).toArray()) {
        auto c = CapturedTable::fromJson(v.toObject());
        if (!c) {
            e.damaged = texts::undoFileRefused(path, QStringLiteral("a table in it is malformed"));
            return e;
        }
        e.tables.push_back(std::move(*c));
    }
    // A missing "tables" value reads as an empty array, so it is refused here too.
    if (e.tables.empty() || !e.when.isValid())
        e.damaged = texts::undoFileRefused(path, QStringLiteral("it holds no rows"));
    return e;
}

QStringList entryFiles(const QString& dir, bool withUndone)
{
    QStringList filters{QStringLiteral("undo-*") + kSuffix};
    if (withUndone)
        filters << QStringLiteral("undo-*") + kSuffix + kUndoneSuffix;
    QStringList names = QDir(dir).entryList(filters, QDir::Files, QDir::Name);
    // Every name starts with "undo-" followed by a fixed-width time, so name order is time order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

QString UndoEntry::inverse() const
{
    // Built from the captured rows; the script text stored in the file plays no part in it.
    return PreImage::restoreScriptOf(tables, false);
}

QString UndoStore::folderName()
{
    // Built from the program's version numbers, so each version has a folder of its own.
    return QStringLiteral("Undo_%1_%2_%3").arg(base::kVersionMajor).arg(base::kVersionMinor).arg(base::kVersionRelease);
}

UndoStore UndoStore::besideLog(const QString& scriptLogPath)
{
    return UndoStore(QDir(QFileInfo(scriptLogPath).absolutePath()).filePath(folderName()));
}

// error must not be null: every failure path writes through it.
QString UndoStore::write(const UndoEntry& entry, QString* error) const
{
    // Only the undo folder itself is made: beside a script log whose folder is missing there
    // is no place for it.
    if (!QFileInfo(m_dir).isDir() && !QDir().mkdir(m_dir)) {
        *error = texts::undoKeptFailed(QStringLiteral("%1 cannot be created").arg(m_dir));
        return QString();
    }
    // Names sort by time; a counter keeps two entries of one millisecond apart.
    const QString base = QStringLiteral("undo-") + entry.when.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString path;
    // Counters run -000, -001 and so on. The undone name is checked as well, so an undone file's
    // name is never taken again.
    for (int n = 0;; ++n) {
        path = QDir(m_dir).filePath(QStringLiteral("%1-%2%3").arg(base).arg(n, 3, 10, QLatin1Char('0')).arg(kSuffix));
        if (!QFile::exists(path) && !QFile::exists(path + kUndoneSuffix))
            break;
    }
    // QSaveFile writes aside and replaces the target only on commit; cancelWriting leaves no file
    // behind.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = texts::undoKeptFailed(f.errorString());
        return QString();
    }
    QString why;
    const QByteArray data = signedContent(QJsonDocument(toJson(entry)).toJson(QJsonDocument::Compact), &why);
    // signedContent reports failure with an empty result and the reason in why.
    if (data.isEmpty()) {
        f.cancelWriting();
        *error = texts::undoKeptFailed(why);
        return QString();
    }
    f.write(data);
    if (!f.commit()) {
        *error = texts::undoKeptFailed(f.errorString());
        return QString();
    }
    // The rows of a script may be private: the file is the user's alone.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Undone files count too. The oldest files are removed until kKept remain: 53 files lose their
    // first 3. The file just written is the newest, so it stays.
    const QStringList all = entryFiles(m_dir, true);
    for (int i = 0; i + kKept < all.size(); ++i)
        QFile::remove(QDir(m_dir).filePath(all.at(i)));
    return path;
}

std::optional<UndoEntry> UndoStore::last() const
{
    const QStringList names = entryFiles(m_dir, false);
    // Only the newest: a file that cannot be used is reported, never skipped for an older one.
    if (names.isEmpty())
        return std::nullopt;
    // The newest file is returned even when it is damaged, so its fault reaches the user.
    return fromFile(QDir(m_dir).filePath(names.last()));
}

bool UndoStore::markUndone(const UndoEntry& entry) const
{
    // After the rename, last() no longer lists the file, but pruning still counts it.
    return QFile::rename(entry.path, entry.path + kUndoneSuffix);
}

std::optional<LastUndo> lastUndo(const ScriptLog& log)
{
    std::optional<LastUndo> found;
    for (const UndoStore& s :
         {UndoStore::besideLog(log.primaryPath()), UndoStore::besideLog(ScriptLog::fallbackPath())}) {
        // Entries of the two folders are compared by file name alone, and both folders use the
        // same time-based naming.
        auto e = s.last();
        // File names sort by time (a file that cannot be read has no time of its own).
        if (e && (!found || QFileInfo(e->path).fileName() > QFileInfo(found->entry.path).fileName()))
            found = LastUndo{*e, s};
    }
    return found;
}

QString undoTargetMismatch(db::Connection& conn, const UndoEntry& entry)
{
    const QString server = serverName(conn.params());
    const QString database = currentDatabase(conn);
    // Both server and database must match exactly (case-sensitive).
    if (server == entry.server && database == entry.database)
        return QString();
    return texts::undoOtherTarget(entry.server + QLatin1String(" / ") + entry.database,
                                  server + QLatin1String(" / ") + database);
}

UndoResult applyUndo(db::Connection& conn, const UndoEntry& entry, const UndoStore& store, const ScriptLog& log)
{
    UndoResult r;
    // A damaged file is refused before any connection check.
    if (!entry.damaged.isEmpty()) {
        r.message = entry.damaged;
        return r;
    }
    r.message = undoTargetMismatch(conn, entry);
    if (!r.message.isEmpty())
        return r;
    ExecuteOptions options;
    // An undo leaves no undo file of its own, so the next undo goes one script further back
    // instead of undoing this undo.
    options.keepUndo = false;
    // The rows are compared with what the script left under the same table locks the inverse
    // runs under, so nobody can change them between the check and the undo.
    options.checkUnderLock = [&r, &entry](db::Connection& c) {
        // The lambda writes the changed tables into r, so the message below can name them after
        // executeScript returns.
        r.changedTables = PreImage::changedTables(c, entry.tables);
        return r.changedTables.isEmpty() ? QString() : texts::undoChanged(r.changedTables);
    };
    r.execution = executeScript(conn, entry.inverse(), log, options);
    if (!r.execution.ok) {
        // A refusal caused by changed rows names the tables; any other failure reports the
        // execution's log text.
        r.message = r.execution.refused && !r.changedTables.isEmpty() ? texts::undoChanged(r.changedTables)
                                                                      : r.execution.logText;
        return r;
    }
    // Marked only after the inverse succeeded, so a failed undo can be tried again.
    store.markUndone(entry);
    r.ok = true;
    r.message = texts::undoDone(entry.when.toString(Qt::ISODate));
    return r;
}

} // namespace orv::binding
