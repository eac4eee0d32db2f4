// The quest checker's rules against the real world schema: one small fixture per rule, the
// exact lines and their order, checkpoints and cancellation, client-data id lists.
#include "support/TestDb.h"
#include "db/Query.h"
#include "editors/quest/QuestCheckPreload.h"
#include "editors/quest/QuestCheckRules.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

using namespace orv;
using quest::CheckLineKind;

namespace {

// A client data file whose records hold `ids` in field 0 (two fields per record).
void writeDbc(const QString& dir, const QString& name, const QList<quint32>& ids)
{
    // The header is the magic text, the record count, 2 fields, 8 bytes per record (two 4-byte
    // fields) and a 1-byte string block, which is the single NUL appended after the records. For
    // ids {1, 81} that is 20 + 16 + 1 = 37 bytes.
    QByteArray data("WDBC");
    auto put = [&data](quint32 v) {
        char b[4];
        // Every header value and field is written as 4 little-endian bytes.
        qToLittleEndian(v, b);
        data.append(b, 4);
    };
    put(quint32(ids.size()));
    put(2);
    put(8);
    put(1);
    // Each record is the id followed by a zero second field.
    for (quint32 id : ids) {
        put(id);
        put(0);
    }
    data.append('\0');
    // The file is NAME.dbc in dir. If it cannot be opened, the ASSERT ends this void helper and
    // the test fails.
    QFile f(QDir(dir).filePath(name + QStringLiteral(".dbc")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The output sink the checker writes to. It keeps every line with its kind and counts checkpoints;
// cancelAt makes one chosen checkpoint throw CheckCancelled, as a cancelled run would.
struct Collect : quest::QuestCheckOutput {
    QList<std::pair<CheckLineKind, QString>> lines;
    int checkpoints = 0;
    int cancelAt = -1; // the checkpoint (counted from 1) that cancels

    void line(CheckLineKind kind, const QString& text) override { lines.append({kind, text}); }
    void checkpoint() override
    {
        // The count is incremented first, so cancelAt = 1 throws at the very first checkpoint, and
        // the default -1 never matches.
        if (++checkpoints == cancelAt)
            throw quest::CheckCancelled{};
    }
    // The texts alone, in the order they were written, for comparing with expected lists.
    QStringList texts() const
    {
        QStringList t;
        for (const auto& l : lines)
            t << l.second;
        return t;
    }
    // Counts the lines of one kind; the summary line is checked against these counts.
    int count(CheckLineKind kind) const
    {
        return int(std::count_if(lines.begin(), lines.end(), [kind](const auto& l) { return l.first == kind; }));
    }
};

// Every table the fixtures touch. Each is truncated before each test, so a test starts from empty
// tables plus kBase.
const QStringList kTables = {QStringLiteral("quest_template"),
                             QStringLiteral("creature_template"),
                             QStringLiteral("creature"),
                             QStringLiteral("gameobject_template"),
                             QStringLiteral("gameobject"),
                             QStringLiteral("item_template"),
                             QStringLiteral("creature_questrelation"),
                             QStringLiteral("creature_involvedrelation"),
                             QStringLiteral("gameobject_questrelation"),
                             QStringLiteral("gameobject_involvedrelation"),
                             QStringLiteral("creature_loot_template"),
                             QStringLiteral("gameobject_loot_template"),
                             QStringLiteral("item_loot_template"),
                             QStringLiteral("pickpocketing_loot_template"),
                             QStringLiteral("skinning_loot_template"),
                             QStringLiteral("disenchant_loot_template"),
                             QStringLiteral("npc_vendor")};

// Quest 100, given and taken by creature 1 (a quest giver, spawned once): nothing to report.
const QStringList kBase = {
    QStringLiteral("INSERT INTO quest_template (entry, MinLevel, QuestLevel) VALUES (100, 1, 1)"),
    QStringLiteral("INSERT INTO creature_template (entry, npcflag) VALUES (1, 3)"),
    QStringLiteral("INSERT INTO creature (guid, id) VALUES (1, 1)"),
    QStringLiteral("INSERT INTO creature_questrelation (id, quest) VALUES (1, 100)"),
    QStringLiteral("INSERT INTO creature_involvedrelation (id, quest) VALUES (1, 100)")};

// Shares one scratch database and one directory of client files across the whole suite, both
// created once in SetUpTestSuite. The tables are reset per test in SetUp.
class QuestCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_db = new test::ScratchDatabase(test::worldDb());
        s_dbc = new QTemporaryDir;
        // The client id lists the rules are tested against. Type 81 is known and 5 is not;
        // factions 72 and 469 are known, 73 and 1 are not; zone 1519 is known and 13 is not; sort
        // 21 is known, so ZoneOrSort -21 passes and -22 fails.
        writeDbc(s_dbc->path(), QStringLiteral("QuestInfo"), {1, 81});
        writeDbc(s_dbc->path(), QStringLiteral("Faction"), {72, 469});
        writeDbc(s_dbc->path(), QStringLiteral("AreaTable"), {12, 1519});
        writeDbc(s_dbc->path(), QStringLiteral("QuestSort"), {21, 0xFFFFFFFFu});
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        delete s_dbc;
    }
    // Resets the tables to the base quest. EachRuleReportsItsLinesInOrder also calls this itself
    // between cases, because all of its cases share one test.
    void SetUp() override
    {
        for (const QString& t : kTables)
            exec(QStringLiteral("TRUNCATE TABLE `%1`").arg(t));
        for (const QString& s : kBase)
            exec(s);
    }
    static void exec(const QString& sql) { s_db->conn().exec(sql); }

    // Statements uses SqlQuestCheckData, one statement per lookup. Preloaded uses
    // PreloadedQuestCheckData, which is given the quest list up front.
    enum class Source { Statements, Preloaded };

    // Loads the client ids from dbcDir on every call, so a test can pass an empty, missing or
    // partial directory. The quest is checked into a fresh Collect. CheckCancelled is caught so a
    // cancelled run returns the lines written so far, and counts is filled only when check returns
    // normally.
    Collect run(int quest, const QString& dbcDir, int cancelAt = -1, quest::QuestCheckCounts* counts = nullptr,
                Source source = Source::Statements)
    {
        const quest::QuestClientIds ids = quest::QuestClientIds::load(dbcDir);
        std::unique_ptr<quest::QuestCheckData> data;
        if (source == Source::Preloaded)
            data = std::make_unique<quest::PreloadedQuestCheckData>(s_db->conn(), QList<int>{quest});
        else
            data = std::make_unique<quest::SqlQuestCheckData>(s_db->conn());
        quest::QuestChecker checker(*data, ids);
        Collect out;
        out.cancelAt = cancelAt;
        try {
            const quest::QuestCheckCounts c = checker.check(quest, out);
            if (counts)
                *counts = c;
        } catch (const quest::CheckCancelled&) { }
        return out;
    }
    // The usual run: the suite's client files, no cancellation and no counts.
    Collect run(int quest, Source source = Source::Statements)
    {
        return run(quest, s_dbc->path(), -1, nullptr, source);
    }

    static test::ScratchDatabase* s_db;
    static QTemporaryDir* s_dbc;
};

test::ScratchDatabase* QuestCheck::s_db = nullptr;
QTemporaryDir* QuestCheck::s_dbc = nullptr;

// The lines of a quest's check between its header and the summary.
QStringList body(const Collect& c)
{
    QStringList t = c.texts();
    // The body runs from just after the header at index 0 up to the separator. For {"quest = 100",
    // "Error: x", separator, summary, ""} the separator is at 2 and mid(1, 1) gives {"Error: x"}.
    // A fatal run has no separator, so everything after the header is taken.
    const int end = int(t.indexOf(QStringLiteral("---------------------------------------------------")));
    return t.mid(1, (end < 0 ? int(t.size()) : end) - 1);
}

} // namespace

TEST_F(QuestCheck, CleanQuestGivesHeaderAndSummaryOnly)
{
    quest::QuestCheckCounts counts;
    // The base quest has one spawned creature as both giver and taker, so only the header,
    // separator, summary and a trailing empty line are written.
    const Collect c = run(100, s_dbc->path(), -1, &counts);
    EXPECT_EQ(c.texts(),
              (QStringList{QStringLiteral("quest = 100"),
                           QStringLiteral("---------------------------------------------------"),
                           QStringLiteral("Check complete: 0 errors, 0 warnings"), QString()}));
    // 12 checkpoints for the base quest; the checkpoint test counts item-giver lookups on top of
    // this.
    EXPECT_EQ(c.checkpoints, 12);
    EXPECT_TRUE(counts.summarised);
}

struct RuleCase {
    const char* name;
    // An empty setup list checks the base quest as it is; an empty expected list means the case
    // must report nothing.
    QStringList setup;    // statements run after the base fixture
    QStringList expected; // every line between the header and the summary, in order
};

// The rules one by one; the second half are the edge cases of the checker's behaviour.
const RuleCase kRuleCases[] = {
    {"creature giver without flag and spawn",
     {"INSERT INTO creature_template (entry, npcflag) VALUES (2, 1)", "UPDATE creature_questrelation SET id = 2"},
     {"Error: quest giver is creature with entry = 2, but (`npcflag` & 2) <> 2",
      "Error: Location for quest giver (id=2) not found in table `creature`"}},
    {"creature giver without template",
     {"UPDATE creature_questrelation SET id = 2"},
     {"Error: quest giver is creature with entry = 2, but there is no one record in `creature_template` with entry = "
      "2"}},
    {"creature giver spawned twice",
     {"INSERT INTO creature (guid, id) VALUES (2, 1)"},
     {"Warning: There more than one location for quest giver (id=1) in table `creature`",
      "Warning: There more than one location for quest taker (id=1) in table `creature`"}},
    {"two creature givers: list only, no template rules",
     {"INSERT INTO creature_questrelation (id, quest) VALUES (7, 100)"},
     {"Warning: There more than one quest giver:", "-----> creature, entry = 1", "-----> creature, entry = 7"}},
    {"game object giver without template, beside the creature",
     {"INSERT INTO gameobject_questrelation (id, quest) VALUES (50, 100)"},
     {"Error: quest giver is gameobject with entry = 50, but there is no one record in `gameobject_template` with "
      "entry = 50",
      "Warning: There is more than one different type quest giver (quest giver count=2)"}},
    {"game object giver not spawned",
     {"DELETE FROM creature_questrelation", "INSERT INTO gameobject_template (entry) VALUES (50)",
      "INSERT INTO gameobject_questrelation (id, quest) VALUES (50, 100)"},
     {"Error: Location for quest giver (id=50) not found in table `gameobject`"}},
    {"game object giver spawned twice",
     {"DELETE FROM creature_questrelation", "INSERT INTO gameobject_template (entry) VALUES (50)",
      "INSERT INTO gameobject (guid, id) VALUES (1, 50), (2, 50)",
      "INSERT INTO gameobject_questrelation (id, quest) VALUES (50, 100)"},
     {"Warning: There more than one location for quest giver (id=50) in table `gameobject`"}},
    {"two game object givers",
     {"DELETE FROM creature_questrelation",
      "INSERT INTO gameobject_questrelation (id, quest) VALUES (50, 100), (51, 100)"},
     {"Warning: There more than one quest giver:", "-----> gameobject, entry = 50", "-----> gameobject, entry = 51"}},
    {"single item giver nobody yields",
     {"DELETE FROM creature_questrelation", "INSERT INTO item_template (entry, startquest) VALUES (500, 100)"},
     {"Warning: quest giver is item (id=500), but there is no one loot in tables *_loot_template and npc_vendor. "
      "May be it is not error, just item need to be rewarded or gived from other quest."}},
    {"single item giver sold by a vendor",
     {"DELETE FROM creature_questrelation", "INSERT INTO item_template (entry, startquest) VALUES (500, 100)",
      "INSERT INTO npc_vendor (entry, item) VALUES (1, 500)"},
     {}},
    {"two item givers",
     {"DELETE FROM creature_questrelation",
      "INSERT INTO item_template (entry, startquest) VALUES (500, 100), (501, 100)"},
     {"Warning: There more than one quest giver:", "-----> item, entry = 500", "-----> item, entry = 501"}},
    {"creature and item givers",
     {"INSERT INTO item_template (entry, startquest) VALUES (500, 100)",
      "INSERT INTO skinning_loot_template (entry, item) VALUES (9, 500)"},
     {"Warning: There is more than one different type quest giver (quest giver count=2)"}},
    {"creature taker without template",
     {"UPDATE creature_involvedrelation SET id = 3"},
     {"Error: quest taker is creature with entry = 3, but there is no one record in `creature_template` with entry = "
      "3"}},
    {"creature taker without flag and spawn",
     {"INSERT INTO creature_template (entry, npcflag) VALUES (3, 0)", "UPDATE creature_involvedrelation SET id = 3"},
     {"Error: quest taker is creature with entry = 3, but (`npcflag` & 2) <> 2",
      "Error: Location for quest taker (id=3) not found in table `creature`"}},
    {"two creature takers",
     {"INSERT INTO creature_involvedrelation (id, quest) VALUES (3, 100)"},
     {"Warning: There more than one quest taker:", "-----> creature, entry = 1", "-----> creature, entry = 3"}},
    {"game object taker without template, beside the creature",
     {"INSERT INTO gameobject_involvedrelation (id, quest) VALUES (60, 100)"},
     {"Error: quest taker is gameobject with entry = 60, but there is no one record in `gameobject_template` with "
      "entry = 60",
      "Warning: There is more than one different type quest taker (quest taker count=2)"}},
    {"game object taker not spawned",
     {"DELETE FROM creature_involvedrelation", "INSERT INTO gameobject_template (entry) VALUES (60)",
      "INSERT INTO gameobject_involvedrelation (id, quest) VALUES (60, 100)"},
     {"Error: Location for quest taker (id=60) not found in table `gameobject`"}},
    {"game object taker spawned twice",
     {"DELETE FROM creature_involvedrelation", "INSERT INTO gameobject_template (entry) VALUES (60)",
      "INSERT INTO gameobject (guid, id) VALUES (1, 60), (2, 60)",
      "INSERT INTO gameobject_involvedrelation (id, quest) VALUES (60, 100)"},
     {"Warning: There more than one location for quest taker (id=60) in table `gameobject`"}},
    {"no giver and no taker",
     {"DELETE FROM creature_questrelation", "DELETE FROM creature_involvedrelation"},
     {"Error: quest giver not found", "Error: quest taker not found"}},
    {"missing previous and next quests",
     {"UPDATE quest_template SET PrevQuestId = 998, NextQuestId = 999"},
     {"Error: PrevQuestId=998, but quest with this id is not exists",
      "Error: NextQuestId=999, but quest with this id is not exists"}},
    {"existing or negative previous and next quests",
     {"INSERT INTO quest_template (entry) VALUES (101)",
      "UPDATE quest_template SET PrevQuestId = -998, NextQuestId = 101 WHERE entry = 100"},
     {}},
    {"unknown type, factions and zone",
     {"UPDATE quest_template SET Type = 5, RepObjectiveFaction = 73, RewRepFaction2 = 469, RewRepFaction5 = 1, "
      "ZoneOrSort = 13"},
     {"Error: Type = 5, but Type with this id is not exists",
      "Error: RepObjectiveFaction = 73, but Faction with this id is not exists",
      "Error: RewRepFaction5 = 1, but Faction with this id is not exists",
      "Error: ZoneOrSort = 13, but ZoneId with this id is not exists"}},
    {"known type, faction and zone",
     {"UPDATE quest_template SET Type = 81, RequiredMaxRepFaction = 72, ZoneOrSort = 1519"},
     {}},
    {"a faction id that is only a QuestInfo id",
     {"UPDATE quest_template SET RequiredMinRepFaction = 81"},
     {"Error: RequiredMinRepFaction = 81, but Faction with this id is not exists"}},
    {"negative ZoneOrSort looked up among the QuestSort ids",
     {"UPDATE quest_template SET ZoneOrSort = -22"},
     {"Error: ZoneOrSort = -22, but QuestSort with this id is not exists"}},
    {"negative ZoneOrSort that exists", {"UPDATE quest_template SET ZoneOrSort = -21"}, {}},
    {"MinLevel above QuestLevel",
     {"UPDATE quest_template SET MinLevel = 10, QuestLevel = 5"},
     {"Error: MinLevel (10) > QuestLevel (5)"}},
    {"QuestLevel -1 follows the player: any MinLevel suits it",
     {"UPDATE quest_template SET MinLevel = 10, QuestLevel = -1"},
     {}},
    {"LimitTime under a minute", {"UPDATE quest_template SET LimitTime = 30"}, {"Warning: LimitTime = 30 seconds"}},
    {"LimitTime of a minute", {"UPDATE quest_template SET LimitTime = 60"}, {}},
    {"items that do not exist, rewards included",
     {"UPDATE quest_template SET ReqItemId2 = 424242, RewItemId1 = 424243"},
     {"Error: ReqItemId2 = 424242, but item with this id is not exists",
      "Error: RewItemId1 = 424243, but item with this id is not exists"}},
    {"reward items are not looked for in loot tables",
     {"INSERT INTO item_template (entry) VALUES (600)",
      "UPDATE quest_template SET RewChoiceItemId1 = 600, RewItemId4 = 600"},
     {}},
    {"a required item nobody yields",
     {"INSERT INTO item_template (entry) VALUES (600)", "UPDATE quest_template SET ReqItemId1 = 600"},
     {"Warning: ReqItemId1 = 600, but there is no one loot in tables *_loot_template and npc_vendor. "
      "May be it is not error, just item need to be created or rewarded from other quest."}},
    {"a required item from pickpocketing",
     {"INSERT INTO item_template (entry) VALUES (600)",
      "INSERT INTO pickpocketing_loot_template (entry, item) VALUES (4, 600)",
      "UPDATE quest_template SET ReqItemId6 = 600"},
     {}},
    {"a required item that is the source item",
     {"INSERT INTO item_template (entry) VALUES (600)", "UPDATE quest_template SET ReqItemId1 = 600, SrcItemId = 600"},
     {}},
    {"a required item that is the quest's single starting item",
     {"INSERT INTO item_template (entry, startquest) VALUES (600, 100)",
      "INSERT INTO npc_vendor (entry, item) VALUES (1, 600)", "UPDATE quest_template SET ReqItemId3 = 600"},
     {"Warning: There is more than one different type quest giver (quest giver count=2)"}},
    {"creature loot with one loot entry never spawned",
     {"INSERT INTO item_template (entry) VALUES (700)",
      "INSERT INTO creature_loot_template (entry, item) VALUES (10, 700), (11, 700)",
      "INSERT INTO creature (guid, id) VALUES (10, 10)", "UPDATE quest_template SET ReqItemId1 = 700"},
     {"Error: ReqItemId1 = 700. Loot for this item is creature_loot_template.entry = 11, but creature with this id not "
      "found in `creature` table"}},
    {"creature loot hides game object loot",
     {"INSERT INTO item_template (entry) VALUES (700)",
      "INSERT INTO creature_loot_template (entry, item) VALUES (10, 700)",
      "INSERT INTO creature (guid, id) VALUES (10, 10)",
      "INSERT INTO gameobject_loot_template (entry, item) VALUES (12, 700)",
      "UPDATE quest_template SET ReqItemId1 = 700"},
     {}},
    {"game object loot never spawned: the loot id is data1 of chests and fishing holes",
     {"INSERT INTO item_template (entry) VALUES (700)",
      "INSERT INTO gameobject_loot_template (entry, item) VALUES (12, 700), (13, 700), (14, 700), (15, 700)",
      // 13: a spawned chest; 14: a spawned fishing hole; 15: only a spawned object whose entry is
      // 15 (a door, no loot) and a chest with that loot id that is not spawned; 12: nothing.
      "INSERT INTO gameobject_template (entry, type, data1) VALUES (300, 3, 13), (301, 25, 14), (15, 0, 0), (302, 3, "
      "15)",
      "INSERT INTO gameobject (guid, id) VALUES (5, 300), (6, 301), (7, 15)",
      "UPDATE quest_template SET ReqItemId4 = 700"},
     {"Error: ReqItemId4 = 700. Loot for this item is gameobject_loot_template.entry = 12, but gameobject with this id "
      "not found in `gameobject` table",
      "Error: ReqItemId4 = 700. Loot for this item is gameobject_loot_template.entry = 15, but gameobject with this id "
      "not found in `gameobject` table"}},
    {"ReqSourceId fields are not item references here", {"UPDATE quest_template SET ReqSourceId1 = 424242"}, {}},
    {"required creatures and game objects",
     {"INSERT INTO creature_template (entry) VALUES (2)", "INSERT INTO gameobject_template (entry) VALUES (1234)",
      "UPDATE quest_template SET ReqCreatureOrGOId1 = 3000, ReqCreatureOrGOId2 = -1234, ReqCreatureOrGOId3 = 2, "
      "ReqCreatureOrGOId4 = -4000"},
     {"Error: ReqCreatureOrGOId1 = 3000, but creature with this id is not exists",
      "Error: ReqCreatureOrGOId2 = -1234, Location for gameobject not exists",
      "Error: ReqCreatureOrGOId3 = 2, Location for creature not exists",
      "Error: ReqCreatureOrGOId4 = -4000, but gameobject with this id is not exists"}},
    {"required creature and game object that are spawned",
     {"INSERT INTO gameobject_template (entry) VALUES (1234)", "INSERT INTO gameobject (guid, id) VALUES (3, 1234)",
      "UPDATE quest_template SET ReqCreatureOrGOId1 = 1, ReqCreatureOrGOId2 = -1234"},
     {}},
};

// Every case through both sources of lookups: one statement per lookup, and the tables read
// once for a whole run. They must report exactly the same lines.
TEST_F(QuestCheck, EachRuleReportsItsLinesInOrder)
{
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.name);
        // One TEST_F runs every case, so the fixture has to be reset by hand before each one.
        SetUp();
        for (const QString& s : c.setup)
            exec(s);
        const Collect out = run(100, Source::Statements);
        // The summary is the second-to-last line because the last written line is empty, as the
        // clean-quest test shows.
        EXPECT_EQ(body(out), c.expected);
        // The summary counts what the lines say.
        EXPECT_EQ(out.texts().value(out.texts().size() - 2),
                  QStringLiteral("Check complete: %1 errors, %2 warnings")
                      .arg(out.count(CheckLineKind::Error))
                      .arg(out.count(CheckLineKind::Warning)));
        // The preloaded source must give the same lines and pause at the same checkpoints, so a
        // run can switch sources without changing its output or its cancellation points.
        const Collect preloaded = run(100, Source::Preloaded);
        EXPECT_EQ(preloaded.texts(), out.texts()) << "preloaded source";
        EXPECT_EQ(preloaded.checkpoints, out.checkpoints);
    }
}

