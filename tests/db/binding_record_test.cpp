// Field binding and single-record scripts against the real world schema: loading, collecting,
// UPDATE comparison, locale UPDATE, defaults of a new record and the scripts of each style.
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/RecordModel.h"
#include "binding/RecordScript.h"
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

// The first part of each reference is empty, so statements name the table without a database
// qualifier.
const TableRef kQuest{QString(), QStringLiteral("quest_template")};
const TableRef kCreature{QString(), QStringLiteral("creature_template")};

// A map editor set with a text editor for every column of the table under the alias.
RecordModel editorsFor(db::Connection& c, const TableRef& t, const QString& alias)
{
    // LIMIT 0 returns no rows but still gives the column names. Each editor is named "ed", then
    // the alias, then the column, as in "edqtTitle" for alias "qt".
    RecordModel e;
    db::Query q(c, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(t.sql()));
    for (const QString& f : q.fieldNames())
        e.addText(QStringLiteral("ed") + alias + f);
    return e;
}

void load(db::Connection& c, EditorSet& e, const TableRef& t, const QString& alias, const QString& where)
{
    db::Query q(c, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(t.sql(), where));
    // A failing ASSERT in this void helper only returns from the helper; the calling test records
    // the failure and keeps running.
    ASSERT_TRUE(q.next()) << where.toStdString();
    loadRecordIntoEditors(q, e, alias);
}

using test::scalarMarked;

void run(db::Connection& c, const QString& script)
{
    // Each script runs with its log in the system temp folder, and a failed run prints the
    // server's text and the script.
    const ExecuteResult r = executeScript(c, script, ScriptLog(QDir::tempPath()));
    ASSERT_TRUE(r.ok) << r.logText.toStdString() << "\n" << script.toStdString();
}

// One copy of the world schema for the suite (copying 117 tables takes a while); each test
// works on keys of its own.
class BindingRecord : public ::testing::Test {
protected:
    // The copy is shared by every test of the suite, so rows inserted by one test stay for the
    // next. That is why the tests use keys of their own, such as quests 5, 7 and 123 and creatures
    // 1 and 42.
    static void SetUpTestSuite() { db = new ScratchDatabase(test::worldDb()); }
    static void TearDownTestSuite() { delete db; }
    static inline ScratchDatabase* db = nullptr;
    db::Connection& c = db->conn();
};

} // namespace

TEST_F(BindingRecord, LoadShowsTextsAndLineBreaks)
{
    // Title holds a "$B" mark and Objectives a real CRLF, written with the SQL escapes \r\n.
    c.exec(QStringLiteral("INSERT INTO quest_template (entry, Title, Details, Objectives) "
                          "VALUES (5, 'Go$Bnow', NULL, 'raw\\r\\nbreak')"));
    c.exec(QStringLiteral("INSERT INTO npc_text (ID, text0_0) VALUES (9, 'Go$Bnow')"));
    RecordModel e = editorsFor(c, kQuest, QStringLiteral("qt"));
    e.addText(QStringLiteral("edcxtext0_0"), {}, EditorKind::Memo);
    e.addText(QStringLiteral("edqtNoSuchColumn"), QStringLiteral("kept"));
    load(c, e, kQuest, QStringLiteral("qt"), QStringLiteral("entry = 5"));
    load(c, e, {QString(), QStringLiteral("npc_text")}, QStringLiteral("cx"), QStringLiteral("ID = 9"));
    // Under alias "qt" each "$B" is shown as a CRLF, while the "cx" editor gets the stored text
    // unchanged.
    EXPECT_EQ(e.text(QStringLiteral("edqtTitle")), QStringLiteral("Go\r\nnow"));
    EXPECT_EQ(e.text(QStringLiteral("EDQTDETAILS")), QString()); // NULL, name case ignored
    EXPECT_EQ(e.text(QStringLiteral("edqtentry")), QStringLiteral("5"));
    EXPECT_EQ(e.text(QStringLiteral("edcxtext0_0")), QStringLiteral("Go$Bnow")); // cx: as stored
    EXPECT_EQ(e.text(QStringLiteral("edqtNoSuchColumn")), QStringLiteral("kept"));
}

