#pragma once
// The spawn GUID picker: the user finds a creature or game object template by entry or name,
// sees its spawns with their positions and picks one; the dialog returns the spawn's guid.
//
//   TGUIDForm::pick(this, conn, SpawnTable::Creature, edgeCreatureGuid->text()) -> guid
//
// Preset from the editor's guid (neither empty nor "0"): the spawn's template is searched and
// selected, and the spawn is selected among its siblings. OK is enabled exactly while a spawn
// is selected; a double-click on a spawn closes with OK. A failing query shows the server's
// error and keeps the lists as they were.
#include "dialogs/SpawnSearch.h"
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace orv::db {
class Connection;
}
namespace orv::binding {
class RowListView;
}

namespace orv::dialogs {

class TGUIDForm : public QDialog {
    Q_OBJECT
public:
    TGUIDForm(db::Connection& conn, SpawnTable table, QWidget* parent = nullptr);

    SpawnTable table() const { return m_table; }
    binding::RowListView* templateList() const { return m_templates; }
    binding::RowListView* spawnList() const { return m_spawns; }

    // The template of the spawn `guid` searched and selected, the spawn selected and shown.
    // A guid no spawn of the table has (or no number) leaves the lists empty.
    void preset(const QString& guid);
    // btSearch: the templates of edID and edName; the first one is selected (its spawns listed).
    void search();
    // The spawns of the template row `row` (none: the spawn list is emptied).
    void listSpawns(int row);
    // The selected spawn's guid; nullopt while none is selected.
    std::optional<QString> pickedGuid() const;

    static std::optional<QString> pick(QWidget* parent, db::Connection& conn, SpawnTable table,
                                       const QString& editorText);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateOk();

    db::Connection& m_conn;
    SpawnTable m_table;
    QLineEdit* m_id = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_ok = nullptr;
    binding::RowListView* m_templates = nullptr;
    binding::RowListView* m_spawns = nullptr;
};

} // namespace orv::dialogs
