// A load's statements sent as one batch of plain text: every value comes as a prepared
// statement reads it (a FLOAT exactly, not the server's six digits), a failing statement
// fails alone, the tables' layouts follow a table changed through the connection, and a
// snapshot read within the batch names its rows by the keys it read.
#include "binding/LoadBatch.h"
#include "binding/RecordSnapshot.h"
#include "binding/TableLayouts.h"
#include "db/Query.h"
#include "support/QtPrinting.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::binding;
using orv::test::ScratchDatabase;

namespace {

const TableRef kValues{QString(), QStringLiteral("vals")};

class LoadBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : {
                 "CREATE TABLE vals (id INT NOT NULL PRIMARY KEY, f FLOAT, d DOUBLE, s VARCHAR(20), b BLOB, n INT "
                 "NULL) "
                 "ENGINE=MyISAM",
                 // 16777217 is no float (16777216 is), 1234.5677 reads as 1234.57 in plain text.
                 "INSERT INTO vals VALUES (1, 0.1, 0.1, 'a', X'00FF', NULL), (2, 16777216, 1e300, '', NULL, 0), "
                 "(3, -0e0, -0e0, 'It''s', X'', 7), (4, 3.4028234e38, 2.2250738585072014e-308, NULL, NULL, -1), "
                 "(5, 1.4e-45, 1234.5677, 'x', X'41', 1), (6, 1234.5677, -1234.5677, 'y', X'42', 2)",
             })
            db.conn().exec(QString::fromUtf8(sql));
    }
    QStringList rowsOf(db::Query& q)
    {
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << (q.isNull(i) ? QStringLiteral("NULL") : QString::fromLatin1(q.bytes(i).toHex()));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    ScratchDatabase db;
};

} // namespace

TEST_F(LoadBatchTest, ValuesComeAsAPreparedStatementReadsThemAndAFailingStatementFailsAlone)
{
    LoadBatch batch(db.conn(), {kValues});
    const int all = batch.select(kValues, QStringLiteral("ORDER BY `id`"));
    const int missing = batch.add(QStringLiteral("SELECT * FROM `no_such_table`"));
    const int one = batch.select(kValues, QStringLiteral("WHERE `id` = 6"), QStringLiteral("v"));
    batch.run();

    db::Query prepared(db.conn(), QStringLiteral("SELECT * FROM `vals` ORDER BY `id`"));
    ASSERT_NE(batch.result(all), nullptr) << batch.error(all).toStdString();
    db::Query& q = *batch.result(all);
    ASSERT_EQ(q.fieldNames(), prepared.fieldNames());
    for (int i = 0; i < q.fieldCount(); ++i) {
        EXPECT_EQ(q.isFloatField(i), prepared.isFloatField(i)) << i;
        EXPECT_EQ(q.isNumericField(i), prepared.isNumericField(i)) << i;
    }
    EXPECT_EQ(rowsOf(q), rowsOf(prepared));

    EXPECT_EQ(batch.result(missing), nullptr);
    EXPECT_TRUE(batch.error(missing).contains(QStringLiteral("no_such_table"))) << batch.error(missing).toStdString();
    ASSERT_NE(batch.result(one), nullptr) << batch.error(one).toStdString();
    ASSERT_TRUE(batch.result(one)->next());
    EXPECT_EQ(batch.result(one)->text(QStringLiteral("f")), QStringLiteral("1234.5677"));

    // Once the layouts are known, a batch is three round trips however many statements it has.
    LoadBatch again(db.conn(), {kValues});
    for (int i = 0; i < 5; ++i)
        again.select(kValues, QStringLiteral("WHERE `id` = %1").arg(i));
    const quint64 before = db.conn().roundTrips();
    again.run();
    EXPECT_EQ(db.conn().roundTrips() - before, 3u);
}

