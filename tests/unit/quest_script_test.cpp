// The pieces of the quest script, the script-command rows, their command hints and the flag
// hint, without a database.
#include "base/OrvError.h"
#include "binding/RowList.h"
#include "editors/kit/FlagHint.h"
#include "editors/kit/ScriptRows.h"
#include "editors/quest/QuestScript.h"
#include <gtest/gtest.h>

using namespace orv;

namespace {

void fill(binding::RowList& list, const QList<QStringList>& rows)
{
    // Rows may be shorter than the list's column count, as the two-cell rows below show.
    for (const QStringList& r : rows)
        list.appendRow(r);
}

} // namespace

TEST(QuestScriptPieces, GiversTakersAreaTriggerAndDelete)
{
    binding::RowList givers(4);
    // The piece always starts by clearing both relation tables and any item StartQuest set to this
    // quest. Then each row adds lines by its kind. A creature gets a relation plus npcflag bit 2,
    // a gameobject gets only a relation, and an item gets startquest set. The unknown kind "npc"
    // adds nothing, and cells after the id are ignored.
    fill(givers,
         {{"creature", "10", "Guard", "2"}, {"creature", "11"}, {"gameobject", "5"}, {"item", "500"}, {"npc", "9"}});
    EXPECT_EQ(quest::giversPiece("42", givers),
              "DELETE FROM `creature_questrelation` WHERE `quest` = 42;\r\n"
              "DELETE FROM `gameobject_questrelation` WHERE `quest` = 42;\r\n"
              "UPDATE `item_template` SET `StartQuest`=0 WHERE `StartQuest` = 42;\r\n"
              "INSERT INTO `creature_questrelation` (`id`, `quest`) VALUES (10, 42);\r\n"
              "UPDATE `creature_template` SET `npcflag`=`npcflag`|2 WHERE `entry` = 10;\r\n"
              "INSERT INTO `creature_questrelation` (`id`, `quest`) VALUES (11, 42);\r\n"
              "UPDATE `creature_template` SET `npcflag`=`npcflag`|2 WHERE `entry` = 11;\r\n"
              "INSERT INTO `gameobject_questrelation` (`id`, `quest`) VALUES (5, 42);\r\n"
              "UPDATE `item_template` SET `startquest`=42 WHERE `entry` = 500;\r\n");

    binding::RowList takers(4);
    fill(takers, {{"gameobject", "5"}, {"item", "500"}, {"creature", "10"}});
    // Takers clear no item field, and an item row adds no line at all. The creature flag update
    // writes "`entry`=10" without blanks, unlike the givers piece, and the expected text must
    // match exactly.
    EXPECT_EQ(quest::takersPiece("42", takers),
              "DELETE FROM `creature_involvedrelation` WHERE `quest` = 42;\r\n"
              "DELETE FROM `gameobject_involvedrelation` WHERE `quest` = 42;\r\n"
              "INSERT INTO `gameobject_involvedrelation` (`id`, `quest`) VALUES (5, 42);\r\n"
              "INSERT INTO `creature_involvedrelation` (`id`, `quest`) VALUES (10, 42);\r\n"
              "UPDATE `creature_template` SET `npcflag`=`npcflag`|2 WHERE `entry`=10;\r\n");

    // An empty trigger id gives no piece at all, not even the delete.
    EXPECT_EQ(quest::areaTriggerPiece("", "42"), "");
    EXPECT_EQ(quest::areaTriggerPiece("178", "42"),
              "DELETE FROM `areatrigger_involvedrelation` WHERE `quest` = 42;\r\n"
              "INSERT INTO `areatrigger_involvedrelation` (`id`, `quest`) VALUES (178, 42);\r\n");
    EXPECT_EQ(quest::questDeleteScript("42"),
              "DELETE FROM `quest_template` WHERE (`entry`=42);\r\n"
              "DELETE FROM `creature_questrelation` WHERE (`quest`=42);\r\n"
              "DELETE FROM `gameobject_questrelation` WHERE (`quest`=42);\r\n"
              "DELETE FROM `creature_involvedrelation` WHERE (`quest`=42);\r\n"
              "DELETE FROM `gameobject_involvedrelation` WHERE (`quest`=42);\r\n"
              "DELETE FROM `areatrigger_involvedrelation` WHERE (`quest`=42);\r\n");

    // Typed text never becomes SQL: an entry or id that is no number is refused.
    binding::RowList injected(4);
    fill(injected, {{"creature", "1); DELETE FROM `creature_template`; --"}});
    EXPECT_THROW(quest::giversPiece("42", injected), OrvError);
    EXPECT_THROW(quest::takersPiece("42 OR 1=1", takers), OrvError);
    EXPECT_THROW(quest::areaTriggerPiece("1;", "42"), OrvError);
    EXPECT_THROW(quest::questDeleteScript("42) OR (1=1"), OrvError);
}

