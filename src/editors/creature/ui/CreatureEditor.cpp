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
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace orv::creature {

CreatureEditor::CreatureEditor(host::EditorHost& host)
    : RecordEditor(host,
                   {QStringLiteral("creature"),
                    EntityKind::Creature,
                    &creatureTabs(),
                    QStringLiteral("tsEditCreature"),
                    {QStringLiteral("pnctScript"), QStringLiteral("mectScript"), QStringLiteral("mectLog"),
                     QStringLiteral("btCopyToClipboardCreature"), QStringLiteral("btExecuteCreatureScript")},
                    QStringLiteral("tsCreatureScript"),
                    names::entry})
{ }

void CreatureEditor::buildControls()
{
    buildSearchTab();
    buildTemplateTab();
    buildLocationTab();
    buildTemplateRecordTabs();
    buildRowTabs();
    buildSpawnTabs();
    buildInvolvedTab();
    buildEventAITab();
    buildGossipTabs();
}

void CreatureEditor::openLinked(const QString& entry)
{
    // The link has put the entry into edctEntry already: kept edits keep the creature shown.
    if (!loadCreature(entryButtonValue(entry), names::entry))
        lineEdit(names::entry)->setText(m_shownEntry);
}

// The template, its equipment and its addon, the loot, vendor, trainer and Event AI lists, and
// the selected spawn's records (its row, addon, waypoints, gossip and the gossip's text with its
// translations) are the creature's record; the row editors below the lists only show a row, so
// changing them is no edit until it reaches a list.
QList<binding::RecordPart> CreatureEditor::recordParts()
{
    return creatureRecordParts(record());
}

binding::EditorState::Scope CreatureEditor::editScope() const
{
    binding::EditorState::Scope scope;
    scope.editorPrefixes = {QStringLiteral("edct"), QStringLiteral("edce"), QStringLiteral("edcd")};
    scope.lists = {names::lootList,   names::pickpocketList, names::skinList,
                   names::vendorList, names::trainerList,    names::eventAIList};
    scope.editorPrefixes << spawnPart().editors.editorPrefixes;
    scope.lists << spawnPart().editors.lists;
    scope.excluded << spawnPart().editors.excluded;
    return scope;
}

void CreatureEditor::clearRecord()
{
    RecordEditor::clearRecord();
    m_shownEntry.clear();
    m_reputationReadFor.clear();
    m_spawnRead = 0;
    showFacts();
}

void CreatureEditor::afterNew()
{
    m_shownEntry = record().text(names::entry);
}

void CreatureEditor::buildTemplateTab()
{
    QWidget* page = host().page(QStringLiteral("tsEditCreature"));
    editors::buildPage(page, creatureTemplatePage());

    // The entries' side buttons load that creature (with Shift: its web page).
    for (const char* name :
         {"edctEntry", "edctdifficulty_entry_1", "edctdifficulty_entry_2", "edctdifficulty_entry_3"}) {
        QLineEdit* e = lineEdit(QString::fromLatin1(name));
        editors::addSideButton(e, [this, e] { entryButton(e, QGuiApplication::keyboardModifiers()); });
    }
    // The gossip menu's button has no action of its own yet.
    editors::addSideButton(
        lineEdit(QStringLiteral("edctgossip_menu_id")), [] {}, false);

    auto* bt = page->findChild<QPushButton*>(QStringLiteral("btScriptCreatureTemplate"));
    QObject::connect(bt, &QPushButton::clicked, bt, [this] { guardAction([this] { showScriptTab(); }); });
}

void CreatureEditor::scriptOf(QWidget* cameFrom)
{
    if (!cameFrom)
        return;
    if (cameFrom->objectName() == QLatin1String("tsEditCreature")) {
        showRecordScript();
        return;
    }
    // A single-record tab: the script of its record in the editors.
    const struct {
        const char* page;
        const char* alias;
    } records[] = {{"tsCreatureLocation", "cl"},
                   {"tsCreatureModelInfo", "ci"},
                   {"tsCreatureEquipTemplate", "ce"},
                   {"tsCreatureTemplateAddon", "cd"},
                   {"rea", "ca"},
                   {"tsCreatureOnKillReputation", "ck"},
                   {"tsCreatureEventAI", "cn"},
                   {"tsNPCgossip", "cg"}};
    for (const auto& r : records)
        if (cameFrom->objectName() == QLatin1String(r.page)) {
            const QString alias = QString::fromLatin1(r.alias);
            m_script->setLog(QString());
            m_script->runBuild([this, alias] {
                binding::WidgetEditorSet& editors = record();
                // The on-kill reputation is the loaded creature's: keyed by the entry it was
                // read for, and its creature_id column is that entry too.
                const bool onKill = alias == QLatin1String("ck");
                const QString entry = m_reputationReadFor.trimmed();
                if (onKill) {
                    if (entry.isEmpty())
                        return;
                    editors.setText(QStringLiteral("edckcreature_id"), entry);
                }
                const binding::BuiltScript s = onKill
                    ? binding::buildRecordScript(conn(), editors, alias, host().sqlSyntaxStyle(), QStringList{entry})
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
                binding::WidgetEditorSet& editors = record();
                const binding::BuiltScript s =
                    binding::buildRecordScript(conn(), editors, alias, settings::SqlSyntaxStyle::DeleteInsert);
                if (s.built)
                    m_script->showBuilt(s);
            });
            return;
        }
}

binding::BuiltScript CreatureEditor::recordScriptIn(settings::SqlSyntaxStyle style)
{
    const CreatureScript s = creatureTemplateScript(conn(), record(), style);
    return {s.built, s.script, s.log};
}

void CreatureEditor::showFacts()
{
    const binding::WidgetEditorSet& editors = record();
    const CreatureFacts facts = editors.text(names::entry).isEmpty()
        ? CreatureFacts{}
        : creatureFacts(editors.text(QStringLiteral("edctnpcflag")).toLongLong(),
                        editors.text(QStringLiteral("edctAIName")), editors.text(names::equipment).toLongLong());
    m_tabs->setTabVisible(tabIndex(QStringLiteral("tsNPCVendor")), facts.vendor);
    m_tabs->setTabVisible(tabIndex(QStringLiteral("tsNPCTrainer")), facts.trainer);
}

bool CreatureEditor::loadCreature(int entry, const QString& typedKey, bool firstSpawn)
{
    if (!confirmDiscard(typedKey))
        return false;
    binding::WidgetEditorSet& editors = record();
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
        loadFailed();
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
    RecordEditor::loaded(std::move(loaded.stored));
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

QString CreatureEditor::deleteScript(const QString& caption) const
{
    return creatureDeleteScript(caption);
}

} // namespace orv::creature
