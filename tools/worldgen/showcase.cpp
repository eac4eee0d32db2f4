// One creature with every creature tab well filled: a quartermaster who sells, trains, talks
// and drops loot, spawned a dozen times, some spawns walking waypoints and carrying an addon.
// Its rows come from streams of their own and use ids after the planned ones, so the rest of
// the world is the same with or without it.
#include "rows.h"
#include "world.h"

namespace wg {

namespace {

// Entries and guids after the planned ones.
uint32_t showcaseEntry(const World& w)
{
    // The showcase entry follows the last planned creature entry. Its guids start at spawns.size()
    // + 1.
    return kCreatureBase + static_cast<uint32_t>(w.creatures.size());
}
uint32_t firstShowcaseGuid(const World& w)
{
    return static_cast<uint32_t>(w.spawns.size()) + 1;
}

constexpr uint32_t kShowcaseSpawns = 12;
constexpr uint32_t kShowcaseWalkers = 3; // the first spawns walk waypoints
// Target number of loot rows, counting reference rows.
constexpr uint32_t kShowcaseLoot = 36;
constexpr uint32_t kShowcaseWares = 56;
constexpr uint32_t kShowcaseDearer = 6; // wares sold a second time for an extended cost
constexpr uint32_t kShowcaseSpells = 120;

} // namespace

void writeShowcaseCreature(const World& w, SqlStream& out)
{
    const uint32_t entry = showcaseEntry(w);
    // modelid_A gets kModelBase + 1 and modelid_H gets the next id. Spawn 1 below uses that second
    // id.
    const uint32_t model = kModelBase + 1;
    Rng rng(streamSeed(w.seed, "showcase_creature"));
    {
        TableInsert t(out, "creature_template",
                      {"entry",          "modelid_A",       "modelid_H",      "name",         "subname",
                       "IconName",       "minlevel",        "maxlevel",       "minhealth",    "maxhealth",
                       "armor",          "faction_A",       "faction_H",      "npcflag",      "speed_walk",
                       "speed_run",      "scale",           "mindmg",         "maxdmg",       "attackpower",
                       "baseattacktime", "rangeattacktime", "unit_class",     "trainer_type", "trainer_class",
                       "type",           "lootid",          "pickpocketloot", "skinloot",     "mingold",
                       "maxgold",        "MovementType",    "InhabitType",    "RegenHealth",  "equipment_id"});
        t.begin().u(entry).u(model).u(model + 1).s("Quartermaster Ilvara Stonecourt").s("Supplies & Training").s("Buy");
        t.u(60).u(62).u(9000).u(9500).u(1200).u(35).u(35);
        // Damage values go in hundredths through fx, so 12045 writes 120.45 and 18290 writes
        // 182.90.
        t.u(1 | 2 | 16 | 128).lit("1").lit("1.14286").lit("1").fx(12045, 2).fx(18290, 2).u(180).u(2000).u(2000);
        // lootid, pickpocketloot and skinloot all equal the entry, which is the key the three loot
        // tables below are written under.
        t.u(1).u(2).u(1).u(7).u(entry).u(entry).u(entry).u(120).u(480).u(2).u(3).u(1).u(1).end();
    }
    {
        TableInsert t(out, "creature_template_addon",
                      {"entry", "mount", "bytes1", "bytes2", "emote", "moveflags", "auras"});
        t.begin().u(entry).u(0).u(0).u(4097).u(0).u(0).s("18950 0 18950 1").end();
    }
    {
        Rng rrng(streamSeed(w.seed, "showcase_onkill_reputation"));
        TableInsert t(out, "creature_onkill_reputation",
                      {"creature_id", "RewOnKillRepFaction1", "RewOnKillRepFaction2", "MaxStanding1", "IsTeamAward1",
                       "RewOnKillRepValue1", "MaxStanding2", "IsTeamAward2", "RewOnKillRepValue2", "TeamDependent"});
        // A kill changes the first faction by -10 to -250 and the second by 5 to 25. Each block
        // here draws from its own stream.
        t.begin().u(entry).i(72).i(47).i(7).i(1).i(-rrng.range(10, 250)).i(5).i(0).i(rrng.range(5, 25)).u(1).end();
    }
    {
        Rng srng(streamSeed(w.seed, "showcase_spawns"));
        TableInsert t(out, "creature",
                      {"guid", "id", "map", "spawnMask", "phaseMask", "modelid", "equipment_id", "position_x",
                       "position_y", "position_z", "orientation", "spawntimesecs", "spawndist", "currentwaypoint",
                       "curhealth", "curmana", "DeathState", "MovementType"});
        for (uint32_t k = 0; k < kShowcaseSpawns; ++k) {
            const bool walks = k < kShowcaseWalkers;
            // Every fourth spawn (k = 3, 7, 11) goes on map 1; the rest go on map 0.
            t.begin().u(firstShowcaseGuid(w) + k).u(entry).u(k % 4 == 3 ? 1 : 0).u(1).u(1);
            t.u(k == 1 ? model + 1 : 0).i(0);
            // Spawns scatter up to 500.00 around (-8800.00, -400.00), with z from 0 to 120.00.
            coord(t, -880000 + static_cast<int32_t>(srng.range(-50000, 50000)));
            coord(t, -40000 + static_cast<int32_t>(srng.range(-50000, 50000)));
            coord(t, static_cast<int32_t>(srng.range(0, 12000)));
            // Only the walkers get MovementType 2; every spawn has spawndist 0 and 9000 health.
            t.fx(srng.range(0, 62831), 4).u(300).lit("0").u(0).u(9000).u(0).u(0).u(walks ? 2 : 0).end();
        }
    }
    {
        Rng arng(streamSeed(w.seed, "showcase_addons"));
        TableInsert t(out, "creature_addon", {"guid", "mount", "bytes1", "bytes2", "emote", "moveflags", "auras"});
        // Every second spawn gets an addon (k = 0, 2, ..., 10), giving six rows. Spawn 0 mounts
        // its own model and spawn 2 sets bytes1 to 1. Spawn 4 has NULL auras, and the others get
        // one random aura id.
        for (uint32_t k = 0; k < kShowcaseSpawns; k += 2) {
            t.begin().u(firstShowcaseGuid(w) + k).u(k == 0 ? model : 0).u(k == 2 ? 1 : 0).u(4097);
            t.u(arng.percent(50) ? 10 : 0).u(0);
            if (k == 4)
                t.null();
            else
                t.s(std::to_string(arng.range(100, 70000)) + " 0");
            t.end();
        }
    }
    {
        Rng mrng(streamSeed(w.seed, "showcase_waypoints"));
        TableInsert t(out, "creature_movement",
                      {"id", "point", "position_x", "position_y", "position_z", "waittime", "script_id", "textid1",
                       "textid2", "textid3", "textid4", "textid5", "emote", "spell", "wpguid", "orientation", "model1",
                       "model2"});
        // Waypoint ids are the guids of the first kShowcaseWalkers spawns. Each path starts from
        // the scatter centre rather than the spawn's own position. It then wanders up to 15.00 per
        // axis per point at a fixed z of 10.50, for 8 points each.
        for (uint32_t k = 0; k < kShowcaseWalkers; ++k) {
            int32_t x = -880000, y = -40000;
            for (uint32_t p = 1; p <= 8; ++p) {
                x += static_cast<int32_t>(mrng.range(-1500, 1500));
                y += static_cast<int32_t>(mrng.range(-1500, 1500));
                t.begin().u(firstShowcaseGuid(w) + k).u(p);
                coord(t, x);
                coord(t, y);
                coord(t, 1050);
                // Points 4 and 8 wait 5 seconds. Point 4 runs movement script 1 only when the
                // world has any movement scripts.
                t.u(p % 4 == 0 ? 5000 : 0).u(p == 4 && w.movementScripts > 0 ? 1 : 0);
                // Point 2 uses the first script string as textid1, and point 6 sets emote 1.
                t.i(p == 2 ? kScriptStringBase : 0).i(0).i(0).i(0).i(0).u(p == 6 ? 1 : 0).u(0).i(0);
                t.fx(mrng.range(0, 62831), 4).i(0).i(0).end();
            }
        }
    }
    {
        Rng lrng(streamSeed(w.seed, "showcase_loot"));
        LootTable loot(out, "creature_loot_template");
        const std::vector<uint32_t>& junk = w.items_(ItemRole::Junk);
        const std::vector<uint32_t>& goods = w.items_(ItemRole::TradeGood);
        const std::vector<uint32_t>& gear = w.items_(ItemRole::Weapon);
        // Counts only the rows that claim accepted.
        uint32_t rows = 0;
        // Two references, three groups of equal chance, then plain drops.
        for (uint32_t r = 0; r < 2 && r < w.sizes.referenceLoots; ++r)
            rows += loot.addReference(entry, kReferenceBase + r, 10000, static_cast<uint8_t>(1 + r)) ? 1 : 0;
        // The cap of 144 attempts ends the loop even if picks keep repeating, so fewer than 36
        // rows can result.
        for (uint32_t k = 0; rows < kShowcaseLoot && k < 4 * kShowcaseLoot; ++k) {
            // The first 18 attempts fill groups 1, 2 and 3 in turn from weapons, with chance 0.
            // Later attempts are ungrouped and alternate trade goods (odd k) and junk (even k).
            // For example, k = 4 goes to group 2 and k = 19 to trade goods. An empty list skips
            // the attempt without a draw.
            const uint8_t group = static_cast<uint8_t>(k < 18 ? 1 + k % 3 : 0);
            const std::vector<uint32_t>& from = group ? gear : k % 2 ? goods : junk;
            if (from.empty())
                continue;
            // Ungrouped drops get a 1.00 to 60.00 chance and a max count of 1 to 5. Grouped drops
            // get a max count of exactly 1.
            rows += loot.add(entry, lrng.pick(from), group ? 0 : lrng.range(100, 6000), group, 1,
                             static_cast<uint8_t>(group ? 1 : lrng.range(1, 5)))
                ? 1
                : 0;
        }
    }
    {
        Rng prng(streamSeed(w.seed, "showcase_pickpocket"));
        LootTable loot(out, "pickpocketing_loot_template");
        // Makes at most six tries; a repeated consumable is rejected by claim, so fewer rows can
        // appear.
        for (uint32_t k = 0; k < 6; ++k)
            if (!w.items_(ItemRole::Consumable).empty())
                loot.add(entry, prng.pick(w.items_(ItemRole::Consumable)), prng.range(500, 4000));
    }
    {
        Rng krng(streamSeed(w.seed, "showcase_skinning"));
        LootTable loot(out, "skinning_loot_template");
        for (uint32_t k = 0; k < 4; ++k)
            if (!w.items_(ItemRole::TradeGood).empty())
                loot.add(entry, krng.pick(w.items_(ItemRole::TradeGood)), krng.range(2000, 10000));
    }
    {
        Rng vrng(streamSeed(w.seed, "showcase_vendor"));
        std::vector<uint32_t> wares;
        // Wares fill in role order up to 56, so later roles appear only if the earlier ones leave
        // room.
        for (ItemRole r : {ItemRole::Consumable, ItemRole::Weapon, ItemRole::Armor, ItemRole::Recipe, ItemRole::Bag,
                           ItemRole::TradeGood})
            for (uint32_t item : w.items_(r))
                if (wares.size() < kShowcaseWares)
                    wares.push_back(item);
        TableInsert t(out, "npc_vendor", {"entry", "item", "maxcount", "incrtime", "ExtendedCost"});
        for (uint32_t item : wares) {
            const bool limited = vrng.percent(20);
            // 20% of wares get a maxcount of 1 to 5 with an incrtime of 3600 seconds.
            t.begin().u(entry).u(item).u(limited ? vrng.range(1, 5) : 0).u(limited ? 3600 : 0).i(0).end();
        }
        // The same item again, differing only in its extended cost.
        for (uint32_t k = 0; k < kShowcaseDearer && k < wares.size(); ++k)
            t.begin().u(entry).u(wares[k * 3 % wares.size()]).u(0).u(0).i(vrng.range(1, 2500)).end();
    }
    {
        Rng trng(streamSeed(w.seed, "showcase_trainer"));
        TableInsert t(out, "npc_trainer", {"entry", "spell", "spellcost", "reqskill", "reqskillvalue", "reqlevel"});
        // Spell ids rise by 1 to 200 at each step from 3000, so they are unique and at most 27000.
        uint32_t spell = 3000;
        for (uint32_t k = 0; k < kShowcaseSpells; ++k) {
            spell += static_cast<uint32_t>(trng.range(1, 200));
            // Every fourth spell also requires skill 164 at a value from 1 to 375.
            const bool craft = k % 4 == 0;
            t.begin().u(entry).u(spell).u(trng.range(10, 90000)).u(craft ? 164 : 0).u(craft ? trng.range(1, 375) : 0);
            t.u(trng.range(1, 60)).end();
        }
    }
}

} // namespace wg
