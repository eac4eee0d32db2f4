// Exact values against the real server: every FLOAT column of every table of both schemas
// comes back bit-exact through load -> record script (each style) -> execute and through the
// full script of its key; values a column cannot take are refused when the script is built;
// the session is strict and turns warnings into failures; a record key must name one row;
// each supported character set carries texts exactly or refuses them before writing.
#include "base/OrvError.h"
#include "binding/ColumnTypes.h"
#include "binding/FieldBinding.h"
#include "binding/RecordModel.h"
#include "binding/RecordScript.h"
#include "binding/RowListScripts.h"
#include "binding/ScriptExecution.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <QDir>

using namespace orv;
using namespace orv::binding;
using orv::test::ScratchDatabase;

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QString value(db::Connection& c, const QString& sql)
{
    db::Query q(c, sql);
    return q.next() ? q.text(0) : QString();
}

// The rows under `where`, each column in an exact form computed by the server: FLOAT and
// DOUBLE as the double text of col*1e0 (sign of zero kept), everything else as HEX of its bytes.
QStringList image(db::Connection& c, const TableRef& t, const QString& where)
{
    QStringList select;
    for (const ColumnType& col : columnTypes(c, t)) {
        const QString q = db::quoteIdentifier(col.name);
        select << (col.kind == ColumnType::Kind::Float || col.kind == ColumnType::Kind::Double
                       ? QStringLiteral("COALESCE(CONCAT(%1*1e0),'NULL')").arg(q)
                       : QStringLiteral("COALESCE(HEX(%1),'NULL')").arg(q));
    }
    QStringList order;
    for (int i = 1; i <= select.size(); ++i)
        order << QString::number(i);
    QStringList rows;
    db::Query q(c,
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                    .arg(select.join(QLatin1Char(',')), t.sql(), where, order.join(QLatin1Char(','))));
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << q.text(i);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

void execute(db::Connection& c, const QString& script)
{
    const ExecuteResult r = executeScript(c, script, ScriptLog(QDir::tempPath()));
    ASSERT_TRUE(r.ok) << r.logText.toStdString() << "\n" << script.left(2000).toStdString();
}

// The values of the issue every float column must carry, as set, and as shown.
struct FloatValue {
    const char* sql;
    const char* shown;
};
const FloatValue kFloatValues[] = {
    {"16777216", "16777216"},         {"1234.5677", "1234.5677"}, {"-10007.74", "-10007.74"},
    {"0.123456789", "0.12345679"},    {"1e-7", "1E-7"},           {"-0e0", "-0"},
    {"3.4028234e38", "3.4028235E38"},
};
constexpr int kValues = int(std::size(kFloatValues));

class ExactValues : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        world = new ScratchDatabase(test::genWorldDb(), true);
        chars = new ScratchDatabase(test::genCharactersDb(), true);
    }
    static void TearDownTestSuite()
    {
        delete world;
        delete chars;
    }
    static inline ScratchDatabase* world = nullptr;
    static inline ScratchDatabase* chars = nullptr;
};