TEST_F(BindingRecord, CheckEditors)
{
    // RacialLeader holds 2, not just 0 or 1, and RegenHealth holds 0 while its check box starts
    // checked.
    c.exec(QStringLiteral("INSERT INTO creature_template (entry, RacialLeader, RegenHealth) VALUES (1, 2, 0)"));
    RecordModel e;
    e.addText(QStringLiteral("edctentry"));
    e.addCheck(QStringLiteral("cbctRacialLeader"));
    e.addCheck(QStringLiteral("cbctRegenHealth"), true);
    load(c, e, kCreature, QStringLiteral("ct"), QStringLiteral("entry = 1"));
    // Any nonzero integer checks the box and 0 unchecks it, whatever state the box started in.
    EXPECT_TRUE(e.isChecked(QStringLiteral("cbctRacialLeader")));
    EXPECT_FALSE(e.isChecked(QStringLiteral("cbctRegenHealth")));
    // A check box over 2 that nobody touched keeps the 2, in every style.
    EXPECT_EQ(buildUpdateScript(c, e, kCreature, QStringLiteral("ct"), QStringLiteral("entry"), QStringLiteral("1")),
              QString());
    // The collected lists give the untouched box its stored 2, not 1, and the unchecked box 0.
    const ColumnValues lists = collectEditorValues(c, e, QStringLiteral("ct"), kCreature);
    EXPECT_TRUE(lists.values.startsWith(QStringLiteral("1, "))) << lists.values.toStdString();
    EXPECT_TRUE(lists.columns.contains(QStringLiteral("`RacialLeader`, `RegenHealth`")));
    EXPECT_TRUE(lists.values.endsWith(QStringLiteral("2, 0"))) << lists.values.toStdString();
    e.setChecked(QStringLiteral("cbctRacialLeader"), false);
    // Unchecking writes 0, and only the changed column appears in the SET list.
    EXPECT_EQ(buildUpdateScript(c, e, kCreature, QStringLiteral("ct"), QStringLiteral("entry"), QStringLiteral("1")),
              QStringLiteral("UPDATE `creature_template` SET `RacialLeader` = 0 WHERE `entry` = 1;"));

    // A value that is no integer cannot drive a check box.
    RecordModel bad;
    bad.addCheck(QStringLiteral("cbctname"));
    c.exec(QStringLiteral("UPDATE creature_template SET name = 'Wolf' WHERE entry = 1"));
    db::Query q(c, QStringLiteral("SELECT * FROM creature_template WHERE entry = 1"));
    ASSERT_TRUE(q.next());
    // Loading a value that is not an integer into a check box throws OrvError.
    EXPECT_THROW(loadRecordIntoEditors(q, bad, QStringLiteral("ct")), OrvError);
}

TEST_F(BindingRecord, CollectEditorValues)
{
    RecordModel e;
    e.addText(QStringLiteral("edqtentry"), QStringLiteral("123"));
    e.addText(QStringLiteral("edqtTitle"), QStringLiteral("It's"));
    e.addText(QStringLiteral("edqtDetails"), QStringLiteral("a\r\nb"), EditorKind::Memo);
    e.addText(QStringLiteral("edqtObjectives"), QStringLiteral("only\nfeed"), EditorKind::Memo);
    e.addText(QStringLiteral("edqtMinLevel"), QStringLiteral(" 7 "));
    e.addText(QStringLiteral("edqtEndText"), QStringLiteral("007"));
    e.addCheck(QStringLiteral("cbqtRequiredRaces"), true);
    const ColumnValues l = collectEditorValues(c, e, QStringLiteral("qt"), kQuest);
    // Columns follow the table's column order, not the order the editors were added in: MinLevel
    // comes before Title although its editor was added later.
    EXPECT_EQ(l.columns,
              QStringLiteral("`entry`, `MinLevel`, `RequiredRaces`, `Title`, `Details`, `Objectives`, `EndText`"));
    // A lone line feed stays a line feed, written as the escape \n.
    EXPECT_EQ(l.values, QStringLiteral("123,  7 , 1, 'It\\'s', 'a$Bb', 'only\\nfeed', '007'"));
    // Every other column is named in a warning line and left to its default.
    db::Query q(c, QStringLiteral("SELECT * FROM quest_template LIMIT 0"));
    // There is one warning per table column without an editor: every column but the seven bound
    // ones.
    ASSERT_EQ(l.warnings.size(), q.fieldCount() - 7);
    EXPECT_EQ(l.warnings.first(),
              QStringLiteral("Warning: There is no one component assigned to field `Method`. "
                             "It will assigned to default value if it has one."));

    // Executed, the row holds exactly what the editors showed, in stored form.
    const BuiltScript s = buildRecordScript(c, e, QStringLiteral("qt"), SqlSyntaxStyle::DeleteInsert);
    ASSERT_TRUE(s.built);
    run(c, s.script);
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT Details FROM quest_template WHERE entry = 123")),
              QStringLiteral("a$Bb"));
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT Objectives FROM quest_template WHERE entry = 123")),
              QStringLiteral("only\nfeed"));
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT EndText FROM quest_template WHERE entry = 123")),
              QStringLiteral("007"));
    // Method had no editor, so the new row holds the column's default, 2.
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT Method FROM quest_template WHERE entry = 123")),
              QStringLiteral("2"));
}

