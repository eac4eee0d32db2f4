// The Other page without widgets: the page text and game event search clauses, the spawn
// statements and scripts of a game event, inverting a spawn's event, and the spawn GUID
// picker's statements. Typed text that is no number never reaches a statement.
#include "base/OrvError.h"
#include "dialogs/SpawnSearch.h"
#include "editors/other/OtherScript.h"
#include "editors/other/OtherSearch.h"
#include <gtest/gtest.h>
#include <functional>

using namespace orv;
using namespace orv::other;

TEST(OtherSearchClause, PageTextAndGameEventFiltersInTheirOrder)
{
    struct Case {
        const char* what;
        PageTextFilter filter;
        const char* clause;
    };
    // The three filter fields are entry, text and next page. An entry of "a-b" becomes a range and
    // "5, 7" becomes an in-list with the blanks removed. Words in the text are joined with %, and
    // a quote is escaped with a backslash. A next page of -1, or one that is no number, adds no
    // clause, while 0 does. Clauses always come in the order entry, text, next_page and are joined
    // by AND.
    const Case pages[] = {
        {"nothing set", {}, ""},
        {"range", {"10-20", "", ""}, "WHERE (`entry` >= 10) AND (`entry` <= 20)"},
        {"list", {"5, 7", "", ""}, "WHERE (`entry` in (5,7))"},
        {"text with a blank and a quote", {"", "it's a", ""}, "WHERE (`text` LIKE '%it\\'s%a%')"},
        {"next page -1 is none, 0 is a filter", {"", "", "-1"}, ""},
        {"next page 0", {"", "", "0"}, "WHERE (`next_page` = 0)"},
        {"next page no number is none", {"", "", "x"}, ""},
        {"all three", {"3", "b", "4"}, "WHERE (`entry` in (3)) AND (`text` LIKE '%b%') AND (`next_page` = 4)"},
    };
    for (const Case& c : pages)
        EXPECT_EQ(pageTextSearchClause(c.filter), QString::fromUtf8(c.clause)) << c.what;
    // The statement is the fixed SELECT, one blank and then the clause as given.
    EXPECT_EQ(pageTextSearchStatement("WHERE x"), "SELECT * FROM `page_text` WHERE x");

    struct EventCase {
        const char* what;
        GameEventFilter filter;
        const char* clause;
    };
    const EventCase events[] = {
        {"nothing set", {}, ""},
        {"range", {"1-3", ""}, "WHERE (`entry` >= 1) AND (`entry` <= 3)"},
        {"description after entry", {"7", "new year"}, "WHERE (`entry` in (7)) AND (`description` LIKE '%new%year%')"},
        {"a backslash matches itself", {"", "a\\b"}, "WHERE (`description` LIKE '%a\\\\\\\\b%')"},
    };
    for (const EventCase& c : events)
        EXPECT_EQ(gameEventSearchClause(c.filter), QString::fromUtf8(c.clause)) << c.what;
    // An empty clause still leaves the trailing blank after the table name.
    EXPECT_EQ(gameEventSearchStatement(""), "SELECT * FROM `game_event` ");

    // Entries that are no number, list or range are refused naming the filter.
    for (const char* bad : {"1 OR 1=1", "1-", "abc", "1;DROP TABLE x"}) {
        EXPECT_THROW(pageTextSearchClause({bad, "", ""}), OrvError) << bad;
        EXPECT_THROW(gameEventSearchClause({bad, ""}), OrvError) << bad;
    }
}

