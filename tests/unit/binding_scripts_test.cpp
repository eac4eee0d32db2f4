// Script texts that need no server: every single-record template, the alias table, row lists
// with the loot row operations and full scripts from rows, ClearEditors and
// SetLabelsFromNames over a map editor set, and the script log's block format.
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/RecordModel.h"
#include "binding/RecordScript.h"
#include "binding/RowListScripts.h"
#include "binding/ScriptExecution.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::binding;

// Each alias is checked for its table name, styles, quoted table reference and DELETE/INSERT text.
// Every alias gets the same three keys and uses only as many as it has key columns: "ct" yields
// "(`entry`=11)", while "cv" uses all three.
TEST(BindingTemplates, EveryKeyConditionAndStatement)
{
    // alias, table, key condition with keys 11 and 22, styles
    struct Case {
        const char* alias;
        const char* table;
        const char* where;
        RecordStyles styles;
    };
    using S = RecordStyles;
    const Case cases[] = {
        {"qt", "quest_template", "`entry` = 11", S::AllThree},
        {"ct", "creature_template", "(`entry`=11)", S::AllThree},
        {"cl", "creature", "(`guid`=11)", S::AllThree},
        {"cn", "creature_ai_scripts", "(`id`=11)", S::AllThree},
        {"ck", "creature_onkill_reputation", "(`creature_id`=11)", S::AllThree},
        {"gt", "gameobject_template", "(`entry`=11)", S::AllThree},
        {"gl", "gameobject", "(`guid`=11)", S::AllThree},
        {"it", "item_template", "(`entry`=11)", S::AllThree},
        {"ge", "game_event", "(`entry`=11)", S::AllThree},
        {"pt", "page_text", "(`entry`=11)", S::AllThree},
        {"ht", "characters", "(`guid`=11)", S::AllThree},
        {"cd", "creature_template_addon", "(`entry`=11)", S::DeleteInsert},
        {"ca", "creature_addon", "(`guid`=11)", S::DeleteInsert},
        {"ce", "creature_equip_template", "(`entry`=11)", S::DeleteInsert},
        {"ci", "creature_model_info", "(`modelid`=11)", S::DeleteInsert},
        {"cm", "creature_movement", "(`id`=11) AND (`point`=22)", S::DeleteInsert},
        {"co", "creature_loot_template", "(`entry`=11) AND (`item`=22)", S::DeleteInsert},
        {"cp", "pickpocketing_loot_template", "(`entry`=11) AND (`item`=22)", S::DeleteInsert},
        {"cs", "skinning_loot_template", "(`entry`=11) AND (`item`=22)", S::DeleteInsert},
        {"cv", "npc_vendor", "(`entry`=11) AND (`item`=22) AND (`ExtendedCost`=33)", S::DeleteInsert},
        {"cr", "npc_trainer", "(`entry`=11) AND (`spell`=22)", S::DeleteInsert},
        {"cg", "npc_gossip", "(`npc_guid`=11)", S::DeleteInsert},
        {"cx", "npc_text", "(`ID`=11)", S::DeleteInsert},
        {"go", "gameobject_loot_template", "(`entry`=11) AND (`item`=22)", S::DeleteInsert},
        {"il", "item_loot_template", "(`entry`=11) AND (`item`=22)", S::DeleteInsert},
        {"id", "disenchant_loot_template", "(`entry`=11) AND (`item`=22)", S::DeleteInsert},
        {"ip", "prospecting_loot_template", "(`entry`=11) AND (`item`=22)", S::DeleteInsert},
        {"im", "milling_loot_template", "(`entry`=11) AND (`item`=22)", S::DeleteInsert},
        {"ir", "reference_loot_template", "(`entry`=11) AND (`item`=22)", S::DeleteInsert},
        {"ie", "item_enchantment_template", "(`entry`=11) AND (`ench`=22)", S::DeleteInsert},
        {"ot", "fishing_loot_template", "(`entry`=11) AND (`item`=22)", S::DeleteInsert},
        {"hi", "character_inventory", "(`item`=11)", S::DeleteInsert},
    };
    // The column list and value list are pasted as given; the third part is left empty.
    const ColumnValues lists{QStringLiteral("`a`, `b`"), QStringLiteral("1, 'x'"), {}};
    const QStringList keys{QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33")};
    for (const Case& c : cases) {
        const TableAlias* a = findAlias(QString::fromLatin1(c.alias));
        ASSERT_NE(a, nullptr) << c.alias;
        EXPECT_EQ(a->table, QString::fromLatin1(c.table));
        EXPECT_EQ(a->styles, c.styles) << c.alias;
        const TableRef t = tableOf(*a, QStringLiteral("chars"));
        // Only aliases of the characters database are qualified with the database name passed to
        // tableOf ("chars" here); world tables stay unqualified.
        const QString tsql = a->database == DatabaseOf::Characters ? QStringLiteral("`chars`.`%1`").arg(c.table)
                                                                   : QStringLiteral("`%1`").arg(c.table);
        EXPECT_EQ(t.sql(), tsql);
        // Every statement ends with ";\r\n", and the DELETE and INSERT share the same quoted
        // table.
        EXPECT_EQ(deleteInsertStatement(*a, t, keys, lists),
                  QStringLiteral("DELETE FROM %1 WHERE %2;\r\nINSERT INTO %1 (`a`, `b`) VALUES (1, 'x');\r\n")
                      .arg(tsql, QString::fromLatin1(c.where)))
            << c.alias;
        // Only aliases with all three styles are also checked for a REPLACE statement.
        if (c.styles == S::AllThree) {
            EXPECT_EQ(replaceStatement(t, lists),
                      QStringLiteral("REPLACE INTO %1 (`a`, `b`) VALUES (1, 'x');\r\n").arg(tsql));
        }
    }
}

TEST(BindingTemplates, AliasTableIsComplete)
{
    // The total is pinned, so adding or removing an alias means changing this test.
    EXPECT_EQ(tableAliases().size(), 38u);
    // Aliases edited as row lists have no single-record statement style.
    for (const char* rows : {"ss", "es", "cms", "gb"})
        EXPECT_EQ(findAlias(QString::fromLatin1(rows))->styles, RecordStyles::None);
    // Locale aliases are only ever updated.
    for (const char* locale : {"lq", "lx"})
        EXPECT_EQ(findAlias(QString::fromLatin1(locale))->styles, RecordStyles::LocaleUpdate);
    EXPECT_FALSE(findAlias(QStringLiteral("cx"))->decodeOnLoad);
    // Finding an alias by table name ignores case: "Creature_Template" finds "ct".
    EXPECT_EQ(findAliasOfTable(QStringLiteral("Creature_Template"))->alias, QStringLiteral("ct"));
    // A backquote inside a database name cannot close the quoted name early.
    EXPECT_EQ((TableRef{QStringLiteral("my`db"), QStringLiteral("characters")}.sql()),
              QStringLiteral("`my``db`.`characters`"));
}

TEST(BindingTemplates, MalformedKeysAreRefused)
{
    const TableAlias* co = findAlias(QStringLiteral("co"));
    // A key holding SQL text is refused, not pasted into the condition.
    EXPECT_THROW(keyCondition(*co, {QStringLiteral("1"), QStringLiteral("2) OR (1=1")}), OrvError);
    // "co" takes two key columns, so a single key is refused.
    EXPECT_THROW(keyCondition(*co, {QStringLiteral("1")}), OrvError);
    // A refused key names its editor, column and table, as every refused value does.
    struct Case {
        const char* alias;
        QStringList keys;
        const char* named;
    };
    // Each message must start with the editor name, column and table, then the refused value in
    // quotes; the shorter expected prefixes check only up to that quoted value.
    const Case cases[] = {
        {"gt", {"abc"}, "edgtentry (column entry of gameobject_template): 'abc' is not a valid key value"},
        {"gl", {"12x"}, "edglguid (column guid of gameobject): '12x' is not a valid key value"},
        {"go", {"0 OR 1=1", "5"}, "edgoentry (column entry of gameobject_loot_template): '0 OR 1=1'"},
        {"go", {"5", "7;"}, "edgoitem (column item of gameobject_loot_template): '7;'"},
        {"qt", {"1-1"}, "edqtentry (column entry of quest_template): '1-1'"},
    };
    for (const Case& c : cases) {
        try {
            keyCondition(*findAlias(QString::fromLatin1(c.alias)), c.keys);
            // keyCondition must throw for every case; returning normally fails the test.
            ADD_FAILURE() << c.named << ": accepted";
        } catch (const OrvError& e) {
            EXPECT_TRUE(e.text().startsWith(QString::fromLatin1(c.named))) << e.text().toStdString();
            // Whatever the value, the message ends with the same sentence.
            EXPECT_TRUE(e.text().endsWith(QStringLiteral("must be a number. No script was built.")))
                << e.text().toStdString();
        }
    }
}

namespace {

// Adds one text editor per loot column, named prefix plus column name; values.value(i) yields an
// empty string once values run out.
RecordModel lootEditors(const QString& prefix, const QStringList& values)
{
    RecordModel e;
    for (qsizetype i = 0; i < lootColumns().size(); ++i)
        e.addText(prefix + lootColumns().at(i), values.value(i));
    return e;
}

// Ten values whose last one is an item name; kRowB also has ten, with negative values in two
// columns and an empty name.
const QStringList kRowA{"100", "2589", "35.5", "0", "1", "3", "0", "0", "0", "Linen Cloth"};
const QStringList kRowB{"100", "-24062", "5", "1", "-24062", "1", "0", "0", "0", ""};

} // namespace

TEST(BindingRows, LootRowOperations)
{
    RowList list(10);
    RecordModel e = lootEditors(QStringLiteral("edco"), kRowA);
    addListRow(e, QStringLiteral("edco"), list);
    // Adding the same editor contents twice gives two equal rows.
    addListRow(e, QStringLiteral("edco"), list); // duplicates are allowed
    ASSERT_EQ(list.rowCount(), 2);
    // The stored row holds only the first nine values; the item name is not kept.
    EXPECT_EQ(list.row(0), kRowA.mid(0, 9)); // no item name

    // Update with no selection does nothing; with a selection only that row changes.
    e.setText(QStringLiteral("edcoitem"), QStringLiteral("999"));
    // No row is selected yet, so the update changes nothing.
    updateListRow(e, QStringLiteral("edco"), list);
    EXPECT_EQ(list.cell(0, 1), QStringLiteral("2589"));
    list.setCurrentRow(1);
    // With row 1 selected, only that row takes the new item 999.
    updateListRow(e, QStringLiteral("edco"), list);
    EXPECT_EQ(list.cell(0, 1), QStringLiteral("2589"));
    EXPECT_EQ(list.cell(1, 1), QStringLiteral("999"));

    // Selecting a row copies it into the editors.
    list.setCurrentRow(0);
    // Selecting row 0 copies its cells back into the editors, replacing the 999 typed earlier.
    showListRow(e, QStringLiteral("edco"), list);
    EXPECT_EQ(e.text(QStringLiteral("edcoitem")), QStringLiteral("2589"));
    EXPECT_EQ(e.text(QStringLiteral("edcoChanceOrQuestChance")), QStringLiteral("35.5"));

    // Deleting the selected row 0 moves the former row 1 to the top and clears the selection.
    deleteListRow(list);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.cell(0, 1), QStringLiteral("999"));
    EXPECT_EQ(list.currentRow(), -1);
    deleteListRow(list); // no selection: nothing happens
    EXPECT_EQ(list.rowCount(), 1);
}

