// Round trips per operation, counted by the latency proxy (tools/latency-proxy) between the
// program and the test server: connecting, opening a record of every kind as the headless view
// and the entry buttons open it, the quest checker's reads. An operation costs a fixed number
// of round trips whatever the record holds: each case opens a record with many rows and one
// with few or none, and both must cost the same, within the budget.
#include "base/UserInteraction.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "db/Query.h"
#include "db/ui/MeConnectForm.h"
#include "editors/kit/ui/OpenableEditor.h"
#include "editors/quest/QuestCheckPreload.h"
#include "editors/quest/QuestCheckRules.h"
#include "support/gui/DialogAnswer.h"
#include "support/QtPrinting.h"
#include "support/TestDb.h"
#include "LatencyProxyProcess.h"
#include "support/gui/ConnectDialogFill.h"
#include "support/gui/ConnectedProgram.h"
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

using namespace orv;
using test::scalar;

namespace {

class RemoteRoundTripsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // No delay: the proxy only counts here (the benchmarks add the distance).
        proxy = new tools::LatencyProxyProcess(test::serverParams().port, 0);
    }
    static void TearDownTestSuite()
    {
        delete proxy;
        proxy = nullptr;
    }
    void SetUp() override
    {
        direct = test::connect(test::genWorldDb());
        programDir = dir.path() + QStringLiteral("/program/");
        QDir().mkpath(programDir);
        store = test::installTestSettings(dir.path(), ui);
        test::registerAllModules();
        db::ConnectParams server = remoteParams();
        const QString world = test::genWorldDb();
        const QString characters = test::genCharactersDb();
        test::answerNext<db::TMeConnectForm>(
            [server, world, characters](db::TMeConnectForm* d) { test::fillAndConnect(d, server, world, characters); });
        program = std::make_unique<app::Program>(programDir);
        ASSERT_FALSE(program->isEnding());
        ui.clear();
    }
    void TearDown() override { test::endTestProgram(program); }

    static db::ConnectParams remoteParams(const QString& database = QString())
    {
        db::ConnectParams p = test::serverParams(database);
        p.host = QStringLiteral("127.0.0.1");
        p.port = proxy->port();
        return p;
    }
    editors::OpenableEditor* editorOfKind(const QString& kind)
    {
        for (const auto& m : program->mainForm().modules())
            if (auto* e = dynamic_cast<editors::OpenableEditor*>(m.get()); e && e->kindNames().contains(kind))
                return e;
        return nullptr;
    }
    // The round trips of opening `key` as the headless view opens it; no message may show.
    quint64 open(const QString& kind, const QString& key)
    {
        editors::OpenableEditor* e = editorOfKind(kind);
        EXPECT_NE(e, nullptr) << kind.toStdString();
        if (!e)
            return 0;
        const quint64 before = proxy->roundTrips();
        EXPECT_TRUE(guardAction([&] { e->openRecordOfKind(kind, key); })) << ui.lastText().toStdString();
        const quint64 trips = proxy->roundTrips() - before;
        EXPECT_TRUE(ui.shown.isEmpty()) << kind.toStdString() << " " << key.toStdString() << ": "
                                        << ui.lastText().toStdString();
        ui.clear();
        return trips;
    }
    QString pick(const QString& sql)
    {
        const QString v = scalar(*direct, sql);
        EXPECT_FALSE(v.isEmpty()) << sql.toStdString();
        return v;
    }

    static tools::LatencyProxyProcess* proxy;
    std::unique_ptr<db::Connection> direct;
    QTemporaryDir dir;
    QString programDir;
    std::unique_ptr<settings::SettingsStore> store;
    RecordingInteraction ui;
    std::unique_ptr<app::Program> program;
};

tools::LatencyProxyProcess* RemoteRoundTripsTest::proxy = nullptr;

