#pragma once
// A short-lived MariaDB server of one test, for what the shared test server must not suffer
// (stopping it with SIGSTOP, killing it). It runs on a free port of 127.0.0.1 without grant
// tables, in a temporary data folder, and is stopped when the object goes.
#include "db/Connection.h"
#include <QProcess>
#include <QTemporaryDir>

namespace orv::test {

class PrivateServer {
public:
    // throws std::runtime_error when the server cannot start. `timeZone` (a TZ value such as
    // "Europe/Berlin"): the server runs in that zone, its SYSTEM time zone.
    explicit PrivateServer(const QString& timeZone = QString());
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    db::ConnectParams params(const QString& database = QString()) const;
    qint64 pid() const { return m_process.processId(); }
    void pause();  // SIGSTOP
    void resume(); // SIGCONT

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

} // namespace orv::test
