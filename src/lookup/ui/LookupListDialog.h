#pragma once
// The list windows' common part: a "Search mask" edit (edSearchMask), the two-column list
// (lvList, over a LookupTableModel), OK (btOK, enabled while a row is selected) and Cancel
// (btCancel, also Esc). Clicking a column header sorts by that column in its current
// direction and then reverses the direction; a double click on a row closes with OK.
#include "lookup/LookupTableModel.h"
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

namespace orv::lookup {

class TLookupListDialog : public QDialog {
    Q_OBJECT
public:
    struct Columns {
        QString idCaption;
        int idWidth;
        QString textCaption;
        int textWidth;
    };
    // `onSearchTab`: the controls sit on a tab "Search" (the long-lived pickers).
    TLookupListDialog(QWidget* parent, const Columns& columns, bool onSearchTab);

    LookupTableModel& model() { return m_model; }
    const LookupTableModel& model() const { return m_model; }
    QTableView* list() const { return m_list; }
    QLineEdit* searchMask() const { return m_searchMask; }

    void setRows(LookupRows rows);
    // Selects and shows the first row whose id equals `value` exactly; when none does the
    // selection stays. An empty or blank text does nothing unless `blankMatches`.
    void SelectValue(const QString& value);
    // Selects and shows the first row whose text contains the search mask in any letter case;
    // nothing happens for an empty mask or when no row matches.
    void FindByMask();
    // The selected row (-1 when none) and its id.
    int selectedRow() const;
    QString selectedId() const;
    void selectRow(int row);
    // Sorts by a column as a header click does.
    void sortByColumn(int column);
    int sortDirection(int column) const { return m_direction[column == 0 ? 0 : 1]; }

protected:
    // The spell and area pickers match any text, blank ones included.
    bool m_trimTestInSelectValue = true;

private:
    void updateOk();

    LookupTableModel m_model;
    QLineEdit* m_searchMask = nullptr;
    QTableView* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_direction[2] = {1, 1};
};

} // namespace orv::lookup
