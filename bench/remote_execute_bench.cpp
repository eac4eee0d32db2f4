// Script execution over a distant server: `orvane-cli execute` and `orvane-cli undo` of a
// 1,000-statement REPLACE script and of the 50,000-row full loot script (with the pre-image,
// the journal and the undo file, as the command line always runs), through the latency proxy
// (tools/latency-proxy) at 15 ms each way, beside the same next to the server and beside the
// mariadb client running the same file. The scripts run over a copy of creature_loot_template
// of the full-size world holding every row, so the pre-image really reads them.
// The mariadb client needs a round trip per statement: over the proxy it runs the 1,000
// statements only, unless ORVANE_BENCH_SLOW=1 (the loot script then takes minutes).
#include "BenchSupport.h"
#include "LatencyProxyProcess.h"
#include "LootScript.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using namespace orv;

namespace {

// Delay per direction in milliseconds for the proxy, which makes a 30 ms round trip.
constexpr int kDelayEachWayMs = 15;

// 1,000 REPLACE statements of loot rows, as a script of single-row edits looks.
QString replaceScript(db::Connection& conn, int statements)
{
    db::Query q(conn,
                QStringLiteral("SELECT * FROM creature_loot_template ORDER BY entry, item LIMIT %1").arg(statements));
    QStringList columns;
    for (const QString& name : q.fieldNames())
        columns << db::quoteIdentifier(name);
    QString script;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.fieldCount(); ++i)
            values << (q.isNull(i)               ? QStringLiteral("NULL")
                           : q.isNumericField(i) ? q.text(i)
                                                 : db::stringLiteral(q.text(i)));
        script += QStringLiteral("REPLACE INTO `creature_loot_template` (%1) VALUES (%2);\n")
                      .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
    }
    return script;
}

// Time in seconds of a run, paired with the proxy round trips counted during that same run.
struct Timed {
    double seconds = 0;
    quint64 trips = 0;
};