TEST_F(QuestCheck, SourcesAgreeOnListOrder)
{
    // Rows written out of key order: both sources list them the way the statements return them.
    exec(QStringLiteral("DELETE FROM creature_questrelation"));
    // Givers 9, 4 and 7 and item givers 903 and 901 are inserted out of key order.
    exec(QStringLiteral("INSERT INTO creature_questrelation (id, quest) VALUES (9, 100), (4, 100), (7, 100)"));
    exec(QStringLiteral("INSERT INTO item_template (entry, startquest) VALUES (903, 100), (901, 100)"));
    exec(QStringLiteral("INSERT INTO item_template (entry) VALUES (700)"));
    exec(QStringLiteral("INSERT INTO creature_loot_template (entry, item) VALUES (31, 700), (12, 700), (20, 700)"));
    exec(QStringLiteral("UPDATE quest_template SET ReqItemId1 = 700"));
    const Collect statements = run(100, Source::Statements);
    EXPECT_EQ(run(100, Source::Preloaded).texts(), statements.texts());
    // Loot entries 31, 12 and 20 hold item 700, but only creature 1 is spawned, so each entry
    // gives one "not found in `creature` table" error. The extra givers produce warnings only.
    EXPECT_EQ(statements.count(CheckLineKind::Error), 3); // 65 for each loot entry
}

