#pragma once
// The check for a newer program version: a GET of "<update address>/lastver.php" whose first
// answer line is the latest version number. One check runs at a time; a verbose check (menu,
// settings dialog) reports every outcome, a silent one (at start-up) only a newer version.
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace orv::app {

// Update host used when the settings name none.
inline const char* const kDefaultUpdateAddress = "https://orvane.halvern.net";

struct ProxySettings {
    QString server; // proxy host as typed; blank means the system's proxy configuration
    QString port;   // as typed; blank means the usual HTTP proxy port 8080
    QString user;
    QString password;
};

class UpdateChecker : public QObject {
    Q_OBJECT
public:
    explicit UpdateChecker(QObject* parent = nullptr);
    ~UpdateChecker() override;

    // Base address of the update host ("https://host[:port]", no trailing slash needed).
    void setUpdateAddress(const QString& address);
    QString updateAddress() const { return m_address; }
    QString checkUrl() const;    // <address>/lastver.php
    QString downloadUrl() const; // <address>/?act=1

    // Starts a check. Throws OrvError for a proxy port that is not a number (before anything
    // starts). Outcomes are reported through interaction().
    void check(bool verbose, const ProxySettings& proxy);
    bool isRunning() const { return m_running; }
    bool isVerbose() const { return m_verbose; }

    // The outcome of one answer body: the latest version number of its first line, 0 when the
    // line is not a number, -1 when the body has no line at all.
    static int latestVersionOf(const QByteArray& body);

Q_SIGNALS:
    // Emitted after every check has ended (any outcome), once the running mark is cleared.
    void finished();

private:
    void onFinished(QNetworkReply* reply);
    void handleBody(const QByteArray& body);

    QNetworkAccessManager* m_nam;
    QString m_address;
    ProxySettings m_proxy;
    bool m_running = false;
    bool m_verbose = false;
};

} // namespace orv::app
