#pragma once
// The game object editor: the tabs of the Game Object page (`PageControl4`). It builds its
// controls on the main window's empty game object pages (declared as data for the page
// builder and the kit's search, row-list and script-row pages) and works through the shared
// services: the binding for loads and scripts, the pickers, the shared Script page.
//
// Every public operation is what one user action does; the controls' signals call them inside
// guardAction, tests call them directly or click the controls by name.
#include "editors/gameobject/GameObjectTabs.h"
#include "editors/kit/ui/RecordEditor.h"
#include <QList>
#include <QString>

class QLabel;

namespace orv::editors {
class RowListPage;
class ScriptRowEditor;
} // namespace orv::editors

namespace orv::gameobject {

class GameObjectEditor : public editors::RecordEditor {
public:
    // Index of a page ("tsGOScript") in the editor's page control, from its declaration.
    static int tabIndex(const QString& page) { return gameObjectTabs().indexOf(page); }

    explicit GameObjectEditor(host::EditorHost& host);

    void setLabels() override;
    // The data fields' hints are catalogue messages: shown anew in the new language.
    void translated() override { showDataFields(); }

    // --- Search tab -------------------------------------------------------------------------
    // Edit / double-click: tab 1, then the selected game object is loaded; a double-click also
    // builds the template script at once.
    void editGameObject() { editSelected(); }
    void newGameObject() { newRecord(); }
    void deleteGameObject() { deleteSelected(); }

    // --- Record tabs -----------------------------------------------------------------------
    // Loads a game object into every tab, asking first when the one shown has edits not
    // executed (`typedKey`: the control the entry was typed in, no edit of the shown record).
    void loadGameObject(int entry, const QString& typedKey = QString());
    // Side button of edgtentry: loads that game object, or with Shift held opens its web page.
    void entryButton(Qt::KeyboardModifiers modifiers);
    // The data fields' labels and hints for the type in edgttype.
    void showDataFields();
    // The gameobject_template script into the Script page (what it builds after tab 1).
    void showTemplateScript() { showRecordScript(); }

    // --- Controls ---------------------------------------------------------------------------
    binding::RowListView* locationList() const { return m_locations; }
    editors::RowListPage* lootPage() const { return m_loot; }
    editors::ScriptRowEditor* scriptRows() const { return m_scriptRows; }
    // The spawn whose script rows the GO Script tab lists (empty: none).
    QString scriptRowsGuid() const { return m_scriptGuid; }

private:
    void buildControls() override;
    void scriptOf(QWidget* cameFrom) override;
    binding::BuiltScript recordScriptIn(settings::SqlSyntaxStyle style) override;
    void openKey(qint64 key, const QString& typedKey) override { loadGameObject(int(key), typedKey); }
    void openLinked(const QString& entry) override;
    QString deleteScript(const QString& caption) const override;
    QList<binding::RecordPart> recordParts() override;
    binding::EditorState::Scope editScope() const override;
    void clearRecord() override;

    void buildSearchTab();
    void buildTemplateTab();
    void buildLocationTab();
    void buildLootTab();
    void buildScriptRowsTab();
    // A row of the spawn list selected: that spawn's record and its script rows.
    void selectSpawn(int row);
    // Showing the loot or the script rows tab presets its key editor.
    void prepareTab(int index);
    void showFullLocationScript();
    void showAliasScript(const QString& alias, settings::SqlSyntaxStyle style);
    // The script rows emptied (no spawn selected).
    void forgetScriptRows();

    binding::RowListView* m_locations = nullptr;
    editors::RowListPage* m_loot = nullptr;
    editors::ScriptRowEditor* m_scriptRows = nullptr;
    QString m_scriptGuid;
    bool m_spawnReadWithLoad = false; // the spawn being selected was read with the load
    QList<QLineEdit*> m_dataEdits;    // edgtdata0 .. edgtdata23
    QList<QLabel*> m_dataLabels;
};

} // namespace orv::gameobject