TEST_F(QuestCheck, SourcesAgreeOverARun)
{
    // A run reads the quest rows in groups ahead of their checks; missing, wrong and repeated
    // ids in the list change nothing.
    exec(
        QStringLiteral("INSERT INTO quest_template (entry, PrevQuestId, LimitTime) VALUES (101, 100, 5), (102, 7, 0)"));
    exec(QStringLiteral("INSERT INTO creature_questrelation (id, quest) VALUES (1, 102)"));
    // The list mixes a missing quest (4242), ids that are not valid (0, -3) and repeats of 101 and
    // 100. The preloaded source is built from this same list.
    const QList<int> ids = {101, 4242, 0, 100, 102, 101, -3, 100};
    // One checker checks every id into one shared Collect, so the whole run's lines, fatal lines
    // included, are compared in order.
    auto runAll = [&](quest::QuestCheckData& data) {
        const quest::QuestClientIds clientIds = quest::QuestClientIds::load(s_dbc->path());
        quest::QuestChecker checker(data, clientIds);
        Collect out;
        for (int id : ids)
            checker.check(id, out);
        return out.texts();
    };
    quest::SqlQuestCheckData statements(s_db->conn());
    quest::PreloadedQuestCheckData preloaded(s_db->conn(), ids);
    const QStringList expected = runAll(statements);
    EXPECT_EQ(runAll(preloaded), expected);
    // Only the two checks of quest 100 are clean. 101 has a LimitTime of 5 and neither giver nor
    // taker, and 102 names a previous quest 7 that does not exist and has no taker.
    EXPECT_EQ(expected.count(QStringLiteral("Check complete: 0 errors, 0 warnings")), 2);
    EXPECT_TRUE(expected.contains(QStringLiteral("Error: PrevQuestId=7, but quest with this id is not exists")));
}