TEST(ScriptRows, WholeIdScript)
{
    binding::RowList rows(13);
    // With no rows the piece is empty, so not even the delete is written.
    EXPECT_EQ(editors::scriptRowsScript("quest_start_scripts", rows, "7"), "") << "no rows: no piece";

    fill(rows,
         {{"7", "0", "0", "0", "0", "0", "0", "0", "O'Neil", "0", "0", "0", "0"},
          {"7", "1000", "3", "0", "500", "0", "0", "0", "", "-8913.23", "554.633", "93.7944", "3.14"},
          {"8", "0", "0", "0", "0", "0", "0", "0", "C:\\path\\", "0", "0", "0", "0"}});
    // The text column is quoted. A single quote is doubled ('O''Neil') and each backslash is
    // doubled too, while the number columns are written as typed ("-8913.23"). Rows are joined by
    // ",\r\n" and the last ends with ";\r\n".
    EXPECT_EQ(editors::scriptRowsScript("quest_start_scripts", rows, "7"),
              "DELETE FROM `quest_start_scripts` WHERE `id`=7;\r\n"
              "INSERT INTO `quest_start_scripts` (`id`, `delay`, `command`, `datalong`, `datalong2`, `datalong3`, "
              "`datalong4`, `data_flags`,`dataint`, `x`, `y`, `z`, `o`) VALUES \r\n"
              "(7, 0, 0, 0, 0, 0, 0, 0, 'O''Neil', 0, 0, 0, 0),\r\n"
              "(7, 1000, 3, 0, 500, 0, 0, 0, '', -8913.23, 554.633, 93.7944, 3.14),\r\n"
              "(8, 0, 0, 0, 0, 0, 0, 0, 'C:\\\\path\\\\', 0, 0, 0, 0);\r\n");

    binding::RowList bad(13);
    // The last number column holds SQL text, so the whole script is refused rather than written
    // without that row.
    fill(bad, {{"7", "0", "0", "0", "0", "0", "0", "0", "", "0", "0", "0", "0); DROP TABLE x; --"}});
    EXPECT_THROW(editors::scriptRowsScript("quest_end_scripts", bad, "7"), OrvError);
    EXPECT_THROW(editors::scriptRowsScript("quest_end_scripts", rows, "7; --"), OrvError);
    binding::RowList empty(13);
    // An empty cell list makes a row whose every column is empty, and that row is refused.
    empty.appendRow({});
    EXPECT_THROW(editors::scriptRowsScript("quest_end_scripts", empty, "7"), OrvError)
        << "a row added from empty editors cannot be written";
}

TEST(ScriptRows, CommandHints)
{
    // commandHints gives (column, hint) pairs. The lambda returns "<unchanged>" for a column with
    // no pair, which keeps a missing entry apart from an empty hint.
    auto hintOf = [](int command, const QString& column) {
        for (const auto& [c, h] : editors::commandHints(command))
            if (c == column)
                return h;
        return QStringLiteral("<unchanged>");
    };
    EXPECT_EQ(hintOf(0, "dataint"), "text to say");
    EXPECT_EQ(hintOf(1, "datalong"), "emote id from dbc");
    EXPECT_EQ(hintOf(3, "x"), "destination coord x");
    EXPECT_EQ(hintOf(3, "datalong2"), "transitTime");
    EXPECT_EQ(hintOf(6, "datalong"), "map id");
    EXPECT_EQ(hintOf(10, "datalong2"), "lifetime of creature (in ms)");
    EXPECT_EQ(hintOf(10, "o"), "orientation");
    EXPECT_EQ(hintOf(3, "datalong3"), "<unchanged>") << "datalong3, datalong4, data_flags keep their hints";
    // These commands, including the negative -1, have no hints at all.
    for (int command : {7, 8, 9, 11, -1})
        EXPECT_TRUE(editors::commandHints(command).isEmpty()) << command;
}

TEST(FlagHint, HexadecimalGroups)
{
    // The decimal text is shown as 16-bit hex groups, with at least two groups. 4294967551 is
    // 0x1000000FF, so it needs a third group. -1 gives four groups of FFFF, which is its 64-bit
    // two's-complement form. Text that is not a whole number, including "12.5", gives no hint.
    const struct {
        const char* text;
        const char* hint;
    } cases[] = {
        {"255", "0x0000 0x00FF"},
        {"0", "0x0000 0x0000"},
        {"2147483648", "0x8000 0x0000"},
        {"4294967551", "0x0001 0x0000 0x00FF"}, // more than eight digits: no digit is dropped
        {"-1", "0xFFFF 0xFFFF 0xFFFF 0xFFFF"},
        {"abc", ""},
        {"", ""},
        {"12.5", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editors::flagHint(c.text), QString::fromLatin1(c.hint)) << c.text;
}
