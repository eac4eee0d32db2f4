#pragma once
// The item editor: the tabs of the Item page (`PageControl5`). It builds its controls on the
// main window's empty item pages (the template tab declared as data for the page builder, the
// loot and enchantment tabs as row-list pages of the editor kit) and works through the shared
// services: the binding for loads and scripts, the picker service for side buttons, the
// shared Script page, LoadLootedFrom for the "Looted From" tab.
//
// Every public operation is what one user action does; the controls' signals call them inside
// guardAction, tests call them directly or click the controls by name.
#include "host/ui/MainFormModule.h"
#include "editors/kit/ui/OpenableEditor.h"
#include <QList>
#include <QString>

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
class SearchPage;
}

namespace orv::item {

class ItemEditor : public host::MainFormModule, public editors::OpenableEditor {
public:
    // Index of a page ("tsItemScript") in the editor's page control, from its declaration.
    static int tabIndex(const QString& page);

    explicit ItemEditor(host::EditorHost& host);
    ~ItemEditor() override;

    void createControls() override;
    void setLabels() override;

    // --- Opening an item without the search (the headless view) ------------------------------
    QString kindName() const override { return QStringLiteral("item"); }
    void openRecord(const QString& key) override;
    QTabWidget* pageControl() const override { return m_tabs; }
    // The template tab's script as the Script page shows it in `style`.
    QString recordScript(settings::SqlSyntaxStyle style) override;

    // --- Search tab -------------------------------------------------------------------------
    void search();
    void clearFilters();
    // Edit / double-click: tab 1, then the selected item is loaded and its template script
    // built.
    void editItem();
    // New: the list unselected, ClearEditors, FillDefaults, tab 1.
    void newItem();
    // Delete: the Script tab with the template's delete script of the selected item.
    void deleteItem();
    void browseSite();
    QString statusText() const;

    // --- Record tabs -----------------------------------------------------------------------
    // Loads an item into every item tab, asking first when the one shown has edits not
    // executed (`typedKey`, the control the entry was typed in, is no edit of the shown item).
    void loadItem(int entry, const QString& typedKey = QString());
    // Side button of editentry: loads that item, or with Shift held opens its web page.
    void entryButton(Qt::KeyboardModifiers modifiers);
    // Side button of edirentry: the rows of that reference loot entry, the item editors
    // emptied.
    void referenceEntryButton();
    // Double-click on a "Looted From" row: the owners of the row listed on their editor's
    // Search tab (creatures, game objects, items), or the zone's fishing loot; nothing for
    // milling and reference loot.
    void openLootedFrom(int row);
    // The item_template script into the Script page (what it builds after tab 1).
    void showTemplateScript();

    // --- Controls ---------------------------------------------------------------------------
    QWidget* root() const { return m_root; }
    QTabWidget* tabs() const { return m_tabs; }
    binding::RowListView* itemList() const;
    binding::RowListView* lootedFromList() const { return m_lootedFrom; }
    binding::ScriptPage* scriptPage() const { return m_script; }
    binding::EditTracker* edits() const { return m_edits; }
    // The row tab of a list (lvitItemLoot, lvitEnchantment, ...).
    editors::RowListPage* rowPage(const QString& list) const;

private:
    void buildSearchTab();
    void buildTemplateTab();
    void buildRowTabs();
    void buildLootedFromTab();
    // The Looted From list of the item in the editors, read when its tab is shown (once per
    // loaded item: it scans every loot table).
    void fillLootedFrom();
    void buildScriptTab();
    void trackEdits();
    // A tab became visible: the row tabs' empty key editors take their default.
    void tabShown(int index);
    // The script the Script page builds when it is shown coming from `cameFrom`.
    void scriptOf(QWidget* cameFrom);
    // The selected result's entry; raises when its caption is no integer.
    int selectedEntry() const;
    db::Connection& conn() const;
    QLineEdit* lineEdit(const QString& name) const;

    QWidget* m_root = nullptr;
    QTabWidget* m_tabs = nullptr;
    editors::SearchPage* m_search = nullptr;
    binding::ScriptPage* m_script = nullptr;
    QList<editors::RowListPage*> m_rowPages;
    binding::RowListView* m_lootedFrom = nullptr;
    QString m_lootedFromEntry;      // the entry the Looted From list was filled for
    binding::EditTracker* m_edits = nullptr;
    // The reference loot entry the reference list shows all rows of (its side button); empty
    // while it lists the reference rows that contain the loaded item.
    QString m_referenceEntry;
};

} // namespace orv::item
