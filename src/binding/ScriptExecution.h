#pragma once
// Execution of a script and the script log.
//
// ExecuteScript runs every statement of a script (ScriptSplitter) in one transaction: on the
// first failure it rolls back and reports the server's text; on success it commits, reports
// "Script executed successfully." and appends the script to the script log.
//
// World tables are MyISAM, where a rollback undoes nothing. So before the first statement what
// the script can change is kept (PreImage: the rows, or a copy of each table it writes) and
// journalled to disk (Journal); when a statement fails, the connection is lost or the run is
// cancelled, it is written back after the rollback, on a new connection when the old one is
// gone, and checked: the result says what stays, if anything. The tables the script writes
// (and those it reads) are locked for the whole run — SET autocommit=0, LOCK TABLES, the
// statements, COMMIT, UNLOCK TABLES, as the server documents for locks with transactions — so
// another session waits instead of writing between its statements.
// A script with a statement whose effect cannot be known from its text, or whose tables are
// too big to copy, is unsafe: it runs only when the caller allows it, without that safety.
// Statements that end the transaction (COMMIT, DDL, LOCK TABLES, ...) make "all or nothing"
// impossible: such a script runs only when the caller allows it.
//
// Every executed script keeps its inverse (the pre-image as a script) in the undo folder
// beside the script log, for UndoLastScript (Undo.h).
#include "binding/PreImage.h"
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace orv::db {
class Connection;
struct ConnectParams;
} // namespace orv::db

namespace orv::binding {

// The script log "Log_1_2_51.sql": one block per executed script, a line "-- " with the date
// and time, then the script's lines, CR LF line ends, UTF-8. Each block is appended to the
// file in one write and flushed before append() returns; the file is never read or rewritten,
// so a failure while writing cannot cost earlier entries. When the program folder is not
// writable the same file name is used in the per-user data folder.
class ScriptLog {
public:
    // `programDir`: the folder of the log; empty: settings::scriptLogDir() (the executable's
    // folder in a build tree, the user's data folder when installed).
    explicit ScriptLog(const QString& programDir = QString());

    static QString fileName();     // "Log_1_2_51.sql"
    QString primaryPath() const;   // in the program folder
    static QString fallbackPath(); // in the per-user data folder

    struct Result {
        bool ok = false;
        QString path;          // where the block went (or the last place tried)
        bool fallback = false; // the per-user data folder was used
        QString error;         // why neither place could be written
    };
    // Appends one block; never throws.
    Result append(const QString& script) const;

    // The block append() writes for a script at the given time text.
    static QByteArray block(const QString& script, const QString& when);

private:
    QString m_programDir;
};

struct ExecuteOptions {
    // Run a script that holds statements ending the transaction (the caller has asked).
    bool allowTransactionEnd = false;
    // Run an unsafe script (the caller has asked): without keeping anything.
    bool allowUnsafe = false;
    // How big the whole-table copies may get before a script counts as unsafe.
    ProtectionLimits limits;
    // Seconds to wait for the table locks (another session holding them) before giving up.
    int lockWaitSeconds = 30;
    // Called with a text while the run waits for something (the table locks).
    std::function<void(const QString&)> status;
    // Called once the tables are locked and kept, before the first statement: a text it
    // returns stops the run there (refused, nothing executed).
    std::function<QString(db::Connection&)> checkUnderLock;
    // The journal folder; empty: the per-user one (Journal::folder).
    QString journalDir;
    // Read the pre-image and restore it on failure.
    bool compensate = true;
    // Keep the script's inverse in the undo folder beside the script log.
    bool keepUndo = true;
    // The statements go to the server many to a request, at most this many bytes of them (less
    // when the server's max_allowed_packet is smaller); 1: each statement alone. Between
    // requests the run sees a Cancel. (The server runs a 1 MiB request of small statements
    // markedly slower than four of 256 KiB.)
    qsizetype requestBytes = 256 << 10;
    // Called before each request and as each statement's answer arrives, with the number of
    // statements done and their total.
    std::function<void(int done, int total)> progress;
    // Checked before each request; set from another thread to stop the run (a running
    // statement is interrupted by cancelRunning()).
    const std::atomic<bool>* cancel = nullptr;
    // How long to wait for a lost server to come back before the restore is given up (its
    // script is then saved beside the script log).
    int restoreWaitSeconds = 60;
};

struct ExecuteResult {
    bool ok = false;             // every statement ran and the transaction was committed
    QString logText;             // the log memo's new text: the success line or the error text
    int statements = 0;          // statements sent to the server
    quint64 affectedRows = 0;    // rows the statements changed, inserted or deleted
    qint64 milliseconds = 0;     // from the first statement to the commit
    ScriptLog::Result scriptLog; // only when ok

    bool refused = false; // nothing ran: the script ends the transaction or is unsafe (not allowed)
    QString unsafe;       // why the script is unsafe ("" when it is not)
    bool cancelled = false;
    bool connectionLost = false;
    int failedStatement = 0; // 1-based; 0 when none failed
    // What happened to the statements before the failure, in words (also in logText).
    QStringList report;
    enum class Restore { NotNeeded, Restored, NotAnalysable, Failed };
    Restore restore = Restore::NotNeeded;
    int restoredRows = 0;
    QString restoreFile;   // Failed: the restore script, saved for later
    QString notAnalysable; // why the script ran without a pre-image ("" when it had one)
    // After a failure: the tables where something of the script stays, with their engine
    // (checked after the restore); "any table" when the script ran without safety.
    QStringList remaining;
    QString undoFile;  // ok: where the inverse was kept ("" when none)
    QString undoError; // ok: why it could not be kept
};

// ExecuteScript. Database failures do not throw: they come back in logText.
ExecuteResult executeScript(db::Connection& conn, const QString& script, const ScriptLog& log,
                            const ExecuteOptions& options = {});

// Interrupts the statement a connection is running, from another connection with the same
// parameters (KILL QUERY). Returns false when that could not be done.
bool cancelRunning(const db::ConnectParams& params, unsigned long threadId);

} // namespace orv::binding
