// The game object editor's frame, its template tab, the load, New/Delete and the Script page.
#include "editors/gameobject/ui/GameObjectEditor.h"
#include "host/ui/EditorHost.h"
#include "base/EntityKind.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "binding/EditorState.h"
#include "binding/FieldBinding.h"
#include "binding/RecordScript.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/gameobject/GameObjectDataFields.h"
#include "editors/gameobject/GameObjectRecord.h"
#include "editors/gameobject/GameObjectScript.h"
#include "editors/gameobject/GameObjectTabs.h"
#include "editors/gameobject/ui/GameObjectPages.h"
#include "editors/kit/FlagHint.h"
#include "editors/kit/ui/InvolvementView.h"
#include "editors/kit/ui/PageBuilder.h"
#include "editors/kit/ui/RowListPage.h"
#include "editors/kit/ui/ScriptRowEditor.h"
#include "editors/kit/ui/SearchPage.h"
#include "checks/ui/EditedRecordCheck.h"
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace orv::gameobject {

GameObjectEditor::GameObjectEditor(host::EditorHost& host) : MainFormModule(host) {}

GameObjectEditor::~GameObjectEditor()
{
    // The links of the search dialogs and the quest editor must not reach a closed editor.
    if (m_root)
        dialogs::setEntryLoader(EntityKind::GameObject, {});
}

int GameObjectEditor::tabIndex(const QString& page)
{
    return gameObjectTabs().indexOf(page);
}

db::Connection& GameObjectEditor::conn() const
{
    return host().connection();
}

QLineEdit* GameObjectEditor::lineEdit(const QString& name) const
{
    return m_root ? m_root->findChild<QLineEdit*>(name) : nullptr;
}

void GameObjectEditor::createControls()
{
    m_root = host().page(gameObjectTabs().top);
    m_tabs = host().pageControl(gameObjectTabs().pageControl);
    if (!m_root || !m_tabs)
        return;
    buildSearchTab();
    buildTemplateTab();
    buildLocationTab();
    buildLootTab();
    buildScriptRowsTab();
    // The quests the game object starts, ends or needs, filled when the tab is shown.
    editors::attachInvolvementView(host().page(QStringLiteral("tsGOInvolvedIn")), EntityKind::GameObject, conn(),
                                   [this] { return lineEdit(names::entry)->text(); });
    buildScriptTab();
    trackEdits();
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) { prepareTab(index); });
    // Quest givers and takers, and the search dialogs' Edit, open a game object here.
    dialogs::setEntryLoader(EntityKind::GameObject, [this](const QString& entry) {
        guardAction([this, entry] { loadGameObject(entryButtonValue(entry), names::entry); });
    });
}

void GameObjectEditor::setLabels()
{
    if (!m_root)
        return;
    binding::WidgetEditorSet editors(m_root);
    binding::setLabelsFromNames(editors);
    showDataFields();
}

void GameObjectEditor::trackEdits()
{
    // The template and its loot rows are the game object's record; the spawn editors, the row
    // editors below the lists and the script rows of the spawn selected (which change with
    // the selection) only show rows.
    // Before a script runs, the stored rows are compared with the loaded ones.
    m_script->setRecordParts([this] {
        binding::WidgetEditorSet editors(m_root);
        return gameObjectRecordParts(editors, m_scriptGuid);
    });
    m_script->setRecordCheck(checks::editedRecordCheck(m_root));   // Check, and the check before Execute
    binding::EditorState::Scope scope;
    scope.editorPrefixes = {QStringLiteral("edgt")};
    scope.lists = {names::lootList};
    m_edits = new binding::EditTracker(m_root, scope, m_root);
    m_edits->followExecutions(m_script);
    m_edits->setClear([this] {
        binding::WidgetEditorSet editors(m_root);
        binding::clearEditors(editors, EntityKind::GameObject);
        forgetScriptRows();
        m_script->forgetRecord();
    });
    host().trackEdits(m_edits, gameObjectTabs().top);
}

void GameObjectEditor::buildTemplateTab()
{
    QWidget* page = host().page(QStringLiteral("tsEditGO"));
    editors::buildPage(page, gameObjectTemplatePage());

    QLineEdit* entry = lineEdit(names::entry);
    editors::addSideButton(entry, [this] { entryButton(QGuiApplication::keyboardModifiers()); });

    // The flags' hint shows them in hexadecimal.
    QLineEdit* flags = lineEdit(QStringLiteral("edgtflags"));
    flags->setProperty("orvHintIsData", true);
    QObject::connect(flags, &QLineEdit::textChanged, flags,
                     [flags](const QString& text) { flags->setToolTip(editors::flagHint(text)); });

    // The data fields' labels and hints follow the type.
    for (int i = 0; i < kDataFieldCount; ++i) {
        QLineEdit* e = lineEdit(QStringLiteral("edgtdata%1").arg(i));
        auto* lb = page->findChild<QLabel*>(dataLabelName(i));
        e->setProperty("orvHintIsData", true);
        lb->setProperty("orvTextIsData", true);
        m_dataEdits << e;
        m_dataLabels << lb;
    }
    QLineEdit* type = lineEdit(names::type);
    QObject::connect(type, &QLineEdit::textChanged, type, [this] { showDataFields(); });
    showDataFields();

    auto* bt = page->findChild<QPushButton*>(QStringLiteral("btScriptGOTemplate"));
    QObject::connect(bt, &QPushButton::clicked, bt, [this] { guardAction([this] { showScriptTab(); }); });
}