// Runs every float value through one table: the row named by `where` gets the values, is
// loaded into editors, written by every record style it has and by the full script of its
// key, and must come back with the same exact image each time.
void roundTripFloats(db::Connection& c, const TableRef& t, const TableAlias* alias, const QString& charactersDb,
                     const QString& where, const QString& fullKeyColumn, const QString& fullKeyValue,
                     int* checkedColumns)
{
    const std::vector<ColumnType> types = columnTypes(c, t);
    const QString fullWhere = QStringLiteral("%1 = %2").arg(db::quoteIdentifier(fullKeyColumn), fullKeyValue);
    for (int pass = 0; pass < kValues; ++pass) {
        SCOPED_TRACE(pass);
        QStringList set;
        QList<QPair<QString, QString>> shown;
        int j = 0;
        for (const ColumnType& col : types) {
            if (col.kind != ColumnType::Kind::Float)
                continue;
            const FloatValue& v = kFloatValues[(pass + j++) % kValues];
            const bool negative = v.sql[0] == '-';
            const FloatValue& usable = col.isUnsigned && negative ? kFloatValues[0] : v;
            set << QStringLiteral("%1 = %2").arg(db::quoteIdentifier(col.name), QString::fromLatin1(usable.sql));
            shown << qMakePair(col.name, QString::fromLatin1(usable.shown));
        }
        *checkedColumns = int(shown.size());
        c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(t.sql(), set.join(QStringLiteral(", ")), where));
        // The server may store a negative zero as zero; the editor shows what it holds.
        for (auto& [column, text] : shown)
            if (text == QLatin1String("-0"))
                text = value(c,
                             QStringLiteral("SELECT CONCAT(%1*1e0) FROM %2 WHERE %3 LIMIT 1")
                                 .arg(db::quoteIdentifier(column), t.sql(), where))
                        == QLatin1String("-0")
                    ? QStringLiteral("-0")
                    : QStringLiteral("0");
        const QStringList before = image(c, t, where);
        const QStringList beforeFull = image(c, t, fullWhere);
        ASSERT_FALSE(before.isEmpty());

        if (alias) {
            RecordModel e;
            db::Query row(c, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(t.sql(), where));
            ASSERT_TRUE(row.next());
            for (const QString& f : row.fieldNames())
                e.addText(QStringLiteral("ed") + alias->alias + f, QString(), EditorKind::Memo);
            loadRecordIntoEditors(row, e, alias->alias);
            for (const auto& [column, text] : shown)
                EXPECT_EQ(e.text(QStringLiteral("ed") + alias->alias + column), text) << column.toStdString();
            QList<SqlSyntaxStyle> styles{SqlSyntaxStyle::DeleteInsert};
            if (alias->styles == RecordStyles::AllThree)
                styles << SqlSyntaxStyle::Replace;
            for (SqlSyntaxStyle style : styles) {
                const BuiltScript s = buildRecordScript(c, e, alias->alias, style, charactersDb);
                ASSERT_TRUE(s.built);
                execute(c, s.script);
                EXPECT_EQ(image(c, t, where), before) << s.script.toStdString();
            }
            if (alias->styles == RecordStyles::AllThree) {
                EXPECT_EQ(buildRecordScript(c, e, alias->alias, SqlSyntaxStyle::Update, charactersDb).script,
                          QString());
            }
        }
        const QString full = buildFullScriptFromTable(c, t, fullKeyColumn, fullKeyValue);
        execute(c, full);
        EXPECT_EQ(image(c, t, fullWhere), beforeFull) << full.left(3000).toStdString();
    }
}

} // namespace

TEST_F(ExactValues, EveryFloatColumnOfEveryTableRoundTripsBitExact)
{
    int tables = 0;
    int columns = 0;
    for (ScratchDatabase* s : {world, chars}) {
        db::Connection& c = s->conn();
        const bool isChars = s == chars;
        QStringList floatTables;
        {
            db::Query q(
                c,
                QStringLiteral("SELECT DISTINCT TABLE_NAME FROM information_schema.COLUMNS "
                               "WHERE TABLE_SCHEMA = DATABASE() AND DATA_TYPE IN ('float','double') ORDER BY 1"));
            while (q.next())
                floatTables << q.text(0);
        }
        for (const QString& table : floatTables) {
            SCOPED_TRACE(table.toStdString());
            const TableAlias* a = findAliasOfTable(table);
            if (a && (a->styles == RecordStyles::None || a->styles == RecordStyles::LocaleUpdate))
                a = nullptr;
            const TableRef t{isChars ? s->name() : QString(), table};
            if (value(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.sql())) == QLatin1String("0")) {
                // An empty table gets one row of defaults (the server's own for columns without one).
                auto setup = test::connect(s->name());
                setup->exec(QStringLiteral("SET SESSION sql_mode = ''"));
                setup->exec(QStringLiteral("INSERT INTO %1 () VALUES ()").arg(t.sql()));
            }
            const std::vector<ColumnType> types = columnTypes(c, t);
            QStringList keys = a ? a->keyColumns : QStringList{types.front().name};
            QStringList quoted;
            for (const QString& k : keys)
                quoted << db::quoteIdentifier(k);
            // A record script needs a key of one row; a full script takes every row of its key.
            db::Query pick(c,
                           (a ? QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) = 1 LIMIT 1")
                              : QStringLiteral("SELECT %1 FROM %2 LIMIT 1"))
                               .arg(quoted.join(QLatin1Char(',')), t.sql()));
            ASSERT_TRUE(pick.next()) << "no row with a key of its own";
            QStringList where;
            for (int i = 0; i < keys.size(); ++i)
                where << QStringLiteral("%1 = %2").arg(quoted.at(i), db::stringLiteral(pick.text(i)));
            int checked = 0;
            roundTripFloats(c, t, a, chars->name(), where.join(QStringLiteral(" AND ")), keys.first(), pick.text(0),
                            &checked);
            ++tables;
            columns += checked;
        }
    }
    // Every table with FLOAT columns in both schemas took part.
    EXPECT_GE(tables, 44);
    EXPECT_GE(columns, 140);
}

