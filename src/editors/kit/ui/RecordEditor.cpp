// The record editors' common frame: tabs, Script page, edit tracking, search actions, links.
#include "editors/kit/ui/RecordEditor.h"
#include "checks/ui/EditedRecordCheck.h"
#include "host/ui/EditorHost.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/WidgetEditorSet.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/kit/NumericFilter.h"
#include "editors/kit/ui/SearchPage.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace orv::editors {

RecordEditor::RecordEditor(host::EditorHost& host, RecordEditorDecl decl)
    : MainFormModule(host), m_decl(std::move(decl))
{ }

RecordEditor::~RecordEditor()
{
    // The links of the search dialogs and the other editors must not reach a closed editor.
    if (m_root && m_decl.kind)
        dialogs::setEntryLoader(*m_decl.kind, {});
}

db::Connection& RecordEditor::conn() const
{
    return host().connection();
}

QLineEdit* RecordEditor::lineEdit(const QString& name) const
{
    return m_root ? m_root->findChild<QLineEdit*>(name) : nullptr;
}

binding::WidgetEditorSet& RecordEditor::record() const
{
    // The set is built on first call over whatever m_root is at that moment, so the first call
    // must come after createControls has set m_root.
    if (!m_record)
        m_record = std::make_unique<binding::WidgetEditorSet>(m_root);
    return *m_record;
}

void RecordEditor::createControls()
{
    m_root = host().page(m_decl.pages->top);
    m_tabs = host().pageControl(m_decl.pages->pageControl);
    // When the host lacks either named page, nothing is built and the editor keeps no controls.
    if (!m_root || !m_tabs)
        return;
    // The order matters: the controls exist before record() scans them, and trackEdits and the
    // record check use m_script, which buildScriptTab creates.
    buildControls();
    buildScriptTab();
    record().refresh();
    trackEdits();
    // Check, and the check before Execute.
    if (checksRecord())
        m_script->setRecordCheck(checks::editedRecordCheck(m_root));
    scriptPageWired();
    // The search dialogs' Edit and the other editors' links open a record here (the link has
    // put the key into the record's key editor already).
    if (m_decl.kind)
        dialogs::setEntryLoader(*m_decl.kind, [this](const QString& entry) { openLinked(entry); });
}

void RecordEditor::openLinked(const QString& entry)
{
    // The entry passes through entryButtonValue and opens through the declared key editor.
    openKey(entryButtonValue(entry), m_decl.keyEditor);
}

void RecordEditor::setLabels()
{
    if (m_root)
        binding::setLabelsFromNames(record());
}

void RecordEditor::buildScriptTab()
{
    QWidget* page = host().page(m_decl.scriptTab);
    m_script = new binding::ScriptPage(m_decl.script, page);
    m_script->setConnection(&conn());
    m_script->setScriptLog(host().scriptLog());
    // Script text is drawn in navy, RGB (0, 0, 128).
    QPalette navy = m_script->scriptMemo()->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    m_script->scriptMemo()->setPalette(navy);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_script);
    // Showing the tab builds the script of the tab the user came from.
    m_script->followTabs(m_tabs, [this](QWidget* cameFrom) { scriptOf(cameFrom); });
}

void RecordEditor::trackEdits()
{
    // Before a script runs, the record's stored rows are compared with the loaded ones.
    m_script->setRecordParts([this] { return recordParts(); });
    m_edits = new binding::EditTracker(m_root, editScope(), m_root);
    m_edits->followExecutions(m_script);
    // Clearing through the tracker both empties the editors and makes the Script page forget the
    // loaded record.
    m_edits->setClear([this] {
        clearRecord();
        m_script->forgetRecord();
    });
    host().trackEdits(m_edits, m_decl.pages->top);
}

QList<binding::RecordPart> RecordEditor::recordParts()
{
    // Returns an empty list, so the Script page has no stored parts to compare.
    return {};
}

void RecordEditor::clearRecord()
{
    if (m_decl.kind)
        binding::clearEditors(record(), *m_decl.kind);
}

void RecordEditor::scriptOf(QWidget* cameFrom)
{
    // Only arriving from the record page builds a script; coming from any other tab leaves the
    // Script page as it was.
    if (cameFrom && cameFrom->objectName() == m_decl.recordPage)
        showRecordScript();
}

