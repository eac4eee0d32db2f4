// The DBC reader and the lists built from client data: header checks against the real file
// size, field and string checks, the locale column and its detection, every composed text,
// the spell list's used-spells filter, name lookups and their fallbacks.
#include "base/OrvError.h"
#include "lookup/DBCBuilder.h"
#include "lookup/DBCFile.h"
#include "lookup/DBCLists.h"
#include "lookup/LookupSettings.h"
#include "lookup/UsedSpells.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace orv::lookup;

namespace {

LookupRow row(const char* id, const char* text)
{
    return {QString::fromUtf8(id), QString::fromUtf8(text)};
}

// Builds only the 20-byte header: the magic "WDBC" followed by four little-endian 32-bit values.
// They are the record count, field count, record size in bytes and string block size. The tests
// append whatever body they need, so the header can claim more or less than the file holds.
QByteArray header(quint32 records, quint32 fields, quint32 recordSize, quint32 strings)
{
    QByteArray h("WDBC");
    for (quint32 v : {records, fields, recordSize, strings}) {
        char b[4];
        qToLittleEndian(v, b);
        h.append(b, 4);
    }
    return h;
}

class ClientData : public ::testing::Test {
protected:
    // Every test starts from locale column 0 with an empty name cache. Otherwise names indexed by
    // an earlier test could answer lookups against a file written in this one.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid() && csv.isValid());
        setDbcDirectory(dir.path());
        setCsvDirectory(csv.path());
        setDbcLocaleIndex(0);
        clearDBCNameCache();
    }
    void TearDown() override
    {
        setCsvDirectory(QString());
        // kDbcLocaleCount is the value that LocaleColumnAndDetection sets to request automatic
        // detection.
        setDbcLocaleIndex(kDbcLocaleCount);
    }

    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void writeRaw(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file with `fields` fields whose records are (id, then pairs of field -> value).
    struct Rec {
        // Field 0 of every record is the id. The pairs then fill the other fields by number.
        quint32 id;
        std::vector<std::pair<quint32, QVariant>> fields;
    };
    // The type held in each QVariant chooses the setter. A QString goes to the string block, a
    // float is stored as a float, and anything else becomes an unsigned integer. The helpers s()
    // and f() exist to pick that type. The file is written as name.dbc into the DBC folder.
    void writeDbc(const QString& name, quint32 fieldCount, const std::vector<Rec>& recs)
    {
        DBCBuilder b(fieldCount);
        for (const Rec& r : recs) {
            const quint32 i = b.addRecord();
            b.setUInt(i, 0, r.id);
            for (const auto& [field, value] : r.fields) {
                if (value.typeId() == QMetaType::QString)
                    b.setString(i, field, value.toString());
                else if (value.typeId() == QMetaType::Float)
                    b.setFloat(i, field, value.toFloat());
                else
                    b.setUInt(i, field, value.toUInt());
            }
        }
        ASSERT_TRUE(b.write(path(name + QStringLiteral(".dbc"))));
    }
    LookupRows list(const QString& name)
    {
        LookupRows rows;
        // Beyond returning the rows, this helper fails the test if client data did not provide the
        // list.
        EXPECT_TRUE(LoadDBCList(rows, name)) << name.toStdString();
        return rows;
    }

    QTemporaryDir dir;
    QTemporaryDir csv;
};

QVariant s(const char* text)
{
    return QString::fromUtf8(text);
}
QVariant f(float v)
{
    return QVariant::fromValue(v);
}

} // namespace

