// The world checker against the real schema on the test server: for each rule the row that
// breaks it and the nearest row that does not; the generated world's deliberate faults; the
// command line's exit status and output; the client data rules with and without DBC files.
#include "checks/WorldCheck.h"
#include "db/Query.h"
#include "lookup/DBCBuilder.h"
#include "support/TestApplication.h"
#include "support/TestDb.h"
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::checks;
using orv::test::ScratchDatabase;

namespace {

// Returns the test application through test::application under the name "db_world_check". The
// fixture's suite setup and the two stand-alone tests call it before they touch the database or
// start a process.
QCoreApplication& app()
{
    return test::application<QCoreApplication>("db_world_check");
}

// Rows every case can lean on: a creature that is vendor, trainer and quest giver with its
// model, an item, a quest, a quest-giver game object and a page.
const char* const kBase[] = {
    "INSERT INTO creature_template (entry, modelid_A, name, npcflag, unit_class, InhabitType, lootid) "
    "VALUES (9001, 9001, 'base', 0x92, 1, 3, 0)",
    "INSERT INTO creature_model_info (modelid, bounding_radius, combat_reach, gender) VALUES (9001, 1, 1.5, 0)",
    "INSERT INTO item_template (entry, class, subclass, name, Quality, BuyCount, stackable) VALUES (9001, 0, 0, "
    "'base', 1, 1, 1)",
    "INSERT INTO quest_template (entry, Method, Title) VALUES (9001, 2, 'base')",
    "INSERT INTO gameobject_template (entry, type, displayId, name) VALUES (9001, 2, 1, 'base')",
    "INSERT INTO page_text (entry, text, next_page) VALUES (9001, 'base', 0)",
};

// One rule under test. Each of `bad` and `good` is written on top of the base rows by setUpRows,
// which splits at ';'. With only `kind` enabled, `bad` must yield a finding equal in rule, table,
// key and column. `good` must yield no finding of that rule on that key.
struct Case {
    const char* rule;
    // Passed alone to checkWorld, so only this kind's rules run and other kinds cannot add
    // findings to the same key.
    CheckKind kind;
    const char* bad;   // statements (";"-separated) whose row breaks the rule
    const char* good;  // the nearest rows that do not
    // Compared exactly with Finding::table. A rule reached through a relation table reports there,
    // for example creature_involvedrelation rather than creature_template.
    const char* table; // where the finding must be
    // The finding's key text, matched character for character. It holds column=value pairs joined
    // by ", ", for example "entry=9001, item=9199, ExtendedCost=0" for npc_vendor, so the order
    // and spacing must follow what checkWorld writes.
    const char* key;
    // Checked only for the bad rows, because the good-row check ignores the column.
    const char* column;
};

using K = CheckKind;
// The ids keep the cases apart. 9001 is a base row that references may point at, 9100 (90 for game
// events) is the row under test, and 9199 is an id that no base or case row defines, used for
// dangling references. Most pairs change one value across the rule's edge: InhabitType 8 against
// 7, event_chance 101 against 100, Quality 8 against 7. Others keep the bad row and add the row it
// lacks, such as creature_equip_template 9100 or creature_ai_texts -9100. Every rule id here must
// also be known to ruleById.
const Case kCases[] = {
    // creature templates
    {"creature.movement_type", K::Creature,
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, MovementType) VALUES (9100, 9001, 1, "
     "3, 3)",
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, MovementType) VALUES (9100, 9001, 1, "
     "3, 2)",
     "creature_template", "entry=9100", "MovementType"},
    {"creature.inhabit_type", K::Creature,
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType) VALUES (9100, 9001, 1, 8)",
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType) VALUES (9100, 9001, 1, 7)",
     "creature_template", "entry=9100", "InhabitType"},
    {"creature.unit_class", K::Creature,
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType) VALUES (9100, 9001, 3, 3)",
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType) VALUES (9100, 9001, 8, 3)",
     "creature_template", "entry=9100", "unit_class"},
    {"creature.dmgschool", K::Creature,
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, dmgschool) VALUES (9100, 9001, 1, 3, "
     "7)",
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, dmgschool) VALUES (9100, 9001, 1, 3, "
     "6)",
     "creature_template", "entry=9100", "dmgschool"},
    {"creature.npcflag_spellclick", K::Creature,
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, npcflag) VALUES (9100, 9001, 1, 3, "
     "0x01000000)",
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, npcflag) VALUES (9100, 9001, 1, 3, "
     "0x00800000)",
     "creature_template", "entry=9100", "npcflag"},
    {"creature.trainer_type", K::Creature,
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, npcflag, trainer_type) VALUES (9100, "
     "9001, 1, 3, 16, 4)",
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, npcflag, trainer_type) VALUES (9100, "
     "9001, 1, 3, 0, 4)",
     "creature_template", "entry=9100", "trainer_type"},
    {"creature.equipment_id", K::Creature,
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, equipment_id) VALUES (9100, 9001, 1, "
     "3, 9100)",
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, equipment_id) VALUES (9100, 9001, 1, "
     "3, 9100);"
     "INSERT INTO creature_equip_template (entry) VALUES (9100)",
     "creature_template", "entry=9100", "equipment_id"},
    {"creature.kill_credit", K::Creature,
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, KillCredit2) VALUES (9100, 9001, 1, 3, "
     "9199)",
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, KillCredit2) VALUES (9100, 9001, 1, 3, "
     "9001)",
     "creature_template", "entry=9100", "KillCredit2"},
    {"creature.difficulty_entry", K::Creature,
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, difficulty_entry_1) VALUES (9100, "
     "9001, 1, 3, 9199)",
     "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, difficulty_entry_1) VALUES (9100, "
     "9001, 1, 3, 9001)",
     "creature_template", "entry=9100", "difficulty_entry_1"},
    {"creature.model_info", K::Creature,
     "INSERT INTO creature_template (entry, modelid_A, modelid_H2, unit_class, InhabitType) VALUES (9100, 9001, 9102, "
     "1, 3)",
     "INSERT INTO creature_template (entry, modelid_A, modelid_H2, unit_class, InhabitType) VALUES (9100, 9001, 9001, "
     "1, 3)",
     "creature_template", "entry=9100", "modelid_H2"},
    {"creature.no_model", K::Creature,
     "INSERT INTO creature_template (entry, unit_class, InhabitType) VALUES (9100, 1, 3)",
     "INSERT INTO creature_template (entry, modelid_H, unit_class, InhabitType) VALUES (9100, 9001, 1, 3)",
     "creature_template", "entry=9100", "modelid_A"},
    {"model.gender", K::Creature, "INSERT INTO creature_model_info (modelid, gender) VALUES (9100, 3)",
     "INSERT INTO creature_model_info (modelid, gender) VALUES (9100, 2)", "creature_model_info", "modelid=9100",
     "gender"},
    {"addon.template_missing", K::Creature, "INSERT INTO creature_template_addon (entry) VALUES (9199)",
     "INSERT INTO creature_template_addon (entry) VALUES (9001)", "creature_template_addon", "entry=9199", "entry"},
    {"addon.auras_format", K::Creature, "INSERT INTO creature_template_addon (entry, auras) VALUES (9001, '1234 0 56')",
     "INSERT INTO creature_template_addon (entry, auras) VALUES (9001, '1234 0 56 1')", "creature_template_addon",
     "entry=9001", "auras"},
    {"addon.aura_effect", K::Creature, "INSERT INTO creature_template_addon (entry, auras) VALUES (9001, '1234 3')",
     "INSERT INTO creature_template_addon (entry, auras) VALUES (9001, '1234 2')", "creature_template_addon",
     "entry=9001", "auras"},
    // spawns
    {"spawn.creature_template", K::Spawn, "INSERT INTO creature (guid, id) VALUES (9100, 9199)",
     "INSERT INTO creature (guid, id) VALUES (9100, 9001)", "creature", "guid=9100", "id"},
    {"spawn.creature_phase", K::Spawn, "INSERT INTO creature (guid, id, phaseMask) VALUES (9100, 9001, 0)",
     "INSERT INTO creature (guid, id, phaseMask) VALUES (9100, 9001, 2)", "creature", "guid=9100", "phaseMask"},
    {"spawn.creature_random_no_distance", K::Spawn,
     "INSERT INTO creature (guid, id, MovementType, spawndist) VALUES (9100, 9001, 1, 0)",
     "INSERT INTO creature (guid, id, MovementType, spawndist) VALUES (9100, 9001, 1, 5)", "creature", "guid=9100",
     "MovementType"},
    {"spawn.creature_idle_distance", K::Spawn,
     "INSERT INTO creature (guid, id, MovementType, spawndist) VALUES (9100, 9001, 0, 5)",
     "INSERT INTO creature (guid, id, MovementType, spawndist) VALUES (9100, 9001, 2, 5)", "creature", "guid=9100",
     "spawndist"},
    {"spawn.creature_spawndist", K::Spawn,
     "INSERT INTO creature (guid, id, MovementType, spawndist) VALUES (9100, 9001, 2, -0.5)",
     "INSERT INTO creature (guid, id, MovementType, spawndist) VALUES (9100, 9001, 2, 0)", "creature", "guid=9100",
     "spawndist"},
    {"spawn.creature_health", K::Spawn,
     "UPDATE creature_template SET minhealth = 100 WHERE entry = 9001; INSERT INTO creature (guid, id, curhealth) "
     "VALUES (9100, 9001, 99)",
     "UPDATE creature_template SET minhealth = 100 WHERE entry = 9001; INSERT INTO creature (guid, id, curhealth) "
     "VALUES (9100, 9001, 100)",
     "creature", "guid=9100", "curhealth"},
    {"spawn.creature_mana", K::Spawn,
     "UPDATE creature_template SET minmana = 50 WHERE entry = 9001; INSERT INTO creature (guid, id, curhealth, "
     "curmana) VALUES (9100, 9001, 1, 49)",
     "UPDATE creature_template SET minmana = 50 WHERE entry = 9001; INSERT INTO creature (guid, id, curhealth, "
     "curmana) VALUES (9100, 9001, 1, 50)",
     "creature", "guid=9100", "curmana"},
    {"spawn.creature_equipment", K::Spawn,
     "INSERT INTO creature (guid, id, equipment_id, curhealth) VALUES (9100, 9001, 9150, 1)",
     "INSERT INTO creature (guid, id, equipment_id, curhealth) VALUES (9100, 9001, -1, 1)", "creature", "guid=9100",
     "equipment_id"},
    {"spawn.creature_difficulty", K::Spawn,
     "INSERT INTO creature_template (entry, modelid_A, difficulty_entry_1) VALUES (9100, 9001, 9001); INSERT INTO "
     "creature (guid, id, curhealth) VALUES (9100, 9001, 1)",
     "INSERT INTO creature_template (entry, modelid_A, difficulty_entry_1) VALUES (9100, 9001, 9001); INSERT INTO "
     "creature (guid, id, curhealth) VALUES (9100, 9100, 1)",
     "creature", "guid=9100", "id"},
    {"addon.spawn_missing", K::Spawn, "INSERT INTO creature_addon (guid) VALUES (9199)",
     "INSERT INTO creature (guid, id, curhealth) VALUES (9199, 9001, 1); INSERT INTO creature_addon (guid) VALUES "
     "(9199)",
     "creature_addon", "guid=9199", "guid"},
    {"spawn.gameobject_template", K::Spawn, "INSERT INTO gameobject (guid, id, phaseMask) VALUES (9100, 9199, 1)",
     "INSERT INTO gameobject (guid, id, phaseMask) VALUES (9100, 9001, 1)", "gameobject", "guid=9100", "id"},
    {"spawn.gameobject_state", K::Spawn,
     "INSERT INTO gameobject (guid, id, phaseMask, state) VALUES (9100, 9001, 1, 3)",
     "INSERT INTO gameobject (guid, id, phaseMask, state) VALUES (9100, 9001, 1, 2)", "gameobject", "guid=9100",
     "state"},
    {"spawn.gameobject_rotation", K::Spawn,
     "INSERT INTO gameobject (guid, id, phaseMask, rotation3) VALUES (9100, 9001, 1, 1.001)",
     "INSERT INTO gameobject (guid, id, phaseMask, rotation3) VALUES (9100, 9001, 1, -1)", "gameobject", "guid=9100",
     "rotation3"},
    {"spawn.gameobject_phase", K::Spawn, "INSERT INTO gameobject (guid, id, phaseMask) VALUES (9100, 9001, 0)",
     "INSERT INTO gameobject (guid, id, phaseMask) VALUES (9100, 9001, 4)", "gameobject", "guid=9100", "phaseMask"},
    {"spawn.gameobject_no_display", K::Spawn,
     "INSERT INTO gameobject_template (entry, type, displayId) VALUES (9100, 10, 0); INSERT INTO gameobject (guid, id, "
     "phaseMask) VALUES (9100, 9100, 1)",
     "INSERT INTO gameobject_template (entry, type, displayId) VALUES (9100, 6, 0); INSERT INTO gameobject (guid, id, "
     "phaseMask) VALUES (9100, 9100, 1)",
     "gameobject", "guid=9100", "id"},
    // game object templates
    {"gameobject.consumable", K::GameObject,
     "INSERT INTO gameobject_template (entry, type, displayId, data5) VALUES (9100, 10, 1, 2)",
     "INSERT INTO gameobject_template (entry, type, displayId, data3, data5) VALUES (9100, 10, 1, 3000, 1)",
     "gameobject_template", "entry=9100", "data5"},
    {"gameobject.chair_height", K::GameObject,
     "INSERT INTO gameobject_template (entry, type, displayId, data1) VALUES (9100, 7, 1, 3)",
     "INSERT INTO gameobject_template (entry, type, displayId, data1) VALUES (9100, 7, 1, 2)", "gameobject_template",
     "entry=9100", "data1"},
    {"gameobject.no_damage_immune", K::GameObject,
     "INSERT INTO gameobject_template (entry, type, displayId, data3) VALUES (9100, 0, 1, 2)",
     "INSERT INTO gameobject_template (entry, type, displayId, data3) VALUES (9100, 1, 1, 2)", "gameobject_template",
     "entry=9100", "data3"},
    {"gameobject.linked_trap", K::GameObject,
     "INSERT INTO gameobject_template (entry, type, displayId, data7) VALUES (9100, 3, 1, 9001)",
     "INSERT INTO gameobject_template (entry, type, displayId) VALUES (9101, 6, 1); "
     "INSERT INTO gameobject_template (entry, type, displayId, data7) VALUES (9100, 3, 1, 9101)",
     "gameobject_template", "entry=9100", "data7"},
    {"gameobject.page", K::GameObject,
     "INSERT INTO gameobject_template (entry, type, displayId, data7) VALUES (9100, 10, 1, 9199)",
     "INSERT INTO gameobject_template (entry, type, displayId, data7) VALUES (9100, 10, 1, 9001)",
     "gameobject_template", "entry=9100", "data7"},
    // items
    {"item.class", K::Item, "INSERT INTO item_template (entry, class, name) VALUES (9100, 17, 'x')",
     "INSERT INTO item_template (entry, class, name) VALUES (9100, 16, 'x')", "item_template", "entry=9100", "class"},
    {"item.subclass", K::Item, "INSERT INTO item_template (entry, class, subclass, name) VALUES (9100, 9, 11, 'x')",
     "INSERT INTO item_template (entry, class, subclass, name) VALUES (9100, 9, 10, 'x')", "item_template",
     "entry=9100", "subclass"},
    {"item.quality", K::Item, "INSERT INTO item_template (entry, Quality, name) VALUES (9100, 8, 'x')",
     "INSERT INTO item_template (entry, Quality, name) VALUES (9100, 7, 'x')", "item_template", "entry=9100",
     "Quality"},
    {"item.buy_count", K::Item, "INSERT INTO item_template (entry, BuyCount, name) VALUES (9100, 0, 'x')",
     "INSERT INTO item_template (entry, BuyCount, name) VALUES (9100, 1, 'x')", "item_template", "entry=9100",
     "BuyCount"},
    {"item.inventory_type", K::Item, "INSERT INTO item_template (entry, InventoryType, name) VALUES (9100, 29, 'x')",
     "INSERT INTO item_template (entry, InventoryType, name) VALUES (9100, 28, 'x')", "item_template", "entry=9100",
     "InventoryType"},
    {"item.stackable", K::Item, "INSERT INTO item_template (entry, stackable, name) VALUES (9100, 1001, 'x')",
     "INSERT INTO item_template (entry, stackable, name) VALUES (9100, 1000, 'x')", "item_template", "entry=9100",
     "stackable"},
    {"item.container_slots", K::Item, "INSERT INTO item_template (entry, ContainerSlots, name) VALUES (9100, 37, 'x')",
     "INSERT INTO item_template (entry, ContainerSlots, name) VALUES (9100, 36, 'x')", "item_template", "entry=9100",
     "ContainerSlots"},
    {"item.stat_type", K::Item,
     "INSERT INTO item_template (entry, stat_type3, stat_value3, name) VALUES (9100, 49, 5, 'x')",
     "INSERT INTO item_template (entry, stat_type3, stat_value3, name) VALUES (9100, 49, 0, 'x')", "item_template",
     "entry=9100", "stat_type3"},
    {"item.dmg_type", K::Item, "INSERT INTO item_template (entry, dmg_type2, name) VALUES (9100, 7, 'x')",
     "INSERT INTO item_template (entry, dmg_type2, name) VALUES (9100, 6, 'x')", "item_template", "entry=9100",
     "dmg_type2"},
    {"item.page_text", K::Item, "INSERT INTO item_template (entry, PageText, name) VALUES (9100, 9199, 'x')",
     "INSERT INTO item_template (entry, PageText, name) VALUES (9100, 9001, 'x')", "item_template", "entry=9100",
     "PageText"},
    {"item.disenchant", K::Item,
     "INSERT INTO item_template (entry, class, Quality, DisenchantID, RequiredDisenchantSkill, name) VALUES (9100, 2, "
     "1, 5, 1, 'x')",
     "INSERT INTO item_template (entry, class, Quality, DisenchantID, RequiredDisenchantSkill, name) VALUES (9100, 2, "
     "2, 5, 1, 'x')",
     "item_template", "entry=9100", "DisenchantID"},
    {"item.food_type", K::Item, "INSERT INTO item_template (entry, FoodType, name) VALUES (9100, 9, 'x')",
     "INSERT INTO item_template (entry, FoodType, name) VALUES (9100, 8, 'x')", "item_template", "entry=9100",
     "FoodType"},
    {"item.sheath", K::Item, "INSERT INTO item_template (entry, sheath, name) VALUES (9100, 8, 'x')",
     "INSERT INTO item_template (entry, sheath, name) VALUES (9100, 7, 'x')", "item_template", "entry=9100", "sheath"},
    // quests
    {"quest.method", K::Quest, "INSERT INTO quest_template (entry, Method, Title) VALUES (9100, 3, 'x')",
     "INSERT INTO quest_template (entry, Method, Title) VALUES (9100, 2, 'x')", "quest_template", "entry=9100",
     "Method"},
    {"quest.special_flags", K::Quest, "INSERT INTO quest_template (entry, SpecialFlags, Title) VALUES (9100, 4, 'x')",
     "INSERT INTO quest_template (entry, SpecialFlags, Title) VALUES (9100, 3, 'x')", "quest_template", "entry=9100",
     "SpecialFlags"},
    {"quest.item_missing", K::Quest,
     "INSERT INTO quest_template (entry, ReqItemId2, ReqItemCount2, Title) VALUES (9100, 9199, 1, 'x')",
     "INSERT INTO quest_template (entry, ReqItemId2, ReqItemCount2, Title) VALUES (9100, 9001, 1, 'x')",
     "quest_template", "entry=9100", "ReqItemId2"},
    {"quest.item_count", K::Quest,
     "INSERT INTO quest_template (entry, ReqItemId2, ReqItemCount2, Title) VALUES (9100, 9001, 0, 'x')",
     "INSERT INTO quest_template (entry, ReqItemId2, ReqItemCount2, Title) VALUES (9100, 9001, 1, 'x')",
     "quest_template", "entry=9100", "ReqItemCount2"},
    {"quest.objective_missing", K::Quest,
     "INSERT INTO quest_template (entry, ReqCreatureOrGOId1, ReqCreatureOrGOCount1, Title) VALUES (9100, -9199, 1, "
     "'x')",
     "INSERT INTO quest_template (entry, ReqCreatureOrGOId1, ReqCreatureOrGOCount1, Title) VALUES (9100, -9001, 1, "
     "'x')",
     "quest_template", "entry=9100", "ReqCreatureOrGOId1"},
    {"quest.reward_missing", K::Quest,
     "INSERT INTO quest_template (entry, RewItemId4, RewItemCount4, Title) VALUES (9100, 9199, 1, 'x')",
     "INSERT INTO quest_template (entry, RewItemId4, RewItemCount4, Title) VALUES (9100, 9001, 1, 'x')",
     "quest_template", "entry=9100", "RewItemId4"},
    {"quest.chain_missing", K::Quest,
     "INSERT INTO quest_template (entry, PrevQuestId, Title) VALUES (9100, -9199, 'x')",
     "INSERT INTO quest_template (entry, PrevQuestId, Title) VALUES (9100, -9001, 'x')", "quest_template", "entry=9100",
     "PrevQuestId"},
    {"quest.relation_quest", K::Quest, "INSERT INTO creature_questrelation (id, quest) VALUES (9001, 9199)",
     "INSERT INTO creature_questrelation (id, quest) VALUES (9001, 9001)", "creature_questrelation",
     "id=9001, quest=9199", "quest"},
    {"quest.relation_holder", K::Quest, "INSERT INTO gameobject_involvedrelation (id, quest) VALUES (9199, 9001)",
     "INSERT INTO gameobject_involvedrelation (id, quest) VALUES (9001, 9001)", "gameobject_involvedrelation",
     "id=9199, quest=9001", "id"},
    {"quest.relation_flag", K::Quest,
     "INSERT INTO creature_template (entry, modelid_A, npcflag) VALUES (9100, 9001, 1); INSERT INTO "
     "creature_involvedrelation (id, quest) VALUES (9100, 9001)",
     "INSERT INTO creature_template (entry, modelid_A, npcflag) VALUES (9100, 9001, 3); INSERT INTO "
     "creature_involvedrelation (id, quest) VALUES (9100, 9001)",
     "creature_involvedrelation", "id=9100, quest=9001", "id"},
    // EventAI
    {"eventai.event_type", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance) VALUES (9100, 9001, 27, 100)",
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance) VALUES (9100, 9001, 26, 100)",
     "creature_ai_scripts", "id=9100", "event_type"},
    {"eventai.creature", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance) VALUES (9100, 9199, 4, 100)",
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance) VALUES (9100, 9001, 4, 100)",
     "creature_ai_scripts", "id=9100", "creature_id"},
    {"eventai.chance", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance) VALUES (9100, 9001, 4, 101)",
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance) VALUES (9100, 9001, 4, 100)",
     "creature_ai_scripts", "id=9100", "event_chance"},
    {"eventai.event_repeat", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, event_param1, event_param2) VALUES "
     "(9100, 9001, 0, 100, 5000, 4999)",
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, event_param1, event_param2) VALUES "
     "(9100, 9001, 0, 100, 5000, 5000)",
     "creature_ai_scripts", "id=9100", "event_param2"},
    {"eventai.event_percent", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, event_param1, event_param2) VALUES "
     "(9100, 9001, 2, 100, 20, 20)",
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, event_param1, event_param2) VALUES "
     "(9100, 9001, 2, 100, 21, 20)",
     "creature_ai_scripts", "id=9100", "event_param1"},
    {"eventai.event_flags", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, event_flags) VALUES (9100, 9001, 6, "
     "100, 1)",
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, event_flags) VALUES (9100, 9001, 6, "
     "100, 2)",
     "creature_ai_scripts", "id=9100", "event_flags"},
    {"eventai.action_type", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action2_type) VALUES (9100, 9001, 4, "
     "100, 43)",
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action2_type) VALUES (9100, 9001, 4, "
     "100, 42)",
     "creature_ai_scripts", "id=9100", "action2_type"},
    {"eventai.action_text", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action1_type, action1_param2) VALUES "
     "(9100, 9001, 4, 100, 1, -9100)",
     "INSERT INTO creature_ai_texts (entry, content_default) VALUES (-9100, 'x'); "
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action1_type, action1_param2) VALUES "
     "(9100, 9001, 4, 100, 1, -9100)",
     "creature_ai_scripts", "id=9100", "action1_param2"},
    {"eventai.action_target", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action3_type, action3_param1, "
     "action3_param2) VALUES (9100, 9001, 4, 100, 12, 9001, 13)",
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action3_type, action3_param1, "
     "action3_param2) VALUES (9100, 9001, 4, 100, 12, 9001, 12)",
     "creature_ai_scripts", "id=9100", "action3_param2"},
    {"eventai.action_creature", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action1_type, action1_param1) VALUES "
     "(9100, 9001, 4, 100, 36, 9199)",
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action1_type, action1_param1) VALUES "
     "(9100, 9001, 4, 100, 36, 9001)",
     "creature_ai_scripts", "id=9100", "action1_param1"},
    {"eventai.action_phase", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action1_type, action1_param1) VALUES "
     "(9100, 9001, 4, 100, 22, 32)",
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action1_type, action1_param1) VALUES "
     "(9100, 9001, 4, 100, 22, 31)",
     "creature_ai_scripts", "id=9100", "action1_param1"},
    {"eventai.action_quest", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action1_type, action1_param1) VALUES "
     "(9100, 9001, 6, 100, 26, 9001)",
     "UPDATE quest_template SET SpecialFlags = 2 WHERE entry = 9001; "
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action1_type, action1_param1) VALUES "
     "(9100, 9001, 6, 100, 26, 9001)",
     "creature_ai_scripts", "id=9100", "action1_param1"},
    {"eventai.action_summon", K::EventAI,
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action1_type, action1_param1, "
     "action1_param3) VALUES (9100, 9001, 4, 100, 32, 9001, 9100)",
     "INSERT INTO creature_ai_summons (id, position_x, position_y, position_z, orientation, spawntimesecs, comment) "
     "VALUES (9100, 0, 0, 0, 0, 0, 'x'); "
     "INSERT INTO creature_ai_scripts (id, creature_id, event_type, event_chance, action1_type, action1_param1, "
     "action1_param3) VALUES (9100, 9001, 4, 100, 32, 9001, 9100)",
     "creature_ai_scripts", "id=9100", "action1_param3"},
    // loot
    {"loot.item", K::Loot, "INSERT INTO item_loot_template (entry, item) VALUES (9001, 9199)",
     "INSERT INTO item_loot_template (entry, item) VALUES (9001, 9001)", "item_loot_template", "entry=9001, item=9199",
     "item"},
    {"loot.mincount", K::Loot, "INSERT INTO item_loot_template (entry, item, mincountOrRef) VALUES (9001, 9001, 0)",
     "INSERT INTO item_loot_template (entry, item, mincountOrRef) VALUES (9001, 9001, 1)", "item_loot_template",
     "entry=9001, item=9001", "mincountOrRef"},
    {"loot.maxcount", K::Loot,
     "INSERT INTO item_loot_template (entry, item, mincountOrRef, maxcount) VALUES (9001, 9001, 3, 2)",
     "INSERT INTO item_loot_template (entry, item, mincountOrRef, maxcount) VALUES (9001, 9001, 3, 3)",
     "item_loot_template", "entry=9001, item=9001", "maxcount"},
    {"loot.group", K::Loot, "INSERT INTO item_loot_template (entry, item, groupid) VALUES (9001, 9001, 128)",
     "INSERT INTO item_loot_template (entry, item, groupid) VALUES (9001, 9001, 127)", "item_loot_template",
     "entry=9001, item=9001", "groupid"},
    {"loot.equal_chance_ungrouped", K::Loot,
     "INSERT INTO item_loot_template (entry, item, ChanceOrQuestChance, groupid) VALUES (9001, 9001, 0, 0)",
     "INSERT INTO item_loot_template (entry, item, ChanceOrQuestChance, groupid) VALUES (9001, 9001, 0, 1)",
     "item_loot_template", "entry=9001, item=9001", "ChanceOrQuestChance"},
    {"loot.low_chance", K::Loot,
     "INSERT INTO item_loot_template (entry, item, ChanceOrQuestChance) VALUES (9001, 9001, 0.0000005)",
     "INSERT INTO item_loot_template (entry, item, ChanceOrQuestChance) VALUES (9001, 9001, 0.000002)",
     "item_loot_template", "entry=9001, item=9001", "ChanceOrQuestChance"},
    {"loot.reference_missing", K::Loot,
     "INSERT INTO item_loot_template (entry, item, mincountOrRef) VALUES (9001, 0, -9100)",
     "INSERT INTO item_loot_template (entry, item, mincountOrRef) VALUES (9001, 0, -9100); INSERT INTO "
     "reference_loot_template (entry, item) VALUES (9100, 9001)",
     "item_loot_template", "entry=9001, item=0", "mincountOrRef"},
    {"loot.reference_zero_chance", K::Loot,
     "INSERT INTO reference_loot_template (entry, item) VALUES (9100, 9001); INSERT INTO item_loot_template (entry, "
     "item, ChanceOrQuestChance, mincountOrRef) VALUES (9001, 0, 0, -9100)",
     "INSERT INTO reference_loot_template (entry, item) VALUES (9100, 9001); INSERT INTO item_loot_template (entry, "
     "item, ChanceOrQuestChance, mincountOrRef) VALUES (9001, 0, 1, -9100)",
     "item_loot_template", "entry=9001, item=0", "ChanceOrQuestChance"},
    {"loot.group_chance", K::Loot,
     "INSERT INTO item_loot_template (entry, item, ChanceOrQuestChance, groupid) VALUES (9001, 9001, 60, 1), (9001, "
     "9002, 41.5, 1);"
     "INSERT INTO item_template (entry, name) VALUES (9002, 'y')",
     "INSERT INTO item_loot_template (entry, item, ChanceOrQuestChance, groupid) VALUES (9001, 9001, 60, 1), (9001, "
     "9002, 41.5, 2);"
     "INSERT INTO item_template (entry, name) VALUES (9002, 'y')",
     "item_loot_template", "entry=9001, item=9001", "ChanceOrQuestChance"},
    {"loot.entry_missing", K::Loot, "UPDATE creature_template SET lootid = 9100 WHERE entry = 9001",
     "UPDATE creature_template SET lootid = 9100 WHERE entry = 9001; INSERT INTO creature_loot_template (entry, item) "
     "VALUES (9100, 9001)",
     "creature_template", "entry=9001", "lootid"},
    {"loot.entry_unused", K::Loot, "INSERT INTO skinning_loot_template (entry, item) VALUES (9100, 9001)",
     "UPDATE creature_template SET skinloot = 9100 WHERE entry = 9001; INSERT INTO skinning_loot_template (entry, "
     "item) VALUES (9100, 9001)",
     "skinning_loot_template", "entry=9100", "entry"},
    // vendors and trainers
    {"vendor.creature", K::Vendor, "INSERT INTO npc_vendor (entry, item) VALUES (9199, 9001)",
     "INSERT INTO npc_vendor (entry, item) VALUES (9001, 9001)", "npc_vendor", "entry=9199, item=9001, ExtendedCost=0",
     "entry"},
    {"vendor.flag", K::Vendor,
     "UPDATE creature_template SET npcflag = 0x12 WHERE entry = 9001; INSERT INTO npc_vendor (entry, item) VALUES "
     "(9001, 9001)",
     "INSERT INTO npc_vendor (entry, item) VALUES (9001, 9001)", "npc_vendor", "entry=9001, item=9001, ExtendedCost=0",
     "entry"},
    {"vendor.item", K::Vendor, "INSERT INTO npc_vendor (entry, item) VALUES (9001, 9199)",
     "INSERT INTO npc_vendor (entry, item) VALUES (9001, 9001)", "npc_vendor", "entry=9001, item=9199, ExtendedCost=0",
     "item"},
    {"vendor.restock", K::Vendor, "INSERT INTO npc_vendor (entry, item, maxcount, incrtime) VALUES (9001, 9001, 0, 60)",
     "INSERT INTO npc_vendor (entry, item, maxcount, incrtime) VALUES (9001, 9001, 1, 60)", "npc_vendor",
     "entry=9001, item=9001, ExtendedCost=0", "maxcount"},
    {"trainer.creature", K::Trainer, "INSERT INTO npc_trainer (entry, spell) VALUES (9199, 133)",
     "INSERT INTO npc_trainer (entry, spell) VALUES (9001, 133)", "npc_trainer", "entry=9199, spell=133", "entry"},
    {"trainer.flag", K::Trainer,
     "UPDATE creature_template SET npcflag = 0x82 WHERE entry = 9001; INSERT INTO npc_trainer (entry, spell) VALUES "
     "(9001, 133)",
     "INSERT INTO npc_trainer (entry, spell) VALUES (9001, 133)", "npc_trainer", "entry=9001, spell=133", "entry"},
    // page texts and game events
    {"pagetext.next_page", K::PageText, "INSERT INTO page_text (entry, text, next_page) VALUES (9100, 'x', 9199)",
     "INSERT INTO page_text (entry, text, next_page) VALUES (9100, 'x', 9001)", "page_text", "entry=9100", "next_page"},
    {"pagetext.loop", K::PageText,
     "INSERT INTO page_text (entry, text, next_page) VALUES (9100, 'x', 9101), (9101, 'y', 9102), (9102, 'z', 9100)",
     "INSERT INTO page_text (entry, text, next_page) VALUES (9100, 'x', 9101), (9101, 'y', 9102), (9102, 'z', 9001)",
     "page_text", "entry=9102", "next_page"},
    {"gameevent.length", K::GameEvent,
     "INSERT INTO game_event (entry, start_time, end_time, length) VALUES (90, '2010-01-01', '2011-01-01', 0)",
     "INSERT INTO game_event (entry, start_time, end_time, length) VALUES (90, '2010-01-01', '2011-01-01', 1)",
     "game_event", "entry=90", "length"},
    {"gameevent.spawn_event", K::GameEvent,
     "INSERT INTO game_event (entry, start_time, end_time, length) VALUES (90, '2010-01-01', '2011-01-01', 5); INSERT "
     "INTO game_event_creature (guid, event) VALUES (9100, -91)",
     "INSERT INTO game_event (entry, start_time, end_time, length) VALUES (90, '2010-01-01', '2011-01-01', 5); INSERT "
     "INTO game_event_creature (guid, event) VALUES (9100, -90)",
     "game_event_creature", "guid=9100", "event"},
};

