#pragma once
// The widgets of a row list: RowListModel shows a core RowList (text cells, column captions)
// through Qt's model/view, RowListView is the report-style list of a row-list page (and of
// search results): single row selection kept in step with RowList::currentRow().
//
// Wiring of a row-list page (what every page does with its own names):
//     auto* lv = new RowListView(10, page);          // ten designed columns
//     lv->setObjectName("lvcoCreatureLoot");
//     lv->bindButtons(btUpdate, btDelete);           // enabled exactly while a row is selected
//     connect(lv, &RowListView::rowSelected, ...);   // ShowListRow
#include "binding/RowList.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QTreeView>
#include <functional>

class QAbstractButton;
class QTimer;

namespace orv::binding {

class RowListModel : public QAbstractTableModel, private RowListObserver {
    Q_OBJECT
public:
    // Shows `rows` (not owned; it must outlive the model).
    explicit RowListModel(RowList& rows, QObject* parent = nullptr);
    ~RowListModel() override;

    RowList& rows() { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A caption shown instead of the row list's own (a translation); the row list's captions,
    // which may name fields, stay as they are.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

    // A colour per row from its cells (search results coloured by a value of theirs): a row
    // for which it gives a valid colour is written bold in it; an invalid colour, or no
    // function, keeps the style's text.
    using RowColour = std::function<QColor(const RowList& rows, int row)>;
    void setRowColour(RowColour colour);

private:
    void rowListAboutToReset() override;
    void rowListReset() override;
    void rowsAboutToBeAppended(int first, int last) override;
    void rowsAppended() override;
    void rowChanged(int row) override;
    void rowAboutToBeRemoved(int row) override;
    void rowRemoved() override;
    void captionsChanged() override;

    RowList& m_rows;
    QHash<int, QString> m_shownCaptions;
    RowColour m_rowColour;
};

class RowListView : public QTreeView {
    Q_OBJECT
public:
    explicit RowListView(int columnCount, QWidget* parent = nullptr);
    ~RowListView() override;

    RowList& rows() { return m_rows; }
    RowListModel* listModel() const { return m_model; }

    // The selected row, -1 when none.
    int selectedRow() const;
    // Selects a row (-1: none) and makes it visible.
    void selectRow(int row);
    // Enables the buttons exactly while a row is selected (and sets them now).
    void bindButtons(QAbstractButton* update, QAbstractButton* remove);
    // Result lists: a click on a column caption sorts the rows by that column (numbers as
    // numbers, RowList::sortByColumn), a second click on it reverses the order. The selected
    // row stays selected; a new fill of the list drops the sort mark.
    void setSortable(bool sortable);
    void sortRows(int column, Qt::SortOrder order);
    // Shows only the rows with a cell holding `text` (letter case ignored; an empty text shows
    // every row). The filter stays while the list is filled again or sorted; a selected row it
    // hides is no longer selected. The rows themselves are not changed.
    void setRowFilter(const QString& text);
    QString rowFilter() const { return m_filter; }
    // Rows the filter lets through (all rows without a filter).
    int shownRowCount() const;
    // The first row the filter lets through, -1 when none.
    int firstShownRow() const;

Q_SIGNALS:
    // A row became selected (ShowListRow runs here).
    void rowSelected(int row);
    // The selection changed; -1 when no row is selected.
    void selectionChangedTo(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onSelectionChanged();
    void updateButtons();
    // The widths the user dragged in an earlier session, applied once the list has its name.
    void restoreDraggedWidths();
    // Lists that ask for it (property "fitColumns" of the view or "oneLine" of its model) size
    // their columns to what they show.
    void fitColumns();
    void applyRowFilter(int first, int last);

    RowList m_rows;
    RowListModel* m_model = nullptr;
    QList<QPointer<QAbstractButton>> m_buttons;
    bool m_sorting = false;
    QHash<int, int> m_dragged; // column -> width the user dragged it to
    bool m_widthsRestored = false;
    bool m_fitted = false;          // the columns were fitted to rows once
    QTimer* m_saveWidths = nullptr; // stores the dragged widths once the drag has settled
    QString m_filter;
    int m_hiddenRows = 0;
};

} // namespace orv::binding
