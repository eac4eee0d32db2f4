#pragma once
// The character editor: the tabs of the Character page (`PageControl8`) over the characters
// database — the search, the `characters` record with its data-field editor, the inventory
// list and the Script page. Every table of the characters database is written with its
// database's name (`db`.`table`); the item names of the inventory come from the world
// database.
//
// Every public operation is what one user action does; the controls' signals call them inside
// guardAction, tests call them directly or click the controls by name.
#include "editors/character/CharacterTabs.h"
#include "editors/kit/ui/RecordEditor.h"
#include <QString>

namespace orv::editors {
class RowListPage;
}

namespace orv::character {

class CharacterEditor : public editors::RecordEditor {
public:
    // Index of a page ("tsCharacterScript") in the editor's page control, from its declaration.
    static int tabIndex(const QString& page) { return characterTabs().indexOf(page); }

    explicit CharacterEditor(host::EditorHost& host);
    // No load check of the server covers the characters' tables.
    bool checksRecord() const override { return false; }

    QList<editors::DialogShot> dialogShots() override;

    // --- Search tab -------------------------------------------------------------------------
    // Double-click / Enter on a result: the Character tab, then the selected character.
    void editCharacter() { editSelected(); }

    // --- Record tabs ------------------------------------------------------------------------
    // LoadCharacter, asking first when the character shown has edits not executed (`typedKey`:
    // the control the guid was typed in, no edit of the character shown).
    void loadCharacter(qint64 guid, const QString& typedKey = QString());
    // The side button of edhtdata: the data-field editor over the edit's text.
    void editData();
    // A double-click on an inventory row: its item template in the item editor.
    void openInventoryItem(int row);

    // --- Controls ---------------------------------------------------------------------------
    binding::RowListView* characterList() const { return resultList(); }
    editors::RowListPage* inventoryPage() const { return m_inventory; }

private:
    void buildControls() override;
    void scriptOf(QWidget* cameFrom) override;
    binding::BuiltScript recordScriptIn(settings::SqlSyntaxStyle style) override;
    void openKey(qint64 key, const QString& typedKey) override { loadCharacter(key, typedKey); }
    void openLinked(const QString& guid) override;
    QList<binding::RecordPart> recordParts() override;
    binding::EditorState::Scope editScope() const override;
    void clearRecord() override;

    void buildSearchTab();
    void buildCharacterTab();
    void buildInventoryTab();
    void showInventoryScript();
    QString charactersDb() const;

    editors::RowListPage* m_inventory = nullptr;
};

} // namespace orv::character