TEST_F(ClientData, HeadersThatDoNotFitTheFileAreRefused)
{
    // This is a valid three-field file with one record. Every other case is cut down from it or
    // given a header that does not match its size.
    DBCBuilder good(3);
    good.setUInt(good.addRecord(), 2, 7);
    const QByteArray valid = good.bytes();
    struct Case {
        const char* what;
        QByteArray bytes;
        bool opens;
    };
    // A header is refused when its claims do not fit the real file. A 19-byte file is one byte
    // short of a header, and header(2, 3, 12, 1) needs 20 + 2*12 + 1 = 45 bytes but gets 33. A
    // record size of 12 is less than 4 bytes for each of 4 fields, and 0x40000001 * 4 needs more
    // than 32 bits. Extra bytes after the string block are accepted, and so are all-zero counts.
    const Case cases[] = {
        {"valid", valid, true},
        {"trailing bytes", valid + QByteArray(9, 'z'), true},
        {"empty file", QByteArray(), false},
        {"short header", valid.left(19), false},
        {"wrong magic", "XDBC" + valid.mid(4), false},
        {"truncated string block", valid.chopped(1), false},
        {"truncated records", header(2, 3, 12, 1) + QByteArray(13, '\0'), false},
        {"record size below 4 x field count", header(1, 4, 12, 1) + QByteArray(13, '\0'), false},
        {"records x size overflows 32 bits", header(0x40000001, 1, 4, 1) + QByteArray(5, '\0'), false},
        {"records x size overflows 64 bits", header(0xFFFFFFFF, 1, 0xFFFFFFFF, 1) + QByteArray(64, '\0'), false},
        {"string block beyond the file", header(1, 1, 4, 0xFFFFFFFF) + QByteArray(5, '\0'), false},
        {"huge field count, no records", header(0, 0x7FFFFFFF, 0xFFFFFFFF, 0), false},
        {"records without fields", header(0xFFFFFFFF, 0, 0, 0), false},
        {"no records at all", header(0, 0, 0, 0), true},
    };
    for (const Case& c : cases) {
        writeRaw(QStringLiteral("x.dbc"), c.bytes);
        TDBCFile dbc;
        EXPECT_EQ(dbc.Open(path(QStringLiteral("x.dbc"))), c.opens) << c.what;
        if (!c.opens) {
            // Every refusal, whatever its cause, reports an error whose text ends the same way.
            EXPECT_TRUE(dbc.lastError().endsWith(QStringLiteral("is not a DBC file"))) << c.what;
        }
    }
    TDBCFile missing;
    // A missing file simply fails to open.
    EXPECT_FALSE(missing.Open(path(QStringLiteral("none.dbc"))));
}

TEST_F(ClientData, FieldAndStringAccessIsChecked)
{
    // Two fields, a string block "\0abc\0": field 1 of record 0 points at "abc", of record 1
    // past the block.
    writeRaw(QStringLiteral("t.dbc"),
             header(2, 2, 8, 5) + QByteArray::fromHex("07000000010000000800000005000000") + QByteArray("\0abc\0", 5));
    TDBCFile dbc;
    ASSERT_TRUE(dbc.Open(path(QStringLiteral("t.dbc"))));
    dbc.setLocalized(false);
    // Reading a field before any SetRecord call throws instead of reading record 0.
    EXPECT_THROW(dbc.GetUInt(0), orv::OrvError); // no current record
    dbc.SetRecord(0);
    EXPECT_EQ(dbc.GetUInt(0), 7u);
    EXPECT_EQ(dbc.GetString(1), QStringLiteral("abc"));
    // Each field takes 4 bytes. An out-of-range field number returns offset 0 here instead of
    // throwing, unlike GetUInt and GetString.
    EXPECT_EQ(dbc.GetFieldOffset(1), 4u);
    EXPECT_EQ(dbc.GetFieldOffset(2), 0u);
    const auto expectIncorrect = [&](auto&& read) {
        try {
            read();
            ADD_FAILURE() << "no error";
        } catch (const orv::OrvError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Incorrect field number"));
        }
    };
    expectIncorrect([&] { dbc.GetUInt(2); });
    expectIncorrect([&] { dbc.GetString(2); });
    // In localized mode GetString reads the field plus the locale index. With index 0 that is the
    // same column, and with index 1 it is column 2, which is outside a two-field file.
    dbc.setLocalized(true); // locale 0 on column 1 is still column 1
    EXPECT_EQ(dbc.GetString(1), QStringLiteral("abc"));
    setDbcLocaleIndex(1); // column 2 does not exist
    expectIncorrect([&] { dbc.GetString(1); });
    dbc.SetRecord(1);
    dbc.setLocalized(false);
    expectIncorrect([&] { dbc.GetString(1); }); // offset 5 is past the 5-byte block
    // There are only two records, so record 2 is out of range.
    EXPECT_THROW(dbc.SetRecord(2), orv::OrvError);
}

