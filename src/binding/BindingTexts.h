#pragma once
// Every user-visible text of the binding, the script page and the script log, in one place.
// The catalogue messages (8, 9, 10) are taken from the message catalogue so a language file
// translates them; the other texts are the binding's own.
#include <QString>
#include <QStringList>

namespace orv::binding::texts {

// Message 8, filled with the column name.
QString noEditorWarning(const QString& column);
// Message 9.
QString confirmExecute();
// Message 10.
QString executedSuccessfully();

// A key editor whose text is not a number.
QString invalidKey(const QString& key);
// A list cell that must be a number.
QString notANumber(const QString& value);
// A check editor over a value that is not an integer.
QString notAnInteger(const QString& value);
// A value its column cannot take, named by editor (or list cell), column and table.
QString refusedValue(const QString& editor, const QString& column, const QString& table, const QString& reason);
// A record key that names more than one row.
QString keyNotUnique(const QString& key, const QString& table, quint64 rows);
// A query with more fields than its row list has columns.
QString tooManyFields(int fields, int columns);
// The script log went to the per-user data folder.
QString scriptLogElsewhere(const QString& path);
// Neither folder could take the script log.
QString scriptLogFailed(const QString& path, const QString& reason);

// --- execution reports --------------------------------------------------------------------
// A script with statements that end the transaction, refused before anything ran.
QString endsTransactionRefused(const QStringList& statements);
// The warning before running such a script, and the question the editor asks with it.
QString endsTransactionWarning(const QStringList& statements);
QString endsTransactionQuestion(const QStringList& statements);
// Statements whose effect cannot be predicted: the script runs without a pre-image.
QString notAnalysable(const QStringList& statements);
QString cancelled();
QString statementFailed(int statement, int total);
QString commitFailed();
QString cancelledAfter(int done, int total);
QString connectionLost();
QString nothingRan();
QString rolledBack();
// `tables`: PreImage::describe() — each table with its engine and how it was kept.
QString restored(const QStringList& tables);
QString restoredButDefinitions(const QStringList& tables, const QStringList& definitions);
QString restoreIncomplete(const QStringList& tables, const QString& journal);
QString restoreFailed(int ran, const QString& error, const QString& savedTo, const QString& journal);
// An unsafe script is refused; `why` names what makes it unsafe.
QString unsafeRefused(const QString& why);
QString unsafeQuestion(const QString& why);
QString waitingForLocks(int seconds);
QString locksNotGranted(int seconds);
QString anyTable();
QString undoFileRefused(const QString& path, const QString& why);
// Without a pre-image: statements 1..ran stay applied on tables without transactions, and the
// failing statement `sent` (when > ran) may have written part of its rows; statements
// 1..committed stay on every table (0: none ended the transaction).
QString mayHaveTakenEffect(int sent, int ran, int committed);
// The progress dialog of an execution.
QString executeScriptTitle();
QString executingStatement(int statement, int total);
QString cancelExecution();
QString cancellingExecution();
// Undo.
QString undoNothing();
QString undoChanged(const QStringList& tables);
QString undoOtherTarget(const QString& ranOn, const QString& connectedTo);
QString undoDone(const QString& when);
// The Undo question: what the undo puts back (one line per table), the SQL behind Details.
QString undoQuestion(const QString& when, const QString& where, const QStringList& tables);
QString undoDetails(const QString& script, const QString& inverse);
// One table of the Undo question: its rows as they were before the script.
QString undoTableLine(const QString& table, int rows, const QString& keyColumn, const QStringList& keys,
                      bool wholeTable);
QString undoKeptFailed(const QString& reason);

// Team safety and edits not executed, in the language of [MAIN].
QString storedChangesCaption();
QString storedChangesNote();
QStringList storedChangesColumns(); // Table, Row, Column, Loaded, Theirs, Yours
QString overwriteAnyway();
QString cancelOverwrite();
QString storedChangesNothingRan();
QString discardEditsQuestion();

} // namespace orv::binding::texts