// True when at least one finding matches rule, table, key and column exactly. The message is not
// compared. An empty findings list gives false.
bool hasFinding(const CheckResult& r, const QString& rule, const QString& table, const QString& key,
                const QString& column)
{
    // Findings are scanned in order and the first match ends the search, so duplicate findings do
    // not matter.
    for (const Finding& f : r.findings)
        if (f.rule == rule && f.table == table && f.key == key && f.column == column)
            return true;
    return false;
}

// Looser than hasFinding: table and column are ignored. A good row therefore passes only if the
// rule reports nothing on that key in any table or column.
bool hasRuleOn(const CheckResult& r, const QString& rule, const QString& key)
{
    for (const Finding& f : r.findings)
        if (f.rule == rule && f.key == key)
            return true;
    return false;
}

// Formats each finding as "rule table key column", one string per finding. The tests use it only
// as failure output, so a failed expectation shows what the run found instead.
QStringList describe(const CheckResult& r)
{
    QStringList out;
    // The fields are joined with single spaces and nothing else, so a key that contains ", " still
    // prints on one line.
    for (const Finding& f : r.findings)
        out << f.rule + QLatin1Char(' ') + f.table + QLatin1Char(' ') + f.key + QLatin1Char(' ') + f.column;
    return out;
}

// Fixture for the rule-table tests. One scratch copy of the world database is shared by every test
// in the suite. setUpRows resets the rows before each case, and `touched` carries the set of
// written tables from one call to the next, so a table that any earlier call wrote is emptied
// again.
class WorldCheck : public ::testing::Test {
protected:
    // Runs once before the suite. The application is created first, then the scratch database is
    // built from test::worldDb(). All tests in the suite see the same database object.
    static void SetUpTestSuite()
    {
        app();
        // Held in a static pointer rather than per test, so each case pays only for a few DELETEs
        // and INSERTs, not for a new database.
        db = new ScratchDatabase(test::worldDb());
    }
    static void TearDownTestSuite()
    {
        // Deleting the ScratchDatabase ends its use for the suite.
        delete db;
        // Reset so the static does not keep a pointer to the freed object if setup runs again.
        db = nullptr;
    }
    // Empties every table the statements write, then writes the base rows and `sql`.
    void setUpRows(const QString& sql)
    {
        // Captures the table name after INTO or UPDATE, with or without backticks. "UPDATE
        // creature_template SET minhealth = 100" yields creature_template. A table named only
        // after FROM or in a DELETE is not seen, so case statements must write through INSERT or
        // UPDATE. The pattern is static so it compiles once.
        static const QRegularExpression tableOf(QStringLiteral("(?:INTO|UPDATE)\\s+`?(\\w+)`?"));
        // A set, so a table named by both the base rows and the case, such as creature_template,
        // is emptied once.
        QSet<QString> tables;
        // The base tables are always cleared. Without this, the base INSERTs would collide on
        // their keys with the rows of the previous call.
        for (const char* s : kBase)
            for (auto m = tableOf.globalMatch(QLatin1String(s)); m.hasNext();)
                tables.insert(m.next().captured(1));
        // The whole string is matched before it is split, so every statement's table counts,
        // including tables after the first ';'.
        for (auto m = tableOf.globalMatch(sql); m.hasNext();)
            tables.insert(m.next().captured(1));
        // Tables written by earlier calls are emptied too. After creature.equipment_id's good rows
        // add creature_equip_template 9100, the next case never names that table, yet the stale
        // row would still satisfy or trip its rules.
        for (const QString& t : std::as_const(touched))
            tables.insert(t);
        // Removes all rows, not just the 9001/9100 ids, so every table a case has touched starts
        // empty for the rest of the suite.
        for (const QString& t : std::as_const(tables))
            db->conn().exec(QStringLiteral("DELETE FROM `%1`").arg(t));
        // `tables` already contains the old `touched`, so this assignment only grows the set. Once
        // a table has been written, every later call clears it.
        touched = tables;
        // The base rows go in before the case statements, so case UPDATEs such as `SET lootid =
        // 9100 WHERE entry = 9001` find their row.
        for (const char* s : kBase)
            db->conn().exec(QLatin1String(s));
        // Splitting at ';' means no statement may hold a ';' inside a string literal.
        // SkipEmptyParts drops the piece after a trailing ';' and makes an empty `sql` (QString())
        // write only the base rows. trimmed() strips the space after "; ".
        for (const QString& statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            db->conn().exec(statement.trimmed());
    }
    // `inline static` lets the fixture keep its shared state without a separate out-of-class
    // definition.
    static inline ScratchDatabase* db = nullptr;
    // The tables written since the suite began. Only setUpRows reads or writes it.
    static inline QSet<QString> touched;
};

} // namespace

