#pragma once
// The free query of the SQL tab: the memo `SQLEdit`, the button `btSQLOpen` ("Execute") and a
// grid `dbgSQL` that shows the result with one column per field. Ctrl+Enter and F5 run the
// query like the button.
#include <QObject>

class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace orv::db { class Connection; }

namespace orv::app {

class QueryTableModel;

class SqlTab : public QObject {
    Q_OBJECT
public:
    // Fills `page` (tsSQL1) with its controls; the query runs on `conn`.
    SqlTab(QWidget* page, db::Connection& conn);

    // "Execute": runs the memo's whole text; a server error is raised (the action's guard
    // reports it) and leaves the grid empty.
    void execute();
    QueryTableModel* model() const { return m_model; }

private:
    db::Connection& m_conn;
    QPlainTextEdit* m_edit;
    QPushButton* m_open;
    QTableView* m_grid;
    QueryTableModel* m_model;
};

} // namespace orv::app