TEST_F(ClientData, LocaleColumnAndDetection)
{
    // AreaTable: name at 11 + locale. Record 1 has only locale 2, record 2 only locale 8.
    writeDbc(QStringLiteral("AreaTable"), 30, {{1, {{13, s("Zone de test")}}}, {2, {{19, s("Testzone")}}}});
    setDbcLocaleIndex(2);
    // The text sits at column 11 + 2, which is 13. Record 2 has no text in that column, and the
    // expected list leaves it out, so records with empty text are not listed.
    EXPECT_EQ(list(QStringLiteral("AreaTable")), LookupRows{row("1", "Zone de test")});

    // Automatic detection: the first record with text fixes the locale column for every later
    // read, here column 11 + 2; record 2's text at locale 8 is then not seen.
    setDbcLocaleIndex(kDbcLocaleCount);
    EXPECT_EQ(list(QStringLiteral("AreaTable")), LookupRows{row("1", "Zone de test")});
    EXPECT_EQ(dbcLocaleIndex(), 2u);

    // Nothing anywhere: the index stays undetected.
    writeDbc(QStringLiteral("AreaTable"), 30, {{5, {}}});
    setDbcLocaleIndex(40);
    EXPECT_TRUE(list(QStringLiteral("AreaTable")).isEmpty());
    EXPECT_EQ(dbcLocaleIndex(), 40u);

    // Emotes are not localized: column 1 as is, and the detection does not happen.
    writeDbc(QStringLiteral("Emotes"), 20, {{10, {{1, s("ONESHOT_TALK")}, {9, s("other")}}}});
    EXPECT_EQ(list(QStringLiteral("Emotes")), LookupRows{row("10", "ONESHOT_TALK")});
    EXPECT_EQ(dbcLocaleIndex(), 40u);
    setDbcLocaleIndex(kDbcLocaleCount);
    // Record 5 has no text in any column, so this lookup returns an empty name.
    EXPECT_EQ(GetDBCName(QStringLiteral("AreaTable"), 5, 11), QString());
    writeDbc(QStringLiteral("QuestSort"), 20, {{61, {{1 + 8, s("Warlock")}}}});
    // A negative value names a QuestSort entry, here 61. Its text at column 1 + 8 is the first
    // text found, so detection settles on locale 8.
    EXPECT_EQ(GetZoneOrSortName(-61), QStringLiteral("Warlock"));
    EXPECT_EQ(dbcLocaleIndex(), 8u);
}