// For each case, the bad rows must produce the exact finding, and then the good rows, written
// after a fresh reset, must produce no finding of that rule on the key. A last pass checks that
// the base rows alone break no rule with any kind enabled.
TEST_F(WorldCheck, EachRuleFindsItsRowAndPassesTheNearestGoodOne)
{
    // Distinct rule ids. A rule listed in two cases counts once toward the minimum checked at the
    // end.
    QSet<QString> covered;
    for (const Case& c : kCases) {
        // Attaches the rule id to every failure in this iteration, so a failing case names its
        // rule.
        SCOPED_TRACE(c.rule);
        setUpRows(QLatin1String(c.bad));
        // The empty folder argument means no client data files, so rules that need them are
        // skipped, and the case table only covers rules the database alone decides.
        const CheckResult bad = checkWorld(db->conn(), {c.kind}, QString());
        // On failure, prints every finding of the run one per line. That output shows, for
        // instance, whether the rule fired under a different key format.
        EXPECT_TRUE(hasFinding(bad, QLatin1String(c.rule), QLatin1String(c.table), QLatin1String(c.key),
                               QLatin1String(c.column)))
            << describe(bad).join(QLatin1Char('\n')).toStdString();
        // Running setUpRows again empties every table the bad rows wrote, because they are now in
        // `touched`. The good run therefore never sees leftover bad rows.
        setUpRows(QLatin1String(c.good));
        const CheckResult good = checkWorld(db->conn(), {c.kind}, QString());
        // Uses the looser hasRuleOn: a good row that the rule still reports under another column
        // or table fails here too.
        EXPECT_FALSE(hasRuleOn(good, QLatin1String(c.rule), QLatin1String(c.key)))
            << describe(good).join(QLatin1Char('\n')).toStdString();
        covered.insert(QLatin1String(c.rule));
        // An ASSERT, so the first rule id unknown to ruleById ends the whole test and the
        // remaining cases do not run.
        ASSERT_NE(ruleById(QLatin1String(c.rule)), nullptr);
    }
    // The base rows themselves break nothing the database alone decides.
    setUpRows(QString());
    // Runs every check kind on the base rows alone. Only findings whose key contains "9001" count,
    // so findings on other keys do not fail this check. Any key with those digits, such as a
    // composite "entry=9001, item=9001", counts.
    QStringList baseFindings;
    for (const Finding& f : checkWorld(db->conn(), allCheckKinds(), QString()).findings)
        if (f.key.contains(QLatin1String("9001")))
            baseFindings << f.rule + QLatin1Char(' ') + f.key;
    EXPECT_TRUE(baseFindings.isEmpty()) << baseFindings.join(QLatin1Char('\n')).toStdString();
    // A floor on the number of distinct rules the table exercises.
    EXPECT_GE(covered.size(), 80);
}

