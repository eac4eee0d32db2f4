// Team safety: the stored rows of a record read when it was loaded and read again before its
// script runs. Every change someone else made in between is found exactly (a float's last
// bit, a trailing space, one byte, NULL against 0, a row deleted or added) and nothing else
// is; only what the script would overwrite is listed, with the value it would leave.
#include "binding/PreImage.h"
#include "binding/RecordSnapshot.h"
#include "db/Query.h"
#include "support/QtPrinting.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <functional>

using namespace orv;
using namespace orv::binding;
using orv::test::ScratchDatabase;

namespace {

// rec_rows has no key, so its rows are told apart only by all their values; statements 2 and 3 are
// replayed by each case to restore the rows.
const char* const kSetup[] = {
    "CREATE TABLE rec (entry INT UNSIGNED NOT NULL PRIMARY KEY, f0 FLOAT NOT NULL, f FLOAT NOT NULL, d DOUBLE,"
    " t VARCHAR(50), b BLOB, n INT NULL) ENGINE=MyISAM",
    "CREATE TABLE rec_rows (id INT UNSIGNED NOT NULL, delay INT NOT NULL, x FLOAT NOT NULL, c TEXT) ENGINE=MyISAM",
    "INSERT INTO rec VALUES (1, 0, 1234.5677, 0.1, 'a', X'00', NULL), (2, 0, 1, 1, 'other', NULL, 7)",
    "INSERT INTO rec_rows VALUES (1, 0, 1.5, 'say'), (1, 5, -2, NULL), (2, 0, 0, 'other')",
};

// Entry 1 of rec is one row and id 1 of rec_rows is two, so a snapshot of these parts holds 3
// rows.
const QList<RecordPart> kParts{{{QString(), QStringLiteral("rec")}, QStringLiteral("`entry` = 1")},
                               {{QString(), QStringLiteral("rec_rows")}, QStringLiteral("`id` = 1")}};

// The record's script as a DELETE/INSERT of the rows as they were loaded.
const char* const kLoadedScript =
    "DELETE FROM `rec` WHERE `entry` = 1;\r\n"
    "INSERT INTO `rec` (`entry`, `f0`, `f`, `d`, `t`, `b`, `n`) VALUES (1, 0, 1234.5677, 0.1, 'a', X'00', NULL);\r\n"
    "DELETE FROM `rec_rows` WHERE `id` = 1;\r\n"
    "INSERT INTO `rec_rows` (`id`, `delay`, `x`, `c`) VALUES (1, 0, 1.5, 'say'), (1, 5, -2, NULL);\r\n";

// Flattens each difference to "table|row|column|loaded|theirs", plus "|yours" when asked, so a
// whole result compares as one string list.
QStringList lines(const std::vector<StoredDifference>& diffs, bool withYours)
{
    QStringList out;
    for (const StoredDifference& d : diffs)
        out << QStringList{d.table, d.row, d.column, d.loaded, d.theirs}.join(QLatin1Char('|'))
                + (withYours ? QLatin1Char('|') + d.yours : QString());
    return out;
}

// `other` is a second connection to the same scratch database, so its writes reach the stored rows
// the way another person's would.
class RecordSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kSetup)
            db.conn().exec(QString::fromUtf8(sql));
        other = test::connect(db.name());
    }
    ScratchDatabase db;
    std::unique_ptr<db::Connection> other; // someone else
};

} // namespace