// The session is strict and keeps backslash escapes; a warning the server still returns
// fails the statement with its text; a note does not.
TEST_F(ExactValues, StrictSessionAndWarningsAsFailures)
{
    ScratchDatabase s;
    db::Connection& c = s.conn();
    const QString mode = value(c, QStringLiteral("SELECT @@SESSION.sql_mode"));
    EXPECT_TRUE(mode.contains(QStringLiteral("STRICT_ALL_TABLES"))) << mode.toStdString();
    EXPECT_FALSE(mode.contains(QStringLiteral("NO_BACKSLASH_ESCAPES"))) << mode.toStdString();
    // Backslash escapes mean what the program writes.
    EXPECT_EQ(value(c, QStringLiteral("SELECT HEX('a\\nb\\\\')")), QStringLiteral("610A625C"));

    c.exec(QStringLiteral(
        "CREATE TABLE loot (entry INT, groupid TINYINT UNSIGNED, maxcount TINYINT UNSIGNED) ENGINE=MyISAM"));
    struct Case {
        const char* script;
        bool ok;
        const char* text;
        const char* clamped;
    };
    const Case cases[] = {
        // The second row of a multi-row INSERT into MyISAM is refused, not clamped to 255.
        {"INSERT INTO loot VALUES (1, 1, 1), (2, 999, 300);", false, "Out of range", "0"},
        // A value the server adjusts anyway is a failure the user sees, with the warning's text;
        // the row it wrote into the MyISAM table is taken back out.
        {"INSERT IGNORE INTO loot VALUES (3, 300, 1);", false, "Warning 1264: Out of range", "0"},
        // A note is no warning.
        {"DROP TEMPORARY TABLE IF EXISTS no_such_table; INSERT INTO loot VALUES (4, 2, 2);", true, "", "0"},
    };
    for (const Case& k : cases) {
        c.exec(QStringLiteral("DELETE FROM loot"));
        ExecuteOptions options;
        options.allowTransactionEnd = true; // the DROP of the note's case
        const ExecuteResult r = executeScript(c, QString::fromLatin1(k.script), ScriptLog(QDir::tempPath()), options);
        EXPECT_EQ(r.ok, k.ok) << k.script << ": " << r.logText.toStdString();
        EXPECT_TRUE(r.logText.contains(QString::fromLatin1(k.text))) << r.logText.toStdString();
        EXPECT_EQ(value(c, QStringLiteral("SELECT COUNT(*) FROM loot WHERE groupid = 255 OR maxcount = 255")),
                  QString::fromLatin1(k.clamped))
            << k.script;
    }
}

