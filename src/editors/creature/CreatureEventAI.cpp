/*
 * Supplies what the EventAI tab needs about creature_ai_scripts rows: the 23 column names,
 * matching short captions, the SELECT that fetches one creature's rows under those captions, and
 * the format for writing the list back as a script. The rest is help text. eventAIType reads a
 * type out of an editor, eventParamHints maps an event type to four parameter labels through a
 * switch, and actionHint looks descriptions up in a constant table indexed directly by action
 * type. The functions share only function-local statics and constant tables, so they can be called
 * in any order.
 */
#include "editors/creature/CreatureEventAI.h"

namespace orv::creature {

// This order is the list and script order; the captions, the SELECT aliases and the row format's
// cell count must stay aligned with it. The static list is built on the first call and returned by
// reference after that.
const QStringList& eventAIColumns()
{
    static const QStringList columns{"id",
                                     "creature_id",
                                     "event_type",
                                     "event_inverse_phase_mask",
                                     "event_chance",
                                     "event_flags",
                                     "event_param1",
                                     "event_param2",
                                     "event_param3",
                                     "event_param4",
                                     "action1_type",
                                     "action1_param1",
                                     "action1_param2",
                                     "action1_param3",
                                     "action2_type",
                                     "action2_param1",
                                     "action2_param2",
                                     "action2_param3",
                                     "action3_type",
                                     "action3_param1",
                                     "action3_param2",
                                     "action3_param3",
                                     "comment"};
    return columns;
}

const QStringList& eventAICaptions()
{
    // One caption per column, at the same position as in eventAIColumns: the third column,
    // event_type, is et, and the eleventh, action1_type, is a1t.
    static const QStringList captions{"id",  "cid", "et",  "epm", "ec",  "ef",  "ep1", "ep2",
                                      "ep3", "ep4", "a1t", "a11", "a12", "a13", "a2t", "a21",
                                      "a22", "a23", "a3t", "a31", "a32", "a33", "cmt"};
    return captions;
}

QString eventAIStatement(qint64 creatureEntry)
{
    // Each column is renamed to its caption, so the result's column names match eventAICaptions.
    // The entry arrives as a number and is formatted as a plain integer, so 1234 gives WHERE
    // `creature_id`=1234.
    return QStringLiteral(
               "SELECT   `id`,  `creature_id` as `cid`,  `event_type` as `et`,  `event_inverse_phase_mask` as `epm`, "
               "`event_chance` as `ec`,  `event_flags` as `ef`,  `event_param1` as `ep1`,  `event_param2` as `ep2`,  "
               "`event_param3` as `ep3`, `event_param4` as `ep4`,  `action1_type` as `a1t`,  `action1_param1` as "
               "`a11`,  "
               "`action1_param2` as `a12`,  `action1_param3` as `a13`, `action2_type` as `a2t`,  `action2_param1` as "
               "`a21`,  `action2_param2` as `a22`,  `action2_param3` as `a23`, `action3_type` as `a3t`,  "
               "`action3_param1` as `a31`,  `action3_param2` as `a32`,  `action3_param3` as `a33`, `comment` as `cmt` "
               "FROM `creature_ai_scripts` WHERE `creature_id`=%1")
        .arg(creatureEntry);
}

binding::RowScriptFormat eventAIRowFormat()
{
    binding::RowScriptFormat f;
    // Rows are written keyed by creature_id, and the 23 cells per row match the column count.
    f.keyColumn = QStringLiteral("creature_id");
    f.cells = 23;
    // Cell 22, the last one, is the comment; it is the only cell treated as text.
    f.textCells = {22};
    return f;
}

// Lets the caller decide what a blank or half-typed type editor stands for before hints are
// chosen.
int eventAIType(const QString& text, int otherwise)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 12 " gives 12, while an empty string or "abc" fails
    // toInt and gives otherwise.
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : otherwise;
}

