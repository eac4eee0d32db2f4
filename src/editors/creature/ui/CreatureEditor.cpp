// The creature editor's frame, its template tab, the load, New/Delete and the Script page.
#include "editors/creature/ui/CreatureEditor.h"
#include "host/ui/EditorHost.h"
#include "base/EntityKind.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "binding/FieldBinding.h"
#include "binding/RecordScript.h"
#include "binding/EditorState.h"
#include "binding/ui/EditTracker.h"
#include "binding/ui/RowListView.h"
#include "binding/ui/ScriptPage.h"
#include "binding/ui/WidgetEditorSet.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "editors/creature/CreatureScript.h"
#include "editors/creature/CreatureSubRecords.h"
#include "editors/creature/CreatureTabs.h"
#include "editors/creature/ui/CreaturePages.h"
#include "editors/kit/ui/InvolvementView.h"
#include "editors/kit/ui/PageBuilder.h"
#include "editors/kit/ui/RowListPage.h"
#include "editors/kit/ui/SearchPage.h"
#include "dialogs/ui/EntityEditorLink.h"
#include "lookup/ui/PickerService.h"
#include "checks/ui/EditedRecordCheck.h"
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace orv::creature {

CreatureEditor::CreatureEditor(host::EditorHost& host) : MainFormModule(host) {}

CreatureEditor::~CreatureEditor()
{
    if (m_root)
        dialogs::setEntryLoader(EntityKind::Creature, {});
}

int CreatureEditor::tabIndex(const QString& page)
{
    return creatureTabs().indexOf(page);
}

db::Connection& CreatureEditor::conn() const
{
    return host().connection();
}

QLineEdit* CreatureEditor::lineEdit(const QString& name) const
{
    return m_root ? m_root->findChild<QLineEdit*>(name) : nullptr;
}

binding::WidgetEditorSet& CreatureEditor::editorSet()
{
    if (!m_editorSet)
        m_editorSet = std::make_unique<binding::WidgetEditorSet>(m_root);
    return *m_editorSet;
}

void CreatureEditor::createControls()
{
    m_root = host().page(creatureTabs().top);
    m_tabs = host().pageControl(creatureTabs().pageControl);
    if (!m_root || !m_tabs)
        return;
    buildSearchTab();
    buildTemplateTab();
    buildLocationTab();
    buildTemplateRecordTabs();
    buildRowTabs();
    buildSpawnTabs();
    buildInvolvedTab();
    buildEventAITab();
    buildGossipTabs();
    buildScriptTab();
    trackEdits();
    // The search dialogs' Edit and the quest editor's links to a creature load it here (the
    // link has put the entry into edctEntry already).
    dialogs::setEntryLoader(EntityKind::Creature, [this, root = QPointer<QWidget>(m_root)](const QString& entry) {
        if (root && !loadCreature(entryButtonValue(entry), names::entry))
            lineEdit(names::entry)->setText(m_shownEntry);   // the edits kept, the creature shown stays
    });
}

void CreatureEditor::trackEdits()
{
    // The template, its equipment and its addon, the loot, vendor, trainer and Event AI lists,
    // and the selected spawn's records (its row, addon, waypoints, gossip and the gossip's text
    // with its translations) are the creature's record; the row editors below the lists only
    // show a row, so changing them is no edit until it reaches a list.
    // Before a script runs, the creature's stored rows are compared with the loaded ones.
    m_script->setRecordParts([this] {
        binding::WidgetEditorSet editors(m_root);
        return creatureRecordParts(editors);
    });
    m_script->setRecordCheck(checks::editedRecordCheck(m_root));   // Check, and the check before Execute
    binding::EditorState::Scope scope;
    scope.editorPrefixes = {QStringLiteral("edct"), QStringLiteral("edce"), QStringLiteral("edcd")};
    scope.lists = {names::lootList, names::pickpocketList, names::skinList, names::vendorList, names::trainerList,
                   names::eventAIList};
    scope.editorPrefixes << spawnPart().editors.editorPrefixes;
    scope.lists << spawnPart().editors.lists;
    scope.excluded << spawnPart().editors.excluded;
    m_edits = new binding::EditTracker(m_root, scope, m_root);
    m_edits->followExecutions(m_script);
    m_edits->setClear([this] {
        binding::WidgetEditorSet editors(m_root);
        binding::clearEditors(editors, EntityKind::Creature);
        m_shownEntry.clear();
        m_reputationReadFor.clear();
        m_spawnRead = 0;
        showFacts();
        m_script->forgetRecord();
    });
    host().trackEdits(m_edits, creatureTabs().top);
}

void CreatureEditor::setLabels()
{
    if (!m_root)
        return;
    binding::WidgetEditorSet editors(m_root);
    binding::setLabelsFromNames(editors);
}

void CreatureEditor::buildTemplateTab()
{
    QWidget* page = host().page(QStringLiteral("tsEditCreature"));
    editors::buildPage(page, creatureTemplatePage());

    // The entries' side buttons load that creature (with Shift: its web page).
    for (const char* name : {"edctEntry", "edctdifficulty_entry_1", "edctdifficulty_entry_2", "edctdifficulty_entry_3"}) {
        QLineEdit* e = lineEdit(QString::fromLatin1(name));
        editors::addSideButton(e, [this, e] { entryButton(e, QGuiApplication::keyboardModifiers()); });
    }
    // The gossip menu's button has no action of its own yet.
    editors::addSideButton(lineEdit(QStringLiteral("edctgossip_menu_id")), [] {}, false);

    auto* bt = page->findChild<QPushButton*>(QStringLiteral("btScriptCreatureTemplate"));
    QObject::connect(bt, &QPushButton::clicked, bt, [this] {
        guardAction([this] { m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsCreatureScript"))); });
    });
}

void CreatureEditor::buildScriptTab()
{
    QWidget* page = host().page(QStringLiteral("tsCreatureScript"));
    m_script = new binding::ScriptPage({QStringLiteral("pnctScript"), QStringLiteral("mectScript"), QStringLiteral("mectLog"),
                                        QStringLiteral("btCopyToClipboardCreature"),
                                        QStringLiteral("btExecuteCreatureScript")},
                                       page);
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

void CreatureEditor::scriptOf(QWidget* cameFrom)
{
    if (!cameFrom)
        return;
    if (cameFrom->objectName() == QLatin1String("tsEditCreature")) {
        showTemplateScript();
        return;
    }
    // A single-record tab: the script of its record in the editors.
    const struct { const char* page; const char* alias; } records[] = {
        {"tsCreatureLocation", "cl"}, {"tsCreatureModelInfo", "ci"}, {"tsCreatureEquipTemplate", "ce"},
        {"tsCreatureTemplateAddon", "cd"}, {"rea", "ca"}, {"tsCreatureOnKillReputation", "ck"},
        {"tsCreatureEventAI", "cn"}, {"tsNPCgossip", "cg"}};
    for (const auto& r : records)
        if (cameFrom->objectName() == QLatin1String(r.page)) {
            const QString alias = QString::fromLatin1(r.alias);
            m_script->setLog(QString());
            m_script->runBuild([this, alias] {
                binding::WidgetEditorSet editors(m_root);
                // The on-kill reputation is the loaded creature's: keyed by the entry it was
                // read for, and its creature_id column is that entry too.
                const bool onKill = alias == QLatin1String("ck");
                const QString entry = m_reputationReadFor.trimmed();
                if (onKill) {
                    if (entry.isEmpty())
                        return;
                    editors.setText(QStringLiteral("edckcreature_id"), entry);
                }
                const binding::BuiltScript s =
                    onKill ? binding::buildRecordScript(conn(), editors, alias, host().sqlSyntaxStyle(),
                                                        QStringList{entry})
                           : binding::buildRecordScript(conn(), editors, alias, host().sqlSyntaxStyle());
                if (s.built)
                    m_script->showBuilt(s);
            });
            return;
        }
    // A row tab: the script of the row in its editors.
    for (editors::RowListPage* p : m_rowPages)
        if (cameFrom->isAncestorOf(p)) {
            const QString alias = p->definition().alias;
            m_script->setLog(QString());
            m_script->runBuild([this, alias] {
                binding::WidgetEditorSet editors(m_root);
                const binding::BuiltScript s =
                    binding::buildRecordScript(conn(), editors, alias, settings::SqlSyntaxStyle::DeleteInsert);
                if (s.built)
                    m_script->showBuilt(s);
            });
            return;
        }
}

void CreatureEditor::showTemplateScript()
{
    m_script->setLog(QString());
    m_script->runBuild([this] {
        binding::WidgetEditorSet editors(m_root);
        const CreatureScript s = creatureTemplateScript(conn(), editors, host().sqlSyntaxStyle());
        if (s.built)
            m_script->showBuilt({true, s.script, s.log});
    });
}

void CreatureEditor::showFacts()
{
    const binding::WidgetEditorSet& editors = editorSet();
    const CreatureFacts facts = editors.text(names::entry).isEmpty()
                                    ? CreatureFacts{}
                                    : creatureFacts(editors.text(QStringLiteral("edctnpcflag")).toLongLong(),
                                                    editors.text(QStringLiteral("edctAIName")),
                                                    editors.text(names::equipment).toLongLong());
    m_tabs->setTabVisible(tabIndex(QStringLiteral("tsNPCVendor")), facts.vendor);
    m_tabs->setTabVisible(tabIndex(QStringLiteral("tsNPCTrainer")), facts.trainer);
}

bool CreatureEditor::loadCreature(int entry, const QString& typedKey, bool firstSpawn)
{
    if (m_edits && !m_edits->confirmDiscard(typedKey.isEmpty() ? QStringList() : QStringList{typedKey}))
        return false;
    binding::WidgetEditorSet& editors = editorSet();
    editors.refresh();
    creature::CreatureLoaded loaded;
    m_spawnRead = 0;
    try {
        loaded = creature::loadCreature(conn(), editors, entry, {firstSpawn, true});
    } catch (...) {
        // What a failed load left in the editors is no record to compare or to keep.
        m_shownEntry = editors.text(names::entry);
        m_reputationReadFor.clear();
        showFacts();
        m_script->forgetRecord();
        if (m_edits)
            m_edits->markClean();
        throw;
    }
    m_shownEntry = editors.text(names::entry);
    m_reputationReadFor.clear();
    showFacts();
    // The first spawn read with the creature is the selected one; selecting it reads nothing again.
    if (loaded.firstSpawn > 0 && loaded.spawnError.isEmpty()) {
        m_spawnRead = loaded.firstSpawn;
        m_locations->selectRow(0);
    }
    if (m_edits)
        m_edits->markClean();
    m_script->recordLoaded(std::move(loaded.stored));
    // A creature loaded while its quests are shown shows its own.
    if (m_tabs->currentWidget() == host().page(QStringLiteral("tsCreatureUsed")))
        m_involved->refresh();
    if (!loaded.spawnError.isEmpty())
        guardAction([&] { throw OrvError(loaded.spawnError); });
    return true;
}

void CreatureEditor::entryButton(QLineEdit* edit, Qt::KeyboardModifiers modifiers)
{
    const int entry = entryButtonValue(edit->text());
    if (entry == 0)
        return;
    if (modifiers & Qt::ShiftModifier)
        host().openSite(EntityKind::Creature, entry);
    else
        loadCreature(entry, edit->objectName() == QLatin1String("edctEntry") ? edit->objectName() : QString());
}

void CreatureEditor::newCreature()
{
    if (m_edits && !m_edits->confirmDiscard())
        return;
    creatureList()->selectRow(-1);
    binding::WidgetEditorSet editors(m_root);
    binding::clearEditors(editors, EntityKind::Creature);
    binding::fillDefaults(conn(), editors, EntityKind::Creature);
    m_shownEntry = editors.text(names::entry);
    m_reputationReadFor.clear();
    m_spawnRead = 0;
    if (m_edits)
        m_edits->markClean();
    m_script->recordLoaded();
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsEditCreature")));
}

void CreatureEditor::deleteCreature()
{
    const QString caption = m_search->selectedCaption();
    if (caption.isEmpty())
        return;
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsCreatureScript")));
    m_script->runBuild([&] { m_script->setScript(creatureDeleteScript(caption)); });
}

void CreatureEditor::openRecord(const QString& key)
{
    bool ok = false;
    const int entry = key.trimmed().toInt(&ok);
    if (!ok)
        throw OrvError(QStringLiteral("'%1' is not a valid integer value").arg(key));
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsEditCreature")));
    // The first spawn selected, so that the tabs of a spawn (its gossip) show it.
    loadCreature(entry, QString(), true);
}

QString CreatureEditor::recordScript(settings::SqlSyntaxStyle style)
{
    // The tab builds the script as the user sees it; a failed build leaves the memo empty.
    const settings::SqlSyntaxStyle chosen = std::exchange(settings::appSettings().sqlStyle, style);
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsEditCreature")));
    m_script->setScript(QString());
    m_tabs->setCurrentIndex(tabIndex(QStringLiteral("tsCreatureScript")));
    settings::appSettings().sqlStyle = chosen;
    return m_script->script();
}

} // namespace orv::creature
