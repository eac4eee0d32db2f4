#pragma once
// The grid of the SQL tab: the rows of a QueryTableModel through a QueryResultSortModel, so a
// click on a column's header sorts by it (again: the other way round); a new result shows the
// server's order. Ctrl+C copies the selected cells as tab-separated text, one line per row,
// the rows and columns in the order shown (a cell of the selection's rectangle that is not
// selected is copied empty). NULL is copied as "NULL"; a value holding a tab, a line break or
// a double quote is put in double quotes with its quotes doubled, as spreadsheets read it.
#include <QTableView>

namespace orv::app {

class QueryTableModel;
class QueryResultSortModel;

class ResultGrid : public QTableView {
    Q_OBJECT
public:
    ResultGrid(QueryTableModel* model, QWidget* parent = nullptr);

    // The server's order again, no sort indicator (after a new result).
    void unsort();
    // The selected cells as tab-separated text.
    QString selectionText() const;
    // Copies selectionText() to the clipboard.
    void copySelection();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QueryTableModel* m_model;
    QueryResultSortModel* m_sort;
};

} // namespace orv::app