TEST_F(QuestCheck, RunOverManyQuestsFallsBackToStatementsWhenATableIsMissing)
{
    // The missing table is simulated by a rename. Restore renames it back when the test ends,
    // however it ends, because later tests share this database.
    exec(QStringLiteral("RENAME TABLE npc_vendor TO npc_vendor_away"));
    struct Restore {
        ~Restore() { exec(QStringLiteral("RENAME TABLE npc_vendor_away TO npc_vendor")); }
    } restore;
    std::unique_ptr<quest::QuestCheckData> data;
    // QList<int>(100, 100) is a list of 100 copies of id 100. Building the data source for a run
    // must not throw although npc_vendor is gone.
    EXPECT_NO_THROW(data = quest::makeQuestCheckData(s_db->conn(), QList<int>(100, 100)));
    const quest::QuestClientIds ids;
    quest::QuestChecker checker(*data, ids);
    Collect out;
    // Item 600, required but not in any loot table, makes the check look it up in npc_vendor. The
    // rows are added after the source is built, and the check must stop with a DbError that names
    // the table.
    exec(QStringLiteral("INSERT INTO item_template (entry) VALUES (600)"));
    exec(QStringLiteral("UPDATE quest_template SET ReqItemId1 = 600"));
    try {
        checker.check(100, out);
        ADD_FAILURE() << "a missing table went unnoticed";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("npc_vendor"))) << e.what();
    }
}

