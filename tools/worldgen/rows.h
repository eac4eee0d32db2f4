// Row helpers shared by several tables: loot rows, script-command rows and
// the odd float literals that exercise number parsing.
#pragma once

#include "rng.h"
#include "sql_writer.h"
#include "world.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wg {

// Float literals a real database holds and that round-trip badly through
// naive formatting: 0.3, 1234.5678, 1e-05, -0.0001.
const char* oddFloat(std::size_t k);
constexpr std::size_t kOddFloatCount = 4;

// A coordinate in hundredths written as a float literal.
inline void coord(TableInsert& t, int32_t hundredths)
{
    t.fx(hundredths, 2);
}

// IEEE-754 bits of a float, as the update-field data strings store them.
uint32_t floatBits(float f);

// Rows of one *_loot_template table. Rows for the same entry must be added
// consecutively; an item already in the current entry is skipped, keeping the
// (entry, item) key unique.
class LootTable {
public:
    LootTable(SqlStream& out, const char* table);

    // chance in hundredths of a percent-point (10000 = 100); negative = quest chance.
    bool add(uint32_t entry, uint32_t item, int64_t chance, uint8_t group = 0, int32_t minCountOrRef = 1,
             uint8_t maxCount = 1, uint8_t condition = 0, uint32_t value1 = 0, uint32_t value2 = 0);
    // Same with the chance given as a literal.
    bool addLiteral(uint32_t entry, uint32_t item, const char* chance, uint8_t group, int32_t minCountOrRef,
                    uint8_t maxCount);
    // Reference row: pulls in reference_loot_template entry `ref`.
    bool addReference(uint32_t entry, uint32_t ref, int64_t chance, uint8_t times);

private:
    bool claim(uint32_t entry, uint32_t item);
    TableInsert t_;
    uint32_t current_ = 0;
    bool any_ = false;
    std::vector<uint32_t> used_;
};

// The 13 columns of quest_start_scripts, quest_end_scripts,
// creature_movement_scripts and gameobject_scripts.
std::vector<std::string> scriptColumns();

// Writes `count` commands for script `id`; every command that names a quest,
// creature, game object spawn or script text names one that exists.
void addScriptCommands(TableInsert& t, Rng& rng, const World& w, uint32_t id, unsigned count, bool extreme);

} // namespace wg
