#pragma once
// The script-row editor of a script-command table (quest_start_scripts, quest_end_scripts,
// creature_movement_scripts, gameobject_scripts): the list of rows of one script id, the
// thirteen row editors "ed" + prefix + column, the buttons "bt" + prefix + "Add" / "Upd" /
// "Del", the command picker (list ScriptCommand) and the hints each command gives the row
// editors.
//
//     auto* ed = new ScriptRowEditor(QStringLiteral("ss"), QStringLiteral("lvqtStartScript"), page);
//     ed->load(conn, QStringLiteral("quest_start_scripts"), id);      // FillListFromQuery
//     QString piece = ed->script(QStringLiteral("quest_start_scripts"), idText);
//
// The list and the editors are found by name like every other editor: the list is a
// RowListView, so ClearEditors empties it with its kind's list prefixes.
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv::db {
class Connection;
}

namespace orv::binding {
class RowListView;
}

namespace orv::editors {

class ScriptRowEditor : public QWidget {
    Q_OBJECT
public:
    // `prefix` ("ss", "es", "cms", "gb") names the editors and buttons; `listName` the list.
    ScriptRowEditor(const QString& prefix, const QString& listName, QWidget* parent = nullptr);

    const QString& prefix() const { return m_prefix; }
    binding::RowListView* list() const { return m_list; }
    // The editor of a column ("command" -> "ed" + prefix + "command").
    QLineEdit* editor(const QString& column) const;
    QPushButton* addButton() const { return m_add; }
    QPushButton* updateButton() const { return m_update; }
    QPushButton* deleteButton() const { return m_delete; }
    // A hint line above the list (empty: none).
    void setHintLabel(const QString& objectName, const QString& text);

    // The rows of `id` in `table` (FillListFromQuery).
    void load(db::Connection& conn, const QString& table, int id);
    // The script replacing every row of `idText` by the list's rows; empty without rows.
    QString script(const QString& table, const QString& idText) const;

    // The row operations behind the buttons and the selection.
    void addRow();
    void updateRow();
    void deleteRow();
    void showRow();
    // The hints of `command` on this editor's row editors (other commands change nothing).
    void applyCommandHints(int command);

private:
    QString m_prefix;
    binding::RowListView* m_list = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_delete = nullptr;
};

} // namespace orv::editors
