#pragma once
// Execution of a script and the script log.
//
// ExecuteScript runs every statement of a script (ScriptSplitter) in one transaction: on the
// first failure it rolls back and reports the server's text; on success it commits, reports
// "Script executed successfully." and appends the script to the script log. Statements on
// tables without transactions (MyISAM) keep the effect of the statements before a failure:
// that is the server's property and cannot be undone by a rollback.
#include <QString>

namespace orv::db {
class Connection;
}

namespace orv::binding {

// The script log "Log_1_2_51.sql": one block per executed script, a line "-- " with the date
// and time, then the script's lines, CR LF line ends, UTF-8. Each block is appended to the
// file in one write and flushed before append() returns; the file is never read or rewritten,
// so a failure while writing cannot cost earlier entries. When the program folder is not
// writable the same file name is used in the per-user data folder.
class ScriptLog {
public:
    // `programDir`: the folder of the program; empty: the folder of the running executable.
    explicit ScriptLog(const QString& programDir = QString());

    static QString fileName();          // "Log_1_2_51.sql"
    QString primaryPath() const;        // in the program folder
    static QString fallbackPath();      // in the per-user data folder

    struct Result {
        bool ok = false;
        QString path;           // where the block went (or the last place tried)
        bool fallback = false;  // the per-user data folder was used
        QString error;          // why neither place could be written
    };
    // Appends one block; never throws.
    Result append(const QString& script) const;

    // The block append() writes for a script at the given time text.
    static QByteArray block(const QString& script, const QString& when);

private:
    QString m_programDir;
};

struct ExecuteResult {
    bool ok = false;            // every statement ran and the transaction was committed
    QString logText;            // the log memo's new text: the success line or the error text
    int statements = 0;         // statements sent to the server
    ScriptLog::Result scriptLog;    // only when ok
};

// ExecuteScript. Database failures do not throw: they come back in logText.
ExecuteResult executeScript(db::Connection& conn, const QString& script, const ScriptLog& log);

} // namespace orv::binding
