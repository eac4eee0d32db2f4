// The quest editor's frame, its record tabs, the load, New/Delete and the SQL-Script tab.
#include "editors/quest/ui/QuestEditor.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "binding/FieldBinding.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/kit/FlagHint.h"
#include "editors/kit/ui/PageBuilder.h"
#include "editors/kit/ui/ScriptRowEditor.h"
#include "editors/kit/ui/SearchPage.h"
#include "editors/quest/QuestRecord.h"
#include "editors/quest/QuestScript.h"
#include "editors/quest/QuestTabs.h"
#include "editors/quest/ui/QuestPages.h"
#include "lookup/ui/PickerService.h"
#include "checks/ui/EditedRecordCheck.h"
#include <QGuiApplication>
#include <utility>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::quest {

QuestEditor::QuestEditor(host::EditorHost& host) : MainFormModule(host) {}

QuestEditor::~QuestEditor()
{
    if (m_root)
        dialogs::setEntryLoader(EntityKind::Quest, {});
}

int QuestEditor::tabIndex(const QString& page)
{
    return questTabs().indexOf(page);
}

db::Connection& QuestEditor::conn() const
{
    return host().connection();
}

QLineEdit* QuestEditor::lineEdit(const QString& name) const
{
    return m_root ? m_root->findChild<QLineEdit*>(name) : nullptr;
}

void QuestEditor::createControls()
{
    m_root = host().page(questTabs().top);
    m_tabs = host().pageControl(questTabs().pageControl);
    if (!m_root || !m_tabs)
        return;
    buildSearchTab();
    buildRecordTabs();
    buildQuesterTab(QuesterRole::Giver);
    buildQuesterTab(QuesterRole::Taker);
    buildScriptRowTabs();
    buildLocalesTab();
    buildScriptTab();
    trackRecord();
    // A quest opened from another editor (a quest of an entity's involvement lists) is loaded
    // as its entry's side button loads it.
    dialogs::setEntryLoader(EntityKind::Quest, [this](const QString&) { entryButton(lineEdit(names::entry), {}); });
}

void QuestEditor::trackRecord()
{
    // The quest's stored rows are compared before its script runs; its editors and lists
    // (not the Script tab's memos) are watched for edits not executed yet.
    m_script->setRecordParts([this] {
        binding::WidgetEditorSet editors(m_root);
        return questRecordParts(editors);
    });
    m_script->setRecordCheck(checks::editedRecordCheck(m_root));   // Check, and the check before Execute
    binding::EditorState::Scope scope;
    scope.editorPrefixes = binding::clearEditorPrefixes(EntityKind::Quest) << QStringLiteral("edlq");
    scope.lists = {names::giverList, names::takerList, names::startScriptList, names::endScriptList};
    scope.excluded = {m_script->scriptMemo()->objectName(), m_script->logMemo()->objectName()};
    m_edits = new binding::EditTracker(m_root, scope, m_root);
    m_edits->followExecutions(m_script);
    m_edits->setClear([this] {
        binding::WidgetEditorSet editors(m_root);
        binding::clearEditors(editors, EntityKind::Quest);
        m_script->forgetRecord();
    });
    host().trackEdits(m_edits, QStringLiteral("tsQuest"));
}

void QuestEditor::setLabels()
{
    if (!m_root)
        return;
    binding::WidgetEditorSet editors(m_root);
    binding::setLabelsFromNames(editors);
}

void QuestEditor::buildRecordTabs()
{
    editors::buildPage(host().page(QStringLiteral("tsQuestPart1")), questPart1Page());
    editors::buildPage(host().page(QStringLiteral("tsQuestPart2")), questPart2Page());

    // The keys' side buttons load a quest (with Shift: its web page).
    for (const char* name : {"edqtEntry", "edqtPrevQuestId", "edqtNextQuestId", "edqtNextQuestInChain"}) {
        QLineEdit* e = lineEdit(QString::fromLatin1(name));
        editors::addSideButton(e, [this, e] { entryButton(e, QGuiApplication::keyboardModifiers()); });
    }

    // The sign rules: a negative ZoneOrSort is a quest sort, a negative SkillOrClass a class.
    const struct { const char* edit; const char* negative; const char* positive; } signRules[] = {
        {"edqtZoneOrSort", "rbqtQuestSort", "rbqtZoneID"},
        {"edqtSkillOrClass", "rbqtClass", "rbqtSkill"},
    };
    for (const auto& rule : signRules) {
        QLineEdit* e = lineEdit(QString::fromLatin1(rule.edit));
        auto* negative = m_root->findChild<QRadioButton*>(QString::fromLatin1(rule.negative));
        auto* positive = m_root->findChild<QRadioButton*>(QString::fromLatin1(rule.positive));
        QObject::connect(e, &QLineEdit::textChanged, e, [negative, positive](const QString& text) {
            bool ok = false;
            const int v = text.trimmed().toInt(&ok);
            (ok && v < 0 ? negative : positive)->setChecked(true);
        });
    }

    // The flag hint shows SpecialFlags in hexadecimal.
    QLineEdit* special = lineEdit(QStringLiteral("edqtSpecialFlags"));
    QObject::connect(special, &QLineEdit::textChanged, special,
                     [special](const QString& text) { special->setToolTip(editors::flagHint(text)); });
}