// Uses rules that need client data files. Trainer 9001 teaches spells 133 and 134, and creature
// 9100 has faction_A 35 and faction_H 36. Each rule is run once without a folder and once with a
// folder whose files know only 133 and 35.
TEST_F(WorldCheck, ClientDataRulesRunWithTheirFilesAndAreSkippedWithout)
{
    setUpRows(QStringLiteral(
        "INSERT INTO npc_trainer (entry, spell) VALUES (9001, 133), (9001, 134);"
        "INSERT INTO creature_template (entry, modelid_A, unit_class, InhabitType, faction_A, faction_H) "
        "VALUES (9100, 9001, 1, 3, 35, 36)"));
    // Without a folder: skipped, and said so in one line.
    CheckResult none = checkWorld(db->conn(), {CheckKind::Trainer, CheckKind::Creature}, QString());
    // A skipped rule is listed in skippedRules and gets no entry at all in counts, not a count of
    // zero.
    EXPECT_TRUE(none.skippedRules.contains(QStringLiteral("trainer.spell")));
    EXPECT_FALSE(none.counts.contains(QStringLiteral("trainer.spell")));
    // With an empty argument, skippedLine gives a single line that starts with "Skipped ". The
    // next check rejects any embedded newline.
    EXPECT_TRUE(none.skippedLine(QString()).startsWith(QStringLiteral("Skipped ")))
        << none.skippedLine(QString()).toStdString();
    EXPECT_FALSE(none.skippedLine(QString()).contains(QLatin1Char('\n')));

    // With Spell.dbc and FactionTemplate.dbc: spell 134 and faction 36 are unknown.
    QTemporaryDir dir;
    // Each pair is a DBC file's base name and the only id that file will contain. 134 and 36 are
    // then unknown ids and 133 and 35 are known ones.
    const std::pair<const char*, quint32> files[] = {{"Spell", 133}, {"FactionTemplate", 35}};
    for (const auto& [name, id] : files) {
        // A fresh builder per file. The single record gets the id in field 0.
        lookup::DBCBuilder b(1);
        b.setUInt(b.addRecord(), 0, id);
        // Writes <name>.dbc into the temporary folder. The ASSERT stops the test if a file cannot
        // be written, since the later checks would be meaningless.
        ASSERT_TRUE(b.write(dir.filePath(QLatin1String(name) + QStringLiteral(".dbc"))));
    }
    // Same kinds as before, but now with the folder. The result must come from the files rather
    // than from the database alone.
    CheckResult with = checkWorld(db->conn(), {CheckKind::Trainer, CheckKind::Creature}, dir.path());
    // Only the unknown spell row is reported, with its composite key.
    EXPECT_TRUE(hasFinding(with, QStringLiteral("trainer.spell"), QStringLiteral("npc_trainer"),
                           QStringLiteral("entry=9001, spell=134"), QStringLiteral("spell")));
    // The known spell 133 on the same trainer must stay clean, so the rule really looks the id up
    // and does not flag every trainer row.
    EXPECT_FALSE(hasRuleOn(with, QStringLiteral("trainer.spell"), QStringLiteral("entry=9001, spell=133")));
    // Faction 36 is in faction_H and is unknown, so the finding must name that column. The next
    // check requires faction_A, holding the known 35, to stay silent.
    EXPECT_TRUE(hasFinding(with, QStringLiteral("creature.faction"), QStringLiteral("creature_template"),
                           QStringLiteral("entry=9100"), QStringLiteral("faction_H")));
    EXPECT_FALSE(hasFinding(with, QStringLiteral("creature.faction"), QStringLiteral("creature_template"),
                            QStringLiteral("entry=9100"), QStringLiteral("faction_A")));
    // Once the files are present, the rule leaves the skipped list.
    EXPECT_FALSE(with.skippedRules.contains(QStringLiteral("trainer.spell")));
}

