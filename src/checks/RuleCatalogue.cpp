// Every rule of the world checker, with the server function it mirrors and the client data file
// it needs. The rule functions (the *Rules.cpp files) report under these ids.
#include "checks/Rule.h"
#include <QHash>

namespace orv::checks {

namespace {
// E and W only shorten the severity column of the table below. Error is the default; the entries
// marked W are item.reputation_useless, item.stat_type_deprecated, eventai.event_flags,
// loot.reference_quest_chance and loot.entry_unused. A rule's severity is changed by switching its
// letter here and nowhere else.
constexpr Severity E = Severity::Error;
// Severity has just these two values in the table, so every entry's severity is either Error or
// Warning, and code reading the catalogue meets no third kind.
constexpr Severity W = Severity::Warning;
using K = CheckKind;

// Each row gives id, kind, severity, server function, client file and summary in the order of
// Rule's fields. The group comments match the CheckKind of their rows, so ruleCatalogue yields
// rules kind by kind in this order. The array has static storage, so pointers to its rows stay
// valid for the whole run. Ids must be unique: a second row with an existing id replaces the first
// in ruleById's hash while ruleCatalogue still lists both. The rule functions report under these
// ids, so renaming an id here without renaming it where it is reported makes ruleById return
// nullptr for the reported id.
const Rule kRules[] = {
    // creature templates
    {"creature.difficulty_entry", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", nullptr, "difficulty_entry_N names no template"},
    {"creature.faction", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", "FactionTemplate", "faction_A/faction_H not a faction template"},
    {"creature.model_display", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", "CreatureDisplayInfo", "modelid_* not a display id"},
    {"creature.model_info", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", nullptr, "modelid_* without a creature_model_info row"},
    {"creature.no_model", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", nullptr, "no usable model at all"},
    {"creature.kill_credit", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", nullptr, "KillCreditN names no template"},
    {"creature.unit_class", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", nullptr, "unit_class not 1, 2, 4 or 8"},
    {"creature.dmgschool", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", nullptr, "dmgschool not a spell school"},
    {"creature.npcflag_spellclick", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", nullptr, "npcflag has the spell click flag the server sets itself"},
    {"creature.trainer_type", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", nullptr, "trainer with trainer_type above 3"},
    {"creature.type", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", "CreatureType", "type not a creature type"},
    {"creature.family", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", "CreatureFamily", "family not a creature family"},
    {"creature.inhabit_type", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", nullptr, "InhabitType not 1..7"},
    {"creature.pet_spell_data", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", "CreatureSpellData", "PetSpellDataId unknown"},
    {"creature.spell", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", "Spell", "spellN not a spell"},
    {"creature.movement_type", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", nullptr, "MovementType above 2"},
    {"creature.equipment_id", K::Creature, E, "ObjectMgr::LoadCreatureTemplates", nullptr, "equipment_id not in creature_equip_template"},
    {"model.display", K::Creature, E, "ObjectMgr::LoadCreatureModelInfo", "CreatureDisplayInfo", "modelid not a display id"},
    {"model.gender", K::Creature, E, "ObjectMgr::LoadCreatureModelInfo", nullptr, "gender above 2"},
    {"model.other_gender", K::Creature, E, "ObjectMgr::LoadCreatureModelInfo", "CreatureDisplayInfo", "modelid_other_gender not a display id"},
    {"equipment.item", K::Creature, E, "ObjectMgr::LoadEquipmentTemplates", "Item", "equipentryN not a client item"},
    {"addon.template_missing", K::Creature, E, "ObjectMgr::LoadCreatureAddons", nullptr, "template addon of no template"},
    {"addon.auras_format", K::Creature, E, "ObjectMgr::ConvertCreatureAddonAuras", nullptr, "auras not pairs of spell and effect"},
    {"addon.aura_effect", K::Creature, E, "ObjectMgr::ConvertCreatureAddonAuras", nullptr, "aura effect index above 2"},
    {"addon.aura_spell", K::Creature, E, "ObjectMgr::ConvertCreatureAddonAuras", "Spell", "aura spell unknown"},
    {"addon.mount", K::Creature, E, "ObjectMgr::LoadCreatureAddons", "CreatureDisplayInfo", "mount not a display id"},
    {"addon.emote", K::Creature, E, "ObjectMgr::LoadCreatureAddons", "Emotes", "emote unknown"},
    // spawns
    {"spawn.creature_template", K::Spawn, E, "ObjectMgr::LoadCreatures", nullptr, "spawn of no template"},
    {"spawn.creature_map", K::Spawn, E, "ObjectMgr::LoadCreatures", "Map", "map unknown"},
    {"spawn.creature_difficulty", K::Spawn, E, "ObjectMgr::LoadCreatures", nullptr, "spawn of a difficulty template"},
    {"spawn.creature_equipment", K::Spawn, E, "ObjectMgr::LoadCreatures", nullptr, "equipment_id not in creature_equip_template"},
    {"spawn.creature_health", K::Spawn, E, "ObjectMgr::LoadCreatures", nullptr, "curhealth below minhealth with RegenHealth"},
    {"spawn.creature_mana", K::Spawn, E, "ObjectMgr::LoadCreatures", nullptr, "curmana below minmana"},
    {"spawn.creature_spawndist", K::Spawn, E, "ObjectMgr::LoadCreatures", nullptr, "negative spawndist"},
    {"spawn.creature_random_no_distance", K::Spawn, E, "ObjectMgr::LoadCreatures", nullptr, "random movement with spawndist 0"},
    {"spawn.creature_idle_distance", K::Spawn, E, "ObjectMgr::LoadCreatures", nullptr, "idle with a spawndist"},
    {"spawn.creature_phase", K::Spawn, E, "ObjectMgr::LoadCreatures", nullptr, "phaseMask 0"},
    {"addon.spawn_missing", K::Spawn, E, "ObjectMgr::LoadCreatureAddons", nullptr, "creature_addon of no spawn"},
    {"spawn.gameobject_template", K::Spawn, E, "ObjectMgr::LoadGameobjects", nullptr, "spawn of no template"},
    {"spawn.gameobject_no_display", K::Spawn, E, "ObjectMgr::LoadGameobjects", nullptr, "template displayId 0 (not a trap or spell focus)"},
    {"spawn.gameobject_display", K::Spawn, E, "ObjectMgr::LoadGameobjects", "GameObjectDisplayInfo", "template displayId unknown"},
    {"spawn.gameobject_map", K::Spawn, E, "ObjectMgr::LoadGameobjects", "Map", "map unknown"},
    {"spawn.gameobject_state", K::Spawn, E, "ObjectMgr::LoadGameobjects", nullptr, "state above 2"},
    {"spawn.gameobject_rotation", K::Spawn, E, "ObjectMgr::LoadGameobjects", nullptr, "rotation2/rotation3 outside -1..1"},
    {"spawn.gameobject_phase", K::Spawn, E, "ObjectMgr::LoadGameobjects", nullptr, "phaseMask 0"},
    // game object templates
    {"gameobject.lock", K::GameObject, E, "CheckGOLockId (ObjectMgr::LoadGameobjectInfo)", "Lock", "lock id unknown"},
    {"gameobject.linked_trap", K::GameObject, E, "CheckGOLinkedTrapId (ObjectMgr::LoadGameobjectInfo)", nullptr, "linked trap is no trap"},
    {"gameobject.no_damage_immune", K::GameObject, E, "CheckGONoDamageImmuneId (ObjectMgr::LoadGameobjectInfo)", nullptr, "noDamageImmune not 0/1"},
    {"gameobject.consumable", K::GameObject, E, "CheckGOConsumable (ObjectMgr::LoadGameobjectInfo)", nullptr, "consumable not 0/1"},
    {"gameobject.chair_height", K::GameObject, E, "CheckAndFixGOChairHeightId (ObjectMgr::LoadGameobjectInfo)", nullptr, "chair height above 2"},
    {"gameobject.spell_focus", K::GameObject, E, "ObjectMgr::LoadGameobjectInfo", "SpellFocusObject", "spell focus unknown"},
    {"gameobject.page", K::GameObject, E, "ObjectMgr::LoadGameobjectInfo", nullptr, "goober page not in page_text"},
    {"gameobject.spell", K::GameObject, E, "CheckGOSpellId (ObjectMgr::LoadGameobjectInfo)", "Spell", "spell caster's spell unknown"},
    // items
    {"item.class", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "class above 16"},
    {"item.subclass", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "subclass not of its class"},
    {"item.quality", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "Quality above 7"},
    {"item.buy_count", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "BuyCount 0"},
    {"item.inventory_type", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "InventoryType above 28"},
    {"item.required_skill", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "RequiredSkill out of range"},
    {"item.spell", K::Item, E, "ObjectMgr::LoadItemPrototypes", "Spell", "requiredspell / spellid_N unknown"},
    {"item.reputation_rank", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "RequiredReputationRank above 7"},
    {"item.reputation_faction", K::Item, E, "ObjectMgr::LoadItemPrototypes", "Faction", "RequiredReputationFaction unknown"},
    {"item.reputation_useless", K::Item, W, "ObjectMgr::LoadItemPrototypes", nullptr, "reputation faction without rank or rank without faction"},
    {"item.maxcount", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "maxcount below -1"},
    {"item.stackable", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "stackable 0, below -1 or above 1000"},
    {"item.container_slots", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "ContainerSlots above 36"},
    {"item.stats_count", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "StatsCount above 10"},
    {"item.stat_type", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "stat_typeN above 48 with a value"},
    {"item.stat_type_deprecated", K::Item, W, "ObjectMgr::LoadItemPrototypes", nullptr, "stat_typeN 41 or 42"},
    {"item.dmg_type", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "dmg_typeN not a spell school"},
    {"item.bonding", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "bonding above 5"},
    {"item.page_text", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "PageText not in page_text"},
    {"item.lock", K::Item, E, "ObjectMgr::LoadItemPrototypes", "Lock", "lockid unknown"},
    {"item.sheath", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "sheath above 7"},
    {"item.item_set", K::Item, E, "ObjectMgr::LoadItemPrototypes", "ItemSet", "itemset unknown"},
    {"item.area", K::Item, E, "ObjectMgr::LoadItemPrototypes", "AreaTable", "area unknown"},
    {"item.map", K::Item, E, "ObjectMgr::LoadItemPrototypes", "Map", "Map unknown"},
    {"item.disenchant_skill", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "RequiredDisenchantSkill below -1"},
    {"item.disenchant", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "DisenchantID on an item that cannot be disenchanted"},
    {"item.food_type", K::Item, E, "ObjectMgr::LoadItemPrototypes", nullptr, "FoodType above 8"},
    // quests
    {"quest.method", K::Quest, E, "ObjectMgr::LoadQuests", nullptr, "Method above 2"},
    {"quest.special_flags", K::Quest, E, "ObjectMgr::LoadQuests", nullptr, "SpecialFlags above 3"},
    {"quest.item_missing", K::Quest, E, "ObjectMgr::LoadQuests", nullptr, "SrcItemId / ReqItemIdN / ReqSourceIdN names no item"},
    {"quest.item_count", K::Quest, E, "ObjectMgr::LoadQuests", nullptr, "item id without count or count without id"},
    {"quest.objective_missing", K::Quest, E, "ObjectMgr::LoadQuests", nullptr, "ReqCreatureOrGOIdN names no template"},
    {"quest.objective_count", K::Quest, E, "ObjectMgr::LoadQuests", nullptr, "objective without count or count without objective"},
    {"quest.reward_missing", K::Quest, E, "ObjectMgr::LoadQuests", nullptr, "RewChoiceItemIdN / RewItemIdN names no item"},
    {"quest.reward_count", K::Quest, E, "ObjectMgr::LoadQuests", nullptr, "reward without count or count without reward"},
    {"quest.spell", K::Quest, E, "ObjectMgr::LoadQuests", "Spell", "SrcSpell / RewSpell / RewSpellCast unknown"},
    {"quest.chain_missing", K::Quest, E, "ObjectMgr::LoadQuests", nullptr, "PrevQuestId / NextQuestId / NextQuestInChain names no quest"},
    {"quest.relation_quest", K::Quest, E, "ObjectMgr::LoadQuestRelationsHelper", nullptr, "relation of no quest"},
    {"quest.relation_holder", K::Quest, E, "ObjectMgr::LoadCreatureQuestRelations (and its three siblings)", nullptr, "relation of no creature or game object"},
    {"quest.relation_flag", K::Quest, E, "ObjectMgr::LoadCreatureQuestRelations (and its three siblings)", nullptr, "holder is no quest giver"},
    // EventAI
    {"eventai.event_type", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "event_type above 26"},
    {"eventai.creature", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "creature_id names no template"},
    {"eventai.chance", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "event_chance 0 or above 100"},
    {"eventai.event_repeat", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "a maximum below its minimum"},
    {"eventai.event_percent", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "percentage event that never triggers"},
    {"eventai.event_flags", K::EventAI, W, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "repeatable flag the server removes or adds"},
    {"eventai.event_param", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "spell hit school mask 0"},
    {"eventai.event_creature", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "summoned-unit event of no template"},
    {"eventai.event_quest", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "quest event of no quest"},
    {"eventai.event_not_implemented", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "quest accept/complete events (skipped by the server)"},
    {"eventai.spawned_mode", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "spawned event mode not 0 or 1"},
    {"eventai.spawned_where", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", "Map", "spawned event's map or area unknown (area: AreaTable.dbc)"},
    {"eventai.emote", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", "EmotesText", "receive emote's text emote unknown"},
    {"eventai.spell", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", "Spell", "spell unknown"},
    {"eventai.action_type", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "action type above 42"},
    {"eventai.action_unused", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "action types 6, 7 and 8"},
    {"eventai.action_text", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "text id out of range or not in creature_ai_texts"},
    {"eventai.faction", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", "Faction", "faction unknown"},
    {"eventai.action_creature", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "creature entry names no template"},
    {"eventai.action_model", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "morph model beside a creature entry"},
    {"eventai.model", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", "CreatureDisplayInfo", "morph model unknown"},
    {"eventai.sound", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", "SoundEntries", "sound unknown"},
    {"eventai.action_emote", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", "Emotes", "emote unknown"},
    {"eventai.action_target", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "target type above 12"},
    {"eventai.action_percent", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "percent above 100"},
    {"eventai.action_quest", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "quest unknown or not an event quest"},
    {"eventai.action_phase", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "phase 32 or above, step 0, empty range"},
    {"eventai.action_summon", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "summon id not in creature_ai_summons"},
    {"eventai.action_instance", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "instance data without difficulty flags or above state 4"},
    {"eventai.action_sheath", K::EventAI, E, "CreatureEventAIMgr::LoadCreatureEventAI_Scripts", nullptr, "sheath state above 2"},
    // loot
    {"loot.maxcount", K::Loot, E, "LootStore::LoadLootTable / LootStoreItem::IsValid", nullptr, "maxcount above 255 or below mincount"},
    {"loot.group", K::Loot, E, "LootStoreItem::IsValid", nullptr, "groupid above 127"},
    {"loot.mincount", K::Loot, E, "LootStoreItem::IsValid", nullptr, "mincountOrRef 0"},
    {"loot.item", K::Loot, E, "LootStoreItem::IsValid", nullptr, "item not in item_template"},
    {"loot.equal_chance_ungrouped", K::Loot, E, "LootStoreItem::IsValid", nullptr, "chance 0 outside a group"},
    {"loot.low_chance", K::Loot, E, "LootStoreItem::IsValid", nullptr, "chance below 0.000001"},
    {"loot.reference_quest_chance", K::Loot, W, "LootStoreItem::IsValid", nullptr, "reference with a quest chance"},
    {"loot.reference_zero_chance", K::Loot, E, "LootStoreItem::IsValid", nullptr, "reference with chance 0"},
    {"loot.reference_missing", K::Loot, E, "LootTemplate::CheckLootRefs", nullptr, "reference not in reference_loot_template"},
    {"loot.group_chance", K::Loot, E, "LootTemplate::LootGroup::Verify", nullptr, "group chances above 100 %"},
    {"loot.group_equal_chance", K::Loot, E, "LootTemplate::LootGroup::Verify", nullptr, "equal-chanced items in a full group"},
    {"loot.entry_missing", K::Loot, E, "LoadLootTemplates_* (LootStore::ReportNotExistedId)", nullptr, "loot id used but not in its loot table"},
    {"loot.entry_unused", K::Loot, W, "LoadLootTemplates_* (LootStore::ReportUnusedIds)", nullptr, "loot entry nothing uses"},
    // vendors and trainers
    {"vendor.creature", K::Vendor, E, "ObjectMgr::IsVendorItemValid", nullptr, "vendor names no template"},
    {"vendor.flag", K::Vendor, E, "ObjectMgr::IsVendorItemValid", nullptr, "vendor without the vendor flag"},
    {"vendor.item", K::Vendor, E, "ObjectMgr::IsVendorItemValid", nullptr, "item not in item_template"},
    {"vendor.extended_cost", K::Vendor, E, "ObjectMgr::IsVendorItemValid", "ItemExtendedCost", "ExtendedCost unknown"},
    {"vendor.restock", K::Vendor, E, "ObjectMgr::IsVendorItemValid", nullptr, "maxcount without incrtime or incrtime without maxcount"},
    {"vendor.duplicate", K::Vendor, E, "ObjectMgr::IsVendorItemValid", nullptr, "item twice with the same cost"},
    {"vendor.too_many", K::Vendor, E, "ObjectMgr::IsVendorItemValid", nullptr, "more than 150 items"},
    {"trainer.creature", K::Trainer, E, "ObjectMgr::LoadTrainerSpell", nullptr, "trainer names no template"},
    {"trainer.flag", K::Trainer, E, "ObjectMgr::LoadTrainerSpell", nullptr, "trainer without the trainer flag"},
    {"trainer.spell", K::Trainer, E, "ObjectMgr::LoadTrainerSpell", "Spell", "spell unknown"},
    // page texts and game events
    {"pagetext.next_page", K::PageText, E, "ObjectMgr::LoadPageTexts", nullptr, "next_page not in page_text"},
    {"pagetext.loop", K::PageText, E, "ObjectMgr::LoadPageTexts", nullptr, "next_page chain loops"},
    {"gameevent.id", K::GameEvent, E, "GameEventMgr::LoadFromDB", nullptr, "event 0"},
    {"gameevent.length", K::GameEvent, E, "GameEventMgr::LoadFromDB", nullptr, "length 0"},
    {"gameevent.holiday", K::GameEvent, E, "GameEventMgr::LoadFromDB", "Holidays", "holiday unknown"},
    {"gameevent.spawn_event", K::GameEvent, E, "GameEventMgr::LoadFromDB", nullptr, "spawn's event 0 or beyond the events"},
};
} // namespace

// Copies the table into a QList on the first call and returns that same list on every later call,
// so all callers share one list. The Rule values are copied, but their const char* fields still
// point at the same string literals as kRules.
const QList<Rule>& ruleCatalogue()
{
    // The function-local static is built once, on first use, and C++ makes that first construction
    // safe when several threads call at once. std::begin and std::end take the array's bounds from
    // its type, so adding or removing a row in kRules needs no count kept in step.
    static const QList<Rule> rules(std::begin(kRules), std::end(kRules));
    // The list is never changed after construction. Returning a const reference to the static lets
    // callers iterate it or keep the reference without copying, since it lives until the program
    // ends.
    return rules;
}

// Looks an id up in a hash built once from kRules, so each call is one hash probe instead of a
// scan of the table. The pointer it returns is to a row of kRules, not to an element of the list
// ruleCatalogue returns. The two hold equal values, but comparing a pointer from here with the
// address of a catalogue element never matches.
const Rule* ruleById(const QString& id)
{
    // The lambda is invoked at once, so byId can be const and is still filled in a loop. Like the
    // list above, it is built lazily on the first call and only once.
    static const QHash<QString, const Rule*> byId = [] {
        // A plain local hash is filled and then returned whole into byId. byId itself cannot be
        // filled in place because it is const.
        QHash<QString, const Rule*> map;
        // Iterating by reference makes &r the address of the array row itself, which lives as long
        // as the program. A loop by value would store addresses of a temporary copy that is gone
        // after each pass. QLatin1String turns each ASCII id into the QString key, so lookups
        // compare by content, not by the char pointer.
        for (const Rule& r : kRules)
            map.insert(QLatin1String(r.id), &r);
        // The finished hash holds one key per distinct id. Were two rows to share an id, insert
        // would have left the later row under it.
        return map;
    }();
    // QHash::value returns a default-constructed value for a missing key, which for a pointer is
    // nullptr; that gives the "none" case without a separate contains check. The match is exact
    // and case-sensitive. For example, "loot.group" yields the row with severity Error, server
    // function "LootStoreItem::IsValid" and no client file. "loot.groups" or "Loot.group" yield
    // nullptr.
    return byId.value(id);
}

} // namespace orv::checks
