#pragma once
// TMeConnectForm: the connect dialog. It shows the last-used connection values, loads a
// server profile when the server text changes, lists the server's databases when a database
// list drops down, and on "Connect" saves the profile and opens the main window's connection
// (with "SET NAMES" when a character set is given). A failed Connect shows the server's text
// and keeps the dialog open.
#include "db/Connection.h"
#include "db/Profiles.h"
#include <QComboBox>
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv::db {

// An editable drop-down list that tells before its list opens.
class DropDownCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
Q_SIGNALS:
    void aboutToDropDown();
};

class TMeConnectForm : public QDialog {
    Q_OBJECT
public:
    // `conn` is the main window's connection, `names` its database names; both change only on
    // a successful Connect.
    TMeConnectForm(Connection& conn, DatabaseNames& names, QWidget* parent = nullptr);
    ~TMeConnectForm() override;

    // The connection parameters the fields describe (ApplyConnectionFields).
    const ConnectParams& pendingParams() const { return m_params; }

    void applyConnectionFields();
    // Fills the four database lists from the server; raises the server's error.
    void listDatabases();
    void loadProfile();
    void connectClicked();
    void detailsClicked();
    void clearClicked();
    void serverDropDown();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Grows the dialog to what its translated texts need.
    void fitToContents();
    void buildControls();
    void loadLastUsed();
    void setCaption();
    void databaseDropDown(DropDownCombo* list);
    ConnectionFields fields() const;
    QList<DropDownCombo*> databaseLists() const;

    Connection& m_conn;
    DatabaseNames& m_names;
    ConnectParams m_params;
    bool m_serverListFilled = false;
    bool m_shownOnce = false;
    int m_detailsGrowth = 0;

    QLabel* m_picture = nullptr;
    QGroupBox* m_connectGroup = nullptr;
    DropDownCombo* m_server = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_savePassword = nullptr;
    QCheckBox* m_unicode = nullptr;
    DropDownCombo* m_mDatabase = nullptr;
    DropDownCombo* m_cDatabase = nullptr;
    DropDownCombo* m_rDatabase = nullptr;
    DropDownCombo* m_sDatabase = nullptr;
    QGroupBox* m_advanced = nullptr;
    QLineEdit* m_charset = nullptr;
    QPushButton* m_connect = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_details = nullptr;
    QPushButton* m_clear = nullptr;
};

} // namespace orv::db
