/*
 * Builds the user-facing texts of script building, execution, restore and undo. Some come from the
 * numbered message catalogue through msg() and format(), and some from the main section of the
 * translation through mainText(). The rest are fixed English built with QString::arg. Each
 * function only formats its arguments into text and keeps no state.
 */
#include "binding/BindingTexts.h"
#include "translate/Messages.h"
#include "translate/Translate.h"

namespace orv::binding::texts {

namespace {
// Passes the key as Latin-1 and the English wording as UTF-8 to translate::sectionText() for the
// main section, so the wording may contain non-ASCII characters.
QString mainText(const char* key, const char* english)
{
    return translate::sectionText(translate::SectionMain, QString::fromLatin1(key), QString::fromUtf8(english));
}
} // namespace

QString noEditorWarning(const QString& column)
{
    // The column name fills the catalogue text's first placeholder through format().
    return orv::format(orv::msg(8), {column});
}

QString confirmExecute()
{
    return orv::msg(9);
}

QString executedSuccessfully()
{
    return orv::msg(10);
}

QString invalidKey(const QString& key)
{
    // Fixed English, not passed through translation, like every QStringLiteral text here.
    return QStringLiteral("'%1' is not a valid key value: a key must be a number.").arg(key);
}

QString notANumber(const QString& value)
{
    return QStringLiteral("'%1' is not a number: the row cannot be written.").arg(value);
}

QString notAnInteger(const QString& value)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(value);
}

QString refusedValue(const QString& editor, const QString& column, const QString& table, const QString& reason)
{
    // The multi-argument arg() fills %1 to %4 in one pass, so a percent sign inside the column
    // name or the reason is never taken as a placeholder.
    return QStringLiteral("%1 (column %2 of %3): %4. No script was built.").arg(editor, column, table, reason);
}

QString keyNotUnique(const QString& key, const QString& table, quint64 rows)
{
    // Each chained arg() replaces the lowest remaining placeholder, so the order key, rows, table
    // matches %1, %2, %3.
    return QStringLiteral("The key %1 names %2 rows of %3, not one: a record script would change all of them. "
                          "No script was built.")
        .arg(key)
        .arg(rows)
        .arg(table);
}

QString tooManyFields(int fields, int columns)
{
    return QStringLiteral("The query returns %1 fields but the list has only %2 columns.").arg(fields).arg(columns);
}

QString scriptLogElsewhere(const QString& path)
{
    return QStringLiteral("The program folder is not writable; the script log is kept in %1").arg(path);
}

QString scriptLogFailed(const QString& path, const QString& reason)
{
    return QStringLiteral("The script log %1 cannot be written: %2").arg(path, reason);
}

QString endsTransactionRefused(const QStringList& statements)
{
    // Statements are joined one per line with CRLF, the line break every text here uses.
    return QStringLiteral("The script holds statements that end the transaction, so a failure could not be "
                          "rolled back:\r\n%1\r\nNothing was executed.")
        .arg(statements.join(QLatin1String("\r\n")));
}

QString endsTransactionWarning(const QStringList& statements)
{
    return QStringLiteral("The script holds statements that end the transaction:\r\n%1\r\nThe statements up to "
                          "them stay committed even if a later one fails.")
        .arg(statements.join(QLatin1String("\r\n")));
}

QString endsTransactionQuestion(const QStringList& statements)
{
    // Reuses the warning wording and adds the question on its own line, so both texts stay in
    // step.
    return endsTransactionWarning(statements) + QStringLiteral("\r\nExecute it anyway?");
}

QString notAnalysable(const QStringList& statements)
{
    return QStringLiteral(
               "What these statements change cannot be known from their text (they may change any table "
               "or end the transaction), so a failure could not be undone and the script gets no undo:\r\n%1")
        .arg(statements.join(QLatin1String("\r\n")));
}

QString cancelled()
{
    return QStringLiteral("Execution cancelled.");
}

QString statementFailed(int statement, int total)
{
    return QStringLiteral("Statement %1 of %2 failed; the transaction was rolled back.").arg(statement).arg(total);
}

QString commitFailed()
{
    return QStringLiteral("The transaction could not be committed.");
}

QString cancelledAfter(int done, int total)
{
    return QStringLiteral("Cancelled after %1 of %2 statements; the transaction was rolled back.").arg(done).arg(total);
}