TEST_F(QuestCheck, ErrorsAndWarningsAreToldApartByKind)
{
    // MinLevel 9 above QuestLevel 2 gives an error and LimitTime 5 gives a warning. The lines are
    // header, error, warning, separator, summary and the empty line: 6 in all, with the error
    // before the warning.
    exec(QStringLiteral("UPDATE quest_template SET LimitTime = 5, MinLevel = 9, QuestLevel = 2"));
    const Collect c = run(100);
    ASSERT_EQ(c.lines.size(), 6);
    EXPECT_EQ(c.lines[0].first, CheckLineKind::Info);
    EXPECT_EQ(c.lines[1].first, CheckLineKind::Error);   // MinLevel
    EXPECT_EQ(c.lines[2].first, CheckLineKind::Warning); // LimitTime
    EXPECT_EQ(c.lines[4], std::make_pair(CheckLineKind::Info, QStringLiteral("Check complete: 1 errors, 1 warnings")));
}

TEST_F(QuestCheck, WrongOrMissingQuestIsFatalWithoutSummary)
{
    // Zero and negative ids are rejected as wrong; 4242 is looked up and is not found. Either way
    // only the header and one fatal line are written, one error is counted, and nothing is
    // summarised.
    const struct {
        int id;
        QString fatal;
    } cases[] = {
        {0, QStringLiteral("Fatal Error: Wrong quest id (0)")},
        {-7, QStringLiteral("Fatal Error: Wrong quest id (-7)")},
        {4242, QStringLiteral("Fatal Error: Quest with entry = 4242 not found")},
    };
    for (const auto& c : cases) {
        quest::QuestCheckCounts counts;
        const Collect out = run(c.id, s_dbc->path(), -1, &counts);
        EXPECT_EQ(out.texts(), (QStringList{QStringLiteral("quest = %1").arg(c.id), c.fatal}));
        EXPECT_EQ(counts.errors, 1);
        EXPECT_FALSE(counts.summarised);
    }
}

