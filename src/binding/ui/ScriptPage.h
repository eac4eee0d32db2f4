#pragma once
// The Script page every editor has: an editable script memo, a log memo, "Copy script to
// clipboard" and "Execute script". The editor puts it on its tab widget, builds the script of
// the page the user came from and shows it with showBuilt(); the buttons do the rest.
//
//     auto* page = new ScriptPage(ScriptPage::Editor::Creature, tabs);   // tsCreatureScript
//     tabs->addTab(page, "Script");
//     page->setConnection(&mainConnection);
//     page->showBuilt(buildRecordScript(conn, editors, "ct", style));
//
// Execution asks message 9 through orv::interaction(); only Yes runs the memo's text, as
// edited, in one transaction. The log memo then shows "Script executed successfully." (and,
// when the program folder was not writable, where the script log went) or the server's error
// text. A script log that cannot be written is reported as the action's error after the
// database work has been committed.
#include "binding/RecordCheck.h"
#include "binding/RecordScript.h"
#include "binding/RecordSnapshot.h"
#include "binding/ScriptExecution.h"
#include "binding/ScriptPageNames.h"
#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QTreeWidget;
class QPushButton;
class QTabWidget;

namespace orv::db {
class Connection;
}

namespace orv::binding {

class ScriptPage : public QWidget {
    Q_OBJECT
public:
    using Editor = ScriptPageEditor;
    // The names the editor registered (binding/ScriptPageNames.h).
    static ScriptPageNames namesOf(Editor editor);

    explicit ScriptPage(Editor editor, QWidget* parent = nullptr);
    explicit ScriptPage(const ScriptPageNames& names, QWidget* parent = nullptr);

