// Reading statements before they run: which end the transaction, which change rows that can be
// found beforehand (table, condition, literal values), and which cannot be analysed.
#include "binding/PreImage.h"
#include "binding/StatementAnalysis.h"
#include <gtest/gtest.h>

using namespace orv::binding;
using Kind = AnalysedStatement::Kind;

// Lets googletest print QString values in quotes in failure messages; it sits outside the
// anonymous namespace so argument-dependent lookup on QString, a global type, can find it.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A statement, its expected kind, and for the four kinds that change rows the expected database,
// table and condition; the last three are empty where they do not apply.
struct KindCase {
    const char* sql;
    Kind kind;
    const char* database;
    const char* table;
    const char* where;
};

TEST(StatementAnalysis, KindTableAndCondition)
{
    const KindCase cases[] = {
        // The program's own forms.
        {"DELETE FROM `quest_template` WHERE `entry` = 12", Kind::Delete, "", "quest_template", "`entry` = 12"},
        {"DELETE FROM `creature_loot_template` WHERE (`entry`=5) AND (`item`=7)", Kind::Delete, "",
         "creature_loot_template", "(`entry`=5) AND (`item`=7)"},
        {"DELETE FROM `characters`.`characters` WHERE (`guid`=3)", Kind::Delete, "characters", "characters",
         "(`guid`=3)"},
        {"delete from npc_vendor where entry=1 order by item limit 2", Kind::Delete, "", "npc_vendor", "entry=1"},
        {"DELETE FROM t", Kind::Delete, "", "t", ""},
        {"UPDATE `creature_template` SET `name`='A;B', `npcflag`=`npcflag`|2 WHERE `entry` = 4", Kind::Update, "",
         "creature_template", "`entry` = 4"},
        {"UPDATE `item_template` SET `StartQuest`=0 WHERE `StartQuest` = 9", Kind::Update, "", "item_template",
         "`StartQuest` = 9"},
        {"INSERT INTO `t` (`a`,`b`) VALUES (1, 'x'),(2, 'y')", Kind::Insert, "", "t", ""},
        {"INSERT IGNORE INTO t VALUES (1)", Kind::Insert, "", "t", ""},
        {"REPLACE INTO `creature` (`guid`) VALUES (1)", Kind::Replace, "", "creature", ""},
        // Nothing changes.
        {"SELECT * FROM t", Kind::NoChange, "", "", ""},
        {"SET @v = 2000", Kind::NoChange, "", "", ""},
        {"SET SESSION max_statement_time = 5", Kind::NoChange, "", "", ""},
        {"  -- only a comment\n", Kind::NoChange, "", "", ""},
        // The transaction ends.
        {"COMMIT", Kind::EndsTransaction, "", "", ""},
        {"rollback", Kind::EndsTransaction, "", "", ""},
        {"START TRANSACTION", Kind::EndsTransaction, "", "", ""},
        {"BEGIN", Kind::EndsTransaction, "", "", ""},
        {"CREATE TABLE x (a INT)", Kind::EndsTransaction, "", "", ""},
        {"ALTER TABLE t ADD c INT", Kind::EndsTransaction, "", "", ""},
        {"DROP TABLE t", Kind::EndsTransaction, "", "", ""},
        {"TRUNCATE t", Kind::EndsTransaction, "", "", ""},
        {"LOCK TABLES t WRITE", Kind::EndsTransaction, "", "", ""},
        {"SET autocommit=1", Kind::EndsTransaction, "", "", ""},
        {"SET @@session.autocommit = 1", Kind::EndsTransaction, "", "", ""},
        {"SET STATEMENT max_statement_time=100 FOR COMMIT", Kind::EndsTransaction, "", "", ""},
        {"SET PASSWORD = PASSWORD('x')", Kind::EndsTransaction, "", "", ""},
        // The table is certain, its rows are not.
        {"INSERT INTO t SELECT * FROM u", Kind::Insert, "", "t", ""},
        {"INSERT INTO t SET a=1", Kind::Insert, "", "t", ""},
        {"INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a=2", Kind::Insert, "", "t", ""},
        {"SET STATEMENT max_statement_time=100 FOR DELETE FROM npc_text WHERE ID BETWEEN 100 AND 199", Kind::Delete, "",
         "npc_text", "ID BETWEEN 100 AND 199"},
        // Cannot be analysed: the tables they change, or whether they end the transaction, are
        // not in their text, or they change how the statements after them are read.
        {"SET NAMES utf8", Kind::Unknown, "", "", ""},
        {"SET sql_mode='ANSI_QUOTES'", Kind::Unknown, "", "", ""},
        {"SET @@SESSION.sql_mode = 'NO_BACKSLASH_ESCAPES'", Kind::Unknown, "", "", ""},
        {"SET STATEMENT sql_mode='ANSI_QUOTES' FOR DELETE FROM t WHERE \"a\" = 1", Kind::Unknown, "", "", ""},
        {"SET character_set_client = latin1", Kind::Unknown, "", "", ""},
        {"/*!50000 COMMIT */", Kind::Unknown, "", "", ""},
        {"/*M!100000 COMMIT */", Kind::Unknown, "", "", ""},
        {"SELECT 1 /*!50000 , (SELECT 1) */", Kind::Unknown, "", "", ""},
        {"PREPARE s FROM 'COMMIT'", Kind::Unknown, "", "", ""},
        {"EXECUTE s", Kind::Unknown, "", "", ""},
        {"EXECUTE IMMEDIATE 'COMMIT'", Kind::Unknown, "", "", ""},
        {"HANDLER t OPEN", Kind::Unknown, "", "", ""},
        {"DELETE t FROM t JOIN u ON t.a=u.a", Kind::Unknown, "", "", ""},
        {"UPDATE t, u SET t.a=1", Kind::Unknown, "", "t", ""},
        {"CALL p()", Kind::Unknown, "", "", ""},
        {"USE other", Kind::Unknown, "", "", ""},
        {"/*!40101 DELETE FROM t */", Kind::Unknown, "", "", ""},
        {"DELETE FROM t WHERE a='unterminated", Kind::Unknown, "", "t", ""},
        {"INSERT INTO t (a,b) VALUES (1)", Kind::Unknown, "", "t", ""},
    };
    for (const KindCase& c : cases) {
        // Every statement is analysed on its own, with no script around it.
        const AnalysedStatement s = analyseStatement(QString::fromUtf8(c.sql));
        SCOPED_TRACE(c.sql);
        // The analyser's reason is printed when the kind is wrong.
        EXPECT_EQ(s.kind, c.kind) << s.reason.toStdString();
        // Table and condition are compared only for the changing kinds, so the "t" given for some
        // Unknown cases is never checked.
        if (c.kind == Kind::Delete || c.kind == Kind::Update || c.kind == Kind::Insert || c.kind == Kind::Replace) {
            EXPECT_EQ(s.table.database, QString::fromUtf8(c.database));
            EXPECT_EQ(s.table.table, QString::fromUtf8(c.table));
            EXPECT_EQ(s.where, QString::fromUtf8(c.where));
        }
        EXPECT_EQ(endsTransaction(s), c.kind == Kind::EndsTransaction);
    }
}