TEST_F(RemoteRoundTripsTest, ConnectingIsTheHandshakeAndOneStatement)
{
    for (const char* charset : {"", "latin1"}) {
        db::ConnectParams p = remoteParams(test::genWorldDb());
        p.charset = QString::fromLatin1(charset);
        const quint64 before = proxy->roundTrips();
        db::Connection conn;
        conn.open(p);
        EXPECT_EQ(proxy->roundTrips() - before, 2u) << "the login, then the session's settings: " << charset;
        // The session is what the program needs.
        db::Query q(conn, QStringLiteral("SELECT @@SESSION.sql_mode, @@character_set_results"));
        ASSERT_TRUE(q.next());
        EXPECT_TRUE(q.text(0).split(',').contains(QStringLiteral("STRICT_ALL_TABLES"))) << q.text(0).toStdString();
        EXPECT_FALSE(q.text(0).contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
        EXPECT_EQ(q.text(1), QStringLiteral("utf8mb4"));
    }
}

#define PLAIN_EVENT                                                                                                    \
    "e.description NOT LIKE '%$B%' AND e.description NOT LIKE CONCAT('%', CHAR(10), '%') "                             \
    "AND e.description NOT LIKE CONCAT('%', CHAR(13), '%')"

TEST_F(RemoteRoundTripsTest, OpeningARecordCostsTheSameFewRoundTripsWhateverItHolds)
{
    // Per kind: a record with many rows in its lists, one with few, and the budget of an open
    // once the tables' columns are known (the first open of a session reads them too).
    const struct {
        const char* kind;
        const char* many;
        const char* few;
        quint64 budget;
    } cases[] = {
        {"quest",
         "SELECT quest FROM (SELECT quest FROM creature_questrelation UNION ALL SELECT quest FROM "
         "creature_involvedrelation) r "
         "GROUP BY quest ORDER BY COUNT(*) DESC, quest LIMIT 1",
         "SELECT entry FROM quest_template WHERE entry NOT IN (SELECT quest FROM creature_questrelation) ORDER BY "
         "entry LIMIT 1",
         3},
        {"creature", "SELECT id FROM creature GROUP BY id ORDER BY COUNT(*) DESC, id LIMIT 1",
         "SELECT entry FROM creature_template WHERE entry NOT IN (SELECT id FROM creature) ORDER BY entry LIMIT 1", 3},
        {"gameobject", "SELECT id FROM gameobject GROUP BY id ORDER BY COUNT(*) DESC, id LIMIT 1",
         "SELECT entry FROM gameobject_template WHERE entry NOT IN (SELECT id FROM gameobject) ORDER BY entry LIMIT 1",
         3},
        {"item", "SELECT entry FROM item_loot_template GROUP BY entry ORDER BY COUNT(*) DESC, entry LIMIT 1",
         "SELECT entry FROM item_template WHERE entry NOT IN (SELECT entry FROM item_loot_template) ORDER BY entry "
         "LIMIT 1",
         3},
        {"character", "SELECT guid FROM `$C`.character_inventory GROUP BY guid ORDER BY COUNT(*) DESC, guid LIMIT 1",
         "SELECT guid FROM `$C`.characters WHERE guid NOT IN (SELECT guid FROM `$C`.character_inventory) "
         "UNION ALL SELECT MAX(guid) FROM `$C`.characters LIMIT 1",
         3},
        // Page texts, game events and fishing loot are found by their search first, as the
        // user finds them: the search's round trip, then the open's.
        {"pagetext", "SELECT MAX(entry) FROM page_text", "SELECT MIN(entry) FROM page_text", 4},
        // (events whose description the list shows as it is stored: no line breaks, no "$B")
        {"gameevent",
         "SELECT ABS(c.event) FROM game_event_creature c JOIN game_event e ON e.entry = ABS(c.event) WHERE " PLAIN_EVENT
         " GROUP BY ABS(c.event) ORDER BY COUNT(*) DESC, 1 LIMIT 1",
         "SELECT ABS(c.event) FROM game_event_creature c JOIN game_event e ON e.entry = ABS(c.event) WHERE " PLAIN_EVENT
         " GROUP BY ABS(c.event) ORDER BY COUNT(*), 1 LIMIT 1",
         4},
        {"fishingloot", "SELECT entry FROM fishing_loot_template GROUP BY entry ORDER BY COUNT(*) DESC, entry LIMIT 1",
         "SELECT entry FROM fishing_loot_template GROUP BY entry ORDER BY COUNT(*), entry LIMIT 1", 3},
    };
    for (const auto& c : cases) {
        const QString kind = QString::fromLatin1(c.kind);
        SCOPED_TRACE(c.kind);
        const QString many = pick(QString::fromLatin1(c.many).replace(QStringLiteral("$C"), test::genCharactersDb()));
        const QString few = pick(QString::fromLatin1(c.few).replace(QStringLiteral("$C"), test::genCharactersDb()));
        // The first open also reads what the session keeps of the tables.
        open(kind, few);
        const quint64 manyTrips = open(kind, many);
        const quint64 fewTrips = open(kind, few);
        EXPECT_LE(manyTrips, c.budget) << "open of " << many.toStdString();
        std::printf("open %s: %llu round trips (%s), %llu (%s)\n", c.kind, static_cast<unsigned long long>(manyTrips),
                    qPrintable(many), static_cast<unsigned long long>(fewTrips), qPrintable(few));
        EXPECT_EQ(manyTrips, fewTrips) << "an open costs the same for " << many.toStdString() << " and "
                                       << few.toStdString();
    }
}

TEST_F(RemoteRoundTripsTest, ASearchIsOneRoundTripWhateverItFinds)
{
    // Per search page: a filter that lists many rows and one that lists one or none.
    const struct {
        const char* filter;
        const char* button;
        const char* many;
        const char* few;
    } cases[] = {
        {"edSearchCreatureName", "btSearchCreature", "a", "zzzz-none"},
        {"edSearchItemName", "btSearchItem", "a", "zzzz-none"},
        {"edSearchGOName", "btSearchGO", "a", "zzzz-none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        auto* edit = program->mainForm().findChild<QLineEdit*>(QString::fromLatin1(c.filter));
        auto* button = program->mainForm().findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(button, nullptr);
        for (const char* text : {c.many, c.few}) {
            edit->setText(QString::fromLatin1(text));
            const quint64 before = proxy->roundTrips();
            button->click();
            EXPECT_EQ(proxy->roundTrips() - before, 1u) << text;
            EXPECT_TRUE(ui.shown.isEmpty()) << ui.lastText().toStdString();
            ui.clear();
        }
    }
}

TEST_F(RemoteRoundTripsTest, TheQuestCheckerReadsItsTablesInAFewBatches)
{
    db::Connection conn;
    conn.open(remoteParams(test::genWorldDb()));
    QList<int> ids;
    {
        db::Query q(conn, QStringLiteral("SELECT entry FROM quest_template ORDER BY entry"));
        while (q.next())
            ids << int(q.toInt64(0));
    }
    ASSERT_GE(ids.size(), quest::kPreloadFromQuests);
    struct Quiet : quest::QuestCheckOutput {
        void line(quest::CheckLineKind, const QString&) override { }
        void checkpoint() override { }
    } out;
    const quest::QuestClientIds clientIds = quest::QuestClientIds::load(QString());
    const quint64 before = proxy->roundTrips();
    const std::unique_ptr<quest::QuestCheckData> data = quest::makeQuestCheckData(conn, ids);
    // Every rule of every quest, answered from what was read.
    quest::QuestChecker checker(*data, clientIds);
    for (int id : ids)
        checker.check(id, out);
    const quint64 trips = proxy->roundTrips() - before;
    // One batch for the tables (multi-statements on, the text, off) and the quest rows a
    // thousand at a time.
    EXPECT_LE(trips,
              3u
                  + quint64((ids.size() + quest::PreloadedQuestCheckData::kQuestRowsAtOnce - 1)
                            / quest::PreloadedQuestCheckData::kQuestRowsAtOnce))
        << ids.size() << " quests";
}

} // namespace
