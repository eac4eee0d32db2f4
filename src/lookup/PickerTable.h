#pragma once
// The pickers of the editor fields: the table of every side-button handler (its list or flag
// list, caption message and sort order). A field says which one it opens where it is declared
// (editors/kit/ui/PageBuilder.h: picked(field, kind)); the GUI's picker service
// (lookup/ui/PickerService.h) attaches it.
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::lookup {

// How a picker works.
enum class PickerType {
    List,             // TListForm over a lookup list, or the quick list for 1..15 rows
    SubClass,         // TListForm over the item subclasses of the class in the class field
    Mask,             // TUnitFlagsForm over a flag list
    Spell,            // the long-lived TSpellsForm
    Area,             // the long-lived TAreaTableForm
    SkillOrClass,     // "Class" list when rbqtClass is chosen, else the skill list
    QuestZoneOrSort,  // "QuestSort" list when rbqtQuestSort is chosen, else the area picker
    SearchZoneOrSort, // "QuestSort" list unless rbZoneSearch is chosen, else the area picker
    TaxiMask,         // TTaxiMaskForm
    TextField,        // TTextFieldEditorForm
    RecordSearch,     // a search dialog registered by the editor that owns it
};

// One picker per side-button handler.
enum class PickerKind {
    // list pickers
    ActionType,
    AreaTrigger,
    Class,
    Race,
    SkillOrClass,
    Family,
    InhabitType,
    MovementType,
    CreatureType,
    Emote,
    EventType,
    Faction,
    FactionTemplate,
    GameObjectType,
    GemProperties,
    BagFamily,
    Bonding,
    ItemClass,
    DmgType,
    ExtendedCost,
    InventoryType,
    Material,
    PetFood,
    Quality,
    RequiredReputationRank,
    ItemSet,
    Sheath,
    StatType,
    Language,
    LootCondition,
    Map,
    PageMaterial,
    QuestType,
    QuestZoneOrSort,
    SearchZoneOrSort,
    Rank,
    ScriptCommand,
    Skill,
    SocketBonus,
    SpellTrigger,
    TrainerType,
    // bit-mask pickers
    Classes,
    CreatureDynamicFlags,
    CreatureFlag1,
    UnitFlags,
    FlagsExtra,
    GameObjectFlags,
    ItemFlags,
    MechanicImmuneMask,
    NPCFlags,
    QuestFlags,
    Races,
    SpawnMask,
    SpecialFlags,
    // other pickers
    Spell,
    Area,
    SubClass,
    Item,
    CreatureOrGO,
    Page,
    CreatureGuid,
    GameObjectGuid,
    TaxiMask,
    CharacterData,
    TextField,
    Count_
};

struct PickerDef {
    PickerKind kind;
    const char* handler; // the side-button handler's name, e.g. "GetFaction"
    PickerType type;
    const char* listName; // lookup or flag list; the search table for record searches
    int captionMessage;   // catalogue message of the caption; 0: the list name
    bool sortByText;
};

const PickerDef& pickerDef(PickerKind kind);

// The choice (a radio button's objectName) that switches the list of a picker whose list
// depends on one (SkillOrClass, QuestZoneOrSort, SearchZoneOrSort), as the editor that shows
// both registered it; empty when none did.
void registerPickerChoice(PickerType type, const QString& radioName);
QString pickerChoiceOf(PickerType type);

// Whether Enter in the field acts as its side button: in every field but the ones an editor
// registered as keeping Enter for itself (search filters whose Enter searches).
bool enterOpensPicker(const QString& objectName);
void registerEnterKeepingField(const QString& objectName);

// The field holding the item class for an item-subclass field, as the editor of the fields
// registered it; empty for other fields.
QString itemClassFieldFor(const QString& subClassField);
void registerItemClassField(const QString& subClassField, const QString& classField);

} // namespace orv::lookup
