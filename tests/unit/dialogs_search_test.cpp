// The texts the search dialogs and LoadLootedFrom send to the server: LIKE patterns that no
// typed text can break out of, the clauses of the id and text filters, quester references,
// the creature-or-GO preset, and the owner-name statements and joins.
#include "base/OrvError.h"
#include "db/SqlText.h"
#include "dialogs/EntitySearch.h"
#include "dialogs/LootedFrom.h"
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::dialogs;

// Each case pairs typed text with the whole quoted literal that likePattern must return. The text
// is wrapped in % on both sides and each space becomes another %, so "Timber Wolf" gives
// '%Timber%Wolf%'. A single quote gets a backslash. A backslash is doubled once for LIKE and each
// half doubled again for the literal, so one typed backslash turns into four. Typed % and _ are
// kept as they are. Empty text gives '%%'.
TEST(LikePattern, EscapesForTheLiteralAndForLike)
{
    struct Case {
        const char* typed;
        const char* literal;
    };
    const Case cases[] = {
        {"", "'%%'"},
        {"Wolf", "'%Wolf%'"},
        {"Timber Wolf", "'%Timber%Wolf%'"},
        {"King's", "'%King\\'s%'"},
        // one typed backslash: \\ for LIKE, each doubled again for the literal
        {"C:\\Games", "'%C:\\\\\\\\Games%'"},
        // a trailing backslash must not swallow the closing quote
        {"end\\", "'%end\\\\\\\\%'"},
        {"\\'", "'%\\\\\\\\\\'%'"},
        {"100% _x_", "'%100%%_x_%'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::likePattern(QString::fromUtf8(c.typed)), QString::fromUtf8(c.literal)) << c.typed;
    // A NUL character must come out as backslash-zero. It is built as QString(QChar(0)) because a
    // char* case would end at the NUL and give an empty string.
    EXPECT_EQ(db::likePattern(QString(QChar(0))), QStringLiteral("'%\\0%'"));
}

// searchStatement selects the target's key and name columns from its table. The name LIKE clause
// is always present. The id clause is added only when the trimmed id is not empty, and the id is
// written from its parsed value, so " 25 " gives 25 and "+007" gives 7. The game-object form of
// creatureOrGOTarget prefixes the entry with '-' through CONCAT. pageTextTarget reads `text`
// instead of `name`.
TEST(SearchClause, IdAsTypedAndTextAsPattern)
{
    struct Case {
        SearchTarget target;
        const char* id;
        const char* text;
        const char* statement;
    };
    const Case cases[] = {
        {itemTarget(), "", "", "SELECT `entry`, `name` FROM `item_template` WHERE (`name` LIKE '%%')"},
        {itemTarget(), "25", "",
         "SELECT `entry`, `name` FROM `item_template` WHERE (`entry` = 25) AND (`name` LIKE '%%')"},
        {itemTarget(), " 25 ", "Light Ore",
         "SELECT `entry`, `name` FROM `item_template` WHERE (`entry` = 25) AND (`name` LIKE '%Light%Ore%')"},
        {itemTarget(), "   ", "x", "SELECT `entry`, `name` FROM `item_template` WHERE (`name` LIKE '%x%')"},
        // the id is written back from its value
        {itemTarget(), "+007", "",
         "SELECT `entry`, `name` FROM `item_template` WHERE (`entry` = 7) AND (`name` LIKE '%%')"},
        {creatureOrGOTarget(false), "7", "a'b",
         "SELECT `entry`, `name` FROM `creature_template` WHERE (`entry` = 7) AND (`name` LIKE '%a\\'b%')"},
        {creatureOrGOTarget(true), "1234", "",
         "SELECT CONCAT('-', `entry`) AS `entry`, `name` FROM `gameobject_template` WHERE (`entry` = 1234) AND (`name` "
         "LIKE '%%')"},
        {questerTarget(EntityKind::GameObject), "", "",
         "SELECT `entry`, `name` FROM `gameobject_template` WHERE (`name` LIKE '%%')"},
        {questerTarget(EntityKind::Item), "", "",
         "SELECT `entry`, `name` FROM `item_template` WHERE (`name` LIKE '%%')"},
        {pageTextTarget(), "3", "old storm",
         "SELECT `entry`, `text` FROM `page_text` WHERE (`entry` = 3) AND (`text` LIKE '%old%storm%')"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(searchStatement(c.target, QString::fromUtf8(c.id), QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.statement));
}

// Every id here that is not a whole decimal number must throw OrvError, and no statement may be
// returned. That covers letters, a hex prefix, an inner space, a fraction, a bare sign, and a
// 20-digit value too large to hold.
TEST(SearchClause, AnIdThatIsNoWholeNumberIsRefusedBeforeAnyStatement)
{
    for (const char* id :
         {"1x", "1) OR (1=1", "1; DELETE FROM item_template", "0x10", "1 2", "1.5", "-", "99999999999999999999"}) {
        try {
            const QString s = searchStatement(itemTarget(), QString::fromUtf8(id), QString());
            // ADD_FAILURE fails the test but lets the loop go on, and it prints the statement that
            // should never have been built.
            ADD_FAILURE() << id << " made " << s.toStdString();
        } catch (const OrvError& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("is not a number"))) << e.text().toStdString();
            // The message must repeat the id exactly as typed, so the user sees what was refused.
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(id))) << id;
        }
    }
}