// Values a column cannot take stop the build with the editor and column named; the editors
// of a loaded quest are changed one at a time.
TEST_F(ExactValues, RefusedValuesNameEditorAndColumn)
{
    db::Connection& c = world->conn();
    const QString entry = value(c, QStringLiteral("SELECT MIN(entry) FROM quest_template"));
    db::Query row(c, QStringLiteral("SELECT * FROM quest_template WHERE entry = %1").arg(entry));
    ASSERT_TRUE(row.next());
    struct Case {
        const char* editor;
        QString text;
        const char* reason;
    };
    const Case cases[] = {
        {"edqtRequiredRaces", QStringLiteral("-1"), "outside 0..65535"},
        {"edqtRequiredRaces", QStringLiteral(""), "a number is required"},
        {"edqtMinLevel", QStringLiteral("1,5"), "not a number"},
        {"edqtQuestLevel", QStringLiteral("2.5"), "not a whole number"},
        {"edqtRewHonorMultiplier", QStringLiteral("1e999"), "outside the range of FLOAT"},
        {"edqtTitle", QString(70000, QLatin1Char('x')), "characters"},
        {"edqtTitle", QStringLiteral("emoji 😀"), "cannot hold"},
    };
    const QString before =
        image(c, {QString(), QStringLiteral("quest_template")}, QStringLiteral("entry = ") + entry).join(QString());
    for (const Case& k : cases) {
        RecordModel e;
        for (const QString& f : row.fieldNames())
            e.addText(QStringLiteral("edqt") + f, QString(), EditorKind::Memo);
        loadRecordIntoEditors(row, e, QStringLiteral("qt"));
        e.setText(QString::fromLatin1(k.editor), k.text);
        for (SqlSyntaxStyle style : {SqlSyntaxStyle::Replace, SqlSyntaxStyle::DeleteInsert, SqlSyntaxStyle::Update}) {
            try {
                buildRecordScript(c, e, QStringLiteral("qt"), style);
                ADD_FAILURE() << k.editor << " took " << k.text.left(20).toStdString();
            } catch (const OrvError& err) {
                EXPECT_TRUE(err.text().contains(QString::fromLatin1(k.editor))) << err.text().toStdString();
                const QString column = QString::fromLatin1(k.editor).mid(4);
                EXPECT_TRUE(err.text().contains(QStringLiteral("column ") + column)) << err.text().toStdString();
                EXPECT_TRUE(err.text().contains(QString::fromLatin1(k.reason))) << err.text().toStdString();
            }
        }
    }
    EXPECT_EQ(
        image(c, {QString(), QStringLiteral("quest_template")}, QStringLiteral("entry = ") + entry).join(QString()),
        before);
}

// A record key that names two rows is refused in every style (here a trainer table whose
// unique key was dropped); a vendor row's key holds its ExtendedCost, so the script of one
// row never touches the row of the same item at another cost.
TEST_F(ExactValues, RecordKeyMustNameOneRow)
{
    ScratchDatabase s(test::worldDb());
    db::Connection& c = s.conn();
    c.exec(QStringLiteral("ALTER TABLE npc_trainer DROP INDEX entry_spell"));
    c.exec(QStringLiteral("INSERT INTO npc_trainer (entry, spell, spellcost, reqskill, reqskillvalue, reqlevel) VALUES "
                          "(100005, 133, 10, 0, 0, 1), (100005, 133, 20, 0, 0, 1)"));
    c.exec(QStringLiteral("INSERT INTO npc_vendor (entry, item, maxcount, incrtime, ExtendedCost) VALUES "
                          "(100005, 50057, 0, 0, 0), (100005, 50057, 0, 0, 7)"));
    auto editorsOf = [&c](const QString& alias, const QString& select) {
        auto e = std::make_unique<RecordModel>();
        db::Query row(c, select);
        EXPECT_TRUE(row.next());
        for (const QString& f : row.fieldNames())
            e->addText(QStringLiteral("ed") + alias + f);
        loadRecordIntoEditors(row, *e, alias);
        return e;
    };
    for (SqlSyntaxStyle style : {SqlSyntaxStyle::DeleteInsert, SqlSyntaxStyle::Replace, SqlSyntaxStyle::Update}) {
        const auto trainer = editorsOf(QStringLiteral("cr"), QStringLiteral("SELECT * FROM npc_trainer LIMIT 1"));
        try {
            buildRecordScript(c, *trainer, QStringLiteral("cr"), style);
            ADD_FAILURE() << "a key of two rows was taken";
        } catch (const OrvError& err) {
            EXPECT_TRUE(err.text().contains(QStringLiteral("names 2 rows"))) << err.text().toStdString();
        }
    }
    EXPECT_EQ(value(c, QStringLiteral("SELECT COUNT(*) FROM npc_trainer WHERE entry = 100005")), QStringLiteral("2"));
    // With one row the same key builds.
    c.exec(QStringLiteral("DELETE FROM npc_trainer WHERE entry = 100005 AND spellcost = 20"));
    EXPECT_TRUE(buildRecordScript(c,
                                  *editorsOf(QStringLiteral("cr"), QStringLiteral("SELECT * FROM npc_trainer LIMIT 1")),
                                  QStringLiteral("cr"), SqlSyntaxStyle::DeleteInsert)
                    .built);

    // The vendor row of ExtendedCost 7, changed and executed: the row of cost 0 stays.
    const auto vendor =
        editorsOf(QStringLiteral("cv"), QStringLiteral("SELECT * FROM npc_vendor WHERE ExtendedCost = 7"));
    vendor->setText(QStringLiteral("edcvmaxcount"), QStringLiteral("3"));
    const BuiltScript built = buildRecordScript(c, *vendor, QStringLiteral("cv"), SqlSyntaxStyle::DeleteInsert);
    ASSERT_TRUE(built.built);
    EXPECT_TRUE(built.script.startsWith(QStringLiteral(
        "DELETE FROM `npc_vendor` WHERE (`entry`=100005) AND (`item`=50057) AND (`ExtendedCost`=7);\r\n")))
        << built.script.toStdString();
    for (const QString& statement : built.script.split(QStringLiteral(";\r\n"), Qt::SkipEmptyParts))
        c.exec(statement);
    EXPECT_EQ(value(c,
                    QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ExtendedCost, ':', maxcount) ORDER BY ExtendedCost) "
                                   "FROM npc_vendor WHERE entry = 100005")),
              QStringLiteral("0:0,7:3"));
}

