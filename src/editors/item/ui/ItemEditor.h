#pragma once
// The item editor: the tabs of the Item page (`PageControl5`) on the record editor base. It
// builds its controls on the main window's empty item pages (the template tab declared as data
// for the page builder, the loot and enchantment tabs as row-list pages of the editor kit) and
// LoadLootedFrom for the "Looted From" tab.
//
// Every public operation is what one user action does; the controls' signals call them inside
// guardAction, tests call them directly or click the controls by name.
#include "editors/item/ItemTabs.h"
#include "editors/kit/ui/RecordEditor.h"
#include <QList>
#include <QString>

namespace orv::editors {
class RowListPage;
}

namespace orv::item {

class ItemEditor : public editors::RecordEditor {
public:
    // Index of a page ("tsItemScript") in the editor's page control, from its declaration.
    static int tabIndex(const QString& page) { return itemTabs().indexOf(page); }

    explicit ItemEditor(host::EditorHost& host);

    // --- Search tab -------------------------------------------------------------------------
    // Edit / double-click: tab 1, then the selected item is loaded (a double-click also builds
    // its template script).
    void editItem() { editSelected(); }
    void newItem() { newRecord(); }
    void deleteItem() { deleteSelected(); }
    binding::RowListView* itemList() const { return resultList(); }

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
    void showTemplateScript() { showRecordScript(); }

    // --- Controls ---------------------------------------------------------------------------
    binding::RowListView* lootedFromList() const { return m_lootedFrom; }
    // The row tab of a list (lvitItemLoot, lvitEnchantment, ...).
    editors::RowListPage* rowPage(const QString& list) const;

private:
    void buildControls() override;
    void scriptOf(QWidget* cameFrom) override;
    binding::BuiltScript recordScriptIn(settings::SqlSyntaxStyle style) override;
    void openKey(qint64 key, const QString& typedKey) override { loadItem(int(key), typedKey); }
    QString deleteScript(const QString& caption) const override;
    QList<binding::RecordPart> recordParts() override;
    binding::EditorState::Scope editScope() const override;
    void clearRecord() override;

    void buildSearchTab();
    void buildTemplateTab();
    void buildRowTabs();
    void buildLootedFromTab();
    // The Looted From list of the item in the editors, read when its tab is shown (once per
    // loaded item: it scans every loot table).
    void fillLootedFrom();
    // A tab became visible: the row tabs' empty key editors take their default.
    void tabShown(int index);

    QList<editors::RowListPage*> m_rowPages;
    binding::RowListView* m_lootedFrom = nullptr;
    QString m_lootedFromEntry; // the entry the Looted From list was filled for
    // The reference loot entry the reference list shows all rows of (its side button); empty
    // while it lists the reference rows that contain the loaded item.
    QString m_referenceEntry;
};

} // namespace orv::item
