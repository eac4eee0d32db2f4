// Creature spawns and what hangs off a spawn: creature, creature_addon,
// creature_movement (+ creature_movement_scripts, db_script_string),
// npc_gossip with npc_text and locales_npc_text.
#include "rows.h"
#include "text_gen.h"
#include "world.h"

namespace wg {

// Writes five tables in turn, each in its own block, so its TableInsert is destroyed and its last
// statement closed before the next table writes into the same stream. Each table draws from its
// own Rng, seeded with w.seed and a label, so draws in one block do not shift the values drawn in
// another.
void writeSpawns(const World& w, SqlStream& out)
{
    Rng rng(streamSeed(w.seed, "creature"));
    {
        TableInsert t(out, "creature",
                      {"guid", "id", "map", "spawnMask", "phaseMask", "modelid", "equipment_id", "position_x",
                       "position_y", "position_z", "orientation", "spawntimesecs", "spawndist", "currentwaypoint",
                       "curhealth", "curmana", "DeathState", "MovementType"});
        bool extremeDone = false; // only the first spawn of the extreme creature is odd
        for (const Spawn& s : w.spawns) {
            const Creature& c = w.creature(s.entry);
            // extremeDone is a single flag for the whole loop, so at most one row takes the x
            // branch: the first spawn of any extreme creature.
            bool x = c.extreme && !extremeDone;
            if (x)
                extremeDone = true;
            // spawnMask is 3 for any map other than 0, 1, 530 and 571, and 1 for those four.
            bool instance = s.map != 0 && s.map != 1 && s.map != 530 && s.map != 571;
            t.begin().u(s.guid).u(s.entry).u(s.map).u(instance ? 3 : 1).u(1);
            t.u(rng.percent(10) ? c.modelA : 0).i(rng.percent(10) ? c.equipment : 0);
            coord(t, s.x);
            coord(t, s.y);
            // The x row writes oddFloat literals for position_z and orientation and skips the
            // orientation draw, which shifts every later rng value in this table.
            if (x)
                t.lit(oddFloat(3)).lit(oddFloat(2));
            else {
                coord(t, s.z);
                // range(0, 62831) written with 4 decimals gives orientations from 0.0000 to
                // 6.2831.
                t.fx(rng.range(0, 62831), 4);
            }
            // For x, the value is 4294967295, the largest 32-bit unsigned value, with no draw
            // made. Otherwise it is 300 when percent(80) holds, else range(30, 604800).
            t.u(x ? 4294967295u : rng.percent(80) ? 300 : rng.range(30, 604800));
            if (s.movementType == 1)
                t.lit(rng.percent(50) ? "5" : "10");
            else
                t.u(0);
            // curhealth is maxLevel * 50, for example 3000 for maxLevel 60, or 4294967295 for the
            // x row.
            t.u(0).u(x ? 4294967295u : c.maxLevel * 50u).u(0).u(0).u(s.movementType);
            t.end();
        }
    }
    {
        Rng arng(streamSeed(w.seed, "creature_addon"));
        TableInsert t(out, "creature_addon", {"guid", "mount", "bytes1", "bytes2", "emote", "moveflags", "auras"});
        for (const Spawn& s : w.spawns) {
            if (!arng.percent(10))
                continue;
            bool sitting = arng.percent(20);
            t.begin().u(s.guid).u(arng.percent(5) ? kModelBase + arng.below(w.sizes.models) : 0).u(sitting ? 1 : 0);
            t.u(arng.percent(50) ? 4097 : 1).u(arng.percent(10) ? arng.range(1, 450) : 0).u(0);
            // a = 0 gives auras text such as "4521 0", with the number from range(100, 70000); a =
            // 1 gives an empty string, and 2 or 3 give NULL.
            uint64_t a = arng.below(4);
            if (a == 0)
                t.s(std::to_string(arng.range(100, 70000)) + " 0");
            else if (a == 1)
                t.s("");
            else
                t.null();
            t.end();
        }
    }
    {
        Rng mrng(streamSeed(w.seed, "creature_movement"));
        TableInsert t(out, "creature_movement",
                      {"id", "point", "position_x", "position_y", "position_z", "waittime", "script_id", "textid1",
                       "textid2", "textid3", "textid4", "textid5", "emote", "spell", "wpguid", "orientation", "model1",
                       "model2"});
        for (uint32_t guid : w.waypointGuids) {
            // Indexing by guid - 1 requires w.spawns to hold guids 1, 2, 3 and so on in order,
            // covering every waypoint guid.
            const Spawn& s = w.spawns[guid - 1];
            // Each point moves x and y by up to 2000 either way from the previous point, a random
            // walk that starts at the spawn, while z stays at the spawn's z.
            uint32_t points = static_cast<uint32_t>(mrng.range(4, 12));
            int32_t x = s.x, y = s.y;
            for (uint32_t p = 1; p <= points; ++p) {
                x += static_cast<int32_t>(mrng.range(-2000, 2000));
                y += static_cast<int32_t>(mrng.range(-2000, 2000));
                bool scripted = mrng.percent(15);
                bool talks = mrng.percent(10);
                t.begin().u(guid).u(p);
                coord(t, x);
                coord(t, y);
                coord(t, s.z);
                t.u(mrng.percent(20) ? mrng.range(1000, 30000) : 0);
                // script_id falls in 1..w.movementScripts, matching the ids written to
                // creature_movement_scripts below; unscripted points get 0.
                t.u(scripted ? 1 + mrng.below(w.movementScripts) : 0);
                t.i(talks ? kScriptStringBase + static_cast<int64_t>(mrng.below(w.scriptStrings)) : 0);
                // The && skips the percent(50) draw when talks is false, so the number of draws
                // per point depends on talks.
                t.i(talks && mrng.percent(50) ? kScriptStringBase + static_cast<int64_t>(mrng.below(w.scriptStrings))
                                              : 0);
                t.i(0).i(0).i(0);
                t.u(mrng.percent(5) ? mrng.range(1, 450) : 0).u(0).i(0);
                if (mrng.percent(10))
                    t.fx(mrng.range(0, 62831), 4);
                else
                    t.u(0);
                t.i(0).i(0).end();
            }
        }
    }
    {
        Rng srng(streamSeed(w.seed, "creature_movement_scripts"));
        TableInsert t(out, "creature_movement_scripts", scriptColumns());
        for (uint32_t id = 1; id <= w.movementScripts; ++id)
            addScriptCommands(t, srng, w, id, static_cast<unsigned>(srng.range(1, 3)), id == 1);
    }
    {
        Rng drng(streamSeed(w.seed, "db_script_string"));
        std::vector<std::string> cols = {"entry", "content_default"};
        for (int l = 1; l <= 8; ++l)
            cols.push_back("content_loc" + std::to_string(l));
        TableInsert t(out, "db_script_string", cols);
        for (uint32_t k = 0; k < w.scriptStrings; ++k) {
            // With awkwardPercent 0, entry k below awkwardCount() carries fragment k, so those
            // entries cover the fragments in order. Later entries add a random fragment when
            // percent(10) holds.
            std::string text = k < awkwardCount() ? richSentence(drng, k, 0) : richSentence(drng, std::nullopt, 10);
            t.begin().u(kScriptStringBase + k).s(text);
            for (int l = 1; l <= 8; ++l) {
                // loc3 and loc8 are always filled, and the percent(10) draw is made only for the
                // other six locales. localized trims each text to 1000 characters.
                if (l == 3 || l == 8 || drng.percent(10))
                    t.s(localized(text, l, 1000));
                else
                    t.null();
            }
            t.end();
        }
    }
}

namespace {

// Texts after the generated ones that use every one of the eight options, with translations
// of each option in every locale (streams of their own: the texts above stay as they are).
constexpr uint32_t kFullTexts = 3;

// Adds kFullTexts npc_text rows with ids just after w.sizes.npcTexts, each filling eight options
// of ten columns. It then writes a locales_npc_text row per id with 128 locale columns: 8 options,
// 2 texts each and 8 locales. The npc_text block closes before the locales TableInsert is created,
// so the two tables' statements never interleave.
void writeFullNpcTexts(const World& w, SqlStream& out)
{
    Rng rng(streamSeed(w.seed, "npc_text_eight_options"));
    std::vector<std::string> cols = {"ID"};
    for (int o = 0; o < 8; ++o) {
        const std::string g = std::to_string(o);
        for (std::string c :
             {"text%_0", "text%_1", "lang%", "prob%", "em%_0", "em%_1", "em%_2", "em%_3", "em%_4", "em%_5"})
            cols.push_back(c.replace(c.find('%'), 1, g));
    }
    std::vector<std::string> first[kFullTexts];
    {
        TableInsert t(out, "npc_text", cols);
        for (uint32_t k = 0; k < kFullTexts; ++k) {
            t.begin().u(w.sizes.npcTexts + 1 + k);
            for (int o = 0; o < 8; ++o) {
                std::string male =
                    "Option " + std::to_string(o) + ".$B" + prose(rng, static_cast<std::size_t>(rng.range(40, 300)), 6);
                first[k].push_back(male);
                t.s(male).s(rng.percent(50) ? male : prose(rng, static_cast<std::size_t>(rng.range(40, 200)), 6));
                // prob is 0.3 for option 0 and 0.1 for each of the other seven, which sums to 1.0.
                t.u(rng.percent(70) ? 0 : rng.range(1, 35)).lit(o == 0 ? "0.3" : "0.1");
                for (int e = 0; e < 6; ++e)
                    t.u(rng.percent(40) ? rng.range(1, 450) : 0);
            }
            t.end();
        }
    }
    Rng lrng(streamSeed(w.seed, "locales_npc_text_eight_options"));
    std::vector<std::string> lcols = {"entry"};
    for (int o = 0; o < 8; ++o)
        for (int s = 0; s < 2; ++s)
            for (int l = 1; l <= 8; ++l)
                lcols.push_back("Text" + std::to_string(o) + "_" + std::to_string(s) + "_loc" + std::to_string(l));
    TableInsert t(out, "locales_npc_text", lcols);
    for (uint32_t k = 0; k < kFullTexts; ++k) {
        t.begin().u(w.sizes.npcTexts + 1 + k);
        for (int o = 0; o < 8; ++o)
            for (int s = 0; s < 2; ++s)
                for (int l = 1; l <= 8; ++l) {
                    // Both locale columns of an option translate the same male text kept in first.
                    // Only the second column may be NULL, and the percent(30) draw is skipped for
                    // the first.
                    if (s == 1 && lrng.percent(30))
                        t.null();
                    else
                        t.s(localized(first[k][static_cast<std::size_t>(o)], l, 2000));
                }
        t.end();
    }
}

} // namespace

void writeGossip(const World& w, SqlStream& out)
{
    Rng rng(streamSeed(w.seed, "npc_text"));
    // Indexed by text id, so slot 0 stays empty, and only option 0's text is kept.
    std::vector<std::string> firstTexts(w.sizes.npcTexts + 1);
    {
        std::vector<std::string> cols = {"ID"};
        for (int o = 0; o < 3; ++o) {
            std::string p = std::to_string(o);
            for (const char* c : {"text%_0", "text%_1", "lang%", "prob%", "em%_0", "em%_1", "em%_2", "em%_3"}) {
                std::string name = c;
                name.replace(name.find('%'), 1, p);
                cols.push_back(name);
            }
        }
        TableInsert t(out, "npc_text", cols);
        for (uint32_t id = 1; id <= w.sizes.npcTexts; ++id) {
            t.begin().u(id);
            uint32_t options = static_cast<uint32_t>(rng.range(1, 3));
            for (uint32_t o = 0; o < 3; ++o) {
                if (o >= options) {
                    // Unused options still need all eight of their columns: two NULL texts and six
                    // zeros.
                    t.null().null().u(0).u(0).u(0).u(0).u(0).u(0);
                    continue;
                }
                std::string male;
                // Id 1's option 0 is at least 70000 bytes of prose. Ids up to awkwardCount() start
                // with fragment id - 1, in order.
                if (id == 1 && o == 0)
                    male = prose(rng, 70000, 20); // longer than a TEXT column holds
                else if (id <= awkwardCount() && o == 0)
                    male = "Greetings, $N.$B" + richSentence(rng, id - 1, 0);
                else
                    male = prose(rng, static_cast<std::size_t>(rng.range(40, 600)), 6);
                if (o == 0)
                    firstTexts[id] = male;
                bool sameForBoth = rng.percent(60);
                t.s(male);
                if (sameForBoth)
                    t.s(male);
                else if (rng.percent(50))
                    t.null();
                else
                    t.s(prose(rng, static_cast<std::size_t>(rng.range(40, 400)), 6));
                t.u(rng.percent(90) ? 0 : rng.range(1, 35));
                if (id == 1)
                    t.lit(oddFloat(o));
                else
                    t.lit(options == 1 ? "1" : o == 0 ? "0.5" : "0.25");
                for (int e = 0; e < 4; ++e)
                    t.u(rng.percent(20) ? rng.range(1, 450) : 0);
            }
            t.end();
        }
    }
    {
        Rng lrng(streamSeed(w.seed, "locales_npc_text"));
        std::vector<std::string> cols = {"entry"};
        for (int l = 1; l <= 8; ++l)
            cols.push_back("Text0_0_loc" + std::to_string(l));
        for (int l = 1; l <= 8; ++l)
            cols.push_back("Text0_1_loc" + std::to_string(l));
        TableInsert t(out, "locales_npc_text", cols);
        for (uint32_t id = 1; id <= w.sizes.npcTexts; ++id) {
            // Ids 1 to 3 always get a locale row; the percent(30) draw is made only for later ids.
            if (id > 3 && !lrng.percent(30))
                continue;
            std::string base = fit(firstTexts[id], 3000);
            t.begin().u(id);
            for (int l = 1; l <= 8; ++l) {
                if (l == 4 || l == 5)
                    t.null();
                else
                    t.s(localized(base, l, 4000));
            }
            for (int l = 1; l <= 8; ++l) {
                if (lrng.percent(50))
                    t.null();
                else
                    t.s(localized(base, l, 4000));
            }
            t.end();
        }
    }
    {
        Rng grng(streamSeed(w.seed, "npc_gossip"));
        TableInsert t(out, "npc_gossip", {"npc_guid", "textid"});
        std::vector<uint32_t> bare; // gossip spawns left without a text
        for (const Spawn& s : w.spawns) {
            const Creature& c = w.creature(s.entry);
            // Only spawns whose creature has bit 0 of npcflag set are considered.
            if ((c.npcflag & 1) == 0)
                continue;
            if (!grng.percent(80)) {
                bare.push_back(s.guid);
                continue;
            }
            t.begin().u(s.guid).u(1 + grng.below(w.sizes.npcTexts)).end();
        }
        // A few of those show the texts of all eight options below.
        for (uint32_t k = 0; k < kFullTexts && k < bare.size(); ++k)
            t.begin().u(bare[k]).u(w.sizes.npcTexts + 1 + k).end();
    }
    writeFullNpcTexts(w, out);
}

} // namespace wg