TEST_F(ClientData, ComposedTexts)
{
    // Id 0 appears twice in Map, and the AreaTable names below use "Eastern Kingdoms", so the
    // first record with an id is the one used.
    writeDbc(QStringLiteral("Map"), 25, {{0, {{4, s("Eastern Kingdoms")}}}, {1, {}}, {0, {{4, s("second")}}}});
    // Field 1 is the map, field 2 the parent area and field 11 the name. An area's text is the map
    // name, then the parent's name, then its own name, joined by " - ". Area 99 shows only its own
    // name because map 1 has no name and parent 555 does not exist. Area 100 has no name and is
    // left out.
    writeDbc(QStringLiteral("AreaTable"), 30,
             {{12, {{1, 0u}, {2, 0u}, {11, s("Elwynn Forest")}}},
              {87, {{1, 0u}, {2, 12u}, {11, s("Goldshire")}}},
              {99, {{1, 1u}, {2, 555u}, {11, s("Nameless map")}}},
              {100, {{1, 1u}, {2, 0u}}}});
    EXPECT_EQ(list(QStringLiteral("AreaTable")),
              (LookupRows{row("12", "Eastern Kingdoms - Elwynn Forest"),
                          row("87", "Eastern Kingdoms - Elwynn Forest - Goldshire"), row("99", "Nameless map")}));

    // Field 1 is the map and fields 2 to 4 are the coordinates, printed with three decimals, so
    // 0.0005f prints as 0.001. A map that does not exist is shown as "< unknown map 999>" instead.
    writeDbc(QStringLiteral("AreaTrigger"), 6,
             {{1, {{1, 999u}, {2, f(1)}, {3, f(2.5)}, {4, f(-3)}}}, {2, {{1, 0u}, {2, f(0.0005f)}}}});
    EXPECT_EQ(list(QStringLiteral("AreaTrigger")),
              (LookupRows{row("1", "< unknown map 999> (1.000, 2.500, -3.000)"),
                          row("2", "Eastern Kingdoms (0.001, 0.000, 0.000)")}));

    writeDbc(QStringLiteral("Faction"), 40, {{72, {{23, s("Stormwind")}}}});
    // Field 1 of FactionTemplate points at a Faction record, whose name is read from column 23. An
    // id with no Faction record shows a "< unknown faction 5>" text.
    writeDbc(QStringLiteral("FactionTemplate"), 14, {{11, {{1, 72u}}}, {12, {{1, 5u}}}});
    EXPECT_EQ(list(QStringLiteral("FactionTemplate")),
              (LookupRows{row("11", "Stormwind"), row("12", "< unknown faction 5>")}));

    writeDbc(QStringLiteral("SpellItemEnchantment"), 31, {{2800, {{14, s("+8 Strength")}}}});
    // Field 1 points at a SpellItemEnchantment record, whose text is read from column 14. A
    // missing target is shown as an unknown-reference text.
    writeDbc(QStringLiteral("GemProperties"), 5, {{1, {{1, 2800u}}}, {2, {{1, 3u}}}});
    EXPECT_EQ(list(QStringLiteral("GemProperties")),
              (LookupRows{row("1", "+8 Strength"), row("2", "< unknown SpellItemEnchantment 3>")}));

    writeDbc(QStringLiteral("ChrClasses"), 21, {{1, {{4, s("Warrior")}}}, {2, {}}});
    // The "Class" list reads ChrClasses but gives each id its negative, so class 1 becomes "-1".
    // Class 2 has no name and is dropped in both lists.
    EXPECT_EQ(list(QStringLiteral("Class")), LookupRows{row("-1", "Warrior")});
    EXPECT_EQ(list(QStringLiteral("ChrClasses")), LookupRows{row("1", "Warrior")});
}

TEST_F(ClientData, SpellListHoldsUsedSpellsOnly)
{
    // The spell name is in column 141 and the rank in column 158. They are always joined by one
    // space, so a spell without a rank keeps a trailing blank ("Fire Shield ").
    writeDbc(QStringLiteral("Spell"), 234,
             {{133, {{141, s("Fireball")}, {158, s("Rank 1")}}},
              {134, {{141, s("Fire Shield")}}},
              {135, {{141, s("Unused")}}}});
    QFile spellCsv(QDir(csv.path()).filePath(QStringLiteral("Spell.csv")));
    ASSERT_TRUE(spellCsv.open(QIODevice::WriteOnly));
    spellCsv.write("1;From CSV\n");
    spellCsv.close();

    // Only ids in the used-spells set are listed, so 135 is left out even though it has a name.
    setUsedSpells({133, 134});
    EXPECT_EQ(list(QStringLiteral("Spell")), (LookupRows{row("133", "Fireball Rank 1"), row("134", "Fire Shield ")}));

    setUsedSpells({});
    LookupRows rows;
    LoadLookupList(rows, QStringLiteral("Spell"), false);
    EXPECT_TRUE(rows.isEmpty()); // client data answered: the CSV file is not read
}

// Faction has only 10 fields here, so its name column, 23, is outside the record. LoadDBCList then
// reports failure, and LoadLookupList falls back to the CSV file, which is also named in lower
// case.
TEST_F(ClientData, ColumnsBeyondTheFileFallBackToCsv)
{
    QFile factionCsv(QDir(csv.path()).filePath(QStringLiteral("faction.csv")));
    ASSERT_TRUE(factionCsv.open(QIODevice::WriteOnly));
    factionCsv.write("1;From CSV\n");
    factionCsv.close();
    writeDbc(QStringLiteral("Faction"), 10, {{1, {{5, s("x")}}}});
    LookupRows rows;
    EXPECT_FALSE(LoadDBCList(rows, QStringLiteral("Faction")));
    LoadLookupList(rows, QStringLiteral("Faction"), true);
    EXPECT_EQ(rows, LookupRows{row("1", "From CSV")});
    EXPECT_FALSE(LoadDBCList(rows, QStringLiteral("ItemQuality"))); // no client data
}

