/*
 * Maps a game object type number to a label and a hint for each of its 24 data fields, and names
 * the field that holds the loot id. Two function-local static tables keyed by type are built once
 * on first use. dataFields() starts every field from a default label and hint, then overlays the
 * labels and hints the tables list for that type. lootDataField() is the single source that the
 * record loader uses for the loot editor name and for its SQL CASE expression.
 */
#include "editors/gameobject/GameObjectDataFields.h"
#include "translate/Messages.h"
#include <initializer_list>
#include <map>
#include <vector>

namespace orv::gameobject {

namespace {

// The labels of a type, from data0 on.
const std::map<int, std::vector<const char*>>& labelsByType()
{
    // Each vector's index is the data field number: type 3 lists "chestLoot" at index 1, which is
    // the field lootDataField gives for type 3. Type 25 also has "chestLoot" at index 1. Fields
    // past the end of a vector keep their default label.
    static const std::map<int, std::vector<const char*>> table = {
        {0, {"startOpen", "open", "autoClose", "noDamageImmune", "openTextID", "closeTextID"}},
        {1,
         {"startOpen", "open", "autoClose", "linkedTrap", "noDamageImmune", "large", "openTextID", "closeTextID",
          "losOK"}},
        {2,
         {"open", "questList", "pageMaterial", "gossipID", "customAnim", "noDamageImmune", "openTextID", "losOK",
          "allowMounted", "large"}},
        {3,
         {"open", "chestLoot", "chestRestockTime", "consumable", "minRestock", "maxRestock", "lootedEvent",
          "linkedTrap", "questID", "level", "losOK", "leaveLoot", "notInCombat", "log loot", "openTextID",
          "use group loot rules"}},
        {5, {"floatingTooltip", "highlight", "serverOnly", "large", "floatOnWater", "questID"}},
        {6,
         {"open", "level", "radius", "spell", "charges", "cooldown", "autoClose", "startDelay", "serverOnly",
          "stealthed", "large", "stealthAffected", "openTextID", "closeTextID"}},
        {7, {"chairslots", "chairheight"}},
        {8, {"spellFocusType", "radius", "linkedTrap", "serverOnly"}},
        {9, {"pageID", "language", "pageMaterial", "allowMounted"}},
        {10,
         {"open", "questID", "eventID", "autoClose", "customAnim", "consumable", "cooldown", "pageID", "language",
          "pageMaterial", "spell", "noDamageImmune", "linkedTrap", "large", "openTextID", "closeTextID", "losOK",
          "allowMounted"}},
        {12, {"open", "radius", "damageMin", "damageMax", "damageSchool", "autoClose", "openTextID", "closeTextID"}},
        {13, {"open", "camera", "eventID", "openTextID"}},
        {15, {"taxiPathID", "moveSpeed", "accelRate", "startEventID", "stopEventID"}},
        {18,
         {"casters", "spell", "animSpell", "ritualPersistent", "casterTargetSpell", "casterTargetSpellTargets",
          "castersGrouped"}},
        {20, {"actionHouseID"}},
        {21, {"creatureID", "charges"}},
        {22, {"spell", "charges", "partyOnly"}},
        {23, {"minLevel", "maxLevel", "areaID"}},
        {24, {"open", "pickupSpell", "radius", "returnAura", "returnSpell", "noDamageImmune", "openTextID", "losOK"}},
        {25, {"radius", "chestLoot", "minRestock", "maxRestock", "open"}},
        {26, {"open", "eventID", "pickupSpell", "noDamageImmune", "openTextID"}},
        {27, {"gameType"}},
        {29,
         {"radius",
          "spell",
          "worldState1",
          "worldstate2",
          "winEventID1",
          "winEventID2",
          "contestedEventID1",
          "contestedEventID2",
          "progressEventID1",
          "progressEventID2",
          "neutralEventID1",
          "neutralEventID2",
          "neutralPercent",
          "worldstate3",
          "minSuperiority",
          "maxSuperiority",
          "minTime",
          "maxTime",
          "large",
          "highlight"}},
        {30, {"startOpen", "radius", "auraID1", "conditionID1", "auraID2", "conditionID2"}},
        {31, {"mapID", "difficulty"}},
    };
    return table;
}

// One hint: `field` is the data field index, and `message` is the catalogue message shown for it.
struct HintDecl {
    // It indexes the 24-entry array directly in dataFields() without a bounds check, so it has to
    // stay below kDataFieldCount.
    int field;
    int message;
    bool uncertain = false; // the message, then " ?"
};

// The hints of a type: field, catalogue message.
const std::map<int, std::vector<HintDecl>>& hintsByType()
{
    // Several fields may share one message, for example type 0 uses message 97 for both data2 and
    // data3. A field a type does not list keeps the default hint made from message 94.
    static const std::map<int, std::vector<HintDecl>> table = {
        {0, {{0, 95}, {1, 96}, {2, 97}, {3, 97}}},
        {1, {{0, 95}, {1, 96}, {2, 97}, {3, 98}, {4, 99}}},
        {2, {{0, 96}, {1, 100}, {3, 100}}},
        {3, {{0, 96}, {1, 101}, {2, 102}, {3, 95}, {4, 103}, {5, 104}, {6, 100}, {7, 98}, {8, 105}}},
        {5, {{0, 95}, {1, 95}}},
        {6, {{0, 96}, {1, 102}, {2, 106}, {3, 107}, {4, 95, true}, {5, 108}, {6, 109}, {7, 110}}},
        {7, {{0, 95}, {1, 112}}},
        {8, {{0, 113}, {1, 106}, {2, 98}, {3, 95, true}}},
        {9, {{0, 114}, {2, 115}}},
        {10, {{0, 96}, {1, 97}, {2, 100}, {3, 97}}},
        {18, {{0, 102}, {1, 107}, {2, 107}}},
        {22, {{0, 107}}},
        {24, {{1, 107}, {3, 107}, {4, 107}}},
        {27, {{0, 111}}},
    };
    return table;
}

// For example, 5 gives " (data5)". The same tail ends every hint, default or not.
QString fieldTail(int field)
{
    return QStringLiteral(" (data%1)").arg(field);
}

} // namespace

// Every field first gets the label "dataN" and the hint message 94 plus " (dataN)". Type 7 then
// gives data0 the label "chairslots" and the hint message 95 + " (data0)", and data1 message 112.
// data2 keeps "data2" and message 94 + " (data2)". Copying labels stops at the shorter of the
// label list and the 24 fields.
std::array<DataField, kDataFieldCount> dataFields(int type)
{
    std::array<DataField, kDataFieldCount> out;
    const QString unknown = msg(94);
    for (int i = 0; i < kDataFieldCount; ++i)
        out[i] = {QStringLiteral("data%1").arg(i), unknown + fieldTail(i)};
    if (const auto labels = labelsByType().find(type); labels != labelsByType().end())
        for (std::size_t i = 0; i < labels->second.size() && i < out.size(); ++i)
            out[i].label = QString::fromLatin1(labels->second[i]);
    if (const auto hints = hintsByType().find(type); hints != hintsByType().end())
        for (const HintDecl& h : hints->second)
            out[h.field].hint = msg(h.message) + (h.uncertain ? QStringLiteral(" ?") : QString()) + fieldTail(h.field);
    return out;
}

// Types 3 and 25 return field 1; every other type, including unknown or negative ones, returns
// nothing.
std::optional<int> lootDataField(int type)
{
    if (type == 3 || type == 25)
        return 1;
    return std::nullopt;
}

} // namespace orv::gameobject