// Only the first comma splits, so "gameobject,5,6" keeps "5,6" as the id. Text without a comma
// goes wholly into the id with an empty kind, and "item," gives an empty id.
TEST(QuesterReference, SplitsAtTheFirstComma)
{
    struct Case {
        const char* text;
        const char* kind;
        const char* id;
    };
    const Case cases[] = {
        {"creature,1234", "creature", "1234"},
        {"gameobject,5,6", "gameobject", "5,6"},
        {"item,", "item", ""},
        {"1234", "", "1234"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const QuesterReference r = splitQuesterReference(QString::fromUtf8(c.text));
        EXPECT_EQ(r.kind, QString::fromUtf8(c.kind)) << c.text;
        EXPECT_EQ(r.id, QString::fromUtf8(c.id)) << c.text;
    }
    EXPECT_EQ(questerKindFromText(QStringLiteral("gameobject")), EntityKind::GameObject);
    // Kind names match case-sensitively, so "Creature" gives nullopt.
    EXPECT_FALSE(questerKindFromText(QStringLiteral("Creature")));
    EXPECT_EQ(joinQuesterReference(EntityKind::Item, QStringLiteral("25")), QStringLiteral("item,25"));
    // Only creatures, game objects and items give or take quests; the texts name them back.
    const struct {
        EntityKind kind;
        const char* text;
    } kinds[] = {{EntityKind::Creature, "creature"},
                 {EntityKind::GameObject, "gameobject"},
                 {EntityKind::Item, "item"},
                 {EntityKind::Quest, ""},
                 {EntityKind::Character, ""}};
    // questerKindText names each kind, or gives empty text for kinds that take no quests.
    // questerKindFromText must turn a non-empty name back into its kind, and *k.text picks nullopt
    // for the empty ones.
    for (const auto& k : kinds) {
        EXPECT_EQ(questerKindText(k.kind), QString::fromLatin1(k.text)) << int(k.kind);
        EXPECT_EQ(questerKindFromText(QString::fromLatin1(k.text)),
                  *k.text ? std::optional<EntityKind>(k.kind) : std::nullopt)
            << int(k.kind);
    }
}

// A leading minus marks a game object, and the id is kept without its sign. The text is trimmed
// first, so " 5 " gives creature 5. Zero, empty text and non-numbers give no preset.
TEST(CreatureOrGOPreset, SignChoosesTheKind)
{
    struct Case {
        const char* text;
        bool some;
        bool gameObject;
        const char* id;
    };
    const Case cases[] = {
        {"-1234", true, true, "1234"}, {"1234", true, false, "1234"}, {" 5 ", true, false, "5"},
        {"0", false, false, ""},       {"", false, false, ""},        {"abc", false, false, ""},
    };
    for (const Case& c : cases) {
        const auto p = creatureOrGOPreset(QString::fromUtf8(c.text));
        // ASSERT_EQ ends the test on a mismatch, so p is never dereferenced when it is empty.
        ASSERT_EQ(p.has_value(), c.some) << c.text;
        if (p) {
            EXPECT_EQ(p->gameObject, c.gameObject) << c.text;
            EXPECT_EQ(p->id, QString::fromUtf8(c.id)) << c.text;
        }
    }
    // isPresetText agrees with creatureOrGOPreset: zero and empty text are not presets, and a
    // positive id is.
    EXPECT_FALSE(isPresetText(QStringLiteral("0")));
    EXPECT_FALSE(isPresetText(QString()));
    EXPECT_TRUE(isPresetText(QStringLiteral("25")));
}

TEST(LootedFrom, StatementsAndOwnerNames)
{
    // There must be 11 loot source tables and one caption for each of the kLootedFromColumns
    // columns.
    EXPECT_EQ(lootedFromSources().size(), 11);
    EXPECT_EQ(lootedFromCaptions().size(), kLootedFromColumns);
    // The statement selects the nine loot columns, adds the table's own name as a literal `table`
    // column, and filters on the item id.
    EXPECT_EQ(lootedFromStatement(QStringLiteral("skinning_loot_template"), 25),
              QStringLiteral("SELECT `entry`, `item`, `ChanceOrQuestChance`, `groupid`, `mincountOrRef`, `maxcount`, "
                             "`lootcondition`, `condition_value1`, `condition_value2`, 'skinning_loot_template' AS "
                             "`table` FROM `skinning_loot_template` WHERE (`item`=25)"));
    // npc_vendor's statement fills `groupid` with an empty literal, so its rows have the same
    // columns as the loot tables.
    EXPECT_TRUE(lootedFromStatement(QStringLiteral("npc_vendor"), 25).contains(QStringLiteral("'' AS `groupid`")));

    EXPECT_FALSE(ownerLookup(QStringLiteral("fishing_loot_template")));
    EXPECT_FALSE(ownerLookup(QStringLiteral("reference_loot_template")));
    // Every source except fishing and reference loot must have an owner lookup.
    for (const QString& s : lootedFromSources())
        if (s != QLatin1String("fishing_loot_template") && s != QLatin1String("reference_loot_template")) {
            EXPECT_TRUE(ownerLookup(s)) << s.toStdString();
        }
    // Disenchant owners are read from item_template by `DisenchantID`. Game-object owners are
    // limited to `type` IN (3, 25). Ids are joined with ", ".
    EXPECT_EQ(ownerNamesStatement(*ownerLookup(QStringLiteral("disenchant_loot_template")), {4, 9}),
              QStringLiteral("SELECT `DisenchantID`, `name` FROM `item_template` WHERE `DisenchantID` IN (4, 9)"));
    EXPECT_EQ(
        ownerNamesStatement(*ownerLookup(QStringLiteral("gameobject_loot_template")), {7}),
        QStringLiteral("SELECT `data1`, `name` FROM `gameobject_template` WHERE `type` IN (3, 25) AND `data1` IN (7)"));

    // No names give empty text. Otherwise the names come out in reverse order, so A, B, C becomes
    // "C, B, A".
    EXPECT_EQ(joinOwnerNames({}), QString());
    EXPECT_EQ(joinOwnerNames({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}),
              QStringLiteral("C, B, A"));
}
