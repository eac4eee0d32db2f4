// item_template, locales_item, item_enchantment_template and page_text.
#include "rows.h"
#include "text_gen.h"
#include "world.h"

namespace wg {

namespace {

// A text of exactly `chars` characters made of awkward fragments.
std::string exactChars(std::size_t chars, bool trailingBackslash)
{
    // Appends awkward fragments until the text has at least chars + 8 characters, so the cut that
    // follows always has enough text to work with.
    std::string s;
    for (std::size_t k = 0; charCount(s) < chars + 8; ++k)
        s += std::string(awkward(k)) + " ";
    // With trailingBackslash the target is one short, to leave room for the backslash. For 255,
    // the text is cut to 254 and padded with x up to 254 if the cut left it shorter, and the
    // backslash brings it to 255.
    s = fit(s, trailingBackslash ? chars - 1 : chars);
    while (charCount(s) < (trailingBackslash ? chars - 1 : chars))
        s.push_back('x');
    if (trailingBackslash)
        s.push_back('\\');
    return s;
}

// Extreme items get a name of exactly 255 characters. Item k, for k below awkwardCount(), gets
// fragment k appended, so the first items carry each fragment in turn; later items get a random
// fragment 3% of the time. Every other result goes through fit with 255.
std::string itemDisplayName(Rng& rng, const Item& it, std::size_t index)
{
    if (it.extreme)
        return exactChars(255, false);
    std::string name = itemName(rng, it.cls);
    if (index < awkwardCount())
        name += " " + std::string(awkward(index));
    else if (rng.percent(3))
        name += " " + std::string(awkward(rng.below(awkwardCount())));
    return fit(name, 255);
}

// Extreme items get a 255-character description ending in a backslash. The first 2 *
// awkwardCount() items get richSentence keyed by their index. After that, quest items and quest
// starters always get text and other items 15% of the time, because rng.percent(15) is drawn only
// when the item is neither. Otherwise the description is empty, which makes its locales_item
// columns NULL.
std::string itemDescription(Rng& rng, const Item& it, std::size_t index)
{
    if (it.extreme)
        return exactChars(255, true);
    if (index < 2 * awkwardCount())
        return fit(richSentence(rng, index, 0), 255);
    if (it.role == ItemRole::QuestItem || it.role == ItemRole::QuestStarter || rng.percent(15))
        return fit(richSentence(rng, std::nullopt, 10), 255);
    return "";
}

} // namespace

void writeItems(const World& w, SqlStream& out)
{
    // Each section seeds its own Rng from the world seed and the table name, so one table's draws
    // don't depend on how many draws another table made. Within a table, adding, removing or
    // moving an rng call shifts every later value for the same seed.
    Rng rng(streamSeed(w.seed, "item_template"));
    // Names and descriptions are kept per item so that locales_item below localizes exactly the
    // strings written here.
    std::vector<std::string> names(w.items.size());
    std::vector<std::string> descriptions(w.items.size());
    {
        // Values are appended in column order. Every value call below must stay at the position of
        // its column in this list, and a new column needs its value inserted at the matching
        // place.
        TableInsert t(out, "item_template",
                      {"entry",
                       "class",
                       "subclass",
                       "unk0",
                       "name",
                       "displayid",
                       "Quality",
                       "Flags",
                       "Faction",
                       "BuyCount",
                       "BuyPrice",
                       "SellPrice",
                       "InventoryType",
                       "AllowableClass",
                       "AllowableRace",
                       "ItemLevel",
                       "RequiredLevel",
                       "RequiredSkill",
                       "RequiredSkillRank",
                       "maxcount",
                       "stackable",
                       "ContainerSlots",
                       "StatsCount",
                       "stat_type1",
                       "stat_value1",
                       "stat_type2",
                       "stat_value2",
                       "dmg_min1",
                       "dmg_max1",
                       "dmg_type1",
                       "armor",
                       "fire_res",
                       "delay",
                       "ammo_type",
                       "RangedModRange",
                       "spellid_1",
                       "spelltrigger_1",
                       "spellcharges_1",
                       "spellppmRate_1",
                       "spellcooldown_1",
                       "spellcategory_1",
                       "spellcategorycooldown_1",
                       "bonding",
                       "description",
                       "PageText",
                       "LanguageID",
                       "PageMaterial",
                       "startquest",
                       "lockid",
                       "Material",
                       "sheath",
                       "RandomProperty",
                       "RandomSuffix",
                       "block",
                       "itemset",
                       "MaxDurability",
                       "area",
                       "Map",
                       "BagFamily",
                       "socketColor_1",
                       "socketContent_1",
                       "socketBonus",
                       "GemProperties",
                       "RequiredDisenchantSkill",
                       "ArmorDamageModifier",
                       "Duration",
                       "ItemLimitCategory",
                       "HolidayId",
                       "ScriptName",
                       "DisenchantID",
                       "FoodType",
                       "minMoneyLoot",
                       "maxMoneyLoot",
                       "ExtraFlags"});
        for (std::size_t k = 0; k < w.items.size(); ++k) {
            const Item& it = w.items[k];
            // Extreme items put limit values of the column ranges (0xFFFFFFFF, 65535, 255, -32768
            // and the like) into most columns.
            const bool x = it.extreme;
            const bool gear = it.role == ItemRole::Weapon || it.role == ItemRole::Armor;
            const bool weapon = it.role == ItemRole::Weapon;
            names[k] = itemDisplayName(rng, it, k);
            descriptions[k] = itemDescription(rng, it, k);
            // For example, level 10, quality 2 and a draw of 40 give a buy price of 10 * 3 * 40 =
            // 1200 and a sell price of 1200 / 4 = 300.
            uint32_t price =
                static_cast<uint32_t>(it.level) * (it.quality + 1) * static_cast<uint32_t>(rng.range(5, 120));
            uint32_t flags = it.role == ItemRole::LootBox ? 4u
                : it.role == ItemRole::Ore                ? 0x40000u
                : it.role == ItemRole::Herb               ? 0x20000000u
                : it.role == ItemRole::QuestItem          ? 0x800u
                                                          : 0u;
            // Consumables and quest items stack to 20, raw materials to 200 and everything else to
            // 1; extreme items write 32767 instead.
            int stack = it.role == ItemRole::Consumable ? 20
                : (it.role == ItemRole::TradeGood || it.role == ItemRole::Ore || it.role == ItemRole::Herb
                   || it.role == ItemRole::Gem || it.role == ItemRole::Pigment || it.role == ItemRole::Dust
                   || it.role == ItemRole::Fish)
                ? 200
                : it.role == ItemRole::QuestItem ? 20
                                                 : 1;
            // Only weapons and armor of quality 2 or more get the two stat pairs.
            bool stats = gear && it.quality >= 2;
            t.begin().u(it.entry).u(it.cls).u(it.subclass).i(x ? -2147483648LL : -1).s(names[k]);
            t.u(kDisplayBase + rng.below(20000)).u(it.quality).u(x ? 4294967295u : flags).u(x ? 4294967295u : 0);
            t.u(it.role == ItemRole::Consumable ? 5 : 1).u(x ? 4294967295u : price).u(x ? 4294967295u : price / 4);
            // Extreme items skip the AllowableClass draw, but the AllowableRace draw below runs
            // for every item.
            t.u(it.inventoryType)
                .i(x                     ? -8388608
                       : rng.percent(80) ? -1
                                         : 1535)
                .i(rng.percent(80)       ? -1
                       : rng.percent(50) ? 1101
                                         : 690);
            // RequiredLevel is the item level capped at 80.
            t.u(x ? 65535 : it.level).u(x ? 255 : std::min<uint32_t>(it.level, 80));
            t.u(it.role == ItemRole::Recipe ? 185 : 0).u(it.role == ItemRole::Recipe ? rng.range(1, 450) : 0);
            // maxcount is drawn only for quest items; the other value is stackable.
            t.i(x ? -32768 : it.role == ItemRole::QuestItem ? rng.range(1, 20) : 0).i(x ? 32767 : stack);
            t.u(x ? 255 : it.containerSlots).u(stats ? 2 : 0);
            // Each stat pair is written as its type, then its value, and each draw happens only
            // for items with stats.
            t.u(stats ? rng.range(3, 7) : 0).i(x ? -32768 : stats ? rng.range(1, 40) : 0);
            t.u(stats ? rng.range(3, 7) : 0).i(x ? 32767 : stats ? rng.range(1, 40) : 0);
            if (x) {
                t.lit(oddFloat(1)).lit("3.4e38");
            } else if (weapon) {
                // For example, level 10 with draws of 150 and 200 gives a minimum of 1500 and a
                // maximum of 1500 + 10 * 200 = 3500. The maximum adds level times a range(100,
                // 300) draw to the minimum.
                int64_t lo = it.level * static_cast<int64_t>(rng.range(100, 250));
                t.fx(lo, 2).fx(lo + it.level * rng.range(100, 300), 2);
            } else {
                t.u(0).u(0);
            }
            // dmg_type1 is always 0; armor is drawn only for armor pieces.
            t.u(0).u(x ? 65535 : it.role == ItemRole::Armor ? it.level * rng.range(3, 12) : 0).u(x ? 255 : 0);
            // Weapon delay comes in steps of 100; a draw of 20 gives 2000.
            t.u(x ? 65535 : weapon ? rng.range(15, 38) * 100 : 0);
            // Weapons of subclass 2 or 3 get ammo type 2 or 3 and a RangedModRange of 100.
            t.u(weapon && it.subclass == 2 ? 2 : weapon && it.subclass == 3 ? 3 : 0);
            if (x)
                t.lit(oddFloat(0));
            else
                t.u(weapon && (it.subclass == 2 || it.subclass == 3) ? 100 : 0);
            // On-use spell of consumables, learning spell of recipes.
            if (it.role == ItemRole::Consumable) {
                // Seven values fill spellid_1 through spellcategorycooldown_1 in order, and each
                // of the four branches must write exactly seven.
                t.u(rng.range(1000, 60000))
                    .u(0)
                    .i(-1)
                    .u(0)
                    .i(rng.percent(50) ? -1 : 60000)
                    .u(4)
                    .i(rng.percent(50) ? -1 : 120000);
            } else if (it.role == ItemRole::Recipe) {
                t.u(483).u(0).i(-1).u(0).i(-1).u(0).i(-1);
            } else if (x) {
                t.u(16777215).u(255).i(-32768).lit(oddFloat(2)).i(-2147483648LL).u(65535).i(2147483647);
            } else {
                t.u(0).u(0).i(0).u(0).i(-1).u(0).i(-1);
            }
            // The bonding draw happens only for gear, so only gear consumes a value of the stream
            // here.
            uint8_t bonding = (it.role == ItemRole::QuestItem || it.role == ItemRole::QuestStarter) ? 4
                : gear ? static_cast<uint8_t>(rng.range(1, 2))
                       : 0;
            t.u(x ? 255 : bonding).s(descriptions[k]);
            // LanguageID and PageMaterial are drawn only for items with a page text; the rest get
            // 0.
            t.u(it.pageText).u(it.pageText ? rng.below(3) : 0).u(it.pageText ? rng.range(1, 6) : 0);
            // About 30% of loot boxes get a lockid; the draw is skipped for every other role.
            t.u(it.startQuest).u(it.role == ItemRole::LootBox && rng.percent(30) ? rng.range(5, 200) : 0);
            // Consumables get Material -1 and others a drawn value; sheath is drawn only for
            // weapons.
            t.i(x ? -128 : it.role == ItemRole::Consumable ? -1 : rng.range(0, 8)).u(weapon ? rng.range(1, 4) : 0);
            t.u(it.randomProperty).u(it.randomSuffix);
            // Every third piece of good gear belongs to one of the sets of the ItemSet list.
            static const uint32_t kSets[] = {161, 162, 201, 202, 203};
            // Entry 30 is a multiple of 3 and 30 % 5 is 0, so it gets set 161; entry 33 gives 33 %
            // 5 = 3, which is set 202. The modulo 5 matches the five entries of kSets.
            const uint32_t itemSet = gear && it.quality >= 2 && it.entry % 3 == 0 ? kSets[it.entry % 5] : 0;
            // block is twice the level for inventory type 14; extreme items get itemset 0.
            t.u(x ? 16777215 : it.inventoryType == 14 ? it.level * 2 : 0).u(x ? 0 : itemSet);
            t.u(x ? 65535 : gear ? rng.range(20, 120) : 0).u(x ? 16777215 : 0).i(x ? -32768 : 0);
            t.i(x ? -8388608 : it.role == ItemRole::Bag && rng.percent(10) ? 8 : 0);
            // About 10% of armor gets socket color 2 and a drawn socketBonus; gems get drawn
            // GemProperties.
            bool socket = it.role == ItemRole::Armor && rng.percent(10);
            t.i(x            ? -128
                    : socket ? 2
                             : 0)
                .i(0)
                .i(socket ? rng.range(2800, 3000) : 0)
                .i(it.role == ItemRole::Gem ? rng.range(1, 1000) : 0);
            // Items with a DisenchantID get a drawn RequiredDisenchantSkill, and the others get
            // -1.
            t.i(x ? -32768 : it.disenchantId ? rng.range(1, 375) : -1);
            if (x)
                t.lit(oddFloat(3));
            else
                t.u(0);
            // About 5% of consumables get a Duration of 3600.
            t.u(x ? 4294967295u : it.role == ItemRole::Consumable && rng.percent(5) ? 3600 : 0).i(x ? -32768 : 0);
            t.u(x ? 4294967295u : 0);
            // The extreme ScriptName holds a quote and a trailing backslash.
            t.s(x ? "item_o'brien\\" : rng.percent(2) ? "item_script" : "");
            t.u(it.disenchantId).u(it.role == ItemRole::Consumable && it.subclass == 5 ? rng.range(1, 8) : 0);
            // Only loot boxes carry money, and the maximum is twice the minimum, e.g. 100 gives
            // 200.
            bool money = it.role == ItemRole::LootBox;
            uint32_t minMoney = money ? static_cast<uint32_t>(rng.range(10, 5000)) : 0;
            t.u(x ? 4294967295u : minMoney).u(x ? 4294967295u : money ? minMoney * 2 : 0).u(x ? 255 : 0);
            t.end();
        }
    }
    {
        Rng lrng(streamSeed(w.seed, "locales_item"));
        std::vector<std::string> cols = {"entry"};
        for (int l = 1; l <= 8; ++l)
            cols.push_back("name_loc" + std::to_string(l));
        for (int l = 1; l <= 8; ++l)
            cols.push_back("description_loc" + std::to_string(l));
        TableInsert t(out, "locales_item", cols);
        for (std::size_t k = 0; k < w.items.size(); ++k) {
            // The first three items and every extreme item always get a locale row, and the others
            // about 25% of the time. lrng.percent is drawn for every item from index 3 on, extreme
            // or not.
            if (k >= 3 && !lrng.percent(25) && !w.items[k].extreme)
                continue;
            t.begin().u(w.items[k].entry);
            // Locales 4 and 5 hold an empty string, not NULL, half the time; the others always
            // hold a localized name.
            for (int l = 1; l <= 8; ++l)
                t.s(l == 4 || l == 5 ? (lrng.percent(50) ? localized(names[k], l, 100) : std::string())
                                     : localized(names[k], l, 100));
            // A description column is NULL when the item has no description, or 30% of the time
            // otherwise; the percent draw happens only for non-empty descriptions.
            for (int l = 1; l <= 8; ++l) {
                if (descriptions[k].empty() || lrng.percent(30))
                    t.null();
                else
                    t.s(localized(descriptions[k], l, 255));
            }
            t.end();
        }
    }
    {
        Rng erng(streamSeed(w.seed, "item_enchantment_template"));
        TableInsert t(out, "item_enchantment_template", {"entry", "ench", "chance"});
        // Groups run from 1 to enchantGroups, with 2 to 6 rows each.
        for (uint32_t e = 1; e <= w.sizes.enchantGroups; ++e) {
            uint32_t n = static_cast<uint32_t>(erng.range(2, 6));
            uint32_t ench = static_cast<uint32_t>(erng.range(1, 3000));
            for (uint32_t k = 0; k < n; ++k) {
                // ench grows by a positive draw on each row, so ids within a group rise strictly
                // and never repeat; a start of 100 and steps of 5 and 12 give 105 and 117.
                ench += static_cast<uint32_t>(erng.range(1, 40));
                t.begin().u(e).u(ench);
                // The first two rows of group 1 carry odd float literals as chance; all other rows
                // get fx of a drawn value.
                if (e == 1 && k == 0)
                    t.lit(oddFloat(2));
                else if (e == 1 && k == 1)
                    t.lit(oddFloat(0));
                else
                    t.fx(erng.range(1, 10000), 2);
                t.end();
            }
        }
    }
    {
        Rng prng(streamSeed(w.seed, "page_text"));
        TableInsert t(out, "page_text", {"entry", "text", "next_page"});
        for (uint32_t p = 1; p <= w.sizes.pageTexts; ++p) {
            std::string text;
            if (p == 1)
                text = prose(prng, 100000, 20); // far beyond a TEXT column, fine for longtext
            else if (p <= awkwardCount() + 1) {
                text = richSentence(prng, p - 2, 0);
                text += "$B";
                text += prose(prng, 200, 5);
            } else if (p % 40 == 0)
                text = prose(prng, static_cast<std::size_t>(prng.range(4000, 12000)), 8);
            else
                text = prose(prng, static_cast<std::size_t>(prng.range(80, 1500)), 5);
            // next_page only ever links forward to p + 1, and the last page never links, so every
            // chain ends inside the table and none forms a cycle.
            uint32_t next = p < w.sizes.pageTexts && prng.percent(40) ? p + 1 : 0;
            t.begin().u(p).s(text).u(next).end();
        }
    }
}

} // namespace wg