TEST_F(RecordSnapshotTest, FindsExactlyWhatSomeoneElseChanged)
{
    struct Case {
        const char* what;
        const char* theirChange;
        QStringList expected; // table|row|column|loaded|theirs|yours (the loaded script's)
    };
    // 1234.5677 is stored as the float 1234.5677490234375; 1234.56770001 rounds to that same
    // float, while 1234.56787109375 is the next float above it, so only that one is reported. A
    // keyless row that changes shows as its old row deleted plus a new row.
    const Case cases[] = {
        {"nothing", "DO 0", {}},
        {"another record",
         "UPDATE rec SET t = 'x', f = 2 WHERE entry = 2; UPDATE rec_rows SET delay = 9 WHERE id = 2",
         {}},
        {"the same value written again", "UPDATE rec SET t = 'a', d = 0.1 WHERE entry = 1", {}},
        {"the same float spelt otherwise", "UPDATE rec SET f = 1234.56770001 WHERE entry = 1", {}},
        {"a double's last bit",
         "UPDATE rec SET d = 0.10000000000000002 WHERE entry = 1",
         {"`rec`|entry=1|d|0.1|0.10000000000000002|0.1"}},
        {"a float's last bit",
         "UPDATE rec SET f = 1234.56787109375 WHERE entry = 1",
         {"`rec`|entry=1|f|1234.5677|1234.5679|1234.5677"}},
        {"a float from zero", "UPDATE rec SET f0 = 1e-7 WHERE entry = 1", {"`rec`|entry=1|f0|0|1e-07|0"}},
        {"a trailing space", "UPDATE rec SET t = 'a ' WHERE entry = 1", {"`rec`|entry=1|t|a|a |a"}},
        {"one byte",
         "UPDATE rec SET b = X'0000' WHERE entry = 1",
         {QStringLiteral("`rec`|entry=1|b|%1|%2|X'00'").arg(QString(QChar(0)), QString(2, QChar(0)))}},
        {"NULL to 0", "UPDATE rec SET n = 0 WHERE entry = 1", {"`rec`|entry=1|n|NULL|0|NULL"}},
        {"two columns",
         "UPDATE rec SET t = 'b', n = 3 WHERE entry = 1",
         {"`rec`|entry=1|t|a|b|a", "`rec`|entry=1|n|NULL|3|NULL"}},
        {"the row deleted", "DELETE FROM rec WHERE entry = 1", {"`rec`|entry=1||(row)|(deleted)|(new row)"}},
        {"a keyless row changed",
         "UPDATE rec_rows SET delay = 6 WHERE id = 1 AND delay = 5",
         {"`rec_rows`|id=1, delay=5, x=-2, c=NULL||(row)|(deleted)|(new row)",
          "`rec_rows`|id=1, delay=6, x=-2, c=NULL||(none)|(new row)|(deleted)"}},
        {"a row added",
         "INSERT INTO rec_rows VALUES (1, 9, 0, 'new')",
         {"`rec_rows`|id=1, delay=9, x=0, c=new||(none)|(new row)|(deleted)"}},
    };
    // Truncating and reinserting the rows before each case keeps one case's change from leaking
    // into the next.
    for (const Case& c : cases) {
        db.conn().exec(QStringLiteral("TRUNCATE rec"));
        db.conn().exec(QStringLiteral("TRUNCATE rec_rows"));
        for (const char* sql : {kSetup[2], kSetup[3]})
            db.conn().exec(QString::fromUtf8(sql));
        const RecordSnapshot loaded = RecordSnapshot::read(db.conn(), kParts);
        ASSERT_EQ(loaded.rowCount(), 3) << c.what;
        // Changes with several statements are split on "; " and run one at a time by the other
        // connection.
        for (const QString& sql : QString::fromUtf8(c.theirChange).split(QStringLiteral("; ")))
            other->exec(sql);
        QStringList withoutYours;
        // Only the first five fields are kept, because changedSince reports no value the script
        // would leave.
        for (const QString& e : c.expected)
            withoutYours << e.section(QLatin1Char('|'), 0, 4);
        EXPECT_EQ(lines(loaded.changedSince(db.conn()), false), withoutYours) << c.what;
        // The loaded script rewrites every loaded row with its loaded values, so every change is
        // overwritten: yours is the loaded value, "(new row)" for a deleted row that it inserts
        // again, "(deleted)" for an added row its DELETE removes.
        EXPECT_EQ(lines(storedChangesBefore(db.conn(), loaded, planScript(QString::fromUtf8(kLoadedScript))), true),
                  c.expected)
            << c.what;
    }
}