TEST_F(ClientData, NameLookups)
{
    // Id 12 appears twice, and the lookup returns the first record's name. A value of 0, or an id
    // that is in neither file, gives an empty name.
    writeDbc(QStringLiteral("AreaTable"), 30, {{12, {{11, s("Elwynn Forest")}}}, {12, {{11, s("second")}}}});
    writeDbc(QStringLiteral("QuestSort"), 20, {{61, {{1, s("Warlock")}}}});
    struct Case {
        qint64 value;
        const char* name;
    };
    const Case cases[] = {{12, "Elwynn Forest"}, {13, ""}, {-61, "Warlock"}, {-62, ""}, {0, ""}};
    for (int pass = 0; pass < 2; ++pass) { // the second pass answers from the index
        for (const Case& c : cases)
            EXPECT_EQ(GetZoneOrSortName(c.value), QString::fromUtf8(c.name)) << c.value;
    }
    // A rewritten file is read again.
    writeDbc(QStringLiteral("AreaTable"), 30, {{12, {{11, s("Elwynn Forest, renamed")}}}});
    // The second pass answered from the index, yet the rewritten file is read again, so the cache
    // does not go stale when the file changes.
    EXPECT_EQ(GetZoneOrSortName(12), QStringLiteral("Elwynn Forest, renamed"));

    EXPECT_EQ(GetDBCName(QStringLiteral("NoSuchFile"), 1, 1), QString());
    // A record that exists with a column outside its 30 fields throws. A record that does not
    // exist returns an empty name before the column is checked.
    EXPECT_THROW(GetDBCName(QStringLiteral("AreaTable"), 12, 40), orv::OrvError);
    EXPECT_EQ(GetDBCName(QStringLiteral("AreaTable"), 77, 40), QString()); // no such record

    // Spell names come from the installed callback instead of the Spell file. Passing an empty
    // function removes the callback again.
    setSpellNameSource([](qint64 id) { return id == 133 ? QStringLiteral("Fireball") : QString(); });
    EXPECT_EQ(GetDBCName(QStringLiteral("Spell"), 133, 141), QStringLiteral("Fireball"));
    setSpellNameSource({});
}

TEST_F(ClientData, SubListsAndIdLists)
{
    // Field 0 is the parent id that filters the sub-list, field 1 the sub-id that becomes the row
    // id, and field 10 the name. Duplicate parent ids are all kept, in file order.
    writeDbc(QStringLiteral("ItemSubClass"), 30,
             {{2, {{1, 7u}, {10, s("Swords")}}}, {2, {{1, 0u}, {10, s("Axes")}}}, {4, {{1, 1u}, {10, s("Cloth")}}}});
    LookupRows rows;
    LoadDBCSubList(rows, QStringLiteral("ItemSubClass"), QStringLiteral("2"), false);
    EXPECT_EQ(rows, (LookupRows{row("7", "Swords"), row("0", "Axes")}));
    rows.clear();
    // When sorted, "Axes" (id 0) comes before "Swords" (id 7). That holds whether the rows sort by
    // id or by text.
    LoadDBCSubList(rows, QStringLiteral("ItemSubClass"), QStringLiteral("2"), true);
    EXPECT_EQ(rows, (LookupRows{row("0", "Axes"), row("7", "Swords")}));
    rows.clear();
    // The parent id is matched as exact text, so " 2" with a leading blank matches nothing.
    LoadDBCSubList(rows, QStringLiteral("ItemSubClass"), QStringLiteral(" 2"), false);
    EXPECT_TRUE(rows.isEmpty());

    QStringList ids;
    EXPECT_TRUE(LoadDBCIdList(ids, QStringLiteral("ItemSubClass")));
    // The id list keeps duplicates and file order, so it has one entry per record.
    EXPECT_EQ(ids, (QStringList{"2", "2", "4"}));
    EXPECT_FALSE(LoadDBCIdList(ids, QStringLiteral("Missing")));
}