TEST_F(BindingRecord, UpdateScriptNamesOnlyChangedColumns)
{
    // Details is NULL, and Objectives mixes a real CRLF with a "$B" mark.
    c.exec(QStringLiteral("INSERT INTO quest_template (entry, Title, Details, Objectives, MinLevel) "
                          "VALUES (7, 'Old', NULL, 'raw\\r\\nbreak$Bmarked', 5)"));
    RecordModel e = editorsFor(c, kQuest, QStringLiteral("qt"));
    load(c, e, kQuest, QStringLiteral("qt"), QStringLiteral("entry = 7"));
    auto update = [&](const QString& key = QStringLiteral("7")) {
        return buildUpdateScript(c, e, kQuest, QStringLiteral("qt"), QStringLiteral("entry"), key);
    };
    EXPECT_EQ(update(), QString());                    // nothing changed (NULL = empty editor)
    // A key that matches no row also gives an empty script, not an INSERT.
    EXPECT_EQ(update(QStringLiteral("8")), QString()); // no such row
    e.setText(QStringLiteral("edqtTitle"), QStringLiteral("It's \\ new"));
    e.setText(QStringLiteral("edqtMinLevel"), QStringLiteral("5.0")); // 5.0 over 5 counts as changed
    EXPECT_EQ(
        update(),
        QStringLiteral("UPDATE `quest_template` SET `MinLevel` = 5.0, `Title` = 'It''s \\\\ new' WHERE `entry` = 7;"));
    // With MinLevel back at "5" it matches the row again, so the executed script changes only
    // Title.
    e.setText(QStringLiteral("edqtMinLevel"), QStringLiteral("5"));
    run(c, update());
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT Title FROM quest_template WHERE entry = 7")),
              QStringLiteral("It's \\ new"));
    // The raw line break the row held was not touched.
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT Objectives FROM quest_template WHERE entry = 7")),
              QStringLiteral("raw\r\nbreak$Bmarked"));
    EXPECT_EQ(update(), QString());
    // A key that is not a plain value is refused with OrvError and never reaches the WHERE clause.
    EXPECT_THROW(update(QStringLiteral("7 OR 1=1")), OrvError);
}

TEST_F(BindingRecord, LocaleUpdateUsesTheSelectedLocaleColumns)
{
    // The row has texts for locales 1 and 3, while the editors are named after the base columns,
    // without the suffix.
    c.exec(QStringLiteral("INSERT INTO locales_quest (entry, Title_loc1, Title_loc3) VALUES (3, 'eins', 'drei')"));
    RecordModel e;
    e.addText(QStringLiteral("edlqentry"), QStringLiteral("3"));
    e.addText(QStringLiteral("edlqTitle"), QStringLiteral("drei"));
    e.addText(QStringLiteral("edlqDetails"), QString());
    const TableRef t{QString(), QStringLiteral("locales_quest")};
    const QString suffix = QStringLiteral("_loc3");
    // With suffix "_loc3", the Title editor "drei" equals Title_loc3 and the empty Details editor
    // equals the NULL Details_loc3, so nothing is written.
    EXPECT_EQ(
        buildLocaleUpdateScript(c, e, t, QStringLiteral("lq"), QStringLiteral("entry"), QStringLiteral("3"), suffix),
        QString());
    e.setText(QStringLiteral("edlqTitle"), QStringLiteral("neu\r\nzeile"));
    e.setText(QStringLiteral("edlqDetails"), QStringLiteral("d"));
    // The editors map to the suffixed columns, the CRLF is stored as "$B", and Title_loc1 is not
    // touched.
    EXPECT_EQ(
        buildLocaleUpdateScript(c, e, t, QStringLiteral("lq"), QStringLiteral("entry"), QStringLiteral("3"), suffix),
        QStringLiteral(
            "UPDATE `locales_quest` SET `Title_loc3` = 'neu$Bzeile', `Details_loc3` = 'd' WHERE `entry` = 3;"));
    // For this locale alias the record script is the locale UPDATE even in Replace style.
    const BuiltScript s = buildRecordScript(c, e, QStringLiteral("lq"), SqlSyntaxStyle::Replace, QString(), suffix);
    ASSERT_TRUE(s.built);
    EXPECT_TRUE(s.script.startsWith(QStringLiteral("UPDATE `locales_quest`")));
}