void RecordEditor::showBuiltScript(const std::function<binding::BuiltScript()>& build)
{
    m_script->setLog(QString());
    // build is captured by reference, so runBuild must call the lambda before this function
    // returns.
    m_script->runBuild([this, &build] { m_script->showBuilt(build()); });
}

void RecordEditor::showFullScript(const std::function<QString()>& build)
{
    {
        // The BuildHold covers only the switch to the Script tab; the full script is then set
        // through runBuild.
        binding::ScriptPage::BuildHold hold;
        showScriptTab();
    }
    m_script->runBuild([this, &build] { m_script->setScript(build()); });
}

void RecordEditor::showRecordScript()
{
    showBuiltScript([this] { return recordScriptIn(host().sqlSyntaxStyle()); });
}

QString RecordEditor::recordScript(settings::SqlSyntaxStyle style)
{
    const binding::BuiltScript s = recordScriptIn(style);
    // The Script page shows what was built (nothing shows there without a build).
    m_script->setScript(QString());
    m_script->showBuilt(s);
    return m_script->script();
}

void RecordEditor::showPage(const QString& page)
{
    m_tabs->setCurrentIndex(pageIndex(page));
}

bool RecordEditor::confirmDiscard(const QString& typedKey)
{
    // Without a tracker there are no tracked edits, so discarding goes ahead. An empty typed key
    // passes no keys at all.
    return !m_edits || m_edits->confirmDiscard(typedKey.isEmpty() ? QStringList() : QStringList{typedKey});
}

void RecordEditor::loaded(std::optional<binding::RecordSnapshot> stored)
{
    // Marking clean comes first, so freshly loaded or default values do not count as edits.
    if (m_edits)
        m_edits->markClean();
    if (stored)
        m_script->recordLoaded(std::move(*stored));
    else
        m_script->recordLoaded();
}

void RecordEditor::loadFailed()
{
    m_script->forgetRecord();
    if (m_edits)
        m_edits->markClean();
}

void RecordEditor::openRecord(const QString& key)
{
    bool ok = false;
    // " 42 " parses as 42, while "abc" or "" throws with the key quoted in the message.
    const qint64 value = key.trimmed().toLongLong(&ok);
    if (!ok)
        throw OrvError(QStringLiteral("'%1' is not a valid integer value").arg(key));
    showPage(m_decl.recordPage);
    openHeadless(value);
}

// --- The search page ------------------------------------------------------------------------

binding::RowListView* RecordEditor::resultList() const
{
    return m_search ? m_search->list() : nullptr;
}

QString RecordEditor::statusText() const
{
    return m_search->statusText();
}

void RecordEditor::search()
{
    m_search->search();
}

void RecordEditor::clearFilters()
{
    m_search->clear();
}

qint64 RecordEditor::selectedKey() const
{
    const QString caption = m_search->selectedCaption().trimmed();
    bool ok = false;
    const qint64 key = caption.toLongLong(&ok);
    if (!ok)
        throw OrvError(QStringLiteral("'%1' is not a valid integer value").arg(caption));
    return key;
}

void RecordEditor::editSelected()
{
    showPage(m_decl.recordPage);
    // The record page is shown even when nothing is selected.
    if (resultList()->selectedRow() < 0)
        return;
    openKey(selectedKey(), QString());
}

void RecordEditor::newRecord()
{
    if (!confirmDiscard())
        return;
    // The selection is cleared and the editors emptied before the defaults are filled in; loaded()
    // then marks the new record clean.
    resultList()->selectRow(-1);
    clearRecord();
    if (m_decl.kind)
        binding::fillDefaults(conn(), record(), *m_decl.kind);
    afterNew();
    loaded();
    showPage(m_decl.recordPage);
}

void RecordEditor::deleteSelected()
{
    const QString caption = m_search->selectedCaption();
    // With nothing selected, no delete script is built.
    if (caption.isEmpty())
        return;
    showScriptTab();
    m_script->runBuild([&] { m_script->setScript(deleteScript(caption)); });
}

void RecordEditor::browseSite()
{
    if (!m_decl.kind || resultList()->selectedRow() < 0)
        return;
    // The key is narrowed to int for openSite.
    host().openSite(*m_decl.kind, int(selectedKey()));
}

} // namespace orv::editors
