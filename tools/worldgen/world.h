// The planned world: which records exist and how they refer to each other.
//
// Planning happens first (plan.cpp) and decides every identifier and every
// cross reference; the table writers then only turn the plan into rows, so a
// reference always points at a row that is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wg {

enum class Scale { Small, Full };

struct Sizes {
    uint32_t items;
    uint32_t creatures;
    uint32_t spawns;
    uint32_t gameobjects;
    uint32_t goSpawns;
    uint32_t quests;
    uint32_t npcTexts;
    uint32_t pageTexts;
    uint32_t events;
    uint32_t characters;
    uint32_t referenceLoots;
    uint32_t equipTemplates;
    uint32_t models;
    uint32_t disenchantGroups;
    uint32_t enchantGroups;
    uint32_t fishingZones;
    uint32_t crowdSpawns; // spawns of the most spawned creature (0: as they fall)
};

Sizes sizesFor(Scale scale);

// Identifier ranges. They avoid the rows the schema fixture already holds
// (creature 1, a few dozen items below 42000, some models below 17000).
constexpr uint32_t kQuestBase = 1;
constexpr uint32_t kCreatureBase = 100000;
constexpr uint32_t kObjectBase = 500000;
constexpr uint32_t kItemBase = 50000;
constexpr uint32_t kItemMaxEntry = 16777215; // the last item takes the top of mediumint unsigned
constexpr uint32_t kModelBase = 30000;
constexpr uint32_t kReferenceBase = 10000;
constexpr uint32_t kAreaTriggerBase = 5000;
constexpr uint32_t kScriptStringBase = 2000000000;
constexpr uint32_t kDisplayBase = 20000;
constexpr uint32_t kFaultBase = 880001; // the deliberate faults (faults.cpp)

enum class ItemRole : uint8_t {
    Weapon,
    Armor,
    Consumable,
    Bag,
    TradeGood,
    Ore,
    Herb,
    Gem,
    Pigment,
    Dust,
    Fish,
    QuestItem,
    Junk,
    LootBox,
    Book,
    Key,
    Recipe,
    QuestStarter,
};

struct Item {
    uint32_t entry = 0;
    ItemRole role = ItemRole::Junk;
    uint8_t cls = 0;
    uint8_t subclass = 0;
    uint8_t quality = 0;
    uint8_t inventoryType = 0;
    uint8_t containerSlots = 0;
    uint16_t level = 1;
    uint32_t startQuest = 0;     // quest entry this item starts
    uint32_t pageText = 0;       // first page of a readable item
    uint32_t disenchantId = 0;   // disenchant_loot_template entry
    uint32_t randomProperty = 0; // item_enchantment_template entry
    uint32_t randomSuffix = 0;   // item_enchantment_template entry
    bool extreme = false;        // carries the column extremes
};

enum class CreatureRole : uint8_t { QuestGiver, Vendor, Trainer, Gossip, Mob };

struct Creature {
    uint32_t entry = 0;
    CreatureRole role = CreatureRole::Mob;
    uint32_t npcflag = 0;
    uint8_t minLevel = 1;
    uint8_t maxLevel = 1;
    uint8_t type = 7;
    uint32_t modelA = 0;
    uint32_t modelH = 0;
    uint32_t equipment = 0;
    bool hasLoot = false;
    bool hasPickpocket = false;
    bool hasSkinning = false;
    bool eventAI = false;
    bool spawned = true;
    bool extreme = false;
    std::vector<uint32_t> questDrops; // quest items it drops (negative chance)
    std::vector<uint32_t> plainDrops; // items that must be in its loot (quest starters)
    std::vector<uint32_t> spawnGuids;
};

struct Spawn {
    uint32_t guid = 0;
    uint32_t entry = 0;
    uint16_t map = 0;
    int32_t x = 0, y = 0, z = 0; // hundredths of a yard
    uint8_t movementType = 0;    // 0 idle, 1 random, 2 waypoints
};

enum class ObjectRole : uint8_t {
    QuestGiver,
    Chest,
    Text,
    FishingHole,
    Goober,
    Door,
    Generic,
    Mailbox,
    SpellFocus,
    Trap,
};

