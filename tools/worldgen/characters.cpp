// The characters database: characters (with their update-field data
// strings), character_inventory and item_instance. An item guid appears in
// the owner's data string (equipment, bags, backpack), in the containing
// bag's slot list and as exactly one inventory row and one item instance.
#include "rows.h"
#include "text_gen.h"
#include "world.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace wg {

namespace {

// kPlayerEnd is the length of a player's data vector, and kItemEnd and kContainerEnd are the
// lengths for a plain item and a bag.
constexpr uint32_t kPlayerEnd = 1436;   // update fields of a player
constexpr uint32_t kItemEnd = 60;       // update fields of an item
constexpr uint32_t kContainerEnd = 134; // update fields of a bag
// Written as the high word after every item guid placed in a data string.
constexpr uint32_t kItemHighGuid = 0x40000000u;
// A character's own slot s holds its item guid at 616 + 2s and kItemHighGuid right after it.
constexpr uint32_t kInvSlotHead = 616;
// An equipped slot s below 19 also writes its item entry at 311 + 16s + 2.
constexpr uint32_t kVisibleItem = 311;

// With bag 0, slot is the character's own slot: 19 and up for bags, 23 and up for the backpack.
// Otherwise slot is the index inside the bag. Contents is non-empty only for bags.
struct OwnedItem {
    uint32_t guid = 0;
    uint32_t entry = 0;
    uint32_t bag = 0; // guid of the containing bag, 0 for the character's own slots
    uint8_t slot = 0;
    uint32_t stack = 1;
    std::vector<uint32_t> contents; // bag slots -> item guid (0 = empty)
};

struct Character {
    uint32_t guid = 0;
    std::string name;
    uint8_t race = 1, cls = 1, gender = 0, level = 1;
    uint16_t map = 0;
    std::vector<OwnedItem> items;
};

// Entries map to positions by subtracting kItemBase, except kItemMaxEntry, which maps to the last
// item. The entry must be one of those in w.items.
const Item& itemOf(const World& w, uint32_t entry)
{
    return entry == kItemMaxEntry ? w.items.back() : w.items[entry - kItemBase];
}

// Each value is followed by a space, so {1, 2} gives "1 2 " and an empty list gives "".
std::string joinData(const std::vector<uint32_t>& values)
{
    std::string s;
    s.reserve(values.size() * 4);
    for (uint32_t v : values) {
        s += std::to_string(v);
        s.push_back(' '); // the server's own strings end in a space as well
    }
    return s;
}

// Items that go into bags and the backpack.
std::vector<uint32_t> looseItems(const World& w)
{
    std::vector<uint32_t> loose = w.items_(ItemRole::Consumable);
    for (ItemRole r : {ItemRole::Junk, ItemRole::QuestItem, ItemRole::TradeGood, ItemRole::Gem, ItemRole::Book})
        loose.insert(loose.end(), w.items_(r).begin(), w.items_(r).end());
    return loose;
}

// Item guids run from 1 in one sequence across all characters. Equipment comes first, then bags,
// then the backpack, then bag contents.
std::vector<Character> planCharacters(const World& w, Rng& rng)
{
    static const uint8_t kRaces[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
    // Class lists are indexed by race. Rows 0 and 9 are empty, but kRaces holds neither index, so
    // pick never sees an empty list.
    static const std::vector<uint8_t> kClassesOf[12] = {{},
                                                        {1, 2, 4, 5, 8, 9},
                                                        {1, 3, 4, 7, 9},
                                                        {1, 2, 3, 4, 5},
                                                        {1, 3, 4, 5, 11},
                                                        {1, 4, 5, 8, 9},
                                                        {1, 3, 7, 11},
                                                        {1, 4, 8, 9},
                                                        {1, 3, 4, 5, 7, 8},
                                                        {},
                                                        {2, 3, 4, 5, 8, 9},
                                                        {1, 2, 3, 5, 7, 8}};
    // Equipment slot -> inventory types that fit it.
    static const std::pair<uint8_t, std::vector<uint8_t>> kSlots[] = {
        {0, {1}}, {2, {3}},  {4, {5}},   {5, {6}},       {6, {7}},   {7, {8}},
        {8, {9}}, {9, {10}}, {14, {16}}, {15, {13, 17}}, {16, {14}}, {17, {15, 26}}};
    // Item entries grouped by inventory type. Types of 32 or more are left out.
    std::vector<std::vector<uint32_t>> byInventoryType(32);
    for (const Item& it : w.items)
        if (it.inventoryType < 32)
            byInventoryType[it.inventoryType].push_back(it.entry);
    const std::vector<uint32_t> loose = looseItems(w);
    const auto& bags = w.items_(ItemRole::Bag);

    std::vector<Character> chars(w.sizes.characters);
    std::set<std::string> taken;
    uint32_t nextItemGuid = 1;
    for (uint32_t k = 0; k < w.sizes.characters; ++k) {
        Character& c = chars[k];
        c.guid = k + 1;
        // Attempt numbers start at k and step by the character count, so different characters
        // never try the same number. With 10 characters, character 3 tries 3, 13, 23 and so on.
        for (std::size_t attempt = k;; attempt += w.sizes.characters) {
            c.name = characterName(rng, attempt);
            std::string key = c.name;
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            // Names are compared lower-cased, so two names differing only in case count as a
            // clash.
            if (taken.insert(key).second)
                break;
        }
        c.race = rng.pick(kRaces);
        c.cls = rng.pick(kClassesOf[c.race]);
        c.gender = static_cast<uint8_t>(rng.below(2));
        c.level = static_cast<uint8_t>(rng.range(1, 70));
        static const uint16_t kMaps[] = {0, 0, 1, 1, 530, 530, 571};
        c.map = rng.pick(kMaps);
        bool twoHanded = false;
        for (const auto& [slot, types] : kSlots) {
            // Each slot is filled with 75% chance. Slot 16 stays empty when an inventory-type-17
            // item went into slot 15, which comes earlier in kSlots.
            if (!rng.percent(75) || (slot == 16 && twoHanded))
                continue;
            uint8_t type = rng.pick(types);
            const auto& pool = byInventoryType[type];
            if (pool.empty())
                continue;
            twoHanded |= type == 17;
            c.items.push_back({nextItemGuid++, rng.pick(pool), 0, slot, 1, {}});
        }
        // Bags in the first bag slots, their contents inside them.
        uint32_t bagCount = static_cast<uint32_t>(rng.range(0, 2));
        std::vector<std::size_t> bagIndex;
        for (uint32_t b = 0; b < bagCount && !bags.empty(); ++b) {
            uint32_t entry = rng.pick(bags);
            OwnedItem bag{nextItemGuid++, entry, 0, static_cast<uint8_t>(19 + b), 1, {}};
            // Contents has one zero per container slot, with at least one. Being non-empty makes
            // itemData write the item as a container.
            bag.contents.assign(std::max<uint8_t>(itemOf(w, entry).containerSlots, 1), 0);
            // Stored as an index because later push_backs may reallocate items and invalidate
            // references.
            bagIndex.push_back(c.items.size());
            c.items.push_back(bag);
        }
        // Backpack items take consecutive slots from 23 on. Only consumables get a stack above 1.
        uint32_t backpack = static_cast<uint32_t>(rng.range(0, 16));
        for (uint32_t s = 0; s < backpack; ++s) {
            uint32_t entry = rng.pick(loose);
            uint32_t stack =
                itemOf(w, entry).role == ItemRole::Consumable ? static_cast<uint32_t>(rng.range(1, 20)) : 1;
            c.items.push_back({nextItemGuid++, entry, 0, static_cast<uint8_t>(23 + s), stack, {}});
        }
        for (std::size_t bi : bagIndex) {
            uint32_t bagGuid = c.items[bi].guid;
            std::size_t slots = c.items[bi].contents.size();
            // Each bag slot is filled with 50% chance. c.items[bi] is re-indexed after every
            // push_back for the same reallocation reason.
            for (std::size_t s = 0; s < slots; ++s) {
                if (!rng.percent(50))
                    continue;
                uint32_t guid = nextItemGuid++;
                c.items[bi].contents[s] = guid;
                c.items.push_back({guid, rng.pick(loose), bagGuid, static_cast<uint8_t>(s), 1, {}});
            }
        }
    }
    return chars;
}

// Every tenth character (from guid 3 on) has four bags, a full backpack, full bags and a full
// bank: more than a hundred items. Drawn from a stream of its own and numbered after every
// other item, so the other characters and their items stay as they were.
void fillInventories(const World& w, std::vector<Character>& chars)
{
    Rng rng(streamSeed(w.seed, "full-inventories"));
    // Starts one past the largest guid handed out by planCharacters.
    uint32_t next = 1;
    for (const Character& c : chars)
        for (const OwnedItem& it : c.items)
            next = std::max(next, it.guid + 1);
    const std::vector<uint32_t> loose = looseItems(w);
    const auto& bags = w.items_(ItemRole::Bag);
    // Prefers bags with 16 or more slots and falls back to every bag. With no loose items or no
    // bags at all, nothing is added.
    std::vector<uint32_t> bigBags;
    for (uint32_t b : bags)
        if (itemOf(w, b).containerSlots >= 16)
            bigBags.push_back(b);
    if (bigBags.empty())
        bigBags = bags;
    if (loose.empty() || bigBags.empty())
        return;
    auto looseItem = [&](uint32_t bag, uint8_t slot) {
        uint32_t entry = rng.pick(loose);
        uint32_t stack = itemOf(w, entry).role == ItemRole::Consumable ? static_cast<uint32_t>(rng.range(1, 20)) : 1;
        return OwnedItem{next++, entry, bag, slot, stack, {}};
    };
    for (Character& c : chars) {
        // This selects guids 3, 13, 23 and so on.
        if (c.guid % 10 != 3)
            continue;
        // Only the character's own slots are recorded. Slots taken by planCharacters keep their
        // items.
        std::set<uint8_t> used;
        for (const OwnedItem& it : c.items)
            if (it.bag == 0)
                used.insert(it.slot);
        for (uint8_t slot = 19; slot <= 22; ++slot)
            if (!used.count(slot)) {
                uint32_t entry = rng.pick(bigBags);
                OwnedItem bag{next++, entry, 0, slot, 1, {}};
                bag.contents.assign(std::max<uint8_t>(itemOf(w, entry).containerSlots, 1), 0);
                c.items.push_back(bag);
            }
        // The backpack (23..38) and the bank (39..66).
        for (uint8_t slot = 23; slot <= 66; ++slot)
            if (!used.count(slot))
                c.items.push_back(looseItem(0, slot));
        // Only items present before this loop are scanned, and indices are used because push_back
        // reallocates. The appended loose items have no contents.
        const std::size_t owned = c.items.size();
        for (std::size_t i = 0; i < owned; ++i) {
            if (c.items[i].contents.empty())
                continue;
            for (std::size_t s = 0; s < c.items[i].contents.size(); ++s) {
                // Bag slots already filled by planCharacters keep their items.
                if (c.items[i].contents[s] != 0)
                    continue;
                OwnedItem it = looseItem(c.items[i].guid, static_cast<uint8_t>(s));
                c.items[i].contents[s] = it.guid;
                c.items.push_back(it);
            }
        }
    }
}

// Fills a kPlayerEnd-long vector of values, with the rest left at 0. For example, level 10 gives
// 1050 health, and power of level*80 only for classes whose kPower entry is 0.
std::vector<uint32_t> playerData(const World& w, Rng& rng, const Character& c)
{
    static const uint32_t kFactionTemplate[12] = {0, 1, 2, 3, 4, 5, 6, 115, 116, 0, 1610, 1629};
    static const uint8_t kPower[12] = {0, 0, 1, 0, 3, 0, 0, 3, 0, 0, 0, 0};
    std::vector<uint32_t> d(kPlayerEnd, 0);
    uint32_t health = c.level * 100u + 50;
    d[0] = c.guid;
    d[2] = 25; // object | unit | player
    d[4] = floatBits(1.0f);
    d[22] = health;
    d[23] = kPower[c.cls] == 0 ? c.level * 80u : 0;
    d[28] = health;
    d[29] = d[23];
    d[34] = c.level;
    d[35] = kFactionTemplate[c.race];
    // Race, class, gender and power are packed one byte each. Race 2, class 3, gender 1 and power
    // 0 give 0x00010302.
    d[36] = c.race | (uint32_t(c.cls) << 8) | (uint32_t(c.gender) << 16) | (uint32_t(kPower[c.cls]) << 24);
    d[46] = 8;
    d[140] = d[141] = d[142] = 2000;
    d[143] = floatBits(0.389f);
    d[144] = floatBits(1.5f);
    d[145] = d[146] = 49 + c.race * 2 + c.gender;
    d[148] = floatBits(1.5f + c.level);
    d[149] = floatBits(2.5f + c.level);
    for (int s = 0; s < 5; ++s)
        d[161 + s] = 20u + c.level * 2u;
    d[228] = 0;
    d[231] = static_cast<uint32_t>(rng.next());
    d[232] = static_cast<uint32_t>(rng.below(256));
    d[233] = c.gender;
    // Up to five quests are placed three fields apart from 236. Each is drawn independently, so a
    // quest may repeat.
    for (int q = 0; q < 5 && q < static_cast<int>(w.quests.size()); ++q)
        d[236 + 3 * q] = w.quests[rng.below(w.quests.size())].entry;
    // For example, an item in slot 2 writes its guid at 620, kItemHighGuid at 621 and its entry at
    // 345.
    for (const OwnedItem& it : c.items) {
        if (it.bag != 0)
            continue;
        d[kInvSlotHead + 2u * it.slot] = it.guid;
        d[kInvSlotHead + 2u * it.slot + 1] = kItemHighGuid;
        if (it.slot < 19)
            d[kVisibleItem + 16u * it.slot + 2] = it.entry;
    }
    d[856] = static_cast<uint32_t>(rng.range(0, 100000));
    d[857] = 100000;
    d[1324] = static_cast<uint32_t>(rng.range(0, 50000000));
    d[1424] = 70;
    return d;
}

// A bag gets kContainerEnd values and type 7, any other item kItemEnd values and type 3. Fields 8
// and 9 hold the containing bag's guid and high word, or the owner's guid and 0.
std::vector<uint32_t> itemData(const World& w, const Character& c, const OwnedItem& it)
{
    const Item& tpl = itemOf(w, it.entry);
    std::vector<uint32_t> d(it.contents.empty() ? kItemEnd : kContainerEnd, 0);
    d[0] = it.guid;
    d[1] = kItemHighGuid;
    d[2] = it.contents.empty() ? 3 : 7; // object | item (| container)
    d[3] = it.entry;
    d[4] = floatBits(1.0f);
    d[6] = c.guid;
    d[8] = it.bag ? it.bag : c.guid;
    d[9] = it.bag ? kItemHighGuid : 0;
    d[14] = it.stack;
    d[21] = tpl.role == ItemRole::QuestItem ? 1 : 0;
    if (tpl.role == ItemRole::Weapon || tpl.role == ItemRole::Armor)
        d[58] = d[59] = 50;
    if (!it.contents.empty()) {
        d[60] = static_cast<uint32_t>(it.contents.size());
        // Slot s goes to 62 + 2s and 63 + 2s. The bound stops at s = 35, because s = 36 would need
        // index 135, so at most 36 bag slots are written.
        for (std::size_t s = 0; s < it.contents.size() && 62 + 2 * s + 1 < kContainerEnd; ++s) {
            if (it.contents[s] == 0)
                continue;
            d[62 + 2 * s] = it.contents[s];
            d[63 + 2 * s] = kItemHighGuid;
        }
    }
    return d;
}

} // namespace

// All three tables are written from the same planned list. Each item's guid therefore appears once
// in character_inventory, once in item_instance and in its owner's or bag's data string.
void writeCharacters(const World& w, SqlStream& out)
{
    Rng rng(streamSeed(w.seed, "characters"));
    std::vector<Character> chars = planCharacters(w, rng);
    fillInventories(w, chars);
    {
        TableInsert t(out, "characters",
                      {"guid",
                       "account",
                       "data",
                       "name",
                       "race",
                       "class",
                       "position_x",
                       "position_y",
                       "position_z",
                       "map",
                       "orientation",
                       "taximask",
                       "online",
                       "cinematic",
                       "totaltime",
                       "leveltime",
                       "logout_time",
                       "is_logout_resting",
                       "rest_bonus",
                       "resettalents_cost",
                       "resettalents_time",
                       "trans_x",
                       "trans_y",
                       "trans_z",
                       "trans_o",
                       "transguid",
                       "gmstate",
                       "stable_slots",
                       "at_login",
                       "zone",
                       "last_honor_date",
                       "pending_honor",
                       "last_kill_date",
                       "taxi_path"},
                      Engine::InnoDB);
        for (const Character& c : chars) {
            // Character guid 2 gets extreme values in several columns: 4294967295 and
            // 18446744073709551615, the largest 32-bit and 64-bit unsigned values, and oddFloat
            // literals.
            const bool x = c.guid == 2;
            std::vector<uint32_t> taxi(16);
            for (uint32_t& v : taxi)
                v = rng.percent(30) ? static_cast<uint32_t>(rng.next()) : 0;
            // Four characters share each account: guids 1 to 4 get account 1 and guid 5 gets
            // account 2.
            t.begin().u(c.guid).u(1 + (c.guid - 1) / 4).s(joinData(playerData(w, rng, c))).s(c.name);
            t.u(c.race).u(c.cls);
            coord(t, static_cast<int32_t>(rng.range(-1000000, 1000000)));
            coord(t, static_cast<int32_t>(rng.range(-1000000, 1000000)));
            coord(t, static_cast<int32_t>(rng.range(-50000, 50000)));
            t.u(c.map).fx(rng.range(0, 62831), 4).s(joinData(taxi));
            // These values fill the online, cinematic, totaltime and leveltime columns. Online is
            // 1 only for guids divisible by 7.
            t.u(c.guid % 7 == 0 ? 1 : 0).u(1).u(x ? 4294967295u : rng.range(60, 5000000)).u(rng.range(0, 100000));
            t.u(1230000000 + rng.below(100000000)).u(rng.percent(30) ? 1 : 0);
            // This fills the rest_bonus column.
            if (x)
                t.lit(oddFloat(1));
            else
                t.fx(rng.range(0, 100000), 2);
            // These values fill the resettalents_cost and resettalents_time columns.
            t.u(rng.percent(10) ? 10000 * rng.range(1, 50) : 0).u(x ? 18446744073709551615ull : 0);
            // These five values fill trans_x, trans_y, trans_z, trans_o and transguid.
            if (x)
                t.lit(oddFloat(0)).lit(oddFloat(2)).lit(oddFloat(3)).u(0).u(18446744073709551615ull);
            else
                t.u(0).u(0).u(0).u(0).u(0);
            // These values fill the gmstate, stable_slots and at_login columns. gmstate is 1 only
            // for guid 1.
            t.u(c.guid == 1 ? 1 : 0).u(rng.range(0, 4)).u(x ? 4294967295u : rng.percent(5) ? 1 : 0);
            // The zone comes from w.fishingZones, and last_honor_date is 0.
            t.u(rng.pick(w.fishingZones)).u(0);
            // This fills the pending_honor column, and the 0 after it fills last_kill_date.
            if (x)
                t.lit(oddFloat(3));
            else
                t.u(0);
            t.u(0);
            // taxi_path is an empty string for draw 0, a fixed text for draw 1 and NULL otherwise.
            uint64_t path = rng.below(10);
            if (path == 0)
                t.s("");
            else if (path == 1)
                t.s("0 12 34 56 ");
            else
                t.null();
            t.end();
        }
    }
    {
        // There is one row per item, including bags and their contents. Bag is 0 for the
        // character's own slots.
        TableInsert t(out, "character_inventory", {"guid", "bag", "slot", "item", "item_template"}, Engine::InnoDB);
        for (const Character& c : chars)
            for (const OwnedItem& it : c.items)
                t.begin().u(c.guid).u(it.bag).u(it.slot).u(it.guid).u(it.entry).end();
    }
    {
        // There is one instance per item, whose data string is built by itemData.
        TableInsert t(out, "item_instance", {"guid", "owner_guid", "data"}, Engine::InnoDB);
        for (const Character& c : chars)
            for (const OwnedItem& it : c.items)
                t.begin().u(it.guid).u(c.guid).s(joinData(itemData(w, c, it))).end();
    }
}

} // namespace wg