// Runs a private copy of orvane-cli out of its own temporary directory, with the database fixed at
// construction.
class Cli {
public:
    // The tool is looked for at ../orvane-cli relative to this program's directory. The
    // constructor throws when the copy fails, so a missing tool stops the bench before any work.
    Cli(const QString& database) : m_database(database)
    {
        const QString built = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../orvane-cli"));
        if (!QFile::copy(built, m_dir.filePath(QStringLiteral("orvane-cli"))))
            throw std::runtime_error("cannot copy orvane-cli from " + built.toStdString());
    }
    // `orvane-cli [connection to port] args`, timed; throws when it fails.
    double run(int port, const QStringList& args)
    {
        // The password goes through ORVANE_DB_PASSWORD instead of the arguments.
        const db::ConnectParams p = bench::params(m_database);
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVANE_DB_PASSWORD"), p.password);
        // Config and data homes point into this Cli's temporary directory for every run. Whatever
        // the tool keeps there therefore carries over from an execute run to the undo run that
        // follows, and none of the user's own settings are read.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        proc.setProcessEnvironment(env);
        QElapsedTimer t;
        // The timer starts before the process starts, so process start-up and connection count
        // toward the time.
        t.start();
        proc.start(m_dir.filePath(QStringLiteral("orvane-cli")),
                   QStringList{QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                               QString::number(port), QStringLiteral("--user"), p.user, QStringLiteral("--database"),
                               m_database}
                       + args);
        // The wait is capped at 1,800,000 ms (30 minutes). A timeout, a crash or a nonzero exit
        // code throws, carrying the tool's stderr.
        if (!proc.waitForFinished(1800000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
            throw std::runtime_error("orvane-cli failed: " + proc.readAllStandardError().toStdString());
        return t.nsecsElapsed() / 1e9;
    }

private:
    // Holds the copied tool and its config and data homes; it is removed together with the Cli.
    QTemporaryDir m_dir;
    QString m_database;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The process id in the name keeps concurrent runs from using the same scratch database.
    const QString target = QStringLiteral("bench_rexec_%1").arg(QCoreApplication::applicationPid());
    const db::ConnectParams server = bench::params(bench::benchWorld());
    db::Connection conn;
    try {
        // The proxy forwards to the server's port with the delay. Its round-trip counter is read
        // around every run.
        tools::LatencyProxyProcess proxy(server.port, kDelayEachWayMs);
        conn.open(server);
        int lootRows = 0;
        // Both scripts are built from the original table before the copy exists, and their text
        // does not change afterwards.
        const struct {
            QString name;
            QString script;
        } scripts[] = {
            {QStringLiteral("1,000 REPLACE statements"), replaceScript(conn, 1000)},
            {QStringLiteral("50,000-row loot script"), bench::lootScript(conn, 50000, &lootRows)},
        };
        conn.exec(QStringLiteral("CREATE DATABASE ") + db::quoteIdentifier(target));
        const QString copy = db::qualifiedName(target, QStringLiteral("creature_loot_template"));
        conn.exec(QStringLiteral("CREATE TABLE %1 LIKE creature_loot_template").arg(copy));
        conn.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM creature_loot_template").arg(copy));
        QTemporaryDir dir;
        Cli cli(target);
        const bool slow = bench::env("ORVANE_BENCH_SLOW") == QLatin1String("1");
        std::printf("%-26s %-8s %12s %8s %12s %8s %14s\n", "script (30 ms away)", "side", "execute", "trips", "undo",
                    "trips", "mariadb client");
        for (const auto& s : scripts) {
            // Each script overwrites the same file, since Truncate drops the previous contents.
            const QString file = dir.filePath(QStringLiteral("script.sql"));
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(s.script.toUtf8()) < 0)
                throw std::runtime_error("cannot write the script file");
            f.close();
            for (const bool far : {true, false}) {
                const int port = far ? proxy.port() : server.port;
                // Two rounds run over the proxy and three locally.
                const int runs = far ? 2 : 3;
                Timed execute{1e300, 0}, undo{1e300, 0};
                for (int i = 0; i < runs; ++i) {
                    // On the local side the proxy is not in the path, so these differences count
                    // only traffic that passes through the proxy during those runs.
                    quint64 before = proxy.roundTrips();
                    const double e = cli.run(port, {QStringLiteral("execute"), file});
                    const quint64 executeTrips = proxy.roundTrips() - before;
                    before = proxy.roundTrips();
                    // Each execute is followed at once by its undo, so the next round runs over
                    // the table that the undo leaves behind.
                    const double u = cli.run(port, {QStringLiteral("undo")});
                    // The fastest execute and the fastest undo are kept separately, each with the
                    // trips of its own run.
                    if (e < execute.seconds)
                        execute = {e, executeTrips};
                    if (u < undo.seconds)
                        undo = {u, proxy.roundTrips() - before};
                }
                double raw = 0;
                // The client runs locally always, and over the proxy only when ORVANE_BENCH_SLOW=1
                // or the script is under 1,000,000 characters. Otherwise raw stays 0 and prints as
                // 0.000 s.
                if (!far || slow || s.script.size() < 1000000)
                    raw = bench::bestOf(1, [&] {
                        // The client reads the file on stdin and runs it against the scratch
                        // database through the same port as orvane-cli.
                        bench::runShell(
                            QStringLiteral("MYSQL_PWD='%1' mariadb --protocol=TCP -h127.0.0.1 -P%2 -u%3 %4 < '%5'")
                                .arg(server.password)
                                .arg(port)
                                .arg(server.user, target, file)
                                .toStdString());
                    });
                std::printf("%-26s %-8s %10.3f s %8llu %10.3f s %8llu %12.3f s\n", qPrintable(s.name),
                            far ? "remote" : "local", execute.seconds, static_cast<unsigned long long>(execute.trips),
                            undo.seconds, static_cast<unsigned long long>(undo.trips), raw);
                std::fflush(stdout);
            }
        }
        std::printf("(orvane-cli: the whole process, connection, recovery check, pre-image, journal and undo file\n"
                    " included; trips: the round trips the proxy counted; mariadb client 0: not run over the proxy)\n"
                    "goals over the proxy: 1,000 statements < 1.5 s, the loot script < 5 s\n");
        conn.exec(QStringLiteral("DROP DATABASE ") + db::quoteIdentifier(target));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "remote_execute_bench: %s\n", e.what());
        try {
            // When the connection is open, the scratch database is dropped if it exists. Errors
            // during this cleanup are ignored so that the original failure is what gets reported,
            // with exit code 1.
            if (conn.isOpen())
                conn.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + db::quoteIdentifier(target));
        } catch (...) { }
        return 1;
    }
    return 0;
}
