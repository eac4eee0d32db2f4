// The hints of the EventAI row editors: the four event parameters of each event type, and
// the general description and three parameter texts of each action type, against the texts
// the editor promises (the server's meaning of every type of its release).
#include "editors/creature/CreatureEventAI.h"
#include "support/QtPrinting.h"
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::creature;

// eventParamHints gives four texts for each event type, with "n/a" for unused parameters. Types
// with the same meaning share hints: 0 and 1, 2 and 12, 3 and 18, 5 and 13, 17 and 25. Types
// outside 0..26, such as -1, 27 and 255, give four empty strings.
TEST(EventAIHints, EachEventTypeNamesItsFourParameters)
{
    const struct {
        int type;
        const char* hints[4];
    } cases[] = {
        {0, {"InitialMin", "InitialMax", "RepeatMin", "RepeatMax"}},
        {1, {"InitialMin", "InitialMax", "RepeatMin", "RepeatMax"}},
        {2, {"HPMax%", "HPMin%", "RepeatMin", "RepeatMax"}},
        {12, {"HPMax%", "HPMin%", "RepeatMin", "RepeatMax"}},
        {3, {"ManaMax%", "ManaMin%", "RepeatMin", "RepeatMax"}},
        {18, {"ManaMax%", "ManaMin%", "RepeatMin", "RepeatMax"}},
        {4, {"n/a", "n/a", "n/a", "n/a"}},
        {6, {"n/a", "n/a", "n/a", "n/a"}},
        {7, {"n/a", "n/a", "n/a", "n/a"}},
        {21, {"n/a", "n/a", "n/a", "n/a"}},
        {5, {"RepeatMin", "RepeatMax", "n/a", "n/a"}},
        {13, {"RepeatMin", "RepeatMax", "n/a", "n/a"}},
        {8, {"SpellID", "School", "RepeatMin", "RepeatMax"}},
        {9, {"MinDist", "MaxDist", "RepeatMin", "RepeatMax"}},
        {10, {"NoHostile", "MaxRange", "RepeatMin", "RepeatMax"}},
        {11, {"Condition", "CondValue1", "n/a", "n/a"}},
        {14, {"HPDeficit", "Radius", "RepeatMin", "RepeatMax"}},
        {15, {"DispelType", "Radius", "RepeatMin", "RepeatMax"}},
        {16, {"SpellId", "Radius", "RepeatMin", "RepeatMax"}},
        {17, {"CreatureId", "RepeatMin", "RepeatMax", "n/a"}},
        {25, {"CreatureId", "RepeatMin", "RepeatMax", "n/a"}},
        {19, {"QuestId", "n/a", "n/a", "n/a"}},
        {22, {"EmoteId", "Condition", "CondValue1", "CondValue2"}},
        {23, {"SpellId", "AmountInStack", "RepeatMin", "RepeatMax"}},
        {-1, {"", "", "", ""}},
        {27, {"", "", "", ""}},
        {255, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        // The hints come in a std::array, so the loop index is cast to size_t.
        const std::array<QString, 4> hints = eventParamHints(c.type);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(hints[size_t(p)], QString::fromUtf8(c.hints[p])) << "event type " << c.type << " param " << p + 1;
    }
    // Every type the server knows has its hints.
    for (int type = 0; type <= 26; ++type)
        EXPECT_FALSE(eventParamHints(type)[0].isEmpty()) << type;
}

// actionHint(type, parameter) returns the type's description for parameter 0 and a parameter text
// for 1..3. Matching by start means the long texts need not be copied in full.
TEST(EventAIHints, EachActionTypeDescribesItselfAndItsParameters)
{
    // Parameter 0 is the general description; each text is checked by its beginning.
    const struct {
        int type;
        int parameter;
        const char* begins;
    } cases[] = {
        {4, 0, "When activated, the creature will play the specified sound."},
        {4, 1, "The sound ID to be played. Sound IDs are contained in the DBC files"},
        {4, 2, "Not Used"},
        {5, 1, "The emote ID that the creature should perform."},
        {9, 0, "Similar to the ACTION_T_SOUND action"},
        {9, 2, "The sound ID to be played as choice two."},
        {10, 0, "Similar to the ACTION_T_EMOTE action"},
        {10, 3, "The emote ID to perform as choice three"},
        {1, 3, "The text ID (a negative entry of creature_ai_texts) to use as choice three"},
        {2, 1, "The faction template ID"},
        {3, 2, "The model ID"},
        {11, 0,
         "When activated, the creature will cast a spell specified by a spell ID on a target specified by the target "
         "type."},
        {11, 1, "The spell ID to use for the cast."},
        {11, 2, "The target type defining"},
        {11, 3, "The cast flags"},
        {12, 0, "When activated, the creature will summon another creature at the same spot as itself"},
        {12, 1, "The creature template ID to be summoned."},
        {12, 2, "The target type defining whom the summoned creature attacks"},
        {12, 3, "The duration until the summoned creature should be unsummoned."},
        {13, 1, "Threat percent that should be modified."},
        {13, 3, "Not Used"},
        {14, 1, "The percent that should be used in modifying everyone"},
        {15, 1, "The quest template ID. The value here must be a valid quest template ID. Furthermore"},
        {16, 0, "When activated, this action will call CastedCreatureOrGO() function for the player."},
        {16, 2, "The spell ID to use to simulate the cast."},
        {17, 1, "The index of the field number to be changed."},
        {17, 2, "The new value to be put in the field. "},
        {18, 1,
         "The flag(s) to be set. Multiple flags can be set by using bitwise-OR on them (adding them together). "},
        {20, 1, "If zero, then the creature will stop its melee attacks."},
        {22, 1, "The new phase to set the creature in."},
        {23, 1, "The number of phases to increase or decrease."},
        {24, 0, "When activated, the creature will immediately exit out of combat"},
        {24, 1, "Not Used"},
        {25, 0, "When activated, the creature will try to flee from combat."},
        {26, 1, "The quest ID to finish for everyone. "},
        {27, 2, "The spell ID used to simulate the cast. "},
        {28, 1, "The target type defining"},
        {28, 2, "The spell ID whose auras will be removed."},
        {29, 2, "The angle the mob should use. "},
        {30, 3, "A possible random phase choice. "},
        {31, 2, "The maximum of the phase range."},
        {32, 3, "The summon ID from the eventai_summons table"},
        {33, 1, "The creature template ID. The value here must be a valid creature template ID. "},
        {34, 1, "The field to change in the instance script."},
        {34, 2, "The value to put at that field index."},
        {35, 2, "The target type to use to get the GUID"},
        {36, 2, "Use model_id from team : Alliance(0) or Horde (1)."},
        {37, 0, "Kills the creature "},
        {38, 0, "Places all players within the instance into combat with the creature."},
        {39, 1, "The radius"},
        {40, 1, "The sheath state"},
        {42, 2, "The format of parameter 1"},
    };
    for (const auto& c : cases) {
        const QString hint = actionHint(c.type, c.parameter);
        EXPECT_TRUE(hint.startsWith(QString::fromUtf8(c.begins)))
            << "action " << c.type << " parameter " << c.parameter << ": " << hint.toStdString();
    }
    // Type 17's target text is the one type 28 names first.
    EXPECT_EQ(actionHint(28, 1), actionHint(17, 3));
    // Every type of the server's release has a description and three parameter texts; any
    // other number has none, whatever the parameter.
    for (int type = 1; type <= 42; ++type)
        for (int p = 0; p <= 3; ++p)
            EXPECT_FALSE(actionHint(type, p).isEmpty()) << type << "/" << p;
    // Unknown types give empty text even for parameter 4, where a known type falls back to its
    // description.
    for (int type : {0, -1, 43, 255})
        for (int p = 0; p <= 4; ++p)
            EXPECT_TRUE(actionHint(type, p).isEmpty()) << type << "/" << p;
    // A parameter number other than 1..3 gives the general description.
    EXPECT_EQ(actionHint(11, 7), actionHint(11, 0));
}

// eventAIType reads the trimmed text as an integer and returns `otherwise` when it is not one.
// "abc" with 1 gives 1, and "1.5" or empty text with -1 gives -1. "-3" is read as -3 even though
// no type shown is negative.
TEST(EventAIHints, TypeEditorTextIsReadAsAnInteger)
{
    const struct {
        const char* text;
        int otherwise;
        int type;
    } cases[] = {
        {"5", -1, 5}, {" 11 ", -1, 11}, {"", -1, -1}, {"abc", 1, 1}, {"1.5", -1, -1}, {"-3", 0, -3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eventAIType(QString::fromUtf8(c.text), c.otherwise), c.type) << c.text;
}