// Whole-key scripts never hold a statement beyond the size the server takes; executed, the
// split statements restore every row.
TEST_F(ExactValues, LongWholeKeyScriptsAreSplit)
{
    ScratchDatabase s(test::worldDb());
    db::Connection& c = s.conn();
    RowList rows(9);
    for (int i = 0; i < 500; ++i)
        rows.appendRow({QStringLiteral("77"), QString::number(1000 + i), QStringLiteral("0.5"), QStringLiteral("1"),
                        QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                        QStringLiteral("0")});
    RowScriptFormat format = withColumnTypes(c, {QString(), QStringLiteral("creature_loot_template")}, lootRowFormat());
    EXPECT_GT(format.maxStatementBytes, 1000);
    format.maxStatementBytes = 4000;
    const QString script = buildFullScriptFromRows({QString(), QStringLiteral("creature_loot_template")}, rows,
                                                   QStringLiteral("77"), format);
    const QStringList statements = script.split(QStringLiteral(";\r\n"));
    EXPECT_GT(statements.size(), 5);
    for (const QString& st : statements)
        EXPECT_LE(st.toUtf8().size() + 1, 4000);
    execute(c, script);
    EXPECT_EQ(value(c, QStringLiteral("SELECT COUNT(*) FROM creature_loot_template WHERE entry = 77")),
              QStringLiteral("500"));
    // A typed cell its column cannot take is refused before anything is built.
    rows.setCells(3, {QStringLiteral("77"), QStringLiteral("5"), QStringLiteral("0.5"), QStringLiteral("999")});
    EXPECT_THROW(buildFullScriptFromRows({QString(), QStringLiteral("creature_loot_template")}, rows,
                                         QStringLiteral("77"), format),
                 OrvError);
}

