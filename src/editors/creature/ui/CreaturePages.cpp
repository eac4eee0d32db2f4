/*
 * Builds the declaration of the Creature Template tab, which the page builder turns into widgets.
 * Small local helpers wrap the kit's field constructors, so that an edit with a side button takes
 * its caption from its own object name. creatureTemplatePage then arranges groups of those fields
 * into three columns. Nothing here creates a widget or reads the database: the result is a plain
 * PageDef value. Other code finds these fields by their object names ('edct' plus a column), and
 * the picker table in CreaturePickers.cpp lists several of them, so a rename here breaks that
 * link.
 */
#include "editors/creature/ui/CreaturePages.h"

namespace orv::creature {

using namespace orv::editors;
using lookup::PickerKind;

namespace {

// An edit with a side button, labelled by its column (SetLabelsFromNames labels plain edits
// only, so the designed caption is the column): a picker's, or one of the editor's own.
FieldDef side(const QString& name)
{
    // The caption is the object name minus its first four characters. For example, 'edctEntry'
    // gives 'Entry' and 'edctdifficulty_entry_1' gives 'difficulty_entry_1'. Every name passed in
    // therefore needs a four-character prefix, or the caption loses part of the column.
    return sideEdit(name, name.mid(4));
}

// Same caption rule as the one-argument form, plus the given picker on the side button. For
// example, side("edctfaction_A", FactionTemplate) is labelled 'faction_A' and opens the faction
// template picker.
FieldDef side(const QString& name, PickerKind picker)
{
    return picked(side(name), picker);
}

FieldDef plain(const QString& name)
{
    return edit(name);
}

// Declares prefix+first through prefix+last through the kit's numbered helper. It is used with
// 1..6 for the resistance and quest item edits.
QList<FieldDef> plains(const QString& prefix, int first, int last)
{
    return numbered(FieldKind::Edit, prefix, first, last);
}

QList<FieldDef> sides(const QString& prefix, int first, int last, PickerKind picker)
{
    // Both ends are included. sides("edctspell", 1, 4, Spell) yields edctspell1 to edctspell4,
    // captioned 'spell1' to 'spell4'. When last is below first, the loop never runs and the list
    // is empty.
    QList<FieldDef> out;
    for (int i = first; i <= last; ++i)
        out << side(prefix + QString::number(i), picker);
    return out;
}

} // namespace

// Each group is declared as an object name, a title (empty for the untitled 'other' group), a
// column count and its fields in order. The groups are then placed into the page's three columns
// at the end.
PageDef creatureTemplatePage()
{
    // The entry and the three difficulty entries get side buttons but no PickerKind. The same
    // holds for gossip_menu_id under Behaviour.
    const GroupDef creature1 = group(QStringLiteral("gbCreature"), QStringLiteral("Creature I"), 2,
                                     QList<FieldDef>{side(QStringLiteral("edctEntry")),
                                                     side(QStringLiteral("edctdifficulty_entry_1")),
                                                     side(QStringLiteral("edctdifficulty_entry_2")),
                                                     side(QStringLiteral("edctdifficulty_entry_3")),
                                                     plain(QStringLiteral("edctmodelid_A")),
                                                     plain(QStringLiteral("edctmodelid_A2")),
                                                     plain(QStringLiteral("edctmodelid_H")),
                                                     plain(QStringLiteral("edctmodelid_H2")),
                                                     spanned(plain(QStringLiteral("edctname")), 0),
                                                     spanned(plain(QStringLiteral("edctsubname")), 0),
                                                     plain(QStringLiteral("edctIconName")),
                                                     space(),
                                                     plain(QStringLiteral("edctminlevel")),
                                                     plain(QStringLiteral("edctmaxlevel")),
                                                     plain(QStringLiteral("edctminhealth")),
                                                     plain(QStringLiteral("edctmaxhealth")),
                                                     plain(QStringLiteral("edctminmana")),
                                                     plain(QStringLiteral("edctmaxmana")),
                                                     plain(QStringLiteral("edctmingold")),
                                                     plain(QStringLiteral("edctmaxgold")),
                                                     plain(QStringLiteral("edctKillCredit1")),
                                                     plain(QStringLiteral("edctKillCredit2"))});
    // Every flag or enumerated column here carries the picker for its kind; type_flags uses
    // CreatureFlag1. These same object names appear with the same kinds in the creature picker
    // table, so a kind changed here should be changed there as well.
    const GroupDef creature2 =
        group(QStringLiteral("gbCreature2"), QStringLiteral("Creature II"), 2,
              QList<FieldDef>{side(QStringLiteral("edctfaction_A"), PickerKind::FactionTemplate),
                              side(QStringLiteral("edctfaction_H"), PickerKind::FactionTemplate),
                              side(QStringLiteral("edctnpcflag"), PickerKind::NPCFlags),
                              side(QStringLiteral("edctrank"), PickerKind::Rank),
                              side(QStringLiteral("edctfamily"), PickerKind::Family),
                              side(QStringLiteral("edcttype"), PickerKind::CreatureType),
                              side(QStringLiteral("edctunit_flags"), PickerKind::UnitFlags),
                              side(QStringLiteral("edcttype_flags"), PickerKind::CreatureFlag1),
                              side(QStringLiteral("edctdynamicflags"), PickerKind::CreatureDynamicFlags),
                              plain(QStringLiteral("edctattackpower")),
                              plain(QStringLiteral("edctbaseattacktime")),
                              plain(QStringLiteral("edctrangeattacktime")),
                              plain(QStringLiteral("edctrangedattackpower")),
                              plain(QStringLiteral("edctmindmg")),
                              plain(QStringLiteral("edctmaxdmg")),
                              plain(QStringLiteral("edctminrangedmg")),
                              plain(QStringLiteral("edctmaxrangedmg")),
                              plain(QStringLiteral("edctdmgschool")),
                              plain(QStringLiteral("edctRegenHealth")),
                              plain(QStringLiteral("edctequipment_id")),
                              plain(QStringLiteral("edctdmg_multiplier")),
                              plain(QStringLiteral("edctunit_class"))});
    // The loot ids are plain edits. The row tabs' hints name them as the keys of their tables:
    // Creature Template -> lootid, pickpocketloot and skinloot.
    const GroupDef loot = group(QStringLiteral("gbLoot"), QStringLiteral("Loot"), 3,
                                {plain(QStringLiteral("edctlootid")), plain(QStringLiteral("edctpickpocketloot")),
                                 plain(QStringLiteral("edctskinloot"))});
    // resistance1..6: holy, fire, nature, frost, shadow, arcane.
    const GroupDef resistance = group(QStringLiteral("gbResistance"), QStringLiteral("Resistance"), 3,
                                      plains(QStringLiteral("edctresistance"), 1, 6));
    const GroupDef spells = group(QStringLiteral("gbSpells"), QStringLiteral("Spells"), 2,
                                  sides(QStringLiteral("edctspell"), 1, 4, PickerKind::Spell));
    const GroupDef behaviour =
        group(QStringLiteral("gbctbehaviour"), QStringLiteral("Behaviour"), 2,
              {plain(QStringLiteral("edctAIName")), plain(QStringLiteral("edctScriptName")),
               side(QStringLiteral("edctMovementType"), PickerKind::MovementType),
               side(QStringLiteral("edctInhabitType"), PickerKind::InhabitType),
               plain(QStringLiteral("edctmovementId")), side(QStringLiteral("edctgossip_menu_id"))});
    // Every trainer field has a picker. trainer_spell shares the Spell picker with spell1 to
    // spell4.
    const GroupDef trainer = group(QStringLiteral("gbTrainer"), QStringLiteral("Trainer"), 2,
                                   {side(QStringLiteral("edcttrainer_type"), PickerKind::TrainerType),
                                    side(QStringLiteral("edcttrainer_spell"), PickerKind::Spell),
                                    side(QStringLiteral("edcttrainer_class"), PickerKind::Class),
                                    side(QStringLiteral("edcttrainer_race"), PickerKind::Race)});
    const GroupDef armorSpeed = group(QStringLiteral("gbArmorSpeed"), QStringLiteral("Armor-Speed"), 2,
                                      {plain(QStringLiteral("edctarmor")), plain(QStringLiteral("edctspeed_walk")),
                                       plain(QStringLiteral("edctspeed_run")), plain(QStringLiteral("edctscale"))});
    const GroupDef unk = group(QStringLiteral("gbUnk"), QStringLiteral("unk"), 2,
                               {plain(QStringLiteral("edctunk16")), plain(QStringLiteral("edctunk17"))});
    const GroupDef questItems = group(QStringLiteral("gbQuestItems"), QStringLiteral("QuestItems"), 3,
                                      plains(QStringLiteral("edctquestItem"), 1, 6));
    // The last field is a button, declared only by its object name and caption; this declaration
    // attaches no click handler to it.
    const GroupDef other = group(
        QStringLiteral("gbctOther"), QString(), 2,
        {side(QStringLiteral("edctmechanic_immune_mask"), PickerKind::MechanicImmuneMask),
         side(QStringLiteral("edctflags_extra"), PickerKind::FlagsExtra), plain(QStringLiteral("edctPetSpellDataId")),
         check(QStringLiteral("cbctRacialLeader"), QStringLiteral("RacialLeader")),
         spanned(button(QStringLiteral("btScriptCreatureTemplate"), QStringLiteral("Show Creature Template Script")),
                 0)});
    // The first column holds Creature I, Loot and Resistance, and the second holds Creature II and
    // Spells. The third holds the remaining six groups in the order listed. Each column's group
    // list is paired with 1.
    return PageDef{{{{creature1, loot, resistance}, 1},
                    {{creature2, spells}, 1},
                    {{behaviour, trainer, armorSpeed, unk, questItems, other}, 1}}};
}

} // namespace orv::creature