TEST(BindingRows, FullScriptFromRows)
{
    const TableRef t{QString(), QStringLiteral("creature_loot_template")};
    RowList list(10);
    // With no rows, the script is the DELETE alone, without a trailing CRLF.
    EXPECT_EQ(buildFullScriptFromRows(t, list, QStringLiteral("100")),
              QStringLiteral("DELETE FROM `creature_loot_template` WHERE (`entry`=100);"));
    list.appendRow(kRowA);
    list.appendRow(kRowB);
    // All rows go into one INSERT: rows are joined by ",\r\n" and the last ends with ";".
    EXPECT_EQ(buildFullScriptFromRows(t, list, QStringLiteral("100")),
              QStringLiteral("DELETE FROM `creature_loot_template` WHERE (`entry`=100);\r\n"
                             "INSERT INTO `creature_loot_template` VALUES \r\n"
                             "(100, 2589, 35.5, 0, 1, 3, 0, 0, 0),\r\n"
                             "(100, -24062, 5, 1, -24062, 1, 0, 0, 0);"));
    // The vendor form: own column list and cell count.
    RowScriptFormat vendor;
    vendor.columnList = QStringLiteral("entry, item, maxcount, incrtime, ExtendedCost");
    // Five cells are written, so the sixth cell "Sword" is dropped.
    vendor.cells = 5;
    RowList v(6);
    v.appendRow({"7", "25", "0", "0", "0", "Sword"});
    EXPECT_EQ(buildFullScriptFromRows({QString(), QStringLiteral("npc_vendor")}, v, QStringLiteral("7"), vendor),
              QStringLiteral("DELETE FROM `npc_vendor` WHERE (`entry`=7);\r\n"
                             "INSERT INTO `npc_vendor` (entry, item, maxcount, incrtime, ExtendedCost) VALUES \r\n"
                             "(7, 25, 0, 0, 0);"));
    // Text cells are quoted; a non-number in a number cell or the key is refused, not pasted.
    RowScriptFormat ai;
    ai.keyColumn = QStringLiteral("creature_id");
    ai.cells = 3;
    // Cell 2 is written as quoted text: the single quote is escaped with a backslash, and the
    // semicolon and "--" stay inside the quotes.
    ai.textCells = {2};
    RowList a(3);
    a.appendRow({"1", "7", "It's; -- here"});
    EXPECT_EQ(buildFullScriptFromRows({QString(), QStringLiteral("creature_ai_scripts")}, a, QStringLiteral("7"), ai),
              QStringLiteral("DELETE FROM `creature_ai_scripts` WHERE (`creature_id`=7);\r\n"
                             "INSERT INTO `creature_ai_scripts` VALUES \r\n(1, 7, 'It\\'s; -- here');"));
    // The item column is a number cell, so SQL text placed there makes the build throw.
    list.setCells(1, {"100", "1); DROP TABLE x; --"});
    EXPECT_THROW(buildFullScriptFromRows(t, list, QStringLiteral("100")), OrvError);
    // An empty key is refused even though there are no rows.
    EXPECT_THROW(buildFullScriptFromRows(t, RowList(10), QString()), OrvError);
}

