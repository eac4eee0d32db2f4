// Creature EventAI scripts. Mirrors CreatureEventAIMgr::LoadCreatureEventAI_Scripts.
#include "checks/CheckContext.h"
#include <cstdlib>

namespace orv::checks {

namespace {

// Values are the stored `event_type` numbers. `EventEnd` is one past the last and is used only as
// the upper bound of the type check.
enum Event {
    Timer = 0,
    TimerOoc = 1,
    Hp = 2,
    Mana = 3,
    Aggro = 4,
    Kill = 5,
    Death = 6,
    Evade = 7,
    SpellHit = 8,
    Range = 9,
    OocLos = 10,
    Spawned = 11,
    TargetHp = 12,
    TargetCasting = 13,
    FriendlyHp = 14,
    FriendlyIsCc = 15,
    FriendlyMissingBuff = 16,
    SummonedUnit = 17,
    TargetMana = 18,
    QuestAccept = 19,
    QuestComplete = 20,
    ReachedHome = 21,
    ReceiveEmote = 22,
    Buffed = 23,
    TargetBuffed = 24,
    SummonedJustDied = 25,
    SummonedJustDespawn = 26,
    EventEnd = 27,
};
// Values are the stored action type numbers. Numbers missing from the list (such as 20, 21, 24, 25
// and 0) fall to the switch's `default` and pass with no checks; `ActionEnd` bounds the type
// check.
enum Action {
    Text = 1,
    SetFaction = 2,
    Morph = 3,
    Sound = 4,
    Emote = 5,
    RandomSay = 6,
    RandomYell = 7,
    RandomTextEmote = 8,
    RandomSound = 9,
    RandomEmote = 10,
    Cast = 11,
    Summon = 12,
    ThreatSinglePct = 13,
    ThreatAllPct = 14,
    QuestEvent = 15,
    CastEvent = 16,
    SetUnitField = 17,
    SetUnitFlag = 18,
    RemoveUnitFlag = 19,
    SetPhase = 22,
    IncPhase = 23,
    QuestEventAll = 26,
    CastEventAll = 27,
    RemoveAuras = 28,
    RandomPhase = 30,
    RandomPhaseRange = 31,
    SummonId = 32,
    KilledMonster = 33,
    SetInstData = 34,
    SetInstData64 = 35,
    UpdateTemplate = 36,
    SetSheath = 40,
    Invincibility = 42,
    ActionEnd = 43,
};
// A target parameter must be below this value once read as unsigned.
constexpr qint64 kTargetEnd = 13;         // TARGET_T_END
// Phases 0 to 31 are usable, which also caps the size of a phase step at 31.
constexpr qint64 kMaxPhase = 32;          // MAX_PHASE
constexpr qint64 kRepeatable = 0x01;      // EFLAG_REPEATABLE
// Setting instance data requires at least one of these event flag bits.
constexpr qint64 kDifficultyAll = 0x1E;   // EFLAG_DIFFICULTY_0..3
constexpr qint64 kMaxSheathState = 3;     // MAX_SHEATH_STATE
// Bit a quest's SpecialFlags must contain for quest actions to be accepted silently.
constexpr qint64 kExplorationOrEvent = 2; // QUEST_MANGOS_FLAGS_EXPLORATION_OR_EVENT in SpecialFlags

} // namespace

void checkEventAI(CheckContext& c)
{
    const Table& t = c.w.table(QStringLiteral("creature_ai_scripts"));
    const QSet<qint64>& creatures = c.w.keys(QStringLiteral("creature_template"), QStringLiteral("entry"));
    const QSet<qint64>& texts = c.w.keys(QStringLiteral("creature_ai_texts"), QStringLiteral("entry"));
    const QSet<qint64>& summons = c.w.keys(QStringLiteral("creature_ai_summons"), QStringLiteral("id"));
    const Table& qt = c.w.table(QStringLiteral("quest_template"));
    // Maps quest id (column 0) to SpecialFlags. One map answers both "does the quest exist" for
    // quest events and "does it carry the event bit" for quest actions.
    QHash<qint64, qint64> questSpecialFlags;
    const int cSpecialFlags = qt.col(QStringLiteral("SpecialFlags"));
    // The quest table is walked up front, once per run, before any script row is looked at.
    for (size_t r = 0; r < qt.rows(); ++r) {
        c.tick();
        questSpecialFlags.insert(qt.num(r, 0), qt.num(r, cSpecialFlags));
    }
    const bool spells = c.active("eventai.spell");
    const int cId = t.col(QStringLiteral("id")), cCreature = t.col(QStringLiteral("creature_id"));
    const int cType = t.col(QStringLiteral("event_type")), cChance = t.col(QStringLiteral("event_chance"));
    const int cFlags = t.col(QStringLiteral("event_flags"));
    int cParam[4], cAction[3], cActionParam[3][3];
    for (int p = 0; p < 4; ++p)
        cParam[p] = t.col(QStringLiteral("event_param%1").arg(p + 1));
    for (int a = 0; a < 3; ++a) {
        cAction[a] = t.col(QStringLiteral("action%1_type").arg(a + 1));
        for (int p = 0; p < 3; ++p)
            cActionParam[a][p] = t.col(QStringLiteral("action%1_param%2").arg(a + 1).arg(p + 1));
    }

    for (size_t r = 0; r < t.rows(); ++r) {
        c.tick();
        const qint64 i = t.num(r, cId), creature = t.num(r, cCreature), type = t.num(r, cType);
        const QString key = keyText("id", i);
        // Computed before the type check so that even the event-type report links to the creature
        // record only when that creature exists; otherwise a null record is passed.
        const bool known = creatures.contains(creature);
        auto report = [&](const char* rule, const QString& column, const QString& message) {
            c.report(rule, t.name(), key, column, message, known ? "creature" : nullptr, creature);
        };
        // Example: a stored -1 reads as 4294967295, so a negative MinPercent fails the "> 100"
        // test and a negative RepeatMax looks larger than any RepeatMin.
        auto param = [&](int n) { return quint32(t.num(r, cParam[n - 1])); }; // the server reads them unsigned
        auto column = [&](int n) { return QStringLiteral("event_param%1").arg(n); };
        // An out-of-range type ends the row: neither the creature nor the three actions are
        // checked.
        if (type >= EventEnd || type < 0) {
            report("eventai.event_type", QStringLiteral("event_type"),
                   msgf("CreatureEventAI:  Event %1 have wrong type (%2), skipping.", i, type));
            continue;
        }
        // A script for a missing creature is likewise dropped before any event or action check.
        if (!known) {
            report("eventai.creature", QStringLiteral("creature_id"),
                   msgf("CreatureEventAI:  Event %1 has script for non-existing creature entry (%2), skipping.", i,
                        creature));
            continue;
        }
        const qint64 chance = t.num(r, cChance);
        // Negative chances are not reported; only 0 and values above 100 are.
        if (chance == 0)
            report("eventai.chance", QStringLiteral("event_chance"),
                   msgf("CreatureEventAI:  Event %1 has 0 percent chance. Event will never trigger!", i));
        else if (chance > 100)
            report("eventai.chance", QStringLiteral("event_chance"),
                   msgf("CreatureEventAI:  Creature %1 are using event %2 with more than 100 percent chance. Adjusting "
                        "to 100 percent.",
                        creature, i));
        const qint64 flags = t.num(r, cFlags);
        // Compares two event parameters unsigned and reports on the larger-numbered column.
        // Example: `repeatCheck(3, 4, false)` with param3 5000 and param4 3000 reports on
        // `event_param4`. `namedEvent` only picks the message wording.
        auto repeatCheck = [&](int min, int max, bool namedEvent) {
            if (param(max) < param(min))
                report("eventai.event_repeat", column(max),
                       namedEvent ? msgf("CreatureEventAI:  Creature %1 are using event(%2) with param2 < param1 "
                                         "(RepeatMax < RepeatMin). Event will never repeat.",
                                         creature, i)
                                  : msgf("CreatureEventAI:  Creature %1 are using repeatable event(%2) with param4 < "
                                         "param3 (RepeatMax < RepeatMin). Event will never repeat.",
                                         creature, i));
        };
        // Returns true only when a report was made, which lets the callers skip the row's actions.
        // An inactive spell rule always returns false, so those actions are then still checked.
        auto missingSpell = [&](quint32 spell) {
            if (spells && !c.dbc.contains(QStringLiteral("Spell"), spell)) {
                report("eventai.spell", column(1),
                       msgf("CreatureEventAI:  Creature %1 has non-existant SpellID(%2) defined in event %3.", creature,
                            spell, i));
                return true;
            }
            return false;
        };
        bool skip = false;
        switch (type) {
        case Timer:
        case TimerOoc:
            // Checks the initial delay pair here; the repeat pair goes through `repeatCheck`.
            if (param(2) < param(1))
                report("eventai.event_repeat", column(2),
                       msgf("CreatureEventAI:  Creature %1 are using timed event(%2) with param2 < param1 (InitialMax "
                            "< InitialMin). Event will never repeat.",
                            creature, i));
            repeatCheck(3, 4, false);
            break;
        case Hp:
        case Mana:
        case TargetHp:
        case TargetMana:
            // Example: a percent event with param1 90 and param2 20 passes. Param1 20 with param2
            // 20 trips the second check, and param1 150 trips both.
            if (param(1) > 100)
                report("eventai.event_percent", column(1),
                       msgf("CreatureEventAI:  Creature %1 are using percentage event(%2) with param2 (MinPercent) > "
                            "100. Event will never trigger! ",
                            creature, i));
            if (param(1) <= param(2))
                report("eventai.event_percent", column(1),
                       msgf("CreatureEventAI:  Creature %1 are using percentage event(%2) with param1 <= param2 "
                            "(MaxPercent <= MinPercent). Event will never trigger! ",
                            creature, i));
            // A repeatable percent event needs at least one repeat timer; both 0 is reported.
            if ((flags & kRepeatable) && !param(3) && !param(4))
                report("eventai.event_flags", QStringLiteral("event_flags"),
                       msgf("CreatureEventAI:  Creature %1 has param3 and param4=0 (RepeatMin/RepeatMax) but cannot be "
                            "repeatable without timers. Removing EFLAG_REPEATABLE for event %2.",
                            creature, i));
            break;
        case SpellHit:
            // A spell of 0 is not looked up. A missing spell ends the event checks and skips the
            // actions.
            if (param(1) && missingSpell(param(1))) {
                skip = true;
                break;
            }
            // A school mask of 0 is reported.
            if (!param(2))
                report("eventai.event_param", column(2),
                       msgf("CreatureEventAI:  Creature %1 is using invalid SpellSchoolMask(%2) defined in event %3.",
                            creature, param(2), i));
            repeatCheck(3, 4, false);
            break;
        case Range:
            if (param(2) < param(1))
                report("eventai.event_repeat", column(2),
                       msgf("CreatureEventAI:  Creature %1 are using event(%2) with param2 < param1 (MaxDist < "
                            "MinDist). Event will never repeat.",
                            creature, i));
            repeatCheck(3, 4, false);
            break;
        case OocLos:
        case FriendlyHp:
        case FriendlyIsCc: repeatCheck(3, 4, false); break;
        case Spawned:
            // Param1 0 needs nothing and 1 needs a known map. Every other nonzero mode, 2
            // included, gets the mode report.
            if (param(1) == 1) {
                if (c.active("eventai.spawned_where") && !c.dbc.contains(QStringLiteral("Map"), param(2)))
                    report("eventai.spawned_where", column(2),
                           msgf("CreatureEventAI:  Creature %1 are using spawned event(%2) with param1 = %3 'map "
                                "specific' but map (param2: %4) does not exist. Event will never repeat.",
                                creature, i, param(1), param(2)));
            } else if (param(1) != 0) {
                // Mode 2 uses `has` rather than `active`, so when the AreaTable file was not read
                // no area report is made, while the mode report below still is.
                if (param(1) == 2 && c.dbc.has(QStringLiteral("AreaTable"))
                    && !c.dbc.contains(QStringLiteral("AreaTable"), param(2)))
                    report("eventai.spawned_where", column(2),
                           msgf("CreatureEventAI:  Creature %1 are using spawned event(%2) with param1 = %3 'area "
                                "specific' but area (param2: %4) does not exist. Event will never repeat.",
                                creature, i, param(1), param(2)));
                // The server's zone case falls through to this message too.
                report("eventai.spawned_mode", column(1),
                       msgf("CreatureEventAI:  Creature %1 are using invalid spawned event %2 mode (%3) in param1",
                            creature, i, param(1)));
            }
            break;
        case FriendlyMissingBuff:
            if (missingSpell(param(1))) {
                skip = true;
                break;
            }
            repeatCheck(3, 4, false);
            break;
        case Kill:
        case TargetCasting: repeatCheck(1, 2, true); break;
        case SummonedUnit:
        case SummonedJustDied:
        case SummonedJustDespawn:
            // The summoned creature id in param1 must exist; its repeat pair sits in params 2 and
            // 3.
            if (!creatures.contains(param(1)))
                report("eventai.event_creature", column(1),
                       msgf("CreatureEventAI:  Creature %1 are using event(%2) with not existed creature template id "
                            "(%3) in param1, skipped.",
                            creature, i, param(1)));
            repeatCheck(2, 3, true);
            break;
        case QuestAccept:
        case QuestComplete:
            // Only existence is checked here; the SpecialFlags bit matters only for quest actions.
            if (!questSpecialFlags.contains(param(1)))
                report("eventai.event_quest", column(1),
                       msgf("CreatureEventAI:  Creature %1 are using event(%2) with not existed qyest id (%3) in "
                            "param1, skipped.",
                            creature, i, param(1)));
            // This report is made for every quest event even when the quest exists, and the row's
            // actions are then skipped.
            report("eventai.event_not_implemented", QStringLiteral("event_type"),
                   msgf("CreatureEventAI: Creature %1 using not implemented event (%2) in event %3.", creature, i, i));
            skip = true;
            break;
        case Aggro:
        case Death:
        case Evade:
        case ReachedHome:
            // These events fire once, so the repeatable flag on them is reported.
            if (flags & kRepeatable)
                report("eventai.event_flags", QStringLiteral("event_flags"),
                       msgf("CreatureEventAI:  Creature %1 has EFLAG_REPEATABLE set. Event can never be repeatable. "
                            "Removing flag for event %2.",
                            creature, i));
            break;
        case ReceiveEmote:
            // An invalid emote text skips the flag check and the actions. A valid one must carry
            // the repeatable flag.
            if (c.active("eventai.emote") && !c.dbc.contains(QStringLiteral("EmotesText"), param(1))) {
                report("eventai.emote", column(1),
                       msgf("CreatureEventAI: Creature %1 using event %2: param1 (EmoteTextId: %3) are not valid.",
                            creature, i, param(1)));
                skip = true;
                break;
            }
            if (!(flags & kRepeatable))
                report("eventai.event_flags", QStringLiteral("event_flags"),
                       msgf("CreatureEventAI: Creature %1 using event %2: EFLAG_REPEATABLE not set. Event must always "
                            "be repeatable. Flag applied.",
                            creature, i));
            break;
        case Buffed:
        case TargetBuffed:
            if (missingSpell(param(1))) {
                skip = true;
                break;
            }
            repeatCheck(3, 4, false);
            break;
        default: break;
        }
        // Actions are checked only for rows whose event passed the checks above that set `skip`.
        if (skip)
            continue;

        // Each of the three actions is checked on its own; a bad type only moves on to the next
        // action.
        for (int a = 0; a < 3; ++a) {
            const qint64 action = t.num(r, cAction[a]);
            const int j = a + 1;
            // `ap` keeps the stored sign for checks that treat negatives specially; `au` wraps
            // negatives to large unsigned values, so they fail upper-bound checks.
            auto ap = [&](int n) { return t.num(r, cActionParam[a][n - 1]); };          // as stored (signed)
            auto au = [&](int n) { return quint32(t.num(r, cActionParam[a][n - 1])); }; // as the server reads most
            auto acol = [&](int n) { return QStringLiteral("action%1_param%2").arg(j).arg(n); };
            auto areport = [&](const char* rule, int n, const QString& message) {
                // Passing n = 0 points the report at the action's type column instead of one of
                // its parameters.
                report(rule, n ? acol(n) : QStringLiteral("action%1_type").arg(j), message);
            };
            auto target = [&](int n) {
                // Example: a target of -1 reads as 4294967295 and is reported, as is 13.
                if (au(n) >= kTargetEnd)
                    areport("eventai.action_target", n,
                            msgf("CreatureEventAI:  Event %1 Action %2 uses incorrect Target type", i, j));
            };
            auto creatureParam = [&](int n, const char* text) {
                if (!creatures.contains(au(n)))
                    areport("eventai.action_creature", n, msgf(text, i, j, au(n)));
            };
            auto spellParam = [&](int n) {
                if (spells && !c.dbc.contains(QStringLiteral("Spell"), au(n)))
                    areport("eventai.spell", n,
                            msgf("CreatureEventAI:  Event %1 Action %2 uses non-existent SpellID %3.", i, j, au(n)));
            };
            auto phaseParam = [&](int n, const char* which) {
                if (au(n) >= kMaxPhase)
                    areport("eventai.action_phase", n,
                            msgf("CreatureEventAI:  Event %1 Action %2 attempts to set %3 >= %4. Phase mask cannot be "
                                 "used past phase %5.",
                                 i, j, QLatin1String(which), kMaxPhase, kMaxPhase - 1));
            };
            auto questParam = [&](int n) {
                // One lookup serves both tests: a missing quest gets one message, and an existing
                // quest without the event bit gets the other.
                const auto q = questSpecialFlags.constFind(au(n));
                if (q == questSpecialFlags.constEnd())
                    areport(
                        "eventai.action_quest", n,
                        msgf("CreatureEventAI:  Event %1 Action %2 uses non-existent Quest entry %3.", i, j, au(n)));
                else if (!(*q & kExplorationOrEvent))
                    areport("eventai.action_quest", n,
                            msgf("CreatureEventAI:  Event %1 Action %2. SpecialFlags for quest entry %3 does not "
                                 "include |2, Action will not have any effect.",
                                 i, j, au(n)));
            };
            if (action >= ActionEnd || action < 0) {
                areport("eventai.action_type", 0,
                        msgf("CreatureEventAI:  Event %1 Action %2 has incorrect action type (%3), replace by "
                             "ACTION_T_NONE.",
                             i, j, action));
                continue;
            }
            switch (action) {
            case Text:
                for (int k = 1; k <= 3; ++k) {
                    // Only -999999 through -1 are in range. Example: 5 and -1000000 are out of
                    // range, while -1500 is then looked up in the texts set; 0 means an empty
                    // slot.
                    const qint32 text = qint32(ap(k));
                    if (!text)
                        continue;
                    if (text > -1 || text <= -1000000)
                        areport("eventai.action_text", k,
                                msgf("CreatureEventAI:  Event %1 Action %2 param%3 references out-of-range entry (%4) "
                                     "in texts table.",
                                     i, j, k, text));
                    else if (!texts.contains(text))
                        areport("eventai.action_text", k,
                                msgf("CreatureEventAI:  Event %1 Action %2 param%3 references non-existing entry (%4) "
                                     "in texts table.",
                                     i, j, k, text));
                }
                break;
            case SetFaction:
                // A faction of 0 is not looked up.
                if (au(1) && c.active("eventai.faction") && !c.dbc.contains(QStringLiteral("Faction"), au(1)))
                    areport("eventai.faction", 1,
                            msgf("CreatureEventAI:  Event %1 Action %2 uses non-existent FactionId %3.", i, j, au(1)));
                break;
            case Morph: {
                // An unknown creature is cleared to 0 so the model in param2 is then validated on
                // its own. Example: creature 12345 missing plus model 100 gives a creature report
                // followed by a display lookup for 100.
                quint32 morphCreature = au(1);
                if (morphCreature && !creatures.contains(morphCreature)) {
                    areport("eventai.action_creature", 1,
                            msgf("CreatureEventAI:  Event %1 Action %2 uses non-existant Creature entry %3.", i, j,
                                 morphCreature));
                    morphCreature = 0;
                }
                if (au(2)) {
                    // With a valid creature set, any nonzero model is reported as unused rather
                    // than looked up.
                    if (morphCreature)
                        areport("eventai.action_model", 2,
                                msgf("CreatureEventAI:  Event %1 Action %2 have unused ModelId %3 with also set "
                                     "creature id %4.",
                                     i, j, au(2), morphCreature));
                    else if (c.active("eventai.model") && !c.dbc.contains(QStringLiteral("CreatureDisplayInfo"), au(2)))
                        areport(
                            "eventai.model", 2,
                            msgf("CreatureEventAI:  Event %1 Action %2 uses non-existant ModelId %3.", i, j, au(2)));
                }
                break;
            }
            case Sound:
                if (c.active("eventai.sound") && !c.dbc.contains(QStringLiteral("SoundEntries"), au(1)))
                    areport("eventai.sound", 1,
                            msgf("CreatureEventAI:  Event %1 Action %2 uses non-existant SoundID %3.", i, j, au(1)));
                break;
            case RandomSound:
                // Param1 is looked up whatever its value; params 2 and 3 are skipped when
                // negative. The emote variant below follows the same rule.
                if (c.active("eventai.sound"))
                    for (int k = 1; k <= 3; ++k)
                        if ((k == 1 || ap(k) >= 0) && !c.dbc.contains(QStringLiteral("SoundEntries"), ap(k)))
                            areport("eventai.sound", k,
                                    msgf("CreatureEventAI:  Event %1 Action %2 param%3 uses non-existant SoundID %4.",
                                         i, j, k, ap(k)));
                break;
            case Emote:
                if (c.active("eventai.action_emote") && !c.dbc.contains(QStringLiteral("Emotes"), au(1)))
                    areport(
                        "eventai.action_emote", 1,
                        msgf("CreatureEventAI: Event %1 Action %2 param1 (EmoteId: %3) are not valid.", i, j, au(1)));
                break;
            case RandomEmote:
                if (c.active("eventai.action_emote"))
                    for (int k = 1; k <= 3; ++k)
                        if ((k == 1 || ap(k) >= 0) && !c.dbc.contains(QStringLiteral("Emotes"), ap(k)))
                            areport("eventai.action_emote", k,
                                    msgf("CreatureEventAI:  Event %1 Action %2 param%3 (EmoteId: %4) are not valid.", i,
                                         j, k, ap(k)));
                break;
            case Cast:
                spellParam(1);
                target(2);
                break;
            case Summon:
                creatureParam(1, "CreatureEventAI:  Event %1 Action %2 uses non-existent creature entry %3.");
                target(2);
                break;
            case ThreatSinglePct:
            case ThreatAllPct:
                // The signed 32-bit value is compared, so -150 and 150 are both reported and -100
                // to 100 pass.
                if (std::abs(qint32(ap(1))) > 100)
                    areport("eventai.action_percent", 1,
                            msgf("CreatureEventAI:  Event %1 Action %2 uses invalid percent value %3.", i, j, au(1)));
                if (action == ThreatSinglePct)
                    target(2);
                break;
            case QuestEvent:
                questParam(1);
                target(2);
                break;
            case QuestEventAll: questParam(1); break;
            case CastEvent:
                creatureParam(1, "CreatureEventAI:  Event %1 Action %2 uses non-existent creature entry %3.");
                spellParam(2);
                target(3);
                break;
            case CastEventAll:
                creatureParam(1, "CreatureEventAI:  Event %1 Action %2 uses non-existent creature entry %3.");
                spellParam(2);
                break;
            case SetUnitField:
            case SetUnitFlag:
            // `SetUnitField` keeps its target in param3; the two flag actions keep it in param2.
            case RemoveUnitFlag: target(action == SetUnitField ? 3 : 2); break;
            case SetPhase: phaseParam(1, "phase"); break;
            case IncPhase: {
                // Signed step: 0 is reported, and any step whose size exceeds 31 is too. Example:
                // -32 is reported, -31 passes.
                const qint32 step = qint32(ap(1));
                if (step == 0)
                    areport("eventai.action_phase", 1,
                            msgf("CreatureEventAI:  Event %1 Action %2 is incrementing phase by 0. Was this intended?",
                                 i, j));
                else if (std::abs(step) > kMaxPhase - 1)
                    areport("eventai.action_phase", 1,
                            msgf("CreatureEventAI:  Event %1 Action %2 is change phase by too large for any use %3.", i,
                                 j, step));
                break;
            }
            case RemoveAuras:
                target(1);
                spellParam(2);
                break;
            case RandomPhase:
                phaseParam(1, "phase1");
                phaseParam(2, "phase2");
                phaseParam(3, "phase3");
                break;
            case RandomPhaseRange:
                phaseParam(1, "phaseMin");
                phaseParam(2, "phaseMax");
                // The ordering test runs only when both phases are in range, so an out-of-range
                // phase is not reported twice. Example: min 5 and max 5 is reported.
                if (au(1) < kMaxPhase && au(2) < kMaxPhase && au(2) <= au(1))
                    areport("eventai.action_phase", 2,
                            msgf("CreatureEventAI:  Event %1 Action %2 attempts to set phaseMax <= phaseMin.", i, j));
                break;
            case SummonId:
                creatureParam(1, "CreatureEventAI:  Event %1 Action %2 uses non-existant creature entry %3.");
                target(2);
                // The summon id in param3 must be a key of `creature_ai_summons`.
                if (!summons.contains(au(3)))
                    areport("eventai.action_summon", 3,
                            msgf("CreatureEventAI:  Event %1 Action %2 summons missing CreatureEventAI_Summon %3", i, j,
                                 au(3)));
                break;
            case KilledMonster:
                creatureParam(1, "CreatureEventAI:  Event %1 Action %2 uses non-existant creature entry %3.");
                target(2);
                break;
            case SetInstData:
            case SetInstData64:
                // Checked for both instance-data actions: the event must carry at least one
                // difficulty flag bit.
                if (!(flags & kDifficultyAll))
                    areport("eventai.action_instance", 0,
                            msgf("CreatureEventAI:  Event %1 Action %2. Cannot set instance data without difficulty "
                                 "event flags.",
                                 i, j));
                // Only the plain variant has its param2 capped at 4; the 64-bit variant checks its
                // target instead.
                if (action == SetInstData && au(2) > 4)
                    areport("eventai.action_instance", 2,
                            msgf("CreatureEventAI:  Event %1 Action %2 attempts to set instance data above encounter "
                                 "state 4. Custom case?",
                                 i, j));
                if (action == SetInstData64)
                    target(2);
                break;
            case UpdateTemplate:
                creatureParam(1, "CreatureEventAI:  Event %1 Action %2 uses non-existant creature entry %3.");
                break;
            case SetSheath:
                if (au(1) >= kMaxSheathState)
                    areport("eventai.action_sheath", 1,
                            msgf("CreatureEventAI:  Event %1 Action %2 uses wrong sheath state %3.", i, j, au(1)));
                break;
            case Invincibility:
                // The percent in param1 is checked only when param2 is nonzero.
                if (au(2) && au(1) > 100)
                    areport("eventai.action_percent", 1,
                            msgf("CreatureEventAI:  Event %1 Action %2 uses wrong percent value %3.", i, j, au(1)));
                break;
            case RandomSay:
            case RandomYell:
            case RandomTextEmote:
                // These three types are reported whatever their parameters hold.
                areport("eventai.action_unused", 0,
                        msgf("CreatureEventAI:  Event %1 Action %2 currently unused ACTION type. Did you forget to "
                             "update database?",
                             i, j));
                break;
            default: break;
            }
        }
    }
}

} // namespace orv::checks
