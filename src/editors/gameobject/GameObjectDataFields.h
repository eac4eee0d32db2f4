#pragma once
// What the 24 data fields of a game object template mean for its type: the label and the hint
// of each editor edgtdata0 .. edgtdata23, and the field that holds the loot id of the types
// that carry loot. Core, no widgets.
#include <QString>
#include <array>
#include <optional>

namespace orv::gameobject {

inline constexpr int kDataFieldCount = 24;

struct DataField {
    QString label; // fixed text, not translated ("chestLoot"); "dataN" when the type names none
    QString hint;  // a catalogue message (translated) and " (dataN)"
};

// The labels and hints of data0 .. data23 for type `type`: every field starts from its default
// label "dataN" and hint message 94 + " (dataN)", then the type's own labels and hints replace
// those it names. A type without an entry (4, 11, 14, 16, 17, 19, 28, above 31, negative)
// keeps the defaults throughout.
std::array<DataField, kDataFieldCount> dataFields(int type);

// The data field holding the template's loot id (gameobject_loot_template.entry) for `type`:
// 1 for chests (3) and fishing holes (25); none for types without loot.
std::optional<int> lootDataField(int type);

} // namespace orv::gameobject