TEST_F(RecordSnapshotTest, ListsOnlyWhatTheScriptWouldOverwrite)
{
    // One snapshot and one pair of their changes (t of entry 1, an added id 1 row) are compared
    // against a different script in each case.
    const RecordSnapshot loaded = RecordSnapshot::read(db.conn(), kParts);
    other->exec(QStringLiteral("UPDATE rec SET t = 'theirs' WHERE entry = 1"));
    other->exec(QStringLiteral("INSERT INTO rec_rows VALUES (1, 9, 0, 'new')"));
    struct Case {
        const char* what;
        const char* script;
        QStringList expected;
    };
    // Writing their own value again or touching other columns or tables lists nothing; "?" marks a
    // row whose result the statement cannot say, as with INSERT ... SELECT or an unreadable CALL,
    // which lists every difference.
    const Case cases[] = {
        {"another column of the row", "UPDATE `rec` SET `n` = 5 WHERE `entry` = 1;", {}},
        {"the column they changed",
         "UPDATE `rec` SET `t` = 'mine' WHERE `entry` = 1;",
         {"`rec`|entry=1|t|a|theirs|mine"}},
        {"their value again", "UPDATE `rec` SET `t` = 'theirs' WHERE `entry` = 1;", {}},
        {"another table", "UPDATE `rec2` SET `t` = 'mine' WHERE `entry` = 1;", {}},
        {"nothing written", "SELECT 1;", {}},
        {"the rows their row is among",
         "DELETE FROM `rec_rows` WHERE `id` = 1;",
         {"`rec_rows`|id=1, delay=9, x=0, c=new||(none)|(new row)|(deleted)"}},
        {"rows not named by the statement", "INSERT INTO `rec` SELECT * FROM `rec`;", {"`rec`|entry=1|t|a|theirs|?"}},
        {"a statement that cannot be read",
         "CALL p();",
         {"`rec`|entry=1|t|a|theirs|?", "`rec_rows`|id=1, delay=9, x=0, c=new||(none)|(new row)|?"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(storedChangesBefore(db.conn(), loaded, planScript(QString::fromUtf8(c.script))), true),
                  c.expected)
            << c.what;
    // A table that does not exist reads as nothing loaded; an empty snapshot compares nothing.
    const RecordSnapshot missing =
        RecordSnapshot::read(db.conn(), {{{QString(), QStringLiteral("no_such")}, QStringLiteral("1")}});
    // A missing table gives an empty snapshot rather than an exception.
    EXPECT_EQ(missing.rowCount(), 0);
    EXPECT_TRUE(storedChangesBefore(db.conn(), RecordSnapshot(), planScript(QString::fromUtf8(kLoadedScript))).empty());
}

TEST_F(RecordSnapshotTest, PartsReadAgainOnTheirOwnKeepTheOthersAsLoaded)
{
    // The record's rows read at its load; later its rec_rows part is loaded again, for id 2.
    RecordSnapshot loaded = RecordSnapshot::read(db.conn(), kParts);
    other->exec(QStringLiteral("UPDATE rec SET t = 'theirs' WHERE entry = 1"));
    other->exec(QStringLiteral("UPDATE rec_rows SET delay = 7 WHERE id = 1 AND delay = 0"));
    const QList<RecordPart> again{{{QString(), QStringLiteral("rec_rows")}, QStringLiteral("`id` = 2")}};
    // The part is matched although the name is given in upper case; only the rec_rows part is
    // replaced, and the rec part keeps its rows as first loaded.
    loaded.replaceParts({QStringLiteral("`REC_ROWS`")}, RecordSnapshot::read(db.conn(), again));
    ASSERT_EQ(loaded.parts().size(), 2);
    EXPECT_EQ(loaded.parts().at(1).condition, QStringLiteral("`id` = 2"));
    // One row of rec entry 1 plus the single rec_rows row of id 2.
    EXPECT_EQ(loaded.rowCount(), 2);
    // The change to the part kept is still seen; the rows of id 1 are no longer compared, the
    // new ones are.
    other->exec(QStringLiteral("UPDATE rec_rows SET c = 'changed' WHERE id = 2"));
    // The delay change to an id 1 row is not listed because those rows are no longer in the
    // snapshot; the keyless id 2 row whose c changed shows as deleted and added.
    EXPECT_EQ(lines(loaded.changedSince(db.conn()), false),
              (QStringList{"`rec`|entry=1|t|a|theirs", "`rec_rows`|id=2, delay=0, x=0, c=other||(row)|(deleted)",
                           "`rec_rows`|id=2, delay=0, x=0, c=changed||(none)|(new row)"}));
    // Given no fresh part, the table is compared no more.
    loaded.replaceParts({QStringLiteral("`rec_rows`")}, RecordSnapshot());
    // An empty snapshot drops the rec_rows part entirely, so only the rec difference is left.
    EXPECT_EQ(lines(loaded.changedSince(db.conn()), false), QStringList{"`rec`|entry=1|t|a|theirs"});
}
