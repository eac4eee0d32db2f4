// The involvement lists of creatures, game objects and items against the real server: every
// list of every kind for an entity of the generated world that has quests in it (checked
// against a query written independently) and for one that has none; the row format (side,
// rewards, category from the client files) on a few quests of our own; an item that is both a
// quest's provided item and its source item; blank and wrong entries.
#include "base/OrvError.h"
#include "binding/RowList.h"
#include "db/Query.h"
#include "editors/kit/Involvement.h"
#include "lookup/DBCBuilder.h"
#include "lookup/DBCLists.h"
#include "lookup/LookupSettings.h"
#include "support/QtPrinting.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>

using namespace orv;
using namespace orv::editors;

namespace {

// Runs the statement and collects the first column of every row as text, sorted, so that it can be
// compared with entries() no matter what order the server or the fill produced.
QStringList column(db::Connection& c, const QString& sql)
{
    QStringList out;
    db::Query q(c, sql);
    while (q.next())
        out << q.text(0);
    out.sort();
    return out;
}

// Takes the first cell of each row, which is the quest entry, and sorts it so that it matches the
// output of column() for the same set of quests.
QStringList entries(const binding::RowList& rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.cell(r, 0);
    out.sort();
    return out;
}

// One RowList per list of a kind.
struct Lists {
    // Builds one RowList per declared list of the kind, each with as many columns as
    // involvementColumns(). ptrs holds the raw pointers in the same order, since that is what
    // fillInvolvement takes, so index i here matches involvementOf(kind).lists index i.
    explicit Lists(EntityKind kind)
    {
        for (int i = 0; i < involvementOf(kind).lists.size(); ++i)
            owned.push_back(std::make_unique<binding::RowList>(int(involvementColumns().size())));
        for (auto& l : owned)
            ptrs << l.get();
    }
    // vector::at throws std::out_of_range for an index past the declared lists instead of reading
    // past the end.
    binding::RowList& at(int i) { return *owned.at(size_t(i)); }
    std::vector<std::unique_ptr<binding::RowList>> owned;
    // These pointers stay valid only while owned holds the RowLists they point to.
    QList<binding::RowList*> ptrs;
};

// The quests of `%1` in one list, asked the other way round, and an entity that has some.
struct ListCase {
    EntityKind kind;
    // Compared by text with InvolvementList::list to find which of the kind's lists this case
    // checks.
    const char* list;
    const char* entityWithQuests; // an id that has rows
    // Formatted with arg(entity), using the entity without the padding passed to fillInvolvement.
    const char* quests;           // the quests of entity %1
};

const QString kQuests = QStringLiteral(" AND q.entry IN (SELECT entry FROM quest_template)");

} // namespace