QString connectionLost()
{
    return QStringLiteral("The connection to the server was lost.");
}

QString nothingRan()
{
    return QStringLiteral("No statement took effect.");
}

QString rolledBack()
{
    return QStringLiteral("The rollback undid every statement: no statement took effect.");
}

QString restored(const QStringList& tables)
{
    return QStringLiteral("The rollback and a restore undid every statement, and the tables were compared with "
                          "their state before the script: %1. No statement took effect.")
        .arg(tables.join(QLatin1String(", ")));
}

QString restoredButDefinitions(const QStringList& tables, const QStringList& definitions)
{
    return QStringLiteral("The rows of %1 were written back as they were before the script, but these statements "
                          "changed table definitions and stay: %2")
        .arg(tables.join(QLatin1String(", ")), definitions.join(QLatin1String("; ")));
}

QString restoreIncomplete(const QStringList& tables, const QString& journal)
{
    QString t = QStringLiteral("After the restore these tables still differ from their state before the script, so "
                               "changes of the script stay there: %1.")
                    .arg(tables.join(QLatin1String(", ")));
    // The journal sentence is added only when a journal path is given.
    if (!journal.isEmpty())
        t += QStringLiteral("\r\nThe journal %1 is kept; the next start restores from it.").arg(journal);
    return t;
}

QString restoreFailed(int ran, const QString& error, const QString& savedTo, const QString& journal)
{
    QString t = QStringLiteral("Statements 1 to %1 may have taken effect on tables without transactions; they could "
                               "not be undone: %2")
                    .arg(ran)
                    .arg(error);
    // The journal line, when present, comes before the saved-script line.
    if (!journal.isEmpty())
        t += QStringLiteral("\r\nThe journal %1 is kept: the next start of orvane or orvane-cli on this server and "
                            "database (or orvane-cli recover) restores the tables from it.")
                 .arg(journal);
    if (!savedTo.isEmpty())
        t += QStringLiteral("\r\nThe script that restores the rows as they were is saved in %1.").arg(savedTo);
    return t;
}

QString unsafeRefused(const QString& why)
{
    return QStringLiteral(
               "This script cannot be executed safely: if it failed, its changes could not be undone.\r\n%1\r\n"
               "Nothing was executed.")
        .arg(why);
}

QString unsafeQuestion(const QString& why)
{
    return QStringLiteral(
               "This script cannot be executed safely: if it fails, its changes stay and it gets no undo.\r\n%1\r\n"
               "Execute it anyway, without that safety?")
        .arg(why);
}

QString waitingForLocks(int seconds)
{
    return QStringLiteral("Waiting for the tables the script writes (another session is using them; at most %1 s)...")
        .arg(seconds);
}

QString locksNotGranted(int seconds)
{
    return QStringLiteral("Another session kept the tables the script writes for more than %1 s.").arg(seconds);
}

QString undoFileRefused(const QString& path, const QString& why)
{
    return QStringLiteral("The undo data %1 cannot be used: %2. Nothing was done.").arg(path, why);
}

QString anyTable()
{
    return QStringLiteral("any table the script wrote (it ran without safety)");
}

QString mayHaveTakenEffect(int sent, int ran, int committed)
{
    QString t;
    // Describes three ranges that follow one another. With sent=5, ran=4 and committed=2, it reads
    // "Statements 1 to 2 were committed ... Statements 3 to 4 stay applied ... Statement 5 may
    // have written part of its rows there." When all three counts are equal, or all zero, the
    // result is empty. trimmed() drops the trailing space of the last sentence.
    if (committed > 0)
        t = QStringLiteral("Statements 1 to %1 were committed and stay on every table. ").arg(committed);
    if (ran > committed)
        t += QStringLiteral("Statements %1 to %2 stay applied on tables without transactions (MyISAM). ")
                 .arg(committed + 1)
                 .arg(ran);
    if (sent > ran)
        t += QStringLiteral("Statement %1 may have written part of its rows there.").arg(sent);
    return t.trimmed();
}

QString executeScriptTitle()
{
    return mainText("ExecuteScriptTitle", "Execute script");
}

QString executingStatement(int statement, int total)
{
    // The translated template must keep %1 and %2 for the statement number and the total.
    return mainText("ExecutingStatement", "Executing statement %1 of %2...").arg(statement).arg(total);
}

QString cancelExecution()
{
    return mainText("btCancelExecution", "Cancel");
}

