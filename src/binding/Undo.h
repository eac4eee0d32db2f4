#pragma once
// Undo of executed scripts.
//
// Every executed script leaves one file in the undo folder "Undo_1_2_51" beside the script log
// (the program folder, or the per-user data folder when the script log went there): the
// script, where it ran, its inverse — the rows it touched as they were before, as a script —
// and a digest of those rows as the script left them. The 50 newest files are kept; older
// ones are removed when a new one is written.
//
// Undoing the last script checks first that its rows are still as the script left them (the
// digest); when anyone changed them since, it refuses and names the tables. It then runs the
// inverse like any script (with its own pre-image and compensation) and marks the file undone,
// so the next undo goes one script further back.
#include "binding/PreImage.h"
#include "binding/ScriptExecution.h"
#include <QDateTime>
#include <QString>
#include <optional>

namespace orv::binding {

struct UndoEntry {
    QString path;    // the file it was read from
    QString damaged; // why the file cannot be used ("" when it can)
    QDateTime when;
    QString server; // host:port
    QString database;
    QString script; // what ran
    // The rows the script changed as they were before it (per table: the rows of its key
    // values, or every row), with the reads and the digest of those rows as it left them.
    std::vector<CapturedTable> tables;
    // What undoes it, built from the rows (never text taken from the file).
    QString inverse() const;
};

class UndoStore {
public:
    static constexpr int kKept = 50;

    explicit UndoStore(const QString& dir) : m_dir(dir) { }
    // The undo folder beside a script log file.
    static UndoStore besideLog(const QString& scriptLogPath);
    static QString folderName(); // "Undo_1_2_51"
    const QString& dir() const { return m_dir; }

    // Writes an entry; returns its path, or an empty text and the reason in *error.
    QString write(const UndoEntry& entry, QString* error) const;
    // The newest entry not undone yet.
    std::optional<UndoEntry> last() const;
    // Marks an entry undone (the file is renamed, and kept until it is pruned).
    bool markUndone(const UndoEntry& entry) const;

private:
    QString m_dir;
};

// The newest entry not undone of the undo folders beside a script log: the one beside its
// file in the program folder and the one in the per-user data folder.
struct LastUndo {
    UndoEntry entry;
    UndoStore store;
};
std::optional<LastUndo> lastUndo(const ScriptLog& log);

struct UndoResult {
    bool ok = false;
    QString message;           // what happened, for the user
    QStringList changedTables; // refused: tables whose rows changed since the script ran
    ExecuteResult execution;   // when the inverse ran
};

// Checks and runs the inverse of `entry` on `conn`. The inverse is logged in the script log
// like every executed script; it keeps no undo file of its own.
UndoResult applyUndo(db::Connection& conn, const UndoEntry& entry, const UndoStore& store, const ScriptLog& log);
// The refusal text when `entry` ran on another server or database than `conn`'s; empty when
// it is the same.
QString undoTargetMismatch(db::Connection& conn, const UndoEntry& entry);

} // namespace orv::binding
