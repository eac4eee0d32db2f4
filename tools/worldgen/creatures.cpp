// creature_template and the per-template tables: creature_model_info,
// creature_equip_template, creature_template_addon, locales_creature,
// creature_onkill_reputation, npc_vendor and npc_trainer.
#include "rows.h"
#include "text_gen.h"
#include "world.h"

namespace wg {

namespace {

// Extreme creatures get a fixed 100-character multi-byte name. Creatures at indexes below
// awkwardCount() get awkward(index) appended, so low indexes take the awkward strings in order.
// Later creatures get a random one 2% of the time. Each branch draws a different number of values
// from rng, so changing a branch shifts every later value in the creature_template stream.
std::string creatureDisplayName(Rng& rng, const Creature& c, std::size_t index)
{
    if (c.extreme) {
        // Exactly 100 characters, several of them multi-byte.
        std::string s = "\xC3\x84\xC3\x96\xC3\x9C\xD0\x96\xD0\xA9 " + std::string(awkward(0)) + " ";
        // The loop stops on charCount, not byte size, so the result holds 100 characters but more
        // than 100 bytes.
        while (charCount(s) < 100)
            s += "\xC3\xA9";
        return fit(s, 100);
    }
    std::string name = creatureName(rng);
    if (index < awkwardCount())
        name += " " + std::string(awkward(index));
    else if (rng.percent(2))
        name += " " + std::string(awkward(rng.below(awkwardCount())));
    // CHAR columns drop trailing blanks; keep names free of them.
    name = fit(name, 100);
    // Stripping runs after fit, so a trailing space coming from the suffix or left by the cut to
    // 100 is removed as well.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// Picks the subname. Extreme creatures get a literal ending in a backslash. Low indexes get a
// title plus awkward(index + 3), which differs from the awkward(index) used in the same creature's
// name. Mobs usually have none, and other roles get a plain title.
std::optional<std::string> creatureSubname(Rng& rng, const Creature& c, std::size_t index)
{
    if (c.extreme)
        return std::string("ends in a backslash\\");
    if (index < awkwardCount())
        return fit(creatureTitle(rng) + " " + std::string(awkward(index + 3)), 100);
    if (c.role == CreatureRole::Mob)
        return rng.percent(5) ? std::optional<std::string>(std::string()) : std::nullopt;
    return creatureTitle(rng);
}

} // namespace

// Writes eight tables in a fixed order, and each block seeds its own Rng from streamSeed(w.seed,
// table name). Extra draws in one table therefore do not shift the values of another. The
// locales_creature block reuses the names and subnames kept from the creature_template block, so
// that block must run first.
void writeCreatures(const World& w, SqlStream& out)
{
    Rng rng(streamSeed(w.seed, "creature_template"));
    // Collected before the main loop, so any mob, including ones earlier in the list, can point
    // difficulty_entry_1 at an unspawned creature's entry.
    std::vector<uint32_t> heroic; // unspawned mobs, used as difficulty versions
    for (const Creature& c : w.creatures)
        if (!c.spawned)
            heroic.push_back(c.entry);
    // Kept per creature index so locales_creature localizes exactly the name and subname written
    // here, without drawing them again.
    std::vector<std::string> names(w.creatures.size());
    std::vector<std::optional<std::string>> subnames(w.creatures.size());
    {
        // The values in each row below are appended in this column order, so adding or moving a
        // column means moving its value call to the same position.
        TableInsert t(out, "creature_template",
                      {"entry",
                       "difficulty_entry_1",
                       "KillCredit1",
                       "modelid_A",
                       "modelid_A2",
                       "modelid_H",
                       "modelid_H2",
                       "name",
                       "subname",
                       "IconName",
                       "minlevel",
                       "maxlevel",
                       "minhealth",
                       "maxhealth",
                       "minmana",
                       "maxmana",
                       "armor",
                       "faction_A",
                       "faction_H",
                       "npcflag",
                       "speed_walk",
                       "speed_run",
                       "scale",
                       "rank",
                       "mindmg",
                       "maxdmg",
                       "dmgschool",
                       "attackpower",
                       "dmg_multiplier",
                       "baseattacktime",
                       "rangeattacktime",
                       "unit_class",
                       "unit_flags",
                       "dynamicflags",
                       "family",
                       "trainer_type",
                       "trainer_spell",
                       "trainer_class",
                       "trainer_race",
                       "minrangedmg",
                       "maxrangedmg",
                       "rangedattackpower",
                       "type",
                       "type_flags",
                       "lootid",
                       "pickpocketloot",
                       "skinloot",
                       "resistance1",
                       "resistance2",
                       "resistance3",
                       "resistance4",
                       "resistance5",
                       "resistance6",
                       "spell1",
                       "spell2",
                       "spell3",
                       "spell4",
                       "mingold",
                       "maxgold",
                       "AIName",
                       "MovementType",
                       "InhabitType",
                       "unk16",
                       "unk17",
                       "RacialLeader",
                       "questItem1",
                       "questItem2",
                       "questItem3",
                       "questItem4",
                       "questItem5",
                       "questItem6",
                       "RegenHealth",
                       "equipment_id",
                       "mechanic_immune_mask",
                       "flags_extra",
                       "ScriptName"});
        for (std::size_t k = 0; k < w.creatures.size(); ++k) {
            const Creature& c = w.creatures[k];
            const bool x = c.extreme;
            const bool mob = c.role == CreatureRole::Mob;
            names[k] = creatureDisplayName(rng, c, k);
            subnames[k] = creatureSubname(rng, c, k);
            // Spawns start with maxLevel * 50 health: the template's minimum is that, so the server
            // does not raise them (the random part only widens the maximum).
            const uint32_t spread = static_cast<uint32_t>(rng.range(0, 500));
            // Example: maxLevel 20 gives minhealth 1000 and maxhealth 1100 + spread, so at most
            // 1600 when spread is 500.
            uint32_t health = c.maxLevel * 50u;
            // 30% of templates get maxmana of maxLevel * 40, for example 800 at level 20. The rest
            // have 0.
            uint32_t mana = rng.percent(30) ? c.maxLevel * 40u : 0;
            // Only mobs, 2% of the time, and only when an unspawned creature exists to point at.
            // Otherwise the value is 0.
            uint32_t difficulty = mob && !heroic.empty() && rng.percent(2) ? rng.pick(heroic) : 0;
            // The credited entry is kCreatureBase plus a random index below the creature count.
            uint32_t killCredit =
                mob && rng.percent(2) ? kCreatureBase + static_cast<uint32_t>(rng.below(w.creatures.size())) : 0;
            t.begin().u(c.entry).u(difficulty).u(killCredit);
            // modelid_A2 repeats the H model 20% of the time. modelid_H2 is always 0.
            t.u(c.modelA).u(rng.percent(20) ? c.modelH : 0).u(c.modelH).u(0);
            t.s(names[k]).opt(subnames[k]);
            static const char* const kIcons[] = {"Speak", "Buy", "Trainer", "Interact", "Directions"};
            // Mobs get a NULL IconName. Every other role gets one of the five icons.
            if (mob)
                t.null();
            else
                t.s(rng.pick(kIcons));
            // For extreme rows every unsigned column gets 4294967295, the largest 32-bit value.
            // Armor uses 16777215 and factions use 65535 instead.
            t.u(c.minLevel).u(c.maxLevel).u(x ? 4294967295u : health).u(x ? 4294967295u : health + 100 + spread);
            // Spawns start without mana: a minimum of 0 keeps the server from correcting them.
            t.u(x ? 4294967295u : 0).u(x ? 4294967295u : mana);
            t.u(x ? 16777215u : c.maxLevel * 20u);
            static const uint16_t kFriendly[] = {12, 29, 35, 55, 68, 104};
            static const uint16_t kHostile[] = {7, 14, 16, 22, 24, 48};
            // The same faction goes to faction_A and faction_H, so a creature never differs
            // between the two sides.
            uint16_t faction = mob ? rng.pick(kHostile) : rng.pick(kFriendly);
            t.u(x ? 65535 : faction).u(x ? 65535 : faction);
            t.u(x ? 4294967295u : c.npcflag);
            // Walk speed, the fixed run speed of 1.14286, then scale.
            if (x)
                t.lit(oddFloat(0)).lit("1.14286").lit(oddFloat(2));
            else
                t.lit(rng.percent(90) ? "1" : "1.2").lit("1.14286").lit(rng.percent(90) ? "1" : "2.5");
            // Rank is nonzero only for 10% of mobs.
            t.u(mob ? (rng.percent(10) ? rng.range(1, 4) : 0) : 0);
            // Drawn for every row, extreme ones too, before the branch that may ignore it. maxdmg
            // adds maxLevel * 100 on top of it.
            int64_t damage = c.maxLevel * rng.range(100, 300);
            if (x)
                t.lit(oddFloat(3)).lit(oddFloat(1));
            else
                t.fx(damage, 2).fx(damage + c.maxLevel * 100, 2);
            // dmgschool, then attackpower of maxLevel * 3, for example 60 at level 20.
            t.i(x ? -128 : 0).u(x ? 4294967295u : c.maxLevel * 3u);
            if (x)
                t.lit(oddFloat(2));
            else
                t.lit(rng.percent(80) ? "1" : "1.5");
            t.u(x ? 4294967295u : 2000).u(x ? 4294967295u : 2000);
            static const uint8_t kClasses[] = {1, 2, 4, 8};
            t.u(rng.pick(kClasses)).u(x ? 4294967295u : rng.percent(10) ? 32768 : 0).u(x ? 4294967295u : 0);
            // Family is set only for creatures of type 1. Extreme rows get -128 here whatever
            // their type.
            t.i(x ? -128 : c.type == 1 ? rng.range(1, 46) : 0);
            bool trainer = c.role == CreatureRole::Trainer;
            // trainer_type and trainer_class are filled only for trainers. trainer_spell and
            // trainer_race stay 0.
            t.i(trainer ? rng.range(0, 3) : 0).u(0).u(trainer ? rng.range(1, 11) : 0).u(0);
            t.u(0).u(0).u(x ? 65535 : 0).u(c.type).u(x ? 4294967295u : 0);
            // lootid, pickpocketloot and skinloot reuse the creature's own entry whenever the
            // matching flag is set.
            t.u(c.hasLoot ? c.entry : 0).u(c.hasPickpocket ? c.entry : 0).u(c.hasSkinning ? c.entry : 0);
            // The six resistances of an extreme row alternate between the 16-bit signed bounds:
            // -32768 for even r and 32767 for odd r.
            for (int r = 0; r < 6; ++r)
                t.i(x ? (r % 2 ? 32767 : -32768) : rng.percent(5) ? rng.range(-50, 250) : 0);
            for (int s = 0; s < 4; ++s)
                t.u(mob && rng.percent(20) ? rng.range(100, 70000) : 0);
            // maxgold is twice mingold. Example: level 10 with a roll of 7 gives 70 and 140.
            uint32_t gold = c.hasLoot ? c.maxLevel * static_cast<uint32_t>(rng.range(1, 30)) : 0;
            t.u(x ? 16777215u : gold).u(x ? 16777215u : gold * 2);
            // AIName "EventAI" is driven by the same c.eventAI flag that writeEventAI uses to pick
            // script owners.
            t.s(c.eventAI ? "EventAI" : "").u(mob && rng.percent(30) ? 1 : 0).u(rng.percent(95) ? 3 : 1);
            if (x)
                t.lit(oddFloat(1)).lit(oddFloat(0));
            else
                t.lit("1").lit("1");
            t.u(0);
            // Only the first six quest drops fit. Missing slots are 0, and any further drops are
            // left out.
            for (std::size_t q = 0; q < 6; ++q)
                t.u(q < c.questDrops.size() ? c.questDrops[q] : 0);
            t.u(1).u(c.equipment).u(x ? 4294967295u : 0).u(x ? 4294967295u : 0);
            // The extreme ScriptName holds both an apostrophe and a trailing backslash.
            t.s(x ? "npc_o'hara\\" : rng.percent(2) ? "npc_scripted" : "");
            t.end();
        }
    }
    {
        Rng mrng(streamSeed(w.seed, "creature_model_info"));
        TableInsert t(out, "creature_model_info",
                      {"modelid", "bounding_radius", "combat_reach", "gender", "modelid_other_gender"});
        for (uint32_t m = 0; m < w.sizes.models; ++m) {
            // Models are paired by m ^ 1 (0 with 1, 2 with 3). Only an even last model is left
            // alone. With 5 models, model 4 gets gender 2 and no other model, while with 4 models,
            // 3 pairs with 2.
            bool paired = m + 1 < w.sizes.models || m % 2 == 1;
            uint32_t other = paired ? kModelBase + (m ^ 1u) : 0;
            t.begin().u(kModelBase + m);
            // Model 0 carries the odd float values. The others get a fixed-point radius and a
            // combat_reach of 1.5.
            if (m == 0)
                t.lit(oddFloat(2)).lit(oddFloat(1));
            else
                t.fx(mrng.range(1000, 15000), 4).lit("1.5");
            t.u(paired ? m % 2 : 2).u(other).end();
        }
    }
    {
        Rng erng(streamSeed(w.seed, "creature_equip_template"));
        std::vector<uint32_t> oneHand, twoHand, ranged, shields;
        for (uint32_t e : w.items_(ItemRole::Weapon)) {
            // Item rows are found by entry - kItemBase, except that kItemMaxEntry maps to the last
            // item. Inventory type 13 goes to oneHand, 17 to twoHand, and anything else to ranged.
            uint8_t inv = w.items[e == kItemMaxEntry ? w.items.size() - 1 : e - kItemBase].inventoryType;
            (inv == 13 ? oneHand : inv == 17 ? twoHand : ranged).push_back(e);
        }
        for (uint32_t e : w.items_(ItemRole::Armor))
            if (w.items[e == kItemMaxEntry ? w.items.size() - 1 : e - kItemBase].inventoryType == 14)
                shields.push_back(e);
        TableInsert t(out, "creature_equip_template", {"entry", "equipentry1", "equipentry2", "equipentry3"});
        for (uint32_t k = 1; k <= w.sizes.equipTemplates; ++k) {
            // A two-hand main weapon rules out an off-hand. An empty list makes its slot 0 rather
            // than calling pick on it.
            bool big = !twoHand.empty() && erng.percent(30);
            uint32_t main = big ? erng.pick(twoHand) : oneHand.empty() ? 0 : erng.pick(oneHand);
            uint32_t off = big ? 0 : !shields.empty() && erng.percent(40) ? erng.pick(shields) : 0;
            uint32_t far = !ranged.empty() && erng.percent(30) ? erng.pick(ranged) : 0;
            t.begin().u(k).u(main).u(off).u(far).end();
        }
    }
    {
        Rng arng(streamSeed(w.seed, "creature_template_addon"));
        TableInsert t(out, "creature_template_addon",
                      {"entry", "mount", "bytes1", "bytes2", "emote", "moveflags", "auras"});
        for (const Creature& c : w.creatures) {
            // Extreme creatures always get an addon row. Others get one 15% of the time.
            if (!c.extreme && !arng.percent(15))
                continue;
            // A mount is a model id drawn from the same range that creature_model_info writes.
            uint32_t mount = arng.percent(10) ? kModelBase + static_cast<uint32_t>(arng.below(w.sizes.models)) : 0;
            t.begin().u(c.entry).u(mount).u(c.extreme ? 4294967295u : arng.percent(10) ? 1 : 0);
            t.u(c.extreme ? 4294967295u : 4097).u(c.extreme ? 16777215u : arng.percent(10) ? 69 : 0);
            t.u(c.extreme ? 4294967295u : 0);
            // Auras take one of three forms: NULL, an empty string, or a spell pair. For example,
            // 1234 gives "1234 0 1234 1".
            uint64_t a = arng.below(3);
            if (a == 0) {
                t.null();
            } else if (a == 1) {
                t.s("");
            } else {
                uint32_t spell = static_cast<uint32_t>(arng.range(100, 70000));
                t.s(std::to_string(spell) + " 0 " + std::to_string(spell) + " 1");
            }
            t.end();
        }
    }
    {
        Rng lrng(streamSeed(w.seed, "locales_creature"));
        std::vector<std::string> cols = {"entry"};
        for (int l = 1; l <= 8; ++l)
            cols.push_back("name_loc" + std::to_string(l));
        for (int l = 1; l <= 8; ++l)
            cols.push_back("subname_loc" + std::to_string(l));
        TableInsert t(out, "locales_creature", cols);
        for (std::size_t k = 0; k < w.creatures.size(); ++k) {
            // The first three creatures and every extreme one always get locale rows. The rest get
            // them 25% of the time.
            if (k >= 3 && !w.creatures[k].extreme && !lrng.percent(25))
                continue;
            t.begin().u(w.creatures[k].entry);
            for (int l = 1; l <= 8; ++l)
                t.s(localized(names[k], l, 100));
            for (int l = 1; l <= 8; ++l) {
                // A creature without a subname gets NULL in all eight subname locales, never a
                // localized empty string.
                if (!subnames[k])
                    t.null();
                else
                    t.s(localized(*subnames[k], l, 100));
            }
            t.end();
        }
    }
    {
        Rng rrng(streamSeed(w.seed, "creature_onkill_reputation"));
        static const int16_t kFactions[] = {21, 47, 54, 59, 68, 69, 72, 76, 81, 87, 270, 529, 530, 576, 609, 932};
        TableInsert t(out, "creature_onkill_reputation",
                      {"creature_id", "RewOnKillRepFaction1", "RewOnKillRepFaction2", "MaxStanding1", "IsTeamAward1",
                       "RewOnKillRepValue1", "MaxStanding2", "IsTeamAward2", "RewOnKillRepValue2", "TeamDependent"});
        for (const Creature& c : w.creatures) {
            // Only mobs qualify. Extreme mobs always get a row, others 10% of the time.
            if (c.role != CreatureRole::Mob || (!c.extreme && !rrng.percent(10)))
                continue;
            bool two = rrng.percent(30);
            int16_t f1 = rrng.pick(kFactions);
            int16_t f2 = two ? rrng.pick(kFactions) : 0;
            // Extreme rows write -128 for MaxStanding1, and -8388608 and 8388607 (the 24-bit
            // signed bounds) as the two values. IsTeamAward2 is always 0.
            t.begin().u(c.entry).i(f1).i(f2).i(c.extreme ? -128 : rrng.range(0, 7)).i(rrng.percent(10) ? 1 : 0);
            t.i(c.extreme ? -8388608 : rrng.range(-25, 250)).i(two ? rrng.range(0, 7) : 0).i(0);
            t.i(c.extreme ? 8388607 : two ? rrng.range(-25, 250) : 0).u(two && rrng.percent(50) ? 1 : 0).end();
        }
    }
    {
        Rng vrng(streamSeed(w.seed, "npc_vendor"));
        // Wares start with consumables, then weapons, armor, recipes, bags and trade goods. Pick
        // weighs each entry equally, so larger roles are offered more often.
        std::vector<uint32_t> wares = w.items_(ItemRole::Consumable);
        for (ItemRole r : {ItemRole::Weapon, ItemRole::Armor, ItemRole::Recipe, ItemRole::Bag, ItemRole::TradeGood})
            wares.insert(wares.end(), w.items_(r).begin(), w.items_(r).end());
        TableInsert t(out, "npc_vendor", {"entry", "item", "maxcount", "incrtime", "ExtendedCost"});
        bool first = true;
        for (uint32_t vendor : w.creaturesByRole[static_cast<int>(CreatureRole::Vendor)]) {
            std::vector<uint32_t> used;
            uint32_t n = static_cast<uint32_t>(vrng.range(5, 30));
            // A duplicate pick is skipped, not redrawn, so a vendor can list fewer than n items.
            for (uint32_t k = 0; k < n; ++k) {
                uint32_t item = vrng.pick(wares);
                bool dup = false;
                for (uint32_t u : used)
                    dup |= u == item;
                if (dup)
                    continue;
                used.push_back(item);
                // Drawn before the first-row branch, so the first row uses the same number of
                // draws here as the others.
                bool limited = vrng.percent(15);
                t.begin().u(vendor).u(item);
                // Only the very first row across all vendors takes the extreme values.
                if (first) {
                    t.u(255).u(4294967295u).i(-8388608);
                    first = false;
                } else {
                    // The restock time is whole hours in seconds. For example, 3 gives 10800.
                    t.u(limited ? vrng.range(1, 5) : 0).u(limited ? vrng.range(1, 24) * 3600 : 0);
                    t.i(vrng.percent(5) ? vrng.range(1, 2500) : 0);
                }
                t.end();
            }
        }
    }
    {
        Rng trng(streamSeed(w.seed, "npc_trainer"));
        TableInsert t(out, "npc_trainer", {"entry", "spell", "spellcost", "reqskill", "reqskillvalue", "reqlevel"});
        bool first = true;
        for (uint32_t trainer : w.creaturesByRole[static_cast<int>(CreatureRole::Trainer)]) {
            // Each trainer starts from a random spell id and steps up by 1 to 500 per row. Ids for
            // one trainer therefore strictly rise and never repeat, for example 5000 then 5010
            // then 5030. Profession trainers require skill 164 with a value of 1 to 450.
            uint32_t n = static_cast<uint32_t>(trng.range(5, 40));
            uint32_t spell = static_cast<uint32_t>(trng.range(100, 20000));
            bool profession = trng.percent(30);
            for (uint32_t k = 0; k < n; ++k) {
                spell += static_cast<uint32_t>(trng.range(1, 500));
                t.begin().u(trainer).u(spell);
                // Only the very first trainer row takes the extreme values.
                if (first) {
                    t.u(4294967295u).u(65535).u(65535).u(255);
                    first = false;
                } else {
                    t.u(trng.range(0, 500000)).u(profession ? 164 : 0).u(profession ? trng.range(1, 450) : 0);
                    t.u(trng.range(1, 80));
                }
                t.end();
            }
        }
    }
}

} // namespace wg
