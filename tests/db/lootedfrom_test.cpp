// LoadLootedFrom against the real server: an item of the generated world that drops from
// several loot tables and is sold by a vendor (each row checked against the owner queries run
// one row at a time), owners shared by one loot id, game objects whose data1 only looks like
// a loot id, wrong entries, and the rows kept when a query fails half way.
#include "base/OrvError.h"
#include "binding/RowList.h"
#include "db/Query.h"
#include "dialogs/LootedFrom.h"
#include "support/TestDb.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>
#include <QSet>

using namespace orv;
using namespace orv::dialogs;

namespace {

QStringList column(db::Connection& c, const QString& sql)
{
    QStringList out;
    db::Query q(c, sql);
    while (q.next())
        out << q.text(0);
    return out;
}

// The owner names of one row the plain way: one query per row, the last name found first.
QString ownerNamesOneByOne(db::Connection& c, const QString& table, const QString& entry)
{
    const std::optional<OwnerLookup> lookup = ownerLookup(table);
    if (!lookup)
        return QString();
    QString where = QStringLiteral("`%1` = %2").arg(lookup->keyColumn, entry);
    if (!lookup->condition.isEmpty())
        where = lookup->condition + QStringLiteral(" AND ") + where;
    QString joined;
    for (const QString& name : column(c, QStringLiteral("SELECT `name` FROM `%1` WHERE %2").arg(lookup->table, where)))
        joined = joined.isEmpty() ? name : name + QStringLiteral(", ") + joined;
    return joined;
}

} // namespace

TEST(LootedFrom, ItemOfManySourcesInTheGeneratedWorld)
{
    auto c = test::connect(test::genWorldDb());
    // The item with loot rows in the most tables, vendor rows included.
    const QString item =
        column(*c,
               QStringLiteral(
                   "SELECT item FROM (SELECT item, 'c' t FROM creature_loot_template UNION ALL SELECT item, 'g' FROM "
                   "gameobject_loot_template UNION ALL SELECT item, 'i' FROM item_loot_template UNION ALL SELECT item, "
                   "'s' "
                   "FROM skinning_loot_template UNION ALL SELECT item, 'p' FROM pickpocketing_loot_template UNION ALL "
                   "SELECT item, 'f' FROM fishing_loot_template UNION ALL SELECT item, 'v' FROM npc_vendor) x "
                   "WHERE item IN (SELECT item FROM npc_vendor) GROUP BY item ORDER BY COUNT(DISTINCT t) DESC, item "
                   "LIMIT 1"))
            .value(0);
    ASSERT_FALSE(item.isEmpty());

    binding::RowList list(kLootedFromColumns);
    loadLootedFrom(*c, list, QStringLiteral(" %1 ").arg(item));
    EXPECT_EQ(list.captions(), lootedFromCaptions());

    QSet<QString> tables;
    int expectedRows = 0;
    for (const QString& source : lootedFromSources())
        expectedRows +=
            column(*c, QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE item = %2").arg(source, item)).value(0).toInt();
    ASSERT_EQ(list.rowCount(), expectedRows);
    for (int r = 0; r < list.rowCount(); ++r) {
        const QString table = list.cell(r, 9);
        tables.insert(table);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(table, list.cell(r, 0)).toStdString());
        EXPECT_EQ(list.cell(r, 1), item);
        if (r > 0) {
            EXPECT_LE(list.cell(r - 1, 0), list.cell(r, 0)) << "ordered by the first cell as text";
        }
        if (table == QLatin1String("npc_vendor")) {
            for (int col : {2, 3, 4, 6, 7, 8})
                EXPECT_EQ(list.cell(r, col), QString()) << "vendor rows have no loot values";
            EXPECT_FALSE(list.cell(r, 5).isEmpty()) << "maxcount";
        } else {
            EXPECT_FALSE(list.cell(r, 2).isEmpty());
        }
        const bool ownerless =
            table == QLatin1String("fishing_loot_template") || table == QLatin1String("reference_loot_template");
        EXPECT_EQ(list.cellCount(r), ownerless ? 10 : 11);
        if (!ownerless) {
            EXPECT_EQ(list.cell(r, 10), ownerNamesOneByOne(*c, table, list.cell(r, 0)));
            EXPECT_FALSE(list.cell(r, 10).isEmpty()) << "the generated world has an owner for every loot id";
        }
    }
    EXPECT_GE(tables.size(), 5);
    EXPECT_TRUE(tables.contains(QStringLiteral("npc_vendor")));
}