TEST_F(QuestCheck, CheckpointsFollowTheItemGiverLookups)
{
    // One starting item found only in the vendor list: each of the seven lookups pauses.
    exec(QStringLiteral("INSERT INTO item_template (entry, startquest) VALUES (500, 100)"));
    exec(QStringLiteral("INSERT INTO npc_vendor (entry, item) VALUES (1, 500)"));
    EXPECT_EQ(run(100).checkpoints, 12 + 7);
    // Once the item is in the creature loot table, the first lookup finds it and the search stops,
    // so only one extra checkpoint is counted.
    exec(QStringLiteral("INSERT INTO creature_loot_template (entry, item) VALUES (1, 500)"));
    EXPECT_EQ(run(100).checkpoints, 12 + 1);
}

TEST_F(QuestCheck, CancellationEndsTheQuestAtOnce)
{
    exec(QStringLiteral("DELETE FROM creature_questrelation"));
    // Cancelled at the checkpoint after the creature givers: their lines stay, nothing follows.
    const Collect c = run(100, s_dbc->path(), 3);
    EXPECT_EQ(c.texts(), QStringList{QStringLiteral("quest = 100")});
    // Cancelling at the first checkpoint leaves no lines at all, so that checkpoint comes before
    // even the header.
    const Collect first = run(100, s_dbc->path(), 1);
    EXPECT_TRUE(first.lines.isEmpty());
}

