/*
 * Writes, holds, renames and removes the journal file of one execution, and finds and replays the
 * journals that dead processes left behind. begin() turns a PreImage into JSON, passes it through
 * signedContent, creates the file exclusively with mode 0600, writes all of it and syncs both the
 * file and its folder. It then keeps the descriptor under an exclusive flock, so
 * unfinishedJournals() skips the file while the process lives. committed() renames the file to the
 * committed suffix and finish() unlinks it. On a later start, readEntry() turns each unlocked file
 * into a JournalEntry, and recoverJournal() ends the old session, locks the tables, runs
 * writeBack(), checks the result and drops the copies before it removes the file.
 */
#include "binding/Journal.h"
#include "base/OrvError.h"
#include "binding/ScriptSplitter.h"
#include "binding/SignedFile.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/ScriptBatch.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::binding {

namespace {

// Suffix of a journal whose script has not committed. committed() swaps it for kCommitted by
// cutting kOpen.size() characters off the end, so "x.journal" becomes "x.journal.committed".
const QString kOpen = QStringLiteral(".journal");
// The glob "tag-*.journal" does not match this suffix, because it ends in ".committed".
// unfinishedJournals() therefore lists both suffixes, and readEntry() tells them apart by this
// ending.
const QString kCommitted = QStringLiteral(".journal.committed");

// Fsyncs the directory itself, so that a file created, renamed or removed in it survives a crash.
// When the folder cannot be opened, the sync is skipped without an error.
void syncFolder(const QString& dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// File-name prefix for one target: the first 16 hex digits of the SHA-1 of server, newline and
// database. The newline keeps "a" + "bc" apart from "ab" + "c". Two targets can still share a
// prefix, which is why unfinishedJournals() compares the stored names again.
QString targetTag(const QString& server, const QString& database)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((server + QLatin1Char('\n') + database).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
}

// Every path here returns an entry. A file that cannot be opened, verified or parsed comes back
// with `damaged` set, so it is reported rather than silently skipped.
std::optional<JournalEntry> readEntry(const QString& path)
{
    JournalEntry e;
    e.path = path;
    e.committed = path.endsWith(kCommitted);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        e.damaged = f.errorString();
        return e;
    }
    QString why;
    // verifiedBody checks the content that signedContent produced in begin() and yields only the
    // body. On failure it fills `why`, which becomes the damage text.
    const std::optional<QByteArray> body = verifiedBody(f.readAll(), &why);
    if (!body) {
        e.damaged = why;
        return e;
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(*body, &err);
    const QJsonObject o = doc.object();
    // doc.object() of a non-object is an empty object, so the format check below also fails for
    // arrays and for truncated text.
    if (err.error != QJsonParseError::NoError || !doc.isObject() || o.value(QStringLiteral("format")).toInt() != 1) {
        e.damaged = QStringLiteral("the file is not a journal of this program (or it is truncated)");
        return e;
    }
    e.server = o.value(QStringLiteral("server")).toString();
    e.database = o.value(QStringLiteral("database")).toString();
    // JSON numbers are doubles, which is why begin() stores the thread id as a double and it is
    // read back the same way.
    e.threadId = static_cast<unsigned long>(o.value(QStringLiteral("thread")).toDouble());
    e.when = QDateTime::fromString(o.value(QStringLiteral("when")).toString(), Qt::ISODateWithMs);
    // One malformed table marks the whole entry damaged. The tables read so far stay in the entry,
    // but recoverJournal() uses nothing from a damaged entry.
    for (const QJsonValue& v : o.value(QStringLiteral("tables")).toArray()) {
        auto t = CapturedTable::fromJson(v.toObject());
        if (!t) {
            e.damaged = QStringLiteral("a kept table in it is malformed");
            return e;
        }
        e.tables.push_back(std::move(*t));
    }
    for (const QJsonValue& v : o.value(QStringLiteral("copies")).toArray()) {
        auto c = TableCopy::fromJson(v.toObject());
        if (!c) {
            e.damaged = QStringLiteral("a table copy named in it is malformed");
            return e;
        }
        e.copies.push_back(std::move(*c));
    }
    return e;
}

} // namespace

// For example, host "localhost" and port 3306 give "localhost:3306".
QString serverName(const db::ConnectParams& params)
{
    return QStringLiteral("%1:%2").arg(params.host).arg(params.port);
}

namespace {

// Where journals may be: the per-user data folder, else (when that cannot be made) the
// per-user configuration folder. Recovery looks in both.
QStringList folders(const QString& dir)
{
    // A given folder is the only place looked at, both for writing and for recovery.
    if (!dir.isEmpty())
        return {dir};
    return {QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                .filePath(QStringLiteral("orvane/journal")),
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                .filePath(QStringLiteral("orvane/journal"))};
}

} // namespace

// Returns the first candidate that exists or can be created. When none can be, it still returns
// the first one, so that begin()'s mkpath fails with a message naming it.
QString Journal::folder(const QString& dir)
{
    const QStringList all = folders(dir);
    for (const QString& f : all)
        if (QFileInfo(f).isDir() || QDir().mkpath(f))
            return f;
    return all.first();
}

// Throws before anything runs on the server. The returned object keeps the descriptor open and
// locked until finish() or destruction.
std::unique_ptr<Journal> Journal::begin(const QString& dir, const QString& server, const QString& database,
                                        unsigned long threadId, const PreImage& image)
{
    const QString folderPath = folder(dir);
    // The folder is created again here, because folder() may have returned a path it could not
    // create. chmod restricts the folder to its owner, and a failure of chmod is not checked.
    if (!QDir().mkpath(folderPath))
        throw OrvError(QStringLiteral("The journal folder %1 cannot be made; nothing was executed.").arg(folderPath));
    ::chmod(QFile::encodeName(folderPath).constData(), 0700);
    QJsonArray tables, copies;
    // toJson(true) includes the kept rows themselves, which is what recovery writes back.
    for (const CapturedTable& t : image.tables())
        tables.append(t.toJson(true));
    for (const TableCopy& c : image.copies())
        copies.append(c.toJson());
    QJsonObject o;
    o[QStringLiteral("format")] = 1;
    o[QStringLiteral("server")] = server;
    o[QStringLiteral("database")] = database;
    o[QStringLiteral("thread")] = double(threadId);
    o[QStringLiteral("pid")] = double(QCoreApplication::applicationPid());
    o[QStringLiteral("when")] = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    o[QStringLiteral("tables")] = tables;
    o[QStringLiteral("copies")] = copies;
    QString why;
    // An empty result means signing failed. `why` then holds the reason, which is put in the
    // error.
    const QByteArray data = signedContent(QJsonDocument(o).toJson(QJsonDocument::Compact), &why);
    if (data.isEmpty())
        throw OrvError(QStringLiteral("The journal cannot be written (%1); nothing was executed.").arg(why));

    std::unique_ptr<Journal> j(new Journal);
    // The name is "<tag>-<pid>-<msecs>.journal". The tag is what unfinishedJournals() globs on;
    // the pid and milliseconds make the name unique per run.
    j->m_path = QDir(folderPath)
                    .filePath(QStringLiteral("%1-%2-%3%4")
                                  .arg(targetTag(server, database))
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QDateTime::currentMSecsSinceEpoch())
                                  .arg(kOpen));
    const QByteArray name = QFile::encodeName(j->m_path);
    // O_EXCL makes creation fail, rather than overwrite, when the name already exists. O_CLOEXEC
    // keeps the descriptor, and so the lock, out of child processes.
    j->m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (j->m_fd < 0)
        throw OrvError(QStringLiteral("The journal %1 cannot be written (%2); nothing was executed.")
                           .arg(j->m_path, QString::fromLocal8Bit(strerror(errno))));
    ::flock(j->m_fd, LOCK_EX);
    // The flock taken just above lasts as long as the descriptor. A journal that nobody can lock
    // any more is what recovery treats as abandoned.
    qsizetype put = 0;
    // The loop finishes partial writes and retries on EINTR. A zero-length write or any other
    // error leaves `put` short, which the check below turns into a failure.
    while (put < data.size()) {
        const ssize_t n = ::write(j->m_fd, data.constData() + put, size_t(data.size() - put));
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        put += n;
    }
    // errno here comes from the failed write or fsync. The half-written file is unlinked, so no
    // damaged journal is left behind, and the descriptor is closed by `j`'s destructor.
    if (put != data.size() || ::fsync(j->m_fd) != 0) {
        const QString why = QString::fromLocal8Bit(strerror(errno));
        ::unlink(name.constData());
        throw OrvError(
            QStringLiteral("The journal %1 cannot be written (%2); nothing was executed.").arg(j->m_path, why));
    }
    // Syncs the new directory entry, so the journal exists on disk before the first statement
    // runs.
    syncFolder(folderPath);
    return j;
}

