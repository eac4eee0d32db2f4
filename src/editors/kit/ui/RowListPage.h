#pragma once
// A row-list page declared as data: the rows of one key of a table in a list, one row in the
// editors "ed" + alias + column below it, and the buttons Add / Update / Delete, the row
// script and the full script.
//
// What the page does the same for every table:
//   - Add appends the editors' row, Update overwrites the selected row, Delete removes it;
//     Update and Delete are enabled exactly while a row is selected;
//   - selecting a row copies it into the editors;
//   - the row-script button shows the editor's Script page (which builds its usual script);
//     the full-script button does the same, then replaces the script by the full script of
//     the key.
//
//     RowListPageDef d;
//     d.table = "creature_loot_template";  d.alias = "co";  d.list = "lvcoCreatureLoot";
//     d.columns = binding::lootColumns();  d.listColumns = 10;  d.buttonStem = "CreatureLoot";
//     d.rowScript = {"btScriptCreatureLoot", "Show Creature Loot Script"};
//     d.fullScript = {"btFullScriptCreatureLoot", "Show FULL Creature Loot Script"};
//     d.key = [this] { return text("edctlootid"); };
//     d.script = fromRows(d.table, binding::lootRowFormat());
//     auto* page = new RowListPage(d, conn, tsCreatureLoot);
#include "binding/RowListScripts.h"
#include "editors/kit/ui/PageBuilder.h"
#include <QWidget>
#include <functional>

class QHBoxLayout;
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

struct NamedButton {
    QString name;
    QString caption;
};

// The full script of a key from the list's rows (or, for a few tables, from the database).
using FullScript = std::function<QString(const binding::RowList& rows, const QString& key)>;
// BuildFullScriptFromRows in the given format.
FullScript fromRows(const QString& table, const binding::RowScriptFormat& format);
// BuildFullScriptFromRows with the cells written by the types of the table's columns on the
// server (FLOAT cells bit-exact, a cell its column cannot take refused).
FullScript fromTypedRows(db::Connection& conn, const QString& table, const binding::RowScriptFormat& format);
// BuildFullScriptFromTable: the rows now stored under the key.
FullScript fromTable(db::Connection& conn, const QString& table, const QString& keyColumn);
// A row of the editors checked before Add or Update puts it in the list; raises an error
// naming the refused cell's editor, column and table.
using RowCheck = std::function<void(const QString& prefix, const QStringList& columns, const QStringList& cells)>;
// Each cell against the type of its column on the server (the format of fromTypedRows).
RowCheck typedRowCheck(db::Connection& conn, const QString& table, const binding::RowScriptFormat& format);

struct RowListPageDef {
    QString name; // objectName of the page's panel (empty: "pn" + alias + "Rows")
    QString table;
    QString alias;           // editors "ed" + alias + column
    QString list;            // objectName of the list (lv...)
    QStringList columns;     // the editors' columns in list order
    int listColumns = 0;     // the list's designed columns (0: one per editor column)
    QList<FieldDef> editors; // declared editors (empty: an edit labelled by its column each)
    int editorColumns = 4;   // grid cells per row of the editors' group
    QString editorGroup;     // objectName of the editors' group box (empty: "gb" + alias + "Row")
    QString editorCaption;
    QString buttonStem;     // buttons "bt" + stem + "Add" / "Upd" / "Del"
    NamedButton rowScript;  // empty name: none
    NamedButton fullScript; // empty name: none
    NamedButton hint;       // a hint line above the list (empty name: none)
    // The key the full script replaces (the text of the editor that supplies it).
    std::function<QString()> key;
    FullScript script;
    // Add and Update check the editors' row with it (none: not checked) ...
    RowCheck checkRow;
    // ... and refuse a row whose cells of these columns another row already holds (empty:
    // the table's key columns when it has several, entry and item of a loot table).
    QStringList uniqueColumns;
    // Shows the editor's Script page (which builds its usual script).
    std::function<void()> showScriptPage;
    // Replaces the text of the Script page's memo.
    std::function<void(const QString&)> setScript;
};

class RowListPage : public QWidget {
public:
    // Builds the page's controls; with `page`, into it (which gets the layout).
    explicit RowListPage(RowListPageDef def, QWidget* page = nullptr);

    const RowListPageDef& definition() const { return m_def; }
    binding::RowListView* list() const { return m_list; }
    QLineEdit* editor(const QString& column) const;
    QPushButton* addButton() const { return m_add; }
    QPushButton* updateButton() const { return m_update; }
    QPushButton* deleteButton() const { return m_delete; }

    // Another button at the end of the page's button row; a click runs `run` as one user action.
    QPushButton* addPageButton(const NamedButton& button, std::function<void()> run);

    // The rows of a statement's result (FillListFromQuery).
    void fill(db::Connection& conn, const QString& statement);
    // The full script of the list's rows for the declared key.
    QString fullScript() const;

    // The operations behind the buttons and the selection.
    void addRow();
    void updateRow();
    void deleteRow();
    void showRow();
    void showRowScript();
    void showFullScript();

private:
    // The editors' row after the checks of Add and Update (`replacing`: the row it replaces,
    // -1 for a new one).
    QStringList checkedRow(int replacing) const;
    QString prefix() const;

    RowListPageDef m_def;
    binding::RowListView* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_delete = nullptr;
    QHBoxLayout* m_buttons = nullptr;
};

} // namespace orv::editors