TEST_F(QuestCheck, WithoutClientDataItsChecksAreSkippedWithOneLine)
{
    // Values the client data would not know: without it they are not reported at all.
    exec(QStringLiteral("UPDATE quest_template SET Type = 5, RewRepFaction1 = 73, ZoneOrSort = -22"));
    const QString skipped = QStringLiteral("client data not set: zone, sort, faction and type checks skipped");
    const QStringList expected = {skipped};
    // An empty path and a directory that does not exist are treated alike: one skip line, and the
    // unknown values are not reported.
    for (const QString& dir : {QString(), QStringLiteral("/nonexistent/dbc")}) {
        SCOPED_TRACE(dir.toStdString());
        quest::QuestCheckCounts counts;
        const Collect c = run(100, dir, -1, &counts);
        EXPECT_EQ(body(c), expected);
        // The skip line is neither an error nor a warning, so both counts stay at 0.
        EXPECT_EQ(counts.errors, 0);
        EXPECT_EQ(counts.warnings, 0);
    }
    // One line per run, not per quest; the other rules still report.
    {
        exec(QStringLiteral(
            "INSERT INTO quest_template (entry, MinLevel, QuestLevel, ZoneOrSort) VALUES (101, 9, 2, 12)"));
        const quest::QuestClientIds none = quest::QuestClientIds::load(QString());
        quest::SqlQuestCheckData data(s_db->conn());
        // One checker with no client data checks two quests. Quest 101's ZoneOrSort 12 goes
        // unchecked, while the rules that need no client data still report.
        quest::QuestChecker checker(data, none);
        Collect out;
        checker.check(100, out);
        checker.check(101, out);
        EXPECT_EQ(out.texts().count(skipped), 1);
        EXPECT_TRUE(out.texts().contains(QStringLiteral("Error: MinLevel (9) > QuestLevel (2)")));
        EXPECT_EQ(out.count(CheckLineKind::Error), 3)
            << "givers, takers and MinLevel of 101: " << out.texts().join(QLatin1Char('\n')).toStdString();
    }
    // Only some files: the others' checks run.
    QTemporaryDir some;
    // Only QuestSort is present. The skip line then names only zone, faction and type, and the
    // sort check finds -22 missing from {21}.
    writeDbc(some.path(), QStringLiteral("QuestSort"), {21});
    EXPECT_EQ(body(run(100, some.path())),
              (QStringList{QStringLiteral("client data not set: zone, faction and type checks skipped"),
                           QStringLiteral("Error: ZoneOrSort = -22, but QuestSort with this id is not exists")}));
}

