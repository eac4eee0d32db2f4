#include "lookup/PickerTable.h"
#include <QHash>

namespace orv::lookup {

namespace {

using K = PickerKind;
using T = PickerType;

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
    {K::RequiredReputationRank, "editRequiredReputationRankButtonClick", T::List, "ItemRequiredReputationRank", 121, false},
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
static_assert(std::size(kPickers) == size_t(PickerKind::Count_), "one entry per picker kind");

struct FieldGroup {
    PickerKind kind;
    QStringList fields;
};

// "name1".."nameN"
QStringList numbered(const QString& prefix, int from, int to, const QString& suffix = QString())
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + QString::number(i) + suffix;
    return out;
}

const QList<FieldGroup>& fieldGroups()
{
    static const QList<FieldGroup> groups = {
        {K::ActionType, numbered("edcnaction", 1, 3, "_type")},
        {K::AreaTrigger, {"edqtAreatrigger"}},
        {K::Class, {"edcttrainer_class", "edhtclass"}},
        {K::Race, {"edcttrainer_race", "edhtrace"}},
        {K::SkillOrClass, {"edqtSkillOrClass"}},
        {K::Family, {"edctfamily"}},
        {K::InhabitType, {"edctInhabitType"}},
        {K::MovementType, {"edctMovementType"}},
        {K::CreatureType, {"edcttype"}},
        {K::Emote, QStringList{"edqtIncompleteEmote", "edqtCompleteEmote"} + numbered("edqtDetailsEmote", 1, 4)
                       + numbered("edqtOfferRewardEmote", 1, 4) + QStringList{"edcdemote", "edcaemote", "edcmemote"}},
        {K::EventType, {"edcnevent_type"}},
        {K::Faction, QStringList{"edqtRequiredMinRepFaction", "edqtRequiredMaxRepFaction", "edqtRepObjectiveFaction"}
                         + numbered("edqtRewRepFaction", 1, 5)
                         + QStringList{"edckRewOnKillRepFaction1", "edckRewOnKillRepFaction2"}},
        {K::FactionTemplate, {"edctfaction_A", "edctfaction_H", "edSearchGOfaction", "edgtfaction",
                              "editRequiredReputationFaction"}},
        {K::GameObjectType, {"edSearchGOtype", "edgttype"}},
        {K::GemProperties, {"editGemProperties"}},
        {K::BagFamily, {"editBagFamily"}},
        {K::Bonding, {"editbonding"}},
        {K::ItemClass, {"edSearchItemClass", "editclass"}},
        {K::DmgType, {"editdmg_type1", "editdmg_type2"}},
        {K::ExtendedCost, {"edcvExtendedCost"}},
        {K::InventoryType, {"edSearchItemInventoryType", "editInventoryType"}},
        {K::Material, {"editMaterial"}},
        {K::PetFood, {"editFoodType"}},
        {K::Quality, {"edSearchItemQuality", "editQuality"}},
        {K::RequiredReputationRank, {"editRequiredReputationRank"}},
        {K::ItemSet, {"edSearchItemItemset", "edititemset"}},
        {K::Sheath, {"editsheath"}},
        {K::StatType, numbered("editstat_type", 1, 10)},
        {K::Language, {"editLanguageID"}},
        {K::LootCondition, {"edcolootcondition", "edcplootcondition", "edcslootcondition", "edgolootcondition",
                            "edillootcondition", "edidlootcondition", "ediplootcondition", "edimlootcondition",
                            "edirlootcondition", "edotlootcondition"}},
        {K::Map, {"edqtPointMapId", "edclmap", "edglmap", "editMap", "edhtmap"}},
        {K::PageMaterial, {"editPageMaterial"}},
        {K::QuestType, {"edqtType"}},
        {K::QuestZoneOrSort, {"edqtZoneOrSort"}},
        {K::SearchZoneOrSort, {"edZoneOrSortSearch"}},
        {K::Rank, {"edctrank"}},
        {K::ScriptCommand, {"edsscommand", "edescommand", "edcmscommand", "edgbcommand"}},
        {K::Skill, {"edcrreqskill", "editRequiredSkill"}},
        {K::SocketBonus, {"editsocketBonus"}},
        {K::SpellTrigger, numbered("editspelltrigger_", 1, 5)},
        {K::TrainerType, {"edcttrainer_type"}},

        {K::Classes, {"editAllowableClass"}},
        {K::CreatureDynamicFlags, {"edctdynamicflags"}},
        {K::CreatureFlag1, {"edcttype_flags"}},
        {K::UnitFlags, {"edctunit_flags"}},
        {K::FlagsExtra, {"edctflags_extra"}},
        {K::GameObjectFlags, {"edgtflags"}},
        {K::ItemFlags, {"edSearchItemFlags", "editFlags"}},
        {K::MechanicImmuneMask, {"edctmechanic_immune_mask"}},
        {K::NPCFlags, {"edSearchCreaturenpcflag", "edctnpcflag"}},
        {K::QuestFlags, {"edQuestFlagsSearch", "edqtQuestFlags"}},
        {K::Races, {"edqtRequiredRaces", "editAllowableRace"}},
        {K::SpawnMask, {"edclspawnMask", "edglspawnMask"}},
        {K::SpecialFlags, {"edqtSpecialFlags"}},

        {K::Spell, QStringList{"edqtSrcSpell"} + numbered("edqtReqSpellCast", 1, 4)
                       + QStringList{"edqtRewSpell", "edqtRewSpellCast"} + numbered("edctspell", 1, 4)
                       + QStringList{"edcttrainer_spell", "edcrspell"} + numbered("editspellid_", 1, 5)
                       + QStringList{"editrequiredspell"}},
        {K::Area, {"editarea", "edotZone", "edhtzone"}},
        {K::SubClass, {"editsubclass", "edSearchItemSubclass"}},
        {K::Item, QStringList{"edqtSrcItemId"} + numbered("edqtReqItemId", 1, 6) + numbered("edqtReqSourceId", 1, 4)
                      + numbered("edqtRewChoiceItemId", 1, 6) + numbered("edqtRewItemId", 1, 4)
                      + numbered("edceequipentry", 1, 3)
                      + QStringList{"edcoitem", "edcpitem", "edcsitem", "edcvitem", "edgoitem", "edilitem", "ediditem",
                                    "edipitem", "edimitem", "ediritem", "edotitem", "edhiitem_template"}},
        {K::CreatureOrGO, numbered("edqtReqCreatureOrGOId", 1, 4)},
        {K::Page, {"editPageText"}},
        {K::CreatureGuid, {"edgeCreatureGuid"}},
        {K::GameObjectGuid, {"edgeGOguid"}},
        {K::TaxiMask, {"edhttaximask"}},
        {K::CharacterData, {"edhtdata"}},
    };
    return groups;
}

const QHash<QString, PickerKind>& fieldIndex()
{
    static const QHash<QString, PickerKind> index = [] {
        QHash<QString, PickerKind> h;
        for (const FieldGroup& g : fieldGroups()) {
            for (const QString& f : g.fields)
                h.insert(f, g.kind);
        }
        return h;
    }();
    return index;
}

} // namespace

