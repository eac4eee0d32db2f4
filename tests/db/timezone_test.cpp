// TIMESTAMP values against a server running in Europe/Berlin, around the night its clocks go
// back (2026-10-25: 02:30 happens twice): an event whose start and end are those two instants
// is loaded, its script built in every style and run by another client whose session keeps the
// server's own zone; the stored instants must not move. The script carries the time zone its
// texts are written in.
#include "binding/FieldBinding.h"
#include "binding/RecordModel.h"
#include "binding/RecordScript.h"
#include "binding/ScriptSplitter.h"
#include "db/Query.h"
#include "support/PrivateServer.h"
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>

using namespace orv;
using namespace orv::binding;

namespace {

// 2026-10-25 00:30 and 01:30 UTC: both 02:30 on a Berlin clock.
constexpr qint64 kFirst = 1792888200;
constexpr qint64 kSecond = 1792891800;
// 2026-10-25 01:15 UTC.
constexpr qint64 kTyped = 1792890900;

// The real CREATE TABLE of game_event from the repository's world schema.
QString gameEventTable()
{
    QFile f(QStringLiteral(ORVANE_SOURCE_DIR "/schema/mangos-world-schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QString all = QString::fromUtf8(f.readAll());
    const QRegularExpression re(QStringLiteral("CREATE TABLE `game_event` \\(.*?\\) ENGINE=[^;]*;"),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(all).captured(0);
}

QString instants(db::Connection& c)
{
    db::Query q(c,
                QStringLiteral("SELECT UNIX_TIMESTAMP(start_time), UNIX_TIMESTAMP(end_time) FROM game_event "
                               "WHERE entry = 1"));
    return q.next() ? q.text(0) + QLatin1Char(' ') + q.text(1) : QStringLiteral("<no row>");
}

} // namespace

TEST(TimeZone, TimestampsComeBackExactlyWhateverTheServersAndTheClientsZone)
{
    test::PrivateServer server(QStringLiteral("Europe/Berlin"));
    {
        db::Connection admin;
        admin.open(server.params());
        admin.exec(QStringLiteral("CREATE DATABASE w"));
    }
    db::Connection editor;
    editor.open(server.params(QStringLiteral("w")));
    const QString table = gameEventTable();
    ASSERT_FALSE(table.isEmpty());
    editor.exec(table);
    // The program's own session: whatever the server's zone, TIMESTAMP texts are UTC.
    {
        db::Query q(editor, QStringLiteral("SELECT @@session.time_zone, @@system_time_zone"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.text(0), QStringLiteral("+00:00"));
        EXPECT_NE(q.text(1), QStringLiteral("UTC")) << "the server does not run in Berlin time";
    }

    struct Case {
        const char* what;
        SqlSyntaxStyle style;
        const char* typedStart; // nullptr: untouched
        qint64 start;
    };
    const Case cases[] = {
        {"untouched, REPLACE", SqlSyntaxStyle::Replace, nullptr, kFirst},
        {"untouched, DELETE/INSERT", SqlSyntaxStyle::DeleteInsert, nullptr, kFirst},
        {"start typed, UPDATE", SqlSyntaxStyle::Update, "2026-10-25 01:15:00", kTyped},
        {"start typed, REPLACE", SqlSyntaxStyle::Replace, "2026-10-25 01:15:00", kTyped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.exec(QStringLiteral("DELETE FROM game_event"));
        editor.exec(
            QStringLiteral("INSERT INTO game_event VALUES (1, FROM_UNIXTIME(%1), FROM_UNIXTIME(%2), 5, 6, 0, 'e')")
                .arg(kFirst)
                .arg(kSecond));
        ASSERT_EQ(instants(editor), QStringLiteral("%1 %2").arg(kFirst).arg(kSecond));

        RecordModel e;
        for (const char* column : {"entry", "start_time", "end_time", "occurence", "length", "holiday", "description"})
            e.addText(QStringLiteral("edge") + QLatin1String(column));
        {
            db::Query q(editor, QStringLiteral("SELECT * FROM game_event WHERE entry = 1"));
            ASSERT_TRUE(q.next());
            loadRecordIntoEditors(q, e, QStringLiteral("ge"));
        }
        EXPECT_EQ(e.text(QStringLiteral("edgestart_time")), QStringLiteral("2026-10-25 00:30:00"));
        EXPECT_EQ(e.text(QStringLiteral("edgeend_time")), QStringLiteral("2026-10-25 01:30:00"));
        if (c.typedStart)
            e.setText(QStringLiteral("edgestart_time"), QString::fromLatin1(c.typedStart));
        const BuiltScript s = buildRecordScript(editor, e, QStringLiteral("ge"), c.style);
        ASSERT_TRUE(s.built);
        EXPECT_TRUE(s.script.startsWith(QStringLiteral("SET time_zone = '+00:00';\r\n"))) << s.script.toStdString();

        // Another client, in the server's own zone, runs the script.
        db::Connection other;
        other.open(server.params(QStringLiteral("w")));
        other.exec(QStringLiteral("SET time_zone = @@global.time_zone"));
        for (const QString& statement : splitStatements(s.script))
            other.exec(statement);
        EXPECT_EQ(instants(editor), QStringLiteral("%1 %2").arg(c.start).arg(kSecond)) << s.script.toStdString();
    }
}