TEST_F(QuestCheck, DamagedClientDataIsSkippedLikeMissingData)
{
    exec(QStringLiteral("UPDATE quest_template SET Type = 1, RewRepFaction1 = 72, ZoneOrSort = -21"));
    const QStringList expected = {QStringLiteral("client data not set: zone, sort, faction and type checks skipped")};

    QTemporaryDir damaged;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(QDir(damaged.path()).filePath(name + QStringLiteral(".dbc")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The three files are damaged in different ways; AreaTable is not written at all. Each must
    // count as absent, giving the same line as no client data.
    write(QStringLiteral("QuestInfo"),
          QByteArray("WDBC\xff\xff\xff\x7f\x02\0\0\0\0\0\0\0\0\0\0\0", 20)); // record size 0
    write(QStringLiteral("Faction"), QByteArray("NOTADBCFILE_AT_ALL_!"));
    write(QStringLiteral("QuestSort"), QByteArray("WDBC")); // header cut short
    EXPECT_EQ(body(run(100, damaged.path())), expected);
}

TEST(QuestClientData, IdsAsSignedDecimalAndTruncatedFileRefused)
{
    QTemporaryDir dir;
    // The file name is lower case while the lookup below asks for AreaTable. 4000000000 written as
    // unsigned is read back as the signed 32-bit -294967296.
    writeDbc(dir.path(), QStringLiteral("areatable"), {12, 4000000000u, 40});
    // The name matches whatever its letter case; ids compare as the decimal of a signed field.
    EXPECT_EQ(quest::loadClientIdList(dir.path(), QStringLiteral("AreaTable")),
              (QSet<qint64>{12, qint64(qint32(4000000000u)), 40}));

    QFile f(QDir(dir.path()).filePath(QStringLiteral("areatable.dbc")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Byte 4 is the low byte of the little-endian record count, just after the magic. The count
    // becomes 255 while 3 records follow, so the whole list is refused and comes back empty.
    bytes[4] = char(0xff); // the header promises far more records than follow
    // The file is truncated and rewritten from offset 0 through the same handle.
    f.resize(0);
    f.seek(0);
    f.write(bytes);
    f.close();
    EXPECT_TRUE(quest::loadClientIdList(dir.path(), QStringLiteral("AreaTable")).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// orvane-cli check-quests, run as a program.

namespace {

// Creates one QCoreApplication for the whole test program before any test runs and destroys it
// after the last one. argc and argv are static because QCoreApplication keeps references to them
// for its lifetime.
class CoreApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "db_questcheck";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};
// Registered during static initialisation; googletest takes ownership of the environment object.
const auto* const kCoreApp = ::testing::AddGlobalTestEnvironment(new CoreApp);

// One orvane-cli run: exitCode is -1 unless the process exited normally, with its standard output
// and standard error as text.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// Inherits the QuestCheck fixture, so the command runs against the same scratch database and
// client files, and the tables are reset per test.
class CheckQuestsCommand : public QuestCheck {
protected:
    CliRun cli(const QStringList& args, const QString& password = test::serverParams().password)
    {
        // orvane-cli is looked for next to the running test binary, found through /proc/self/exe.
        const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/orvane-cli");
        // A function that returns a value cannot use ASSERT, so a missing program fails this check
        // and the run below then fails too.
        EXPECT_TRUE(QFileInfo::exists(exe)) << "build orvane-cli first: " << exe.toStdString();
        const db::ConnectParams p = test::serverParams(s_db->name());
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVANE_DB_PASSWORD"), password);
        proc.setProcessEnvironment(env);
        // --dbc-dir passes the fixture's client files, so the output matches the in-process
        // checks. The test's own arguments follow the command name.
        proc.start(exe,
                   QStringList{QStringLiteral("--host"), p.host, QStringLiteral("--port"), QString::number(p.port),
                               QStringLiteral("--user"), p.user, QStringLiteral("--database"), p.database,
                               QStringLiteral("check-quests"), QStringLiteral("--dbc-dir"), s_dbc->path()}
                       + args);
        EXPECT_TRUE(proc.waitForFinished(60000));
        return {proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1,
                QString::fromUtf8(proc.readAllStandardOutput()), QString::fromUtf8(proc.readAllStandardError())};
    }
};

TEST_F(CheckQuestsCommand, PrintsTheLogAndExitsByWhatItFound)
{
    // Text output is the check log with one line per written line. The empty last line yields the
    // final "\n\n".
    const CliRun clean = cli({QStringLiteral("100")});
    EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    EXPECT_EQ(clean.out,
              QStringLiteral("quest = 100\n---------------------------------------------------\n"
                             "Check complete: 0 errors, 0 warnings\n\n"));

    exec(QStringLiteral("UPDATE quest_template SET LimitTime = 10"));
    // A quest with only warnings still exits 0.
    EXPECT_EQ(cli({QStringLiteral("100")}).exitCode, 0) << "a warning is no error";
    exec(QStringLiteral("INSERT INTO quest_template (entry, MinLevel, QuestLevel) VALUES (101, 5, 1)"));
    // With json format each quest is one object on its own line. The fatal error for 4242 makes
    // the exit code 1.
    const CliRun found =
        cli({QStringLiteral("100"), QStringLiteral("4242"), QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(found.exitCode, 1) << found.err.toStdString();
    const QStringList lines = found.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject first = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(first.value(QStringLiteral("quest")).toInt(), 100);
    EXPECT_TRUE(first.value(QStringLiteral("complete")).toBool());
    EXPECT_TRUE(first.value(QStringLiteral("errors")).toArray().isEmpty());
    EXPECT_EQ(first.value(QStringLiteral("warnings")).toArray().at(0).toString(),
              QStringLiteral("Warning: LimitTime = 10 seconds"));
    // The info array ends with the summary line, which counts one warning.
    EXPECT_EQ(first.value(QStringLiteral("info")).toArray().last().toString(),
              QStringLiteral("Check complete: 0 errors, 1 warnings"));
    const QJsonObject missing = QJsonDocument::fromJson(lines[1].toUtf8()).object();
    // A quest that could not be checked reports complete as false, with the fatal line as its
    // first error.
    EXPECT_FALSE(missing.value(QStringLiteral("complete")).toBool());
    EXPECT_EQ(missing.value(QStringLiteral("errors")).toArray().at(0).toString(),
              QStringLiteral("Fatal Error: Quest with entry = 4242 not found"));

    // --all: every quest, by entry.
    const CliRun all = cli({QStringLiteral("--all"), QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(all.exitCode, 1);
    const QStringList allLines = all.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(allLines.size(), 2);
    const QJsonObject second = QJsonDocument::fromJson(allLines[1].toUtf8()).object();
    EXPECT_EQ(second.value(QStringLiteral("quest")).toInt(), 101);
    // --all checks quests 100 and 101 in entry order. 101 has no giver, no taker and MinLevel 5
    // above QuestLevel 1.
    EXPECT_EQ(second.value(QStringLiteral("errors")).toArray().size(), 3); // no giver, no taker, levels
}

TEST_F(CheckQuestsCommand, ExitsWithTwoWhenItCannotRun)
{
    const struct {
        QStringList args;
        QString password;
        const char* stderrHas;
    } cases[] = {
        {{}, test::serverParams().password, "--all"},
        {{QStringLiteral("--all"), QStringLiteral("100")}, test::serverParams().password, "--all"},
        {{QStringLiteral("12x")}, test::serverParams().password, "12x"},
        {{QStringLiteral("100"), QStringLiteral("--format"), QStringLiteral("xml")},
         test::serverParams().password,
         "--format"},
        {{QStringLiteral("100")}, QStringLiteral("wrong-password"), "Access denied"},
    };
    for (const auto& c : cases) {
        const CliRun r = cli(c.args, c.password);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.stderrHas))) << r.err.toStdString();
        // A run that cannot start prints nothing to standard output.
        EXPECT_TRUE(r.out.isEmpty());
    }

    // A database failure in the middle of a quest: reported with the quest, exit 2.
    exec(QStringLiteral("INSERT INTO item_template (entry) VALUES (600)"));
    exec(QStringLiteral("UPDATE quest_template SET ReqItemId1 = 600"));
    // With npc_vendor renamed away, the lookup for required item 600 fails while quest 100 is
    // being checked. Restore renames the table back when the test ends.
    exec(QStringLiteral("RENAME TABLE npc_vendor TO npc_vendor_away"));
    struct Restore {
        ~Restore() { exec(QStringLiteral("RENAME TABLE npc_vendor_away TO npc_vendor")); }
    } restore;
    const CliRun failed = cli({QStringLiteral("100"), QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(failed.exitCode, 2);
    // The failing quest is still written as one JSON object: its failure text names the table, and
    // it is not complete.
    const QJsonObject o = QJsonDocument::fromJson(failed.out.trimmed().toUtf8()).object();
    EXPECT_TRUE(o.value(QStringLiteral("failure")).toString().contains(QStringLiteral("npc_vendor")));
    EXPECT_FALSE(o.value(QStringLiteral("complete")).toBool());
}