// The stop flag is already set before the call. The run must report that it stopped, and the test
// does not check how many findings it produced.
TEST_F(WorldCheck, StopEndsTheRunAtOnce)
{
    setUpRows(QString());
    // std::atomic because checkWorld reads it through a pointer. Setting it true before the call
    // is the case where stopping must happen at the first check.
    std::atomic<bool> stop{true};
    const CheckResult r = checkWorld(db->conn(), allCheckKinds(), QString(), {}, &stop);
    EXPECT_TRUE(r.stopped);
}

// The generated world carries one deliberate fault of each kind (tools/worldgen/faults.cpp);
// each is found, and the world's other records give nothing but the findings of the rows
// the generator makes odd on purpose (column extremes, the EventAI rows of every type).
TEST(GeneratedWorldCheck, FindsEveryDeliberateFaultAndNothingOnCleanRecords)
{
    // This test is not in the fixture, so it creates the application itself.
    app();
    // Connects straight to the generated world database, not to a scratch copy. The test only
    // reads it.
    auto conn = test::connect(test::genWorldDb());
    const CheckResult r = checkWorld(*conn, allCheckKinds(), QString());
    // The entry and guid of the fault records. It is joined into most expected keys as
    // "entry=880001" or "guid=880001".
    const QString f = QStringLiteral("880001");
    // The highest quest entry below the fault range. It fills the quest part of the
    // gameobject_questrelation fault's key.
    const QString quest =
        test::scalar(*conn, QStringLiteral("SELECT MAX(entry) FROM quest_template WHERE entry < 880001"));
    // The highest game_event entry, used as the key of the gameevent.length fault.
    const QString event = test::scalar(*conn, QStringLiteral("SELECT MAX(entry) FROM game_event"));
    // One expected fault: the four fields hasFinding compares.
    struct Expected {
        QString rule, table, key, column;
    };
    // Where the faulty value is not fixed, the key is read back from the world. The loot item is
    // the 880001 row with a zero chance, and the vendor item is 880001's only npc_vendor row. The
    // page loop is expected on entry 880002, not 880001.
    const QList<Expected> faults = {
        {"creature.movement_type", "creature_template", "entry=" + f, "MovementType"},
        {"spawn.creature_phase", "creature", "guid=" + f, "phaseMask"},
        {"loot.equal_chance_ungrouped", "creature_loot_template",
         "entry=" + f + ", item="
             + test::scalar(*conn,
                            "SELECT item FROM creature_loot_template WHERE entry = 880001 AND ChanceOrQuestChance = 0"),
         "ChanceOrQuestChance"},
        {"vendor.restock", "npc_vendor",
         "entry=" + f + ", item=" + test::scalar(*conn, "SELECT item FROM npc_vendor WHERE entry = 880001")
             + ", ExtendedCost=0",
         "incrtime"},
        {"trainer.flag", "npc_trainer", "entry=" + f + ", spell=133", "entry"},
        {"eventai.chance", "creature_ai_scripts", "id=" + f, "event_chance"},
        {"gameobject.chair_height", "gameobject_template", "entry=" + f, "data1"},
        {"quest.relation_flag", "gameobject_questrelation", "id=" + f + ", quest=" + quest, "id"},
        {"item.quality", "item_template", "entry=" + f, "Quality"},
        {"pagetext.loop", "page_text", "entry=880002", "next_page"},
        {"gameevent.length", "game_event", "entry=" + event, "length"},
    };
    // Kind names of the rules behind the listed faults. Comparing the set size with
    // allCheckKinds() requires the list to cover every kind, assuming the names are distinct.
    QSet<QString> kindsFaulted;
    for (const Expected& e : faults) {
        EXPECT_TRUE(hasFinding(r, e.rule, e.table, e.key, e.column))
            << e.rule.toStdString() << " " << e.key.toStdString();
        // Maps each rule id back to its kind through ruleById, so the list cannot claim a kind its
        // rule does not belong to.
        kindsFaulted.insert(checkKindName(ruleById(e.rule)->kind));
    }
    // If a new check kind is added, this fails until a fault of that kind is listed above.
    EXPECT_EQ(kindsFaulted.size(), allCheckKinds().size());

    // What else is found must be on the generator's odd rows.
    const QSet<QString> everyType = [&] {
        // Keys of the EventAI rows whose comment contains " - event type ", written as "id=<n>" to
        // match Finding::key directly.
        QSet<QString> ids;
        // Queries the same connection the check used, so the ids match the rows that were checked.
        db::Query q(*conn, QStringLiteral("SELECT id FROM creature_ai_scripts WHERE comment LIKE '% - event type %'"));
        while (q.next())
            ids.insert(QStringLiteral("id=") + q.text(0));
        return ids;
    }();
    // The lowest creature entry from 100000 up. Findings on it, on composite keys starting with
    // it, or with "Entry: <it>" in the message are treated as expected.
    const QString extremeCreature =
        test::scalar(*conn, QStringLiteral("SELECT MIN(entry) FROM creature_template WHERE entry >= 100000"));
    // the quest of column extremes (every flag column at its top)
    const QString extremeQuest =
        test::scalar(*conn, QStringLiteral("SELECT MIN(entry) FROM quest_template WHERE SpecialFlags = 255"));
    // The spawn whose rotation3 exceeds 1. It is matched through the message text "Entry: <id>"
    // rather than through the key.
    const QString extremeObject = test::scalar(*conn, QStringLiteral("SELECT id FROM gameobject WHERE rotation3 > 1"));
    QStringList unexpected;
    // Each finding either matches a listed fault on rule and key (table and column are not
    // needed), or falls under one of the odd-row patterns. Anything else is collected and fails
    // the test at the end.
    for (const Finding& x : r.findings) {
        bool deliberate = false;
        // Keeps scanning after a match. The OR makes the result true once any fault matches.
        for (const Expected& e : faults)
            deliberate = deliberate || (x.rule == e.rule && x.key == e.key);
        // The prefix tests match composite keys. "entry=<extreme>," covers loot or vendor rows of
        // that creature, and "entry=88000" covers entries 880001 to 880009, such as
        // "entry=880002". It does not cover 880010 or guid keys, which pass only through the
        // deliberate list.
        const bool odd = (x.table == QLatin1String("creature_ai_scripts") && everyType.contains(x.key))
            || x.key.contains(QLatin1String("16777215"))          // the item of column extremes
            || x.key == QLatin1String("entry=") + extremeCreature // the creature of column extremes
            || x.key.startsWith(QLatin1String("entry=") + extremeCreature + QLatin1Char(','))
            || x.message.contains(QLatin1String("Entry: ") + extremeObject)
            || (x.table == QLatin1String("game_event")
                && x.key == QLatin1String("entry=1")) // the event of extreme times
            || (x.table == QLatin1String("quest_template") && x.key == QLatin1String("entry=") + extremeQuest)
            // references are drawn at random: a few stay unused, which the server only warns about
            || (x.rule == QLatin1String("loot.entry_unused") && x.table == QLatin1String("reference_loot_template"))
            || x.message.contains(QLatin1String("Entry: ") + extremeCreature)
            || x.key.startsWith(QLatin1String("entry=88000")); // the fault records' own
        // A finding that is neither deliberate nor odd is kept with its message, so the failure
        // text explains why it was raised.
        if (!deliberate && !odd)
            unexpected << x.rule + QLatin1Char(' ') + x.table + QLatin1Char(' ') + x.key + QStringLiteral(": ")
                    + x.message;
    }
    // The fault list and the odd-row patterns together must explain every finding the run
    // produced.
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char('\n')).toStdString();
}

