#pragma once
// The row-list page of a script-command table (quest_start_scripts, quest_end_scripts,
// creature_movement_scripts, gameobject_scripts): the rows of one script id, the thirteen row
// editors "ed" + prefix + column, the buttons "bt" + prefix + "Add" / "Upd" / "Del", the
// command picker (list ScriptCommand) and the hints each command gives the row editors.
//
//     auto* ed = new ScriptRowEditor(QStringLiteral("ss"), QStringLiteral("lvqtStartScript"), page);
//     QString piece = ed->script(QStringLiteral("quest_start_scripts"), idText);
//
// The list and the editors are found by name like every other editor: the list is a
// RowListView, so ClearEditors empties it with its kind's list prefixes.
#include "editors/kit/ui/RowListPage.h"

namespace orv::editors {

class ScriptRowEditor : public RowListPage {
public:
    // `prefix` ("ss", "es", "cms", "gb") names the editors and buttons; `listName` the list;
    // `hint` the hint line above the list (empty name: none). Built into `page` when given.
    ScriptRowEditor(const QString& prefix, const QString& listName, const NamedButton& hint = {},
                    QWidget* page = nullptr);

    // The rows of `id` in `table` (FillListFromQuery).
    void load(db::Connection& conn, const QString& table, int id);
    // The script replacing every row of `idText` by the list's rows; empty without rows.
    QString script(const QString& table, const QString& idText) const;
    // The same with every cell checked against and written by the type of its column in the
    // server's table (coordinates bit-exact).
    QString script(db::Connection& conn, const QString& table, const QString& idText) const;
    // The hints of `command` on this editor's row editors (other commands change nothing).
    void applyCommandHints(int command);
};

} // namespace orv::editors
