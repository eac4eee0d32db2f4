// The quest editor's frame, its record tabs, the load, New/Delete and the SQL-Script tab.
#include "editors/quest/ui/QuestEditor.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "app/ui/DataModule.h"
#include "app/ui/MainForm.h"
#include "binding/FieldBinding.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "editors/common/FlagHint.h"
#include "editors/common/ui/PageBuilder.h"
#include "editors/common/ui/ScriptRowEditor.h"
#include "editors/quest/QuestRecord.h"
#include "editors/quest/QuestScript.h"
#include "editors/quest/ui/QuestPages.h"
#include "lookup/ui/PickerService.h"
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::quest {

QuestEditor::QuestEditor(app::TMainForm& main) : MainFormModule(main) {}

QuestEditor::~QuestEditor() = default;

db::Connection& QuestEditor::conn() const
{
    return main().connection();
}

QLineEdit* QuestEditor::lineEdit(const QString& name) const
{
    return m_root ? m_root->findChild<QLineEdit*>(name) : nullptr;
}

void QuestEditor::createControls()
{
    m_root = main().page(QStringLiteral("tsQuest"));
    m_tabs = main().pageControl(QStringLiteral("PageControl2"));
    if (!m_root || !m_tabs)
        return;
    buildSearchTab();
    buildRecordTabs();
    buildQuesterTab(QuesterRole::Giver);
    buildQuesterTab(QuesterRole::Taker);
    buildScriptRowTabs();
    buildLocalesTab();
    buildScriptTab();
    lookup::attachPickers(m_root);
    trackRecord();
}

void QuestEditor::trackRecord()
{
    // The quest's stored rows are compared before its script runs; its editors and lists
    // (not the Script tab's memos) are watched for edits not executed yet.
    m_script->setRecordParts([this] {
        binding::WidgetEditorSet editors(m_root);
        return questRecordParts(editors);
    });
    binding::EditorState::Scope scope;
    scope.editorPrefixes = binding::clearEditorPrefixes(binding::EntityKind::Quest) << QStringLiteral("edlq");
    scope.lists = {names::giverList, names::takerList, names::startScriptList, names::endScriptList};
    scope.excluded = {m_script->scriptMemo()->objectName(), m_script->logMemo()->objectName()};
    m_edits = new binding::EditTracker(m_root, scope, m_root);
    m_edits->followExecutions(m_script);
    m_edits->setClear([this] {
        binding::WidgetEditorSet editors(m_root);
        binding::clearEditors(editors, binding::EntityKind::Quest);
        m_script->forgetRecord();
    });
    main().trackEdits(m_edits, QStringLiteral("tsQuest"));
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
    editors::buildPage(main().page(QStringLiteral("tsQuestPart1")), questPart1Page());
    editors::buildPage(main().page(QStringLiteral("tsQuestPart2")), questPart2Page());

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
    QWidget* page = main().page(QStringLiteral("tsLocalesQuest"));
    editors::buildPage(page, questLocalesPage());
    auto* bt = page->findChild<QPushButton*>(QStringLiteral("btlqShowFullLocalesScript"));
    QObject::connect(bt, &QPushButton::clicked, bt, [this] { guardAction([this] { showFullLocalesScript(); }); });
}

void QuestEditor::buildScriptTab()
{
    QWidget* page = main().page(QStringLiteral("tsScriptTab"));
    binding::ScriptPageNames names = binding::ScriptPage::namesOf(binding::ScriptPage::Editor::Quest);
    names.page = QStringLiteral("pnqtScript");
    m_script = new binding::ScriptPage(names, page);
    m_script->setConnection(&conn());
    m_script->setScriptLog(binding::ScriptLog(main().dm().programDir()));
    QPalette navy = m_script->scriptMemo()->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    m_script->scriptMemo()->setPalette(navy);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_script);
    // Showing the tab assembles the script of the quest in the editors.
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_script, [this](int index) {
        if (index == ScriptTab)
            guardAction([this] { assembleScript(); });
    });
}

void QuestEditor::loadQuest(int entry, const QString& typedKey)
{
    if (!m_edits->confirmDiscard(typedKey.isEmpty() ? QStringList() : QStringList{typedKey}))
        return;
    binding::WidgetEditorSet editors(m_root);
    try {
        quest::loadQuest(conn(), editors, entry, settings::loadLocales());
    } catch (...) {
        // What a failed load left in the editors is no record to compare or to keep.
        m_script->forgetRecord();
        m_edits->markClean();
        throw;
    }
    m_edits->markClean();
    m_script->recordLoaded();
}

void QuestEditor::entryButton(QLineEdit* edit, Qt::KeyboardModifiers modifiers)
{
    const int entry = entryButtonValue(edit->text());
    if (entry == 0)
        return;
    if (modifiers & Qt::ShiftModifier)
        main().dm().openSiteUrl(app::LinkKind::Quest, entry);
    else
        loadQuest(entry, edit->objectName() == names::entry ? names::entry : QString());
}

void QuestEditor::newQuest()
{
    if (!m_edits->confirmDiscard())
        return;
    m_lvQuest->selectRow(-1);
    binding::WidgetEditorSet editors(m_root);
    binding::clearEditors(editors, binding::EntityKind::Quest);
    binding::fillDefaults(conn(), editors, binding::EntityKind::Quest);
    m_edits->markClean();
    m_script->recordLoaded();
    m_tabs->setCurrentIndex(Part1Tab);
}

void QuestEditor::deleteQuest()
{
    const QString caption = selectedQuestCaption();
    if (caption.isEmpty())
        return;
    m_tabs->setCurrentIndex(ScriptTab);
    m_script->runBuild([&] { m_script->setScript(questDeleteScript(caption)); });
}

void QuestEditor::assembleScript()
{
    m_script->runBuild([this] {
        binding::WidgetEditorSet editors(m_root);
        const QuestScript s = assembleQuestScript(conn(), editors, main().sqlSyntaxStyle());
        if (!s.built)
            return;
        m_script->setLog(s.log.join(QLatin1String("\r\n")));
        m_script->setScript(s.script);
    });
}

void QuestEditor::showFullLocalesScript()
{
    m_tabs->setCurrentIndex(ScriptTab);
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
    const struct { const char* page; const char* prefix; const char* list; const char* hintName; const char* hint; } tabs[] = {
        {"tsStartScript", "ss", "lvqtStartScript", "lbqtStartScriptHint", "id must be equal to Quest Part 2 -> StartScript"},
        {"tsCompleteScript", "es", "lvqtEndScript", "lbqtCompleteScriptHint",
         "id must be equal to Quest Part 2 -> CompleteScript"},
    };
    for (const auto& t : tabs) {
        QWidget* page = main().page(QString::fromLatin1(t.page));
        auto* editor = new editors::ScriptRowEditor(QString::fromLatin1(t.prefix), QString::fromLatin1(t.list), page);
        editor->setHintLabel(QString::fromLatin1(t.hintName), QString::fromLatin1(t.hint));
        auto* lay = new QVBoxLayout(page);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(editor);
        (QLatin1String(t.prefix) == QLatin1String("ss") ? m_start : m_end) = editor;
    }
}

} // namespace orv::quest
