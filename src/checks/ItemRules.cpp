// Item templates. Mirrors ObjectMgr::LoadItemPrototypes.
#include "checks/CheckContext.h"

namespace orv::checks {

namespace {
// Number of classes. It sizes kMaxSubclass, so valid classes are 0..16.
constexpr qint64 kMaxItemClass = 17; // MAX_ITEM_CLASS
// Exclusive upper bound of subclass per class, indexed by class. Class 2 allows subclasses 0..20,
// and 21 is reported.
constexpr qint64 kMaxSubclass[kMaxItemClass] = {9, 9, 21, 9, 11, 1, 5, 16, 1, 11, 1, 4, 1, 2, 1, 6, 12};
// Exclusive bounds, tested as value >= max. Quality 8 and InventoryType 29 are out of range.
constexpr qint64 kMaxQuality = 8, kMaxInvType = 29, kMaxSkillType = 789, kMaxReputationRank = 8;
// kMaxBagSize and kMaxProtoStats are inclusive caps, tested with >. kMaxItemMod and
// kMaxSpellSchool are exclusive.
constexpr qint64 kMaxBagSize = 36, kMaxProtoStats = 10, kMaxItemMod = 49, kMaxSpellSchool = 7;
constexpr qint64 kMaxBindType = 6, kMaxSheathType = 8, kMaxPetDiet = 9;
// These two stat types are reported under their own rule, not as out of range.
constexpr qint64 kModHealingDone = 41, kModDamageDone = 42; // deprecated stat types
// Disenchanting needs quality from Uncommon to Epic inclusive and a Weapon or Armor class.
constexpr qint64 kQualityUncommon = 2, kQualityEpic = 4, kClassWeapon = 2, kClassArmor = 4;
} // namespace

// Makes one pass over item_template. Each row is checked on its own, and findings open the item
// editor at the row's entry. Column indices and the page_text keys are resolved once before the
// loop.
void checkItems(CheckContext& c)
{
    const Table& t = c.w.table(QStringLiteral("item_template"));
    const QSet<qint64>& pages = c.w.keys(QStringLiteral("page_text"), QStringLiteral("entry"));
    auto col = [&t](const char* name) { return t.col(QLatin1String(name)); };
    const int cEntry = col("entry"), cClass = col("class"), cSub = col("subclass"), cQuality = col("Quality");
    const int cBuy = col("BuyCount"), cInv = col("InventoryType"), cSkill = col("RequiredSkill"),
              cReqSpell = col("requiredspell");
    const int cRepFaction = col("RequiredReputationFaction"), cRepRank = col("RequiredReputationRank");
    const int cMax = col("maxcount"), cStack = col("stackable"), cSlots = col("ContainerSlots"),
              cStats = col("StatsCount");
    const int cBonding = col("bonding"), cPage = col("PageText"), cLock = col("lockid"), cSheath = col("sheath");
    const int cSet = col("itemset"), cArea = col("area"), cMap = col("Map"), cDeSkill = col("RequiredDisenchantSkill");
    const int cDeId = col("DisenchantID"), cFood = col("FoodType");
    // Sized to match the loops below: 10 stat pairs, 2 damage types and 5 spell slots. The column
    // names are 1-based.
    int cStatType[10], cStatValue[10], cDmg[2], cSpell[5];
    for (int j = 0; j < 10; ++j) {
        cStatType[j] = t.col(QStringLiteral("stat_type%1").arg(j + 1));
        cStatValue[j] = t.col(QStringLiteral("stat_value%1").arg(j + 1));
    }
    for (int j = 0; j < 2; ++j)
        cDmg[j] = t.col(QStringLiteral("dmg_type%1").arg(j + 1));
    for (int j = 0; j < 5; ++j)
        cSpell[j] = t.col(QStringLiteral("spellid_%1").arg(j + 1));
    // The spells flag gates both requiredspell and the spellid_N checks.
    const bool spells = c.active("item.spell"), factions = c.active("item.reputation_faction");

    for (size_t r = 0; r < t.rows(); ++r) {
        c.tick();
        const qint64 e = t.num(r, cEntry);
        const QString key = keyText("entry", e);
        auto report = [&](const char* rule, const QString& column, const QString& message) {
            c.report(rule, t.name(), key, column, message, "item", e);
        };
        auto v = [&](int column) { return t.num(r, column); };
        qint64 cls = v(cClass);
        // The substitute class also keeps the kMaxSubclass index in range. Class 20 is reported,
        // its subclass is then checked against class 15's bound, and the disenchant checks see 15.
        if (cls >= kMaxItemClass || cls < 0) {
            report("item.class", QStringLiteral("class"), msgf("Item (Entry: %1) has wrong Class value (%2)", e, cls));
            cls = 15; // the server goes on with ITEM_CLASS_MISC
        }
        // With class 4, which has a bound of 11, subclass 11 is reported and 10 passes.
        if (v(cSub) >= kMaxSubclass[cls] || v(cSub) < 0)
            report("item.subclass", QStringLiteral("subclass"),
                   msgf("Item (Entry: %1) has wrong Subclass value (%2) for class %3", e, v(cSub), cls));
        qint64 quality = v(cQuality);
        // The replacement quality 1 is below Uncommon. An item with bad quality and a DisenchantID
        // therefore also gets the disenchant quality finding, quoting 1.
        if (quality >= kMaxQuality || quality < 0) {
            report("item.quality", QStringLiteral("Quality"),
                   msgf("Item (Entry: %1) has wrong Quality value (%2)", e, quality));
            quality = 1;
        }
        // Zero and negative values are both reported.
        if (v(cBuy) <= 0)
            report("item.buy_count", QStringLiteral("BuyCount"),
                   msgf("Item (Entry: %1) has wrong BuyCount value (%2), set to default(1).", e, v(cBuy)));
        if (v(cInv) >= kMaxInvType || v(cInv) < 0)
            report("item.inventory_type", QStringLiteral("InventoryType"),
                   msgf("Item (Entry: %1) has wrong InventoryType value (%2)", e, v(cInv)));
        if (v(cSkill) >= kMaxSkillType || v(cSkill) < 0)
            report("item.required_skill", QStringLiteral("RequiredSkill"),
                   msgf("Item (Entry: %1) has wrong RequiredSkill value (%2)", e, v(cSkill)));
        // Zero means no spell and is never looked up.
        if (v(cReqSpell) && spells && !c.dbc.contains(QStringLiteral("Spell"), v(cReqSpell)))
            report("item.spell", QStringLiteral("requiredspell"),
                   msgf("Item (Entry: %1) have wrong (non-existed) spell in RequiredSpell (%2)", e, v(cReqSpell)));
        const qint64 rank = v(cRepRank), faction = v(cRepFaction);
        // Only the upper bound is tested. This finding is independent of the faction cross-check
        // below, so faction 0 with rank 9 yields two findings.
        if (rank >= kMaxReputationRank)
            report(
                "item.reputation_rank", QStringLiteral("RequiredReputationRank"),
                msgf("Item (Entry: %1) has wrong reputation rank in RequiredReputationRank (%2), item can't be used.",
                     e, rank));
        // A faction with rank 0 is useless, and so is a rank without a faction. A faction with a
        // nonzero rank is only checked for existence.
        if (faction) {
            if (factions && !c.dbc.contains(QStringLiteral("Faction"), faction))
                report("item.reputation_faction", QStringLiteral("RequiredReputationFaction"),
                       msgf("Item (Entry: %1) has wrong (not existing) faction in RequiredReputationFaction (%2)", e,
                            faction));
            if (rank == 0)
                report("item.reputation_useless", QStringLiteral("RequiredReputationRank"),
                       msgf("Item (Entry: %1) has min. reputation rank in RequiredReputationRank (0) but "
                            "RequiredReputationFaction > 0, faction setting is useless.",
                            e));
        } else if (rank > 0) {
            report("item.reputation_useless", QStringLiteral("RequiredReputationRank"),
                   msgf("Item (Entry: %1) has RequiredReputationFaction ==0 but RequiredReputationRank > 0, rank "
                        "setting is useless.",
                        e));
        }
        // -1 means no storing limit, and any value from -1 up passes. -5 is reported.
        if (v(cMax) < -1)
            report("item.maxcount", QStringLiteral("maxcount"),
                   msgf("Item (Entry: %1) has too large negative in maxcount (%2), replace by value (-1) no storing "
                        "limits.",
                        e, v(cMax)));
        const qint64 stack = v(cStack);
        // The branches exclude each other, so a row gets at most one stackable finding. Values
        // -1..1000 other than 0 pass.
        if (stack == 0)
            report("item.stackable", QStringLiteral("stackable"),
                   msgf("Item (Entry: %1) has wrong value in stackable (%2), replace by default 1.", e, stack));
        else if (stack < -1)
            report("item.stackable", QStringLiteral("stackable"),
                   msgf("Item (Entry: %1) has too large negative in stackable (%2), replace by value (-1) no stacking "
                        "limits.",
                        e, stack));
        else if (stack > 1000)
            report(
                "item.stackable", QStringLiteral("stackable"),
                msgf("Item (Entry: %1) has too large value in stackable (%2), replace by hardcoded upper limit (1000).",
                     e, stack));
        // 36 passes and 37 is reported.
        if (v(cSlots) > kMaxBagSize)
            report("item.container_slots", QStringLiteral("ContainerSlots"),
                   msgf("Item (Entry: %1) has too large value in ContainerSlots (%2), replace by hardcoded limit (%3).",
                        e, v(cSlots), kMaxBagSize));
        // Only the count is checked. The loop below still examines all ten stat pairs whatever
        // StatsCount says.
        if (v(cStats) > kMaxProtoStats)
            report("item.stats_count", QStringLiteral("StatsCount"),
                   msgf("Item (Entry: %1) has too large value in statscount (%2), replace by hardcoded limit (%3).", e,
                        v(cStats), kMaxProtoStats));
        for (int j = 0; j < 10; ++j) {
            const qint64 type = v(cStatType[j]);
            // An out-of-range type counts only when its value is nonzero. The deprecated types are
            // reported even with a zero value. Example: stat_type3=41 with stat_value3=0 gives the
            // deprecated finding. Because of the else-if, each pair gives at most one finding.
            if (v(cStatValue[j]) && type >= kMaxItemMod)
                report("item.stat_type", t.columns().at(cStatType[j]),
                       msgf("Item (Entry: %1) has wrong stat_type%2 (%3)", e, j + 1, type));
            else if (type == kModHealingDone || type == kModDamageDone)
                report("item.stat_type_deprecated", t.columns().at(cStatType[j]),
                       msgf("Item (Entry: %1) has deprecated stat_type%2 (%3)", e, j + 1, type));
        }
        // Valid damage types are 0..6.
        for (int j = 0; j < 2; ++j)
            if (v(cDmg[j]) >= kMaxSpellSchool || v(cDmg[j]) < 0)
                report("item.dmg_type", t.columns().at(cDmg[j]),
                       msgf("Item (Entry: %1) has wrong dmg_type%2 (%3)", e, j + 1, v(cDmg[j])));
        // Only positive ids are looked up, and the two special learning spells are excluded.
        if (spells)
            for (int j = 0; j < 5; ++j) {
                const qint64 spell = v(cSpell[j]);
                // 483 and 55884 are the generic learning spells of the special format, checked apart.
                if (spell > 0 && spell != 483 && spell != 55884 && !c.dbc.contains(QStringLiteral("Spell"), spell))
                    report("item.spell", t.columns().at(cSpell[j]),
                           msgf("Item (Entry: %1) has wrong (not existing) spell in spellid_%2 (%3)", e, j + 1, spell));
            }
        // Valid values are 0..5.
        if (v(cBonding) >= kMaxBindType || v(cBonding) < 0)
            report("item.bonding", QStringLiteral("bonding"),
                   msgf("Item (Entry: %1) has wrong Bonding value (%2)", e, v(cBonding)));
        // Not gated by an active flag. Zero means no page.
        if (v(cPage) && !pages.contains(v(cPage)))
            report("item.page_text", QStringLiteral("PageText"),
                   msgf("Item (Entry: %1) has non existing first page (Id:%2)", e, v(cPage)));
        // Each of these DBC lookups is gated by its own rule's flag, queried per row.
        if (v(cLock) && c.active("item.lock") && !c.dbc.contains(QStringLiteral("Lock"), v(cLock)))
            report("item.lock", QStringLiteral("lockid"), msgf("Item (Entry: %1) has wrong LockID (%2)", e, v(cLock)));
        if (v(cSheath) >= kMaxSheathType || v(cSheath) < 0)
            report("item.sheath", QStringLiteral("sheath"),
                   msgf("Item (Entry: %1) has wrong Sheath (%2)", e, v(cSheath)));
        if (v(cSet) && c.active("item.item_set") && !c.dbc.contains(QStringLiteral("ItemSet"), v(cSet)))
            report("item.item_set", QStringLiteral("itemset"),
                   msgf("Item (Entry: %1) have wrong ItemSet (%2)", e, v(cSet)));
        if (v(cArea) && c.active("item.area") && !c.dbc.contains(QStringLiteral("AreaTable"), v(cArea)))
            report("item.area", QStringLiteral("area"), msgf("Item (Entry: %1) has wrong Area (%2)", e, v(cArea)));
        if (v(cMap) && c.active("item.map") && !c.dbc.contains(QStringLiteral("Map"), v(cMap)))
            report("item.map", QStringLiteral("Map"), msgf("Item (Entry: %1) has wrong Map (%2)", e, v(cMap)));
        // Values below -1 are reported and become -1. Any other value except -1 silently becomes
        // -1 when quality or class rules out disenchanting. The result feeds only the DisenchantID
        // check.
        qint64 deSkill = v(cDeSkill);
        if (deSkill < -1) {
            report("item.disenchant_skill", QStringLiteral("RequiredDisenchantSkill"),
                   msgf("Item (Entry: %1) has wrong RequiredDisenchantSkill (%2), set to (-1).", e, deSkill));
            deSkill = -1;
        } else if (deSkill != -1
                   && (quality > kQualityEpic || quality < kQualityUncommon
                       || (cls != kClassWeapon && cls != kClassArmor))) {
            deSkill = -1; // reset by the server (its strict log only)
        }
        // Only the first failing reason is reported, in the order quality, class, skill. The
        // checks use the substituted quality and class. A quality-3 weapon with
        // RequiredDisenchantSkill -1 gets the third message. With skill 0 it gets none.
        if (v(cDeId)) {
            if (quality > kQualityEpic || quality < kQualityUncommon)
                report("item.disenchant", QStringLiteral("DisenchantID"),
                       msgf("Item (Entry: %1) has wrong quality (%2) for disenchanting, remove disenchanting loot id.",
                            e, quality));
            else if (cls != kClassWeapon && cls != kClassArmor)
                report(
                    "item.disenchant", QStringLiteral("DisenchantID"),
                    msgf("Item (Entry: %1) has wrong item class (%2) for disenchanting, remove disenchanting loot id.",
                         e, cls));
            else if (deSkill < 0)
                report("item.disenchant", QStringLiteral("DisenchantID"),
                       msgf("Item (Entry: %1) marked as non-disenchantable by RequiredDisenchantSkill == -1, remove "
                            "disenchanting loot id.",
                            e));
        }
        // Valid food types are 0..8.
        if (v(cFood) >= kMaxPetDiet || v(cFood) < 0)
            report("item.food_type", QStringLiteral("FoodType"),
                   msgf("Item (Entry: %1) has wrong FoodType value (%2)", e, v(cFood)));
    }
}

} // namespace orv::checks