void GameObjectEditor::showDataFields()
{
    if (m_dataEdits.size() != kDataFieldCount)
        return;
    bool ok = false;
    const int type = lineEdit(names::type)->text().trimmed().toInt(&ok);
    const std::array<DataField, kDataFieldCount> fields = dataFields(ok ? type : 0);
    for (int i = 0; i < kDataFieldCount; ++i) {
        m_dataLabels.at(i)->setText(fields[i].label);
        m_dataEdits.at(i)->setToolTip(fields[i].hint);
    }
}

void GameObjectEditor::buildScriptTab()
{
    QWidget* page = host().page(QStringLiteral("tsGOScript"));
    m_script = new binding::ScriptPage(binding::ScriptPage::namesOf(binding::ScriptPage::Editor::GameObject), page);
    m_script->setConnection(&conn());
    m_script->setScriptLog(host().scriptLog());
    QPalette navy = m_script->scriptMemo()->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    m_script->scriptMemo()->setPalette(navy);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_script);
    // Showing the tab builds the script of the tab the user came from.
    m_script->followTabs(m_tabs, [this](QWidget* cameFrom) { scriptOf(cameFrom); });
}

void GameObjectEditor::scriptOf(QWidget* cameFrom)
{
    if (!cameFrom)
        return;
    const QString from = cameFrom->objectName();
    if (from == QLatin1String("tsEditGO")) {
        showTemplateScript();
    } else if (from == QLatin1String("tsGOLocation")) {
        showRecordScript(QStringLiteral("gl"), host().sqlSyntaxStyle());
    } else if (from == QLatin1String("tsGOLoot")) {
        // A loot row is always deleted by its entry and item and inserted again.
        showRecordScript(QStringLiteral("go"), settings::SqlSyntaxStyle::DeleteInsert);
    } else if (from == QLatin1String("tsButtonScript")) {
        // The script rows belong to the spawn they were listed for.
        m_script->runBuild(
            [this] { m_script->setScript(m_scriptRows->script(conn(), QStringLiteral("gameobject_scripts"), m_scriptGuid)); });
    }
}

void GameObjectEditor::showRecordScript(const QString& alias, settings::SqlSyntaxStyle style)
{
    m_script->setLog(QString());
    m_script->runBuild([this, alias, style] {
        binding::WidgetEditorSet editors(m_root);
        const binding::BuiltScript s = binding::buildRecordScript(conn(), editors, alias, style);
        if (s.built)
            m_script->showBuilt(s);
    });
}

void GameObjectEditor::showTemplateScript()
{
    m_script->setLog(QString());
    m_script->runBuild([this] {
        binding::WidgetEditorSet editors(m_root);
        const binding::BuiltScript s = templateScript(conn(), editors, host().sqlSyntaxStyle());
        if (s.built)
            m_script->showBuilt(s);
    });
}

void GameObjectEditor::showScriptTab()
{
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsGOScript")));
}

void GameObjectEditor::loadGameObject(int entry, const QString& typedKey)
{
    if (m_edits && !m_edits->confirmDiscard(typedKey.isEmpty() ? QStringList() : QStringList{typedKey}))
        return;
    binding::WidgetEditorSet editors(m_root);
    forgetScriptRows();
    gameobject::GameObjectLoaded loaded;
    try {
        loaded = gameobject::loadGameObjectWithFirstSpawn(conn(), editors, entry);
    } catch (...) {
        // What a failed load left in the editors is no record to compare or to keep.
        m_script->forgetRecord();
        if (m_edits)
            m_edits->markClean();
        throw;
    }
    // The first spawn is shown with its script rows: read with the load, unless that failed
    // (then selecting it reads it again and says why it cannot).
    if (m_locations->rows().rowCount() > 0) {
        m_spawnReadWithLoad = loaded.firstSpawn > 0 && loaded.spawnError.isNull();
        m_locations->selectRow(0);
        m_spawnReadWithLoad = false;
    }
    if (m_edits)
        m_edits->markClean();
    // The stored rows came with the load.
    if (entry < 1)
        m_script->recordLoaded();
    else
        m_script->recordLoaded(std::move(loaded.stored));
}

void GameObjectEditor::entryButton(Qt::KeyboardModifiers modifiers)
{
    const int entry = entryButtonValue(lineEdit(names::entry)->text());
    if (entry == 0)
        return;
    if (modifiers & Qt::ShiftModifier)
        host().openSite(EntityKind::GameObject, entry);
    else
        loadGameObject(entry, names::entry);
}

void GameObjectEditor::newGameObject()
{
    if (m_edits && !m_edits->confirmDiscard())
        return;
    resultList()->selectRow(-1);
    binding::WidgetEditorSet editors(m_root);
    binding::clearEditors(editors, EntityKind::GameObject);
    forgetScriptRows();
    binding::fillDefaults(conn(), editors, EntityKind::GameObject);
    if (m_edits)
        m_edits->markClean();
    m_script->recordLoaded();
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsEditGO")));
}

void GameObjectEditor::deleteGameObject()
{
    const QString caption = m_search->selectedCaption();
    if (caption.isEmpty())
        return;
    showScriptTab();
    m_script->runBuild([&] { m_script->setScript(deleteScript(caption)); });
}

void GameObjectEditor::openRecord(const QString& key)
{
    bool ok = false;
    const int entry = key.trimmed().toInt(&ok);
    if (!ok)
        throw OrvError(QStringLiteral("'%1' is not a valid integer value").arg(key));
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsEditGO")));
    loadGameObject(entry);
}

QString GameObjectEditor::recordScript(settings::SqlSyntaxStyle style)
{
    // The tab builds the script as the user sees it; a failed build leaves the memo empty.
    const settings::SqlSyntaxStyle chosen = std::exchange(settings::appSettings().sqlStyle, style);
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsEditGO")));
    m_script->setScript(QString());
    showScriptTab();
    settings::appSettings().sqlStyle = chosen;
    return m_script->script();
}

} // namespace orv::gameobject
