// EventAI: creature_ai_scripts and creature_ai_texts. The k-th creature with
// AIName 'EventAI' owns the texts -(2k+1) and -(2k+2).
#include "rows.h"
#include "text_gen.h"
#include "world.h"

namespace wg {

// Writes creature_ai_scripts, then creature_ai_texts. The script id keeps counting from the random
// events into the rows covering every type, so ids stay unique across both loops.
void writeEventAI(const World& w, SqlStream& out)
{
    Rng rng(streamSeed(w.seed, "creature_ai_scripts"));
    {
        TableInsert t(out, "creature_ai_scripts",
                      {"id",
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
                       "comment"});
        uint32_t id = 1;
        uint32_t owner = 0;
        for (const Creature& c : w.creatures) {
            if (!c.eventAI)
                continue;
            // Example: the third EventAI creature (owner 2) uses texts -5 and -6.
            const int64_t text1 = -static_cast<int64_t>(2 * owner + 1);
            const int64_t text2 = -static_cast<int64_t>(2 * owner + 2);
            ++owner;
            uint32_t events = static_cast<uint32_t>(rng.range(1, 4));
            for (uint32_t e = 0; e < events; ++e, ++id) {
                struct Action {
                    int64_t type = 0, p1 = 0, p2 = 0, p3 = 0;
                } a1, a2;
                int64_t type = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0;
                // Event 0 always takes the default branch (aggro), since 4 matches no case. Later
                // events draw 0 to 4, where 4 is aggro again.
                switch (e == 0 ? 4 : rng.below(5)) {
                case 0: // in-combat timer: cast a spell
                    type = 0;
                    p1 = rng.range(1000, 5000);
                    // Each timer pair keeps its second value above the first. For example, p1 3000
                    // gives p2 5000, and p3 10000 gives p4 15000.
                    p2 = p1 + 2000;
                    p3 = rng.range(8000, 15000);
                    p4 = p3 + 5000;
                    a1 = {11, rng.range(100, 70000), 1, 0};
                    break;
                case 1: // out-of-combat timer: emote
                    type = 1;
                    p1 = 5000;
                    p2 = 10000;
                    p3 = 30000;
                    p4 = 60000;
                    a1 = {5, rng.range(1, 450), 0, 0};
                    break;
                case 2: // low health: flee and shout
                    type = 2;
                    p1 = 15;
                    a1 = {25, 0, 0, 0};
                    a2 = {1, text2, 0, 0};
                    break;
                case 3: { // death: text, then summon or quest credit
                    type = 6;
                    a1 = {1, text2, 0, 0};
                    if (rng.percent(50)) {
                        // Any creature can be picked, including the one that owns the script.
                        int64_t summoned = w.creatures[rng.below(w.creatures.size())].entry;
                        a2 = {12, summoned, 0, 60000};
                    } else {
                        // kill credit for the invoker (a quest credit would need an event quest)
                        int64_t credited = w.creatures[rng.below(w.creatures.size())].entry;
                        a2 = {33, credited, 6, 0};
                    }
                    break;
                }
                default: // aggro: say one of two texts
                    type = 4;
                    a1 = {1, text1, text2, 0};
                    break;
                }
                // Only the first event row of an extreme creature gets the extreme values: inverse
                // phase mask -1 and the 32-bit signed bounds in the first two params.
                bool x = c.extreme && e == 0;
                // Only timers repeat: the server clears the flag of the other events.
                const bool repeatable = rng.percent(40) && (type == 0 || type == 1);
                t.begin().u(id).u(c.entry).u(type).i(x ? -1 : 0).u(rng.percent(80) ? 100 : 50).u(repeatable ? 1 : 0);
                t.i(x ? 2147483647 : p1).i(x ? -2147483648LL : p2).i(p3).i(p4);
                // Action slot 3 is always written as zeros in these rows.
                t.u(a1.type).i(a1.p1).i(a1.p2).i(a1.p3).u(a2.type).i(a2.p1).i(a2.p2).i(a2.p3).u(0).i(0).i(0).i(0);
                std::string comment = "Creature " + std::to_string(c.entry) + " - event " + std::to_string(e);
                // The first awkwardCount() ids get awkward(id - 1) appended, capped at 255.
                if (id <= awkwardCount())
                    comment = fit(comment + " " + std::string(awkward(id - 1)), 255);
                t.s(comment).end();
            }
        }
        // Every event type and every action type of the server's EventAI, over the first
        // EventAI creatures (a stream of its own, so the rows above stay as they are).
        Rng vrng(streamSeed(w.seed, "creature_ai_scripts_every_type"));
        // Up to eight owners, collected in the same order as the first loop's owner counter, so k
        // matches the text ids given there.
        std::vector<std::pair<uint32_t, uint32_t>> owners; // creature entry, owner index
        for (const Creature& c : w.creatures)
            if (c.eventAI && owners.size() < 8)
                owners.emplace_back(c.entry, static_cast<uint32_t>(owners.size()));
        constexpr int kEventTypes = 27;
        constexpr int kActionTypes = 42;
        // Writes 42 rows and none when no EventAI creature exists. Owners take turns, and the
        // event type is r % 27, so all 27 types appear. Action1 runs through types 1 to 42.
        // Example: r = 0 gives actions 1, 15 and 29, and r = 41 gives 42, 14 and 28.
        for (int r = 0; !owners.empty() && r < kActionTypes; ++r, ++id) {
            const auto& [entry, k] = owners[static_cast<std::size_t>(r) % owners.size()];
            const int64_t text = -static_cast<int64_t>(2 * k + 1);
            // Type 1 uses the owner's two text ids. Every other type gets random params. Each call
            // writes four columns.
            auto action = [&](int type) {
                struct {
                    int64_t p1, p2, p3;
                } a{};
                if (type == 1)
                    a = {text, -static_cast<int64_t>(2 * k + 2), 0};
                else
                    a = {vrng.range(1, 5000), vrng.range(0, 7), vrng.range(0, 60000)};
                t.u(static_cast<uint64_t>(type)).i(a.p1).i(a.p2).i(a.p3);
            };
            t.begin().u(id).u(entry).u(static_cast<uint64_t>(r % kEventTypes)).i(0).u(vrng.percent(50) ? 100 : 25).u(0);
            t.i(vrng.range(0, 100)).i(vrng.range(0, 100)).i(vrng.range(1000, 9000)).i(vrng.range(9000, 20000));
            action(1 + r);
            action(1 + (r + 14) % kActionTypes);
            action(1 + (r + 28) % kActionTypes);
            t.s("Creature " + std::to_string(entry) + " - event type " + std::to_string(r % kEventTypes) + ", action "
                + std::to_string(1 + r))
                .end();
        }
    }
    {
        Rng trng(streamSeed(w.seed, "creature_ai_texts"));
        std::vector<std::string> cols = {"entry", "content_default"};
        for (int l = 1; l <= 8; ++l)
            cols.push_back("content_loc" + std::to_string(l));
        for (const char* c : {"sound", "type", "language", "emote", "comment"})
            cols.push_back(c);
        TableInsert t(out, "creature_ai_texts", cols);
        for (uint32_t k = 1; k <= w.aiTexts; ++k) {
            // The first awkwardCount() texts are built around awkward index k - 1. The rest are
            // random sentences.
            std::string text = k <= awkwardCount() ? richSentence(trng, k - 1, 0) : richSentence(trng, std::nullopt, 8);
            t.begin().i(-static_cast<int64_t>(k)).s(text);
            for (int l = 1; l <= 8; ++l) {
                // Locales 3 and 8 are always filled, capped at 2000. The others are filled 15% of
                // the time and are NULL otherwise.
                if (l == 3 || l == 8 || trng.percent(15))
                    t.s(localized(text, l, 2000));
                else
                    t.null();
            }
            // Sound, type 0 to 2, language 0 or 7, then emote.
            t.u(trng.percent(10) ? trng.range(1, 15000) : 0).u(trng.below(3)).u(trng.percent(90) ? 0 : 7);
            t.u(trng.percent(20) ? trng.range(1, 450) : 0);
            // The comment column is NULL half the time. Otherwise it holds a string with double
            // quotes and a "--" in it.
            if (trng.percent(50))
                t.null();
            else
                t.s("text " + std::to_string(k) + " -- said on aggro/death; see \"EventAI\"");
            t.end();
        }
    }
}

} // namespace wg
