/*
 * Builds the in-memory plan of a generated world before any table is written. planWorld sets the
 * sizes for the scale, then runs the plan steps in a fixed order on one stream seeded from the
 * world seed. Items and creatures get roles from shuffled quotas, then creature and object spawns
 * are laid out, then page chains and quest item sources are assigned, and quests come last because
 * they read the role lists, spawn flags and drops filled in earlier. Every step shares that one
 * stream, so reordering the steps, or adding a draw to one, changes every number drawn after it.
 */
#include "world.h"

#include "rng.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>

namespace wg {

Sizes sizesFor(Scale scale)
{
    if (scale == Scale::Small)
        return Sizes{300, 300, 1000, 120, 400, 200, 60, 60, 12, 20, 20, 40, 150, 10, 20, 6, 0};
    return Sizes{40000, 30000, 300000, 6000, 60000, 10000, 6000, 4000, 120,
                 2000,  2000,  3000,   8000, 200,   1500,  60,   1000};
}

// The last item carries kItemMaxEntry instead of kItemBase plus its index, so it resolves to
// items.back(); every other entry is indexed by subtracting kItemBase.
Item& World::item(uint32_t entry)
{
    return entry == kItemMaxEntry ? items.back() : items[entry - kItemBase];
}

const Item& World::item(uint32_t entry) const
{
    return entry == kItemMaxEntry ? items.back() : items[entry - kItemBase];
}

namespace {

// Each role gets a per-mille share of total, at least 2 slots, and roles earlier in the list win
// when the quotas overrun total. For example, total 300 with shares 140 and 5 gives 42 slots and 2
// slots (1.5 rounds down to 1, then is raised to 2). Any shortfall goes to the last role, and the
// result is shuffled.
template<class Role>
std::vector<Role> shuffledRoles(Rng& rng, uint32_t total, const std::vector<std::pair<Role, uint32_t>>& perMille)
{
    std::vector<Role> roles;
    roles.reserve(total);
    for (const auto& [role, share] : perMille) {
        // The product is computed in 64 bits so that large totals times shares up to 1000 cannot
        // overflow.
        uint32_t n = std::max<uint32_t>(2, static_cast<uint32_t>(uint64_t(total) * share / 1000));
        for (uint32_t k = 0; k < n && roles.size() < total; ++k)
            roles.push_back(role);
    }
    // Rounding down, or shares that sum below 1000, leave empty slots, and the last role fills
    // them; in planCreatures that role is Mob with share 1000.
    while (roles.size() < total)
        roles.push_back(perMille.back().first);
    rng.shuffle(roles);
    return roles;
}

void planItems(World& w, Rng& rng)
{
    using R = ItemRole;
    const std::vector<std::pair<R, uint32_t>> shares = {
        {R::Weapon, 140}, {R::Armor, 220},       {R::Consumable, 80}, {R::Bag, 20},     {R::TradeGood, 50},
        {R::Ore, 10},     {R::Herb, 10},         {R::Gem, 20},        {R::Pigment, 10}, {R::Dust, 10},
        {R::Fish, 20},    {R::QuestItem, 200},   {R::LootBox, 30},    {R::Book, 30},    {R::Key, 10},
        {R::Recipe, 30},  {R::QuestStarter, 30}, {R::Junk, 80},
    };
    auto roles = shuffledRoles(rng, w.sizes.items, shares);
    w.items.resize(w.sizes.items);
    for (uint32_t k = 0; k < w.sizes.items; ++k) {
        Item& it = w.items[k];
        // The last item gets kItemMaxEntry and is the extreme one; World::item relies on this
        // pairing.
        it.entry = (k + 1 == w.sizes.items) ? kItemMaxEntry : kItemBase + k;
        it.extreme = (k + 1 == w.sizes.items);
        it.role = roles[k];
        it.level = static_cast<uint16_t>(rng.range(1, 80));
        // Half the items get quality 1 from the first roll. Of the rest, 70% get 2 and 30% get a
        // value from 0 to 5, so overall quality is about 50% 1, 35% 2 and 15% spread over 0..5.
        it.quality = static_cast<uint8_t>(rng.below(100) < 50 ? 1 : rng.below(100) < 70 ? 2 : rng.range(0, 5));
        switch (it.role) {
        case R::Weapon: {
            static const uint8_t subs[] = {0, 1, 4, 7, 8, 10, 15, 2, 3};
            it.cls = 2;
            it.subclass = rng.pick(subs);
            // The inventory type follows the weapon subclass: 1, 8 and 10 share one value, 2 and 3
            // each get their own, and all others use 13.
            it.inventoryType = (it.subclass == 1 || it.subclass == 8 || it.subclass == 10) ? 17
                : it.subclass == 2                                                         ? 15
                : it.subclass == 3                                                         ? 26
                                                                                           : 13;
            break;
        }
        case R::Armor: {
            static const uint8_t slots[] = {1, 3, 5, 6, 7, 8, 9, 10, 16};
            it.cls = 4;
            it.subclass = static_cast<uint8_t>(rng.range(1, 4));
            it.inventoryType = rng.pick(slots);
            // One armor piece in ten is overridden after its slot is drawn, so the slot pick still
            // consumes a number from the stream.
            if (rng.percent(10)) {
                it.subclass = 6;
                it.inventoryType = 14;
            }
            break;
        }
        case R::Consumable: {
            static const uint8_t subs[] = {0, 1, 2, 5, 7};
            it.cls = 0;
            it.subclass = rng.pick(subs);
            break;
        }
        case R::Bag:
            it.cls = 1;
            it.subclass = 0;
            it.inventoryType = 18;
            it.containerSlots = static_cast<uint8_t>(rng.range(4, 20));
            break;
        case R::TradeGood: {
            static const uint8_t subs[] = {5, 6, 8, 10};
            it.cls = 7;
            it.subclass = rng.pick(subs);
            break;
        }
        case R::Ore:
            it.cls = 7;
            it.subclass = 7;
            break;
        case R::Herb:
            it.cls = 7;
            it.subclass = 9;
            break;
        case R::Gem:
            it.cls = 3;
            it.subclass = static_cast<uint8_t>(rng.range(0, 7));
            break;
        case R::Pigment:
            it.cls = 7;
            it.subclass = 11;
            break;
        case R::Dust:
            it.cls = 7;
            it.subclass = 12;
            break;
        case R::Fish:
            it.cls = 7;
            it.subclass = 8;
            break;
        case R::QuestItem:
            it.cls = 12;
            it.subclass = 0;
            it.quality = 1;
            break;
        case R::LootBox:
            it.cls = 15;
            it.subclass = 0;
            break;
        case R::Book:
            it.cls = 15;
            it.subclass = 0;
            break;
        case R::Key:
            it.cls = 13;
            it.subclass = 0;
            break;
        case R::Recipe:
            it.cls = 9;
            // range(0, 11) is clamped to 10, so subclass 10 comes up twice as often as any other.
            it.subclass = static_cast<uint8_t>(std::min<uint64_t>(rng.range(0, 11), 10));
            break;
        case R::QuestStarter:
            it.cls = 12;
            it.subclass = 0;
            it.quality = 1;
            break;
        case R::Junk:
            it.cls = 15;
            it.subclass = 0;
            it.quality = 0;
            break;
        }
        // Only weapons and armor of quality 2 to 4 get a disenchant group, drawn from
        // 1..disenchantGroups.
        if ((it.role == R::Weapon || it.role == R::Armor) && it.quality >= 2 && it.quality <= 4)
            it.disenchantId = 1 + static_cast<uint32_t>(rng.below(w.sizes.disenchantGroups));
        // Quality-2 gear takes a random property from the lower half of the enchant groups 20% of
        // the time, or otherwise a suffix from the upper half 10% of the time. With 40 groups,
        // properties use 1..20 and suffixes use 21..40, so the two id ranges never overlap.
        if ((it.role == R::Weapon || it.role == R::Armor) && it.quality == 2) {
            uint32_t half = w.sizes.enchantGroups / 2;
            if (rng.percent(20))
                it.randomProperty = 1 + static_cast<uint32_t>(rng.below(half));
            else if (rng.percent(10))
                it.randomSuffix = half + 1 + static_cast<uint32_t>(rng.below(w.sizes.enchantGroups - half));
        }
        // Role lists are indexed by the enum value and filled in entry order; later steps pick
        // from them.
        w.itemsByRole[static_cast<int>(it.role)].push_back(it.entry);
    }
}

void planCreatures(World& w, Rng& rng)
{
    using R = CreatureRole;
    // There are at least 10 givers, or a quarter of the quests, turned into a per-mille share of
    // the creatures. For example, 400 quests and 300 creatures give 100 givers and a share of 333.
    uint32_t givers = std::max<uint32_t>(10, w.sizes.quests / 4);
    uint32_t share = static_cast<uint32_t>(uint64_t(givers) * 1000 / w.sizes.creatures);
    auto roles =
        shuffledRoles<R>(rng, w.sizes.creatures,
                         {{R::QuestGiver, share}, {R::Vendor, 40}, {R::Trainer, 20}, {R::Gossip, 30}, {R::Mob, 1000}});
    w.creatures.resize(w.sizes.creatures);
    bool extremeTaken = false;
    for (uint32_t k = 0; k < w.sizes.creatures; ++k) {
        Creature& c = w.creatures[k];
        c.entry = kCreatureBase + k;
        c.role = roles[k];
        c.minLevel = static_cast<uint8_t>(rng.range(1, 80));
        // maxLevel is minLevel plus 0 to 3, capped at 83.
        c.maxLevel = static_cast<uint8_t>(std::min<int64_t>(c.minLevel + rng.range(0, 3), 83));
        c.modelA = kModelBase + static_cast<uint32_t>(rng.below(w.sizes.models));
        // Seven creatures in ten reuse modelA as modelH; the rest draw a second model
        // independently.
        c.modelH = rng.percent(70) ? c.modelA : kModelBase + static_cast<uint32_t>(rng.below(w.sizes.models));
        switch (c.role) {
        case R::QuestGiver:
            c.npcflag = rng.percent(50) ? 3 : 2;
            c.type = 7;
            break;
        case R::Vendor:
            c.npcflag = rng.percent(30) ? 129 | 4096 : 129;
            c.type = 7;
            break;
        case R::Trainer:
            c.npcflag = 17 | (rng.percent(20) ? 2 : 0);
            c.type = 7;
            break;
        case R::Gossip:
            c.npcflag = 1;
            c.type = 7;
            break;
        case R::Mob: {
            static const uint8_t types[] = {1, 1, 2, 3, 4, 5, 6, 7, 7, 7, 9, 10};
            c.type = rng.pick(types);
            c.hasLoot = rng.percent(75);
            c.hasPickpocket = c.type == 7 && rng.percent(40);
            c.hasSkinning = c.type == 1 && rng.percent(80);
            c.eventAI = rng.percent(25);
            c.spawned = rng.percent(95);
            // The first Mob in entry order becomes the extreme creature. It is forced to spawn and
            // to have loot, so planSpawns always places it and planQuestItemSources can choose it
            // as a drop source.
            if (!extremeTaken) {
                c.extreme = extremeTaken = true;
                c.spawned = true;
                c.hasLoot = true;
            }
            break;
        }
        }
        // Every non-mob role sets type 7, so all of them, plus mobs that drew type 7, can receive
        // an equipment template.
        if (c.type == 7 && rng.percent(40))
            c.equipment = 1 + static_cast<uint32_t>(rng.below(w.sizes.equipTemplates));
        w.creaturesByRole[static_cast<int>(c.role)].push_back(c.entry);
    }
}

uint16_t pickMap(Rng& rng)
{
    // The repeats weight the pick: maps 0 and 1 appear 3 times in 18, 530 and 571 twice, and the
    // rest once each.
    static const uint16_t maps[] = {0, 0, 0, 1, 1, 1, 530, 530, 571, 571, 33, 36, 43, 189, 229, 409, 533, 603};
    return rng.pick(maps);
}

void planSpawns(World& w, Rng& rng)
{
    std::vector<uint32_t> entries;
    std::vector<uint32_t> spawnedMobs;
    for (const Creature& c : w.creatures) {
        if (!c.spawned)
            continue;
        entries.push_back(c.entry);
        if (c.role == CreatureRole::Mob)
            spawnedMobs.push_back(c.entry);
    }
    // Every spawned creature needs at least one spawn, so a spawn budget smaller than the number
    // of spawned creatures ends the program with exit status 2.
    if (entries.size() > w.sizes.spawns) {
        std::fprintf(stderr, "orvane-worldgen: too few spawns for the creatures\n");
        std::exit(2);
    }
    // Entries before spawnedCount are the guaranteed one-per-creature spawns, and entries after it
    // are extras.
    const std::size_t spawnedCount = entries.size();
    while (entries.size() < w.sizes.spawns) {
        // Skewed towards some popular mobs, as in a real world.
        uint64_t k = rng.below(rng.below(spawnedMobs.size()) + 1);
        entries.push_back(spawnedMobs[k]);
    }
    // One creature with a crowd of spawns (a thousand in the full world, for the spawn picker):
    // spawns beyond every creature's first are handed over to it, so the generator's stream
    // draws the same numbers as without it.
    if (w.sizes.crowdSpawns > 0 && !spawnedMobs.empty()) {
        // The crowd creature is the first spawned mob. Only extras after spawnedCount are
        // rewritten, so every other creature keeps its guaranteed spawn; extras that already name
        // it count toward crowdSpawns.
        const uint32_t crowd = spawnedMobs.front();
        std::size_t have = static_cast<std::size_t>(std::count(entries.begin(), entries.end(), crowd));
        for (std::size_t k = spawnedCount; k < entries.size() && have < w.sizes.crowdSpawns; ++k)
            if (entries[k] != crowd) {
                entries[k] = crowd;
                ++have;
            }
    }
    // Guids are assigned 1-based after the shuffle, so a creature's spawns are scattered through
    // the guid range.
    rng.shuffle(entries);
    w.spawns.resize(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        Spawn& s = w.spawns[k];
        Creature& c = w.creature(entries[k]);
        s.guid = static_cast<uint32_t>(k + 1);
        s.entry = c.entry;
        // This stream is seeded from the creature entry alone, so all spawns of one creature share
        // the same map and base position. Only the small jitter comes from rng, and the home draws
        // do not advance rng.
        Rng home(streamSeed(w.seed, "home") ^ c.entry);
        s.map = pickMap(home);
        s.x = static_cast<int32_t>(home.range(-1000000, 1000000) + rng.range(-5000, 5000));
        s.y = static_cast<int32_t>(home.range(-1000000, 1000000) + rng.range(-5000, 5000));
        s.z = static_cast<int32_t>(home.range(-50000, 50000) + rng.range(-300, 300));
        uint64_t roll = rng.below(100);
        // Mobs get movement type 2 with roll 0 to 2, type 1 with roll 3 to 32, and 0 otherwise;
        // other roles get 2 only with roll 0 or 1. Type-2 spawns are collected as waypoint guids.
        s.movementType = c.role == CreatureRole::Mob ? (roll < 3 ? 2 : roll < 33 ? 1 : 0) : (roll < 2 ? 2 : 0);
        if (s.movementType == 2)
            w.waypointGuids.push_back(s.guid);
        c.spawnGuids.push_back(s.guid);
    }
    // These counts are derived once the spawns are known: at least 5 movement scripts or half the
    // waypoint spawns, at least 50 script strings or one per 100 spawns, and two AI texts per
    // eventAI creature.
    w.movementScripts = std::max<uint32_t>(5, static_cast<uint32_t>(w.waypointGuids.size() / 2));
    w.scriptStrings = std::max<uint32_t>(50, w.sizes.spawns / 100);
    uint32_t ai = 0;
    for (const Creature& c : w.creatures)
        ai += c.eventAI ? 2 : 0;
    w.aiTexts = ai;
}

void planObjects(World& w, Rng& rng)
{
    using R = ObjectRole;
    auto roles = shuffledRoles<R>(rng, w.sizes.gameobjects,
                                  {{R::QuestGiver, 50},
                                   {R::Chest, 300},
                                   {R::Text, 50},
                                   {R::FishingHole, 30},
                                   {R::Goober, 100},
                                   {R::Door, 100},
                                   {R::Mailbox, 20},
                                   {R::SpellFocus, 100},
                                   {R::Trap, 50},
                                   {R::Generic, 200}});
    // This array is indexed by the ObjectRole value, so its order must follow the enum; Generic's
    // entry is replaced below for every non-extreme generic object.
    static const uint8_t types[] = {2, 3, 9, 25, 10, 0, 5, 19, 8, 6};
    w.objects.resize(w.sizes.gameobjects);
    bool extremeTaken = false;
    for (uint32_t k = 0; k < w.sizes.gameobjects; ++k) {
        GameObject& g = w.objects[k];
        g.entry = kObjectBase + k;
        g.role = roles[k];
        g.type = types[static_cast<int>(g.role)];
        // Only Generic objects are rolled: 10% of them are left unspawned, and the first one
        // becomes extreme and is forced to spawn.
        if (g.role == R::Generic) {
            g.spawned = rng.percent(90);
            if (!extremeTaken) {
                g.extreme = extremeTaken = true;
                g.spawned = true;
            }
        }
        w.objectsByRole[static_cast<int>(g.role)].push_back(g.entry);
    }
    // The generic objects take, in turn, the types no other role has (those whose data
    // fields the editor names first), so the world holds a game object of every type; the
    // extreme one stays generic (5). No random number is drawn, so the other streams stay as
    // they were.
    static const uint8_t otherTypes[] = {5,  1,  7,  12, 13, 15, 18, 20, 21, 22, 23, 24, 26,
                                         27, 29, 30, 31, 4,  11, 14, 16, 17, 28, 32, 33};
    std::size_t nextType = 0;
    // Non-extreme generics cycle through the 25 otherTypes in list order and wrap around, so the
    // 26th one takes type 5 again.
    for (uint32_t entry : w.objectsByRole[static_cast<int>(R::Generic)]) {
        GameObject& g = w.object(entry);
        if (!g.extreme)
            g.type = otherTypes[nextType++ % std::size(otherTypes)];
    }
    std::vector<uint32_t> entries;
    std::vector<uint32_t> multi;
    for (const GameObject& g : w.objects) {
        if (!g.spawned)
            continue;
        entries.push_back(g.entry);
        // Quest-giver objects are spawned only once; every extra spawn is picked from the other
        // spawned objects.
        if (g.role != R::QuestGiver)
            multi.push_back(g.entry);
    }
    while (entries.size() < w.sizes.goSpawns)
        entries.push_back(rng.pick(multi));
    rng.shuffle(entries);
    w.objectSpawns.resize(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        ObjectSpawn& s = w.objectSpawns[k];
        GameObject& g = w.object(entries[k]);
        s.guid = static_cast<uint32_t>(k + 1);
        s.entry = g.entry;
        // Unlike creature spawns, object positions come straight from rng, so each spawn of the
        // same object is placed independently.
        s.map = pickMap(rng);
        s.x = static_cast<int32_t>(rng.range(-1000000, 1000000));
        s.y = static_cast<int32_t>(rng.range(-1000000, 1000000));
        s.z = static_cast<int32_t>(rng.range(-50000, 50000));
        g.spawnGuids.push_back(s.guid);
    }
}

void planPages(World& w, Rng& rng)
{
    // Readable items and text objects start page chains; pages are handed out
    // in order and wrap around, so several readers may share a book.
    uint32_t next = 1;
    // Pages cycle through 1..pageTexts; with 3 pages, the readers receive 1, 2, 3, 1, and so on.
    auto take = [&]() {
        uint32_t page = next;
        next = next % w.sizes.pageTexts + 1;
        return page;
    };
    // The order is fixed: all books first, then 30% of quest starters, then every text object.
    for (uint32_t entry : w.items_(ItemRole::Book))
        w.item(entry).pageText = take();
    for (uint32_t entry : w.items_(ItemRole::QuestStarter))
        if (rng.percent(30))
            w.item(entry).pageText = take();
    for (uint32_t entry : w.objectsByRole[static_cast<int>(ObjectRole::Text)])
        w.object(entry).pageText = take();
}

void planQuestItemSources(World& w, Rng& rng)
{
    // Only spawned mobs with loot can drop quest items; the extreme mob always qualifies.
    std::vector<uint32_t> mobs;
    for (uint32_t e : w.creaturesByRole[static_cast<int>(CreatureRole::Mob)])
        if (w.creature(e).spawned && w.creature(e).hasLoot)
            mobs.push_back(e);
    std::vector<uint32_t> chests;
    for (uint32_t e : w.objectsByRole[static_cast<int>(ObjectRole::Chest)])
        chests.push_back(e);
    for (uint32_t entry : w.items_(ItemRole::QuestItem)) {
        // Three quest items in four go to mob drops and the rest to chest drops; when there are no
        // chests, every one goes to a mob.
        if (rng.percent(75) || chests.empty())
            w.creature(rng.pick(mobs)).questDrops.push_back(entry);
        else
            w.object(rng.pick(chests)).questDrops.push_back(entry);
    }
    // Quest starters are always plain drops of a looted, spawned mob.
    for (uint32_t entry : w.items_(ItemRole::QuestStarter))
        w.creature(rng.pick(mobs)).plainDrops.push_back(entry);
}

void planQuests(World& w, Rng& rng)
{
    const auto& givers = w.creaturesByRole[static_cast<int>(CreatureRole::QuestGiver)];
    const auto& goGivers = w.objectsByRole[static_cast<int>(ObjectRole::QuestGiver)];
    const auto& goobers = w.objectsByRole[static_cast<int>(ObjectRole::Goober)];
    const auto& questItems = w.items_(ItemRole::QuestItem);
    const auto& starters = w.items_(ItemRole::QuestStarter);
    std::vector<uint32_t> killable;
    for (uint32_t e : w.creaturesByRole[static_cast<int>(CreatureRole::Mob)])
        if (w.creature(e).spawned)
            killable.push_back(e);
    std::vector<uint32_t> gear = w.items_(ItemRole::Weapon);
    gear.insert(gear.end(), w.items_(ItemRole::Armor).begin(), w.items_(ItemRole::Armor).end());
    const auto& consumables = w.items_(ItemRole::Consumable);

    w.quests.resize(w.sizes.quests);
    std::size_t nextStarter = 0;
    uint32_t chainLeft = 0;
    uint32_t areaTrigger = kAreaTriggerBase;
    uint8_t level = 1;
    for (std::size_t k = 0; k < w.quests.size(); ++k) {
        Quest& q = w.quests[k];
        q.entry = w.questEntry(k);
        // Only the quest at index 1 is marked extreme.
        q.extreme = (k == 1);
        // A chain head draws a length of 1 to 5 and a level of 1 to 75. Each follower links to the
        // previous quest (negated 5% of the time), becomes that quest's nextInChain, and raises
        // the level by one, so a 5-long chain starting at 75 ends at 79.
        bool head = chainLeft == 0;
        if (head) {
            chainLeft = static_cast<uint32_t>(rng.range(1, 5));
            level = static_cast<uint8_t>(rng.range(1, 75));
        } else {
            Quest& prev = w.quests[k - 1];
            q.prev = rng.percent(5) ? -static_cast<int32_t>(prev.entry) : static_cast<int32_t>(prev.entry);
            prev.nextInChain = q.entry;
            if (rng.percent(20))
                prev.next = static_cast<int32_t>(q.entry);
            ++level;
        }
        --chainLeft;
        q.level = level;

        // Givers: the taker of the previous quest in a chain usually hands out the next one.
        if (head && nextStarter < starters.size() && rng.percent(25)) {
            q.itemGiver = starters[nextStarter++];
            w.item(q.itemGiver).startQuest = q.entry;
        } else if (!head && !w.quests[k - 1].creatureTakers.empty() && rng.percent(70)) {
            q.creatureGivers.push_back(w.quests[k - 1].creatureTakers.front());
        } else if (rng.percent(90)) {
            q.creatureGivers.push_back(rng.pick(givers));
            if (rng.percent(3)) {
                uint32_t second = rng.pick(givers);
                if (second != q.creatureGivers.front())
                    q.creatureGivers.push_back(second);
            }
        } else {
            q.objectGivers.push_back(rng.pick(goGivers));
        }
        if (rng.percent(85))
            q.creatureTakers.push_back(rng.pick(givers));
        else
            q.objectTakers.push_back(rng.pick(goGivers));

        // The objective roll works as follows: 0 to 39 requires items, 40 to 74 kills, 75 to 84 a
        // goober stored negated (and the goober is marked), 85 to 91 a source item, and 92 to 99 a
        // new area trigger numbered upward from kAreaTriggerBase.
        uint64_t kind = rng.below(100);
        if (kind < 40) {
            uint32_t n = static_cast<uint32_t>(rng.range(1, 3));
            for (uint32_t i = 0; i < n; ++i) {
                uint32_t item = rng.pick(questItems);
                bool dup = false;
                // A duplicate is not redrawn, so slot i stays unset and the required items can
                // have a gap.
                for (uint32_t j = 0; j < i; ++j)
                    dup |= q.reqItems[j] == item;
                if (!dup)
                    q.reqItems[i] = item;
            }
        } else if (kind < 75) {
            q.reqCreatureOrGo[0] = static_cast<int32_t>(rng.pick(killable));
            if (rng.percent(40)) {
                uint32_t second = rng.pick(killable);
                if (static_cast<int32_t>(second) != q.reqCreatureOrGo[0])
                    q.reqCreatureOrGo[1] = static_cast<int32_t>(second);
            }
        } else if (kind < 85) {
            uint32_t goober = rng.pick(goobers);
            q.reqCreatureOrGo[0] = -static_cast<int32_t>(goober);
            w.object(goober).gooberQuest = q.entry;
        } else if (kind < 92) {
            q.srcItem = rng.pick(questItems);
        } else {
            q.areaTrigger = areaTrigger++;
        }
        if (rng.percent(60)) {
            // Sixty percent of quests offer 2 to 4 reward choices from weapons and armor; the same
            // item may be picked more than once.
            uint32_t n = static_cast<uint32_t>(rng.range(2, 4));
            for (uint32_t i = 0; i < n; ++i)
                q.rewChoice[i] = rng.pick(gear);
        }
        if (rng.percent(40))
            q.rewItem[0] = rng.pick(consumables);
        q.startScript = rng.percent(10);
        q.completeScript = rng.percent(15);
        // The first three quests are always localized.
        q.localized = rng.percent(30) || k < 3;
    }
    // Starters no chain head took become additional givers of other quests.
    for (std::size_t k = 0; nextStarter < starters.size() && k < w.quests.size(); ++k) {
        Quest& q = w.quests[k];
        if (q.itemGiver != 0)
            continue;
        q.itemGiver = starters[nextStarter++];
        w.item(q.itemGiver).startQuest = q.entry;
    }
}

} // namespace

void planWorld(World& w)
{
    // Sizes must be set before the steps run, because every step reads w.sizes.
    w.sizes = sizesFor(w.scale);
    Rng rng(streamSeed(w.seed, "plan"));
    planItems(w, rng);
    planCreatures(w, rng);
    planSpawns(w, rng);
    planObjects(w, rng);
    planPages(w, rng);
    planQuestItemSources(w, rng);
    planQuests(w, rng);
    static const uint32_t zones[] = {
        1,    12,   14,   17,   28,   33,   38,   40,   44,   45,   46,   47,   51,   85,   130,
        139,  141,  148,  215,  267,  331,  357,  361,  400,  405,  406,  440,  490,  493,  618,
        1377, 1497, 1519, 1537, 1637, 1638, 1657, 2017, 3430, 3433, 3483, 3518, 3519, 3520, 3521,
        3522, 3523, 3524, 3525, 3537, 3711, 4197, 65,   66,   67,   394,  495,  2817, 3703, 4395,
    };
    // The table holds 60 zones; the first sizes.fishingZones of them are used, capped at 60.
    for (uint32_t k = 0; k < w.sizes.fishingZones && k < std::size(zones); ++k)
        w.fishingZones.push_back(zones[k]);
}

} // namespace wg
