/*
 * Declares the Item Template tab as data for the page builder, reading nothing from the database.
 * Each item_template column gets an editor named "edit" + column, placed in a labelled group with
 * its own column count. Columns that refer to another kind of record get a side button bound to a
 * lookup picker. Small helpers build one field, a run of plain fields or the fields of one spell
 * slot, and itemTemplatePage puts the nine groups into three sets that make up the returned
 * PageDef.
 */
#include "editors/item/ui/ItemPages.h"

namespace orv::item {

using namespace orv::editors;

namespace {

using K = lookup::PickerKind;

// An edit with a side button, labelled by its column (SetLabelsFromNames labels plain edits
// only, so the designed caption is the column).
FieldDef side(const QString& name)
{
    // The caption is the name without its first four characters, so "editentry" is captioned
    // "entry" and "editspellid_1" "spellid_1"; every name passed here must begin with "edit".
    return sideEdit(name, name.mid(4));
}

// The same captioned side edit, with the picker its button opens.
FieldDef side(const QString& name, K picker)
{
    return picked(side(name), picker);
}

FieldDef plain(const QString& name)
{
    return edit(name);
}

// Prefixes each column with "edit" and keeps their order: {"holy_res", "fire_res"} gives
// editholy_res, editfire_res.
QList<FieldDef> plains(std::initializer_list<const char*> columns)
{
    QList<FieldDef> out;
    for (const char* c : columns)
        out << plain(QStringLiteral("edit") + QLatin1String(c));
    return out;
}

// One spell row: the spell and its trigger with their pickers, then its numbers.
QList<FieldDef> spellRow(int n)
{
    // The slot number becomes a "_n" suffix on every column, so spellRow(3) yields editspellid_3,
    // editspelltrigger_3, editspellcharges_3 and so on.
    const QString s = QStringLiteral("_%1").arg(n);
    QList<FieldDef> row{side(QStringLiteral("editspellid") + s, K::Spell),
                        side(QStringLiteral("editspelltrigger") + s, K::SpellTrigger)};
    // Five numeric columns follow the two picked ones, making seven fields per slot.
    for (const char* c : {"spellcharges", "spellppmRate", "spellcooldown", "spellcategory", "spellcategorycooldown"})
        row << plain(QStringLiteral("edit") + QLatin1String(c) + s);
    // The eighth cell pads the seven fields to twice the spell group's four columns, so each slot
    // starts on a fresh row; dropping it would shift every later slot by one cell.
    return row << space(); // two rows of four per spell
}

} // namespace

PageDef itemTemplatePage()
{
    // The entry editor gets a side button with no picker, unlike the other side edits of this
    // group.
    const GroupDef item =
        group(QStringLiteral("gbitItem"), QStringLiteral("Item"), 2,
              {side(QStringLiteral("editentry")), plain(QStringLiteral("editdisplayid")),
               spanned(plain(QStringLiteral("editname")), 0), side(QStringLiteral("editclass"), K::ItemClass),
               side(QStringLiteral("editsubclass"), K::SubClass), side(QStringLiteral("editQuality"), K::Quality),
               side(QStringLiteral("editInventoryType"), K::InventoryType),
               side(QStringLiteral("editFlags"), K::ItemFlags), plain(QStringLiteral("editFaction")),
               plain(QStringLiteral("editBuyCount")), plain(QStringLiteral("editBuyPrice")),
               plain(QStringLiteral("editSellPrice")), plain(QStringLiteral("editmaxcount")),
               plain(QStringLiteral("editstackable")), plain(QStringLiteral("editContainerSlots")),
               plain(QStringLiteral("editStatsCount")), space(), spanned(plain(QStringLiteral("editdescription")), 0),
               spanned(button(QStringLiteral("btScriptItem"), QStringLiteral("Show Item Template Script")), 0)});
    QList<FieldDef> spellFields;
    // Five slots of eight cells give forty cells, which is ten rows in the four-column spell
    // group.
    for (int n = 1; n <= 5; ++n)
        spellFields << spellRow(n);
    const GroupDef spells = group(QStringLiteral("gbitspell"), QStringLiteral("spell"), 4, spellFields);
    const GroupDef damage =
        group(QStringLiteral("gbitDamage"), QStringLiteral("damage"), 3,
              {plain(QStringLiteral("editdmg_min1")), plain(QStringLiteral("editdmg_max1")),
               side(QStringLiteral("editdmg_type1"), K::DmgType), plain(QStringLiteral("editdmg_min2")),
               plain(QStringLiteral("editdmg_max2")), side(QStringLiteral("editdmg_type2"), K::DmgType)});
    QList<FieldDef> statFields;
    // Ten type/value pairs, stat_type1 to stat_type10, each type with the stat picker; in four
    // columns two pairs share a row.
    for (int n = 1; n <= 10; ++n)
        statFields << side(QStringLiteral("editstat_type%1").arg(n), K::StatType)
                   << plain(QStringLiteral("editstat_value%1").arg(n));
    // The two scaling fields come after the pairs, making 22 fields in the stats group.
    statFields << plain(QStringLiteral("editScalingStatDistribution")) << plain(QStringLiteral("editScalingStatValue"));
    const GroupDef stats = group(QStringLiteral("gbitstats"), QStringLiteral("stats"), 4, statFields);
    const GroupDef resistance =
        group(QStringLiteral("gbitResistance"), QStringLiteral("resistance"), 3,
              plains({"holy_res", "fire_res", "nature_res", "frost_res", "shadow_res", "arcane_res"}));
    // Socket colours and contents are numbers of their own; their side buttons pick nothing.
    QList<FieldDef> socketFields;
    // Three colour/content pairs of plain numbers, one pair per row of the two-column socket
    // group.
    for (int n = 1; n <= 3; ++n)
        socketFields << plain(QStringLiteral("editsocketColor_%1").arg(n))
                     << plain(QStringLiteral("editsocketContent_%1").arg(n));
    // Only the gem properties and socket bonus open pickers.
    socketFields << side(QStringLiteral("editGemProperties"), K::GemProperties)
                 << side(QStringLiteral("editsocketBonus"), K::SocketBonus);
    const GroupDef sockets = group(QStringLiteral("gbitsocket"), QStringLiteral("socket"), 2, socketFields);
    // Six plain level and rank fields, then six picked ones, twelve fields in two columns.
    QList<FieldDef> requirementFields = plains({"ItemLevel", "RequiredLevel", "RequiredSkillRank", "requiredhonorrank",
                                                "RequiredCityRank", "RequiredDisenchantSkill"});
    requirementFields << side(QStringLiteral("editAllowableRace"), K::Races)
                      << side(QStringLiteral("editAllowableClass"), K::Classes)
                      << side(QStringLiteral("editRequiredReputationFaction"), K::FactionTemplate)
                      << side(QStringLiteral("editRequiredReputationRank"), K::RequiredReputationRank)
                      << side(QStringLiteral("editrequiredspell"), K::Spell)
                      << side(QStringLiteral("editRequiredSkill"), K::Skill);
    const GroupDef requirements =
        group(QStringLiteral("gbitRequirements"), QStringLiteral("requirements"), 2, requirementFields);
    // The weapon fields sit in the group whose object name is gbitAmmo, captioned "weapons".
    QList<FieldDef> weaponFields = plains({"armor", "delay", "ammo_type", "RangedModRange", "block", "MaxDurability"});
    weaponFields << side(QStringLiteral("editbonding"), K::Bonding) << side(QStringLiteral("edititemset"), K::ItemSet);
    const GroupDef weapons = group(QStringLiteral("gbitAmmo"), QStringLiteral("weapons"), 2, weaponFields);
    // Fifteen plain columns, then nine picked ones appended below.
    QList<FieldDef> otherFields = plains({"DisenchantID", "ArmorDamageModifier", "startquest", "lockid", "RandomSuffix",
                                          "RandomProperty", "TotemCategory", "ScriptName", "unk0", "maxMoneyLoot",
                                          "minMoneyLoot", "Duration", "ItemLimitCategory", "HolidayId", "ExtraFlags"});
    otherFields << side(QStringLiteral("editLanguageID"), K::Language)
                << side(QStringLiteral("editPageMaterial"), K::PageMaterial)
                << side(QStringLiteral("editMaterial"), K::Material) << side(QStringLiteral("editsheath"), K::Sheath)
                << side(QStringLiteral("editBagFamily"), K::BagFamily) << side(QStringLiteral("editPageText"), K::Page)
                << side(QStringLiteral("editMap"), K::Map) << side(QStringLiteral("editFoodType"), K::PetFood)
                << side(QStringLiteral("editarea"), K::Area);
    const GroupDef other = group(QStringLiteral("gbitOther"), QStringLiteral("other"), 2, otherFields);
    // Three sets of groups, each given 1: item, damage, resistance and weapons; spells and
    // sockets; stats, requirements and other.
    return PageDef{
        {{{item, damage, resistance, weapons}, 1}, {{spells, sockets}, 1}, {{stats, requirements, other}, 1}}};
}

} // namespace orv::item