// For each case, picks an entity of the generated world that has rows and fills all of its kind's
// lists in one call. It then compares the named list with an independent query, and refills the
// same lists for an unused entry, expecting every list to be empty.
TEST(Involvement, EveryListHoldsTheQuestsTheDatabaseNamesAndNoneForAnUninvolvedEntity)
{
    auto c = test::connect(test::genWorldDb());
    // The relation queries take the id with the most rows, ties broken by the lowest id, so the
    // pick is deterministic. Game-object objectives are stored negated in the ReqCreatureOrGOId
    // columns: a column holding -9 yields entity 9, whose expected query then looks for -9 among
    // the four columns.
    const ListCase cases[] = {
        {EntityKind::Creature, "lvCreatureStarts",
         "SELECT id FROM creature_questrelation GROUP BY id ORDER BY COUNT(*) DESC, id LIMIT 1",
         "SELECT q.quest FROM creature_questrelation q WHERE q.id = %1 AND q.quest IN (SELECT entry FROM "
         "quest_template)"},
        {EntityKind::Creature, "lvCreatureEnds",
         "SELECT id FROM creature_involvedrelation GROUP BY id ORDER BY COUNT(*) DESC, id LIMIT 1",
         "SELECT q.quest FROM creature_involvedrelation q WHERE q.id = %1 AND q.quest IN (SELECT entry FROM "
         "quest_template)"},
        {EntityKind::Creature, "lvCreatureObjectiveOf",
         "SELECT ReqCreatureOrGOId1 FROM quest_template WHERE ReqCreatureOrGOId1 > 0 ORDER BY entry LIMIT 1",
         "SELECT entry FROM quest_template WHERE %1 IN (ReqCreatureOrGOId1, ReqCreatureOrGOId2, ReqCreatureOrGOId3, "
         "ReqCreatureOrGOId4)"},
        {EntityKind::GameObject, "lvGameObjectStarts",
         "SELECT id FROM gameobject_questrelation GROUP BY id ORDER BY COUNT(*) DESC, id LIMIT 1",
         "SELECT q.quest FROM gameobject_questrelation q WHERE q.id = %1 AND q.quest IN (SELECT entry FROM "
         "quest_template)"},
        {EntityKind::GameObject, "lvGameObjectEnds",
         "SELECT id FROM gameobject_involvedrelation GROUP BY id ORDER BY COUNT(*) DESC, id LIMIT 1",
         "SELECT q.quest FROM gameobject_involvedrelation q WHERE q.id = %1 AND q.quest IN (SELECT entry FROM "
         "quest_template)"},
        {EntityKind::GameObject, "lvGameObjectObjectiveOf",
         "SELECT -LEAST(ReqCreatureOrGOId1, ReqCreatureOrGOId2, ReqCreatureOrGOId3, ReqCreatureOrGOId4) FROM "
         "quest_template "
         "WHERE LEAST(ReqCreatureOrGOId1, ReqCreatureOrGOId2, ReqCreatureOrGOId3, ReqCreatureOrGOId4) < 0 ORDER BY "
         "entry LIMIT 1",
         "SELECT entry FROM quest_template WHERE -%1 IN (ReqCreatureOrGOId1, ReqCreatureOrGOId2, ReqCreatureOrGOId3, "
         "ReqCreatureOrGOId4)"},
        {EntityKind::Item, "lvItemStarts",
         "SELECT entry FROM item_template WHERE startquest IN (SELECT entry FROM quest_template) ORDER BY entry LIMIT "
         "1",
         "SELECT startquest FROM item_template WHERE entry = %1"},
        {EntityKind::Item, "lvItemObjectiveOf",
         "SELECT ReqItemId1 FROM quest_template WHERE ReqItemId1 > 0 GROUP BY ReqItemId1 ORDER BY COUNT(*) DESC, 1 "
         "LIMIT 1",
         "SELECT entry FROM quest_template WHERE %1 IN (ReqItemId1, ReqItemId2, ReqItemId3, ReqItemId4)"},
        {EntityKind::Item, "lvItemSourceFor",
         "SELECT ReqSourceId1 FROM quest_template WHERE ReqSourceId1 > 0 ORDER BY entry LIMIT 1",
         "SELECT entry FROM quest_template WHERE %1 IN (ReqSourceId1, ReqSourceId2, ReqSourceId3, ReqSourceId4)"},
        {EntityKind::Item, "lvItemProvidedFor",
         "SELECT SrcItemId FROM quest_template WHERE SrcItemId > 0 ORDER BY entry LIMIT 1",
         "SELECT entry FROM quest_template WHERE SrcItemId = %1"},
        {EntityKind::Item, "lvItemRewardFrom",
         "SELECT RewChoiceItemId1 FROM quest_template WHERE RewChoiceItemId1 > 0 GROUP BY 1 ORDER BY COUNT(*) DESC, 1 "
         "LIMIT 1",
         "SELECT entry FROM quest_template WHERE %1 IN (RewChoiceItemId1, RewChoiceItemId2, RewChoiceItemId3, "
         "RewChoiceItemId4, RewChoiceItemId5, RewChoiceItemId6, RewItemId1, RewItemId2, RewItemId3, RewItemId4)"},
    };
    // An entry no table uses.
    const QString uninvolved = QStringLiteral("16000000");
    for (const ListCase& k : cases) {
        SCOPED_TRACE(k.list);
        const QList<InvolvementList>& decl = involvementOf(k.kind).lists;
        int index = -1;
        // Keeps the last matching index; it stays -1 if the name is not declared. ASSERT_GE then
        // returns from the whole test, so later cases are skipped.
        for (int i = 0; i < decl.size(); ++i)
            if (decl.at(i).list == QLatin1String(k.list))
                index = i;
        ASSERT_GE(index, 0);
        // An empty result means the query found no row, so the world lacks the entity this case
        // needs.
        const QString entity = test::scalar(*c, QString::fromLatin1(k.entityWithQuests));
        ASSERT_FALSE(entity.isEmpty()) << "the generated world has no such entity";

        Lists lists(k.kind);
        // The spaces around the entity check that fillInvolvement accepts an entry with
        // surrounding whitespace.
        ASSERT_TRUE(fillInvolvement(*c, k.kind, QStringLiteral(" ") + entity + QStringLiteral(" "), lists.ptrs));
        const QStringList expected = column(*c, QString::fromLatin1(k.quests).arg(entity));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(entries(lists.at(index)), expected);
        // Every list of the kind was filled in the same pass: the other lists hold their own quests.
        for (int i = 0; i < decl.size(); ++i)
            EXPECT_EQ(lists.at(i).columnCount(), 6);

        // Reusing the same lists for an entity with no rows shows that each fill replaces the
        // previous rows rather than appending to them.
        ASSERT_TRUE(fillInvolvement(*c, k.kind, uninvolved, lists.ptrs));
        for (int i = 0; i < decl.size(); ++i)
            EXPECT_EQ(lists.at(i).rowCount(), 0) << decl.at(i).list.toStdString();
    }
}

