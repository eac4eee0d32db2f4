/*
 * Starts a throwaway MariaDB server for one test and stops it again. The constructor installs a
 * fresh data folder inside the temporary folder and picks a free local port. It then launches
 * mariadbd with its output in server.log and retries connections until one opens. pause() and
 * resume() send SIGSTOP and SIGCONT to the server process, and the destructor resumes it before
 * terminating it.
 */
#include "PrivateServer.h"
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QThread>
#include <csignal>
#include <stdexcept>

namespace orv::test {

namespace {

// Port 0 lets the system choose an unused port; the listener closes when s leaves scope, which
// releases the port for mariadbd.
int freePort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port for a private server");
    return s.serverPort();
}

} // namespace

PrivateServer::PrivateServer(const QString& timeZone)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for a private server");
    const QString data = m_dir.filePath(QStringLiteral("data"));
    QProcess install;
    install.start(QStringLiteral("mariadb-install-db"),
                  {QStringLiteral("--no-defaults"), QStringLiteral("--user=root"), QStringLiteral("--datadir=") + data,
                   // The install step's bootstrap server cleans its temporary folder too.
                   QStringLiteral("--tmpdir=") + m_dir.path(),
                   QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db")});
    // waitForFinished is false when the install runs past 120 s or never started; its stderr goes
    // into the exception text.
    if (!install.waitForFinished(120000) || install.exitCode() != 0)
        throw std::runtime_error("mariadb-install-db failed: " + install.readAllStandardError().toStdString());
    m_port = freePort();
    // With an empty timeZone the server inherits the test's environment unchanged; otherwise only
    // the server process gets the TZ value.
    if (!timeZone.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TZ"), timeZone);
        m_process.setProcessEnvironment(env);
    }
    // Merged channels send both stdout and stderr into server.log.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("server.log")));
    m_process.start(QStringLiteral("mariadbd"),
                    {QStringLiteral("--no-defaults"), QStringLiteral("--user=root"),
                     QStringLiteral("--datadir=") + data,
                     QStringLiteral("--socket=") + m_dir.filePath(QStringLiteral("sock")),
                     // A server removes the "#sql" files of its temporary folder when it starts:
                     // in the shared /tmp those would be the running test server's.
                     QStringLiteral("--tmpdir=") + m_dir.path(), QStringLiteral("--port=%1").arg(m_port),
                     QStringLiteral("--bind-address=127.0.0.1"), QStringLiteral("--skip-name-resolve"),
                     QStringLiteral("--skip-grant-tables"), QStringLiteral("--character-set-server=utf8mb4"),
                     QStringLiteral("--collation-server=utf8mb4_unicode_ci")});
    if (!m_process.waitForStarted(30000))
        throw std::runtime_error("mariadbd does not start");
    // Each attempt waits at most 2 s to connect, and attempts repeat 100 ms apart for up to 60 s.
    // The loop stops early if the process has exited. The successful connection is closed as c
    // leaves scope.
    QDeadlineTimer deadline(60000);
    while (true) {
        try {
            db::Connection c;
            db::ConnectParams p = params();
            p.connectTimeout = 2;
            c.open(p);
            return;
        } catch (const db::DbError&) { }
        if (deadline.hasExpired() || m_process.state() != QProcess::Running)
            throw std::runtime_error("the private server does not answer");
        QThread::msleep(100);
    }
}

PrivateServer::~PrivateServer()
{
    if (m_process.state() == QProcess::Running) {
        // A process stopped by SIGSTOP does not act on SIGTERM until it is continued, so it is
        // resumed first. It then gets 30 s to shut down before a kill.
        resume();
        m_process.terminate();
        if (!m_process.waitForFinished(30000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

// Host and port match the --bind-address and --port given to mariadbd. Root works without a
// password because the server skips grant tables.
db::ConnectParams PrivateServer::params(const QString& database) const
{
    db::ConnectParams p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = m_port;
    p.user = QStringLiteral("root");
    p.database = database;
    return p;
}

void PrivateServer::pause()
{
    ::kill(pid_t(m_process.processId()), SIGSTOP);
}

void PrivateServer::resume()
{
    ::kill(pid_t(m_process.processId()), SIGCONT);
}

} // namespace orv::test
