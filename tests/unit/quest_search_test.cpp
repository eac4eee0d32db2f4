// The quest search's clause, filter by filter and in combination, the quester references and
// their sub-queries.
#include "base/OrvError.h"
#include "editors/quest/QuestSearch.h"
#include <gtest/gtest.h>

using namespace orv::quest;

namespace {

// One table row: a label shown on failure, the filter to translate, and the exact clause expected.
// An empty clause means no WHERE is produced at all.
struct ClauseCase {
    const char* what;
    QuestSearchFilter filter;
    const char* clause;
};

// Starts from a default-constructed filter and lets the lambda set only the fields a case needs.
// Every other field keeps its default: flagsExact stays true and the locale column comes out as
// title_loc1.
QuestSearchFilter make(std::function<void(QuestSearchFilter&)> set)
{
    QuestSearchFilter f;
    set(f);
    return f;
}

} // namespace

TEST(QuestSearchClause, EachFilterAndCombination)
{
    // Whole clause texts are compared, so spacing, quoting and order all count. "it's a trap"
    // becomes '%it\'s%a%trap%': each blank turns into %, the quote gets a backslash, and the text
    // is wrapped in %. A trailing blank therefore adds a second % at the end. Each typed backslash
    // appears as four in the clause text.
    const ClauseCase cases[] = {
        {"nothing set", make([](auto&) {}), ""},
        {"range", make([](auto& f) { f.entry = "100-200"; }), "WHERE (qt.`entry` >= 100) AND (qt.`entry` <= 200)"},
        {"range with blanks, written from its numbers", make([](auto& f) { f.entry = " 100 - 200"; }),
         "WHERE (qt.`entry` >= 100) AND (qt.`entry` <= 200)"},
        {"list", make([](auto& f) { f.entry = "5,7,9"; }), "WHERE (qt.`entry` in (5,7,9))"},
        {"list with blanks and a sign", make([](auto& f) { f.entry = "5, +7 ,9"; }), "WHERE (qt.`entry` in (5,7,9))"},
        {"single entry", make([](auto& f) { f.entry = "42"; }), "WHERE (qt.`entry` in (42))"},
        {"title alone: no blank before OR", make([](auto& f) { f.title = "it's a trap"; }),
         "WHERE ((qt.`title` LIKE '%it\\'s%a%trap%')OR (lq.title_loc1 LIKE '%it\\'s%a%trap%'))"},
        {"title after entry, other locale", make([](auto& f) {
             // With an entry filter present, the title part follows after " AND ", and
             // localeSuffix picks which lq title column is searched.
             f.entry = "42";
             f.title = "x";
             f.localeSuffix = "_loc3";
         }),
         "WHERE (qt.`entry` in (42)) AND ((qt.`title` LIKE '%x%') OR (lq.title_loc3 LIKE '%x%'))"},
        {"a typed backslash matches a backslash and cannot end the literal",
         make([](auto& f) { f.title = "C:\\Games\\"; }),
         "WHERE ((qt.`title` LIKE '%C:\\\\\\\\Games\\\\\\\\%')OR (lq.title_loc1 LIKE '%C:\\\\\\\\Games\\\\\\\\%'))"},
        {"quote and comment stay inside the literal", make([](auto& f) { f.title = "x') OR 1=1 -- "; }),
         "WHERE ((qt.`title` LIKE '%x\\')%OR%1=1%--%%')OR (lq.title_loc1 LIKE '%x\\')%OR%1=1%--%%'))"},
        {"giver and taker", make([](auto& f) {
             // Giver and taker ids each become their own IN list on qt.entry, joined by AND. The
             // id 11 shared by both lists is not merged.
             f.giverIds = "10,11";
             f.takerIds = "11,12";
         }),
         "WHERE (qt.`entry` IN (10,11)) AND (qt.`entry` IN (11,12))"},
        {"taker alone", make([](auto& f) { f.takerIds = "7"; }), "WHERE (qt.`entry` IN (7))"},
        {"zone or sort as typed", make([](auto& f) { f.zoneOrSort = "-284"; }), "WHERE (qt.`zoneorsort`=-284)"},
        {"flags exact", make([](auto& f) { f.questFlags = "8"; }), "WHERE (qt.`QuestFlags`=8)"},
        {"flags contained", make([](auto& f) {
             // flagsExact false swaps the equality test for a bitmask test that keeps rows having
             // all the given bits.
             f.questFlags = "8";
             f.flagsExact = false;
         }),
         "WHERE (qt.`QuestFlags` & 8 = 8)"},
        {"flags contained after zone", make([](auto& f) {
             f.zoneOrSort = "12";
             f.questFlags = "8";
             f.flagsExact = false;
         }),
         "WHERE (qt.`zoneorsort`=12) AND (qt.`QuestFlags` & 8 = 8)"},
        {"previous quest 0 is a filter", make([](auto& f) { f.prevQuestId = "0"; }), "WHERE (qt.`PrevQuestId`=0)"},
        {"previous quest -1 is none", make([](auto& f) { f.prevQuestId = "-1"; }), ""},
        {"previous quest not a number is none", make([](auto& f) { f.prevQuestId = "abc"; }), ""},
        {"next after previous", make([](auto& f) {
             // The leading blank of " 7" is dropped. For the previous quest, "0" is a real filter
             // while "-1" and non-numbers add nothing.
             f.prevQuestId = "3";
             f.nextQuestId = " 7";
         }),
         "WHERE (qt.`PrevQuestId`=3) AND (qt.`NextQuestId`=7)"},
        {"every filter in its order", make([](auto& f) {
             // The fields are set in reverse order, yet the clause follows a fixed order: entry,
             // title, giver, taker, zone, flags, previous, next.
             f.nextQuestId = "6";
             f.prevQuestId = "5";
             f.questFlags = "4";
             f.zoneOrSort = "3";
             f.takerIds = "2";
             f.giverIds = "1";
             f.title = "t";
             f.entry = "1-9";
         }),
         "WHERE (qt.`entry` >= 1) AND (qt.`entry` <= 9) AND ((qt.`title` LIKE '%t%') OR (lq.title_loc1 LIKE '%t%'))"
         " AND (qt.`entry` IN (1)) AND (qt.`entry` IN (2)) AND (qt.`zoneorsort`=3) AND (qt.`QuestFlags`=4)"
         " AND (qt.`PrevQuestId`=5) AND (qt.`NextQuestId`=6)"},
    };
    // Each case streams its label, so a failing row can be told from the others.
    for (const ClauseCase& c : cases)
        EXPECT_EQ(questSearchClause(c.filter), QString::fromUtf8(c.clause)) << c.what;
    // The clause is appended to a fixed select that names quest_template qt and locales_quest lq.
    // That is why every clause refers to qt. and lq. columns.
    EXPECT_EQ(questSearchStatement("WHERE x"),
              "SELECT * FROM quest_template qt LEFT OUTER JOIN locales_quest lq ON qt.entry=lq.entry WHERE x");
}