TEST(BindingRows, RowListCells)
{
    RowList list(3);
    list.appendRow({"a", "Grüße", ""});
    list.appendRow({"b"});
    EXPECT_EQ(list.cell(0, 1), QStringLiteral("Grüße"));
    // Asking for a cell past the end of a short row gives an empty string, not an error.
    EXPECT_EQ(list.cell(1, 2), QString()); // beyond the row's cells
    EXPECT_EQ(list.cellCount(1), 1);
    // Setting more cells than the row has grows it, even past the three columns the list was made
    // with.
    list.setCells(1, {"b", "x", "y", "z"}); // a short row grows
    EXPECT_EQ(list.row(1), (QStringList{"b", "x", "y", "z"}));
    list.setCaptions({"one", "two"});
    // Captions are padded with empty strings to the list's column count.
    EXPECT_EQ(list.captions(), (QStringList{"one", "two", ""}));
    // A row index past the end throws.
    EXPECT_THROW(list.cell(5, 0), OrvError);

    // Long cells and many rows (rows spread over several memory chunks).
    const QString longText(70000, QLatin1Char('x'));
    list.appendRow({"c", longText, "after"});
    EXPECT_EQ(list.cell(2, 1), longText);
    EXPECT_EQ(list.cell(2, 2), QStringLiteral("after"));
    for (int i = 0; i < 30000; ++i)
        list.appendRow({QString::number(i), QStringLiteral("row %1 of many").arg(i)});
    // Three rows were added before the loop, so the loop's last row sits at index 3 + 29999.
    EXPECT_EQ(list.cell(3 + 29999, 1), QStringLiteral("row 29999 of many"));
    list.removeRow(0);
    EXPECT_EQ(list.cell(0, 0), QStringLiteral("b"));
    // After clear, the list starts empty and accepts new rows.
    list.clear();
    EXPECT_EQ(list.rowCount(), 0);
    list.appendRow({"again"});
    EXPECT_EQ(list.cell(0, 0), QStringLiteral("again"));
}