std::array<QString, 4> eventParamHints(int eventType)
{
    // The three shared labels are kept in locals because many cases below reuse them.
    const QString na = QStringLiteral("n/a");
    const QString rMin = QStringLiteral("RepeatMin");
    const QString rMax = QStringLiteral("RepeatMax");
    // Every event type from 0 to 26 has a case. Types that share parameter meanings share a case,
    // so 2 and 12 both give HPMax%, HPMin%, RepeatMin, RepeatMax.
    switch (eventType) {
    case 0:
    case 1: return {"InitialMin", "InitialMax", rMin, rMax};
    case 2:
    case 12: return {"HPMax%", "HPMin%", rMin, rMax};
    case 3:
    case 18: return {"ManaMax%", "ManaMin%", rMin, rMax};
    case 4:
    case 6:
    case 7:
    case 20:
    // These types take no parameters, so all four hints are n/a.
    case 21: return {na, na, na, na};
    case 5:
    case 13: return {rMin, rMax, na, na};
    case 8: return {"SpellID", "School", rMin, rMax};
    case 9: return {"MinDist", "MaxDist", rMin, rMax};
    case 10: return {"NoHostile", "MaxRange", rMin, rMax};
    case 11: return {"Condition", "CondValue1", na, na};
    case 14: return {"HPDeficit", "Radius", rMin, rMax};
    case 15: return {"DispelType", "Radius", rMin, rMax};
    case 16: return {"SpellId", "Radius", rMin, rMax};
    case 17:
    case 25:
    // Here the repeat pair moves to parameters 2 and 3 because parameter 1 holds the creature id.
    case 26: return {"CreatureId", rMin, rMax, na};
    case 19: return {"QuestId", na, na, na};
    case 22: return {"EmoteId", "Condition", "CondValue1", "CondValue2"};
    case 23:
    case 24: return {"SpellId", "AmountInStack", rMin, rMax};
    // Any other type, negative ones included, yields four empty strings rather than n/a.
    default: return {};
    }
}