// Malformed numeric input throws OrvError instead of producing SQL, and the message begins with
// the field's label and a colon.
TEST(QuestSearchClause, NumericFiltersThatAreNoNumbersAreRefusedNamingTheField)
{
    struct Case {
        const char* what;
        QuestSearchFilter filter;
        const char* field;
    };
    // "-5-9" counts as a range whose first end is empty, so it is refused rather than read as
    // starting at -5. The twenty-digit entry overflows and is refused too, as are hex and negative
    // flags.
    const Case cases[] = {
        {"injection in the id list", make([](auto& f) { f.entry = "0) OR (1=1"; }), "QuestId"},
        {"empty range end", make([](auto& f) { f.entry = "-5-9"; }), "QuestId"},
        {"range end not a number", make([](auto& f) { f.entry = "1-9 OR 1=1"; }), "QuestId"},
        {"empty list item", make([](auto& f) { f.entry = "5,,7"; }), "QuestId"},
        {"a word", make([](auto& f) { f.entry = "abc"; }), "QuestId"},
        {"too large", make([](auto& f) { f.entry = "99999999999999999999"; }), "QuestId"},
        {"zone with a clause", make([](auto& f) { f.zoneOrSort = "1 OR 1=1"; }), "Zone Or Sort"},
        {"hex flags", make([](auto& f) { f.questFlags = "0x8"; }), "QuestFlags"},
        {"negative flags", make([](auto& f) { f.questFlags = "-8"; }), "QuestFlags"},
        {"flags with a clause", make([](auto& f) {
             f.questFlags = "8) OR (1=1";
             f.flagsExact = false;
         }),
         "QuestFlags"},
        {"giver ids not numbers", make([](auto& f) { f.giverIds = "1,x"; }), "Quest Giver"},
        {"taker ids as a range", make([](auto& f) { f.takerIds = "1-9"; }), "Quest Taker"},
    };
    // Each case must throw. Reaching ADD_FAILURE means a clause was built, and its text is
    // printed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const QString clause = questSearchClause(c.filter);
            ADD_FAILURE() << "accepted: " << clause.toStdString();
        } catch (const orv::OrvError& e) {
            // Only the field prefix is fixed; the rest of the message is free.
            EXPECT_TRUE(e.text().startsWith(QString::fromLatin1(c.field) + QLatin1Char(':'))) << e.text().toStdString();
        }
    }
    // The quester id of a reference is checked before any query is built.
    for (const char* ref : {"item,5,6", "creature,1) OR (1=1", "gameobject,"}) {
        // An extra part, text after the id, or an empty id throws here, unlike an unknown kind,
        // which yields no query in the next test.
        SCOPED_TRACE(ref);
        EXPECT_THROW(questerQuery(QuesterRole::Giver, orv::dialogs::splitQuesterReference(ref)), orv::OrvError);
    }
}