struct GameObject {
    uint32_t entry = 0;
    ObjectRole role = ObjectRole::Generic;
    uint8_t type = 5;
    uint32_t pageText = 0;
    uint32_t gooberQuest = 0;
    bool spawned = true;
    bool extreme = false;
    std::vector<uint32_t> questDrops;
    std::vector<uint32_t> spawnGuids;
};

struct ObjectSpawn {
    uint32_t guid = 0;
    uint32_t entry = 0;
    uint16_t map = 0;
    int32_t x = 0, y = 0, z = 0;
};

struct Quest {
    uint32_t entry = 0;
    std::vector<uint32_t> creatureGivers;
    std::vector<uint32_t> objectGivers;
    uint32_t itemGiver = 0;
    std::vector<uint32_t> creatureTakers;
    std::vector<uint32_t> objectTakers;
    uint32_t areaTrigger = 0;
    int32_t prev = 0;
    int32_t next = 0;
    uint32_t nextInChain = 0;
    int32_t exclusiveGroup = 0;
    uint32_t reqItems[4] = {};
    int32_t reqCreatureOrGo[4] = {};
    uint32_t srcItem = 0;
    uint32_t rewChoice[6] = {};
    uint32_t rewItem[4] = {};
    bool startScript = false;
    bool completeScript = false;
    bool localized = false;
    bool extreme = false;
    uint8_t level = 1;
};

struct World {
    uint64_t seed = 0;
    Scale scale = Scale::Small;
    Sizes sizes{};

    std::vector<Item> items;
    std::vector<Creature> creatures;
    std::vector<Spawn> spawns;
    std::vector<GameObject> objects;
    std::vector<ObjectSpawn> objectSpawns;
    std::vector<Quest> quests;

    // Items grouped by role, as entries.
    std::vector<uint32_t> itemsByRole[18];
    // Entries of creatures/objects by role.
    std::vector<uint32_t> creaturesByRole[5];
    std::vector<uint32_t> objectsByRole[10];

    std::vector<uint32_t> fishingZones;
    std::vector<uint32_t> waypointGuids; // spawns that walk waypoints
    uint32_t movementScripts = 0;        // creature_movement_scripts ids 1..n
    uint32_t scriptStrings = 0;          // db_script_string kScriptStringBase..+n-1
    uint32_t aiTexts = 0;                // creature_ai_texts -1..-n

    const std::vector<uint32_t>& items_(ItemRole r) const { return itemsByRole[static_cast<int>(r)]; }
    Item& item(uint32_t entry);
    Creature& creature(uint32_t entry) { return creatures[entry - kCreatureBase]; }
    GameObject& object(uint32_t entry) { return objects[entry - kObjectBase]; }
    const Creature& creature(uint32_t entry) const { return creatures[entry - kCreatureBase]; }
    const GameObject& object(uint32_t entry) const { return objects[entry - kObjectBase]; }
    const Item& item(uint32_t entry) const;
    uint32_t questEntry(std::size_t index) const { return kQuestBase + static_cast<uint32_t>(index); }
};

void planWorld(World& world);

class SqlStream;
void writeItems(const World& world, SqlStream& out);
void writeItemLoot(const World& world, SqlStream& out);
void writeCreatures(const World& world, SqlStream& out);
void writeCreatureLoot(const World& world, SqlStream& out);
void writeSpawns(const World& world, SqlStream& out);
void writeGossip(const World& world, SqlStream& out);
void writeEventAI(const World& world, SqlStream& out);
void writeObjects(const World& world, SqlStream& out);
void writeObjectLoot(const World& world, SqlStream& out);
void writeQuests(const World& world, SqlStream& out);
void writeMisc(const World& world, SqlStream& out);
void writeCharacters(const World& world, SqlStream& out);
// One creature with every creature tab well filled (vendor, trainer, loot, spawns, waypoints).
void writeShowcaseCreature(const World& world, SqlStream& out);
// One record of each kind the game server rejects or corrects at load (faults.cpp).
void writeCheckFaults(const World& world, SqlStream& out);

} // namespace wg