    QPlainTextEdit* scriptMemo() const { return m_script; }
    QPlainTextEdit* logMemo() const { return m_log; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* executeButton() const { return m_execute; }
    // "Check" (`btCheckRecord`).
    QPushButton* checkButton() const { return m_check; }
    // The findings of the last check (`lvRecordFindings`: severity, table, row, column,
    // message), shown once a check ran.
    QTreeWidget* findingsList() const { return m_findings; }
    // "Show changes" (`btShowChanges`, checkable) shows `lvScriptChanges` beside the script:
    // per row and column the value stored now and the value the script writes (ScriptDiff).
    QPushButton* showChangesButton() const { return m_showChanges; }
    QTreeWidget* changesList() const { return m_changes; }
    // Fills the changes list from the script memo's text and the stored rows.
    void showChanges();

    void setConnection(db::Connection* conn) { m_conn = conn; }
    db::Connection* connection() const { return m_conn; }
    // Where executed scripts are logged (default: the program folder).
    void setScriptLog(const ScriptLog& log) { m_scriptLog = log; }

    // The script memo's text. A script set by setScript() comes back exactly as it was set
    // (a lone LF, a lone CR, U+2029 included) as long as the memo still shows it; once the
    // user edits it, the memo's text with CR LF between its lines.
    QString script() const;
    void setScript(const QString& text);
    // A build that failed: the script memo is emptied, so Execute has nothing stale to run,
    // and the log memo says why.
    void showBuildFailure(const QString& why);
    // Runs a build of the script; when it throws, showBuildFailure() with the error's text
    // and the error goes on to the caller (which shows it).
    void runBuild(const std::function<void()>& build);
    // The log memo's text, lines separated by CR LF.
    QString log() const;
    void setLog(const QString& text);
    void appendLog(const QString& line);

    // A built script: the log memo shows its warning lines; the script memo shows the script
    // when one was built and keeps its text otherwise.
    void showBuilt(const BuiltScript& built);

    // Showing the page builds the script of the page the user came from: whenever this page
    // (or the page holding it) becomes the current page of `tabs`, `onShow` runs with the page that was current just
    // before (nullptr when there was none).
    void followTabs(QTabWidget* tabs, std::function<void(QWidget* cameFrom)> onShow);
    // While one lives, showing a Script page builds nothing: a button that switches to the
    // page to show a script of its own (a full script) builds only that one, so a refusal
    // shows one message and never leaves another script behind.
    class BuildHold {
    public:
        BuildHold();
        ~BuildHold();
        BuildHold(const BuildHold&) = delete;
        BuildHold& operator=(const BuildHold&) = delete;
    };

    // "Copy script to clipboard": the whole memo as plain text, then nothing selected and the
    // caret at the start.
    void copyScript();
    // "Execute script": message 9 (naming statements that end the transaction and statements
    // whose rows cannot be read beforehand), then on Yes ExecuteScript of the memo's text on a
    // worker thread with a connection of its own, while a progress dialog (`ExecuteProgress`,
    // Cancel `btCancelExecution`) keeps the window responsive. Cancel stops the run, rolls it
    // back and writes the rows read before back. Returns true when the script ran and was
    // committed.
    bool executeScript();

    // The record the editors hold, for team safety: `parts` names its stored rows
    // (RecordSnapshot). recordLoaded() reads them exactly, right after a load or New;
    // executeScript() reads them again just before it runs and, when someone else changed any
    // row of a table the script changes, shows what differs (StoredChangesDialog): Cancel
    // runs nothing. After a successful execution they are read again. forgetRecord(): no
    // record (nothing is compared).
    void setRecordParts(std::function<QList<RecordPart>()> parts) { m_recordParts = std::move(parts); }
    void recordLoaded();
    // The same, with the rows already read along with the load (RecordSnapshot::prepare).
    void recordLoaded(RecordSnapshot stored) { m_loaded = std::move(stored); }
    // Part of the record loaded again on its own (another spawn of a creature): only the parts
    // of `tables` (TableRef::sql()) are read again, as `parts` names them now; the others keep
    // the rows read at the load. With `read` false (that load failed) the parts of `tables`
    // are compared no more.
    void recordPartsLoaded(const QStringList& tables, bool read = true);
    void forgetRecord();

    // "Check" (and F7 anywhere on the editor's pages): the record as edited, checked by
    // `checker` against the server's load checks with the record parts above, before its script
    // runs. The findings are listed; a double click on one goes to the control of its column
    // (its page shown, a list's row selected, the control focused). Once a checker is set,
    // Execute checks first and, when the check finds errors, asks whether to execute anyway
    // (No is the default; No runs nothing). Without a checker the button is hidden.
    void setRecordCheck(RecordChecker checker);
    RecordCheckResult checkRecord();
    // Goes to the control of the i-th finding listed.
    void goToFinding(int index);
    // An undo ran on the database: when it changed the stored rows of the record the editors
    // hold, those rows are read again (so the next execution compares with them) and
    // storedRecordRestored() tells which tables (TableRef::sql()).
    void undoRan();
    const RecordSnapshot& loadedRecord() const { return m_loaded; }

Q_SIGNALS:
    // After every execution that was confirmed: whether it succeeded.
    void scriptExecuted(bool ok);
    // After undoRan() found the stored record changed.
    void storedRecordRestored(const QStringList& tables);

private:
    void build(const ScriptPageNames& names);
    void showFindings(const RecordCheckResult& result);
    ExecuteResult runOffThread(const QString& text, ExecuteOptions options);

    QPlainTextEdit* m_script = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_execute = nullptr;
    QPushButton* m_showChanges = nullptr;
    QTreeWidget* m_changes = nullptr;
    QPushButton* m_check = nullptr;
    QTreeWidget* m_findings = nullptr;
    RecordChecker m_checker;
    std::vector<RecordFinding> m_shownFindings;
    db::Connection* m_conn = nullptr;
    ScriptLog m_scriptLog;
    std::function<QList<RecordPart>()> m_recordParts;
    RecordSnapshot m_loaded;
    QString m_exact; // the script as set
    QString m_shown; // the memo's text right after it was set
};

} // namespace orv::binding
