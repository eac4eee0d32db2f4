// The update check against a small HTTP server of the test on 127.0.0.1: newer, same, older,
// empty and non-numeric answers, failures, verbose and silent, the one-at-a-time rule and the
// proxy settings.
#include "base/OrvError.h"
#include "base/UserInteraction.h"
#include "app/web/UpdateCheck.h"
#include "support/TestApplication.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace orv;
using orv::app::ProxySettings;
using orv::app::UpdateChecker;

namespace {

QCoreApplication& coreApp()
{
    // All fixtures share one QCoreApplication through the test support helper. Qt allows only one
    // application object per process.
    return test::application<QCoreApplication>("unit_updatecheck");
}

// Answers every request with a fixed status and body; can hold its answers back.
class TinyHttpServer : public QObject {
public:
    // Status and body are used for every answer. While hold is set, complete requests wait in
    // m_waiting until release.
    int status = 200;
    QByteArray body;
    bool hold = false;
    // The first line of each complete request, such as "GET /lastver.php HTTP/1.1", in arrival
    // order.
    QList<QByteArray> requestLines;

    TinyHttpServer()
    {
        // Port 0 lets the system pick a free port, which port() then reports.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
                // A socket deletes itself once the client disconnects.
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }
    void release()
    {
        hold = false;
        // Clears hold first so later requests are answered at once, then answers every held socket
        // and leaves the waiting list empty.
        for (QTcpSocket* s : std::exchange(m_waiting, {}))
            answer(s);
    }

private:
    void onRead(QTcpSocket* s)
    {
        // Bytes gather per socket until the blank line that ends the headers. Only the request
        // line is recorded, and any body is ignored.
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n"))
            return;
        requestLines << buf.left(buf.indexOf("\r\n"));
        if (hold)
            m_waiting << s;
        else
            answer(s);
    }
    void answer(QTcpSocket* s)
    {
        // Any status but 200 is sent with the same reason text. The check under test sees only the
        // number.
        const QByteArray reason = status == 200 ? "OK" : "Internal Server Error";
        // Content-Length, Connection: close and the disconnect let the client tell the answer is
        // complete.
        s->write("HTTP/1.1 " + QByteArray::number(status) + " " + reason
                 + "\r\nContent-Type: text/plain\r\n"
                   "Content-Length: "
                 + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QTcpSocket*> m_waiting;
};

class UpdateCheck : public ::testing::Test {
protected:
    // The recording interaction receives every message and question of the checker. Each test
    // starts with the checker pointed at this fixture's server.
    void SetUp() override
    {
        setInteraction(&ui);
        checker.setUpdateAddress(server.address());
    }
    void TearDown() override { setInteraction(nullptr); }

    // Waits until the running check has ended.
    void waitDone()
    {
        QEventLoop loop;
        // Quits when finished is emitted or after 10 seconds at most. The loop runs only if the
        // check is still running, since a check can end before this point and finished would never
        // come again.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        QObject::connect(&checker, &UpdateChecker::finished, &loop, &QEventLoop::quit);
        if (checker.isRunning())
            loop.exec();
        // Reports a check still running after the time limit as a failure instead of hanging the
        // test.
        ASSERT_FALSE(checker.isRunning()) << "the check did not end";
    }
    void run(bool verbose, const ProxySettings& proxy = {})
    {
        checker.check(verbose, proxy);
        waitDone();
    }

    // Members are built in declaration order, so this line creates the application before the
    // server and checker below.
    QCoreApplication& appFirst = coreApp(); // before any QObject of the fixture
    RecordingInteraction ui;
    TinyHttpServer server;
    UpdateChecker checker;
};

} // namespace

TEST_F(UpdateCheck, AnswersAndWhatTheUserIsShown)
{
    struct Case {
        const char* body;
        bool verbose;
        const char* kind; // what is shown: "confirm", "information", "error" or "" (nothing)
        const char* text; // part of the text shown
    };
    // From these rows, the number is major*10000 + minor*100 + patch: 20105 shows as (2.1.5). Only
    // the first line counts, so a leading line break gives no version. A newer number asks to
    // confirm even when silent. A number not above 10251, text that is not a number or a leading
    // line break count as "latest", told only when verbose. An empty body is an error, also shown
    // only when verbose.
    const Case cases[] = {
        {"10300\r\n", true, "confirm", "New version of Orvane (1.3.0) is available. You want to download it?"},
        {"10300", false, "confirm", "(1.3.0)"},
        {"20105\nrelease notes\n", true, "confirm", "(2.1.5)"},
        {"10251", true, "information", "You have got the latest version."},
        {"10251", false, "", ""},
        {"9999\r\n", true, "information", "You have got the latest version."},
        {"9999", false, "", ""},
        {"", true, "error", "Error: Updates not found."},
        {"", false, "", ""},
        {"<html>not a number</html>", true, "information", "You have got the latest version."},
        {"\r\n10300", true, "information", "You have got the latest version."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body '" << c.body << "' verbose " << c.verbose);
        ui.clear();
        // Answering No to a possible confirmation makes sure no page is opened in any case.
        ui.answers.push_back(Answer::No);
        server.body = c.body;
        run(c.verbose);
        if (*c.kind == 0) {
            EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
        } else {
            ASSERT_EQ(ui.shown.size(), 1);
            EXPECT_EQ(ui.shown[0].kind, QString::fromLatin1(c.kind));
            EXPECT_TRUE(ui.shown[0].text.contains(QString::fromLatin1(c.text))) << ui.shown[0].text.toStdString();
        }
        EXPECT_TRUE(ui.openedUrls.isEmpty());
    }
    EXPECT_EQ(server.requestLines.last(), "GET /lastver.php HTTP/1.1");
}

TEST_F(UpdateCheck, YesOnANewVersionOpensTheDownloadPage)
{
    server.body = "10300";
    // Yes opens the update address plus "/?act=1", and Cancel opens nothing.
    ui.answers = {Answer::Yes};
    run(false);
    ASSERT_EQ(ui.openedUrls.size(), 1);
    EXPECT_EQ(ui.openedUrls[0], server.address() + QStringLiteral("/?act=1"));

    ui.clear();
    ui.answers = {Answer::Cancel};
    run(true);
    EXPECT_TRUE(ui.openedUrls.isEmpty());
}

TEST_F(UpdateCheck, FailuresAreReportedOnlyWhenVerbose)
{
    // An HTTP error status is shown as an error when verbose and stays silent otherwise.
    server.status = 500;
    server.body = "10300";
    run(true);
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].kind, QStringLiteral("error"));
    EXPECT_FALSE(ui.shown[0].text.isEmpty());
    ui.clear();
    run(false);
    EXPECT_TRUE(ui.shown.isEmpty());

