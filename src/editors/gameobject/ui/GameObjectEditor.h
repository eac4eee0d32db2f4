#pragma once
// The game object editor: the tabs of the Game Object page (`PageControl4`). It builds its
// controls on the main window's empty game object pages (declared as data for the page
// builder and the kit's search, row-list and script-row pages) and works through the shared
// services: the binding for loads and scripts, the pickers, the shared Script page.
//
// Every public operation is what one user action does; the controls' signals call them inside
// guardAction, tests call them directly or click the controls by name.
#include "host/ui/MainFormModule.h"
#include "editors/kit/ui/OpenableEditor.h"
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace orv::binding {
class EditTracker;
class RowListView;
class ScriptPage;
}
namespace orv::db {
class Connection;
}
namespace orv::editors {
class RowListPage;
class ScriptRowEditor;
class SearchPage;
}

namespace orv::gameobject {

class GameObjectEditor : public host::MainFormModule, public editors::OpenableEditor {
public:
    // Index of a page ("tsGOScript") in the editor's page control, from its declaration.
    static int tabIndex(const QString& page);

    explicit GameObjectEditor(host::EditorHost& host);
    ~GameObjectEditor() override;

    void createControls() override;
    void setLabels() override;
    // The data fields' hints are catalogue messages: shown anew in the new language.
    void translated() override { showDataFields(); }

    // --- Opening a game object without the search (the headless view) ----------------------
    QString kindName() const override { return QStringLiteral("gameobject"); }
    void openRecord(const QString& key) override;
    QTabWidget* pageControl() const override { return m_tabs; }
    QString recordScript(settings::SqlSyntaxStyle style) override;

    // --- Search tab -------------------------------------------------------------------------
    void search();
    // Edit / double-click: tab 1, then the selected game object is loaded; a double-click also
    // builds the template script at once.
    void editGameObject();
    // New: the list unselected, ClearEditors, FillDefaults, tab 1.
    void newGameObject();
    // Delete: the Script tab with the template's delete script of the selected game object.
    void deleteGameObject();
    void browseSite();
    QString statusText() const;

    // --- Record tabs -----------------------------------------------------------------------
    // Loads a game object into every tab, asking first when the one shown has edits not
    // executed (`typedKey`: the control the entry was typed in, no edit of the shown record).
    void loadGameObject(int entry, const QString& typedKey = QString());
    // Side button of edgtentry: loads that game object, or with Shift held opens its web page.
    void entryButton(Qt::KeyboardModifiers modifiers);
    // The data fields' labels and hints for the type in edgttype.
    void showDataFields();
    // The gameobject_template script into the Script page (what it builds after tab 1).
    void showTemplateScript();

    // --- Controls ---------------------------------------------------------------------------
    QWidget* root() const { return m_root; }
    QTabWidget* tabs() const { return m_tabs; }
    binding::RowListView* resultList() const;
    binding::RowListView* locationList() const { return m_locations; }
    binding::ScriptPage* scriptPage() const { return m_script; }
    editors::RowListPage* lootPage() const { return m_loot; }
    editors::ScriptRowEditor* scriptRows() const { return m_scriptRows; }
    binding::EditTracker* edits() const { return m_edits; }
    // The spawn whose script rows the GO Script tab lists (empty: none).
    QString scriptRowsGuid() const { return m_scriptGuid; }

private:
    void buildSearchTab();
    void buildTemplateTab();
    void buildLocationTab();
    void buildLootTab();
    void buildScriptRowsTab();
    void buildScriptTab();
    void trackEdits();
    // A row of the spawn list selected: that spawn's record and its script rows.
    void selectSpawn(int row);
    // Showing the loot or the script rows tab presets its key editor.
    void prepareTab(int index);
    void showScriptTab();
    void showFullLocationScript();
    // The script the Script page builds when it is shown coming from `cameFrom`.
    void scriptOf(QWidget* cameFrom);
    void showRecordScript(const QString& alias, settings::SqlSyntaxStyle style);
    // The selected result's entry; raises when its caption is no integer.
    int selectedEntry() const;
    // The script rows emptied (no spawn selected).
    void forgetScriptRows();
    db::Connection& conn() const;
    QLineEdit* lineEdit(const QString& name) const;

    QWidget* m_root = nullptr;
    QTabWidget* m_tabs = nullptr;
    editors::SearchPage* m_search = nullptr;
    binding::ScriptPage* m_script = nullptr;
    binding::RowListView* m_locations = nullptr;
    editors::RowListPage* m_loot = nullptr;
    editors::ScriptRowEditor* m_scriptRows = nullptr;
    binding::EditTracker* m_edits = nullptr;
    QString m_scriptGuid;
    bool m_spawnReadWithLoad = false;   // the spawn being selected was read with the load
    QList<QLineEdit*> m_dataEdits;   // edgtdata0 .. edgtdata23
    QList<QLabel*> m_dataLabels;
};

} // namespace orv::gameobject