TEST(OtherScripts, GameEventSpawnsBothSignsAndRefusedCells)
{
    // abs(`event`) matches a spawn whether its event number is stored positive or negative. The
    // name comes from the template, joined through the spawn's guid.
    EXPECT_EQ(gameEventSpawnStatement(SpawnKind::Creature, "5"),
              "SELECT gec.guid, gec.event, ct.entry, ct.name FROM `game_event_creature` gec LEFT OUTER JOIN creature c "
              "on c.guid = gec.guid LEFT OUTER JOIN creature_template ct on ct.entry = c.id WHERE abs(`event`)=5 "
              "ORDER BY gec.guid");
    // The entry is trimmed, so " 5 " is accepted as 5.
    EXPECT_TRUE(gameEventSpawnStatement(SpawnKind::GameObject, " 5 ")
                    .contains("FROM `game_event_gameobject` gec "
                              "LEFT OUTER JOIN gameobject c"));
    EXPECT_EQ(gameEventDeleteScript("5"),
              "DELETE FROM `game_event` WHERE `entry` = 5;\r\n"
              "DELETE FROM `game_event_creature` WHERE abs(`event`) = 5;\r\n"
              "DELETE FROM `game_event_gameobject` WHERE abs(`event`) = 5;\r\n");

    binding::RowList rows(4);
    // Only the delete is written when there are no rows, so saving an empty list removes every
    // spawn of the event.
    EXPECT_EQ(gameEventSpawnScript(SpawnKind::Creature, "5", rows),
              "DELETE FROM `game_event_creature` WHERE abs(`event`) = 5;\r\n")
        << "an empty list deletes only";
    rows.appendRow({"101", "5", "300", "Wolf"});
    rows.appendRow({"102", "-5", "", ""});
    // Only the first two cells, guid and event, are written, and the name cells are ignored. The
    // rows are joined by ",\r\n" and the last one ends with ";". A negative event is kept as
    // typed.
    EXPECT_EQ(gameEventSpawnScript(SpawnKind::GameObject, "5", rows),
              "DELETE FROM `game_event_gameobject` WHERE abs(`event`) = 5;\r\n"
              "INSERT INTO `game_event_gameobject` (`guid`, `event`) VALUES\r\n(101,5),\r\n(102,-5);\r\n");

    // Cells and keys the columns cannot take are refused before a statement holds them.
    struct Bad {
        const char* what;
        QStringList cells;
        QString entry;
    };
    // Each refused case sits just past a column's range. guid must lie in 0..4294967295, event in
    // -32768..32767 (a SMALLINT), and the entry must not exceed 16777215 (a MEDIUMINT UNSIGNED).
    // An empty event cell is refused rather than written as 0.
    const Bad bad[] = {
        {"guid no number", {"1) ,(2", "5"}, "5"},
        {"guid negative", {"-1", "5"}, "5"},
        {"guid beyond INT UNSIGNED", {"4294967296", "5"}, "5"},
        {"event beyond SMALLINT", {"1", "32768"}, "5"},
        {"event empty", {"1", ""}, "5"},
        {"entry no number", {"1", "5"}, "5 OR 1"},
        {"entry beyond MEDIUMINT UNSIGNED", {"1", "5"}, "16777216"},
    };
    for (const Bad& b : bad) {
        binding::RowList one(4);
        one.appendRow(b.cells);
        EXPECT_THROW(gameEventSpawnScript(SpawnKind::Creature, b.entry, one), OrvError) << b.what;
    }
    EXPECT_THROW(gameEventDeleteScript("1;"), OrvError);
    EXPECT_THROW(fishingLootStatement("12 OR 1=1"), OrvError);
    // The entry is trimmed before it is placed in the condition.
    EXPECT_TRUE(fishingLootStatement(" 1519").endsWith("WHERE (flt.`entry`=1519)"));
}

TEST(OtherScripts, InvertingAnEventTwiceGivesItBack)
{
    EXPECT_EQ(invertedEvent("7"), "-7");
    EXPECT_EQ(invertedEvent(invertedEvent("7")), "7");
    // Inverting -32767 gives 32767, the largest value the event column holds. Inverting -32768
    // would need 32768, so it is refused.
    EXPECT_EQ(invertedEvent("-32767"), "32767");
    EXPECT_THROW(invertedEvent("-32768"), OrvError) << "32768 does not fit the event column";
    EXPECT_THROW(invertedEvent("x"), OrvError);
    EXPECT_THROW(invertedEvent(""), OrvError);
}

TEST(OtherScripts, StoredRowsOfTheRecords)
{
    // Unlike the scripts, these return an empty list for an entry that is no number instead of
    // throwing.
    EXPECT_TRUE(pageTextParts("").isEmpty());
    EXPECT_TRUE(gameEventParts("x").isEmpty());
    ASSERT_EQ(gameEventParts("5").size(), 3);
    // There are three parts, and the second selects the event's spawns of either sign.
    EXPECT_EQ(gameEventParts("5").at(1).condition, "abs(`event`) = 5");
    EXPECT_EQ(fishingLootParts("12").at(0).condition, "`entry` = 12");
}

TEST(SpawnSearch, TemplateAndSpawnStatements)
{
    using namespace orv::dialogs;
    // Even with an empty name the LIKE '%%' condition is kept. An empty entry adds no entry
    // condition.
    EXPECT_EQ(spawnTemplateStatement(SpawnTable::Creature, "", ""),
              "SELECT `entry`, `name` FROM `creature_template` WHERE (`name` LIKE '%%')");
    // The entry is trimmed, and the name's blanks become % while the quote is escaped with a
    // backslash.
    EXPECT_EQ(spawnTemplateStatement(SpawnTable::GameObject, " 12 ", "o'k x"),
              "SELECT `entry`, `name` FROM `gameobject_template` WHERE (`entry` = 12) AND (`name` LIKE '%o\\'k%x%')");
    EXPECT_EQ(spawnListStatement(SpawnTable::Creature, "500"),
              "SELECT `guid`, `map`, `position_x`, `position_y`, `position_z` FROM `creature` WHERE `id`=500 "
              "ORDER BY `guid`");
    EXPECT_EQ(spawnTemplateOfGuidStatement(SpawnTable::GameObject, "123456"),
              "SELECT `id` FROM `gameobject` WHERE `guid`=123456");
    // A negative or fractional number is refused as well as plain text, so every id must be a
    // whole number of zero or more.
    for (const char* bad : {"1 OR 1=1", "-1", "1.5", "x"}) {
        EXPECT_THROW(spawnTemplateClause(bad, ""), OrvError) << bad;
        EXPECT_THROW(spawnListStatement(SpawnTable::Creature, bad), OrvError) << bad;
        EXPECT_THROW(spawnTemplateOfGuidStatement(SpawnTable::Creature, bad), OrvError) << bad;
    }
}