class LootedFromScratch : public ::testing::Test {
protected:
    test::ScratchDatabase db{test::worldDb()};
    db::Connection& c = db.conn();
};

TEST_F(LootedFromScratch, OwnersByLootIdAndChestsOnly)
{
    c.exec(QStringLiteral("INSERT INTO creature_template (entry, name, lootid, skinloot) VALUES "
                          "(1, 'Wolf A', 100, 0), (2, 'Wolf B', 100, 7), (3, 'Bear', 0, 0)"));
    c.exec(QStringLiteral(
        "INSERT INTO creature_loot_template (entry, item, ChanceOrQuestChance) VALUES (100, 25, 40), (9, 26, 1)"));
    c.exec(QStringLiteral("INSERT INTO skinning_loot_template (entry, item) VALUES (7, 25)"));
    c.exec(QStringLiteral("INSERT INTO npc_vendor (entry, item, maxcount) VALUES (3, 25, 5)"));
    // A chest and a door whose data1 happens to equal the loot id.
    c.exec(QStringLiteral("INSERT INTO gameobject_template (entry, type, name, data1) VALUES "
                          "(500, 3, 'Old Chest', 60), (501, 0, 'Iron Door', 60)"));
    c.exec(QStringLiteral("INSERT INTO gameobject_loot_template (entry, item) VALUES (60, 25)"));
    c.exec(QStringLiteral("INSERT INTO reference_loot_template (entry, item) VALUES (11000, 25)"));
    c.exec(QStringLiteral("INSERT INTO item_template (entry, name, DisenchantID) VALUES "
                          "(25, 'Sword', 0), (30, 'It''s a \\\\ blade', 41)"));
    c.exec(QStringLiteral("INSERT INTO disenchant_loot_template (entry, item) VALUES (41, 25)"));

    binding::RowList list(12);
    loadLootedFrom(c, list, QStringLiteral("25"));
    QStringList got;
    for (int r = 0; r < list.rowCount(); ++r)
        got << QStringLiteral("%1|%2|%3").arg(list.cell(r, 0), list.cell(r, 9), list.cell(r, 10));
    EXPECT_EQ(got,
              (QStringList{
                  QStringLiteral("100|creature_loot_template|Wolf B, Wolf A"),
                  QStringLiteral("11000|reference_loot_template|"),
                  QStringLiteral("3|npc_vendor|Bear"),
                  QStringLiteral("41|disenchant_loot_template|It's a \\ blade"),
                  QStringLiteral("60|gameobject_loot_template|Old Chest"),
                  QStringLiteral("7|skinning_loot_template|Wolf B"),
              }));
    EXPECT_EQ(list.cell(2, 5), QStringLiteral("5"));
    EXPECT_EQ(list.cell(0, 2), QStringLiteral("40"));

    // An item nothing yields: no rows, the captions still name the columns.
    loadLootedFrom(c, list, QStringLiteral("99"));
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.caption(10), QStringLiteral("name"));
}

TEST_F(LootedFromScratch, WrongEntryAndFailingQuery)
{
    c.exec(QStringLiteral("INSERT INTO creature_template (entry, name, lootid) VALUES (1, 'Wolf', 100)"));
    c.exec(QStringLiteral("INSERT INTO creature_loot_template (entry, item) VALUES (100, 25)"));
    binding::RowList list(kLootedFromColumns);
    list.appendRow({QStringLiteral("kept")});

    // Not an entry: refused before the list or the server is touched.
    for (const QString& bad : {QStringLiteral(""), QStringLiteral("25 OR 1=1"), QStringLiteral("25)")})
        EXPECT_THROW(loadLootedFrom(c, list, bad), OrvError) << bad.toStdString();
    EXPECT_EQ(list.rowCount(), 1);
    binding::RowList narrow(8);
    EXPECT_THROW(loadLootedFrom(c, narrow, QStringLiteral("25")), OrvError);

    // A table the server lacks: the rows read before it stay.
    c.exec(QStringLiteral("DROP TABLE skinning_loot_template"));
    EXPECT_THROW(loadLootedFrom(c, list, QStringLiteral("25")), db::DbError);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.cell(0, 9), QStringLiteral("creature_loot_template"));
}