TEST_F(BindingRecord, LocaleScriptInsertsAMissingRowWithTheTypedTexts)
{
    // The shared locale binding, for both locale tables: no stored row and text in an editor
    // of the locale gives the row's INSERT, with only the typed columns.
    struct Case {
        const char* table;
        const char* alias;
        const char* key;
        const char* suffix;
        QList<QPair<const char*, const char*>> typed; // editor column, text
        const char* script;
        const char* check; // a query of the stored row after executing
        const char* stored;
    };
    // In the first case the empty EndText is left out of the INSERT and stays NULL, like every
    // column of other locales. The second case shows that the table's capitalisation wins
    // ("text0_1" becomes Text0_1_loc8), the quote is written as \' and a backslash is doubled. The
    // third case types only an empty text, so no script is built and no row appears.
    const Case cases[] = {
        {"locales_quest",
         "lq",
         "70001",
         "_loc2",
         {{"Title", "Titre"}, {"Details", "ligne\r\nsuivante"}, {"EndText", ""}},
         "INSERT INTO `locales_quest` (`entry`, `Title_loc2`, `Details_loc2`) VALUES (70001, 'Titre', "
         "'ligne$Bsuivante');",
         "SELECT CONCAT_WS('|', Title_loc2, Details_loc2, IFNULL(EndText_loc2, 'null'), IFNULL(Title_loc1, 'null')) "
         "FROM locales_quest WHERE entry = 70001",
         "Titre|ligne$Bsuivante|null|null"},
        {"locales_npc_text",
         "lx",
         "70002",
         "_loc8",
         {{"text0_1", "It's"}, {"text7_0", "\\"}},
         "INSERT INTO `locales_npc_text` (`entry`, `Text0_1_loc8`, `Text7_0_loc8`) VALUES (70002, 'It\\'s', '\\\\');",
         "SELECT CONCAT_WS('|', Text0_1_loc8, Text7_0_loc8, IFNULL(Text0_0_loc8, 'null')) FROM locales_npc_text WHERE "
         "entry = 70002",
         "It's|\\|null"},
        {"locales_quest",
         "lq",
         "70003",
         "_loc1",
         {{"Title", ""}},
         "",
         "SELECT COUNT(*) FROM locales_quest WHERE entry = 70003",
         "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.table);
        RecordModel e;
        // Each typed pair becomes an editor named "ed", then the alias, then the column, holding
        // the given text.
        for (const auto& [column, text] : k.typed)
            e.addText(QStringLiteral("ed") + QLatin1String(k.alias) + QLatin1String(column), QString::fromUtf8(text));
        const TableRef t{QString(), QString::fromLatin1(k.table)};
        const QString script = buildLocaleUpdateScript(c, e, t, QString::fromLatin1(k.alias), QStringLiteral("entry"),
                                                       QString::fromLatin1(k.key), QString::fromLatin1(k.suffix));
        EXPECT_EQ(script, QString::fromUtf8(k.script));
        // Only a built script is run; for the third case the check query then counts zero rows.
        if (!script.isEmpty())
            run(c, script);
        EXPECT_EQ(scalarMarked(c, QString::fromUtf8(k.check)), QString::fromUtf8(k.stored));
        // With the row stored, the same editors give an UPDATE of what differs, or nothing.
        if (!script.isEmpty()) {
            EXPECT_EQ(buildLocaleUpdateScript(c, e, t, QString::fromLatin1(k.alias), QStringLiteral("entry"),
                                              QString::fromLatin1(k.key), QString::fromLatin1(k.suffix)),
                      QString());
        }
    }
}

TEST_F(BindingRecord, ScriptStyles)
{
    // Only entry and name are given, so every other column holds its default.
    c.exec(QStringLiteral("INSERT INTO creature_template (entry, name) VALUES (42, 'Wolf')"));
    RecordModel e = editorsFor(c, kCreature, QStringLiteral("ct"));
    load(c, e, kCreature, QStringLiteral("ct"), QStringLiteral("entry = 42"));

    const BuiltScript rep = buildRecordScript(c, e, QStringLiteral("ct"), SqlSyntaxStyle::Replace);
    ASSERT_TRUE(rep.built);
    EXPECT_TRUE(rep.warnings.isEmpty());
    // Replace gives a single statement that lists the key column entry first and ends with
    // ");\r\n".
    EXPECT_TRUE(rep.script.startsWith(QStringLiteral("REPLACE INTO `creature_template` (`entry`, ")));
    EXPECT_TRUE(rep.script.endsWith(QStringLiteral(");\r\n")));
    EXPECT_EQ(rep.script.count(QStringLiteral(";\r\n")), 1);

    const BuiltScript di = buildRecordScript(c, e, QStringLiteral("ct"), SqlSyntaxStyle::DeleteInsert);
    // DeleteInsert first deletes the row by its key and then inserts it: two statements, each
    // closed by ";\r\n".
    EXPECT_TRUE(di.script.startsWith(
        QStringLiteral("DELETE FROM `creature_template` WHERE (`entry`=42);\r\nINSERT INTO `creature_template` (")));
    EXPECT_EQ(di.script.count(QStringLiteral(";\r\n")), 2);

    // In Update style, an unchanged record gives an empty script.
    EXPECT_EQ(buildRecordScript(c, e, QStringLiteral("ct"), SqlSyntaxStyle::Update).script, QString());
    e.setText(QStringLiteral("edctname"), QStringLiteral("Timber Wolf"));
    EXPECT_EQ(buildRecordScript(c, e, QStringLiteral("ct"), SqlSyntaxStyle::Update).script,
              QStringLiteral("UPDATE `creature_template` SET `name` = 'Timber Wolf' WHERE `entry` = 42;"));

    // Tables without an UPDATE form get DELETE/INSERT in the UPDATE style.
    RecordModel loot;
    loot.addText(QStringLiteral("edcoentry"), QStringLiteral("42"));
    loot.addText(QStringLiteral("edcoitem"), QStringLiteral("7"));
    // Alias "co" gives creature_loot_template, keyed on entry and item, so the DELETE names both
    // keys.
    const BuiltScript l = buildRecordScript(c, loot, QStringLiteral("co"), SqlSyntaxStyle::Update);
    EXPECT_EQ(l.script,
              QStringLiteral("DELETE FROM `creature_loot_template` WHERE (`entry`=42) AND (`item`=7);\r\n"
                             "INSERT INTO `creature_loot_template` (`entry`, `item`) VALUES (42, 7);\r\n"));
    // The seven warnings name the loot table's columns that have no editor, as in the collection
    // test.
    EXPECT_EQ(l.warnings.size(), 7);
    // A two-key row with the item editor empty builds nothing.
    loot.setText(QStringLiteral("edcoitem"), QString());
    // With one of the two key editors empty, built is false.
    EXPECT_FALSE(buildRecordScript(c, loot, QStringLiteral("co"), SqlSyntaxStyle::Replace).built);
    // A malformed key is refused before anything is built.
    loot.setText(QStringLiteral("edcoitem"), QStringLiteral("7); DELETE FROM creature_template; --"));
    // The key text carries extra SQL, so buildRecordScript throws instead of building.
    EXPECT_THROW(buildRecordScript(c, loot, QStringLiteral("co"), SqlSyntaxStyle::Replace), OrvError);
}

TEST_F(BindingRecord, CharactersTablesAreQualified)
{
    // A second scratch database, whose characters table copies the structure of the one in
    // test::charactersDb().
    ScratchDatabase chars;
    chars.conn().exec(QStringLiteral("CREATE TABLE characters LIKE `%1`.characters").arg(test::charactersDb()));
    // 'O''Neil' is the SQL form of O'Neil.
    chars.conn().exec(QStringLiteral("INSERT INTO characters (guid, account, name) VALUES (5, 1, 'O''Neil')"));
    // tableOf qualifies the table of alias "ht" with the scratch database's name, which lets the
    // world connection c reach it.
    const TableRef t = tableOf(*findAlias(QStringLiteral("ht")), chars.name());
    RecordModel e = editorsFor(c, t, QStringLiteral("ht"));
    load(c, e, t, QStringLiteral("ht"), QStringLiteral("guid = 5"));
    e.setText(QStringLiteral("edhtname"), QStringLiteral("Bob"));
    const BuiltScript s = buildRecordScript(c, e, QStringLiteral("ht"), SqlSyntaxStyle::Update, chars.name());
    EXPECT_EQ(s.script,
              QStringLiteral("UPDATE `%1`.`characters` SET `name` = 'Bob' WHERE `guid` = 5;").arg(chars.name()));
    // Run over c, the world copy's connection, the qualified script changes the scratch table, and
    // the read through chars.conn() checks that.
    run(c, buildRecordScript(c, e, QStringLiteral("ht"), SqlSyntaxStyle::DeleteInsert, chars.name()).script);
    EXPECT_EQ(scalarMarked(chars.conn(), QStringLiteral("SELECT name FROM characters WHERE guid = 5")),
              QStringLiteral("Bob"));
}

TEST_F(BindingRecord, FillDefaultsWritesNothing)
{
    // An existing row 987654 stays as it is, and no privilege to write is needed.
    c.exec(QStringLiteral("INSERT INTO quest_template (entry, Title, MinLevel) VALUES (987654, 'Keep me', 9)"));
    RecordModel e = editorsFor(c, kQuest, QStringLiteral("qt"));
    // Every editor is set to "stale" first, so each value checked below comes from fillDefaults.
    for (const QString& n : e.names())
        e.setText(n, QStringLiteral("stale"));
    fillDefaults(c, e, EntityKind::Quest);
    // The entry editor gets 987654, the key of the row inserted above, and that row is checked
    // below to be unchanged.
    EXPECT_EQ(e.text(QStringLiteral("edqtentry")), QStringLiteral("987654"));
    EXPECT_EQ(e.text(QStringLiteral("edqtMethod")), QStringLiteral("2"));
    EXPECT_EQ(e.text(QStringLiteral("edqtMinLevel")), QStringLiteral("0"));
    EXPECT_EQ(e.text(QStringLiteral("edqtTitle")), QString());
    // Title and MinLevel of row 987654 still hold what was inserted, so filling the defaults wrote
    // nothing.
    EXPECT_EQ(
        scalarMarked(c, QStringLiteral("SELECT CONCAT(Title, MinLevel) FROM quest_template WHERE entry = 987654")),
        QStringLiteral("Keep me9"));
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT COUNT(*) FROM quest_template WHERE entry = 987654")),
              QStringLiteral("1"));

    // Quoted, float and text defaults of the creature template; NOT NULL text without default.
    RecordModel ct = editorsFor(c, kCreature, QStringLiteral("ct"));
    fillDefaults(c, ct, EntityKind::Creature);
    // The quoted default of name arrives as the text "0" and the float default of speed_run as
    // "1.14286".
    EXPECT_EQ(ct.text(QStringLiteral("edctname")), QStringLiteral("0"));
    EXPECT_EQ(ct.text(QStringLiteral("edctspeed_run")), QStringLiteral("1.14286"));
    EXPECT_EQ(ct.text(QStringLiteral("edctAIName")), QString());
    // A new record built from the defaults stores them as the server would.
    ct.setText(QStringLiteral("edctentry"), QStringLiteral("77"));
    run(c, buildRecordScript(c, ct, QStringLiteral("ct"), SqlSyntaxStyle::Replace).script);
    // subname is stored as NULL, which scalarMarked shows as "<NULL>", and speed_run keeps its
    // float default.
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT subname FROM creature_template WHERE entry = 77")),
              QStringLiteral("<NULL>"));
    EXPECT_EQ(scalarMarked(c, QStringLiteral("SELECT speed_run FROM creature_template WHERE entry = 77")),
              QStringLiteral("1.14286"));

    RecordModel none;
    none.addText(QStringLiteral("edhtname"), QStringLiteral("x"));
    // For a character no default is filled, so the editor keeps "x".
    fillDefaults(c, none, EntityKind::Character);
    EXPECT_EQ(none.text(QStringLiteral("edhtname")), QStringLiteral("x"));
}