// Closing releases the lock but leaves the file. Without finish(), the next start therefore finds
// this journal and recovers from it.
Journal::~Journal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The flock belongs to the open descriptor, not to the name, so it survives the rename. When the
// rename fails, the path keeps the open suffix and a later recovery would do a full write-back.
void Journal::committed()
{
    const QString done = m_path.left(m_path.size() - kOpen.size()) + kCommitted;
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(done).constData()) == 0) {
        m_path = done;
        syncFolder(QFileInfo(m_path).absolutePath());
    }
}

// The file is unlinked while still locked and only closed after that. There is therefore no moment
// when the journal exists but nobody holds it.
void Journal::finish()
{
    ::unlink(QFile::encodeName(m_path).constData());
    syncFolder(QFileInfo(m_path).absolutePath());
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// Searches every journal folder. Within each folder the files are sorted by name, and so by pid
// and then by time for one target.
std::vector<JournalEntry> unfinishedJournals(const QString& dir, const QString& server, const QString& database)
{
    std::vector<JournalEntry> out;
    const QString tag = targetTag(server, database);
    QStringList paths;
    for (const QString& folderPath : folders(dir))
        for (const QString& n :
             QDir(folderPath)
                 .entryList({tag + QStringLiteral("-*") + kOpen, tag + QStringLiteral("-*") + kCommitted}, QDir::Files,
                            QDir::Name))
            paths << QDir(folderPath).filePath(n);
    for (const QString& path : paths) {
        // A journal its process still holds is a run in progress.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        // A file that has gone between the listing and the open is skipped.
        if (fd < 0)
            continue;
        // A non-blocking exclusive lock only succeeds when no live process holds the file. It is
        // released again at once by the close.
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        if (!free)
            continue;
        if (auto e = readEntry(path)) {
            // An intact entry of another server or database, whose tag merely collided, is
            // skipped. Damaged entries are kept, so the user is told about them.
            if (e->damaged.isEmpty() && (e->server != server || e->database != database))
                continue;
            out.push_back(std::move(*e));
        }
    }
    return out;
}

// A zero thread id, or our own session's id, means there is nothing to end. The deadline is at
// least one second.
void endSession(db::Connection& conn, unsigned long threadId, int seconds)
{
    if (threadId == 0 || threadId == conn.threadId())
        return;
    QDeadlineTimer deadline(qint64(qMax(1, seconds)) * 1000);
    try {
        // KILL fails for a thread that no longer exists, which is the outcome wanted here, so that
        // error is swallowed.
        conn.exec(QStringLiteral("KILL %1").arg(threadId));
    } catch (const db::DbError&) {
        // Unknown thread: it has ended already.
    }
    // Polls PROCESSLIST every 50 ms. A missing row, or a count of zero, means the session is gone;
    // past the deadline the call throws.
    while (true) {
        db::Query q(conn,
                    QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(threadId));
        if (!q.next() || q.toInt64(0) == 0)
            return;
        if (deadline.hasExpired())
            throw db::DbError(QStringLiteral("The interrupted session %1 does not end.").arg(threadId));
        QThread::msleep(50);
    }
}

void lockTables(db::Connection& conn, const QString& lockStatement, int seconds)
{
    // Autocommit goes off before LOCK TABLES, and lock_wait_timeout bounds the wait for the locks
    // to at least one second. With an empty statement, only the session settings change.
    conn.exec(QStringLiteral("SET autocommit=0, SESSION lock_wait_timeout=%1").arg(qMax(1, seconds)));
    if (!lockStatement.isEmpty())
        conn.exec(lockStatement);
}

void unlockTables(db::Connection& conn)
{
    // One request where multi-statements are on; one by one when that fails (each step is
    // tried whatever the one before did).
    if (conn.multiStatements()) {
        try {
            // When this single request fails at any point, the three steps are all tried again one
            // by one below.
            conn.exec(QStringLiteral("COMMIT; UNLOCK TABLES; SET autocommit=1"));
            return;
        } catch (const db::DbError&) { }
    }
    for (const char* sql : {"COMMIT", "UNLOCK TABLES", "SET autocommit=1"}) {
        try {
            conn.exec(QString::fromLatin1(sql));
        } catch (const db::DbError&) { }
    }
}

QStringList writeBack(db::Connection& conn, const PreImage& image, bool nonTransactionalOnly)
{
    // The restore script is encoded into the connection's bytes first, so the statement spans and
    // the packet sizes are measured in what is actually sent.
    const QByteArray encoded = conn.encode(image.restoreScript(nonTransactionalOnly));
    const std::vector<StatementSpan> spans = splitStatements(QByteArrayView(encoded));
    // The restore's statements go as few requests as the server's packet allows.
    const db::MultiStatements multi(conn);
    const auto sizeOf = [](qsizetype n) { return db::batchedSize(n, false); };
    // batchRanges groups consecutive spans into [first, end) ranges whose batched size stays
    // within the connection's limit.
    const auto ranges = batchRanges(spans, db::batchLimit(conn), sizeOf);
    // A Cancel's KILL QUERY, sent from another connection, may arrive late and interrupt a
    // statement of the restore: the restore is whole again each time, so it starts over.
    for (int attempt = 0;; ++attempt) {
        try {
            for (const auto& [first, end] : ranges) {
                const db::BatchOutcome o = db::runStatementBatch(conn, spanViews(encoded, spans, first, end), false);
                // `failed` is the index of the statement that failed, or negative when every
                // statement in the batch succeeded.
                if (o.failed >= 0)
                    throw db::DbError(o.error, o.code);
            }
            // Commits first, then resets the auto-increment counters, and only then compares the
            // tables, so that the check sees the committed state.
            conn.commit();
            image.restoreCounters(conn);
            return image.differences(conn);
        } catch (const db::DbError& e) {
            if (e.code() != 1317 /* query execution was interrupted */ || attempt >= 3)
                throw;
        }
    }
}

// Gives one of three texts: a damaged journal, a committed one that only has copies left to drop,
// or an open one whose tables are written back.
QString describeJournal(const JournalEntry& e)
{
    if (!e.damaged.isEmpty())
        return QStringLiteral("The journal %1 of an interrupted execution cannot be used: %2. It was left in place; "
                              "nothing was restored from it.")
            .arg(e.path, e.damaged);
    const PreImage image = PreImage::fromParts(e.tables, e.copies);
    if (e.committed)
        return QStringLiteral(
                   "An execution of %1 committed at %2 was interrupted before it had dropped its table copies (%3).")
            .arg(e.when.toString(Qt::ISODate), e.server + QLatin1String(" / ") + e.database)
            .arg(image.describe().join(QLatin1String(", ")));
    return QStringLiteral("A script executed on %1 at %2 was interrupted before it had finished; the tables it wrote "
                          "are restored as they were before it: %3.")
        .arg(e.server + QLatin1String(" / ") + e.database, e.when.toString(Qt::ISODate))
        .arg(image.describe().join(QLatin1String(", ")));
}

// Returns ok only when everything succeeded and the file was removed. In every other case the
// journal stays for a later start.
RecoveryResult recoverJournal(db::Connection& conn, const JournalEntry& e, int lockWaitSeconds)
{
    RecoveryResult r;
    if (!e.damaged.isEmpty()) {
        r.message = describeJournal(e);
        return r;
    }
    const PreImage image = PreImage::fromParts(e.tables, e.copies);
    try {
        // A committed journal skips ending the session, locking and writing back. Only its copies
        // are dropped.
        if (!e.committed) {
            endSession(conn, e.threadId, lockWaitSeconds);
            lockTables(conn, image.lockStatement(), lockWaitSeconds);
            QStringList differ;
            // Any exception from writeBack releases the locks first. Only a DbError is then turned
            // into a message below; other exceptions propagate to the caller.
            try {
                differ = writeBack(conn, image, false);
            } catch (...) {
                unlockTables(conn);
                throw;
            }
            unlockTables(conn);
            // When tables still differ, the copies are not dropped and the file is kept, so the
            // next attempt still has everything it needs.
            if (!differ.isEmpty()) {
                r.message =
                    QStringLiteral("%1\r\nThe tables %2 still differ from what was kept; the journal %3 is kept.")
                        .arg(describeJournal(e), differ.join(QLatin1String(", ")), e.path);
                return r;
            }
        }
        // dropCopies swallows its own errors, so reaching this point does not prove that the
        // copies are gone.
        image.dropCopies(conn);
    } catch (const db::DbError& err) {
        r.message = QStringLiteral("%1\r\nThe restore failed: %2\r\nThe journal %3 is kept for the next start.")
                        .arg(describeJournal(e), err.text(), e.path);
        return r;
    }
    // The result of the remove is not checked.
    QFile::remove(e.path);
    r.ok = true;
    r.message = describeJournal(e)
        + (e.committed ? QStringLiteral(" The copies were dropped.")
                       : QStringLiteral(" Every table is back as it was."));
    return r;
}

} // namespace orv::binding