    // Nothing listens on the port any more.
    quint16 closedPort;
    {
        // The listener closes when this block ends, so connecting to its free port is refused, and
        // the error text says so.
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        closedPort = s.serverPort();
    }
    checker.setUpdateAddress(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
    ui.clear();
    run(true);
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("refused"), Qt::CaseInsensitive))
        << ui.shown[0].text.toStdString();
    ui.clear();
    run(false);
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(UpdateCheck, OnlyOneCheckRunsAtATime)
{
    server.body = "10251";
    server.hold = true;
    // hold keeps the first request unanswered, so the checker is still running when the next two
    // calls come.
    checker.check(true, {});
    ASSERT_TRUE(checker.isRunning());
    checker.check(true, {});  // a second quick request
    checker.check(false, {}); // and a silent one
    // Only the verbose second call shows the "in process" notice. The silent third one shows
    // nothing and neither starts a request.
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].text, QStringLiteral("Check For Updates currently in process!"));
    // Let the one request arrive, then answer it.
    QEventLoop loop;
    QTimer poll;
    // Polls every 10 ms until the request has reached the server, at most 5 seconds, so release
    // finds it waiting.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!server.requestLines.isEmpty())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    server.release();
    waitDone();
    EXPECT_EQ(server.requestLines.size(), 1);
    EXPECT_EQ(ui.lastText(), QStringLiteral("You have got the latest version."));
    // After the end a new check runs again.
    run(true);
    EXPECT_EQ(server.requestLines.size(), 2);
}

TEST_F(UpdateCheck, ProxySettingsRouteTheRequest)
{
    // The test server plays the proxy: a proxied request names the whole address.
    server.body = "10251";
    checker.setUpdateAddress(QStringLiteral("http://updates.orvane.invalid"));
    // Server and port are trimmed before use. Through a proxy the request line carries the whole
    // address, so the unresolvable .invalid host is never looked up here.
    run(true,
        ProxySettings{QStringLiteral(" 127.0.0.1 "), QStringLiteral(" %1 ").arg(server.port()),
                      QStringLiteral("proxyuser"), QStringLiteral("proxypass")});
    ASSERT_EQ(server.requestLines.size(), 1);
    EXPECT_EQ(server.requestLines[0], "GET http://updates.orvane.invalid/lastver.php HTTP/1.1");
    EXPECT_EQ(ui.lastText(), QStringLiteral("You have got the latest version."));

    // A blank proxy server means no proxy of our own: the request goes to the host itself.
    checker.setUpdateAddress(server.address());
    // Only the server field decides: a blank server goes direct even with a port given.
    run(true, ProxySettings{QStringLiteral("   "), QStringLiteral("1"), {}, {}});
    EXPECT_EQ(server.requestLines.last(), "GET /lastver.php HTTP/1.1");

    // A port that is not a number stops the check before anything starts.
    EXPECT_THROW(checker.check(true, ProxySettings{QStringLiteral("127.0.0.1"), QStringLiteral("80a"), {}, {}}),
                 OrvError);
    EXPECT_FALSE(checker.isRunning());
    EXPECT_EQ(server.requestLines.size(), 2);
}

TEST(UpdateCheckAddress, DefaultAndDerivedAddresses)
{
    coreApp();
    UpdateChecker c;
    // The checker starts with its built-in update address. setUpdateAddress trims blanks and a
    // trailing '/', and the check and download addresses append "/lastver.php" and "/?act=1". An
    // empty address restores the built-in one.
    EXPECT_EQ(c.checkUrl(), QStringLiteral("https://orvane.halvern.net/lastver.php"));
    c.setUpdateAddress(QStringLiteral(" http://example.org/ "));
    EXPECT_EQ(c.checkUrl(), QStringLiteral("http://example.org/lastver.php"));
    EXPECT_EQ(c.downloadUrl(), QStringLiteral("http://example.org/?act=1"));
    c.setUpdateAddress(QString());
    EXPECT_EQ(c.updateAddress(), QStringLiteral("https://orvane.halvern.net"));
}