namespace {

// The four texts of one action type. Entries point at string literals or the shared constants
// below, so nothing here is owned or freed.
struct ActionTexts {
    // Shown when actionHint is asked for a parameter other than 1, 2 or 3.
    const char* general;
    // Text for parameter 1; p2 and p3 follow the same pattern for parameters 2 and 3.
    const char* p1;
    const char* p2;
    const char* p3;
};

// Shared texts reused by several table entries; kNotUsed marks a parameter that the action
// ignores.
const char* const kNotUsed = "Not Used";
// The target choices are spelled out once here, and the summon-target and GUID texts refer back to
// the cast action for them instead of repeating the list.
const char* const kTarget =
    "The target type defining who the action acts on: 0 = the creature itself, 1 = its current target, "
    "2 = the second highest on its threat list, 3 = the last on its threat list, 4 = a random target on its "
    "threat list, 5 = a random target other than the current one, 6 = the unit that caused the event, "
    "7 = the owner of that unit (the unit itself when it has none).";
// Parameter 2 of the summon actions 12 and 32.
const char* const kSummonTarget =
    "The target type defining whom the summoned creature attacks (see ACTION_T_CAST); with target type 0 the "
    "summoned creature attacks no one.";
const char* const kFlags =
    "The flag(s) to be set. Multiple flags can be set by using bitwise-OR on them (adding them together). ";
const char* const kZero =
    "If zero, then the creature will stop its melee attacks. If non-zero, the creature will either continue or "
    "start its melee attacks.";
// Parameter 1 of the summon actions 12 and 32.
const char* const kCreature = "The creature template ID to be summoned. The value here must be a valid creature "
                              "template ID.";
// kSound, kEmote and kText contain %1, which actionHint replaces with the parameter's number as a
// word, so one string serves all three choices.
const char* const kSound = "The sound ID to be played as choice %1. Sound IDs are contained in the DBC files; -1 "
                           "plays nothing when this choice is made.";
const char* const kEmote = "The emote ID to perform as choice %1 (see the Emotes list); -1 performs nothing when "
                           "this choice is made.";
const char* const kText = "The text ID (a negative entry of creature_ai_texts) to use as choice %1; 0 leaves the "
                          "choice out.";
// Fills every parameter of actions 6, 7 and 8.
const char* const kUnused = "Not used by the server; the action does nothing.";

// Indexed by action type, 1 to 42.
const ActionTexts kActions[] = {
    {},
    /* 1 */
    {"When activated, the creature will say, yell or emote one of the specified texts, chosen at random among "
     "the non-zero text IDs; the text entry decides how it is spoken.",
     kText, kText, kText},
    /* 2 */
    {"When activated, the creature changes its faction to the specified faction template; 0 restores the "
     "faction of its creature template.",
     "The faction template ID to change to; 0 restores the creature's own faction.", kNotUsed, kNotUsed},
    /* 3 */
    {"When activated, the creature takes the look of another creature template or of a model; with both "
     "parameters 0 it takes back its own model.",
     "The creature template ID whose model the creature takes; 0 to use parameter 2.",
     "The model ID the creature takes when parameter 1 is 0; 0 for both takes back its own model.", kNotUsed},
    /* 4 */
    {"When activated, the creature will play the specified sound.",
     "The sound ID to be played. Sound IDs are contained in the DBC files", kNotUsed, kNotUsed},
    /* 5 */
    {"When activated, the creature will perform a visual emote.",
     "The emote ID that the creature should perform. Emote IDs are contained in the DBC files (see the Emotes "
     "list).",
     kNotUsed, kNotUsed},
    /* 6 */
    {"Similar to the ACTION_T_SAY action, with a random choice of three texts; not used by the server any more "
     "(use ACTION_T_TEXT).",
     kUnused, kUnused, kUnused},
    /* 7 */
    {"Similar to the ACTION_T_YELL action, with a random choice of three texts; not used by the server any "
     "more (use ACTION_T_TEXT).",
     kUnused, kUnused, kUnused},
    /* 8 */
    {"Similar to the ACTION_T_TEXTEMOTE action, with a random choice of three texts; not used by the server any "
     "more (use ACTION_T_TEXT).",
     kUnused, kUnused, kUnused},
    /* 9 */
    {"Similar to the ACTION_T_SOUND action, except that the sound is chosen at random from the three "
     "parameters.",
     kSound, kSound, kSound},
    /* 10 */
    {"Similar to the ACTION_T_EMOTE action, except that the emote is chosen at random from the three "
     "parameters.",
     kEmote, kEmote, kEmote},
    /* 11 */
    {"When activated, the creature will cast a spell specified by a spell ID on a target specified by the "
     "target type.",
     "The spell ID to use for the cast. The value here must be a valid spell ID.", kTarget,
     "The cast flags, added together: 1 = interrupt a spell being cast, 2 = cast as triggered (no cost, no "
     "cast time), 4 = cast even when the target is out of range or the creature lacks the mana, 8 = keep "
     "fighting in melee when the cast fails for lack of mana, 16 = cast on the creature itself, 32 = only "
     "when the target does not have the aura yet."},
    /* 12 */
    {"When activated, the creature will summon another creature at the same spot as itself that will attack "
     "the specified target.",
     kCreature, kSummonTarget,
     "The duration until the summoned creature should be unsummoned. In milliseconds; 0 keeps it until it "
     "leaves combat."},
    /* 13 */
    {"When activated, this action will modify the threat of a target in the creature's threat list by the "
     "specified percent.",
     "Threat percent that should be modified. The value must be between -100 and +100; -100 removes all "
     "threat of the target, +100 doubles it.",
     kTarget, kNotUsed},
    /* 14 */
    {"When activated, this action will modify the threat for everyone in the creature's threat list by the "
     "specified percent.",
     "The percent that should be used in modifying everyone's threat. The value must be between -100 and "
     "+100; -100 resets everyone's threat.",
     kNotUsed, kNotUsed},
    /* 15 */
    {"When activated, this action will satisfy the external completion requirement for the quest for the "
     "specified target.",
     "The quest template ID. The value here must be a valid quest template ID. Furthermore, the quest should "
     "have SpecialFlags bit 2 (external event) set.",
     kTarget, kNotUsed},
    /* 16 */
    {"When activated, this action will call CastedCreatureOrGO() function for the player. It can be used to "
     "give quest credit for casting a spell on the creature.",
     "The quest template ID. The value here must be a valid quest template ID. ",
     "The spell ID to use to simulate the cast. The value here must be a valid spell ID.", kTarget},
    /* 17 */
    {"When activated, this action can change the target`s unit field values.",
     "The index of the field number to be changed. See the unit fields of the server for the numbers.",
     "The new value to be put in the field. ", kTarget},
    /* 18 */
    {"When activated, this action changes the target`s flags by adding (turning on) more flags.", kFlags, kTarget,
     kNotUsed},
    /* 19 */
    {"When activated, this action changes the target`s flags by removing (turning off) flags.", kFlags, kTarget,
     kNotUsed},
    /* 20 */
    {"This action controls whether or not the creature should stop or start the auto melee attack. ", kZero, kNotUsed,
     kNotUsed},
    /* 21 */
    {"This action controls whether or not the creature will always move towards its target. ",
     "If zero, then the creature will stop moving towards its target. If non-zero, the creature will either "
     "continue or start moving towards its target.",
     kNotUsed, kNotUsed},
    /* 22 */
    {"When activated, this action sets the creature`s event to the specified value. ",
     "The new phase to set the creature in. The value must be between 0 and 31.", kNotUsed, kNotUsed},
    /* 23 */
    {"When activated, this action will increase (or decrease) the current creature`s phase. ",
     "The number of phases to increase or decrease. A negative value decreases the phase; the resulting "
     "phase must stay between 0 and 31.",
     kNotUsed, kNotUsed},
    /* 24 */
    {"When activated, the creature will immediately exit out of combat, clear its threat list and return to "
     "its spawn point.",
     kNotUsed, kNotUsed, kNotUsed},
    /* 25 */
    {"When activated, the creature will try to flee from combat. It runs to look for help nearby.", kNotUsed, kNotUsed,
     kNotUsed},
    /* 26 */
    {"This action does the same thing as the ACTION_T_QUEST_EVENT does, but for every player in the "
     "creature's threat list.",
     "The quest ID to finish for everyone. ", kNotUsed, kNotUsed},
    /* 27 */
    {"This action does the same thing as the ACTION_T_CASTCREATUREGO does, but for every player in the "
     "creature's threat list.",
     "The quest template ID. ", "The spell ID used to simulate the cast. ", kNotUsed},
    /* 28 */
    {"This action will remove all auras from a specific spell from the target. ", kTarget,
     "The spell ID whose auras will be removed.", kNotUsed},
    /* 29 */
    {"This action changes the movement type generator to ranged type, keeping the creature at a distance "
     "and angle from its target.",
     "The distance the mob should keep between it and its target. ", "The angle the mob should use. ", kNotUsed},
    /* 30 */
    {"Randomly sets the phase to one from the three parameter choices.", "A possible random phase choice. ",
     "A possible random phase choice. ", "A possible random phase choice. "},
    /* 31 */
    {"Randomly sets the phase between a range of phases controlled by the parameters. ",
     "The minimum of the phase range. ",
     "The maximum of the phase range. The value must be greater than the minimum in parameter 1.", kNotUsed},
    /* 32 */
    {"Summons a creature using the data specified in the separate summons table. ", kCreature, kSummonTarget,
     "The summon ID from the eventai_summons table that gives the position, orientation and duration of the "
     "summon."},
    /* 33 */
    {"When activated, this action will call KilledMonster() function for the player. It can be used to give "
     "creature credit for quests.",
     "The creature template ID. The value here must be a valid creature template ID. ", kTarget, kNotUsed},
    /* 34 */
    {"Sets data for the instance. Note that this will only work when the creature is inside an instantiable "
     "zone that has a valid script assigned.",
     "The field to change in the instance script. Again, this field needs to be a valid field that has been "
     "already defined in the instance's script.",
     "The value to put at that field index. The number can be any valid 32-bit integer.", kNotUsed},
    /* 35 */
    {"Sets GUID (64 bits) data for the instance based on the target. Note that this will only work when the "
     "creature is inside an instantiable zone that has a valid script assigned.",
     "The field to change in the instance script. Again, this field needs to be a valid field that has been "
     "already defined in the instance's script.",
     "The target type to use to get the GUID that will be stored at the field index (see ACTION_T_CAST).", kNotUsed},
    /* 36 */
    {"This function temporarily changes creature entry to new entry (the creature keeps its spawn but takes "
     "the new template's values).",
     "The creature template ID. The value here must be a valid creature template ID.",
     "Use model_id from team : Alliance(0) or Horde (1).", kNotUsed},
    /* 37 */ {"Kills the creature ", kNotUsed, kNotUsed, kNotUsed},
    /* 38 */
    {"Places all players within the instance into combat with the creature. Only works in combat and only "
     "inside an instance.",
     kNotUsed, kNotUsed, kNotUsed},
    /* 39 */
    {"Calls for help: the creatures of the same faction within the radius join the fight.",
     "The radius in yards within which creatures are called for help.", kNotUsed, kNotUsed},
    /* 40 */
    {"Sets the creature's sheath state: what it holds in its hands.",
     "The sheath state: 0 = unarmed, 1 = melee weapon, 2 = ranged weapon.", kNotUsed, kNotUsed},
    /* 41 */ {"Despawns the creature at once, with no corpse left.", kNotUsed, kNotUsed, kNotUsed},
    /* 42 */
    {"Makes the creature's health unable to fall below a value: it takes no damage below it.",
     "The lowest health value, in the format of parameter 2.",
     "The format of parameter 1: 0 = a flat health value, 1 = percent of the maximum health.", kNotUsed},
};

} // namespace

