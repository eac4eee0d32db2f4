// Row lists filled from the real server and the full scripts of a key: from the list and from
// the stored rows, executed back into the database.
#include "base/OrvError.h"
#include "binding/RowListScripts.h"
#include "binding/ScriptExecution.h"
#include "db/Query.h"
#include "support/TestDb.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>
#include <QDir>

using namespace orv;
using namespace orv::binding;
using orv::test::ScratchDatabase;

namespace {

// Lists the loot of one creature entry, given as %1, with each item's name. The LEFT OUTER JOIN
// keeps a loot row whose item has no item_template row, and its name comes back as NULL. Rows come
// highest item first, so for entry 100 the row for item 2589 precedes the row for item 4.
const QString kLootQuery =
    QStringLiteral("SELECT clt.*, i.`name` FROM `creature_loot_template` clt LEFT OUTER JOIN `item_template` i "
                   "ON i.`entry` = clt.`item` WHERE (clt.`entry`=%1) ORDER BY clt.`item` DESC");

// Each result row becomes one string of its cells joined by '|', with "<NULL>" for a NULL cell, so
// whole result sets compare as string lists such as "100|9|2.5".
QStringList rowsOf(db::Connection& c, const QString& sql)
{
    QStringList out;
    db::Query q(c, sql);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << (q.isNull(i) ? QStringLiteral("<NULL>") : q.text(i));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class BindingRowList : public ::testing::Test {
protected:
    // The fixture gives one named item, two loot rows for entry 100 (item 4 has no item_template
    // row) and one for entry 200. Each test object owns its scratch database, so the rows start
    // fresh in every test.
    void SetUp() override
    {
        c.exec(QStringLiteral("INSERT INTO item_template (entry, name) VALUES (2589, 'Linen Cloth')"));
        c.exec(QStringLiteral("INSERT INTO creature_loot_template VALUES "
                              "(100, 2589, 35.5, 0, 1, 3, 0, 0, 0), (100, 4, 0.3, 1, -4, 1, 2, 5, 6), "
                              "(200, 7, 100, 0, 1, 1, 0, 0, 0)"));
    }
    // A failing run stops the test and prints both the executor's log text and the script that was
    // run.
    void run(const QString& script)
    {
        const ExecuteResult r = executeScript(c, script, ScriptLog(QDir::tempPath()));
        ASSERT_TRUE(r.ok) << r.logText.toStdString() << "\n" << script.toStdString();
    }
    // db is declared before c so that c binds to the connection of a scratch database that is
    // already constructed.
    ScratchDatabase db{test::worldDb()};
    db::Connection& c = db.conn();
};

} // namespace

TEST_F(BindingRowList, FillAndAppend)
{
    // Ten columns hold the nine loot columns plus the joined name.
    RowList list(10);
    fillListFromQuery(c, kLootQuery.arg(100), list);
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.captions().first(), QStringLiteral("entry"));
    EXPECT_EQ(list.caption(9), QStringLiteral("name"));
    EXPECT_EQ(list.row(0), (QStringList{"100", "2589", "35.5", "0", "1", "3", "0", "0", "0", "Linen Cloth"}));
    // Row 1 is item 4, whose NULL name is expected as an empty cell.
    EXPECT_EQ(list.cell(1, 9), QString()); // no such item: NULL shows empty
    EXPECT_EQ(list.cell(1, 2), QStringLiteral("0.3"));

    // Appending entry 200 keeps the two rows already there and adds its single row.
    appendListFromQuery(c, kLootQuery.arg(200), list);
    EXPECT_EQ(list.rowCount(), 3);

