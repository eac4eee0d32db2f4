#pragma once
// The connection in the main window's status bar: `lbConnectionState` names it
// (user@host:port/database) and says its state, `btReconnectNow` ("Reconnect") shows while it
// is lost. A lost connection is learnt from the errors of user actions (installed as the
// action error filter) and said once, plainly, with Reconnect offered; later errors of the
// same loss add nothing. A read after the server came back reconnects by itself once
// (Connection::setReconnectReads); a write, and so a script, never runs again on its own.
#include <QObject>
#include <QString>
#include <exception>

class QLabel;
class QPushButton;
class QStatusBar;

namespace orv::db {
class Connection;
}

namespace orv::app {

class ConnectionStatus : public QObject {
    Q_OBJECT
public:
    enum class State { NotConnected, Connected, Reconnected, Lost };

    ConnectionStatus(QStatusBar* bar, db::Connection& conn);
    ~ConnectionStatus() override;

    State state() const { return m_state; }
    // "user@host:port/database" of the connection's parameters.
    QString describe() const;
    // A connection was opened (connect dialog, command line, reconnect).
    void connected();
    // The action error filter: a lost connection is said once; true when it was one.
    bool noteError(const std::exception& error);
    // "Reconnect": the same server and database again. An error is shown; true on success.
    bool reconnect();
    // The texts again (after the language changed).
    void render();

private:
    void setState(State s);

    db::Connection& m_conn;
    QLabel* m_label;
    QPushButton* m_reconnect;
    State m_state = State::NotConnected;
    QString m_lostText;
    QString m_reconnectedAt;
};

} // namespace orv::app
