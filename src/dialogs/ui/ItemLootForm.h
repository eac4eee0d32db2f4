#pragma once
// TItemLootForm "Item Loot": the read-only list `lvItemLoot` of every loot and vendor row that
// yields an item (LoadLootedFrom), and Close. No search of its own.
#include <QDialog>

namespace orv::db {
class Connection;
}
namespace orv::binding {
class RowListView;
}

namespace orv::dialogs {

class TItemLootForm : public QDialog {
    Q_OBJECT
public:
    explicit TItemLootForm(QWidget* parent = nullptr);
    binding::RowListView* list() const { return m_list; }
    // LoadLootedFrom for the item into lvItemLoot (errors as loadLootedFrom raises them).
    void load(db::Connection& conn, const QString& itemEntry);

    // Fills the list for the item and shows the dialog modally. A failing load shows the
    // error and the dialog is not shown.
    static void showLoot(QWidget* parent, db::Connection& conn, const QString& itemEntry);

private:
    binding::RowListView* m_list = nullptr;
};

} // namespace orv::dialogs