QString cancellingExecution()
{
    return mainText("CancellingExecution", "Cancelling: the changes made so far are being undone...");
}

QString undoNothing()
{
    return QStringLiteral("There is no executed script to undo.");
}

QString undoChanged(const QStringList& tables)
{
    return QStringLiteral("The rows of the last executed script have changed since it ran (%1); undoing it would "
                          "overwrite those changes, so nothing was done.")
        .arg(tables.join(QLatin1String(", ")));
}

QString undoOtherTarget(const QString& ranOn, const QString& connectedTo)
{
    return QStringLiteral("The last executed script ran on %1, not on %2; nothing was done.").arg(ranOn, connectedTo);
}

QString undoDone(const QString& when)
{
    return QStringLiteral("The script executed at %1 was undone.").arg(when);
}

QString undoQuestion(const QString& when, const QString& where, const QStringList& tables)
{
    // The translated template needs %1 for the time, %2 for the target and %3 for the table lines,
    // which are joined with CRLF.
    return mainText("UndoQuestion",
                    "Undo the script executed at %1 on %2?\r\n\r\nThe undo puts these rows back as "
                    "they were before it:\r\n%3\r\n\r\nThe script and the undo's statements are "
                    "under Details.")
        .arg(when, where, tables.join(QStringLiteral("\r\n")));
}

QString undoDetails(const QString& script, const QString& inverse)
{
    return mainText("UndoDetails", "The script executed:\r\n%1\r\n\r\nThe undo:\r\n%2").arg(script, inverse);
}

QString undoTableLine(const QString& table, int rows, const QString& keyColumn, const QStringList& keys,
                      bool wholeTable)
{
    // Exactly one of three wordings is chosen: the whole table first, then zero rows, which means
    // the script only added rows, then a plain row count.
    QString line;
    if (wholeTable)
        line = mainText("UndoTableWhole", "%1: the whole table, %2 row(s)").arg(table).arg(rows);
    else if (rows == 0)
        line = mainText("UndoTableAdded", "%1: the rows the script added are removed").arg(table);
    else
        line = mainText("UndoTableRows", "%1: %2 row(s)").arg(table).arg(rows);
    // Key values are listed only for a partial table with a named key column. For example, 7 keys
    // show the first five and then "… (7)", the full count.
    if (!wholeTable && !keyColumn.isEmpty() && !keys.isEmpty()) {
        constexpr int kShown = 5;
        QStringList shown = keys.mid(0, kShown);
        if (keys.size() > kShown)
            shown << QStringLiteral("\u2026 (%1)").arg(keys.size());
        line += QStringLiteral(" \u2014 %1 %2").arg(keyColumn, shown.join(QStringLiteral(", ")));
    }
    // Every line starts with an indented bullet, so the lines can be joined straight into the undo
    // question's list.
    return QStringLiteral("  \u2022 ") + line;
}

QString undoKeptFailed(const QString& reason)
{
    return QStringLiteral("The undo data of this script could not be kept: %1").arg(reason);
}

QString storedChangesCaption()
{
    return mainText("StoredChangesCaption", "Changed by someone else");
}

QString storedChangesNote()
{
    return mainText("StoredChangesNote",
                    "Since this record was loaded, someone else changed its stored rows. "
                    "Executing the script overwrites their changes with yours:");
}

QStringList storedChangesColumns()
{
    // Six column headers in the order Table, Row, Column, Loaded, Theirs, Yours; the table of
    // stored changes is expected to use that same column order.
    return {mainText("StoredChangesTable", "Table"),   mainText("StoredChangesRow", "Row"),
            mainText("StoredChangesColumn", "Column"), mainText("StoredChangesLoaded", "Loaded"),
            mainText("StoredChangesTheirs", "Theirs"), mainText("StoredChangesYours", "Yours")};
}

QString overwriteAnyway()
{
    return mainText("btOverwrite", "Overwrite anyway");
}

QString cancelOverwrite()
{
    return mainText("btCancelOverwrite", "Cancel");
}

QString storedChangesNothingRan()
{
    return mainText("StoredChangesNothingRan",
                    "Nothing was executed: someone else changed this record since it was loaded.");
}

QString discardEditsQuestion()
{
    // Translated through the main section, like the other dialog texts that call mainText().
    return mainText("DiscardEdits", "The record has edits that were not executed. Discard them?");
}

} // namespace orv::binding::texts
