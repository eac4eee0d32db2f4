#pragma once
// TMeConnectForm: the connect dialog. It shows the last-used connection values, loads a
// server profile when the server text changes, lists the server's databases when a database
// list drops down, and on "Connect" saves the profile and opens the main window's connection
// (with "SET NAMES" when a character set is given). The new connection is opened aside and
// replaces the old one only once it is open; a failed Connect shows the server's text, keeps
// the dialog open and the old connection, and stores nothing.
#include "db/Connection.h"
#include "db/Profiles.h"
#include <QComboBox>
#include <QDialog>

namespace orv::base {
class ValueStore;
}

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
    // a successful Connect. The connection values are read from and saved to `store`.
    TMeConnectForm(Connection& conn, DatabaseNames& names, base::ValueStore& store, QWidget* parent = nullptr);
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
    // "Delete Profile": after a confirmation, removes the stored profile of the server text.
    void deleteProfileClicked();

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
    // A stored database name the server does not list: the field stays empty and says which
    // name was stored.
    static void flagStaleName(DropDownCombo* list, const QString& storedName);
    void updateDeleteProfile();
    ConnectionFields fields() const;
    QList<DropDownCombo*> databaseLists() const;

    Connection& m_conn;
    DatabaseNames& m_names;
    base::ValueStore& m_store;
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
    QPushButton* m_deleteProfile = nullptr;
};

} // namespace orv::db
