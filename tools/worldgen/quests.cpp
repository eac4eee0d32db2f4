// quest_template with its givers and takers (creature/gameobject quest and
// involved relations, areatrigger_involvedrelation), quest_start_scripts,
// quest_end_scripts and locales_quest.
#include "rows.h"
#include "text_gen.h"
#include "world.h"

namespace wg {

namespace {

// Holds the texts of one quest. They are made once while quest_template is written and kept so
// that locales_quest translates the same English. Fields in std::optional can stay unset, and the
// writer sends those through opt rather than s.
struct QuestTexts {
    std::string title, details, objectives, offer;
    std::optional<std::string> request, end, completed, objective[4];
};

// Makes one roll in [0, 100) to choose among three outcomes. Below nullPercent gives no value, the
// next emptyPercent gives an empty string, and the rest give the text. With maybe(rng, 60, 20, s),
// a roll of 59 gives no value, 70 gives "" and 85 gives s. The caller builds the text before the
// roll, so its draws are spent whichever outcome wins.
std::optional<std::string> maybe(Rng& rng, unsigned nullPercent, unsigned emptyPercent, std::string text)
{
    uint64_t roll = rng.below(100);
    if (roll < nullPercent)
        return std::nullopt;
    if (roll < nullPercent + emptyPercent)
        return std::string();
    return text;
}

QuestTexts questTexts(Rng& rng, const Quest& q, std::size_t index)
{
    QuestTexts t;
    t.title = questTitle(rng);
    // Only the first awkwardCount() quests get the awkward text in the title and the rich sentence
    // in the details, so each such sample appears exactly once.
    if (index < awkwardCount())
        t.title += " " + std::string(awkward(index));
    // Quest 0 is the single row whose details fill the whole column.
    if (index == 0) {
        t.details = proseExact(rng, 65535); // the byte limit of a TEXT column
    } else {
        // Every fiftieth quest from 7 on (7, 57, 107, ...) gets 4000 to 12000 bytes of details
        // instead of 200 to 1500.
        bool huge = index % 50 == 7;
        std::size_t size =
            huge ? static_cast<std::size_t>(rng.range(4000, 12000)) : static_cast<std::size_t>(rng.range(200, 1500));
        t.details = index < awkwardCount() ? richSentence(rng, index + 7, 0) + "$B$B" : std::string();
        t.details += prose(rng, size, 6);
    }
    // Quest 0 and every fiftieth quest from 11 on (11, 61, ...) get 3000 to 6000 bytes of
    // objectives.
    bool longObjectives = index % 50 == 11 || index == 0;
    t.objectives = prose(rng,
                         longObjectives ? static_cast<std::size_t>(rng.range(3000, 6000))
                                        : static_cast<std::size_t>(rng.range(40, 300)),
                         6);
    t.offer = prose(rng, static_cast<std::size_t>(rng.range(60, 600)), 6);
    // Only the first required item slot is checked. Quests that provide or require items never
    // leave RequestItemsText unset and leave it empty 5% of the time. Other quests leave it unset
    // 60%, empty 20% and a sentence 20% of the time.
    bool needsItems = q.reqItems[0] != 0 || q.srcItem != 0;
    t.request = needsItems ? maybe(rng, 0, 5, prose(rng, 120, 6)) : maybe(rng, 60, 20, sentence(rng));
    t.end = maybe(rng, 50, 20, sentence(rng));
    t.completed = maybe(rng, 60, 10, sentence(rng));
    // A slot with a creature or game object target is never unset and is empty 40% of the time. A
    // slot without a target is unset 80% and empty 20% of the time, and never holds text.
    for (int k = 0; k < 4; ++k) {
        if (q.reqCreatureOrGo[k] != 0)
            t.objective[k] = maybe(rng, 0, 40, "Slay or use: " + sentence(rng));
        else
            t.objective[k] = maybe(rng, 80, 20, std::string());
    }
    return t;
}

} // namespace

void writeQuests(const World& w, SqlStream& out)
{
    // One stream feeds both the texts and the random columns, interleaved per quest. Reordering
    // any draw in this loop therefore changes every later row for the same seed.
    Rng rng(streamSeed(w.seed, "quest_template"));
    // Indexed like w.quests; locales_quest reads texts[k] for quest k.
    std::vector<QuestTexts> texts;
    texts.reserve(w.quests.size());
    {
        // The column order must match the order in which the row loop below writes values. That is
        // 41 named columns, then the numbered groups, then the trailing named ones.
        std::vector<std::string> cols = {"entry",
                                         "Method",
                                         "ZoneOrSort",
                                         "SkillOrClass",
                                         "MinLevel",
                                         "QuestLevel",
                                         "Type",
                                         "RequiredRaces",
                                         "RequiredSkillValue",
                                         "RepObjectiveFaction",
                                         "RepObjectiveValue",
                                         "RequiredMinRepFaction",
                                         "RequiredMinRepValue",
                                         "RequiredMaxRepFaction",
                                         "RequiredMaxRepValue",
                                         "SuggestedPlayers",
                                         "LimitTime",
                                         "QuestFlags",
                                         "SpecialFlags",
                                         "CharTitleId",
                                         "PlayersSlain",
                                         "BonusTalents",
                                         "PrevQuestId",
                                         "NextQuestId",
                                         "ExclusiveGroup",
                                         "NextQuestInChain",
                                         "RewXPId",
                                         "SrcItemId",
                                         "SrcItemCount",
                                         "SrcSpell",
                                         "Title",
                                         "Details",
                                         "Objectives",
                                         "OfferRewardText",
                                         "RequestItemsText",
                                         "EndText",
                                         "CompletedText",
                                         "ObjectiveText1",
                                         "ObjectiveText2",
                                         "ObjectiveText3",
                                         "ObjectiveText4"};
        for (int k = 1; k <= 4; ++k)
            cols.push_back("ReqItemId" + std::to_string(k));
        for (int k = 1; k <= 4; ++k)
            cols.push_back("ReqItemCount" + std::to_string(k));
        for (int k = 1; k <= 4; ++k)
            cols.push_back("ReqSourceId" + std::to_string(k));
        for (int k = 1; k <= 4; ++k)
            cols.push_back("ReqSourceCount" + std::to_string(k));
        for (int k = 1; k <= 4; ++k)
            cols.push_back("ReqSourceRef" + std::to_string(k));
        for (int k = 1; k <= 4; ++k)
            cols.push_back("ReqCreatureOrGOId" + std::to_string(k));
        for (int k = 1; k <= 4; ++k)
            cols.push_back("ReqCreatureOrGOCount" + std::to_string(k));
        for (int k = 1; k <= 4; ++k)
            cols.push_back("ReqSpellCast" + std::to_string(k));
        for (int k = 1; k <= 6; ++k)
            cols.push_back("RewChoiceItemId" + std::to_string(k));
        for (int k = 1; k <= 6; ++k)
            cols.push_back("RewChoiceItemCount" + std::to_string(k));
        for (int k = 1; k <= 4; ++k)
            cols.push_back("RewItemId" + std::to_string(k));
        for (int k = 1; k <= 4; ++k)
            cols.push_back("RewItemCount" + std::to_string(k));
        for (int k = 1; k <= 5; ++k)
            cols.push_back("RewRepFaction" + std::to_string(k));
        for (int k = 1; k <= 5; ++k)
            cols.push_back("RewRepValueId" + std::to_string(k));
        for (int k = 1; k <= 5; ++k)
            cols.push_back("RewRepValue" + std::to_string(k));
        for (const char* c : {"RewHonorAddition",
                              "RewHonorMultiplier",
                              "RewOrReqMoney",
                              "RewMoneyMaxLevel",
                              "RewSpell",
                              "RewSpellCast",
                              "RewMailDelaySecs",
                              "PointMapId",
                              "PointX",
                              "PointY",
                              "PointOpt",
                              "DetailsEmote1",
                              "DetailsEmote2",
                              "DetailsEmoteDelay1",
                              "DetailsEmoteDelay2",
                              "IncompleteEmote",
                              "CompleteEmote",
                              "OfferRewardEmote1",
                              "OfferRewardEmoteDelay1",
                              "StartScript",
                              "CompleteScript"})
            cols.push_back(c);
        TableInsert t(out, "quest_template", cols);
        static const int16_t kSorts[] = {-22,  -24,  -101, -121, -141, -181, -182,
                                         -201, -264, -284, -304, -324, -344, -364};
        static const uint16_t kRepFactions[] = {47, 54, 69, 72, 76, 81, 530, 68, 911, 930, 932, 934, 935, 942, 946};
        for (std::size_t k = 0; k < w.quests.size(); ++k) {
            const Quest& q = w.quests[k];
            // An extreme quest pushes many columns to the limits of their types instead of
            // ordinary values. Examples are 65535, the signed 24-bit limits -8388608 and 8388607,
            // and 4294967295.
            const bool x = q.extreme;
            texts.push_back(questTexts(rng, q, k));
            const QuestTexts& tx = texts.back();
            // ZoneOrSort is -32768 for an extreme quest. Otherwise it is a negative sort from
            // kSorts 20% of the time and a fishing zone id the rest of the time.
            int64_t zone = x      ? -32768
                : rng.percent(20) ? rng.pick(kSorts)
                                  : static_cast<int64_t>(rng.pick(w.fishingZones));
            int64_t questLevel = rng.percent(2) ? -1 : q.level;
            // Levels above 5 lower MinLevel by 0 to 5, so level 12 gives 7 to 12 and level 6 gives
            // 1 to 6. Levels 5 and below keep MinLevel equal to the level.
            uint8_t minLevel = static_cast<uint8_t>(q.level > 5 ? q.level - rng.range(0, 5) : q.level);
            bool repeatable = rng.percent(3);
            // Quest index 5 always gets a 30 second limit unless it is extreme.
            uint32_t limit = x   ? 4294967295u
                : k == 5         ? 30
                : rng.percent(2) ? static_cast<uint32_t>(rng.range(900, 3600))
                                 : 0;
            // Chained calls write one value per column in column order. Each chained call's object
            // expression is sequenced before its arguments, so the rng draws inside happen left to
            // right.
            t.begin().u(q.entry).u(rng.percent(3) ? 0 : 2).i(zone).i(rng.percent(5) ? -rng.range(1, 11) : 0);
            // Type is 81 for 10% of quests. A second roll makes 5% of the rest 1, which is about
            // 4.5% overall.
            t.u(minLevel).i(x ? 32767 : questLevel).u(rng.percent(10) ? 81 : rng.percent(5) ? 1 : 0);
            t.u(rng.percent(70) ? 0 : rng.percent(50) ? 1101 : 690).u(0);
            // The six reputation requirement columns stay zero except on extreme quests.
            t.u(x ? 65535 : 0).i(x ? -8388608 : 0).u(0).i(0).u(0).i(x ? 8388607 : 0);
            t.u(x ? 255 : rng.percent(10) ? rng.range(2, 5) : 0).u(limit);
            // SpecialFlags adds 2 for an area-trigger quest and 1 for a repeatable one, so a
            // repeatable trigger quest gets 3. An extreme quest gets 255.
            t.u(x ? 16777215u : rng.percent(50) ? 8 : 0).u(x ? 255 : (q.areaTrigger ? 2 : 0) | (repeatable ? 1 : 0));
            t.u(x ? 255 : 0).u(x ? 255 : 0).u(x ? 255 : 0);
            // The quest links come from the quest plan rather than the stream. RewXPId is drawn
            // from 0 to 8.
            t.i(q.prev).i(q.next).i(x ? 8388607 : q.exclusiveGroup).u(q.nextInChain).u(rng.range(0, 8));
            t.u(q.srcItem).u(q.srcItem ? 1 : 0).u(0);
            t.s(tx.title).s(tx.details).s(tx.objectives).s(tx.offer).opt(tx.request).opt(tx.end).opt(tx.completed);
            for (const auto& o : tx.objective)
                t.opt(o);
            for (uint32_t item : q.reqItems)
                t.u(item);
            // A count is drawn only for a filled item slot, so empty slots spend no draw and keep
            // a count of 0.
            for (uint32_t item : q.reqItems)
                t.u(item ? (x ? 65535 : rng.range(1, 20)) : 0);
            // The provided item is also the source the objectives need.
            t.u(q.srcItem).u(0).u(0).u(0).u(q.srcItem ? 1 : 0).u(0).u(0).u(0).u(q.srcItem ? 1 : 0).u(0).u(0).u(0);
            for (int32_t id : q.reqCreatureOrGo)
                t.i(id);
            for (int32_t id : q.reqCreatureOrGo)
                t.u(id ? (x ? 65535 : rng.range(1, 15)) : 0);
            // Only negative target ids can get a ReqSpellCast, 30% of the time, with an id from
            // 100 to 70000. For other ids, && short-circuits and the percent draw is skipped.
            for (int32_t id : q.reqCreatureOrGo)
                t.u(id < 0 && rng.percent(30) ? rng.range(100, 70000) : 0);
            for (uint32_t item : q.rewChoice)
                t.u(item);
            for (uint32_t item : q.rewChoice)
                t.u(item ? 1 : 0);
            for (uint32_t item : q.rewItem)
                t.u(item);
            for (uint32_t item : q.rewItem)
                t.u(item ? (x ? 65535 : rng.range(1, 5)) : 0);
            // A reputation reward, when present, uses only the first of the five slots. The
            // faction is picked whether or not rep is set.
            bool rep = rng.percent(40);
            uint16_t repFaction = rng.pick(kRepFactions);
            for (int r = 0; r < 5; ++r)
                t.u(rep && r == 0 ? repFaction : 0);
            for (int r = 0; r < 5; ++r)
                t.i(x ? (r % 2 ? 127 : -128) : rep && r == 0 ? rng.range(1, 9) : 0);
            for (int r = 0; r < 5; ++r)
                t.i(x ? (r % 2 ? 8388607 : -8388608) : rep && r == 0 ? rng.range(-250, 500) : 0);
            t.u(x ? 4294967295u : 0);
            // RewHonorMultiplier is written as a literal. Extreme quests get an odd float; others
            // get "0.3" 10% of the time and "0" otherwise.
            if (x)
                t.lit(oddFloat(1));
            else
                t.lit(rng.percent(10) ? "0.3" : "0");
            // RewOrReqMoney is negative 5% of the time (-100 to -100000). Otherwise it scales with
            // level, so a level 20 quest gets 200 to 6000.
            int64_t money = x ? -2147483648LL : rng.percent(5) ? -rng.range(100, 100000) : q.level * rng.range(10, 300);
            // RewMoneyMaxLevel is the level times 60, for example 1200 at level 20. RewSpell is
            // set 10% of the time.
            t.i(money).u(x ? 4294967295u : q.level * 60u).u(rng.percent(10) ? rng.range(100, 70000) : 0).u(0);
            t.u(x ? 4294967295u : 0);
            // A point is chosen 30% of the time, and PointOpt below is then 6. Extreme quests
            // still roll for it and may get a map, but their coordinates are odd floats.
            bool point = rng.percent(30);
            t.u(point ? rng.pick(std::vector<uint32_t>{0, 1, 530, 571}) : 0);
            if (x) {
                t.lit(oddFloat(2)).lit(oddFloat(3));
            } else if (point) {
                // Coordinates are in hundredths, so -1000000..1000000 gives -10000.00 to 10000.00.
                coord(t, static_cast<int32_t>(rng.range(-1000000, 1000000)));
                coord(t, static_cast<int32_t>(rng.range(-1000000, 1000000)));
            } else {
                t.u(0).u(0);
            }
            t.u(point ? 6 : 0);
            // Writes DetailsEmote1 and 2 and their delays here. The next line writes
            // IncompleteEmote, CompleteEmote, OfferRewardEmote1 and its delay. Each value is an
            // independent roll.
            t.u(rng.percent(50) ? 1 : 0).u(rng.percent(20) ? 5 : 0).u(0).u(rng.percent(20) ? 500 : 0);
            t.u(rng.percent(30) ? 6 : 0).u(rng.percent(30) ? 2 : 0).u(rng.percent(50) ? 2 : 0).u(0);
            // A quest's script ids equal its entry, which is the id its commands are written under
            // in the script tables below.
            t.u(q.startScript ? q.entry : 0).u(q.completeScript ? q.entry : 0);
            t.end();
        }
    }
    // Writes one (id, quest) row for each id in the given member container of each quest, in quest
    // order. member is a pointer to a Quest data member.
    auto relation = [&](const char* table, auto member) {
        TableInsert t(out, table, {"id", "quest"});
        for (const Quest& q : w.quests)
            for (uint32_t id : q.*member)
                t.begin().u(id).u(q.entry).end();
    };
    relation("creature_questrelation", &Quest::creatureGivers);
    relation("creature_involvedrelation", &Quest::creatureTakers);
    relation("gameobject_questrelation", &Quest::objectGivers);
    relation("gameobject_involvedrelation", &Quest::objectTakers);
    {
        // Only quests with a nonzero areaTrigger get a row.
        TableInsert t(out, "areatrigger_involvedrelation", {"id", "quest"});
        for (const Quest& q : w.quests)
            if (q.areaTrigger)
                t.begin().u(q.areaTrigger).u(q.entry).end();
    }
    {
        // Each script table has its own stream, so the number of scripts does not shift the draws
        // of quest_template or locales_quest.
        Rng srng(streamSeed(w.seed, "quest_start_scripts"));
        TableInsert t(out, "quest_start_scripts", scriptColumns());
        // Only the first quest with a start script passes extreme = true, which makes the first
        // command of its script the type-limit row. End scripts never do this.
        bool first = true;
        for (const Quest& q : w.quests) {
            if (!q.startScript)
                continue;
            // Each script gets 1 to 4 commands.
            addScriptCommands(t, srng, w, q.entry, static_cast<unsigned>(srng.range(1, 4)), first);
            first = false;
        }
    }
    {
        Rng srng(streamSeed(w.seed, "quest_end_scripts"));
        TableInsert t(out, "quest_end_scripts", scriptColumns());
        for (const Quest& q : w.quests)
            if (q.completeScript)
                addScriptCommands(t, srng, w, q.entry, static_cast<unsigned>(srng.range(1, 4)), false);
    }
    {
        Rng lrng(streamSeed(w.seed, "locales_quest"));
        // Eight English fields times eight locale columns, plus entry, gives 65 columns. Only the
        // first objective text is localized.
        static const char* const kFields[] = {"Title",           "Details",          "Objectives",
                                              "OfferRewardText", "RequestItemsText", "EndText",
                                              "CompletedText",   "ObjectiveText1"};
        std::vector<std::string> cols = {"entry"};
        for (const char* f : kFields)
            for (int l = 1; l <= 8; ++l)
                cols.push_back(std::string(f) + "_loc" + std::to_string(l));
        TableInsert t(out, "locales_quest", cols);
        for (std::size_t k = 0; k < w.quests.size(); ++k) {
            const Quest& q = w.quests[k];
            if (!q.localized)
                continue;
            // Relies on texts holding one entry per quest in w.quests order, as filled by the loop
            // above.
            const QuestTexts& tx = texts[k];
            // Details pass through fit with 8000 before translation, unlike the other fields.
            const std::optional<std::string> source[] = {
                tx.title, fit(tx.details, 8000), tx.objectives,  tx.offer, tx.request,
                tx.end,   tx.completed,          tx.objective[0]};
            t.begin().u(q.entry);
            for (const auto& text : source) {
                for (int l = 1; l <= 8; ++l) {
                    // deDE and ruRU are always translated, the other locales only sometimes.
                    if (!text || (l != 3 && l != 8 && !lrng.percent(40)))
                        t.null();
                    else
                        t.s(fit(localized(*text, l, SIZE_MAX), SIZE_MAX, 65535));
                }
            }
            t.end();
        }
    }
}

} // namespace wg