TEST(BindingRows, SortByColumn)
{
    struct Case {
        const char* what;
        QStringList cells; // column 1, one per row
        bool ascending;
        QStringList expected;
    };
    // A column sorts as numbers only when every non-empty cell parses as one; a single text cell
    // turns the whole column into case-insensitive text, where "10" comes before "9". Empty cells
    // sort first, and "nan" counts as text.
    const Case cases[] = {
        {"numbers as numbers", {"10", "9", "100", "-2"}, true, {"-2", "9", "10", "100"}},
        {"descending", {"10", "9", "100", "-2"}, false, {"100", "10", "9", "-2"}},
        {"decimals and exponents", {"1.5", "1e1", "-0.25", "2"}, true, {"-0.25", "1.5", "2", "1e1"}},
        {"ids beyond 2^53 exactly",
         {"9007199254740993", "9007199254740992"},
         true,
         {"9007199254740992", "9007199254740993"}},
        {"empty cells first", {"3", "", "1"}, true, {"", "1", "3"}},
        {"one text makes it text", {"10", "9", "x"}, true, {"10", "9", "x"}},
        {"text ignores case", {"beta", "Alpha", "gamma"}, true, {"Alpha", "beta", "gamma"}},
        {"nan is text", {"nan", "2", "1"}, true, {"1", "2", "nan"}},
    };
    for (const Case& c : cases) {
        RowList list(2);
        for (int i = 0; i < c.cells.size(); ++i)
            list.appendRow({QString::number(i), c.cells.at(i)});
        list.sortByColumn(1, c.ascending);
        QStringList got;
        for (int r = 0; r < list.rowCount(); ++r)
            got << list.cell(r, 1);
        EXPECT_EQ(got, c.expected) << c.what;
    }

    // Equal cells keep their order; the current row moves with its row.
    RowList list(2);
    // Rows "a|2", "b|1", "c|2", "d|1": ascending gives b, d, a, c (the 1s first, each group in its
    // original order); descending gives a, c, b, d.
    for (const char* r : {"a|2", "b|1", "c|2", "d|1"})
        list.appendRow(QString::fromLatin1(r).split(QLatin1Char('|')));
    list.setCurrentRow(2); // "c"
    list.sortByColumn(1, true);
    EXPECT_EQ(list.cell(0, 0) + list.cell(1, 0) + list.cell(2, 0) + list.cell(3, 0), QStringLiteral("bdac"));
    // The selection follows row "c", from index 2 to 3 and then to 1.
    EXPECT_EQ(list.cell(list.currentRow(), 0), QStringLiteral("c"));
    list.sortByColumn(1, false);
    EXPECT_EQ(list.cell(0, 0) + list.cell(1, 0) + list.cell(2, 0) + list.cell(3, 0), QStringLiteral("acbd"));
    EXPECT_EQ(list.cell(list.currentRow(), 0), QStringLiteral("c"));
}

