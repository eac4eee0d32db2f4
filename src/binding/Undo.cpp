#include "binding/Undo.h"
#include "app/Version.h"
#include "binding/BindingTexts.h"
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

const QString kSuffix = QStringLiteral(".json");
const QString kUndoneSuffix = QStringLiteral(".undone");

QJsonArray toArray(const QStringList& l)
{
    QJsonArray a;
    for (const QString& s : l)
        a.append(s);
    return a;
}

QStringList toList(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& e : v.toArray())
        out << e.toString();
    return out;
}

QJsonObject toJson(const UndoEntry& e)
{
    QJsonArray tables;
    for (const CapturedTable& t : e.tables) {
        QJsonObject o;
        o[QStringLiteral("database")] = t.table.database;
        o[QStringLiteral("table")] = t.table.table;
        o[QStringLiteral("columns")] = toArray(t.columns);
        o[QStringLiteral("types")] = toArray(t.types);
        o[QStringLiteral("groupColumn")] = t.groupColumn;
        o[QStringLiteral("transactional")] = t.transactional;
        o[QStringLiteral("groupValues")] = toArray(t.groupValues);
        o[QStringLiteral("selects")] = toArray(t.selects);
        o[QStringLiteral("hash")] = QString::fromLatin1(t.hash.toHex());
        tables.append(o);
    }
    QJsonObject o;
    o[QStringLiteral("format")] = 1;
    o[QStringLiteral("when")] = e.when.toString(Qt::ISODateWithMs);
    o[QStringLiteral("server")] = e.server;
    o[QStringLiteral("database")] = e.database;
    o[QStringLiteral("script")] = e.script;
    o[QStringLiteral("inverse")] = e.inverse;
    o[QStringLiteral("tables")] = tables;
    return o;
}

std::optional<UndoEntry> fromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("format")).toInt() != 1)
        return std::nullopt;
    UndoEntry e;
    e.path = path;
    e.when = QDateTime::fromString(o.value(QStringLiteral("when")).toString(), Qt::ISODateWithMs);
    e.server = o.value(QStringLiteral("server")).toString();
    e.database = o.value(QStringLiteral("database")).toString();
    e.script = o.value(QStringLiteral("script")).toString();
    e.inverse = o.value(QStringLiteral("inverse")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("tables")).toArray()) {
        const QJsonObject t = v.toObject();
        CapturedTable c;
        c.table.database = t.value(QStringLiteral("database")).toString();
        c.table.table = t.value(QStringLiteral("table")).toString();
        c.columns = toList(t.value(QStringLiteral("columns")));
        c.types = toList(t.value(QStringLiteral("types")));
        c.groupColumn = t.value(QStringLiteral("groupColumn")).toString();
        c.transactional = t.value(QStringLiteral("transactional")).toBool();
        c.groupValues = toList(t.value(QStringLiteral("groupValues")));
        c.selects = toList(t.value(QStringLiteral("selects")));
        c.hash = QByteArray::fromHex(t.value(QStringLiteral("hash")).toString().toLatin1());
        if (c.table.table.isEmpty() || c.columns.size() != c.types.size() || c.selects.isEmpty())
            return std::nullopt;
        e.tables.push_back(std::move(c));
    }
    if (e.inverse.isEmpty() || !e.when.isValid())
        return std::nullopt;
    return e;
}

QStringList entryFiles(const QString& dir, bool withUndone)
{
    QStringList filters{QStringLiteral("undo-*") + kSuffix};
    if (withUndone)
        filters << QStringLiteral("undo-*") + kSuffix + kUndoneSuffix;
    QStringList names = QDir(dir).entryList(filters, QDir::Files, QDir::Name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

QString UndoStore::folderName()
{
    return QStringLiteral("Undo_%1_%2_%3").arg(app::kVersionMajor).arg(app::kVersionMinor).arg(app::kVersionRelease);
}

UndoStore UndoStore::besideLog(const QString& scriptLogPath)
{
    return UndoStore(QDir(QFileInfo(scriptLogPath).absolutePath()).filePath(folderName()));
}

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
    for (int n = 0;; ++n) {
        path = QDir(m_dir).filePath(QStringLiteral("%1-%2%3").arg(base).arg(n, 3, 10, QLatin1Char('0')).arg(kSuffix));
        if (!QFile::exists(path) && !QFile::exists(path + kUndoneSuffix))
            break;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = texts::undoKeptFailed(f.errorString());
        return QString();
    }
    f.write(QJsonDocument(toJson(entry)).toJson(QJsonDocument::Compact));
    if (!f.commit()) {
        *error = texts::undoKeptFailed(f.errorString());
        return QString();
    }
    const QStringList all = entryFiles(m_dir, true);
    for (int i = 0; i + kKept < all.size(); ++i)
        QFile::remove(QDir(m_dir).filePath(all.at(i)));
    return path;
}

std::optional<UndoEntry> UndoStore::last() const
{
    const QStringList names = entryFiles(m_dir, false);
    for (auto it = names.crbegin(); it != names.crend(); ++it)
        if (auto e = fromFile(QDir(m_dir).filePath(*it)))
            return e;
    return std::nullopt;
}

bool UndoStore::markUndone(const UndoEntry& entry) const
{
    return QFile::rename(entry.path, entry.path + kUndoneSuffix);
}

std::optional<LastUndo> lastUndo(const ScriptLog& log)
{
    std::optional<LastUndo> found;
    for (const UndoStore& s : {UndoStore::besideLog(log.primaryPath()), UndoStore::besideLog(ScriptLog::fallbackPath())}) {
        auto e = s.last();
        if (e && (!found || e->when > found->entry.when))
            found = LastUndo{*e, s};
    }
    return found;
}

QString undoTargetMismatch(db::Connection& conn, const UndoEntry& entry)
{
    const QString server = QStringLiteral("%1:%2").arg(conn.params().host).arg(conn.params().port);
    const QString database = currentDatabase(conn);
    if (server == entry.server && database == entry.database)
        return QString();
    return texts::undoOtherTarget(entry.server + QLatin1String(" / ") + entry.database,
                                  server + QLatin1String(" / ") + database);
}

UndoResult applyUndo(db::Connection& conn, const UndoEntry& entry, const UndoStore& store, const ScriptLog& log)
{
    UndoResult r;
    r.message = undoTargetMismatch(conn, entry);
    if (!r.message.isEmpty())
        return r;
    r.changedTables = PreImage::changedTables(conn, entry.tables);
    if (!r.changedTables.isEmpty()) {
        r.message = texts::undoChanged(r.changedTables);
        return r;
    }
    ExecuteOptions options;
    options.keepUndo = false;
    r.execution = executeScript(conn, entry.inverse, log, options);
    if (!r.execution.ok) {
        r.message = r.execution.logText;
        return r;
    }
    store.markUndone(entry);
    r.ok = true;
    r.message = texts::undoDone(entry.when.toString(Qt::ISODate));
    return r;
}

} // namespace orv::binding
