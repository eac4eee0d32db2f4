/*
 * Implements the shared row helpers: fixed odd float literals, a float-to-bits conversion, loot
 * rows that drop repeated items within an entry, and script-command rows. LootTable owns one
 * TableInsert, and add, addLiteral and addReference all pass through claim. claim resets its list
 * of seen items whenever the entry changes, which is why rows for one entry must be added
 * consecutively. addScriptCommands draws each command type and its data from the caller's Rng. It
 * points those commands at quests, creatures, object spawns and script strings held in the World.
 */
#include "rows.h"

#include <cstring>

namespace wg {

const char* oddFloat(std::size_t k)
{
    // Any k is reduced modulo kOddFloatCount, so oddFloat(5) gives the same literal as
    // oddFloat(1).
    static const char* const kFloats[kOddFloatCount] = {"0.3", "1234.5678", "1e-05", "-0.0001"};
    return kFloats[k % kOddFloatCount];
}

uint32_t floatBits(float f)
{
    uint32_t bits;
    // memcpy copies the object representation, which is the defined way to read a float's bits in
    // C++.
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

LootTable::LootTable(SqlStream& out, const char* table)
    : t_(out, table,
         {"entry", "item", "ChanceOrQuestChance", "groupid", "mincountOrRef", "maxcount", "lootcondition",
          "condition_value1", "condition_value2"})
{ }

// used_ holds the items already written for current_ and is cleared whenever the entry changes. An
// entry that returns after another entry starts fresh. For example, claim(10, 5) is true,
// claim(10, 5) is false, claim(11, 5) is true, and claim(10, 5) is then true again.
bool LootTable::claim(uint32_t entry, uint32_t item)
{
    // any_ forces a reset on the first call even when its entry equals the 0 that current_ starts
    // with.
    if (!any_ || entry != current_) {
        any_ = true;
        current_ = entry;
        used_.clear();
    }
    for (uint32_t u : used_)
        if (u == item)
            return false;
    used_.push_back(item);
    return true;
}

bool LootTable::add(uint32_t entry, uint32_t item, int64_t chance, uint8_t group, int32_t minCountOrRef,
                    uint8_t maxCount, uint8_t condition, uint32_t value1, uint32_t value2)
{
    // A rejected duplicate writes nothing and returns false, so callers can count only the rows
    // actually written.
    if (!claim(entry, item))
        return false;
    // fx(chance, 2) writes hundredths, so 10000 appears as 100.00 and a negative chance as a
    // negative literal.
    t_.begin().u(entry).u(item).fx(chance, 2).u(group).i(minCountOrRef).u(maxCount).u(condition).u(value1).u(value2);
    t_.end();
    return true;
}

bool LootTable::addLiteral(uint32_t entry, uint32_t item, const char* chance, uint8_t group, int32_t minCountOrRef,
                           uint8_t maxCount)
{
    if (!claim(entry, item))
        return false;
    t_.begin().u(entry).u(item).lit(chance).u(group).i(minCountOrRef).u(maxCount).u(0).u(0).u(0);
    t_.end();
    return true;
}

bool LootTable::addReference(uint32_t entry, uint32_t ref, int64_t chance, uint8_t times)
{
    // By convention the item column of a reference row repeats the reference id.
    return add(entry, ref, chance, 0, -static_cast<int32_t>(ref), times);
}

std::vector<std::string> scriptColumns()
{
    return {"id",         "delay",   "command", "datalong", "datalong2", "datalong3", "datalong4",
            "data_flags", "dataint", "x",       "y",        "z",         "o"};
}

void addScriptCommands(TableInsert& t, Rng& rng, const World& w, uint32_t id, unsigned count, bool extreme)
{
    // Delays grow by 0 to 5 whole seconds after each ordinary command, so they never decrease
    // within a script. The extreme first row neither uses nor advances the delay.
    uint32_t delay = 0;
    for (unsigned k = 0; k < count; ++k) {
        t.begin().u(id);
        if (extreme && k == 0) {
            // An emote command whose free columns sit at their type limits.
            t.u(4294967295u).u(1).u(16777215).u(4294967295u).u(4294967295u).u(4294967295u).u(255).i(-2147483648LL);
            t.lit(oddFloat(0)).lit(oddFloat(1)).lit(oddFloat(2)).lit(oddFloat(3));
            t.end();
            continue;
        }
        t.u(delay);
        delay += static_cast<uint32_t>(rng.range(0, 5)) * 1000;
        // 0 is listed twice, so a talk command comes up 2 times in 9 and each other command 1 time
        // in 9.
        static const uint32_t kCommands[] = {0, 0, 1, 3, 7, 8, 9, 10, 15};
        uint32_t command = rng.pick(kCommands);
        uint32_t datalong = 0, datalong2 = 0, flags = 0;
        int64_t dataint = 0;
        bool position = false;
        switch (command) {
        case 0: // talk: a db_script_string entry
            datalong = static_cast<uint32_t>(rng.below(3));
            // dataint lands in kScriptStringBase through kScriptStringBase + scriptStrings - 1.
            dataint = kScriptStringBase + static_cast<int64_t>(rng.below(w.scriptStrings));
            break;
        case 1: // emote
            datalong = static_cast<uint32_t>(rng.range(1, 400));
            break;
        case 3: // move to
            datalong2 = static_cast<uint32_t>(rng.range(0, 10000));
            position = true;
            break;
        case 7: // quest explored
            datalong = w.quests[rng.below(w.quests.size())].entry;
            datalong2 = static_cast<uint32_t>(rng.range(5, 50));
            break;
        case 8: // kill credit
            datalong = w.creatures[rng.below(w.creatures.size())].entry;
            break;
        case 9: // respawn game object spawn
            datalong = w.objectSpawns[rng.below(w.objectSpawns.size())].guid;
            datalong2 = static_cast<uint32_t>(rng.range(10, 600));
            break;
        case 10: // summon creature
            datalong = w.creatures[rng.below(w.creatures.size())].entry;
            datalong2 = static_cast<uint32_t>(rng.range(10000, 600000));
            position = true;
            break;
        // Only command 15 reaches here.
        default: // cast spell
            datalong = static_cast<uint32_t>(rng.range(100, 70000));
            flags = static_cast<uint32_t>(rng.below(4));
            break;
        }
        // datalong3 and datalong4 are always zero.
        t.u(command).u(datalong).u(datalong2).u(0).u(0).u(flags).i(dataint);
        if (position) {
            // x and y span -10000.00 to 10000.00 and z spans -500.00 to 500.00. The orientation
            // runs from 0 to 6.2831 in ten-thousandths.
            coord(t, static_cast<int32_t>(rng.range(-1000000, 1000000)));
            coord(t, static_cast<int32_t>(rng.range(-1000000, 1000000)));
            coord(t, static_cast<int32_t>(rng.range(-50000, 50000)));
            t.fx(rng.range(0, 62831), 4);
        } else {
            t.u(0).u(0).u(0).u(0);
        }
        t.end();
    }
}

} // namespace wg