TEST_F(LoadBatchTest, LayoutsFollowATableChangedThroughTheConnection)
{
    EXPECT_EQ(tableLayout(db.conn(), kValues).columns, (QStringList{"id", "f", "d", "s", "b", "n"}));
    EXPECT_EQ(tableLayout(db.conn(), kValues).key, QList<int>{0});
    EXPECT_FALSE(tableLayout(db.conn(), {QString(), QStringLiteral("no_such_table")}).exists());
    db.conn().exec(QStringLiteral("ALTER TABLE `vals` ADD COLUMN `extra` FLOAT NOT NULL DEFAULT 1.5"));
    const TableLayout changed = tableLayout(db.conn(), kValues);
    EXPECT_EQ(changed.columns.size(), 7);
    EXPECT_EQ(floatColumns(changed), (QStringList{"f", "extra"}));

    // Changed by another connection: a read that names a column gone reads the layouts again.
    auto other = test::connect(db.name());
    other->exec(QStringLiteral("ALTER TABLE `vals` DROP COLUMN `s`"));
    const RecordSnapshot stored = RecordSnapshot::read(db.conn(), {{kValues, QStringLiteral("`id` = 1")}});
    EXPECT_EQ(stored.rowCount(), 1);
    EXPECT_FALSE(tableLayout(db.conn(), kValues).columns.contains(QStringLiteral("s")));
    other->exec(QStringLiteral("ALTER TABLE `vals` DROP COLUMN `d`"));
    LoadBatch stale(db.conn(), {kValues});
    const int failed = stale.select(kValues, QString());
    stale.run();
    EXPECT_EQ(stale.result(failed), nullptr) << "the load names the column gone";
    LoadBatch fresh(db.conn(), {kValues});
    const int read = fresh.select(kValues, QString());
    fresh.run();
    ASSERT_NE(fresh.result(read), nullptr) << fresh.error(read).toStdString();
    EXPECT_EQ(fresh.result(read)->fieldCount(), 5) << "and the next one reads the table as it is";
}

TEST_F(LoadBatchTest, ASnapshotReadWithinTheBatchKeepsTheKeysItRead)
{
    db.conn().exec(QStringLiteral("CREATE TABLE owner (id INT NOT NULL PRIMARY KEY, loot INT NOT NULL) ENGINE=MyISAM"));
    db.conn().exec(QStringLiteral("INSERT INTO owner VALUES (1, 5)"));
    // The rows are found by a subquery in the batch, and named by the key it found.
    const QList<RecordPart> read{{kValues, QStringLiteral("`id` = (SELECT `loot` FROM `owner` WHERE `id` = 1)")},
                                 {kValues, QStringLiteral("`id` = 99")}};
    RecordSnapshot snapshot = RecordSnapshot::prepare(db.conn(), read);
    LoadBatch batch(db.conn(), {kValues});
    const QStringList selects = snapshot.pendingSelects();
    ASSERT_EQ(selects.size(), 2);
    for (const QString& s : selects)
        batch.add(s);
    batch.run();
    snapshot.takeRows(batch.results(0, 2), {{kValues, QStringLiteral("`id` = 5")}, {kValues, QString()}});
    ASSERT_EQ(snapshot.parts().size(), 1) << "a part without a key is dropped";
    EXPECT_EQ(snapshot.parts().first().condition, QStringLiteral("`id` = 5"));
    EXPECT_EQ(snapshot.rowCount(), 1);

    // Someone else points the owner elsewhere: the snapshot still reads row 5, unchanged.
    auto other = test::connect(db.name());
    other->exec(QStringLiteral("UPDATE owner SET loot = 6 WHERE id = 1"));
    EXPECT_TRUE(snapshot.changedSince(db.conn()).empty());
    other->exec(QStringLiteral("UPDATE vals SET f = 2 WHERE id = 5"));
    const std::vector<StoredDifference> diffs = snapshot.changedSince(db.conn());
    ASSERT_EQ(diffs.size(), 1u);
    EXPECT_EQ(diffs.front().row, QStringLiteral("id=5"));
    EXPECT_EQ(diffs.front().column, QStringLiteral("f"));
}