void QuestEditor::buildLocalesTab()
{
    QWidget* page = host().page(QStringLiteral("tsLocalesQuest"));
    editors::buildPage(page, questLocalesPage());
    auto* bt = page->findChild<QPushButton*>(QStringLiteral("btlqShowFullLocalesScript"));
    QObject::connect(bt, &QPushButton::clicked, bt, [this] { guardAction([this] { showFullLocalesScript(); }); });
}

void QuestEditor::buildScriptTab()
{
    QWidget* page = host().page(QStringLiteral("tsScriptTab"));
    m_script = new binding::ScriptPage({QStringLiteral("pnqtScript"), QStringLiteral("meqtScript"), QStringLiteral("meqtLog"),
                                        QStringLiteral("btCopyToClipboard"), QStringLiteral("btExecuteScript")},
                                       page);
    m_script->setConnection(&conn());
    m_script->setScriptLog(host().scriptLog());
    QPalette navy = m_script->scriptMemo()->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    m_script->scriptMemo()->setPalette(navy);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_script);
    // Showing the tab assembles the script of the quest in the editors.
    m_script->followTabs(m_tabs, [this](QWidget*) { assembleScript(); });
}

void QuestEditor::loadQuest(int entry, const QString& typedKey)
{
    if (!m_edits->confirmDiscard(typedKey.isEmpty() ? QStringList() : QStringList{typedKey}))
        return;
    binding::WidgetEditorSet editors(m_root);
    binding::RecordSnapshot stored;
    try {
        quest::loadQuest(conn(), editors, entry, settings::loadLocales(), &stored);
    } catch (...) {
        // What a failed load left in the editors is no record to compare or to keep.
        m_script->forgetRecord();
        m_edits->markClean();
        throw;
    }
    m_edits->markClean();
    // The stored rows came with the load.
    if (entry < 1)
        m_script->recordLoaded();
    else
        m_script->recordLoaded(std::move(stored));
}

void QuestEditor::entryButton(QLineEdit* edit, Qt::KeyboardModifiers modifiers)
{
    const int entry = entryButtonValue(edit->text());
    if (entry == 0)
        return;
    if (modifiers & Qt::ShiftModifier)
        host().openSite(EntityKind::Quest, entry);
    else
        loadQuest(entry, edit->objectName() == names::entry ? names::entry : QString());
}

void QuestEditor::newQuest()
{
    if (!m_edits->confirmDiscard())
        return;
    questList()->selectRow(-1);
    binding::WidgetEditorSet editors(m_root);
    binding::clearEditors(editors, EntityKind::Quest);
    binding::fillDefaults(conn(), editors, EntityKind::Quest);
    m_edits->markClean();
    m_script->recordLoaded();
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsQuestPart1")));
}

void QuestEditor::deleteQuest()
{
    const QString caption = m_search->selectedCaption();
    if (caption.isEmpty())
        return;
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsScriptTab")));
    m_script->runBuild([&] { m_script->setScript(questDeleteScript(caption)); });
}

void QuestEditor::assembleScript()
{
    m_script->runBuild([this] {
        binding::WidgetEditorSet editors(m_root);
        const QuestScript s = assembleQuestScript(conn(), editors, host().sqlSyntaxStyle());
        if (s.built)
            m_script->showBuilt({true, s.script, s.log});
    });
}

QString QuestEditor::recordScript(settings::SqlSyntaxStyle style)
{
    // The tab builds the script as the user sees it; a failed build leaves the memo empty.
    const settings::SqlSyntaxStyle chosen = std::exchange(settings::appSettings().sqlStyle, style);
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsQuestPart1")));
    m_script->setScript(QString());
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsScriptTab")));
    settings::appSettings().sqlStyle = chosen;
    return m_script->script();
}

void QuestEditor::showFullLocalesScript()
{
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsScriptTab")));
    m_script->setScript(QString());
    m_script->setLog(QString());
    binding::WidgetEditorSet editors(m_root);
    const QString entry = editors.text(names::entry);
    if (entry.isEmpty())
        return;
    m_script->runBuild([&] {
        m_script->setScript(binding::buildLocaleUpdateScript(conn(), editors, {QString(), QStringLiteral("locales_quest")},
                                                             QStringLiteral("lq"), QStringLiteral("entry"), entry,
                                                             settings::loadLocales()));
    });
}

void QuestEditor::buildScriptRowTabs()
{
    m_start = new editors::ScriptRowEditor(
        QStringLiteral("ss"), names::startScriptList,
        {QStringLiteral("lbqtStartScriptHint"), QStringLiteral("id must be equal to Quest Part 2 -> StartScript")},
        host().page(QStringLiteral("tsStartScript")));
    m_end = new editors::ScriptRowEditor(
        QStringLiteral("es"), names::endScriptList,
        {QStringLiteral("lbqtCompleteScriptHint"), QStringLiteral("id must be equal to Quest Part 2 -> CompleteScript")},
        host().page(QStringLiteral("tsCompleteScript")));
}

} // namespace orv::quest
