#include "binding/BindingTexts.h"
#include "translate/Messages.h"
#include "translate/Translate.h"

namespace orv::binding::texts {

namespace {
QString mainText(const char* key, const char* english)
{
    return translate::sectionText(translate::SectionMain, QString::fromLatin1(key), QString::fromUtf8(english));
}
} // namespace

QString noEditorWarning(const QString& column)
{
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
    return QStringLiteral("%1 (column %2 of %3): %4. No script was built.").arg(editor, column, table, reason);
}

QString keyNotUnique(const QString& key, const QString& table, quint64 rows)
{
    return QStringLiteral("The key %1 names %2 rows of %3, not one: a record script would change all of them. "
                          "No script was built.").arg(key).arg(rows).arg(table);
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
    return QStringLiteral("The script holds statements that end the transaction, so a failure could not be "
                          "rolled back:\r\n%1\r\nNothing was executed.").arg(statements.join(QLatin1String("\r\n")));
}

QString endsTransactionWarning(const QStringList& statements)
{
    return QStringLiteral("The script holds statements that end the transaction:\r\n%1\r\nThe statements up to "
                          "them stay committed even if a later one fails.")
        .arg(statements.join(QLatin1String("\r\n")));
}

QString endsTransactionQuestion(const QStringList& statements)
{
    return endsTransactionWarning(statements) + QStringLiteral("\r\nExecute it anyway?");
}

QString notAnalysable(const QStringList& statements)
{
    return QStringLiteral("The rows these statements change cannot be read beforehand, so a failure cannot be "
                          "undone on tables without transactions and the script gets no undo:\r\n%1")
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

QString restored(int rows, const QStringList& tables)
{
    return QStringLiteral("The rollback and a restore undid every statement: %1 rows of %2 were written back as "
                          "they were before the script. No statement took effect.")
        .arg(rows).arg(tables.join(QLatin1String(", ")));
}

QString restoreFailed(int ran, const QString& error, const QString& savedTo)
{
    QString t = QStringLiteral("Statements 1 to %1 may have taken effect on tables without transactions; they could "
                               "not be undone: %2").arg(ran).arg(error);
    if (!savedTo.isEmpty())
        t += QStringLiteral("\r\nThe script that restores the rows as they were is saved in %1; execute it when the "
                            "server is reachable.").arg(savedTo);
    return t;
}

QString mayHaveTakenEffect(int sent, int ran, int committed)
{
    QString t;
    if (committed > 0)
        t = QStringLiteral("Statements 1 to %1 were committed and stay on every table. ").arg(committed);
    if (ran > committed)
        t += QStringLiteral("Statements %1 to %2 stay applied on tables without transactions (MyISAM). ").arg(committed + 1).arg(ran);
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
                          "overwrite those changes, so nothing was done.").arg(tables.join(QLatin1String(", ")));
}

QString undoOtherTarget(const QString& ranOn, const QString& connectedTo)
{
    return QStringLiteral("The last executed script ran on %1, not on %2; nothing was done.").arg(ranOn, connectedTo);
}

QString undoDone(const QString& when)
{
    return QStringLiteral("The script executed at %1 was undone.").arg(when);
}

namespace {

QString shortened(const QString& text)
{
    constexpr qsizetype kShown = 2000;
    if (text.size() <= kShown)
        return text;
    return text.left(kShown) + QStringLiteral("\r\n... (%1 more characters)").arg(text.size() - kShown);
}

} // namespace

QString undoQuestion(const QString& when, const QString& script, const QString& inverse)
{
    return QStringLiteral("Undo the script executed at %1?\r\n\r\nIt was:\r\n%2\r\n\r\nThis script puts the rows back "
                          "as they were before it:\r\n%3")
        .arg(when, shortened(script), shortened(inverse));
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
    return mainText("StoredChangesNote", "Since this record was loaded, someone else changed its stored rows. "
                                         "Executing the script overwrites their changes with yours:");
}

QStringList storedChangesColumns()
{
    return {mainText("StoredChangesTable", "Table"), mainText("StoredChangesRow", "Row"),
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
    return mainText("StoredChangesNothingRan", "Nothing was executed: someone else changed this record since it was loaded.");
}

QString discardEditsQuestion()
{
    return mainText("DiscardEdits", "The record has edits that were not executed. Discard them?");
}

} // namespace orv::binding::texts
