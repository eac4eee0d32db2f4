#pragma once
// The creature editor: the tabs of the Creature page (`PageControl3`). It builds its controls
// on the main window's empty creature pages (the template tab declared as data for the page
// builder) and works through the shared services: the binding for loads and scripts, the
// picker service for side buttons, the shared Script page.
//
// Every public operation is what one user action does; the controls' signals call them inside
// guardAction, tests call them directly or click the controls by name.
#include "editors/creature/CreatureRecord.h"
#include "editors/creature/CreatureTabs.h"
#include "editors/kit/ui/RecordEditor.h"
#include <QList>
#include <QString>
#include <functional>

namespace orv::editors {
class InvolvementView;
class RowListPage;
class ScriptRowEditor;
} // namespace orv::editors

namespace orv::creature {

struct LoadedPart;

class CreatureEditor : public editors::RecordEditor {
public:
    // Index of a page ("tsCreatureScript") in the editor's page control, from its declaration.
    static int tabIndex(const QString& page) { return creatureTabs().indexOf(page); }

    explicit CreatureEditor(host::EditorHost& host);

    // --- Search tab -------------------------------------------------------------------------
    // Edit / double-click: tab 1, then the selected creature is loaded; a double-click also
    // builds the template script at once.
    void editCreature() { editSelected(); }
    void newCreature() { newRecord(); }
    void deleteCreature() { deleteSelected(); }
    binding::RowListView* creatureList() const { return resultList(); }
    // Edit Creature AI: the Event AI tab, then the selected creature is loaded.
    void editCreatureAI();

    // --- Record tabs -----------------------------------------------------------------------
    // Load creature: every built creature tab; errors come with message 82.
    // Loads a creature, asking first when the one shown has edits not executed (`typedKey`, the
    // control the entry was typed in, is no edit of the shown creature).
    // False when the user kept the edits and nothing was loaded.
    bool loadCreature(int entry, const QString& typedKey = QString(), bool firstSpawn = false);
    // Side button of edctEntry and edctdifficulty_entry_1..3: loads that creature, or with
    // Shift held opens its web page.
    void entryButton(QLineEdit* edit, Qt::KeyboardModifiers modifiers);
    // The creature_template script into the Script page (what it builds after tab 1).
    void showTemplateScript() { showRecordScript(); }

    // --- Controls ---------------------------------------------------------------------------
    // The row tab of a list (lvcoCreatureLoot, lvcvNPCVendor, lvcmMovement, ...).
    editors::RowListPage* rowPage(const QString& list) const;
    editors::ScriptRowEditor* movementScriptPage() const { return m_movementScripts; }

    // --- The selected spawn ---------------------------------------------------------------
    // Runs `hook` each time a spawn of the location list is selected, after the spawn's
    // record, waypoints and addon were loaded, with the spawn's guid (0 when the row's guid is
    // no number). The NPC gossip of the spawn is loaded from here.
    void onSpawnSelected(std::function<void(qint64 guid)> hook) { m_spawnHooks << std::move(hook); }
    // Model info tab: the models of edCreatureModelSearch into the model list.
    void searchModels();
    // The "Involved in" tab's quest lists.
    editors::InvolvementView* involvement() const { return m_involved; }
    // --- NPC gossip and its text ---------------------------------------------------------------
    // Side button of edcgtextid: that text and its translations.
    void loadGossipText();
    // Side button of edlxentry: the translations of that text.
    void loadLocalesText();
    // "Show NPC text script" and "NPC Text Locales Script": the Script page with that script.
    void showNpcTextScript();
    void showNpcTextLocalesScript();
    // The "Event AI" tab's rows and row editors.
    editors::RowListPage* eventAI() const { return m_eventAI; }

private:
    void buildControls() override;
    void scriptOf(QWidget* cameFrom) override;
    binding::BuiltScript recordScriptIn(settings::SqlSyntaxStyle style) override;
    void openKey(qint64 key, const QString& typedKey) override { loadCreature(int(key), typedKey); }
    // The first spawn selected, so that the tabs of a spawn (its gossip) show it.
    void openHeadless(qint64 key) override { loadCreature(int(key), QString(), true); }
    void openLinked(const QString& entry) override;
    QString deleteScript(const QString& caption) const override;
    QList<binding::RecordPart> recordParts() override;
    binding::EditorState::Scope editScope() const override;
    void clearRecord() override;
    void afterNew() override;

    void buildSearchTab();
    void buildTemplateTab();
    void buildLocationTab();
    void buildTemplateRecordTabs();
    // Showing the equipment or template addon tab: its editors prepared from the creature.
    void prepareEquipmentTab();
    // The equipment template `equipment` into the "ce" editors (emptied when there is none).
    void loadEquipment(qint64 equipment);
    void prepareTemplateAddonTab();
    void buildRowTabs();
    // Model info, waypoints and waypoint scripts (CreatureSpawnTabs.cpp).
    void buildSpawnTabs();
    void prepareModelInfoTab();
    void prepareCreatureAddonTab();
    void prepareOnKillReputationTab();
    // A waypoint selected or unselected: its script rows.
    void waypointSelectionChanged();
    void buildInvolvedTab();
    void buildEventAITab();
    void buildGossipTabs();
    // A row of the spawn list selected: that spawn's record, asking first when the spawn shown
    // has edits (No keeps them and selects that spawn's row again).
    void selectSpawn(int row);
    // The row of the spawn the editors hold selected again, without loading it.
    void reselectShownSpawn();
    // Before a part of the creature is loaded again on its own: asks when it has edits (the
    // rest of the creature's edits are not its to discard); false when the user kept them.
    bool confirmReload(const LoadedPart& part, const QStringList& notCounted = {});
    // What was loaded is that part as stored: its editors clean, its stored rows read again
    // for the stored-changes check (`read` false: the load failed, they are compared no more).
    void partLoaded(const LoadedPart& part, bool read);
    void showFullLocationScript();
    // The vendor and trainer tabs shown as the template in the editors says.
    void showFacts();

    QList<editors::RowListPage*> m_rowPages;
    binding::RowListView* m_locations = nullptr;
    editors::ScriptRowEditor* m_movementScripts = nullptr;
    binding::RowListView* m_models = nullptr;
    QList<std::function<void(qint64)>> m_spawnHooks;
    // The guid (as the spawn list shows it) of the spawn the editors hold; empty for none.
    QString m_shownSpawn;
    bool m_reselectingSpawn = false;
    // edctEntry of the creature the editors hold (a link that is refused puts it back).
    QString m_shownEntry;
    // The entry whose on-kill reputation the editors hold: showing the tab again for the same
    // creature keeps what the user typed there; a creature loaded reads it again.
    QString m_reputationReadFor;
    // The spawn whose records were read into the spawn editors and are current: selecting it
    // reads nothing again (0: none, or its row was unselected since).
    qint64 m_spawnRead = 0;
    editors::InvolvementView* m_involved = nullptr;
    editors::RowListPage* m_eventAI = nullptr;
};

} // namespace orv::creature