const PickerDef& pickerDef(PickerKind kind)
{
    return kPickers[size_t(kind)];
}

std::optional<PickerKind> pickerForField(const QString& objectName)
{
    const auto it = fieldIndex().constFind(objectName);
    if (it == fieldIndex().cend())
        return std::nullopt;
    return *it;
}

QStringList fieldsOfPicker(PickerKind kind)
{
    for (const FieldGroup& g : fieldGroups()) {
        if (g.kind == kind)
            return g.fields;
    }
    return {};
}

QStringList pickerFieldNames()
{
    QStringList names;
    for (const FieldGroup& g : fieldGroups())
        names += g.fields;
    return names;
}

bool enterOpensPicker(const QString& objectName)
{
    static const QStringList searchFilters = {
        "edQuestGiverSearch", "edQuestTakerSearch", "edQuestFlagsSearch", "edZoneOrSortSearch",
        "edSearchCreaturenpcflag", "edSearchGOtype", "edSearchGOfaction",
    };
    return !searchFilters.contains(objectName);
}

QString itemClassFieldFor(const QString& subClassField)
{
    if (subClassField == QLatin1String("editsubclass"))
        return QStringLiteral("editclass");
    if (subClassField == QLatin1String("edSearchItemSubclass"))
        return QStringLiteral("edSearchItemClass");
    return QString();
}

} // namespace orv::lookup