// Clearing by kind empties the text editors and row lists whose names start with that kind's
// prefixes, and leaves checkboxes and everything else alone.
TEST(BindingEditors, ClearEditorsByKind)
{
    RecordModel e;
    const QStringList cleared{"edctname", "edclguid", "edcoitem", "mectScript",  "mectLog",
                              "edcvitem", "edcmid",   "edcnid",   "edcxtext0_0", "edcgnpc_guid"};
    const QStringList kept{"edckcreature_id", "edcdentry", "edlqTitle", "edssid",
                           "edhiitem",        "edqtTitle", "EDCTname2", "meqtScript"};
    for (const QString& n : cleared + kept)
        e.addText(n, QStringLiteral("x"), n.startsWith(QLatin1String("me")) ? EditorKind::Memo : EditorKind::Line);
    e.addCheck(QStringLiteral("cbctRacialLeader"), true);
    e.addList(QStringLiteral("lvcoCreatureLoot"), 10).appendRow({"1"});
    e.addList(QStringLiteral("lvclCreatureLocation"), 7).appendRow({"1"});
    // An item loot list is not a creature list, so its row stays.
    e.addList(QStringLiteral("lvitItemLoot"), 10).appendRow({"1"});
    clearEditors(e, EntityKind::Creature);
    for (const QString& n : cleared)
        EXPECT_EQ(e.text(n), QString()) << n.toStdString();
    for (const QString& n : kept)
        EXPECT_EQ(e.text(n), QStringLiteral("x")) << n.toStdString();
    EXPECT_TRUE(e.isChecked(QStringLiteral("cbctRacialLeader")));
    EXPECT_EQ(e.list(QStringLiteral("lvcoCreatureLoot"))->rowCount(), 0);
    EXPECT_EQ(e.list(QStringLiteral("lvclCreatureLocation"))->rowCount(), 0);
    EXPECT_EQ(e.list(QStringLiteral("lvitItemLoot"))->rowCount(), 1);

    // The prefix lists are compared in full and in order.
    EXPECT_EQ(clearEditorPrefixes(EntityKind::Creature),
              (QStringList{"edct", "edcl", "edco", "mect", "mecl", "meco", "edcv", "edcp", "edca", "edcg", "edcx",
                           "edcm", "edcs", "edcr", "edci", "edce", "edcn"}));
    EXPECT_EQ(clearListPrefixes(EntityKind::Creature),
              (QStringList{"lvco", "lvcl", "lvct", "lvcv", "lvcr", "lvcn", "lvcm"}));
    EXPECT_EQ(clearEditorPrefixes(EntityKind::Item),
              (QStringList{"edit", "edil", "edio", "meit", "meil", "meio", "edil", "edid", "edip", "edie"}));
}

