#pragma once
// The free query of the SQL tab: the memo `SQLEdit`, the button `btSQLOpen` ("Execute"), a grid
// `dbgSQL` that shows the result with one column per field, the check box
// `cbSQLConfirmChanges` (ask before a statement that changes data, the "SQLTabConfirm" setting),
// the line `lbSQLResult` with the rows and the time of the last run and the message pane
// `meSQLMessages`: one line per statement with its rows and time, and the server's error in
// place of a message box. The memo may hold several statements separated by ";": they run one
// after the other (each on its own, as the server commits it) until one fails; the grid shows
// the last result. Statements that changed data are written to the script log like every
// executed script. Ctrl+Enter and F5 run the query like the button.
#include <QObject>
#include <QString>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace orv::db {
class Connection;
}

namespace orv::app {

class QueryTableModel;

class SqlTab : public QObject {
    Q_OBJECT
public:
    // Fills `page` (tsSQL1) with its controls; the query runs on `conn`, the script log lies in
    // `programDir`: the folder of the script log (empty: settings::scriptLogDir()).
    SqlTab(QWidget* page, db::Connection& conn, const QString& programDir = QString());

    // "Execute": runs the memo's statements. One that changes data is asked for first (when the
    // setting says so; anything but Yes runs nothing), then each statement's rows and time are
    // shown and those that ran are appended to the script log. A server error stops the run,
    // is shown in the message pane and leaves the grid empty; a lost connection is reported to
    // the window too (filterActionError). Returns false after an error.
    bool execute();
    // The setting took a new value (the check box follows it).
    void settingsLoaded();
    QueryTableModel* model() const { return m_model; }
    QString messages() const;

private:
    db::Connection& m_conn;
    QString m_programDir;
    QPlainTextEdit* m_edit;
    QPushButton* m_open;
    QCheckBox* m_confirm;
    QLabel* m_result;
    QPlainTextEdit* m_messages;
    QTableView* m_grid;
    QueryTableModel* m_model;
};

} // namespace orv::app