// orvane-cli check: exit status 0 clean, 1 errors, 2 bad usage; text and JSON output.
TEST(WorldCheckCli, ExitStatusAndFormats)
{
    // Runs the command-line tool as a separate process, so the application object is needed only
    // for applicationDirPath().
    app();
    // Connection settings of the test server. Host, port and user go on the tool's command line,
    // and the password goes into the environment.
    const db::ConnectParams p = test::serverParams();
    // Starts orvane-cli from the test binary's directory with the connection flags, then "check",
    // then `args`. It returns the exit code and, when `out` is given, stores standard output.
    // Standard error is not read.
    auto run = [&](const QString& database, QStringList args, QString* out = nullptr) {
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Passing the password through ORVANE_DB_PASSWORD keeps it off the argument list.
        env.insert(QStringLiteral("ORVANE_DB_PASSWORD"), p.password);
        QTemporaryDir config;
        // Points XDG_CONFIG_HOME at an empty temporary folder for each run, so any settings the
        // tool looks up there start empty and are removed when the lambda returns.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        proc.setProcessEnvironment(env);
        proc.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvane-cli"),
                   QStringList{QStringLiteral("--host"), p.host, QStringLiteral("--port"), QString::number(p.port),
                               QStringLiteral("--user"), p.user, QStringLiteral("--database"), database,
                               QStringLiteral("check")}
                       + args);
        // Waits up to 120000 ms, that is two minutes. The process and the config folder live on
        // the lambda's stack until then.
        EXPECT_TRUE(proc.waitForFinished(120000));
        // Read only after the process has finished, so all of its output is taken in one call.
        if (out)
            *out = QString::fromUtf8(proc.readAllStandardOutput());
        return proc.exitCode();
    };
    // A fresh scratch copy of the world database, separate from the fixture's, because this test
    // is not part of that fixture.
    ScratchDatabase clean(test::worldDb());
    QString text;
    // Kinds are given as one comma-separated value. A clean run must exit 0, and the captured text
    // is printed if it does not.
    EXPECT_EQ(run(clean.name(), {QStringLiteral("--kind"), QStringLiteral("pagetext,vendor")}, &text), 0)
        << text.toStdString();
    // The text format must state the error count, here "0 errors".
    EXPECT_TRUE(text.contains(QStringLiteral("0 errors"))) << text.toStdString();
    // An unknown kind and an unknown format must both give exit status 2, the bad-usage status,
    // before any check result matters.
    EXPECT_EQ(run(clean.name(), {QStringLiteral("--kind"), QStringLiteral("monster")}), 2);
    EXPECT_EQ(run(clean.name(), {QStringLiteral("--format"), QStringLiteral("xml")}), 2);

    QString json;
    // The generated world carries the page loop fault, so checking only page texts must exit 1 and
    // write JSON to standard output.
    EXPECT_EQ(
        run(test::genWorldDb(),
            {QStringLiteral("--kind"), QStringLiteral("pagetext"), QStringLiteral("--format"), QStringLiteral("json")},
            &json),
        1);
    // QJsonDocument::fromJson gives a null document on a parse error, and object() on it is empty.
    // The ASSERT then stops the test and shows the raw output.
    const QJsonObject doc = QJsonDocument::fromJson(json.toUtf8()).object();
    ASSERT_FALSE(doc.isEmpty()) << json.toStdString();
    // "counts" maps rule ids to the number of findings. The page text kind must report exactly one
    // loop.
    EXPECT_EQ(doc.value(QStringLiteral("counts")).toObject().value(QStringLiteral("pagetext.loop")).toInt(), 1);
    const QJsonArray findings = doc.value(QStringLiteral("findings")).toArray();
    ASSERT_FALSE(findings.isEmpty());
    // Only the first finding in array order is checked. With the pagetext kind alone it is the
    // loop on page_text.next_page, and its message must say "circular reference".
    const QJsonObject first = findings.first().toObject();
    EXPECT_EQ(first.value(QStringLiteral("table")).toString(), QStringLiteral("page_text"));
    EXPECT_EQ(first.value(QStringLiteral("column")).toString(), QStringLiteral("next_page"));
    EXPECT_TRUE(first.value(QStringLiteral("message")).toString().contains(QStringLiteral("circular reference")));
}
