#pragma once
// The journal of a running execution, so that a client that dies mid-script loses nothing.
//
// Before the first statement of a script runs, what was kept of its tables (the rows, or the
// names of the whole-table copies on the server) is written to a journal file in the per-user
// folder `$XDG_DATA_HOME/orvane/journal` (or `$XDG_CONFIG_HOME/orvane/journal` when that one
// cannot be made; mode 0600, synced to disk, folder synced too). The
// running process holds an exclusive lock on the file for as long as it runs. After the commit
// the file is renamed `*.committed` (from then on only the copies are left to drop); after the
// restore or the clean-up it is removed.
//
// A journal nobody holds belongs to a process that died: the next start for the same server
// and database (orvane, orvane-cli, `orvane-cli recover`) finds it, ends the dead session on
// the server, writes the kept state back under the same table locks, checks it, drops the
// copies and removes the journal. Nothing from the file is sent as SQL text: rows are checked
// to be lists of plain literals, names to be names, and the statements are built here.
#include "binding/PreImage.h"
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace orv::db {
class Connection;
struct ConnectParams;
} // namespace orv::db

namespace orv::binding {

// "host:port" of a connection, as journals and undo files name the server.
QString serverName(const db::ConnectParams& params);

class Journal {
public:
    // The folder of the journals: `dir` when given, else the per-user one that can be made.
    static QString folder(const QString& dir = QString());

    // Writes and syncs the journal of an execution about to start, and holds it. Throws
    // OrvError when it cannot be written (then nothing may run).
    static std::unique_ptr<Journal> begin(const QString& dir, const QString& server, const QString& database,
                                          unsigned long threadId, const PreImage& image);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // The script is committed: a later recovery only drops the copies.
    void committed();
    // Everything is back in order: the journal is removed.
    void finish();
    const QString& path() const { return m_path; }

private:
    Journal() = default;
    QString m_path;
    int m_fd = -1;
};

struct JournalEntry {
    QString path;
    QString server;
    QString database;
    unsigned long threadId = 0;
    QDateTime when;
    bool committed = false;
    std::vector<CapturedTable> tables;
    std::vector<TableCopy> copies;
    QString damaged; // why the file cannot be used ("" when it can)
};

// The journals of `server` and `database` left by processes that died (none holds them).
std::vector<JournalEntry> unfinishedJournals(const QString& dir, const QString& server, const QString& database);

struct RecoveryResult {
    bool ok = false;
    QString message; // what was done, for the user
};

// Writes back what `entry` kept (or only drops the copies of a committed one) over `conn`,
// after ending the dead session; removes the journal when done.
RecoveryResult recoverJournal(db::Connection& conn, const JournalEntry& entry, int lockWaitSeconds = 60);

// Ends a session on the server (KILL) and waits until it is gone, so its last statement
// cannot run after what follows; throws DbError when it does not end within `seconds`.
void endSession(db::Connection& conn, unsigned long threadId, int seconds);
// Switches autocommit off and takes the table locks of a run (LOCK TABLES, the way the server
// documents for tables locked with transactions), waiting at most `seconds` for them.
void lockTables(db::Connection& conn, const QString& lockStatement, int seconds);
// COMMIT, UNLOCK TABLES and autocommit back on; errors ignored (the session may be gone).
void unlockTables(db::Connection& conn);
// Under the lock: writes back what `image` kept (only the tables without transactions when
// `nonTransactionalOnly`), commits, and returns the tables whose content still differs from
// what was kept (every table of the image is compared).
QStringList writeBack(db::Connection& conn, const PreImage& image, bool nonTransactionalOnly);

// What recovering `entry` would do, in words (shown before it is done).
QString describeJournal(const JournalEntry& entry);

} // namespace orv::binding
