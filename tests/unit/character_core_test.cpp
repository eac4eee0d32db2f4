// The character editor's core rules: the search clause filter by filter, and the data string
// split into labelled fields and joined back — well-formed, real-size and damaged strings.
#include "base/OrvError.h"
#include "editors/character/CharacterData.h"
#include "editors/character/CharacterSearch.h"
#include <gtest/gtest.h>
#include <QSet>

using namespace orv;
using namespace orv::character;

// The clause joins the set filters in guid, account, name order with AND, each in parentheses, and
// an empty filter gives an empty clause. A guid or account is a number, a comma list rewritten
// from its parsed numbers (" 1, +2 " becomes "1,2") or a range "a-b" turned into two bounds. The
// name is matched with LIKE, blanks becoming %, and its quote escaped with a backslash.
TEST(CharacterSearchClause, EachFilterInItsOrderAndRefusedFilters)
{
    struct Case {
        const char* what;
        CharacterSearchFilter filter;
        const char* clause;
    };
    const Case cases[] = {
        {"nothing set", {}, ""},
        {"guid range and account, joined by AND",
         {"1-10", "5", ""},
         "WHERE (`guid` >= 1) AND (`guid` <= 10) AND (`account` in (5))"},
        {"account list alone", {"", "3,4", ""}, "WHERE (`account` in (3,4))"},
        {"name: blanks become wildcards", {"", "", "ar th"}, "WHERE (`name` LIKE '%ar%th%')"},
        {"name after guid, quote escaped", {"7", "", "o'k"}, "WHERE (`guid` in (7)) AND (`name` LIKE '%o\\'k%')"},
        {"guid list written from its numbers", {" 1, +2 ", "", ""}, "WHERE (`guid` in (1,2))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(characterSearchClause(c.filter), QString::fromUtf8(c.clause)) << c.what;
    // The database name is quoted with backticks and an inner backtick doubled. With an empty
    // clause the statement still ends in a space.
    EXPECT_EQ(characterSearchStatement("chars", "WHERE x"), "SELECT * FROM `chars`.`characters` WHERE x");
    EXPECT_EQ(characterSearchStatement("odd`db", ""), "SELECT * FROM `odd``db`.`characters` ");

    // A guid or account that is no number, list or range never reaches the server.
    const CharacterSearchFilter bad[] = {{"1) OR (1=1", "", ""}, {"", "5 OR 1", ""}, {"", "1-x", ""}};
    for (const CharacterSearchFilter& f : bad)
        EXPECT_THROW(characterSearchClause(f), OrvError) << f.guid.toStdString() << f.account.toStdString();
}

namespace {

// A data string of `count` values: value i is i * 7 (so every value is told apart).
QString dataOf(int count)
{
    QString s;
    // Every value is followed by one blank, the last one included, which is the exact form
    // joinData is expected to give back.
    for (int i = 0; i < count; ++i)
        s += QString::number(qint64(i) * 7) + QLatin1Char(' ');
    return s;
}

// Collects the values in field order, without names, in the shape joinData takes.
QStringList valuesOf(const SplitData& d)
{
    QStringList v;
    for (const DataField& f : d.fields)
        v << f.value;
    return v;
}

} // namespace

// 309 pairs over 305 distinct indices means some indices carry several names, and the named checks
// fix which one fieldName returns for them. fieldName gives empty text for an index in a gap (238,
// 1400), past the last entry (1436) and for -1.
TEST(CharacterDataNames, TheTableOfTheServerGeneration)
{
    const auto& table = fieldNameTable();
    EXPECT_EQ(table.size(), 309);
    QSet<int> indices;
    int previous = -1;
    // Equal neighbours are allowed because an index may repeat with another name.
    for (const auto& [index, name] : table) {
        EXPECT_GE(index, previous) << name.toStdString() << ": the table is in ascending index order";
        previous = index;
        indices.insert(index);
    }
    EXPECT_EQ(indices.size(), 305);
    EXPECT_EQ(table.last().first, 1435);
    const struct {
        int index;
        const char* name;
    } named[] = {
        {0, "UNIT_FIELD_GUID"},
        {37, "UNIT_VIRTUAL_ITEM_SLOT_DISPLAY"},
        {179, "UNIT_FIELD_RESISTANCES"},
        {211, "UNIT_FIELD_POWER_COST_MODIFIER"},
        {226, "PLAYER_DUEL_ARBITER"}, // after UNIT_END
        {235, "PLAYER_GUILD_TIMESTAMP"},
        {236, "PLAYER_QUEST_LOG_1_1"},
        {237, "PLAYER_QUEST_LOG_1_2"},
        {238, ""},
        {239, "PLAYER_QUEST_LOG_2_1"},
        {309, "PLAYER_QUEST_LOG_25_2"},
        {310, ""},
        {311, "PLAYER_VISIBLE_ITEM_1_CREATOR"},
        {312, ""},
        {313, "PLAYER_VISIBLE_ITEM_1_0"},
        {325, "PLAYER_VISIBLE_ITEM_1_PROPERTIES"},
        {326, "PLAYER_VISIBLE_ITEM_1_PAD"},
        {614, "PLAYER_VISIBLE_ITEM_19_PAD"},
        {615, "PLAYER_CHOSEN_TITLE"},
        {858, "PLAYER_SKILL_INFO_1_1"},
        {1259, "PLAYER_EXPLORED_ZONES_1"},
        {1324, "PLAYER_FIELD_COINAGE"},
        {1382, "PLAYER_FIELD_ALL_WEAPONS_SKILL_RATING"}, // the second of its names
        {1399, "PLAYER_FIELD_MELEE_HASTE_RATING"},
        {1400, ""},
        {1405, "PLAYER_FIELD_ARENA_TEAM_ID_2v2"}, // the last of three
        {1425, "PLAYER_FIELD_DAILY_QUESTS_1"},
        {1435, "PLAYER_FIELD_PADDING"},
        {1436, ""},
        {-1, ""},
    };
    for (const auto& n : named)
        EXPECT_EQ(fieldName(n.index), QString::fromLatin1(n.name)) << n.index;
}

// Field i holds i*7, so field 1324 holds 1324*7 = 9268, and field 238 falls in a gap of the table
// and has an empty name. Joining the untouched values reproduces the input exactly, trailing blank
// included.
TEST(CharacterDataSplit, RealSizeStringKeepsItsValuesAndNamesTheirRows)
{
    const QString data = dataOf(kPlayerFieldCount);
    const SplitData split = splitData(data);
    ASSERT_EQ(split.fields.size(), kPlayerFieldCount);
    EXPECT_TRUE(split.problems.isEmpty()) << split.problems.join('\n').toStdString();
    EXPECT_EQ(split.fields.at(0).name, "UNIT_FIELD_GUID");
    EXPECT_EQ(split.fields.at(1324).name, "PLAYER_FIELD_COINAGE");
    EXPECT_EQ(split.fields.at(1324).value, "9268");
    EXPECT_EQ(split.fields.at(1405).name, "PLAYER_FIELD_ARENA_TEAM_ID_2v2");
    EXPECT_EQ(split.fields.at(238).name, "");
    EXPECT_EQ(joinData(valuesOf(split)), data) << "an untouched string comes back as it was";

    // One value edited changes that value only.
    QStringList values = valuesOf(split);
    values[1324] = "1000";
    // SkipEmptyParts drops the empty piece after the trailing blank, so the count matches
    // kPlayerFieldCount again and every other value can be compared with i*7.
    const QStringList back = joinData(values).split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(back.size(), kPlayerFieldCount);
    for (int i = 0; i < kPlayerFieldCount; ++i)
        EXPECT_EQ(back.at(i), i == 1324 ? QStringLiteral("1000") : QString::number(i * 7)) << i;
}

// splitData keeps every value it finds, however many, and reports problems as text instead of
// throwing. For example, "1 0 25 " gives 3 fields and a problem naming both 3 and 1436. joinData
// throws OrvError instead, once a value is not a whole number in range.
TEST(CharacterDataSplit, DamagedStringsAreNamedAndNeverTruncatedOrPadded)
{
    struct Case {
        const char* what;
        QString data;
        int fields;
        QStringList problemsContain;
    };
    QString tooLong = dataOf(kPlayerFieldCount + 2);
    QString nonNumeric = dataOf(kPlayerFieldCount);
    // With blanks on both sides, " 9268 " matches only field 1324, so exactly that field becomes
    // "92x8".
    nonNumeric.replace(QStringLiteral(" 9268 "), QStringLiteral(" 92x8 "));
    QString outOfRange = dataOf(kPlayerFieldCount);
    // " 7 " matches only field 1, since field 0 is "0" and every other value is a larger multiple
    // of 7. 4294967296 is one past the unsigned 32-bit range.
    outOfRange.replace(QStringLiteral(" 7 "), QStringLiteral(" 4294967296 "));
    QString signedLow = dataOf(kPlayerFieldCount);
    // -2147483648 must be accepted, so the accepted range reaches down to the lowest signed 32-bit
    // value.
    signedLow.replace(QStringLiteral(" 7 "), QStringLiteral(" -2147483648 "));
    const Case cases[] = {
        {"three values", QStringLiteral("1 0 25 "), 3, {"holds 3 values", "has 1436"}},
        {"runs of blanks separate, no value lost", QStringLiteral("5  6 "), 2, {"holds 2 values"}},
        {"two values too many", tooLong, kPlayerFieldCount + 2, {"holds 1438 values"}},
        {"not a number, named with its field",
         nonNumeric,
         kPlayerFieldCount,
         {"field 1324 (PLAYER_FIELD_COINAGE)", "'92x8' is not a whole number"}},
        {"beyond 32 bits", outOfRange, kPlayerFieldCount, {"field 1: 4294967296 is outside the range"}},
        {"the lowest signed value is a value", signedLow, kPlayerFieldCount, {}},
        {"empty", QString(), 0, {"holds 0 values"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SplitData split = splitData(c.data);
        EXPECT_EQ(split.fields.size(), c.fields);
        const QString problems = split.problems.join('\n');
        if (c.problemsContain.isEmpty()) {
            EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
        }
        for (const QString& p : c.problemsContain)
            EXPECT_TRUE(problems.contains(p)) << problems.toStdString();
        // Names go on the rows that exist, and only there.
        if (c.fields > 0) {
            EXPECT_EQ(split.fields.at(0).name, "UNIT_FIELD_GUID");
        }
        // Well-formed values come back exactly, whatever their number; a bad one is refused.
        const bool wellFormed = !problems.contains("number") && !problems.contains("range");
        if (wellFormed) {
            EXPECT_EQ(joinData(valuesOf(split)), c.data.simplified().isEmpty() ? QString() : c.data.simplified() + ' ');
        } else {
            EXPECT_THROW(joinData(valuesOf(split)), OrvError);
        }
    }

    // A value edited into something that cannot be written is refused naming its field.
    QStringList values = valuesOf(splitData(dataOf(kPlayerFieldCount)));
    // joinData refuses each edit: empty text, exponent and hex forms, a leading blank, one below
    // the signed 32-bit range, and full-width digits. Its message starts with the field index and
    // the field's name.
    for (const char* bad : {"", "1e3", "0x10", " 5", "-2147483649", "１２"}) {
        SCOPED_TRACE(bad);
        QStringList edited = values;
        edited[1324] = QString::fromUtf8(bad);
        try {
            joinData(edited);
            ADD_FAILURE() << "accepted";
        } catch (const OrvError& e) {
            EXPECT_TRUE(e.text().startsWith("field 1324 (PLAYER_FIELD_COINAGE): ")) << e.text().toStdString();
        }
    }
}
