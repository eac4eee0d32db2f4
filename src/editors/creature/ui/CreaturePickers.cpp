/*
 * Attaches lookup pickers, by object name, to creature-editor line edits that already exist. A
 * fixed table maps each name to a PickerKind. attachCreaturePickers walks that table, looks each
 * name up under a root widget and attaches the picker to every match. Names that are not found are
 * skipped, so the function only takes effect once the pages holding those edits have been built.
 * Several fields share a kind, such as the three emote fields or the item and loot condition
 * fields of the row tabs.
 */
#include "editors/creature/ui/CreaturePickers.h"
#include "lookup/PickerTable.h"
#include "lookup/ui/PickerService.h"
#include <QLineEdit>
#include <utility>
#include <vector>

namespace orv::creature {

namespace {

using lookup::PickerKind;

const std::vector<std::pair<const char*, PickerKind>>& creaturePickers()
{
    // This is a function-local static: it is built on the first call and the same vector serves
    // every later call. Its order is only the order in which pickers are attached.
    static const std::vector<std::pair<const char*, PickerKind>> table = {
        {"edSearchCreaturenpcflag", PickerKind::NPCFlags},
        {"edcttrainer_class", PickerKind::Class},
        {"edcttrainer_race", PickerKind::Race},
        {"edctfamily", PickerKind::Family},
        {"edctInhabitType", PickerKind::InhabitType},
        {"edctMovementType", PickerKind::MovementType},
        {"edcttype", PickerKind::CreatureType},
        {"edcdemote", PickerKind::Emote},
        {"edcaemote", PickerKind::Emote},
        {"edcmemote", PickerKind::Emote},
        {"edckRewOnKillRepFaction1", PickerKind::Faction},
        {"edckRewOnKillRepFaction2", PickerKind::Faction},
        {"edctfaction_A", PickerKind::FactionTemplate},
        {"edctfaction_H", PickerKind::FactionTemplate},
        {"edcvExtendedCost", PickerKind::ExtendedCost},
        {"edcolootcondition", PickerKind::LootCondition},
        {"edcplootcondition", PickerKind::LootCondition},
        {"edcslootcondition", PickerKind::LootCondition},
        {"edclmap", PickerKind::Map},
        {"edctrank", PickerKind::Rank},
        {"edcmscommand", PickerKind::ScriptCommand},
        {"edcrreqskill", PickerKind::Skill},
        {"edcttrainer_type", PickerKind::TrainerType},
        {"edctdynamicflags", PickerKind::CreatureDynamicFlags},
        {"edcttype_flags", PickerKind::CreatureFlag1},
        {"edctunit_flags", PickerKind::UnitFlags},
        {"edctflags_extra", PickerKind::FlagsExtra},
        {"edctmechanic_immune_mask", PickerKind::MechanicImmuneMask},
        {"edctnpcflag", PickerKind::NPCFlags},
        {"edclspawnMask", PickerKind::SpawnMask},
        {"edctspell1", PickerKind::Spell},
        {"edctspell2", PickerKind::Spell},
        {"edctspell3", PickerKind::Spell},
        {"edctspell4", PickerKind::Spell},
        {"edcttrainer_spell", PickerKind::Spell},
        {"edcrspell", PickerKind::Spell},
        {"edceequipentry1", PickerKind::Item},
        {"edceequipentry2", PickerKind::Item},
        {"edceequipentry3", PickerKind::Item},
        {"edcoitem", PickerKind::Item},
        {"edcpitem", PickerKind::Item},
        {"edcsitem", PickerKind::Item},
        {"edcvitem", PickerKind::Item},
    };
    return table;
}

} // namespace

int attachCreaturePickers(QWidget* root)
{
    // A null root attaches nothing and reports 0.
    if (!root)
        return 0;
    int attached = 0;
    for (const auto& [name, kind] : creaturePickers()) {
        // findChild searches the whole subtree by default, so an edit nested in any page under
        // root is found. A name with no match is neither attached nor counted; for example, a root
        // holding none of these names returns 0.
        if (auto* edit = root->findChild<QLineEdit*>(QString::fromLatin1(name))) {
            lookup::attachPicker(edit, kind);
            ++attached;
        }
    }
    return attached;
}

} // namespace orv::creature
