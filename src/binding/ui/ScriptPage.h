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
#include "binding/RecordScript.h"
#include "binding/ScriptExecution.h"
#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace orv::db {
class Connection;
}

namespace orv::binding {

struct ScriptPageNames {
    QString page;           // tsCreatureScript
    QString scriptMemo;     // mectScript
    QString logMemo;        // mectLog
    QString copyButton;     // btCopyToClipboardCreature
    QString executeButton;  // btExecuteCreatureScript
};

class ScriptPage : public QWidget {
    Q_OBJECT
public:
    enum class Editor { Quest, Creature, GameObject, Item, Other, Character };
    static ScriptPageNames namesOf(Editor editor);

    explicit ScriptPage(Editor editor, QWidget* parent = nullptr);
    explicit ScriptPage(const ScriptPageNames& names, QWidget* parent = nullptr);

    QPlainTextEdit* scriptMemo() const { return m_script; }
    QPlainTextEdit* logMemo() const { return m_log; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* executeButton() const { return m_execute; }

    void setConnection(db::Connection* conn) { m_conn = conn; }
    db::Connection* connection() const { return m_conn; }
    // Where executed scripts are logged (default: the program folder).
    void setScriptLog(const ScriptLog& log) { m_scriptLog = log; }

    // The memos' texts, lines separated by CR LF.
    QString script() const;
    void setScript(const QString& text);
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

    // "Copy script to clipboard": the whole memo as plain text, then nothing selected and the
    // caret at the start.
    void copyScript();
    // "Execute script": message 9, then on Yes ExecuteScript of the memo's text. Returns true
    // when the script ran and was committed.
    bool executeScript();

Q_SIGNALS:
    // After every execution that was confirmed: whether it succeeded.
    void scriptExecuted(bool ok);

private:
    void build(const ScriptPageNames& names);

    QPlainTextEdit* m_script = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_execute = nullptr;
    db::Connection* m_conn = nullptr;
    ScriptLog m_scriptLog;
};

} // namespace orv::binding
