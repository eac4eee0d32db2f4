#include "binding/ui/ScriptPage.h"
#include "binding/ui/SqlHighlighter.h"
#include "translate/Translate.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "binding/BindingTexts.h"
#include "binding/PreImage.h"
#include "binding/ScriptDiff.h"
#include "binding/ui/RowListView.h"
#include <QHeaderView>
#include <QSplitter>
#include <QTreeWidget>
#include "binding/ui/StoredChangesDialog.h"
#include "binding/ui/WidgetEditorSet.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <atomic>
#include <thread>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <memory>

namespace orv::binding {

ScriptPageNames ScriptPage::namesOf(Editor editor)
{
    return scriptPageNamesOf(editor);
}

ScriptPage::ScriptPage(Editor editor, QWidget* parent) : QWidget(parent)
{
    build(namesOf(editor));
}

ScriptPage::ScriptPage(const ScriptPageNames& names, QWidget* parent) : QWidget(parent)
{
    build(names);
}

void ScriptPage::build(const ScriptPageNames& names)
{
    setObjectName(names.page);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    m_script = new QPlainTextEdit(this);
    m_script->setObjectName(names.scriptMemo);
    // A long statement wraps at the memo's width (a REPLACE of a template is one line); the
    // rows of a list's script stand on lines of their own.
    m_script->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_script->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_script->setFont(fixed);
    new SqlHighlighter(m_script->document());

    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(names.logMemo);
    m_log->setReadOnly(true);
    m_log->setFont(fixed);

    m_copy = new QPushButton(QStringLiteral("Copy script to clipboard"), this);
    m_copy->setObjectName(names.copyButton);
    m_execute = new QPushButton(QStringLiteral("Execute script"), this);
    m_execute->setObjectName(names.executeButton);

    // The edit column by column (stored -> new), beside the script, on demand.
    m_changes = new QTreeWidget(this);
    m_changes->setObjectName(QStringLiteral("lvScriptChanges"));
    m_changes->setHeaderLabels({QStringLiteral("Table"), QStringLiteral("Row"), QStringLiteral("Column"),
                                QStringLiteral("Stored"), QStringLiteral("New")});
    m_changes->setRootIsDecorated(false);
    m_changes->setFont(fixed);
    m_changes->hide();
    m_showChanges = new QPushButton(QStringLiteral("Show changes"), this);
    m_showChanges->setObjectName(QStringLiteral("btShowChanges"));
    m_showChanges->setCheckable(true);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_script);
    split->addWidget(m_changes);