// A label equal to the editor's name is replaced by the name without its four-letter prefix, but
// only for "ed" editors of the Line kind. The "lq" editor keeps its name, and so do the ButtonLine
// and Memo editors.
TEST(BindingEditors, SetLabelsFromNames)
{
    RecordModel e;
    e.addText(QStringLiteral("edqtMinLevel"), {}, EditorKind::Line, QStringLiteral("edqtMinLevel"));
    e.addText(QStringLiteral("edcmspell"), {}, EditorKind::Line, QStringLiteral("edcmspell"));
    // A label that differs from the name is left as it is.
    e.addText(QStringLiteral("edlqTitle"), {}, EditorKind::Line, QStringLiteral("Title"));
    e.addText(QStringLiteral("edlqDetails"), {}, EditorKind::Line, QStringLiteral("edlqDetails"));
    e.addText(QStringLiteral("edqtSrcSpell"), {}, EditorKind::ButtonLine, QStringLiteral("edqtSrcSpell"));
    e.addText(QStringLiteral("edqtDetails"), {}, EditorKind::Memo, QStringLiteral("edqtDetails"));
    setLabelsFromNames(e);
    EXPECT_EQ(e.label(QStringLiteral("edqtMinLevel")), QStringLiteral("MinLevel"));
    EXPECT_EQ(e.label(QStringLiteral("edcmspell")), QStringLiteral("spell"));
    EXPECT_EQ(e.label(QStringLiteral("edlqTitle")), QStringLiteral("Title"));
    EXPECT_EQ(e.label(QStringLiteral("edlqDetails")), QStringLiteral("edlqDetails"));
    EXPECT_EQ(e.label(QStringLiteral("edqtSrcSpell")), QStringLiteral("edqtSrcSpell"));
    EXPECT_EQ(e.label(QStringLiteral("edqtDetails")), QStringLiteral("edqtDetails"));
}

TEST(BindingScriptLog, BlocksAreAppendedWithCrLf)
{
    EXPECT_EQ(ScriptLog::fileName(), QStringLiteral("Log_1_2_51.sql"));
    // A block is "-- " plus the stamp and CRLF, then the script with every "\n", "\r\n" and "\r"
    // turned into CRLF, and a final CRLF when the script lacks one.
    EXPECT_EQ(ScriptLog::block(QStringLiteral("A;\nB;\r\nC;\rD;"), QStringLiteral("now")),
              QByteArray("-- now\r\nA;\r\nB;\r\nC;\r\nD;\r\n"));
    EXPECT_EQ(ScriptLog::block(QString(), QStringLiteral("now")), QByteArray("-- now\r\n"));
    // A script that already ends in CRLF does not get a second one.
    EXPECT_EQ(ScriptLog::block(QStringLiteral("x\r\n"), QStringLiteral("t")), QByteArray("-- t\r\nx\r\n"));
    // The block is UTF-8 encoded.
    EXPECT_EQ(ScriptLog::block(QStringLiteral("Grüße"), QStringLiteral("t")),
              QStringLiteral("-- t\r\nGrüße\r\n").toUtf8());

    QTemporaryDir dir;
    ScriptLog log(dir.path());
    // The log file is written fresh with an earlier entry, to show that appending keeps what is
    // already there.
    QFile::remove(log.primaryPath());
    {
        QFile f(log.primaryPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier entry\r\n");
    }
    const auto r1 = log.append(QStringLiteral("SELECT 1;"));
    const auto r2 = log.append(QStringLiteral("SELECT 2;"));
    ASSERT_TRUE(r1.ok && r2.ok) << r1.error.toStdString();
    // The first append went to the primary path, which the reads below check.
    EXPECT_FALSE(r1.fallback);
    QFile f(log.primaryPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Splitting on '\n' gives five lines and the empty part after the final CRLF; each line keeps
    // its '\r'.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "earlier entry\r");
    EXPECT_TRUE(lines[1].startsWith("-- "));
    EXPECT_EQ(lines[2], "SELECT 1;\r");
    EXPECT_TRUE(lines[3].startsWith("-- "));
    EXPECT_EQ(lines[4], "SELECT 2;\r");
}
