/*
 * Describes each picker kind by one row of a constant table and keeps three process-wide
 * registries: the fields where Enter does not open a picker, the item-class field paired with each
 * subclass field, and a remembered radio name per picker type. The table is indexed directly by
 * the enum value. Each registry is a function-local static, built at its first use and filled by
 * the register calls.
 */
#include "lookup/PickerTable.h"
#include <QHash>

namespace orv::lookup {

namespace {

using K = PickerKind;
using T = PickerType;

// K and T abbreviate PickerKind and PickerType. Rows must follow the order of PickerKind, since
// pickerDef indexes by the enum value; each row gives the kind, a name, the picker type, a list or
// table name (empty for TaxiMask and TextField), a number and a flag. List pickers come first,
// then Mask pickers, then the other types.
const PickerDef kPickers[] = {
    {K::ActionType, "GetActionType", T::List, "ActionType", 0, false},
    {K::AreaTrigger, "btAreatriggerClick", T::List, "AreaTrigger", 155, false},
    {K::Class, "GetClass", T::List, "ChrClasses", 143, false},
    {K::Race, "GetRace", T::List, "ChrRaces", 142, false},
    {K::SkillOrClass, "edqtSkillOrClassButtonClick", T::SkillOrClass, "Class", 143, false},
    {K::Family, "edctfamilyButtonClick", T::List, "CreatureFamily", 84, false},
    {K::InhabitType, "GetInhabitType", T::List, "CreatureInhabitType", 0, false},
    {K::MovementType, "GetMovementType", T::List, "CreatureMovementType", 0, false},
    {K::CreatureType, "edcttypeButtonClick", T::List, "CreatureType", 85, false},
    {K::Emote, "GetEmote", T::List, "Emotes", 147, false},
    {K::EventType, "GetEventType", T::List, "EventType", 0, false},
    {K::Faction, "GetFaction", T::List, "Faction", 14, true},
    {K::FactionTemplate, "GetFactionTemplate", T::List, "FactionTemplate", 15, true},
    {K::GameObjectType, "edgttypeButtonClick", T::List, "GameObjectType", 93, false},
    {K::GemProperties, "editGemPropertiesButtonClick", T::List, "GemProperties", 150, true},
    {K::BagFamily, "editBagFamilyButtonClick", T::List, "ItemBagFamily", 129, false},
    {K::Bonding, "editbondingButtonClick", T::List, "ItemBonding", 124, false},
    {K::ItemClass, "editclassButtonClick", T::List, "ItemClass", 130, false},
    {K::DmgType, "GetDmgType", T::List, "ItemDmgType", 123, false},
    {K::ExtendedCost, "edcvExtendedCostButtonClick", T::List, "ItemExtendedCost", 152, false},
    {K::InventoryType, "editInventoryTypeButtonClick", T::List, "ItemInventoryType", 120, false},
    {K::Material, "editMaterialButtonClick", T::List, "ItemMaterial", 127, false},
    {K::PetFood, "editFoodTypeButtonClick", T::List, "ItemPetFood", 148, false},
    {K::Quality, "editQualityButtonClick", T::List, "ItemQuality", 119, false},
    {K::RequiredReputationRank, "editRequiredReputationRankButtonClick", T::List, "ItemRequiredReputationRank", 121,
     false},
    {K::ItemSet, "edititemsetButtonClick", T::List, "ItemSet", 132, true},
    {K::Sheath, "editsheathButtonClick", T::List, "ItemSheath", 128, false},
    {K::StatType, "GetStatType", T::List, "ItemStatType", 122, false},
    {K::Language, "LangButtonClick", T::List, "Languages", 125, false},
    {K::LootCondition, "GetLootCondition", T::List, "LootCondition", 156, false},
    {K::Map, "GetMap", T::List, "Map", 133, true},
    {K::PageMaterial, "editPageMaterialButtonClick", T::List, "PageTextMaterial", 126, false},
    {K::QuestType, "btTypeClick", T::List, "QuestInfo", 13, false},
    {K::QuestZoneOrSort, "edqtZoneOrSortButtonClick", T::QuestZoneOrSort, "QuestSort", 11, false},
    {K::SearchZoneOrSort, "edZoneOrSortSearchButtonClick", T::SearchZoneOrSort, "QuestSort", 11, false},
    {K::Rank, "edctrankButtonClick", T::List, "Rank", 83, false},
    {K::ScriptCommand, "GetCommand", T::List, "ScriptCommand", 135, false},
    {K::Skill, "GetSkill", T::List, "SkillLine", 16, true},
    {K::SocketBonus, "editsocketBonusButtonClick", T::List, "SpellItemEnchantment", 151, true},
    {K::SpellTrigger, "GetSpellTrigger", T::List, "SpellTrigger", 0, false},
    {K::TrainerType, "edcttrainer_typeButtonClick", T::List, "trainer_type", 141, false},

    {K::Classes, "GetClasses", T::Mask, "Classes", 0, false},
    {K::CreatureDynamicFlags, "GetCreatureDynamicFlags", T::Mask, "CreatureDynamicFlags", 0, false},
    {K::CreatureFlag1, "GetCreatureFlag1", T::Mask, "CreatureFlag1", 0, false},
    {K::UnitFlags, "GetUnitFlags", T::Mask, "CreatureFlags", 0, false},
    {K::FlagsExtra, "GetFlagsExtra", T::Mask, "FlagsExtra", 0, false},
    {K::GameObjectFlags, "GetGOFlags", T::Mask, "GameObjectFlags", 0, false},
    {K::ItemFlags, "GetItemFlags", T::Mask, "ItemFlags", 0, false},
    {K::MechanicImmuneMask, "GetMechanicImmuneMask", T::Mask, "Mechanic", 0, false},
    {K::NPCFlags, "edctnpcflagButtonClick", T::Mask, "NPCFlags", 0, false},
    {K::QuestFlags, "GetQuestFlags", T::Mask, "QuestFlags", 0, false},
    {K::Races, "GetRaces", T::Mask, "Races", 0, false},
    {K::SpawnMask, "GetSpawnMask", T::Mask, "SpawnMaskFlags", 0, false},
    {K::SpecialFlags, "GetSpecialFlags", T::Mask, "SpecialFlags", 0, false},

    {K::Spell, "GetSpell", T::Spell, "Spell", 0, false},
    {K::Area, "GetArea", T::Area, "AreaTable", 0, false},
    {K::SubClass, "editsubclassButtonClick", T::SubClass, "ItemSubClass", 131, false},
    {K::Item, "GetItem", T::RecordSearch, "item_template", 0, false},
    {K::CreatureOrGO, "GetCreatureOrGO", T::RecordSearch, "creature_template", 0, false},
    {K::Page, "GetPage", T::RecordSearch, "page_text", 0, false},
    {K::CreatureGuid, "edgeCreatureGuidButtonClick", T::RecordSearch, "creature", 0, false},
    {K::GameObjectGuid, "edgeGOguidButtonClick", T::RecordSearch, "gameobject", 0, false},
    {K::TaxiMask, "edhttaximaskButtonClick", T::TaxiMask, "", 0, false},
    {K::CharacterData, "edhtdataButtonClick", T::RecordSearch, "characters", 0, false},
    {K::TextField, "ShowTextFieldEditor", T::TextField, "", 0, false},
};
// The assertion only counts rows: a kind added without a row fails to build, but two swapped rows
// still compile.
static_assert(std::size(kPickers) == size_t(PickerKind::Count_), "one entry per picker kind");

} // namespace

const PickerDef& pickerDef(PickerKind kind)
{
    // Precondition: kind must be below PickerKind::Count_, as the table index goes unchecked.
    return kPickers[size_t(kind)];
}

namespace {

QStringList& enterKeepingFields()
{
    // A function-local static is constructed at the first call, so a registration made during
    // another file's static initialization still finds it ready.
    static QStringList names;
    return names;
}

QHash<QString, QString>& itemClassFields()
{
    // Maps a subclass field's object name to the object name of its item-class field.
    static QHash<QString, QString> map;
    return map;
}

QHash<int, QString>& pickerChoices()
{
    static QHash<int, QString> map;
    return map;
}

} // namespace

void registerPickerChoice(PickerType type, const QString& radioName)
{
    // Keyed by the PickerType's integer value; registering the same type again replaces the
    // earlier radio name.
    pickerChoices().insert(int(type), radioName);
}

QString pickerChoiceOf(PickerType type)
{
    // An unregistered type gives empty text.
    return pickerChoices().value(int(type));
}

bool enterOpensPicker(const QString& objectName)
{
    // Enter opens a picker for every field name not registered as keeping Enter.
    return !enterKeepingFields().contains(objectName);
}

void registerEnterKeepingField(const QString& objectName)
{
    // The check keeps each name once, so registering a field twice has no effect.
    if (!enterKeepingFields().contains(objectName))
        enterKeepingFields() << objectName;
}

QString itemClassFieldFor(const QString& subClassField)
{
    // Empty text when the subclass field has no registered class field.
    return itemClassFields().value(subClassField);
}

void registerItemClassField(const QString& subClassField, const QString& classField)
{
    // A second registration for the same subclass field replaces the first class field.
    itemClassFields().insert(subClassField, classField);
}

} // namespace orv::lookup
