// Lookup and flag lists read from CSV files: the line rules, sorting, file-name matching,
// encodings, flag-file errors, the used-spells file and the race names.
#include "base/OrvError.h"
#include "lookup/DBCBuilder.h"
#include "lookup/LookupList.h"
#include "lookup/LookupSettings.h"
#include "lookup/UsedSpells.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv::lookup;

namespace {

class CsvFolder : public ::testing::Test {
protected:
    // Each fatal assertion here ends SetUp before the folder settings are touched, and Google Test
    // then skips the test body, so no test runs against a folder that was never created.
    void SetUp() override
    {
        ASSERT_TRUE(csv.isValid());
        ASSERT_TRUE(dbc.isValid());
        setCsvDirectory(csv.path());
        setDbcDirectory(dbc.path());
    }
    // Only the CSV folder setting is reset here, to an empty string. The DBC folder setting keeps
    // this test's path until some later SetUp replaces it.
    void TearDown() override { setCsvDirectory(QString()); }

    // Writes the bytes exactly as given, with no text-mode line-ending conversion. They go into
    // the CSV folder, or into dir when one is passed. Opening with WriteOnly truncates any earlier
    // file of that name, so each loop iteration below fully replaces the previous case.
    void write(const QString& name, const QByteArray& bytes, QTemporaryDir* dir = nullptr)
    {
        QFile f(QDir((dir ? dir : &csv)->path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The list is seeded with a stale ("old", "row") entry. An expectation that matches exactly
    // therefore also proves that LoadLookupList replaces the list's contents instead of appending
    // to them.
    LookupRows load(const QString& list, bool sorted = false)
    {
        LookupRows rows{{QStringLiteral("old"), QStringLiteral("row")}};
        LoadLookupList(rows, list, sorted);
        return rows;
    }

    QTemporaryDir csv;
    QTemporaryDir dbc;
};

LookupRow row(const char* id, const QString& text)
{
    return {QString::fromUtf8(id), text};
}

} // namespace

TEST_F(CsvFolder, ValueListLines)
{
    // The line is 1200 characters long, but the expected text keeps only 1000, so this case checks
    // that a line's text is cut to its first 1000 characters.
    const QByteArray longText(1200, 'x');
    struct Case {
        QByteArray file;
        LookupRows expected;
    };
    // Only the first semicolon splits the id from the text, so "-7;;" gives the id "-7" and the
    // text ";". A line with no semicolon gets an empty id. CR, LF and CRLF each end one line, so
    // "\r\n\r\n" gives exactly one empty row, not two. A leading UTF-8 BOM is dropped, and an
    // empty file gives an empty list.
    const Case cases[] = {
        {"5;Epic;extra\r\n", {row("5", "Epic;extra")}},
        {"no semicolon\n", {row("", "no semicolon")}},
        {"1;a\r\n\r\n2;b", {row("1", "a"), row("", ""), row("2", "b")}},
        {"1;a\r2;b\n3;c\r\n", {row("1", "a"), row("2", "b"), row("3", "c")}},
        {"-7;;", {row("-7", ";")}},
        {"9;" + longText + "\n", {row("9", QString(1000, QLatin1Char('x')))}},
        // UTF-8 text, and bytes that are not UTF-8 read as Latin-1, also mixed in one line.
        {"1;Caf\xc3\xa9\n2;Caf\xe9\n3;\xc3\xa9t\xe9\n",
         {row("1", u"Caf\u00e9"_qs), row("2", u"Caf\u00e9"_qs), row("3", u"\u00e9t\u00e9"_qs)}},
        {"\xef\xbb\xbf"
         "4;bom",
         {row("4", "bom")}},
        {"", {}},
    };
    for (const Case& c : cases) {
        write(QStringLiteral("ItemQuality.csv"), c.file);
        // Every case rewrites the same ItemQuality.csv. The failure message shows the first 40
        // bytes of that file, which identifies the case.
        EXPECT_EQ(load(QStringLiteral("ItemQuality")), c.expected) << c.file.left(40).toStdString();
    }
}

TEST_F(CsvFolder, FileNamesIgnoreLetterCaseAndMissingFilesGiveEmptyLists)
{
    // The name differs from the list name in the letter case of both the stem and the extension,
    // yet it is still found.
    write(QStringLiteral("itemQUALITY.CSV"), "0;Poor\n");
    EXPECT_EQ(load(QStringLiteral("ItemQuality")), LookupRows{row("0", "Poor")});
    // load seeds a stale row, so this also shows that a missing file clears the list rather than
    // leaving it unchanged.
    EXPECT_TRUE(load(QStringLiteral("ItemBonding")).isEmpty());
}

TEST_F(CsvFolder, SortingByTextIsOrdinalAndByIdNumeric)
{
    write(QStringLiteral("Faction.csv"), "1;b\n2;B\n3;a\n");
    // Ordinal order compares character codes, so "B" (0x42) sorts before "a" (0x61), and "a"
    // before "b". Case is not folded.
    EXPECT_EQ(load(QStringLiteral("Faction"), true), (LookupRows{row("2", "B"), row("3", "a"), row("1", "b")}));

    LookupRows rows{row("10", "a"), row("x", "b"), row("-3", "c"), row("2", "d"), row("", "e")};
    // With false the rows sort by id as numbers, so "10" comes after "2". "x" and "" both fall
    // between -3 and 2, as if they were 0, and here they stay in their input order.
    SortLookupList(rows, false);
    EXPECT_EQ(rows, (LookupRows{row("-3", "c"), row("x", "b"), row("", "e"), row("2", "d"), row("10", "a")}));

    // dir multiplies the result: 1 is ascending and -1 descending. Comparing "2" with "10" gives
    // -1 by id because 2 < 10, but 1 by text because '2' > '1'. "x" against "0" is equal by id,
    // since an id that is no number compares as 0.
    struct Cmp {
        const char* a;
        const char* b;
        int dir;
        int byId;
        int byText;
    };
    const Cmp cmps[] = {
        {"2", "10", 1, -1, 1},
        {"2", "10", -1, 1, -1},
        {"x", "0", 1, 0, 1},
        {"5", "5", -1, 0, 0},
    };
    for (const Cmp& c : cmps) {
        // The same string serves as both id and text, so both comparators see identical values and
        // only the way they compare differs.
        const LookupRow a{QString::fromUtf8(c.a), QString::fromUtf8(c.a)};
        const LookupRow b{QString::fromUtf8(c.b), QString::fromUtf8(c.b)};
        EXPECT_EQ(CompareById(a, b, c.dir), c.byId) << c.a << " " << c.b;
        EXPECT_EQ(CompareByText(a, b, c.dir), c.byText) << c.a << " " << c.b;
    }
}

TEST_F(CsvFolder, ClientDataThatCannotBeReadFallsBackToCsv)
{
    write(QStringLiteral("Faction.csv"), "1;From CSV\n");
    // The file starts with the right magic but is far too short for a header. Opening it fails,
    // and the list is then read from Faction.csv instead.
    write(QStringLiteral("Faction.dbc"), "WDBC but damaged", &dbc);
    EXPECT_EQ(load(QStringLiteral("Faction")), LookupRows{row("1", "From CSV")});
}

TEST_F(CsvFolder, FlagLists)
{
    struct Case {
        QByteArray file;
        bool ok;
        FlagList expected;
        QString error;
    };
    // The value is the text before the first semicolon and must be an integer. Leading blanks and
    // a '+' sign are accepted, but a trailing blank ("5 ") is refused, as is 4294967296, which is
    // 2^32. A blank line or a line without an id reports an empty value. An empty file succeeds
    // and empties the list.
    const Case cases[] = {
        {"1;GOSSIP\r\n2;QUESTGIVER\r\n", true, {{"GOSSIP", 1}, {"QUESTGIVER", 2}}, {}},
        {"  -5;NEG\n+7;Plus;more\n", true, {{"NEG", -5}, {"Plus;more", 7}}, {}},
        {"1;A\nabc;B\n", false, {}, "'abc' is not a valid integer value"},
        {"1;A\n\n2;B\n", false, {}, "'' is not a valid integer value"},
        {"no id here\n", false, {}, "'' is not a valid integer value"},
        {"5 ;A\n", false, {}, "'5 ' is not a valid integer value"},
        {"4294967296;A\n", false, {}, "'4294967296' is not a valid integer value"},
        {"", true, {}, {}},
    };
    for (const Case& c : cases) {
        write(QStringLiteral("NPCFlags.csv"), c.file);
        // The seeded "kept" entry shows two things: a successful load replaces the whole list, and
        // a load that throws leaves the list exactly as it was.
        FlagList list{{"kept", 0}};
        if (c.ok) {
            EXPECT_TRUE(LoadFlagList(list, QStringLiteral("NPCFlags")));
            EXPECT_EQ(list, c.expected) << c.file.toStdString();
        } else {
            // A try/catch is used instead of EXPECT_THROW so the error's text can be compared as
            // well.
            try {
                LoadFlagList(list, QStringLiteral("NPCFlags"));
                ADD_FAILURE() << "no error for " << c.file.toStdString();
            } catch (const orv::OrvError& e) {
                EXPECT_EQ(e.text(), c.error);
            }
            EXPECT_EQ(list, (FlagList{{"kept", 0}}));
        }
    }
    FlagList untouched{{"kept", 0}};
    // A missing flag file returns false instead of throwing, and it leaves the list untouched.
    EXPECT_FALSE(LoadFlagList(untouched, QStringLiteral("QuestFlags")));
    EXPECT_EQ(untouched, (FlagList{{"kept", 0}}));
}

TEST_F(CsvFolder, UsedSpellsFile)
{
    LoadUsedSpells(); // no file: empty set
    EXPECT_EQ(usedSpellCount(), 0);

    // The name "UseSpells.CSV" differs in case and is still found. Lines are taken in order until
    // the first bad one. The error is thrown there, so 133 and -1 are kept but 99 is never read.
    write(QStringLiteral("UseSpells.CSV"), "133\r\n-1\r\n4294967295x\r\n99\r\n");
    try {
        LoadUsedSpells();
        ADD_FAILURE() << "a line that is not a number must be reported";
    } catch (const orv::OrvError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("'4294967295x' is not a valid integer value"));
    }
    EXPECT_TRUE(IsUsedSpell(133));
    // The text "-1" is kept as its 32-bit unsigned form, 4294967295.
    EXPECT_TRUE(IsUsedSpell(0xFFFFFFFFu)); // -1 as a 32-bit id
    EXPECT_FALSE(IsUsedSpell(99));         // after the bad line
    EXPECT_EQ(usedSpellCount(), 2);
}

TEST(RaceName, Masks)
{
    // Each single bit gives one race, and 0 or -1 means both sides. 690 = 2+16+32+128+512, which
    // is exactly the five Horde bits. 1101 = 1+4+8+64+1024, the five Alliance bits. A mix such as
    // 3 (Human and Orc), the unlisted bit 256, or all ten bits together (1791 = 690 + 1101) gives
    // an empty name, not "Both".
    const std::pair<qint64, const char*> cases[] = {
        {0, "Both"},    {-1, "Both"},       {1, "Human"},  {2, "Orc"},     {4, "Dwarf"},      {8, "NightElf"},
        {16, "Undead"}, {32, "Tauren"},     {64, "Gnome"}, {128, "Troll"}, {512, "BloodElf"}, {1024, "Draenei"},
        {690, "Horde"}, {1101, "Alliance"}, {3, ""},       {256, ""},      {1791, ""},
    };
    for (const auto& [mask, name] : cases)
        EXPECT_EQ(GetRaceName(mask), QString::fromUtf8(name)) << mask;
}