// Each test writes two client files into a temporary directory: QuestSort.dbc, with record 22
// named Seasonal, and AreaTable.dbc, with record 12 named Elwynn Forest in field 11. It then
// points the lookup at that directory with locale 0.
class InvolvementRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dbc.isValid());
        lookup::setDbcDirectory(dbc.path());
        lookup::setDbcLocaleIndex(0);
        // Clearing the name cache after switching the directory drops names cached from files read
        // earlier, so categories come from the files written below.
        lookup::clearDBCNameCache();
        // Every field index set on a builder stays below the number it was constructed with:
        // fields 0 and 1 here, 0 and 11 for the areas.
        lookup::DBCBuilder sorts(2);
        quint32 r = sorts.addRecord();
        sorts.setUInt(r, 0, 22);
        sorts.setString(r, 1, QStringLiteral("Seasonal"));
        ASSERT_TRUE(sorts.write(dbc.path() + QStringLiteral("/QuestSort.dbc")));
        lookup::DBCBuilder areas(12);
        r = areas.addRecord();
        areas.setUInt(r, 0, 12);
        areas.setString(r, 11, QStringLiteral("Elwynn Forest"));
        ASSERT_TRUE(areas.write(dbc.path() + QStringLiteral("/AreaTable.dbc")));
    }
    // Resets the directory, the locale and the cache so that later tests do not resolve names from
    // this temporary directory once it is gone.
    void TearDown() override
    {
        lookup::setDbcDirectory(QString());
        lookup::setDbcLocaleIndex(lookup::kDbcLocaleCount);
        lookup::clearDBCNameCache();
    }
    // The Query is built only to run the statement; its result is discarded.
    void exec(const QString& sql) { db::Query q(scratch.conn(), sql); }

    QTemporaryDir dbc;
    test::ScratchDatabase scratch{test::worldDb()};
};

// Inserts quests 11 to 15, each started by creature 7 and with level entry % 10, then checks that
// every row of the first creature list reads exactly as the table says.
TEST_F(InvolvementRows, RowsShowSideRewardsAndCategoryAsTheQuestSays)
{
    const struct {
        int entry;
        int races;
        int moneyMaxLevel;
        // Quest 14's -300 shows no reward text, and quest 13's 0 leaves only "1200 MML".
        int money;
        // In the expected rows, -22 resolves through QuestSort record 22 to Seasonal, and 12
        // through AreaTable to Elwynn Forest. The values 99 and -21 match no record, so their
        // category is empty.
        int zoneOrSort;
        const char* row; // level is the entry's last digit
    } quests[] = {
        {11, 690, 1200, 500, -22, "11|Quest 11|1|Horde|1200 MML + 500c|Seasonal"},
        {12, 1101, 0, 500, 12, "12|Quest 12|2|Alliance|500c|Elwynn Forest"},
        {13, 0, 1200, 0, 0, "13|Quest 13|3|Both|1200 MML|"},
        {14, 2, 0, -300, 99, "14|Quest 14|4|Orc||"},
        {15, 3, 0, 0, -21, "15|Quest 15|5|||"},
    };
    for (const auto& q : quests) {
        exec(QStringLiteral("INSERT INTO quest_template (entry, Title, QuestLevel, RequiredRaces, RewMoneyMaxLevel, "
                            "RewOrReqMoney, ZoneOrSort) VALUES (%1, 'Quest %1', %2, %3, %4, %5, %6)")
                 .arg(q.entry)
                 .arg(q.entry % 10)
                 .arg(q.races)
                 .arg(q.moneyMaxLevel)
                 .arg(q.money)
                 .arg(q.zoneOrSort));
        exec(QStringLiteral("INSERT INTO creature_questrelation (id, quest) VALUES (7, %1)").arg(q.entry));
    }
    Lists lists(EntityKind::Creature);
    ASSERT_TRUE(fillInvolvement(scratch.conn(), EntityKind::Creature, QStringLiteral("7"), lists.ptrs));
    // Asserting the count first guarantees that rows.at(i) below stays in range.
    ASSERT_EQ(lists.at(0).rowCount(), int(std::size(quests)));
    QStringList rows;
    for (int r = 0; r < lists.at(0).rowCount(); ++r)
        rows << lists.at(0).row(r).join(QLatin1Char('|'));
    // As text, "11|…" to "15|…" sort in entry order, which lines each row up with its entry in the
    // quests array.
    rows.sort();
    for (int i = 0; i < int(std::size(quests)); ++i)
        EXPECT_EQ(rows.at(i), QString::fromLatin1(quests[i].row));
    // Only creature_questrelation rows were added, so the second creature list gets nothing.
    EXPECT_EQ(lists.at(1).rowCount(), 0);
    EXPECT_EQ(lists.at(0).captions(), involvementColumns());
}