// Texts in Cyrillic, CJK, Greek and German through each supported character set: either they
// come back byte for byte, or the script is refused before anything is written.
TEST_F(ExactValues, CharacterSetsCarryTextsOrRefuseThem)
{
    ScratchDatabase s(test::worldDb());
    const QStringList texts{QStringLiteral("Квест героя"), QStringLiteral("英雄の任務"), QStringLiteral("Αποστολή"),
                            QStringLiteral("Grüße aus Köln €")};
    struct Case {
        const char* charset;
        QList<bool> carries;
    };
    const Case cases[] = {
        {"utf8mb4", {true, true, true, true}},
        {"utf8", {true, true, true, true}},
        {"latin1", {false, false, false, true}},
        {"cp1251", {true, false, false, false}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.charset);
        db::ConnectParams p = test::serverParams(s.name());
        p.charset = QString::fromLatin1(k.charset);
        db::Connection c;
        c.open(p);
        for (int i = 0; i < texts.size(); ++i) {
            c.exec(QStringLiteral("DELETE FROM quest_template WHERE entry = 9100"));
            const QString script =
                QStringLiteral("INSERT INTO `quest_template` (`entry`, `Title`) VALUES (9100, %1);\r\n")
                    .arg(db::stringLiteral(texts.at(i)));
            const ExecuteResult r = executeScript(c, script, ScriptLog(QDir::tempPath()));
            EXPECT_EQ(r.ok, k.carries.at(i)) << texts.at(i).toStdString() << ": " << r.logText.toStdString();
            auto check = test::connect(s.name());
            const QString hex =
                value(*check, QStringLiteral("SELECT HEX(Title) FROM quest_template WHERE entry = 9100"));
            if (k.carries.at(i)) {
                EXPECT_EQ(hex, QString::fromLatin1(texts.at(i).toUtf8().toHex().toUpper()));
                // Read back through the same connection, the text is the same.
                EXPECT_EQ(value(c, QStringLiteral("SELECT Title FROM quest_template WHERE entry = 9100")), texts.at(i));
            } else {
                EXPECT_EQ(hex, QString()) << "a refused script wrote something";
                EXPECT_TRUE(r.logText.contains(QStringLiteral("nothing was sent"))) << r.logText.toStdString();
            }
        }
    }
    // An unsupported set is refused before the server is asked.
    db::ConnectParams p = test::serverParams(s.name());
    p.charset = QStringLiteral("big5");
    db::Connection c;
    try {
        c.open(p);
        ADD_FAILURE() << "big5 was taken";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("not supported"))) << e.text().toStdString();
    }
    EXPECT_FALSE(c.isOpen());
}

// script --full writes binary columns as hex literals, so their bytes come back.
TEST_F(ExactValues, FullScriptsKeepBinaryColumns)
{
    ScratchDatabase s;
    db::Connection& c = s.conn();
    c.exec(QStringLiteral("CREATE TABLE bin (id INT, b BLOB, vb VARBINARY(8), bits BIT(12), t TEXT)"));
    c.exec(QStringLiteral(
        "INSERT INTO bin VALUES (1, 0x00FF275C0D0A, 0x80, b'101000000001', 'x'), (1, '', NULL, b'0', NULL)"));
    const QStringList before = image(c, {QString(), QStringLiteral("bin")}, QStringLiteral("id = 1"));
    const QString full =
        buildFullScriptFromTable(c, {QString(), QStringLiteral("bin")}, QStringLiteral("id"), QStringLiteral("1"));
    EXPECT_TRUE(full.contains(QStringLiteral("0x00FF275C0D0A"))) << full.toStdString();
    execute(c, full);
    EXPECT_EQ(image(c, {QString(), QStringLiteral("bin")}, QStringLiteral("id = 1")), before);
}

// The mask picker's "all bits" follows the column an editor is bound to.
TEST_F(ExactValues, AllBitsOfTheEditorsColumn)
{
    db::Connection& c = world->conn();
    struct Case {
        const char* editor;
        const char* allBits;
    };
    const Case cases[] = {
        {"edqtRequiredRaces", "65535"}, {"edclspawnMask", "255"},     {"edctnpcflag", "4294967295"},
        {"edqtQuestLevel", "-1"},       {"edcmsdelay", "4294967295"}, {"cbctRacialLeader", "255"},
    };
    for (const Case& k : cases) {
        const auto column = columnOfEditor(c, QString::fromLatin1(k.editor), chars->name());
        ASSERT_TRUE(column) << k.editor;
        EXPECT_EQ(allBitsValue(*column), QString::fromLatin1(k.allBits)) << k.editor;
    }
    for (const char* unknown : {"edqtNoSuchColumn", "lbqtTitle", "ed", "edzzTitle"})
        EXPECT_FALSE(columnOfEditor(c, QString::fromLatin1(unknown), chars->name())) << unknown;
}