TEST(QuestSearchClause, QuesterReferencesAndTheirQueries)
{
    // Kind and id are joined with a comma, the form splitQuesterReference takes apart.
    EXPECT_EQ(questerRefText("gameobject", "77"), "gameobject,77");

    struct Case {
        QuesterRole role;
        const char* ref;
        const char* sql;
    };
    // Givers and takers read different relation tables, and items count only as givers, through
    // item_template's startquest keyed by entry. A taker item, an unknown or capitalised kind, or
    // a reference without a kind gives nullopt without throwing.
    const Case cases[] = {
        {QuesterRole::Giver, "creature,1234", "SELECT `quest` FROM `creature_questrelation` WHERE (`id`=1234)"},
        {QuesterRole::Giver, "gameobject,5", "SELECT `quest` FROM `gameobject_questrelation` WHERE (`id`=5)"},
        {QuesterRole::Giver, "item,500", "SELECT `startquest` FROM `item_template` WHERE (`entry`=500)"},
        {QuesterRole::Taker, "creature,1234", "SELECT `quest` FROM `creature_involvedrelation` WHERE (`id`=1234)"},
        {QuesterRole::Taker, "gameobject,5", "SELECT `quest` FROM `gameobject_involvedrelation` WHERE (`id`=5)"},
        {QuesterRole::Taker, "item,500", nullptr},
        {QuesterRole::Giver, "npc,1", nullptr},
        {QuesterRole::Giver, "Creature,1", nullptr},
        {QuesterRole::Giver, "1234", nullptr},
    };
    for (const Case& c : cases) {
        const auto sql = questerQuery(c.role, orv::dialogs::splitQuesterReference(c.ref));
        if (c.sql) {
            // value_or keeps a missing query comparable, so the failure message shows "none"
            // instead of dereferencing an empty optional.
            EXPECT_EQ(sql.value_or("none"), QString::fromUtf8(c.sql)) << c.ref;
        } else {
            EXPECT_FALSE(sql.has_value()) << c.ref;
        }
    }
}
