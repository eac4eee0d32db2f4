#pragma once
// The free query of the SQL tab: the memo `SQLEdit`, the button `btSQLOpen` ("Execute"), a grid
// `dbgSQL` that shows the result with one column per field, the check box
// `cbSQLConfirmChanges` (ask before a statement that changes data, the "SQLTabConfirm" setting)
// and the line `lbSQLResult` with the rows and the time of the last statement. A statement
// that changes data is written to the script log like every executed script. Ctrl+Enter and F5
// run the query like the button.
#include <QObject>
#include <QString>

class QCheckBox;
class QLabel;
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
    // Fills `page` (tsSQL1) with its controls; the query runs on `conn`, the script log lies in
    // `programDir`: the folder of the script log (empty: settings::scriptLogDir()).
    SqlTab(QWidget* page, db::Connection& conn, const QString& programDir = QString());

    // "Execute": runs the memo's whole text. A statement that changes data is asked for first
    // (when the setting says so; anything but Yes runs nothing), then its affected rows and time
    // are shown and it is appended to the script log. A server error is raised (the action's
    // guard reports it) and leaves the grid empty.
    void execute();
    // The setting took a new value (the check box follows it).
    void settingsLoaded();
    QueryTableModel* model() const { return m_model; }

private:
    db::Connection& m_conn;
    QString m_programDir;
    QPlainTextEdit* m_edit;
    QPushButton* m_open;
    QCheckBox* m_confirm;
    QLabel* m_result;
    QTableView* m_grid;
    QueryTableModel* m_model;
};

} // namespace orv::app
