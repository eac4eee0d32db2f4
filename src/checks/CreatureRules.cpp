// Creature templates and what hangs on them directly: models, equipment, template addons.
#include "checks/CheckContext.h"

namespace orv::checks {

namespace {

// Bit of `npcflag` that turns on the `trainer_type` range check further down; with the bit clear,
// any `trainer_type` passes.
constexpr qint64 kNpcFlagTrainer = 0x10;
// Bit of `npcflag` that is reported whenever it is set, whatever the other bits hold.
constexpr qint64 kNpcFlagSpellClick = 0x01000000;
constexpr qint64 kMaxTrainerType = 4;                                                // MAX_TRAINER_TYPE
constexpr qint64 kMaxSpellSchool = 7;                                                // MAX_SPELL_SCHOOL
constexpr qint64 kMaxDbMotionType = 3;                                               // MAX_DB_MOTION_TYPE
constexpr qint64 kInhabitAnywhere = 7;                                               // INHABIT_ANYWHERE
constexpr qint64 kFamilyHorseCustom = 10;                                            // CREATURE_FAMILY_HORSE_CUSTOM
constexpr qint64 kMaxGender = 3;                                                     // MAX_GENDER
// Bits 0, 1, 3 and 7, so the mask is 1 + 2 + 8 + 128 = 139; a `unit_class` n passes when bit n-1
// of this mask is set, i.e. for classes 1, 2, 4 and 8.
constexpr qint64 kClassMaskAllCreatures = (1 << 0) | (1 << 1) | (1 << 3) | (1 << 7); // warrior, paladin, rogue, mage

// Order matters: `cModel[m]` is filled from this array by index, and each report names the column
// at that same index.
const char* const kModelColumns[] = {"modelid_A", "modelid_A2", "modelid_H", "modelid_H2"};

} // namespace

// The `auras` text of an addon: pairs of "spell effect". Mirrors ObjectMgr::ConvertCreatureAddonAuras.
void checkAddonAuras(CheckContext& c, const QString& table, const char* keyColumn, qint64 key, const QByteArray& auras,
                     const char* record, qint64 recordKey)
{
    // `simplified()` trims the ends and folds runs of whitespace into one space, so the
    // single-space split yields no empty tokens except for an all-blank field, which the emptiness
    // test drops. A non-numeric token still becomes 0 through `toLongLong`. Example: "  123 0  456
    // 1 " becomes [123, 0, 456, 1].
    const QList<QByteArray> parts = auras.simplified().split(' ');
    QList<qint64> values;
    for (const QByteArray& p : parts)
        if (!p.isEmpty())
            values << p.toLongLong();
    // Gives "GUID: 7" for per-spawn addons and "Entry: 7" for template addons; it is shared by all
    // three messages below.
    const QString who =
        QStringLiteral("%1: %2").arg(QLatin1String(keyColumn == QLatin1String("guid") ? "GUID" : "Entry")).arg(key);
    // An odd count means the last spell has no effect index. Example: "123 0 456" gives three
    // values, one format report and no pair checks at all.
    if (values.size() % 2) {
        c.report("addon.auras_format", table, keyText(keyColumn, key), QStringLiteral("auras"),
                 msgf("Creature (%1) has wrong `auras` data in `%2`.", who, table), record, recordKey);
        return;
    }
    // Walks pairs (spell, effect). A bad effect index skips that pair's spell lookup but not the
    // pairs after it.
    for (qsizetype j = 0; j + 1 < values.size(); j += 2) {
        const qint64 spell = values.at(j), effect = values.at(j + 1);
        // Only effect indexes 0, 1 and 2 are accepted; the spell of a pair that fails here is
        // never looked up.
        if (effect >= 3 || effect < 0) { // MAX_EFFECT_INDEX
            c.report("addon.aura_effect", table, keyText(keyColumn, key), QStringLiteral("auras"),
                     msgf("Creature (%1) has wrong effect %2 for spell %3 defined in `auras` field in `%4`.", who,
                          effect, spell, table),
                     record, recordKey);
            continue;
        }
        // The `active` test comes first, so an inactive rule costs no lookup in the Spell list.
        if (c.active("addon.aura_spell") && !c.dbc.contains(QStringLiteral("Spell"), spell))
            c.report("addon.aura_spell", table, keyText(keyColumn, key), QStringLiteral("auras"),
                     msgf("Creature (%1) has wrong spell %2 defined in `auras` field in `%3`.", who, spell, table),
                     record, recordKey);
    }
}

// Mounts and emotes of an addon row. Mirrors ObjectMgr::LoadCreatureAddons(SQLStorage&, ...).
void checkAddonRow(CheckContext& c, const Table& t, size_t r, const char* keyColumn, const char* record,
                   qint64 recordKey)
{
    // Column 0 holds the key: the guid or the entry, depending on which addon table is passed in.
    const qint64 key = t.num(r, 0);
    const char* who = keyColumn == QLatin1String("guid") ? "GUID" : "Entry";
    const qint64 mount = t.num(r, t.col(QStringLiteral("mount")));
    // A mount of 0 means no mount and is not looked up. The emote below has no such exemption, so
    // emote 0 must itself be in the Emotes list.
    if (mount && c.active("addon.mount") && !c.dbc.contains(QStringLiteral("CreatureDisplayInfo"), mount))
        c.report("addon.mount", t.name(), keyText(keyColumn, key), QStringLiteral("mount"),
                 msgf("Creature (%1 %2) have invalid displayInfoId for mount (%3) defined in `%4`.", QLatin1String(who),
                      key, mount, t.name()),
                 record, recordKey);
    const qint64 emote = t.num(r, t.col(QStringLiteral("emote")));
    if (c.active("addon.emote") && !c.dbc.contains(QStringLiteral("Emotes"), emote))
        c.report(
            "addon.emote", t.name(), keyText(keyColumn, key), QStringLiteral("emote"),
            msgf("Creature (%1 %2) have invalid emote (%3) defined in `%4`.", QLatin1String(who), key, emote, t.name()),
            record, recordKey);
    // The `auras` text is read through `textCol`/`text` rather than the numeric accessors used for
    // the other columns.
    checkAddonAuras(c, t.name(), keyColumn, key, t.text(r, t.textCol(QStringLiteral("auras"))), record, recordKey);
}

void checkCreatures(CheckContext& c)
{
    const Table& t = c.w.table(QStringLiteral("creature_template"));
    const QString table = t.name();
    // These key sets are fetched once before the row loop and serve as existence lookups for
    // difficulty entries, kill credits, model info, equipment and template addons.
    const QSet<qint64>& entries = c.w.keys(QStringLiteral("creature_template"), QStringLiteral("entry"));
    const QSet<qint64>& models = c.w.keys(QStringLiteral("creature_model_info"), QStringLiteral("modelid"));
    const QSet<qint64>& equipment = c.w.keys(QStringLiteral("creature_equip_template"), QStringLiteral("entry"));
    // Cached because both the template models and the `creature_model_info` rows below depend on
    // this one rule switch.
    const bool displays = c.active("creature.model_display");
    const int cEntry = t.col(QStringLiteral("entry"));
    // Column indexes are resolved once, before the loop. The array sizes match the three
    // difficulty, two kill-credit, four model and four spell columns.
    int cDiff[3], cKill[2], cModel[4], cSpell[4];
    for (int i = 0; i < 3; ++i)
        cDiff[i] = t.col(QStringLiteral("difficulty_entry_%1").arg(i + 1));
    for (int i = 0; i < 2; ++i)
        cKill[i] = t.col(QStringLiteral("KillCredit%1").arg(i + 1));
    for (int i = 0; i < 4; ++i) {
        cModel[i] = t.col(QLatin1String(kModelColumns[i]));
        cSpell[i] = t.col(QStringLiteral("spell%1").arg(i + 1));
    }
    const int cFactionA = t.col(QStringLiteral("faction_A")), cFactionH = t.col(QStringLiteral("faction_H"));
    const int cNpcFlag = t.col(QStringLiteral("npcflag")), cTrainerType = t.col(QStringLiteral("trainer_type"));
    const int cClass = t.col(QStringLiteral("unit_class")), cSchool = t.col(QStringLiteral("dmgschool"));
    const int cType = t.col(QStringLiteral("type")), cFamily = t.col(QStringLiteral("family"));
    const int cInhabit = t.col(QStringLiteral("InhabitType")), cMove = t.col(QStringLiteral("MovementType"));
    const int cEquip = t.col(QStringLiteral("equipment_id")), cPetSpells = t.col(QStringLiteral("PetSpellDataId"));

    for (size_t r = 0; r < t.rows(); ++r) {
        // Called once per row here and in each later table loop.
        c.tick();
        const qint64 e = t.num(r, cEntry);
        const QString key = keyText("entry", e);
        // Ties every template report to the "creature" record with this entry, so the calls below
        // only pass rule, column and text.
        auto report = [&](const char* rule, const QString& column, const QString& message) {
            c.report(rule, table, key, column, message, "creature", e);
        };
        // ObjectMgr::LoadCreatureTemplates
        bool ok = true;
        // A difficulty entry of 0 means none. All three columns are checked before deciding
        // whether the row may go on, so each bad one gets its own report.
        for (int d = 0; d < 3; ++d) {
            const qint64 diff = t.num(r, cDiff[d]);
            if (diff && !entries.contains(diff)) {
                report("creature.difficulty_entry", t.columns().at(cDiff[d]),
                       msgf("Creature (Entry: %1) have `difficulty_entry_%2`=%3 but creature entry %4 not exist.", e,
                            d + 1, diff, diff));
                ok = false;
            }
        }
        if (!ok)
            continue; // the server checks nothing more of this template
        if (c.active("creature.faction")) {
            // No zero exemption here: both faction columns must name a FactionTemplate id even
            // when 0.
            for (int col : {cFactionA, cFactionH}) {
                const qint64 f = t.num(r, col);
                if (!c.dbc.contains(QStringLiteral("FactionTemplate"), f))
                    report("creature.faction", t.columns().at(col),
                           msgf("Creature (Entry: %1) has nonexistent %2 template (%3)", e, t.columns().at(col), f));
            }
        }
        bool anyModel = false;
        // Zero model columns are skipped. The `if/else` means a model counts toward `anyModel`
        // when the display check is off or the display exists, so with the rule inactive any
        // nonzero model satisfies the no-model check.
        for (int m = 0; m < 4; ++m) {
            const qint64 model = t.num(r, cModel[m]);
            if (!model)
                continue;
            const QString column = t.columns().at(cModel[m]);
            if (displays && !c.dbc.contains(QStringLiteral("CreatureDisplayInfo"), model))
                report("creature.model_display", column,
                       msgf("Creature (Entry: %1) has nonexistent %2 (%3), can crash client", e, column, model));
            else
                anyModel = true;
            // The model-info check is independent of the display check; one model can draw both
            // reports.
            if (!models.contains(model))
                report(
                    "creature.model_info", column,
                    msgf("Creature (Entry: %1) are using %2 (%3), but creature_model_info are missing for this model.",
                         e, column, model));
        }
        // Fires when all four model columns are 0, or when every nonzero one failed the display
        // lookup.
        if (!anyModel)
            report(
                "creature.no_model", QStringLiteral("modelid_A"),
                msgf("Creature (Entry: %1) has nonexistent modelid in modelid_A/modelid_A2/modelid_H/modelid_A2", e));
        for (int k = 0; k < 2; ++k) {
            const qint64 credit = t.num(r, cKill[k]);
            if (credit && !entries.contains(credit))
                report("creature.kill_credit", t.columns().at(cKill[k]),
                       msgf("Creature (Entry: %1) has nonexistent creature entry in `KillCredit%2` (%3)", e, k + 1,
                            credit));
        }
        const qint64 unitClass = t.num(r, cClass);
        // Example: `unit_class` 3 tests 1 << 2 = 4 against 139 and gets 0, so it is reported;
        // `unit_class` 4 tests 8 and passes. A value of 0 is not checked.
        if (unitClass && (unitClass > 32 || ((qint64(1) << (unitClass - 1)) & kClassMaskAllCreatures) == 0))
            report("creature.unit_class", QStringLiteral("unit_class"),
                   msgf("Creature (Entry: %1) has invalid unit_class(%2) for creature_template", e, unitClass));
        const qint64 school = t.num(r, cSchool);
        // Valid schools are 0 through 6.
        if (school >= kMaxSpellSchool || school < 0)
            report("creature.dmgschool", QStringLiteral("dmgschool"),
                   msgf("Creature (Entry: %1) has invalid spell school value (%2) in `dmgschool`", e, school));
        const qint64 npcflag = t.num(r, cNpcFlag);
        if (npcflag & kNpcFlagSpellClick)
            report("creature.npcflag_spellclick", QStringLiteral("npcflag"),
                   msgf("Creature (Entry: %1) has dynamic flag UNIT_NPC_FLAG_SPELLCLICK (%2) set, it expect to be set "
                        "by code base at `npc_spellclick_spells` content.",
                        e, kNpcFlagSpellClick));
        const qint64 trainerType = t.num(r, cTrainerType);
        // Example: `npcflag` 0x10 with `trainer_type` 4 is reported; the same `trainer_type` with
        // the trainer bit clear is not.
        if ((npcflag & kNpcFlagTrainer) && (trainerType >= kMaxTrainerType || trainerType < 0))
            report("creature.trainer_type", QStringLiteral("trainer_type"),
                   msgf("Creature (Entry: %1) has wrong trainer type %2", e, trainerType));
        const qint64 type = t.num(r, cType);
        if (type && c.active("creature.type") && !c.dbc.contains(QStringLiteral("CreatureType"), type))
            report("creature.type", QStringLiteral("type"),
                   msgf("Creature (Entry: %1) has invalid creature type (%2) in `type`", e, type));
        const qint64 family = t.num(r, cFamily);
        // `kFamilyHorseCustom` and 0 are exempt from the CreatureFamily lookup; any other family
        // must appear there.
        if (family && family != kFamilyHorseCustom && c.active("creature.family")
            && !c.dbc.contains(QStringLiteral("CreatureFamily"), family))
            report("creature.family", QStringLiteral("family"),
                   msgf("Creature (Entry: %1) has invalid creature family (%2) in `family`", e, family));
        const qint64 inhabit = t.num(r, cInhabit);
        // Only 1 through 7 are accepted, so 0 is reported as well.
        if (inhabit <= 0 || inhabit > kInhabitAnywhere)
            report("creature.inhabit_type", QStringLiteral("InhabitType"),
                   msgf("Creature (Entry: %1) has wrong value (%2) in `InhabitType`, creature will not correctly "
                        "walk/swim/fly",
                        e, inhabit));
        const qint64 petSpells = t.num(r, cPetSpells);
        if (petSpells && c.active("creature.pet_spell_data")
            && !c.dbc.contains(QStringLiteral("CreatureSpellData"), petSpells))
            report("creature.pet_spell_data", QStringLiteral("PetSpellDataId"),
                   msgf("Creature (Entry: %1) has non-existing PetSpellDataId (%2)", e, petSpells));
        // The `active` test guards the whole loop, so no Spell lookups are made while the rule is
        // off; spell columns holding 0 are skipped.
        if (c.active("creature.spell"))
            for (int s = 0; s < 4; ++s) {
                const qint64 spell = t.num(r, cSpell[s]);
                if (spell && !c.dbc.contains(QStringLiteral("Spell"), spell))
                    report("creature.spell", t.columns().at(cSpell[s]),
                           msgf("Creature (Entry: %1) has non-existing Spell%2 (%3), set to 0", e, s + 1, spell));
            }
        const qint64 move = t.num(r, cMove);
        // Only values at or above 3 are reported here; the `< 0` half used for the other ranges is
        // absent.
        if (move >= kMaxDbMotionType)
            report(
                "creature.movement_type", QStringLiteral("MovementType"),
                msgf("Creature (Entry: %1) has wrong movement generator type (%2), ignore and set to IDLE.", e, move));
        const qint64 equip = t.num(r, cEquip);
        // Only positive ids are looked up, so 0 and negative `equipment_id` values pass.
        if (equip > 0 && !equipment.contains(equip))
            report("creature.equipment_id", QStringLiteral("equipment_id"),
                   msgf("Table `creature_template` have creature (Entry: %1) with equipment_id %2 not found in table "
                        "`creature_equip_template`, set to no equipment.",
                        e, equip));
    }

    // ObjectMgr::LoadCreatureModelInfo
    const Table& mi = c.w.table(QStringLiteral("creature_model_info"));
    // The model-info table is scanned separately, so its rows are checked whether or not any
    // template refers to them.
    const int mModel = mi.col(QStringLiteral("modelid")), mGender = mi.col(QStringLiteral("gender"));
    const int mOther = mi.col(QStringLiteral("modelid_other_gender"));
    for (size_t r = 0; r < mi.rows(); ++r) {
        c.tick();
        const qint64 model = mi.num(r, mModel);
        const QString key = keyText("modelid", model);
        if (displays && !c.dbc.contains(QStringLiteral("CreatureDisplayInfo"), model))
            c.report("model.display", mi.name(), key, QStringLiteral("modelid"),
                     msgf("Table `creature_model_info` has model for not existed display id (%1).", model));
        const qint64 gender = mi.num(r, mGender);
        // Gender must be 0, 1 or 2.
        if (gender >= kMaxGender || gender < 0)
            c.report("model.gender", mi.name(), key, QStringLiteral("gender"),
                     msgf("Table `creature_model_info` has wrong gender (%1) for display id (%2).", gender, model));
        const qint64 other = mi.num(r, mOther);
        // An alternate-gender model of 0 means none and is not looked up.
        if (other && displays && !c.dbc.contains(QStringLiteral("CreatureDisplayInfo"), other))
            c.report(
                "model.other_gender", mi.name(), key, QStringLiteral("modelid_other_gender"),
                msgf("Table `creature_model_info` has not existed alt.gender model (%1) for existed display id (%2).",
                     other, model));
    }

    // ObjectMgr::LoadEquipmentTemplates
    const Table& eq = c.w.table(QStringLiteral("creature_equip_template"));
    // The whole equipment scan, including its `tick` calls, is skipped when the item rule is off.
    if (c.active("equipment.item"))
        for (size_t r = 0; r < eq.rows(); ++r) {
            c.tick();
            // Column 0 is the entry and columns 1 to 3 are the item slots. The report takes the
            // slot's column name from its position, and the message numbers it `j`.
            const qint64 entry = eq.num(r, 0);
            for (int j = 1; j <= 3; ++j) {
                const qint64 item = eq.num(r, j);
                if (item && !c.dbc.contains(QStringLiteral("Item"), item))
                    c.report("equipment.item", eq.name(), keyText("entry", entry), eq.columns().at(j),
                             msgf("Unknown item (entry=%1) in creature_equip_template.equipentry%2 for entry = %3, "
                                  "forced to 0.",
                                  item, j, entry));
            }
        }

    // ObjectMgr::LoadCreatureAddons: template addons
    const Table& ta = c.w.table(QStringLiteral("creature_template_addon"));
    // Template addons are validated through the same row and aura helpers the per-spawn addon
    // check can pass its own table to.
    for (size_t r = 0; r < ta.rows(); ++r) {
        c.tick();
        const qint64 entry = ta.num(r, 0);
        // The row's mounts, emotes and auras are checked even when its entry has no template; the
        // missing template is then reported on its own.
        checkAddonRow(c, ta, r, "entry", "creature", entry);
        if (!entries.contains(entry))
            c.report("addon.template_missing", ta.name(), keyText("entry", entry), QStringLiteral("entry"),
                     msgf("Creature (Entry: %1) does not exist but has a record in `%2`", entry, ta.name()));
    }
}

} // namespace orv::checks