// Looks the type up directly in kActions. Its first entry is an empty placeholder, so the index
// equals the action type; parameter 1 to 3 picks p1 to p3.
QString actionHint(int actionType, int parameter)
{
    // Rejecting types below 1 keeps the placeholder's null pointers from being read; types past 42
    // also give an empty string.
    if (actionType < 1 || actionType >= int(std::size(kActions)))
        return QString();
    const ActionTexts& a = kActions[actionType];
    // Parameter 0, 4 or any negative number falls through to the general text.
    const char* text = parameter == 1 ? a.p1 : parameter == 2 ? a.p2 : parameter == 3 ? a.p3 : a.general;
    // For example, actionHint(9, 2) takes kSound, finds %1 and returns its text with choice two;
    // actionHint(11, 0) returns the general cast description unchanged.
    QString s = QString::fromUtf8(text);
    // The choices of the random actions name their own number.
    if (s.contains(QLatin1String("%1")))
        s = s.arg(parameter == 1       ? QStringLiteral("one")
                      : parameter == 2 ? QStringLiteral("two")
                                       : QStringLiteral("three"));
    return s;
}

// Returns a fixed location; nothing in it depends on the rows being edited.
QString eventAIDocumentationUrl()
{
    return QStringLiteral("https://github.com/cmangos/mangos-wotlk/blob/master/doc/EventAI.txt");
}

} // namespace orv::creature
