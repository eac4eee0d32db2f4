/*
 * Keeps a status-bar label and a Reconnect button in step with one State value. The constructor
 * wires three sources into it: the connection's read-reconnect callback, the action error filter
 * and the language notifier, and each of them ends in setState or render. noteError picks out a
 * connection-lost DbError, records its text and asks the user once. reconnect opens a fresh
 * Connection with the same parameters and swaps it in. The destructor removes the filter and the
 * read-reconnect hook before the object goes away.
 */
#include "app/ui/ConnectionStatus.h"
#include "base/ActionErrors.h"
#include "base/UserInteraction.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ReadReconnect.h"
#include "translate/LanguageChange.h"
#include "translate/Translate.h"
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>

namespace orv::app {

namespace {

QString text(const char* key, const char* english)
{
    return translate::sectionText(translate::SectionMain, QString::fromLatin1(key), QString::fromLatin1(english));
}

} // namespace

ConnectionStatus::ConnectionStatus(QStatusBar* bar, db::Connection& conn) : QObject(bar), m_conn(conn)
{
    setObjectName(QStringLiteral("ConnectionStatus"));
    m_label = new QLabel(bar);
    m_label->setObjectName(QStringLiteral("lbConnectionState"));
    m_label->setProperty("orvTextIsData", true); // rendered here, in the current language
    m_reconnect = new QPushButton(bar);
    m_reconnect->setObjectName(QStringLiteral("btReconnectNow"));
    m_reconnect->setProperty("orvTextIsData", true);
    m_reconnect->setVisible(false);
    bar->addPermanentWidget(m_label);
    bar->addPermanentWidget(m_reconnect);
    connect(m_reconnect, &QPushButton::clicked, this, [this] { reconnect(); });

    // Only a successful reconnect of a read changes the state; a failed one leaves it as it was,
    // usually Lost.
    db::setReconnectReads(m_conn, [this](bool ok, const QString&) {
        if (ok)
            setState(State::Reconnected);
    });
    // The filter's result is noteError's: false for any error that is not a lost connection.
    setActionErrorFilter([this](const std::exception& e) { return noteError(e); });
    connect(&translate::languageNotifier(), &translate::LanguageNotifier::changed, this, &ConnectionStatus::render);
    // m_state starts as NotConnected, so the first text is "not connected" without the connection
    // description.
    render();
}

ConnectionStatus::~ConnectionStatus()
{
    setActionErrorFilter({});
    db::stopReconnectReads(m_conn);
}

QString ConnectionStatus::describe() const
{
    const db::ConnectParams& p = m_conn.params();
    return QStringLiteral("%1@%2:%3/%4").arg(p.user, p.host, QString::number(p.port), p.database);
}

void ConnectionStatus::connected()
{
    setState(m_conn.isOpen() ? State::Connected : State::NotConnected);
}

bool ConnectionStatus::noteError(const std::exception& error)
{
    const auto* lost = dynamic_cast<const db::DbError*>(&error);
    // Any other exception type, or a DbError with a code other than connection loss, is left to
    // the rest of the error handling.
    if (!lost || !db::isConnectionLostCode(lost->code()))
        return false;
    if (m_state == State::Lost)
        return true; // said already; the status bar keeps saying it
    // Kept for the label's tooltip while the state stays Lost.
    m_lostText = lost->text();
    // The label turns to Lost before the modal question, so the status bar already shows the loss
    // while the user answers.
    setState(State::Lost);
    const QString question =
        text("ConnectionLostQuestion",
             "The connection to %1 was lost:\n%2\n\nYour edits are kept. Searches and loads reconnect by "
             "themselves once the server is back; a script never runs again on its own.\n\nReconnect now?")
            .replace(QLatin1String("$B"), QLatin1String("\n"))
            .arg(describe(), m_lostText);
    // Answering No leaves the state Lost, with the Reconnect button visible for later.
    if (interaction().askYesNo(question) == Answer::Yes)
        reconnect();
    return true;
}

bool ConnectionStatus::reconnect()
{
    // guardAction shows any error and returns false; on success it returns true.
    return guardAction([this] {
        db::Connection fresh;
        // The new connection is opened before the swap, so a failing open throws with m_conn
        // untouched and the state still Lost.
        fresh.open(m_conn.params());
        m_conn.swap(fresh);
        setState(State::Connected);
    });
}

void ConnectionStatus::setState(State s)
{
    m_state = s;
    // The time is taken only on entering Reconnected, for example "14:05:09", and is shown by
    // render.
    if (s == State::Reconnected)
        m_reconnectedAt = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    render();
}

void ConnectionStatus::render()
{
    QString state;
    switch (m_state) {
    case State::NotConnected: state = text("ConnectionNone", "not connected"); break;
    case State::Connected: state = text("ConnectionOpen", "connected"); break;
    case State::Reconnected: state = text("ConnectionReconnected", "reconnected at %1").arg(m_reconnectedAt); break;
    case State::Lost: state = text("ConnectionLost", "connection lost"); break;
    }
    // Every state except NotConnected is prefixed by the description, for example
    // "user@host:3306/world — connected".
    m_label->setText(m_state == State::NotConnected ? state : describe() + QStringLiteral(" \u2014 ") + state);
    m_label->setStyleSheet(m_state == State::Lost ? QStringLiteral("color: #b00000; font-weight: bold;") : QString());
    m_label->setToolTip(m_state == State::Lost ? m_lostText : QString());
    m_reconnect->setText(text("btReconnectNow", "&Reconnect"));
    m_reconnect->setVisible(m_state == State::Lost);
}

} // namespace orv::app
