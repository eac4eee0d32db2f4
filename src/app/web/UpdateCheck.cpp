/*
 * Runs one update check at a time over a QNetworkAccessManager. check() chooses the proxy, builds
 * the lastver.php request and sets the running mark. The manager's finished signal brings the
 * reply to onFinished(), and handleBody() turns the body into a version number and answers the
 * user through interaction(). RunningGuard clears the mark and emits finished() on every path that
 * handles an answer, including one left by a thrown error. The verbose flag stored by check()
 * decides whether failures and the up-to-date result are shown.
 */
#include "app/web/UpdateCheck.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "base/Version.h"
#include "translate/Messages.h"
#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

namespace orv::app {

namespace {

// Hands out the system's proxy configuration for every request.
class SystemProxyFactory : public QNetworkProxyFactory {
public:
    // Asks Qt for the system configuration of each query, so a per-URL system proxy setup is
    // honoured.
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

// Clears the running mark however the handling of an answer ends.
struct RunningGuard {
    bool& running;
    UpdateChecker* owner;
    // A destructor runs during stack unwinding too, so an exception thrown while an answer is
    // handled still frees the checker for the next check and still signals its end.
    ~RunningGuard()
    {
        running = false;
        Q_EMIT owner->finished();
    }
};

constexpr int kMsgNewVersion = 137;
constexpr int kMsgLatestVersion = 138;
constexpr int kTransferTimeoutMs = 30000;

} // namespace

UpdateChecker::UpdateChecker(QObject* parent)
    : QObject(parent), m_nam(new QNetworkAccessManager(this)), m_address(QString::fromLatin1(kDefaultUpdateAddress))
{
    connect(m_nam, &QNetworkAccessManager::finished, this, &UpdateChecker::onFinished);
    // The proxy credentials of the settings also answer a system proxy that asks for them.
    connect(m_nam, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            [this](const QNetworkProxy&, QAuthenticator* auth) {
                // With no stored user or password, the authenticator is left untouched.
                if (!m_proxy.user.isEmpty() || !m_proxy.password.isEmpty()) {
                    auth->setUser(m_proxy.user);
                    auth->setPassword(m_proxy.password);
                }
            });
}

UpdateChecker::~UpdateChecker() = default;

void UpdateChecker::setUpdateAddress(const QString& address)
{
    QString a = address.trimmed();
    while (a.endsWith(QLatin1Char('/')))
        a.chop(1);
    m_address = a.isEmpty() ? QString::fromLatin1(kDefaultUpdateAddress) : a;
}

QString UpdateChecker::checkUrl() const
{
    return m_address + QStringLiteral("/lastver.php");
}

QString UpdateChecker::downloadUrl() const
{
    return m_address + QStringLiteral("/?act=1");
}

void UpdateChecker::check(bool verbose, const ProxySettings& proxy)
{
    if (m_running) {
        if (verbose)
            interaction().information(QStringLiteral("Check For Updates currently in process!"));
        return;
    }
    m_verbose = verbose;
    base::showHourGlassCursor();

    m_proxy = proxy;
    if (!proxy.server.trimmed().isEmpty()) {
        // A blank port gives 8080; "abc" or "70000" throws before any request is made, so the
        // running mark is never set.
        quint16 port = 8080;
        const QString portText = proxy.port.trimmed();
        if (!portText.isEmpty()) {
            bool ok = false;
            const uint p = portText.toUInt(&ok);
            if (!ok || p > 65535)
                throw OrvError(QStringLiteral("'%1' is not a valid integer value").arg(proxy.port));
            port = quint16(p);
        }
        m_nam->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.server, port, proxy.user, proxy.password));
    } else {
        // The manager takes ownership of the factory.
        m_nam->setProxyFactory(new SystemProxyFactory);
    }

    // StrictMode rejects malformed text, and the scheme and host checks keep a relative or
    // host-less address from being requested.
    const QUrl url(checkUrl(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return; // the request cannot be started: nothing runs, nothing is reported
    QNetworkRequest request(url);
    // A transfer that moves no data for 30 s is aborted and arrives in onFinished() as an error.
    request.setTransferTimeout(kTransferTimeoutMs);
    // Set only after every early exit, so a check that never started cannot leave the mark on.
    m_running = true;
    m_nam->get(request);
}

int UpdateChecker::latestVersionOf(const QByteArray& body)
{
    if (body.isEmpty())
        return -1;
    const QString text = QString::fromUtf8(body);
    const QString first = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).value(0).trimmed();
    bool ok = false;
    const int latest = first.toInt(&ok, 10);
    // "10300\r\nnotes" gives 10300, and "abc" gives 0. Since 0 is never newer, a non-numeric
    // answer reads as "up to date".
    return ok ? latest : 0;
}

void UpdateChecker::onFinished(QNetworkReply* reply)
{
    // Deferred deletion frees the reply on every path below while it can still be read here.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        const QString text = reply->errorString();
        RunningGuard guard{m_running, this};
        if (m_verbose)
            interaction().error(text);
        return;
    }
    const QByteArray body = reply->readAll();
    if (m_verbose) {
        // A verbose check shows errors from handleBody() through guardAction(); the guard inside
        // handleBody() has already cleared the mark by then.
        guardAction([&] { handleBody(body); });
    } else {
        try {
            handleBody(body);
        } catch (...) {
            // a silent check reports nothing
        }
    }
}

void UpdateChecker::handleBody(const QByteArray& body)
{
    RunningGuard guard{m_running, this};
    const int latest = latestVersionOf(body);
    if (latest < 0) {
        if (m_verbose)
            interaction().error(QStringLiteral("Error: Updates not found."));
        return;
    }
    // For example, 10300 against 10251 offers version "1.3.0"; a newer version is offered even
    // during a silent check.
    if (base::kVersionNumber < latest) {
        const QString text = format(msg(kMsgNewVersion), {base::versionNumberText(latest)});
        if (interaction().confirm(text) == Answer::Yes)
            interaction().openUrl(downloadUrl());
    } else if (m_verbose) {
        interaction().information(msg(kMsgLatestVersion));
    }
}

} // namespace orv::app
