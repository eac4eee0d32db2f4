#pragma once
// orvane-latency-proxy run by a test or a benchmark: started in front of a server on this
// machine, its port and its round-trip count read back. Header only (QtCore).
//
//     orv::tools::LatencyProxyProcess proxy(serverPort, 15);   // 30 ms round trip
//     params.port = proxy.port();
//     const quint64 before = proxy.roundTrips();
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <stdexcept>

#ifndef ORVANE_LATENCY_PROXY
#error "ORVANE_LATENCY_PROXY (the path of orvane-latency-proxy) must be defined"
#endif

namespace orv::tools {

class LatencyProxyProcess {
public:
    LatencyProxyProcess(int targetPort, int delayMsEachWay)
    {
        m_countFile = m_dir.path() + QStringLiteral("/round-trips");
        m_process.setProgram(QStringLiteral(ORVANE_LATENCY_PROXY));
        m_process.setArguments({QStringLiteral("--target-port"), QString::number(targetPort),
                                QStringLiteral("--delay-ms"), QString::number(delayMsEachWay),
                                QStringLiteral("--count-file"), m_countFile});
        m_process.start();
        if (!m_process.waitForStarted(10000))
            throw std::runtime_error("orvane-latency-proxy did not start");
        QByteArray line;
        while (!line.contains('\n') && m_process.waitForReadyRead(10000))
            line += m_process.readAllStandardOutput();
        const QList<QByteArray> words = line.trimmed().split(' ');
        m_port = words.size() == 3 && words.at(0) == "listening" ? words.at(2).toInt() : 0;
        if (m_port <= 0)
            throw std::runtime_error("orvane-latency-proxy gave no port");
    }
    ~LatencyProxyProcess()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    LatencyProxyProcess(const LatencyProxyProcess&) = delete;
    LatencyProxyProcess& operator=(const LatencyProxyProcess&) = delete;

    int port() const { return m_port; }
    // The round trips of every connection through the proxy so far.
    quint64 roundTrips() const
    {
        QFile f(m_countFile);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return f.readAll().trimmed().toULongLong();
    }

private:
    QTemporaryDir m_dir;
    QString m_countFile;
    QProcess m_process;
    int m_port = 0;
};

} // namespace orv::tools
