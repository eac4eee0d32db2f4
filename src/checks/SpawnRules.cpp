// Spawns of creatures and game objects, and the spawn addons.
#include "checks/CheckContext.h"

namespace orv::checks {

namespace {
// Valid `state` values run from 0 to one less than this; the gameobject loop reports and skips
// anything at or above it, or below zero.
constexpr qint64 kMaxGoState = 3; // MAX_GO_STATE
// `MovementType` values compared with `spawndist` in the creature loop.
constexpr qint64 kRandomMotion = 1, kIdleMotion = 0;
// Template types that are not reported when their displayId is 0.
constexpr qint64 kGoTypeTrap = 6, kGoTypeSpellFocus = 8;
} // namespace

// Runs three passes in this order: creature spawns against creature_template, creature_addon rows
// against creature spawns, and gameobject spawns against gameobject_template. Each pass first
// builds a hash of its lookup table, so each spawn row costs one lookup instead of a scan. A check
// whose message says the row is skipped ends with `continue`, so that row gets no further
// findings. Other checks only report, and later checks still run on the row.
void checkSpawns(CheckContext& c)
{
    // ObjectMgr::LoadCreatures
    const Table& tpl = c.w.table(QStringLiteral("creature_template"));
    // Maps a template entry to its row index. A duplicated entry keeps its last row, because
    // insert replaces the earlier value.
    QHash<qint64, size_t> templateRow;
    templateRow.reserve(qsizetype(tpl.rows()));
    const int tEntry = tpl.col(QStringLiteral("entry"));
    QHash<qint64, int> difficultyOf; // template entry -> difficulty it is listed as (1..3)
    // Column indices of difficulty_entry_1..3. Below, d + 1 turns the 0-based index into the
    // difficulty number that is reported.
    int tDiff[3];
    for (int d = 0; d < 3; ++d)
        tDiff[d] = tpl.col(QStringLiteral("difficulty_entry_%1").arg(d + 1));
    for (size_t r = 0; r < tpl.rows(); ++r) {
        c.tick();
        templateRow.insert(tpl.num(r, tEntry), r);
        // A zero difficulty entry means none and is not recorded. If several templates list the
        // same entry, the last row read wins.
        for (int d = 0; d < 3; ++d)
            if (const qint64 diff = tpl.num(r, tDiff[d]))
                difficultyOf.insert(diff, d + 1);
    }
    const int tRegen = tpl.col(QStringLiteral("RegenHealth")), tMinHealth = tpl.col(QStringLiteral("minhealth"));
    const int tMinMana = tpl.col(QStringLiteral("minmana"));
    // Set of every creature_equip_template entry. WorldTables::keys builds it once and caches it.
    const QSet<qint64>& equipment = c.w.keys(QStringLiteral("creature_equip_template"), QStringLiteral("entry"));
    // Read once before the loop. When the rule is off, the Map lookup is never made.
    const bool maps = c.active("spawn.creature_map");

    const Table& cr = c.w.table(QStringLiteral("creature"));
    const int cGuid = cr.col(QStringLiteral("guid")), cId = cr.col(QStringLiteral("id")),
              cMap = cr.col(QStringLiteral("map"));
    const int cEquip = cr.col(QStringLiteral("equipment_id")), cDist = cr.col(QStringLiteral("spawndist"));
    const int cMove = cr.col(QStringLiteral("MovementType")), cPhase = cr.col(QStringLiteral("phaseMask"));
    const int cHealth = cr.col(QStringLiteral("curhealth")), cMana = cr.col(QStringLiteral("curmana"));
    for (size_t r = 0; r < cr.rows(); ++r) {
        c.tick();
        const qint64 guid = cr.num(r, cGuid), id = cr.num(r, cId);
        const QString key = keyText("guid", guid);
        // Every finding for this spawn goes through here, so all of them carry the `creature`
        // table, the guid key and the spawn's entry id.
        auto report = [&](const char* rule, const char* column, const QString& message) {
            c.report(rule, cr.name(), key, QLatin1String(column), message, "creature", id);
        };
        // A spawn whose id has no template gets only this finding. The health and mana checks
        // below need the template row `*t`.
        const auto t = templateRow.constFind(id);
        if (t == templateRow.constEnd()) {
            report("spawn.creature_template", "id",
                   msgf("Table `creature` has creature (GUID: %1) with non existing creature entry %2, skipped.", guid,
                        id));
            continue;
        }
        const qint64 map = cr.num(r, cMap);
        if (maps && !c.dbc.contains(QStringLiteral("Map"), map)) {
            report("spawn.creature_map", "map",
                   msgf("Table `creature` have creature (GUID: %1) that spawned at not existed map (Id: %2), skipped.",
                        guid, map));
            continue;
        }
        // A spawn whose id is listed as some template's difficulty_entry_N is reported with that
        // N. For example, a template that lists 5000 as difficulty_entry_2 makes every spawn of
        // 5000 report difficulty 2 and be skipped.
        if (const auto d = difficultyOf.constFind(id); d != difficultyOf.constEnd()) {
            report("spawn.creature_difficulty", "id",
                   msgf("Table `creature` have creature (GUID: %1) that listed as difficulty %2 template (entry: %3) "
                        "in `creature_template`, skipped.",
                        guid, *d, id));
            continue;
        }
        const qint64 equip = cr.num(r, cEquip);
        // Only positive equipment ids are looked up; 0 or a negative value means no equipment and
        // is never reported. This check does not skip the row.
        if (equip > 0 && !equipment.contains(equip))
            report("spawn.creature_equipment", "equipment_id",
                   msgf("Table `creature` have creature (Entry: %1) with equipment_id %2 not found in table "
                        "`creature_equip_template`, set to no equipment.",
                        id, equip));
        const qint64 health = cr.num(r, cHealth), minHealth = tpl.num(*t, tMinHealth);
        // Health is compared only when the template's RegenHealth is non-zero. For example,
        // curhealth 50 with minhealth 100 is reported under RegenHealth 1 and passes under
        // RegenHealth 0.
        if (tpl.num(*t, tRegen) && health < minHealth)
            report("spawn.creature_health", "curhealth",
                   msgf("Table `creature` have creature (GUID: %1 Entry: %2) with `creature_template`.`RegenHealth`=1 "
                        "and low current health (%3), `creature_template`.`minhealth`=%4.",
                        guid, id, health, minHealth));
        const qint64 mana = cr.num(r, cMana), minMana = tpl.num(*t, tMinMana);
        // Unlike health, mana is compared whatever RegenHealth holds.
        if (mana < minMana)
            report("spawn.creature_mana", "curmana",
                   msgf("Table `creature` have creature (GUID: %1 Entry: %2) with low current mana (%3), "
                        "`creature_template`.`minmana`=%4.",
                        guid, id, mana, minMana));
        // spawndist is read as a double, so a fractional distance such as 0.5 still counts as
        // non-zero below.
        const double dist = cr.at(r, cDist);
        const qint64 move = cr.num(r, cMove);
        // The three distance cases exclude each other, and a negative distance wins. For example,
        // MovementType 1 with spawndist -2 gives only the spawndist finding, not the
        // random-movement one.
        if (dist < 0.0)
            report(
                "spawn.creature_spawndist", "spawndist",
                msgf("Table `creature` have creature (GUID: %1 Entry: %2) with `spawndist`< 0, set to 0.", guid, id));
        else if (move == kRandomMotion && dist == 0.0)
            report("spawn.creature_random_no_distance", "MovementType",
                   msgf("Table `creature` have creature (GUID: %1 Entry: %2) with `MovementType`=1 (random movement) "
                        "but with `spawndist`=0, replace by idle movement type (0).",
                        guid, id));
        else if (move == kIdleMotion && dist != 0.0)
            report("spawn.creature_idle_distance", "spawndist",
                   msgf("Table `creature` have creature (GUID: %1 Entry: %2) with `MovementType`=0 (idle) have "
                        "`spawndist`<>0, set to 0.",
                        guid, id));
        // Reported only; the row is not skipped.
        if (cr.num(r, cPhase) == 0)
            report("spawn.creature_phase", "phaseMask",
                   msgf("Table `creature` have creature (GUID: %1 Entry: %2) with `phaseMask`=0 (not visible for "
                        "anyone), set to 1.",
                        guid, id));
    }

    // ObjectMgr::LoadCreatureAddons: spawn addons
    const QSet<qint64>& guids = c.w.keys(QStringLiteral("creature"), QStringLiteral("guid"));
    // creature_addon is keyed by spawn guid in its column 0.
    const Table& ad = c.w.table(QStringLiteral("creature_addon"));
    QHash<qint64, qint64> idOfGuid;
    // The guid-to-entry map is built only when there are addon rows, which saves a pass over
    // `creature` otherwise. A duplicated guid keeps the last spawn's id.
    if (ad.rows()) {
        idOfGuid.reserve(qsizetype(cr.rows()));
        for (size_t r = 0; r < cr.rows(); ++r) {
            c.tick();
            idOfGuid.insert(cr.num(r, cGuid), cr.num(r, cId));
        }
    }
    for (size_t r = 0; r < ad.rows(); ++r) {
        c.tick();
        const qint64 guid = ad.num(r, 0);
        // value() gives 0 for a guid with no spawn, and then no object kind (nullptr) is passed
        // with the addon's findings.
        const qint64 id = idOfGuid.value(guid);
        checkAddonRow(c, ad, r, "guid", id ? "creature" : nullptr, id);
        // checkAddonRow runs on every addon row, including those whose guid has no spawn, so an
        // orphan addon can get both its row findings and this one.
        if (!guids.contains(guid))
            c.report("addon.spawn_missing", ad.name(), keyText("guid", guid), QStringLiteral("guid"),
                     msgf("Creature (GUID: %1) does not exist but has a record in `creature_addon`", guid));
    }

    // ObjectMgr::LoadGameobjects
    const Table& gt = c.w.table(QStringLiteral("gameobject_template"));
    // Maps a gameobject_template entry (column 0) to its row index; a duplicated entry keeps its
    // last row.
    QHash<qint64, size_t> goRow;
    goRow.reserve(qsizetype(gt.rows()));
    for (size_t r = 0; r < gt.rows(); ++r) {
        c.tick();
        goRow.insert(gt.num(r, 0), r);
    }
    const int gType = gt.col(QStringLiteral("type")), gDisplay = gt.col(QStringLiteral("displayId"));
    const Table& go = c.w.table(QStringLiteral("gameobject"));
    const int oGuid = go.col(QStringLiteral("guid")), oId = go.col(QStringLiteral("id")),
              oMap = go.col(QStringLiteral("map"));
    const int oState = go.col(QStringLiteral("state")), oRot2 = go.col(QStringLiteral("rotation2"));
    const int oRot3 = go.col(QStringLiteral("rotation3")), oPhase = go.col(QStringLiteral("phaseMask"));
    // Both client-data rules are tested once before the loop; when a rule is off, its lookup is
    // skipped for every row.
    const bool goDisplays = c.active("spawn.gameobject_display");
    const bool goMaps = c.active("spawn.gameobject_map");
    for (size_t r = 0; r < go.rows(); ++r) {
        c.tick();
        const qint64 guid = go.num(r, oGuid), id = go.num(r, oId);
        const QString key = keyText("guid", guid);
        auto report = [&](const char* rule, const char* column, const QString& message) {
            c.report(rule, go.name(), key, QLatin1String(column), message, "gameobject", id);
        };
        const auto t = goRow.constFind(id);
        if (t == goRow.constEnd()) {
            report("spawn.gameobject_template", "id",
                   msgf("Table `gameobject` has gameobject (GUID: %1) with non existing gameobject entry %2, skipped.",
                        guid, id));
            continue;
        }
        const qint64 type = gt.num(*t, gType), display = gt.num(*t, gDisplay);
        // A zero displayId is reported only for types other than trap and spell focus, and the row
        // then goes on to the later checks. A non-zero displayId missing from
        // GameObjectDisplayInfo skips the row.
        if (!display) {
            if (type != kGoTypeTrap && type != kGoTypeSpellFocus)
                report("spawn.gameobject_no_display", "id",
                       msgf("Gameobject (GUID: %1 Entry %2 GoType: %3) have displayId == 0 and then will always "
                            "invisible in game.",
                            guid, id, type));
        } else if (goDisplays && !c.dbc.contains(QStringLiteral("GameObjectDisplayInfo"), display)) {
            report("spawn.gameobject_display", "id",
                   msgf("Gameobject (GUID: %1 Entry %2 GoType: %3) have invalid displayId (%4), not loaded.", guid, id,
                        type, display));
            continue;
        }
        const qint64 map = go.num(r, oMap);
        if (goMaps && !c.dbc.contains(QStringLiteral("Map"), map)) {
            report("spawn.gameobject_map", "map",
                   msgf("Table `gameobject` have gameobject (GUID: %1 Entry: %2) that spawned at not existed map (Id: "
                        "%3), skip",
                        guid, id, map));
            continue;
        }
        const qint64 state = go.num(r, oState);
        // With kMaxGoState 3, states 0, 1 and 2 pass, while 3 or -1 are reported and the row is
        // skipped.
        if (state >= kMaxGoState || state < 0) {
            report("spawn.gameobject_state", "state",
                   msgf("Table `gameobject` have gameobject (GUID: %1 Entry: %2) with invalid `state` (%3) value, skip",
                        guid, id, state));
            continue;
        }
        // Both rotations must lie within [-1, 1], bounds included. rotation2 is tested first, so a
        // row bad in both reports only rotation2.
        const double rot2 = go.at(r, oRot2), rot3 = go.at(r, oRot3);
        if (rot2 < -1.0 || rot2 > 1.0) {
            report(
                "spawn.gameobject_rotation", "rotation2",
                msgf("Table `gameobject` have gameobject (GUID: %1 Entry: %2) with invalid rotation2 (%3) value, skip",
                     guid, id, rot2));
            continue;
        }
        if (rot3 < -1.0 || rot3 > 1.0) {
            report(
                "spawn.gameobject_rotation", "rotation3",
                msgf("Table `gameobject` have gameobject (GUID: %1 Entry: %2) with invalid rotation3 (%3) value, skip",
                     guid, id, rot3));
            continue;
        }
        // Reported only; the row is not skipped.
        if (go.num(r, oPhase) == 0)
            report("spawn.gameobject_phase", "phaseMask",
                   msgf("Table `gameobject` have gameobject (GUID: %1 Entry: %2) with `phaseMask`=0 (not visible for "
                        "anyone), set to 1.",
                        guid, id));
    }
}

} // namespace orv::checks
