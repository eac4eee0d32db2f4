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
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace orv::gameobject {

GameObjectEditor::GameObjectEditor(host::EditorHost& host)
    : RecordEditor(host,
                   {QStringLiteral("gameobject"), EntityKind::GameObject, &gameObjectTabs(), QStringLiteral("tsEditGO"),
                    binding::ScriptPage::namesOf(binding::ScriptPage::Editor::GameObject), QStringLiteral("tsGOScript"),
                    names::entry})
{ }

void GameObjectEditor::buildControls()
{
    buildSearchTab();
    buildTemplateTab();
    buildLocationTab();
    buildLootTab();
    buildScriptRowsTab();
    // The quests the game object starts, ends or needs, filled when the tab is shown.
    editors::attachInvolvementView(host().page(QStringLiteral("tsGOInvolvedIn")), EntityKind::GameObject, conn(),
                                   [this] { return lineEdit(names::entry)->text(); });
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) { prepareTab(index); });
}

void GameObjectEditor::openLinked(const QString& entry)
{
    // Quest givers and takers, and the search dialogs' Edit, open a game object here.
    guardAction([this, entry] { loadGameObject(entryButtonValue(entry), names::entry); });
}

void GameObjectEditor::setLabels()
{
    RecordEditor::setLabels();
    showDataFields();
}

// The template and its loot rows are the game object's record; the spawn editors, the row
// editors below the lists and the script rows of the spawn selected (which change with the
// selection) only show rows.
QList<binding::RecordPart> GameObjectEditor::recordParts()
{
    return gameObjectRecordParts(record(), m_scriptGuid);
}

binding::EditorState::Scope GameObjectEditor::editScope() const
{
    binding::EditorState::Scope scope;
    scope.editorPrefixes = {QStringLiteral("edgt")};
    scope.lists = {names::lootList};
    return scope;
}

void GameObjectEditor::clearRecord()
{
    RecordEditor::clearRecord();
    forgetScriptRows();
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

void GameObjectEditor::scriptOf(QWidget* cameFrom)
{
    if (!cameFrom)
        return;
    const QString from = cameFrom->objectName();
    if (from == QLatin1String("tsEditGO")) {
        showTemplateScript();
    } else if (from == QLatin1String("tsGOLocation")) {
        showAliasScript(QStringLiteral("gl"), host().sqlSyntaxStyle());
    } else if (from == QLatin1String("tsGOLoot")) {
        // A loot row is always deleted by its entry and item and inserted again.
        showAliasScript(QStringLiteral("go"), settings::SqlSyntaxStyle::DeleteInsert);
    } else if (from == QLatin1String("tsButtonScript")) {
        // The script rows belong to the spawn they were listed for.
        m_script->runBuild([this] {
            m_script->setScript(m_scriptRows->script(conn(), QStringLiteral("gameobject_scripts"), m_scriptGuid));
        });
    }
}

void GameObjectEditor::showAliasScript(const QString& alias, settings::SqlSyntaxStyle style)
{
    showBuiltScript([this, alias, style] { return binding::buildRecordScript(conn(), record(), alias, style); });
}

binding::BuiltScript GameObjectEditor::recordScriptIn(settings::SqlSyntaxStyle style)
{
    return templateScript(conn(), record(), style);
}

void GameObjectEditor::loadGameObject(int entry, const QString& typedKey)
{
    if (!confirmDiscard(typedKey))
        return;
    forgetScriptRows();
    gameobject::GameObjectLoaded read;
    try {
        read = gameobject::loadGameObjectWithFirstSpawn(conn(), record(), entry);
    } catch (...) {
        loadFailed();
        throw;
    }
    // The first spawn is shown with its script rows: read with the load, unless that failed
    // (then selecting it reads it again and says why it cannot).
    if (m_locations->rows().rowCount() > 0) {
        m_spawnReadWithLoad = read.firstSpawn > 0 && read.spawnError.isNull();
        m_locations->selectRow(0);
        m_spawnReadWithLoad = false;
    }
    // The stored rows came with the load.
    if (entry < 1)
        loaded();
    else
        loaded(std::move(read.stored));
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

QString GameObjectEditor::deleteScript(const QString& caption) const
{
    return gameobject::deleteScript(caption);
}

} // namespace orv::gameobject