TEST(StatementAnalysis, LiteralValuesOfRowsAndAssignments)
{
    // Rows separated by "\r\n", an escaped quote with ';' and parentheses inside a string, hex
    // literals in both forms, NULL, an exponent, a function call and a parenthesised value.
    const AnalysedStatement ins = analyseStatement(QStringLiteral(
        "INSERT INTO `t` (`a`, `b`, `c`, `d`) VALUES (-5, 'It\\'s; (x)', X'00FF', NULL),\r\n(1e-7, NOW(), 0x1F, (2))"));
    ASSERT_EQ(ins.kind, Kind::Insert) << ins.reason.toStdString();
    EXPECT_EQ(ins.columns,
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    ASSERT_EQ(ins.rows.size(), 2u);
    // value_or("?") turns a missing value into "?", so a failure shows text instead of an empty
    // optional.
    EXPECT_EQ(ins.rows[0][0].value_or(QStringLiteral("?")), QStringLiteral("-5"));
    // Literal text is kept exactly as written, quotes and backslash escapes included.
    EXPECT_EQ(ins.rows[0][1].value_or(QStringLiteral("?")), QStringLiteral("'It\\'s; (x)'"));
    EXPECT_EQ(ins.rows[0][2].value_or(QStringLiteral("?")), QStringLiteral("X'00FF'"));
    EXPECT_EQ(ins.rows[0][3].value_or(QStringLiteral("?")), QStringLiteral("NULL"));
    EXPECT_EQ(ins.rows[1][0].value_or(QStringLiteral("?")), QStringLiteral("1e-7"));
    EXPECT_FALSE(ins.rows[1][1].has_value()); // a function call is not a literal
    EXPECT_EQ(ins.rows[1][2].value_or(QStringLiteral("?")), QStringLiteral("0x1F"));
    // A value in parentheses is not taken as a literal, unlike the bare 0x1F before it.
    EXPECT_FALSE(ins.rows[1][3].has_value());

    const AnalysedStatement upd = analyseStatement(
        QStringLiteral("UPDATE `t` SET `entry`=7, t.`name`='a,b', `flags`=`flags`|2 WHERE `entry` = 4"));
    ASSERT_EQ(upd.kind, Kind::Update);
    ASSERT_EQ(upd.setLiterals.size(), 2u);
    EXPECT_EQ(upd.setLiterals[0].first, QStringLiteral("entry"));
    EXPECT_EQ(upd.setLiterals[0].second, QStringLiteral("7"));
    EXPECT_EQ(upd.setLiterals[1].first, QStringLiteral("name"));
    EXPECT_EQ(upd.setLiterals[1].second, QStringLiteral("'a,b'"));
    EXPECT_EQ(upd.setOther, QStringList{QStringLiteral("flags")});
}

TEST(StatementAnalysis, PlanNamesEndingAndUnanalysableStatements)
{
    // The statements are split at ';' and indexed from zero, so COMMIT is 1 and CALL is 2.
    const ScriptPlan plan = planScript(QStringLiteral("INSERT INTO t VALUES (1);\r\nCOMMIT;\r\n"
                                                      "CALL p(2);\r\nDELETE FROM t WHERE a=1;"));
    ASSERT_EQ(plan.statements.size(), 4u);
    EXPECT_EQ(plan.ending, QList<int>{1});
    EXPECT_EQ(plan.unknown, QList<int>{2});
    EXPECT_FALSE(plan.analysable());
    // describe counts from one, so index 1 becomes "statement 2".
    EXPECT_EQ(plan.describe(plan.ending), QStringList{QStringLiteral("statement 2: COMMIT")});
    EXPECT_TRUE(planScript(QStringLiteral("DELETE FROM t WHERE a=1; INSERT INTO t VALUES (1);")).analysable());
    // A script stays analysable even when its rows cannot be found beforehand (INSERT ... SELECT,
    // a RAND() condition), as long as each table is known.
    EXPECT_TRUE(planScript(QStringLiteral("INSERT INTO t SELECT 2; DELETE FROM t WHERE RAND() < 0.5;")).analysable());
}

// Which conditions name their rows: only `column = literal` terms joined by AND. Anything else
// (OR, ranges, functions, user variables, subqueries, a name in double quotes, a BETWEEN
// whose AND would look like a conjunction) makes the table be copied whole.
TEST(StatementAnalysis, ConditionsThatNameTheirRows)
{
    struct Case {
        const char* where;
        bool simple;
    };
    // BETWEEN's AND is not taken as a conjunction; a dangling AND, NOT, arithmetic, "= NULL", XOR
    // and "||" all make the condition not simple, while "&&" is accepted as AND.
    const Case cases[] = {
        {"`entry` = 12", true},
        {"(`entry`=5) AND (`item`=7)", true},
        {"entry = -3 && item = '7'", true},
        {"((entry = 1)) AND item = 2", true},
        {"ID = 5 AND 1 = 1 OR ID > 3000", false},
        {"ID = 5 OR ID = 6", false},
        {"ID > 3000", false},
        {"ID = @v", false},
        {"@v = 2", false},
        {"ID = RAND()", false},
        {"RAND() < 0.5", false},
        {"ID IN (SELECT a FROM u)", false},
        {"\"ID\" = 5", false},
        {"ID = \"5\"", false},
        {"x BETWEEN 1 AND ID = 3", false},
        {"ID = 5 AND", false},
        {"NOT ID = 5", false},
        {"ID = 5 + 1", false},
        {"ID = NULL", false},
        {"ID = 1 XOR ID = 2", false},
        {"ID = 1 || ID = 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const AnalysedStatement s =
            analyseStatement(QStringLiteral("DELETE FROM t WHERE ") + QString::fromUtf8(c.where));
        // Even the malformed conditions still give a Delete, so only whereSimple tells them apart.
        ASSERT_EQ(s.kind, Kind::Delete);
        EXPECT_EQ(s.whereSimple, c.simple);
    }
    // Backticks and parentheses are dropped from the column names, while each literal keeps its
    // quotes.
    const AnalysedStatement s = analyseStatement(QStringLiteral("UPDATE t SET a = 1 WHERE (`entry`=5) AND item = '7'"));
    ASSERT_EQ(s.whereEqualities.size(), 2u);
    EXPECT_EQ(s.whereEqualities[0], std::make_pair(QStringLiteral("entry"), QStringLiteral("5")));
    EXPECT_EQ(s.whereEqualities[1], std::make_pair(QStringLiteral("item"), QStringLiteral("'7'")));
}

// The tables a statement reads besides the one it writes, with their aliases: the lock names
// them all.
TEST(StatementAnalysis, TablesRead)
{
    // The target t is left out; the tables read are listed in order of appearance, each with its
    // database and alias, including the subquery's q.
    const AnalysedStatement s = analyseStatement(QStringLiteral(
        "INSERT INTO t SELECT a.x FROM `u` AS a, z JOIN w.v ON a.k = v.k WHERE a.y IN (SELECT y FROM q)"));
    ASSERT_EQ(s.kind, Kind::Insert);
    QStringList read;
    // Each entry is formatted as "database.table alias", leaving out the parts that are empty.
    for (const TableUse& u : s.reads)
        read << (u.table.database.isEmpty() ? QString() : u.table.database + QLatin1Char('.')) + u.table.table
                + (u.alias.isEmpty() ? QString() : QLatin1Char(' ') + u.alias);
    EXPECT_EQ(read,
              (QStringList{QStringLiteral("u a"), QStringLiteral("z"), QStringLiteral("w.v"), QStringLiteral("q")}));
    // A DELETE whose condition holds a subquery reads exactly one table, u, besides the one it
    // changes.
    const AnalysedStatement d = analyseStatement(QStringLiteral("DELETE FROM t WHERE id IN (SELECT id FROM u)"));
    ASSERT_EQ(d.reads.size(), 1u);
    EXPECT_EQ(d.reads[0].table.table, QStringLiteral("u"));
}

} // namespace
