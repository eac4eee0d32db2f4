#pragma once
// The character editor: the tabs of the Character page (`PageControl8`) over the characters
// database — the search, the `characters` record with its data-field editor, the inventory
// list and the Script page. Every table of the characters database is written with its
// database's name (`db`.`table`); the item names of the inventory come from the world
// database.
//
// Every public operation is what one user action does; the controls' signals call them inside
// guardAction, tests call them directly or click the controls by name.
#include "host/ui/MainFormModule.h"
#include "editors/kit/ui/OpenableEditor.h"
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

namespace orv::character {

class CharacterEditor : public host::MainFormModule, public editors::OpenableEditor {
public:
    // Index of a page ("tsCharacterScript") in the editor's page control, from its declaration.
    static int tabIndex(const QString& page);

    explicit CharacterEditor(host::EditorHost& host);
    ~CharacterEditor() override;

    void createControls() override;
    void setLabels() override;

    // --- Opening a character without the search (the headless view) -------------------------
    QString kindName() const override { return QStringLiteral("character"); }
    void openRecord(const QString& key) override;
    QTabWidget* pageControl() const override { return m_tabs; }
    QString recordScript(settings::SqlSyntaxStyle style) override;
    QList<editors::DialogShot> dialogShots() override;

    // --- Search tab -------------------------------------------------------------------------
    void search();
    void clearFilters();
    // Double-click / Enter on a result: the Character tab, then the selected character.
    void editCharacter();
    QString statusText() const;

    // --- Record tabs ------------------------------------------------------------------------
    // LoadCharacter, asking first when the character shown has edits not executed (`typedKey`:
    // the control the guid was typed in, no edit of the character shown).
    void loadCharacter(qint64 guid, const QString& typedKey = QString());
    // The side button of edhtdata: the data-field editor over the edit's text.
    void editData();
    // A double-click on an inventory row: its item template in the item editor.
    void openInventoryItem(int row);

    // --- Controls ---------------------------------------------------------------------------
    QWidget* root() const { return m_root; }
    QTabWidget* tabs() const { return m_tabs; }
    binding::RowListView* characterList() const;
    editors::RowListPage* inventoryPage() const { return m_inventory; }
    binding::ScriptPage* scriptPage() const { return m_script; }
    binding::EditTracker* edits() const { return m_edits; }

private:
    void buildSearchTab();
    void buildCharacterTab();
    void buildInventoryTab();
    void buildScriptTab();
    void trackEdits();
    void scriptOf(QWidget* cameFrom);
    void showCharacterScript();
    void showInventoryScript();
    db::Connection& conn() const;
    QString charactersDb() const;
    QLineEdit* lineEdit(const QString& name) const;

    QWidget* m_root = nullptr;
    QTabWidget* m_tabs = nullptr;
    editors::SearchPage* m_search = nullptr;
    editors::RowListPage* m_inventory = nullptr;
    binding::ScriptPage* m_script = nullptr;
    binding::EditTracker* m_edits = nullptr;
};

} // namespace orv::character