    // No rows: the list is emptied and its captions stay.
    list.setCaptions({QStringLiteral("kept")});
    fillListFromQuery(c, kLootQuery.arg(300), list);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.caption(0), QStringLiteral("kept"));

    // More fields than columns, or a failing statement: refused, the list stays empty.
    fillListFromQuery(c, kLootQuery.arg(100), list);
    // Nine columns are too few for the ten fields. The list also holds a row beforehand, which
    // lets the test show that the refusal leaves it with no rows.
    RowList small(9);
    small.appendRow({QStringLiteral("x")});
    EXPECT_THROW(fillListFromQuery(c, kLootQuery.arg(100), small), OrvError);
    EXPECT_EQ(small.rowCount(), 0);
    // The failing query throws db::DbError and leaves the list, filled with two rows just above,
    // with none.
    EXPECT_THROW(fillListFromQuery(c, QStringLiteral("SELECT * FROM no_such_table"), list), db::DbError);
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(BindingRowList, FullScriptFromRowsReplacesTheKey)
{
    // With no database named, scripts name the table alone, as the expected texts in this file
    // show.
    const TableRef t{QString(), QStringLiteral("creature_loot_template")};
    RowList list(10);
    fillListFromQuery(c, kLootQuery.arg(100), list);
    // The current row is the one removed (item 4). The appended row gives only the nine table
    // columns.
    list.setCurrentRow(1);
    list.removeRow(1);
    list.appendRow({"100", "9", "2.5", "0", "1", "1", "0", "0", "0"});
    // The script for key 100 replaces all of that entry's loot with the list's rows. Its last row
    // is the appended one, hence the ending.
    const QString script = buildFullScriptFromRows(t, list, QStringLiteral("100"));
    EXPECT_TRUE(script.endsWith(QStringLiteral("0, 0, 0);")));
    run(script);
    EXPECT_EQ(
        rowsOf(
            c,
            QStringLiteral(
                "SELECT entry, item, ChanceOrQuestChance FROM creature_loot_template WHERE entry = 100 ORDER BY item")),
        (QStringList{"100|9|2.5", "100|2589|35.5"}));
    // Every row deleted: only the DELETE, which removes all loot of the key.
    RowList empty(10);
    // An empty list yields only the DELETE, after which the single row of entry 200 is all that is
    // left.
    run(buildFullScriptFromRows(t, empty, QStringLiteral("100")));
    EXPECT_TRUE(rowsOf(c, QStringLiteral("SELECT * FROM creature_loot_template WHERE entry = 100")).isEmpty());
    EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT COUNT(*) FROM creature_loot_template")), QStringList{"1"});
}

TEST_F(BindingRowList, FullScriptFromTableRestoresTheRows)
{
    // The auras values are a quote and one stored backslash, a NULL, a text that looks like a
    // number, and an empty text. Each must come back as written.
    c.exec(QStringLiteral("INSERT INTO creature_addon (guid, mount, auras) VALUES "
                          "(5, 1, 'It''s a \\\\ path'), (6, 0, NULL), (7, 0, '123'), (8, 0, '')"));
    const TableRef addon{QString(), QStringLiteral("creature_addon")};
    // The script deletes by key, then inserts every column in table order. The unset columns
    // appear with their stored 0, the quote is backslash-escaped, the backslash is doubled, and
    // lines end in CR LF.
    const QString s = buildFullScriptFromTable(c, addon, QStringLiteral("guid"), QStringLiteral("5"));
    EXPECT_EQ(
        s,
        QStringLiteral(
            "DELETE FROM `creature_addon` WHERE `guid`=5;\r\n"
            "INSERT INTO `creature_addon` (`guid`,`mount`,`bytes1`,`bytes2`,`emote`,`moveflags`,`auras`) VALUES\r\n"
            "(5, 1, 0, 0, 0, 0, 'It\\'s a \\\\ path');\r\n"));
    // No spawn: only the DELETE, ending in ";" CR LF. A blank key gives nothing.
    EXPECT_EQ(buildFullScriptFromTable(c, {QString(), QStringLiteral("creature")}, QStringLiteral("id"),
                                       QStringLiteral("42")),
              QStringLiteral("DELETE FROM `creature` WHERE `id`=42;\r\n"));
    // A key of blanks gives an empty script, while "5 OR 1" is refused because the key must be a
    // single value.
    EXPECT_EQ(buildFullScriptFromTable(c, addon, QStringLiteral("guid"), QStringLiteral("  ")), QString());
    EXPECT_THROW(buildFullScriptFromTable(c, addon, QStringLiteral("guid"), QStringLiteral("5 OR 1")), OrvError);

    // Every row comes back exactly, NULL and numeric-looking texts included.
    const QStringList before = rowsOf(c, QStringLiteral("SELECT * FROM creature_addon ORDER BY guid"));
    // The four scripts are built before every row is altered, so running them together must
    // restore the earlier rows exactly.
    QString all;
    for (const char* g : {"5", "6", "7", "8"})
        all += buildFullScriptFromTable(c, addon, QStringLiteral("guid"), QString::fromLatin1(g));
    c.exec(QStringLiteral("UPDATE creature_addon SET auras = 'changed', mount = 9"));
    run(all);
    EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT * FROM creature_addon ORDER BY guid")), before);

    // Several rows per key.
    const QString loot = buildFullScriptFromTable(c, {QString(), QStringLiteral("creature_loot_template")},
                                                  QStringLiteral("entry"), QStringLiteral("100"));
    // The two rows of entry 100 share one INSERT, separated by exactly one "),\r\n(".
    EXPECT_EQ(loot.count(QStringLiteral("),\r\n(")), 1);
    EXPECT_TRUE(loot.endsWith(QStringLiteral(");\r\n")));
}
