/*
 * Names the update fields of a character's data string, and checks, splits and joins that string.
 * addUnitFields and addPlayerFields append (index, name) pairs in ascending index order, using
 * addRun for consecutive names and loops for repeated blocks. fieldNameTable builds the list once
 * and shownNames hashes it, with a later name for an index replacing an earlier one. splitData
 * labels each value and collects every problem without throwing; joinData throws on the first
 * value valueProblem rejects. Messages go through text(), which looks up a key in the main
 * translation section with an English fallback.
 */
#include "editors/character/CharacterData.h"
#include "base/OrvError.h"
#include "translate/Translate.h"
#include <QHash>
#include <initializer_list>

namespace orv::character {

namespace {

QString text(const char* key, const char* english)
{
    return translate::sectionText(translate::SectionMain, QString::fromLatin1(key), QString::fromUtf8(english));
}

// Consecutive fields from `first` on, one name each.
void addRun(QList<std::pair<int, QString>>& t, int first, std::initializer_list<const char*> names)
{
    // Indices rise by one per name. For example, addRun(t, 856, {"PLAYER_XP",
    // "PLAYER_NEXT_LEVEL_XP", "PLAYER_SKILL_INFO_1_1"}) names 856, 857 and 858. Indices between
    // runs stay unnamed.
    int i = first;
    for (const char* n : names)
        t.append({i++, QString::fromLatin1(n)});
}

// The unit fields (0 to UNIT_END).
void addUnitFields(QList<std::pair<int, QString>>& t)
{
    // Only the first index of a multi-index field is named. Here indices 1 to 5 have no name, so
    // fieldName gives an empty string for them.
    addRun(t, 0, {"UNIT_FIELD_GUID"});
    addRun(t, 6, {"UNIT_FIELD_CHARM"});
    addRun(t, 8, {"UNIT_FIELD_SUMMON"});
    addRun(t, 10, {"UNIT_FIELD_CHARMEDBY"});
    addRun(t, 12, {"UNIT_FIELD_SUMMONEDBY"});
    addRun(t, 14, {"UNIT_FIELD_CREATEDBY"});
    addRun(t, 16, {"UNIT_FIELD_TARGET"});
    addRun(t, 18, {"UNIT_FIELD_PERSUADED"});
    addRun(t, 20, {"UNIT_FIELD_CHANNEL_OBJECT"});
    // Sixteen names cover 22 to 37: HEALTH at 22, POWER1-5 at 23-27, MAXHEALTH at 28, MAXPOWER1-5
    // at 29-33, then LEVEL, FACTIONTEMPLATE, BYTES_0 and VIRTUAL_ITEM_SLOT_DISPLAY at 34-37.
    addRun(t, 22,
           {"UNIT_FIELD_HEALTH", "UNIT_FIELD_POWER1", "UNIT_FIELD_POWER2", "UNIT_FIELD_POWER3", "UNIT_FIELD_POWER4",
            "UNIT_FIELD_POWER5", "UNIT_FIELD_MAXHEALTH", "UNIT_FIELD_MAXPOWER1", "UNIT_FIELD_MAXPOWER2",
            "UNIT_FIELD_MAXPOWER3", "UNIT_FIELD_MAXPOWER4", "UNIT_FIELD_MAXPOWER5", "UNIT_FIELD_LEVEL",
            "UNIT_FIELD_FACTIONTEMPLATE", "UNIT_FIELD_BYTES_0", "UNIT_VIRTUAL_ITEM_SLOT_DISPLAY"});
    addRun(t, 40, {"UNIT_VIRTUAL_ITEM_INFO"});
    addRun(t, 46, {"UNIT_FIELD_FLAGS", "UNIT_FIELD_FLAGS_2", "UNIT_FIELD_AURA"});
    addRun(t, 104, {"UNIT_FIELD_AURAFLAGS"});
    addRun(t, 111, {"UNIT_FIELD_AURALEVELS"});
    addRun(t, 125, {"UNIT_FIELD_AURAAPPLICATIONS"});
    // Forty-one names cover 139 to 179, with RESISTANCES at 179. The next named index is 186.
    addRun(t, 139,
           {"UNIT_FIELD_AURASTATE",
            "UNIT_FIELD_BASEATTACKTIME",
            "UNIT_FIELD_OFFHANDATTACKTIME",
            "UNIT_FIELD_RANGEDATTACKTIME",
            "UNIT_FIELD_BOUNDINGRADIUS",
            "UNIT_FIELD_COMBATREACH",
            "UNIT_FIELD_DISPLAYID",
            "UNIT_FIELD_NATIVEDISPLAYID",
            "UNIT_FIELD_MOUNTDISPLAYID",
            "UNIT_FIELD_MINDAMAGE",
            "UNIT_FIELD_MAXDAMAGE",
            "UNIT_FIELD_MINOFFHANDDAMAGE",
            "UNIT_FIELD_MAXOFFHANDDAMAGE",
            "UNIT_FIELD_BYTES_1",
            "UNIT_FIELD_PETNUMBER",
            "UNIT_FIELD_PET_NAME_TIMESTAMP",
            "UNIT_FIELD_PETEXPERIENCE",
            "UNIT_FIELD_PETNEXTLEVELEXP",
            "UNIT_DYNAMIC_FLAGS",
            "UNIT_CHANNEL_SPELL",
            "UNIT_MOD_CAST_SPEED",
            "UNIT_CREATED_BY_SPELL",
            "UNIT_NPC_FLAGS",
            "UNIT_NPC_EMOTESTATE",
            "UNIT_TRAINING_POINTS",
            "UNIT_FIELD_STAT0",
            "UNIT_FIELD_STAT1",
            "UNIT_FIELD_STAT2",
            "UNIT_FIELD_STAT3",
            "UNIT_FIELD_STAT4",
            "UNIT_FIELD_POSSTAT0",
            "UNIT_FIELD_POSSTAT1",
            "UNIT_FIELD_POSSTAT2",
            "UNIT_FIELD_POSSTAT3",
            "UNIT_FIELD_POSSTAT4",
            "UNIT_FIELD_NEGSTAT0",
            "UNIT_FIELD_NEGSTAT1",
            "UNIT_FIELD_NEGSTAT2",
            "UNIT_FIELD_NEGSTAT3",
            "UNIT_FIELD_NEGSTAT4",
            "UNIT_FIELD_RESISTANCES"});
    addRun(t, 186, {"UNIT_FIELD_RESISTANCEBUFFMODSPOSITIVE"});
    addRun(t, 193, {"UNIT_FIELD_RESISTANCEBUFFMODSNEGATIVE"});
    addRun(t, 200,
           {"UNIT_FIELD_BASE_MANA", "UNIT_FIELD_BASE_HEALTH", "UNIT_FIELD_BYTES_2", "UNIT_FIELD_ATTACK_POWER",
            "UNIT_FIELD_ATTACK_POWER_MODS", "UNIT_FIELD_ATTACK_POWER_MULTIPLIER", "UNIT_FIELD_RANGED_ATTACK_POWER",
            "UNIT_FIELD_RANGED_ATTACK_POWER_MODS", "UNIT_FIELD_RANGED_ATTACK_POWER_MULTIPLIER",
            "UNIT_FIELD_MINRANGEDDAMAGE", "UNIT_FIELD_MAXRANGEDDAMAGE", "UNIT_FIELD_POWER_COST_MODIFIER"});
    addRun(t, 218, {"UNIT_FIELD_POWER_COST_MULTIPLIER"});
    addRun(t, 225, {"UNIT_FIELD_PADDING"});
    // UNIT_END shares index 226 with PLAYER_DUEL_ARBITER, which is appended later. That makes
    // PLAYER_DUEL_ARBITER the shown name for 226.
    addRun(t, 226, {"UNIT_END"});
}

// The player fields, from UNIT_END on.
void addPlayerFields(QList<std::pair<int, QString>>& t)
{
    addRun(t, 226, {"PLAYER_DUEL_ARBITER"});
    addRun(t, 228,
           {"PLAYER_FLAGS", "PLAYER_GUILDID", "PLAYER_GUILDRANK", "PLAYER_BYTES", "PLAYER_BYTES_2", "PLAYER_BYTES_3",
            "PLAYER_DUEL_TEAM", "PLAYER_GUILD_TIMESTAMP"});
    // The quest log: 25 entries of three fields, the first two named.
    for (int k = 1; k <= 25; ++k) {
        // Entry k starts at 236 + 3(k-1). For k=1 that names 236 and 237; for k=25 it names 308
        // and 309 and leaves 310 unnamed. The visible items then start at 311.
        const int b = 236 + 3 * (k - 1);
        t.append({b, QStringLiteral("PLAYER_QUEST_LOG_%1_1").arg(k)});
        t.append({b + 1, QStringLiteral("PLAYER_QUEST_LOG_%1_2").arg(k)});
    }
    // The visible items: 19 entries of sixteen fields.
    for (int k = 1; k <= 19; ++k) {
        // Entry k starts at 311 + 16(k-1) and names b, b+2, b+14 and b+15 in ascending order. For
        // k=19 that is 599, 601, 613 and 614, just before PLAYER_CHOSEN_TITLE at 615.
        const int b = 311 + 16 * (k - 1);
        t.append({b, QStringLiteral("PLAYER_VISIBLE_ITEM_%1_CREATOR").arg(k)});
        t.append({b + 2, QStringLiteral("PLAYER_VISIBLE_ITEM_%1_0").arg(k)});
        t.append({b + 14, QStringLiteral("PLAYER_VISIBLE_ITEM_%1_PROPERTIES").arg(k)});
        t.append({b + 15, QStringLiteral("PLAYER_VISIBLE_ITEM_%1_PAD").arg(k)});
    }
    addRun(t, 615, {"PLAYER_CHOSEN_TITLE"});
    addRun(t, 616, {"PLAYER_FIELD_INV_SLOT_HEAD"});
    addRun(t, 662, {"PLAYER_FIELD_PACK_SLOT_1"});
    addRun(t, 694, {"PLAYER_FIELD_BANK_SLOT_1"});
    addRun(t, 750, {"PLAYER_FIELD_BANKBAG_SLOT_1"});
    addRun(t, 764, {"PLAYER_FIELD_VENDORBUYBACK_SLOT_1"});
    addRun(t, 788, {"PLAYER_FIELD_KEYRING_SLOT_1"});
    addRun(t, 852, {"PLAYER_FARSIGHT"});
    addRun(t, 854, {"PLAYER__FIELD_KNOWN_TITLES"});
    addRun(t, 856, {"PLAYER_XP", "PLAYER_NEXT_LEVEL_XP", "PLAYER_SKILL_INFO_1_1"});
    addRun(t, 1242,
           {"PLAYER_CHARACTER_POINTS1", "PLAYER_CHARACTER_POINTS2", "PLAYER_TRACK_CREATURES", "PLAYER_TRACK_RESOURCES",
            "PLAYER_BLOCK_PERCENTAGE", "PLAYER_DODGE_PERCENTAGE", "PLAYER_PARRY_PERCENTAGE", "PLAYER_CRIT_PERCENTAGE",
            "PLAYER_RANGED_CRIT_PERCENTAGE", "PLAYER_OFFHAND_CRIT_PERCENTAGE", "PLAYER_SPELL_CRIT_PERCENTAGE1",
            "PLAYER_HOLY_SPELL_CRIT_PERCENTAGE", "PLAYER_FIRE_SPELL_CRIT_PERCENTAGE",
            "PLAYER_NATURE_SPELL_CRIT_PERCENTAGE", "PLAYER_FROST_SPELL_CRIT_PERCENTAGE",
            "PLAYER_SHADOW_SPELL_CRIT_PERCENTAGE", "PLAYER_ARCANE_SPELL_CRIT_PERCENTAGE", "PLAYER_EXPLORED_ZONES_1"});
    addRun(t, 1323, {"PLAYER_REST_STATE_EXPERIENCE", "PLAYER_FIELD_COINAGE", "PLAYER_FIELD_MOD_DAMAGE_DONE_POS"});
    addRun(t, 1332, {"PLAYER_FIELD_MOD_DAMAGE_DONE_NEG"});
    addRun(t, 1339, {"PLAYER_FIELD_MOD_DAMAGE_DONE_PCT"});
    addRun(t, 1346,
           {"PLAYER_FIELD_MOD_HEALING_DONE_POS", "PLAYER_FIELD_MOD_TARGET_RESISTANCE", "PLAYER_FIELD_BYTES",
            "PLAYER_AMMO_ID", "PLAYER_SELF_RES_SPELL", "PLAYER_FIELD_PVP_MEDALS", "PLAYER_FIELD_BUYBACK_PRICE_1"});
    addRun(t, 1364, {"PLAYER_FIELD_BUYBACK_TIMESTAMP_1"});
    addRun(t, 1376,
           {"PLAYER_FIELD_KILLS", "PLAYER_FIELD_TODAY_CONTRIBUTION", "PLAYER_FIELD_YESTERDAY_CONTRIBUTION",
            "PLAYER_FIELD_LIFETIME_HONORABLE_KILLS", "PLAYER_FIELD_BYTES2", "PLAYER_FIELD_WATCHED_FACTION_INDEX"});
    addRun(t, 1382, {"PLAYER_FIELD_COMBAT_RATING_1"});
    // Both names sit on 1382, so the later PLAYER_FIELD_ALL_WEAPONS_SKILL_RATING is the one shown.
    addRun(t, 1382, {"PLAYER_FIELD_ALL_WEAPONS_SKILL_RATING"});
    addRun(t, 1383,
           {"PLAYER_FIELD_DEFENCE_RATING", "PLAYER_FIELD_DODGE_RATING", "PLAYER_FIELD_PARRY_RATING",
            "PLAYER_FIELD_BLOCK_RATING", "PLAYER_FIELD_MELEE_HIT_RATING", "PLAYER_FIELD_RANGED_HIT_RATING",
            "PLAYER_FIELD_SPELL_HIT_RATING", "PLAYER_FIELD_MELEE_CRIT_RATING", "PLAYER_FIELD_RANGED_CRIT_RATING",
            "PLAYER_FIELD_SPELL_CRIT_RATING", "PLAYER_FIELD_HIT_RATING", "PLAYER_FIELD_CRIT_RATING",
            "PLAYER_FIELD_UNK3_RATING", "PLAYER_FIELD_UNK4_RATING", "PLAYER_FIELD_UNK5_RATING",
            "PLAYER_FIELD_RESILIENCE_RATING", "PLAYER_FIELD_MELEE_HASTE_RATING"});
    addRun(t, 1401,
           {"PLAYER_FIELD_RANGED_HASTE_RATING", "PLAYER_FIELD_SPELL_HASTE_RATING",
            "PLAYER_FIELD_MELEE_WEAPON_SKILL_RATING", "PLAYER_FIELD_OFFHAND_WEAPON_SKILL_RATING"});
    addRun(t, 1405, {"PLAYER_FIELD_RANGED_WEAPON_SKILL_RATING"});
    addRun(t, 1405, {"PLAYER_FIELD_ARENA_TEAM_INFO_1_1"});
    // Three names sit on 1405; the last, PLAYER_FIELD_ARENA_TEAM_ID_2v2, is the one shown.
    addRun(t, 1405, {"PLAYER_FIELD_ARENA_TEAM_ID_2v2"});
    addRun(t, 1410, {"PLAYER_FIELD_ARENA_TEAM_ID_3v3"});
    addRun(t, 1415, {"PLAYER_FIELD_ARENA_TEAM_ID_5v5"});
    addRun(t, 1420,
           {"PLAYER_FIELD_HONOR_CURRENCY", "PLAYER_FIELD_ARENA_CURRENCY", "PLAYER_FIELD_MOD_MANA_REGEN",
            "PLAYER_FIELD_MOD_MANA_REGEN_INTERRUPT", "PLAYER_FIELD_MAX_LEVEL", "PLAYER_FIELD_DAILY_QUESTS_1"});
    // Index 1435 is kPlayerFieldCount - 1, the last field of the string.
    addRun(t, 1435, {"PLAYER_FIELD_PADDING"});
}

QList<std::pair<int, QString>> buildTable()
{
    QList<std::pair<int, QString>> t;
    addUnitFields(t);
    addPlayerFields(t);
    return t;
}

// The name shown per index: the last of an index's names.
const QHash<int, QString>& shownNames()
{
    // The hash is built once, on first use. QHash::insert replaces the value for a repeated index,
    // so the last name in table order wins.
    static const QHash<int, QString> names = [] {
        QHash<int, QString> h;
        for (const auto& [index, name] : fieldNameTable())
            h.insert(index, name);
        return h;
    }();
    return names;
}

// A field as messages name it: "field 1324 (PLAYER_FIELD_COINAGE)" or "field 5".
QString fieldLabel(int index)
{
    // An unnamed index, such as 5, gets the number-only label "field 5".
    const QString name = fieldName(index);
    return name.isEmpty() ? text("DataFieldNumber", "field %1").arg(index)
                          : text("DataFieldNamed", "field %1 (%2)").arg(index).arg(name);
}

} // namespace

const QList<std::pair<int, QString>>& fieldNameTable()
{
    // A function-local static: the table is built on the first call and shared afterwards.
    static const QList<std::pair<int, QString>> table = buildTable();
    return table;
}

QString fieldName(int index)
{
    // QHash::value returns an empty QString for a missing key. That covers unnamed indices,
    // negative ones and those past 1435.
    return shownNames().value(index);
}

QString valueProblem(const QString& value)
{
    // Decimal digits with an optional sign, nothing else (no blanks, no exponent, no "0x").
    const int start = value.startsWith(QLatin1Char('-')) || value.startsWith(QLatin1Char('+')) ? 1 : 0;
    // A value with no digit after the sign, such as "" or "-", is not a number.
    bool digits = value.size() > start;
    for (int i = start; digits && i < value.size(); ++i)
        digits = value.at(i).unicode() >= '0' && value.at(i).unicode() <= '9';
    if (!digits)
        return text("DataNotANumber", "'%1' is not a whole number").arg(value);
    bool ok = false;
    // The digit check has already passed, so ok is false only when the number overflows a
    // qlonglong. The range admits both signed and unsigned 32-bit readings: "-1" and "4294967295"
    // pass, "4294967296" does not.
    const qlonglong v = value.toLongLong(&ok);
    if (!ok || v < -2147483648LL || v > 4294967295LL)
        return text("DataOutOfRange", "%1 is outside the range of a 32-bit field (-2147483648 to 4294967295)")
            .arg(value);
    return QString();
}

SplitData splitData(const QString& data)
{
    SplitData out;
    // Only ' ' separates values, and SkipEmptyParts drops runs of spaces and the trailing one: "1
    // 2 " gives two values. A tab stays inside its value and is then reported by valueProblem.
    const QStringList parts = data.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    out.fields.reserve(parts.size());
    for (int i = 0; i < parts.size(); ++i)
        out.fields.append({fieldName(i), parts.at(i)});
    // A wrong count is reported but the values are neither padded nor cut.
    if (parts.size() != kPlayerFieldCount)
        out.problems << text("DataWrongCount",
                             "The data string holds %1 values, a character has %2: the values are shown as they "
                             "are, none is added or dropped.")
                            .arg(parts.size())
                            .arg(kPlayerFieldCount);
    // Each bad value gives its own problem, listed by index after any count problem.
    for (int i = 0; i < parts.size(); ++i) {
        const QString problem = valueProblem(parts.at(i));
        if (!problem.isEmpty())
            out.problems << fieldLabel(i) + QStringLiteral(": ") + problem;
    }
    return out;
}

QString joinData(const QStringList& values)
{
    QString out;
    // Only a capacity hint of about six characters per value; the result does not depend on it.
    out.reserve(values.size() * 6);
    for (int i = 0; i < values.size(); ++i) {
        const QString problem = valueProblem(values.at(i));
        // The first bad value aborts the join, so no partial string is returned. The number of
        // values is not checked here.
        if (!problem.isEmpty())
            throw OrvError(fieldLabel(i) + QStringLiteral(": ") + problem);
        out += values.at(i);
        // Every value, the last included, is followed by a space, so the string ends in a space as
        // the server writes it. An empty list gives an empty string.
        out += QLatin1Char(' ');
    }
    return out;
}

} // namespace orv::character
