// The exact round trip of every record of the generated world, both databases: each table is
// read (FLOAT and DOUBLE in binary form), written as the program writes whole-key scripts
// (every value checked against its column, statements split at the server's packet size),
// executed through ExecuteScript into an empty copy of the schema, and compared with the
// original row by row exactly: every column NULL-safe equal, texts byte for byte, FLOAT and
// DOUBLE by their exact double text (the sign of zero included). Then the record scripts of
// the editors (REPLACE, or DELETE/INSERT where that is the table's only form) run over the
// first rows of every template table of the copy, which must stay identical.
// Prints records, mismatches and times; exits 1 on any mismatch.
#include "BenchSupport.h"
#include "binding/ColumnTypes.h"
#include "binding/FieldBinding.h"
#include "binding/RecordModel.h"
#include "binding/RecordScript.h"
#include "binding/RowListScripts.h"
#include "binding/ScriptExecution.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::binding;

namespace {

constexpr int kRecordScriptRows = 2000;

QStringList tablesOf(db::Connection& c, const QString& database)
{
    QStringList out;
    db::Query q(
        c,
        QStringLiteral("SHOW FULL TABLES FROM %1 WHERE Table_type = 'BASE TABLE'").arg(db::quoteIdentifier(database)));
    while (q.next())
        out << q.text(0);
    return out;
}

qint64 count(db::Connection& c, const QString& sql)
{
    db::Query q(c, sql);
    return q.next() ? q.toInt64(0) : -1;
}

// Rows of `a` and `b` that have no identical partner in the other table (a multiset
// difference of row digests, so it stays linear on tables without an index on every column).
// Each value enters the digest exactly: NULL apart from every value, FLOAT and DOUBLE by
// their exact double text (the sign of zero included), everything else by its bytes.
qint64 mismatches(db::Connection& c, const TableRef& a, const TableRef& b, const std::vector<ColumnType>& types)
{
    QStringList parts;
    for (const ColumnType& t : types) {
        const QString col = db::quoteIdentifier(t.name);
        const QString exact = t.kind == ColumnType::Kind::Float || t.kind == ColumnType::Kind::Double
            ? QStringLiteral("CONCAT(%1*1e0)").arg(col)
            : QStringLiteral("HEX(%1)").arg(col);
        parts << QStringLiteral("IFNULL(%1,'-')").arg(exact);
    }
    const QString digest = QStringLiteral("MD5(CONCAT_WS(',',%1))").arg(parts.join(QLatin1Char(',')));
    return count(c,
                 QStringLiteral("SELECT IFNULL(SUM(ABS(d)),0) FROM (SELECT h, SUM(s) d FROM ("
                                "SELECT %1 h, 1 s FROM %2 UNION ALL SELECT %1 h, -1 s FROM %3) u "
                                "GROUP BY h HAVING d <> 0) x")
                     .arg(digest, a.sql(), b.sql()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString world = bench::benchWorld();
    const QString chars = bench::env("ORVANE_BENCH_CHAR_DB", "bench_characters");
    const QString worldCopy = QStringLiteral("rt_") + world;
    const QString charsCopy = QStringLiteral("rt_") + chars;
    QTemporaryDir logDir;
    const ScriptLog log(logDir.path());
    try {
        db::Connection c;
        c.open(bench::params(QString()));
        c.exec(QStringLiteral("SET SESSION innodb_strict_mode=OFF"));
        qint64 records = 0, bad = 0, tables = 0;
        double readBuild = 0, execute = 0, compare = 0;
        for (const auto& [src, dst] : {std::pair{world, worldCopy}, std::pair{chars, charsCopy}}) {
            c.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::quoteIdentifier(dst)));
            c.exec(QStringLiteral("CREATE DATABASE %1").arg(db::quoteIdentifier(dst)));
            const qsizetype packet = maxStatementBytes(c);
            for (const QString& t : tablesOf(c, src)) {
                const TableRef from{src, t};
                const TableRef into{dst, t};
                c.exec(QStringLiteral("CREATE TABLE %1 LIKE %2").arg(into.sql(), from.sql()));
                QElapsedTimer timer;
                timer.start();
                const std::vector<ColumnType> types = columnTypes(c, from);
                QString script;
                qint64 rows = 0;
                {
                    db::Query q(c, QStringLiteral("SELECT * FROM %1").arg(from.sql()));
                    rows = qint64(q.rowCount());
                    appendInsertStatements(script, q, into, types, packet);
                }
                readBuild += timer.nsecsElapsed() / 1e9;
                timer.restart();
                const ExecuteResult r = executeScript(c, script, log);
                execute += timer.nsecsElapsed() / 1e9;
                if (!r.ok) {
                    std::printf("%s: execute failed: %s\n", qPrintable(t), qPrintable(r.logText));
                    bad += rows;
                    continue;
                }
                QFile::remove(log.primaryPath());
                timer.restart();
                const qint64 lost = mismatches(c, from, into, types);
                compare += timer.nsecsElapsed() / 1e9;
                if (lost)
                    std::printf("%s: %lld of %lld rows differ\n", qPrintable(t), lost, rows);
                records += rows;
                bad += lost;
                ++tables;
            }
        }
        std::printf("roundtrip_world_bench (whole tables): %lld tables, %lld records, %lld mismatches; "
                    "read+build %.1f s, execute %.1f s, compare %.1f s\n",
                    tables, records, bad, readBuild, execute, compare);

        // The editors' record scripts over the copy: load, build, execute, compare.
        db::Connection e;
        e.open(bench::params(worldCopy));
        qint64 recordScripts = 0, recordBad = 0;
        QElapsedTimer timer;
        timer.start();
        for (const TableAlias& a : tableAliases()) {
            if (a.styles != RecordStyles::AllThree && a.styles != RecordStyles::DeleteInsert)
                continue;
            const TableRef copy{a.database == DatabaseOf::Characters ? charsCopy : worldCopy, a.table};
            const std::vector<ColumnType> types = columnTypes(e, copy);
            QStringList keys;
            for (const QString& k : a.keyColumns)
                keys << db::quoteIdentifier(k);
            // Keys of one row each (a record script refuses the others).
            db::Query rows(
                e,
                QStringLiteral("SELECT x.* FROM %1 x JOIN (SELECT %2 FROM %1 GROUP BY %2 HAVING COUNT(*) = 1 "
                               "ORDER BY %2 LIMIT %3) k USING (%2)")
                    .arg(copy.sql(), keys.join(QLatin1Char(',')))
                    .arg(kRecordScriptRows));
            const QString before = QStringLiteral("rt_before");
            e.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1").arg(before));
            e.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 LIKE %2").arg(before, copy.sql()));
            e.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(before, copy.sql()));
            while (rows.next()) {
                RecordModel ed;
                for (const QString& f : rows.fieldNames())
                    ed.addText(QStringLiteral("ed") + a.alias + f, QString(), EditorKind::Memo);
                loadRecordIntoEditors(rows, ed, a.alias);
                const SqlSyntaxStyle style =
                    a.styles == RecordStyles::AllThree ? SqlSyntaxStyle::Replace : SqlSyntaxStyle::DeleteInsert;
                try {
                    const BuiltScript s = buildRecordScript(e, ed, a.alias, style, charsCopy);
                    const ExecuteResult r = executeScript(e, s.script, log);
                    if (!r.ok) {
                        ++recordBad;
                        std::printf("%s: %s\n", qPrintable(a.table), qPrintable(r.logText));
                    }
                } catch (const std::exception& x) {
                    ++recordBad;
                    std::printf("%s: %s\n", qPrintable(a.table), x.what());
                }
                ++recordScripts;
            }
            QFile::remove(log.primaryPath());
            const qint64 lost = mismatches(e, {QString(), before}, copy, types);
            if (lost)
                std::printf("%s: %lld rows differ after their record scripts\n", qPrintable(a.table), lost);
            recordBad += lost;
        }
        std::printf("roundtrip_world_bench (record scripts): %lld records, %lld mismatches; %.1f s\n", recordScripts,
                    recordBad, timer.nsecsElapsed() / 1e9);
        return bad || recordBad ? 1 : 0;
    } catch (const std::exception& x) {
        std::printf("roundtrip_world_bench: %s\n", x.what());
        return 2;
    }
}