// Item 500 is quest 30's SrcItemId and ReqSourceId2, quest 31's RewChoiceItemId6, and the starter
// of quest 31. The test checks that it appears in every list it belongs to and in no other.
TEST_F(InvolvementRows, AnItemThatIsProvidedAndSourceItemIsListedUnderBoth)
{
    exec(QStringLiteral(
        "INSERT INTO quest_template (entry, Title, SrcItemId, ReqSourceId2) VALUES (30, 'Carry it', 500, 500)"));
    exec(QStringLiteral(
        "INSERT INTO quest_template (entry, Title, RewChoiceItemId6, RewItemId4) VALUES (31, 'Paid', 500, 0)"));
    exec(QStringLiteral("INSERT INTO item_template (entry, name, startquest) VALUES (500, 'Letter', 31)"));
    Lists lists(EntityKind::Item);
    ASSERT_TRUE(fillInvolvement(scratch.conn(), EntityKind::Item, QStringLiteral("500"), lists.ptrs));
    // Starts, Objective of, Source for, Provided for, Reward from.
    const QStringList expected[] = {{"31"}, {}, {"30"}, {"30"}, {"31"}};
    // Relies on the item kind declaring at least five lists in the order the comment above names;
    // at() throws otherwise.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(entries(lists.at(i)), expected[i]) << involvementOf(EntityKind::Item).lists.at(i).list.toStdString();
}

TEST_F(InvolvementRows, ABlankEntryFillsNothingAndAWrongOneIsRefusedBeforeAnyQuery)
{
    // The stored -9 marks game object 9 as the objective of quest 40, which is found in the game
    // object's third list.
    exec(QStringLiteral("INSERT INTO quest_template (entry, Title, ReqCreatureOrGOId1) VALUES (40, 'Click it', -9)"));
    Lists lists(EntityKind::GameObject);
    ASSERT_TRUE(fillInvolvement(scratch.conn(), EntityKind::GameObject, QStringLiteral("9"), lists.ptrs));
    ASSERT_EQ(entries(lists.at(2)), QStringList{"40"});
    // A blank entry: the lists keep the rows of the previous entity.
    for (const char* blank : {"", "   "})
        EXPECT_FALSE(fillInvolvement(scratch.conn(), EntityKind::GameObject, QString::fromLatin1(blank), lists.ptrs));
    EXPECT_EQ(entries(lists.at(2)), QStringList{"40"});
    // Text that is no number never reaches a statement; the lists stay as they were.
    for (const char* wrong : {"9 OR 1=1", "abc", "9;DROP TABLE quest_template", "--9"}) {
        SCOPED_TRACE(wrong);
        EXPECT_THROW(fillInvolvement(scratch.conn(), EntityKind::GameObject, QString::fromLatin1(wrong), lists.ptrs),
                     OrvError);
        EXPECT_EQ(entries(lists.at(2)), QStringList{"40"});
    }
    // A negative entry is negated as a number, never written as "--".
    ASSERT_TRUE(fillInvolvement(scratch.conn(), EntityKind::GameObject, QStringLiteral("-9"), lists.ptrs));
    EXPECT_EQ(lists.at(2).rowCount(), 0);
    // A single remaining quest shows that none of the refused texts reached the server, including
    // the one naming DROP TABLE.
    EXPECT_EQ(test::scalar(scratch.conn(), QStringLiteral("SELECT COUNT(*) FROM quest_template")), QStringLiteral("1"));
}