    // The check of the record as edited: its button (hidden until an editor gives a checker)
    // and its findings, below the script once a check ran.
    m_check = new QPushButton(
        translate::sectionText(translate::SectionMain, QStringLiteral("btCheckRecord"), QStringLiteral("Check")), this);
    m_check->setObjectName(QStringLiteral("btCheckRecord"));
    m_check->setToolTip(
        translate::sectionText(translate::SectionMain, QStringLiteral("btCheckRecord.Hint"),
                               QStringLiteral("Check the record as edited against the server's load checks (F7)")));
    m_check->hide();
    m_findings = new QTreeWidget(this);
    m_findings->setObjectName(QStringLiteral("lvRecordFindings"));
    m_findings->setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Table"), QStringLiteral("Row"),
                                 QStringLiteral("Column"), QStringLiteral("Message")});
    m_findings->setRootIsDecorated(false);
    m_findings->hide();
    connect(m_findings, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        guardAction([&] { goToFinding(m_findings->indexOfTopLevelItem(item)); });
    });
    connect(m_check, &QPushButton::clicked, this, [this] { guardAction([this] { checkRecord(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_showChanges);
    buttons->addStretch(1);
    buttons->addWidget(m_check);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_execute);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 4);
    layout->addWidget(m_findings, 2);
    layout->addWidget(m_log, 1);
    layout->addLayout(buttons);
    connect(m_showChanges, &QPushButton::toggled, this, [this](bool on) {
        m_changes->setVisible(on);
        if (on)
            guardAction([this] { showChanges(); });
    });

    connect(m_copy, &QPushButton::clicked, this, [this] { guardAction([this] { copyScript(); }); });
    connect(m_execute, &QPushButton::clicked, this, [this] { executeScript(); });
    // Nothing to run, nothing to press: an empty memo (a refused build) leaves Execute disabled.
    auto followMemo = [this] { m_execute->setEnabled(!m_script->document()->isEmpty()); };
    connect(m_script, &QPlainTextEdit::textChanged, this, followMemo);
    followMemo();
}

namespace {
int g_heldBuilds = 0;
}

ScriptPage::BuildHold::BuildHold()
{
    ++g_heldBuilds;
}
ScriptPage::BuildHold::~BuildHold()
{
    --g_heldBuilds;
}

QString ScriptPage::script() const
{
    const QString shown = WidgetEditorSet::memoText(m_script);
    // The memo shows line breaks its own way; an unedited script runs as it was built.
    return shown == m_shown ? m_exact : shown;
}

void ScriptPage::setScript(const QString& text)
{
    WidgetEditorSet::setMemoText(m_script, text);
    m_exact = text;
    m_shown = WidgetEditorSet::memoText(m_script);
}

void ScriptPage::showBuildFailure(const QString& why)
{
    setScript(QString());
    setLog(why);
}

void ScriptPage::runBuild(const std::function<void()>& build)
{
    try {
        build();
    } catch (const OrvError& e) {
        showBuildFailure(e.text());
        throw;
    } catch (const db::DbError& e) {
        showBuildFailure(e.text());
        throw;
    }
}

QString ScriptPage::log() const
{
    return WidgetEditorSet::memoText(m_log);
}

void ScriptPage::setLog(const QString& text)
{
    WidgetEditorSet::setMemoText(m_log, text);
}

void ScriptPage::appendLog(const QString& line)
{
    m_log->appendPlainText(line);
}

void ScriptPage::showBuilt(const BuiltScript& built)
{
    setLog(built.warnings.join(QLatin1String("\r\n")));
    if (built.built)
        setScript(built.script);
    if (m_changes->isVisible())
        guardAction([this] { showChanges(); });
}

void ScriptPage::showChanges()
{
    m_changes->clear();
    if (!m_conn)
        return;
    const ScriptPlan plan = planScript(script());
    QList<QTreeWidgetItem*> items;
    for (const ColumnChange& c : scriptDiff(*m_conn, plan))
        items << new QTreeWidgetItem(QStringList{c.table, c.row, c.column, c.stored, c.written});
    for (const QString& line : plan.describe(plan.unknown))
        items << new QTreeWidgetItem(QStringList{QString(), QString(), QString(), line, QStringLiteral("?")});
    m_changes->addTopLevelItems(items);
    for (int i = 0; i < m_changes->columnCount(); ++i)
        m_changes->resizeColumnToContents(i);
}

void ScriptPage::followTabs(QTabWidget* tabs, std::function<void(QWidget* cameFrom)> onShow)
{
    auto previous = std::make_shared<QPointer<QWidget>>(tabs->currentWidget());
    connect(tabs, &QTabWidget::currentChanged, this, [this, tabs, previous, onShow](int index) {
        QWidget* now = tabs->widget(index);
        QWidget* cameFrom = previous->data();
        *previous = now;
        if (now && (now == this || now->isAncestorOf(this)) && onShow && g_heldBuilds == 0)
            guardAction([&] { onShow(cameFrom); });
    });
}

void ScriptPage::copyScript()
{
    const QString text = script();
    interaction().setClipboardText(text);
    // How much went to the clipboard, so a click that seemingly did nothing says what it did.
    const qsizetype lines =
        text.isEmpty() ? 0 : text.split(QLatin1Char('\n')).size() - (text.endsWith(QLatin1Char('\n')) ? 1 : 0);
    appendLog(translate::sectionText(translate::SectionMain, QStringLiteral("ScriptCopied"),
                                     QStringLiteral("Copied %1 line(s), %2 character(s) to the clipboard."))
                  .arg(lines)
                  .arg(text.size()));
    QTextCursor c = m_script->textCursor();
    c.movePosition(QTextCursor::Start);
    m_script->setTextCursor(c);
}

namespace {

// What the user-interface thread and the worker of one execution share.
struct RunState {
    std::atomic<bool> cancel{false};
    std::atomic<unsigned long> threadId{0};
};

} // namespace

ExecuteResult ScriptPage::runOffThread(const QString& text, ExecuteOptions options)
{
    // The worker gets a connection of its own with the main one's parameters and current
    // database, so the window stays usable (and its connection untouched) while it runs.
    db::ConnectParams params = m_conn->params();
    params.database = currentDatabase(*m_conn);
    auto state = std::make_shared<RunState>();
    const int total = int(planScript(text).statements.size());

    QProgressDialog progress(texts::executingStatement(0, total), QString(), 0, qMax(1, total), this);
    progress.setObjectName(QStringLiteral("ExecuteProgress"));
    progress.setWindowTitle(texts::executeScriptTitle());
    auto* cancel = new QPushButton(texts::cancelExecution(), &progress);
    cancel->setObjectName(QStringLiteral("btCancelExecution"));
    progress.setCancelButton(cancel);
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(300);
    connect(&progress, &QProgressDialog::canceled, &progress, [state, params, &progress] {
        state->cancel = true;
        progress.setLabelText(texts::cancellingExecution());
        // KILL QUERY from a side connection interrupts a long statement; connecting must not
        // hold up the window.
        std::thread([params, id = state->threadId.load()] { cancelRunning(params, id); }).detach();
    });
    options.cancel = &state->cancel;
    QPointer<QProgressDialog> guard(&progress);
    options.status = [guard](const QString& text) {
        QMetaObject::invokeMethod(
            guard,
            [guard, text] {
                if (guard && !guard->wasCanceled())
                    guard->setLabelText(text);
            },
            Qt::QueuedConnection);
    };
    options.progress = [guard](int done, int all) {
        QMetaObject::invokeMethod(
            guard,
            [guard, done, all] {
                if (!guard)
                    return;
                guard->setMaximum(qMax(1, all));
                guard->setValue(done);
                if (!guard->wasCanceled())
                    guard->setLabelText(texts::executingStatement(qMin(done + 1, all), all));
            },
            Qt::QueuedConnection);
    };

    ExecuteResult result;
    const ScriptLog log = m_scriptLog;
    QThread* worker = QThread::create([&result, &text, &options, &log, params, state] {
        db::Connection conn;
        try {
            conn.open(params);
        } catch (const db::DbError& e) {
            result.logText = e.text() + QLatin1String("\r\n") + texts::nothingRan();
            result.connectionLost = true;
            return;
        }
        state->threadId = conn.threadId();
        result = binding::executeScript(conn, text, log, options);
    });
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    return result;
}

bool ScriptPage::executeScript()
{
    bool ok = false;
    bool ran = false;
    guardAction([&] {
        const QString text = script();
        const ScriptPlan plan = planScript(text);
        // The record as edited breaks load checks of the server: executing it is the user's
        // choice, with No as the safe default.
        if (m_checker && m_conn) {
            // A check that cannot run (a table the rules read is broken) says so and stands
            // aside: the execution's own question follows.
            int errors = 0;
            try {
                errors = checkRecord().errors();
            } catch (const db::DbError& e) {
                appendLog(e.text());
            } catch (const OrvError& e) {
                appendLog(e.text());
            }
            if (errors > 0
                && interaction().askYesNoDefaultNo(
                       translate::sectionText(
                           translate::SectionMain, QStringLiteral("CheckFoundErrors"),
                           QStringLiteral("The check of the record as edited found %1 error(s). Execute anyway?"))
                           .arg(errors))
                    != Answer::Yes) {
                appendLog(texts::nothingRan());
                return;
            }
        }
        // One question names everything the user should know before saying Yes.
        QString question = texts::confirmExecute();
        if (!plan.ending.isEmpty())
            question += QLatin1String("\r\n\r\n") + texts::endsTransactionWarning(plan.describe(plan.ending));
        if (!plan.unknown.isEmpty())
            question += QLatin1String("\r\n\r\n") + texts::notAnalysable(plan.describe(plan.unknown));
        if (interaction().confirm(question) != Answer::Yes)
            return;
        if (!m_conn)
            throw OrvError(QStringLiteral("Not connected to a database server."));
        // Someone else may have changed the record since it was loaded: show it before
        // anything of theirs is overwritten.
        if (!m_loaded.isEmpty()) {
            const std::vector<StoredDifference> changed = storedChangesBefore(*m_conn, m_loaded, plan);
            if (!changed.empty()) {
                StoredChangesDialog dialog(changed, this);
                if (dialog.exec() != QDialog::Accepted) {
                    setLog(texts::storedChangesNothingRan());
                    return;
                }
            }
        }
        ExecuteOptions options;
        options.allowTransactionEnd = true;
        // The question named the statements that make it unsafe: Yes runs it without safety.
        options.allowUnsafe = !plan.unknown.isEmpty();
        ExecuteResult r = runOffThread(text, options);
        if (r.refused && !r.unsafe.isEmpty()) {
            // Unsafe for a reason only the server could tell (tables too big to copy).
            if (interaction().confirm(texts::unsafeQuestion(r.unsafe)) != Answer::Yes) {
                setLog(r.logText);
                return;
            }
            options.allowUnsafe = true;
            r = runOffThread(text, options);
        }
        // The script ran on a connection of its own and may have changed tables (ALTER, DROP):
        // what this connection keeps of their columns is read again.
        m_conn->tablesMayHaveChanged();
        ran = true;
        ok = r.ok;
        setLog(r.logText);
        if (!r.ok)
            return;
        // The rows and the time, for the window's status bar (the log keeps the result line the
        // editors look for).
        setProperty("orvLastRun",
                    translate::sectionText(translate::SectionMain, QStringLiteral("ScriptRowsAffected"),
                                           QStringLiteral("%1 row(s) affected in %2 ms"))
                        .arg(r.affectedRows)
                        .arg(r.milliseconds));
        // What is stored now is the record as loaded for the next execution.
        if (m_recordParts)
            m_loaded = RecordSnapshot::read(*m_conn, m_recordParts());
        if (!r.scriptLog.ok)
            throw OrvError(r.undoError.isEmpty() ? r.scriptLog.error
                                                 : r.scriptLog.error + QLatin1String("\r\n") + r.undoError);
        if (r.scriptLog.fallback)
            appendLog(texts::scriptLogElsewhere(r.scriptLog.path));
        if (!r.undoError.isEmpty())
            appendLog(r.undoError);
    });
    if (ran)
        Q_EMIT scriptExecuted(ok);
    return ok;
}

void ScriptPage::recordLoaded()
{
    m_loaded = m_recordParts && m_conn ? RecordSnapshot::read(*m_conn, m_recordParts()) : RecordSnapshot();
}

void ScriptPage::recordPartsLoaded(const QStringList& tables, bool read)
{
    QList<RecordPart> parts;
    if (read && m_recordParts && m_conn)
        for (const RecordPart& p : m_recordParts())
            if (tables.contains(p.table.sql(), Qt::CaseInsensitive))
                parts << p;
    m_loaded.replaceParts(tables, parts.isEmpty() ? RecordSnapshot() : RecordSnapshot::read(*m_conn, parts));
}

void ScriptPage::undoRan()
{
    if (!m_conn || m_loaded.isEmpty())
        return;
    QStringList tables;
    for (const StoredDifference& d : m_loaded.changedSince(*m_conn))
        if (!tables.contains(d.table))
            tables << d.table;
    if (tables.isEmpty())
        return;
    recordLoaded();
    Q_EMIT storedRecordRestored(tables);
}

void ScriptPage::forgetRecord()
{
    m_loaded = RecordSnapshot();
}

namespace {

// The page of a tab widget that `w` lies on, and that tab widget; nullptr when it lies on none.
QTabWidget* tabsHolding(QWidget* w)
{
    auto* stack = w ? qobject_cast<QStackedWidget*>(w->parentWidget()) : nullptr;
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// Shows `w`: every tab page it lies on becomes the current page of its tab widget.
void showOnItsPages(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (QTabWidget* tabs = tabsHolding(p))
            tabs->setCurrentWidget(p);
}

// The editor's outermost tab page the widget lies on (the editor's own page of the main
// window); the widget itself when it lies on none.
QWidget* editorPageOf(QWidget* w)
{
    QWidget* top = w;
    for (QWidget* p = w; p; p = p->parentWidget())
        if (tabsHolding(p))
            top = p;
    return top;
}

} // namespace

void ScriptPage::setRecordCheck(RecordChecker checker)
{
    m_checker = std::move(checker);
    m_check->setVisible(bool(m_checker));
    if (!m_checker)
        return;
    // F7 checks from any page of the editor: the Script page comes forward with the findings.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F7), editorPageOf(this));
    key->setObjectName(QStringLiteral("scCheckRecord"));
    key->setContext(Qt::WidgetWithChildrenShortcut);
    key->setProperty("orvShortcutHelp", QStringLiteral("Check the record as edited"));
    connect(key, &QShortcut::activated, this, [this] {
        showOnItsPages(this);
        guardAction([this] { checkRecord(); });
    });
}

RecordCheckResult ScriptPage::checkRecord()
{
    RecordCheckResult result;
    if (!m_checker)
        return result;
    if (!m_conn)
        throw OrvError(QStringLiteral("Not connected to a database server."));
    result = m_checker(*m_conn, m_recordParts ? m_recordParts() : QList<RecordPart>());
    showFindings(result);
    return result;
}

void ScriptPage::showFindings(const RecordCheckResult& result)
{
    m_shownFindings = result.findings;
    m_findings->clear();
    QList<QTreeWidgetItem*> items;
    for (const RecordFinding& f : result.findings)
        items << new QTreeWidgetItem(QStringList{f.error ? QStringLiteral("error") : QStringLiteral("warning"), f.table,
                                                 f.row, f.column, f.message});
    m_findings->addTopLevelItems(items);
    for (int i = 0; i < m_findings->columnCount() - 1; ++i)
        m_findings->resizeColumnToContents(i);
    m_findings->show();
    const int errors = result.errors();
    const int warnings = int(result.findings.size()) - errors;
    appendLog(result.findings.empty()
                  ? translate::sectionText(
                      translate::SectionMain, QStringLiteral("CheckNothingFound"),
                      QStringLiteral("Check: the server's load checks find nothing in the record as edited."))
                  : translate::sectionText(translate::SectionMain, QStringLiteral("CheckFound"),
                                           QStringLiteral("Check: %1 error(s), %2 warning(s) in the record as edited."))
                        .arg(errors)
                        .arg(warnings));
    if (!result.note.isEmpty())
        appendLog(result.note);
}

void ScriptPage::goToFinding(int index)
{
    if (index < 0 || index >= int(m_shownFindings.size()))
        return;
    const RecordFinding& f = m_shownFindings[size_t(index)];
    QWidget* scope = editorPageOf(this);
    QWidget* target = nullptr;
    if (!f.list.isEmpty()) {
        if (auto* view = scope->findChild<RowListView*>(f.list)) {
            showOnItsPages(view);
            view->selectRow(f.listRow);
            target = view;
        }
    }
    if (!f.control.isEmpty())
        if (QWidget* control = scope->findChild<QWidget*>(f.control))
            target = control;
    if (!target)
        return;
    showOnItsPages(target);
    target->setFocus(Qt::OtherFocusReason);
}

} // namespace orv::binding
