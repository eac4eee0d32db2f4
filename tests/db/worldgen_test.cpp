// The small generated world that scripts/test loads: every table an editor reads has rows,
// and no generated reference dangles.
#include "support/TestDb.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orv;

// Opens the generated world and counts the rows of each table an editor reads; an empty table
// fails on its own, with its name printed after the failed expectation.
TEST(GeneratedWorld, EveryEditorTableHasRows)
{
    auto c = test::connect(test::genWorldDb());
    // Each name is read as Latin-1 and quoted as an identifier before it goes into the SQL, so the
    // list holds only plain table names.
    const char* world[] = {"quest_template",
                           "creature_questrelation",
                           "creature_involvedrelation",
                           "gameobject_questrelation",
                           "gameobject_involvedrelation",
                           "areatrigger_involvedrelation",
                           "quest_start_scripts",
                           "quest_end_scripts",
                           "locales_quest",
                           "creature_template",
                           "creature",
                           "creature_addon",
                           "creature_template_addon",
                           "creature_equip_template",
                           "creature_model_info",
                           "creature_loot_template",
                           "pickpocketing_loot_template",
                           "skinning_loot_template",
                           "npc_vendor",
                           "npc_trainer",
                           "creature_ai_scripts",
                           "creature_movement",
                           "creature_movement_scripts",
                           "npc_gossip",
                           "npc_text",
                           "locales_npc_text",
                           "creature_onkill_reputation",
                           "locales_creature",
                           "gameobject_template",
                           "gameobject",
                           "gameobject_loot_template",
                           "gameobject_scripts",
                           "locales_gameobject",
                           "item_template",
                           "item_loot_template",
                           "disenchant_loot_template",
                           "prospecting_loot_template",
                           "milling_loot_template",
                           "reference_loot_template",
                           "item_enchantment_template",
                           "locales_item",
                           "page_text",
                           "game_event",
                           "game_event_creature",
                           "game_event_gameobject",
                           "fishing_loot_template",
                           "db_version"};
    for (const char* t : world) {
        db::Query q(*c, QStringLiteral("SELECT COUNT(*) FROM ") + db::quoteIdentifier(QString::fromLatin1(t)));
        // COUNT(*) always returns one row, so having no row means the query itself failed; ASSERT
        // stops the test instead of reading a value that is not there.
        ASSERT_TRUE(q.next());
        EXPECT_GT(q.toInt64(0), 0) << t;
    }
    // These three tables live in the generated characters database; qualifiedName prefixes each
    // with that database's name, so the connection opened on the world reaches them without a
    // second connect.
    for (const char* t : {"characters", "character_inventory", "item_instance"}) {
        db::Query q(*c,
                    QStringLiteral("SELECT COUNT(*) FROM ")
                        + db::qualifiedName(test::genCharactersDb(), QString::fromLatin1(t)));
        ASSERT_TRUE(q.next());
        EXPECT_GT(q.toInt64(0), 0) << t;
    }
}

// Runs the world generator's consistency script: each result row is one check, with column 0 its
// label and column 1 the number of dangling references it found.
TEST(GeneratedWorld, NoDanglingReferences)
{
    // The regex below rewrites only `characters.` followed by a lowercase table name and a blank;
    // in `characters.item_instance ` the table name stays and the prefix becomes the quoted test
    // database. The lookahead matches without consuming, and \b leaves names that merely end in
    // characters untouched.
    QString sql = test::readFixture(QStringLiteral("tools/worldgen/consistency.sql"));
    // The checks name the characters database `characters`; the test server calls it otherwise.
    sql.replace(QRegularExpression(QStringLiteral("\\bcharacters\\.(?=[a-z_]+ )")),
                db::quoteIdentifier(test::genCharactersDb()) + QLatin1Char('.'));
    auto c = test::connect(test::genWorldDb());
    db::Query q(*c, sql);
    int checks = 0;
    while (q.next()) {
        ++checks;
        EXPECT_EQ(q.toInt64(1), 0) << q.text(0).toStdString();
    }
    // More than fifty result rows shows the script really ran its checks; an empty result would
    // otherwise pass every expectation above.
    EXPECT_GT(checks, 50);
}

// Searches the five quest text columns, joined by CONCAT_WS with a bar, for each needle wrapped in
// % wildcards; stringLiteral quotes the pattern, so its quotes, semicolons and line breaks reach
// the server as data.
TEST(GeneratedWorld, AwkwardTextsArriveIntact)
{
    auto c = test::connect(test::genWorldDb());
    // Some text of the world holds each awkward character a real database has.
    const char* needles[] = {"'", "\\\\", "\"", ";", "$B", "\r\n", "ä", "Привет"};
    for (const char* n : needles) {
        db::Query q(*c,
                    QStringLiteral("SELECT COUNT(*) FROM quest_template WHERE CONCAT_WS('|', Title, Details, "
                                   "Objectives, OfferRewardText, EndText) LIKE ")
                        + db::stringLiteral(QStringLiteral("%") + QString::fromUtf8(n) + QStringLiteral("%")));
        ASSERT_TRUE(q.next());
        EXPECT_GT(q.toInt64(0), 0) << n;
    }
}

TEST(GeneratedWorld, EventAIUsesEveryTypeAndGossipTextsEveryOption)
{
    auto c = test::connect(test::genWorldDb());
    // Each case is a query that returns one number: distinct type counts for the AI scripts, and
    // COUNT(*) > 0 for the gossip texts, which yields 1 when a matching row exists.
    const struct {
        const char* what;
        const char* sql;
        qint64 expected;
    } cases[] = {
        {"event types 0..26", "SELECT COUNT(DISTINCT event_type) FROM creature_ai_scripts WHERE event_type <= 26", 27},
        {"action types 1..42",
         "SELECT COUNT(DISTINCT t) FROM (SELECT action1_type t FROM creature_ai_scripts UNION SELECT action2_type FROM "
         "creature_ai_scripts UNION SELECT action3_type FROM creature_ai_scripts) a WHERE t BETWEEN 1 AND 42",
         42},
        {"a shown text with all eight options",
         "SELECT COUNT(*) > 0 FROM npc_text x JOIN npc_gossip g ON g.textid = x.ID WHERE x.text7_0 <> '' AND x.text0_0 "
         "<> ''",
         1},
        {"its translations of the last option",
         "SELECT COUNT(*) > 0 FROM locales_npc_text l JOIN npc_text x ON x.ID = l.entry WHERE x.text7_0 <> '' AND "
         "l.Text7_0_loc8 <> ''",
         1},
    };
    // Column 0 of each single-row result is compared with the expected value, e.g. 27 for types 0
    // through 26; the UNION of the three action slots removes duplicates before the distinct
    // count, so 42 means each type from 1 to 42 appears in some slot.
    for (const auto& k : cases) {
        db::Query q(*c, QString::fromLatin1(k.sql));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.toInt64(0), k.expected) << k.what;
    }
}
