// All *_loot_template tables. Every item a loot row names exists, every
// reference row names an existing reference_loot_template entry, and every
// loot id a template carries (lootid, pickpocketloot, skinloot, chest and
// fishing-hole loot, DisenchantID, lootable items) has rows.
#include "rows.h"
#include "world.h"

namespace wg {

namespace {

// Joins the item lists of the given roles in the order given. A role named twice appears twice, as
// Junk does in writeCreatureLoot.
std::vector<uint32_t> concat(const World& w, std::initializer_list<ItemRole> roles)
{
    std::vector<uint32_t> v;
    for (ItemRole r : roles)
        v.insert(v.end(), w.items_(r).begin(), w.items_(r).end());
    return v;
}

// Returns an id from kReferenceBase up to kReferenceBase + referenceLoots - 1, the same range that
// reference_loot_template fills in writeItemLoot.
uint32_t ref(Rng& rng, const World& w)
{
    return kReferenceBase + static_cast<uint32_t>(rng.below(w.sizes.referenceLoots));
}

// Picks any quest of the world; no item plays a part in the choice.
uint32_t questOfItem(const World& w, Rng& rng)
{
    return w.quests[rng.below(w.quests.size())].entry;
}

} // namespace

void writeItemLoot(const World& w, SqlStream& out)
{
    // Gem is in both lists, so gems can come from references and from loot boxes alike.
    const auto valuables =
        concat(w, {ItemRole::Weapon, ItemRole::Armor, ItemRole::Gem, ItemRole::Recipe, ItemRole::Bag});
    const auto goods = concat(w, {ItemRole::Consumable, ItemRole::Junk, ItemRole::TradeGood, ItemRole::Gem});
    {
        Rng rng(streamSeed(w.seed, "reference_loot_template"));
        LootTable t(out, "reference_loot_template");
        // Each reference gets 5 to 15 item rows, all written with chance 0 and group 1.
        for (uint32_t r = 0; r < w.sizes.referenceLoots; ++r) {
            uint32_t entry = kReferenceBase + r;
            uint32_t n = static_cast<uint32_t>(rng.range(5, 15));
            for (uint32_t k = 0; k < n; ++k)
                t.add(entry, rng.pick(valuables), 0, 1, 1, 1);
            // Some references pull in a later reference (never an earlier one: no cycles).
            if (r + 1 < w.sizes.referenceLoots && rng.percent(5))
                t.addReference(entry, entry + 1, 500, 1);
        }
    }
    {
        Rng rng(streamSeed(w.seed, "item_loot_template"));
        LootTable t(out, "item_loot_template");
        for (uint32_t box : w.items_(ItemRole::LootBox)) {
            uint32_t n = static_cast<uint32_t>(rng.range(2, 6));
            for (uint32_t k = 0; k < n; ++k) {
                uint32_t item = rng.pick(goods);
                int64_t chance = rng.range(100, 10000);
                // maxcount is always minCount + 2, so a draw of 2 gives 2 to 4.
                auto minCount = static_cast<int32_t>(rng.range(1, 3));
                t.add(box, item, chance, 0, minCount, static_cast<uint8_t>(minCount + 2));
            }
            // About 20% of boxes also pull in a reference at chance 10000.
            if (rng.percent(20))
                t.addReference(box, ref(rng, w), 10000, 1);
        }
    }
    {
        Rng rng(streamSeed(w.seed, "disenchant_loot_template"));
        LootTable t(out, "disenchant_loot_template");
        const auto& dust = w.items_(ItemRole::Dust);
        for (uint32_t d = 1; d <= w.sizes.disenchantGroups; ++d) {
            uint32_t first = rng.pick(dust);
            // The two grouped rows have chances 7500 and 2500, together 10000, and a third,
            // ungrouped row at 500 follows 40% of the time.
            t.add(d, first, 7500, 1, 1, static_cast<uint8_t>(rng.range(1, 3)));
            t.add(d, rng.pick(dust), 2500, 1, 1, 2);
            if (rng.percent(40))
                t.add(d, rng.pick(dust), 500, 0, 1, 1);
        }
    }
    {
        Rng rng(streamSeed(w.seed, "prospecting_loot_template"));
        LootTable t(out, "prospecting_loot_template");
        const auto& gems = w.items_(ItemRole::Gem);
        for (uint32_t ore : w.items_(ItemRole::Ore)) {
            uint32_t n = static_cast<uint32_t>(rng.range(3, 8));
            for (uint32_t k = 0; k < n; ++k) {
                uint32_t gem = rng.pick(gems);
                // The first two rows of each ore share group 1 with chance 0; later rows are
                // ungrouped, with a chance from range(100, 2000).
                int64_t chance = k < 2 ? 0 : rng.range(100, 2000);
                t.add(ore, gem, chance, k < 2 ? 1 : 0, 1, static_cast<uint8_t>(rng.range(1, 2)));
            }
        }
    }
    {
        Rng rng(streamSeed(w.seed, "milling_loot_template"));
        LootTable t(out, "milling_loot_template");
        const auto& pigments = w.items_(ItemRole::Pigment);
        for (uint32_t herb : w.items_(ItemRole::Herb)) {
            // Every herb gets one pigment row at 10000 with counts 2 to 4, and half of the herbs
            // get a second row.
            t.add(herb, rng.pick(pigments), 10000, 0, 2, 4);
            if (rng.percent(50))
                t.add(herb, rng.pick(pigments), 2500, 0, 1, 3);
        }
    }
}

void writeCreatureLoot(const World& w, SqlStream& out)
{
    const auto drops =
        concat(w,
               {ItemRole::Junk, ItemRole::Junk, ItemRole::Consumable, ItemRole::TradeGood, ItemRole::Weapon,
                ItemRole::Armor, ItemRole::Recipe, ItemRole::LootBox, ItemRole::Book, ItemRole::Key});
    const auto pocket = concat(w, {ItemRole::Junk, ItemRole::Consumable, ItemRole::Key});
    const auto skins = concat(w, {ItemRole::TradeGood});
    {
        Rng rng(streamSeed(w.seed, "creature_loot_template"));
        LootTable t(out, "creature_loot_template");
        for (const Creature& c : w.creatures) {
            if (!c.hasLoot)
                continue;
            if (c.extreme) {
                // Extreme creatures get one row per odd float, cycling through drops by k %
                // drops.size().
                for (std::size_t k = 0; k < kOddFloatCount; ++k)
                    t.addLiteral(c.entry, drops[k % drops.size()], oddFloat(k), 0, 8388607, 255);
            }
            for (uint32_t item : c.questDrops) {
                // conditioned is drawn before the chance, and the quest is drawn only when
                // conditioned is true, so this order fixes the stream for every later creature.
                bool conditioned = rng.percent(30);
                // Quest drops carry a negative chance from -500 to -10000; about 30% also get
                // condition 9 with a random quest as its value.
                int64_t chance = -rng.range(500, 10000);
                t.add(c.entry, item, chance, 0, 1, 1, conditioned ? 9 : 0, conditioned ? questOfItem(w, rng) : 0, 0);
            }
            for (uint32_t item : c.plainDrops)
                t.add(c.entry, item, rng.range(1, 500), 0, 1, 1);
            uint32_t n = static_cast<uint32_t>(rng.range(4, 12));
            for (uint32_t k = 0; k < n; ++k) {
                // Grouped rows get a group from 1 to 3 and chance 0; ungrouped rows draw a chance
                // of their own.
                uint8_t group = rng.percent(20) ? static_cast<uint8_t>(rng.range(1, 3)) : 0;
                uint32_t item = rng.pick(drops);
                int64_t chance = group ? 0 : rng.range(1, 5000);
                t.add(c.entry, item, chance, group, 1, static_cast<uint8_t>(rng.range(1, 3)));
            }
            // About 25% of creatures pull in a reference, with a maxcount of 1 or 2.
            if (rng.percent(25)) {
                uint32_t r = ref(rng, w);
                int64_t chance = rng.range(100, 10000);
                t.addReference(c.entry, r, chance, static_cast<uint8_t>(rng.range(1, 2)));
            }
        }
    }
    {
        Rng rng(streamSeed(w.seed, "pickpocketing_loot_template"));
        LootTable t(out, "pickpocketing_loot_template");
        for (const Creature& c : w.creatures) {
            if (!c.hasPickpocket)
                continue;
            uint32_t n = static_cast<uint32_t>(rng.range(2, 6));
            for (uint32_t k = 0; k < n; ++k) {
                uint32_t item = rng.pick(pocket);
                t.add(c.entry, item, rng.range(100, 5000), 0, 1, 1);
            }
        }
    }
    {
        Rng rng(streamSeed(w.seed, "skinning_loot_template"));
        LootTable t(out, "skinning_loot_template");
        for (const Creature& c : w.creatures) {
            if (!c.hasSkinning)
                continue;
            uint32_t first = rng.pick(skins);
            // The first skin row is certain (10000) and sits in group 1; 1 to 3 ungrouped extras
            // follow.
            t.add(c.entry, first, 10000, 1, 1, static_cast<uint8_t>(rng.range(1, 3)));
            uint32_t n = static_cast<uint32_t>(rng.range(1, 3));
            for (uint32_t k = 0; k < n; ++k) {
                uint32_t item = rng.pick(skins);
                t.add(c.entry, item, rng.range(100, 3000), 0, 1, 1);
            }
        }
    }
}

void writeObjectLoot(const World& w, SqlStream& out)
{
    const auto goods = concat(
        w, {ItemRole::Consumable, ItemRole::TradeGood, ItemRole::Junk, ItemRole::Gem, ItemRole::Ore, ItemRole::Herb});
    const auto& fish = w.items_(ItemRole::Fish);
    {
        Rng rng(streamSeed(w.seed, "gameobject_loot_template"));
        LootTable t(out, "gameobject_loot_template");
        for (const GameObject& g : w.objects) {
            // Chests get their quest drops at -10000, then 2 to 8 goods, and a reference 15% of
            // the time. Fishing holes get a first fish at 10000 and later fish at 100 to 3000.
            // Other roles get no rows.
            if (g.role == ObjectRole::Chest) {
                for (uint32_t item : g.questDrops)
                    t.add(g.entry, item, -10000, 0, 1, 1);
                uint32_t n = static_cast<uint32_t>(rng.range(2, 8));
                for (uint32_t k = 0; k < n; ++k) {
                    uint32_t item = rng.pick(goods);
                    int64_t chance = rng.range(100, 10000);
                    t.add(g.entry, item, chance, 0, 1, static_cast<uint8_t>(rng.range(1, 5)));
                }
                if (rng.percent(15))
                    t.addReference(g.entry, ref(rng, w), 10000, 1);
            } else if (g.role == ObjectRole::FishingHole) {
                uint32_t n = static_cast<uint32_t>(rng.range(1, 4));
                for (uint32_t k = 0; k < n; ++k) {
                    uint32_t item = rng.pick(fish);
                    t.add(g.entry, item, k == 0 ? 10000 : rng.range(100, 3000), 0, 1, 1);
                }
            }
        }
    }
    {
        Rng rng(streamSeed(w.seed, "fishing_loot_template"));
        LootTable t(out, "fishing_loot_template");
        // Rows are keyed by zone id; about 30% of zones add a goods row at chance 50, with
        // condition type 4 and the zone as its value.
        for (uint32_t zone : w.fishingZones) {
            uint32_t n = static_cast<uint32_t>(rng.range(4, 12));
            for (uint32_t k = 0; k < n; ++k) {
                uint32_t item = rng.pick(fish);
                t.add(zone, item, rng.range(100, 5000), 0, 1, 1);
            }
            if (rng.percent(30))
                t.add(zone, rng.pick(goods), 50, 0, 1, 1, 4, zone, 0);
        }
    }
}

} // namespace wg
