// The loot tables. Mirrors LootStore::LoadLootTable with LootStoreItem::IsValid, LootTemplate::
// LootGroup::Verify, LootTemplate::CheckLootRefs and the LoadLootTemplates_* functions
// (ReportNotExistedId, ReportUnusedIds).
#include "checks/CheckContext.h"
#include <algorithm>
#include <cmath>
#include <map>

namespace orv::checks {

namespace {

// entryName names the entry in messages. A null record means findings for that store open no
// editor.
struct Store {
    const char* table;
    const char* entryName;
    const char* record; // the editor that opens the entry's holder
};
// Reports come out in this store order.
const Store kStores[] = {
    {"creature_loot_template", "creature entry", "creature"},
    {"disenchant_loot_template", "item disenchant id", "item"},
    {"fishing_loot_template", "area id", "fishingloot"},
    {"gameobject_loot_template", "gameobject entry", "gameobject"},
    {"item_loot_template", "item entry", "item"},
    {"mail_loot_template", "mail template id", nullptr},
    {"milling_loot_template", "item entry (herb)", "item"},
    {"pickpocketing_loot_template", "creature pickpocket lootid", "creature"},
    {"prospecting_loot_template", "item entry (ore)", "item"},
    {"reference_loot_template", "reference id", nullptr},
    {"skinning_loot_template", "creature skinning id", "creature"},
    {"spell_loot_template", "spell id (random item creating)", nullptr},
};

// For these two gameobject types, data1 holds the loot id. goLoots limits the gameobject holder
// lookup to them.
constexpr qint64 kGoTypeChest = 3, kGoTypeFishingHole = 25;

// loot id -> the first template entry (by key order) using it
QHash<qint64, qint64> holders(CheckContext& context, const Table& t, const QString& column,
                              const std::function<bool(size_t)>& uses = {})
{
    // Maps each loot id to the column-0 entry of the first row in table order that uses it; later
    // rows never replace it. Zero ids are skipped, and rows the uses filter rejects are ignored.
    // Example: rows (entry 10, lootid 5) and (entry 12, lootid 5) give 5→10.
    QHash<qint64, qint64> out;
    const int c = t.col(column);
    for (size_t r = 0; r < t.rows(); ++r) {
        context.tick();
        const qint64 id = t.num(r, c);
        if (id && (!uses || uses(r)) && !out.contains(id))
            out.insert(id, t.num(r, 0));
    }
    return out;
}

} // namespace

// Builds the maps of which template row uses each loot id, then walks every store. For each store
// it validates the rows in the server's order, totals group chances, and reports ids that are used
// but missing and entries nothing uses. It ends with reference entries no loot row points at.
void checkLoot(CheckContext& c)
{
    const QSet<qint64>& items = c.w.keys(QStringLiteral("item_template"), QStringLiteral("entry"));
    const QSet<qint64>& references = c.w.keys(QStringLiteral("reference_loot_template"), QStringLiteral("entry"));
    const Table& ct = c.w.table(QStringLiteral("creature_template"));
    const Table& gt = c.w.table(QStringLiteral("gameobject_template"));
    const Table& it = c.w.table(QStringLiteral("item_template"));
    const int gType = gt.col(QStringLiteral("type"));
    // Used by holders to ignore data1 of gameobjects of other types.
    auto goLoots = [&](size_t r) {
        const qint64 type = gt.num(r, gType);
        return type == kGoTypeChest || type == kGoTypeFishingHole;
    };
    // Where each store's entries are used from (ReportNotExistedId / ReportUnusedIds).
    std::map<QString, QHash<qint64, qint64>> usedBy;
    // Stores absent from this map get no missing or unused checks. item_loot_template is keyed by
    // the item entry itself, so an item loot entry is unused only when no item has that entry.
    usedBy[QStringLiteral("creature_loot_template")] = holders(c, ct, QStringLiteral("lootid"));
    usedBy[QStringLiteral("pickpocketing_loot_template")] = holders(c, ct, QStringLiteral("pickpocketloot"));
    usedBy[QStringLiteral("skinning_loot_template")] = holders(c, ct, QStringLiteral("skinloot"));
    usedBy[QStringLiteral("gameobject_loot_template")] = holders(c, gt, QStringLiteral("data1"), goLoots);
    usedBy[QStringLiteral("disenchant_loot_template")] = holders(c, it, QStringLiteral("DisenchantID"));
    usedBy[QStringLiteral("item_loot_template")] = holders(c, it, QStringLiteral("entry"));
    // Column named on entry_missing findings. item_loot_template is left out because its missing
    // ids are never reported.
    const QHash<QString, QString> holderColumn = {
        {QStringLiteral("creature_loot_template"), QStringLiteral("lootid")},
        {QStringLiteral("pickpocketing_loot_template"), QStringLiteral("pickpocketloot")},
        {QStringLiteral("skinning_loot_template"), QStringLiteral("skinloot")},
        {QStringLiteral("gameobject_loot_template"), QStringLiteral("data1")},
        {QStringLiteral("disenchant_loot_template"), QStringLiteral("DisenchantID")},
    };
    // Filled while walking all stores, reference_loot_template included. It is consulted only
    // after the loop.
    QSet<qint64> referenced; // reference ids some loot row points at

    for (const Store& s : kStores) {
        const Table& t = c.w.table(QLatin1String(s.table));
        // Falls back to the store's literal name when the world's table has an empty name, so
        // lookups and messages still use the right name.
        const QString table = t.name().isEmpty() ? QLatin1String(s.table) : t.name();
        const auto used = usedBy.find(table);
        // Null for stores with no holder map. recordOf and the missing and unused checks depend on
        // it.
        const QHash<qint64, qint64>* holder = used == usedBy.end() ? nullptr : &used->second;
        // Decides which editor a finding opens. Fishing loot opens its own entry, the area id.
        // Other stores open the first holder row, so creature_loot entry 5 held by creature 10
        // gives ("creature", 10). An unused entry or a store without a holder map opens nothing.
        auto recordOf = [&](qint64 entry) -> std::pair<const char*, qint64> {
            if (!s.record)
                return {nullptr, 0};
            if (QLatin1String(s.record) == QLatin1String("fishingloot"))
                return {s.record, entry};
            if (holder) {
                const qint64 h = holder->value(entry);
                return {h ? s.record : nullptr, h};
            }
            return {nullptr, 0};
        };
        const int cEntry = t.col(QStringLiteral("entry")), cItem = t.col(QStringLiteral("item"));
        const int cChance = t.col(QStringLiteral("ChanceOrQuestChance")), cGroup = t.col(QStringLiteral("groupid"));
        const int cMin = t.col(QStringLiteral("mincountOrRef")), cMax = t.col(QStringLiteral("maxcount"));
        // Accumulates over the rows of one (entry, groupid) pair. firstItem only supplies the key
        // of group findings.
        struct Group {
            double total = 0;
            bool equalChanced = false;
            qint64 firstItem = 0;
        };
        // std::map keeps group findings sorted by entry, then by group.
        std::map<std::pair<qint64, qint64>, Group> groups;
        // Entries with at least one row that passed every skip below. The missing and unused
        // checks compare against this set.
        QSet<qint64> entries;
        for (size_t r = 0; r < t.rows(); ++r) {
            c.tick();
            const qint64 entry = t.num(r, cEntry), item = t.num(r, cItem);
            const QString key = keyText("entry", entry, "item", item);
            const auto [record, recordKey] = recordOf(entry);
            auto report = [&](const char* rule, const char* column, const QString& message) {
                c.report(rule, table, key, QLatin1String(column), message, record, recordKey);
            };
            const qint64 group = t.num(r, cGroup), mincountOrRef = t.num(r, cMin), maxcount = t.num(r, cMax);
            // The sign carries the quest flag and the magnitude is the chance, so -50 means
            // quest-only at 50.
            const double rawChance = t.at(r, cChance);
            const bool needsQuest = rawChance < 0;
            const double chance = std::fabs(rawChance);
            // LootStore::LoadLootTable
            if (maxcount > 255) {
                // Each continue drops the row from entries and groups. A later check never sees a
                // row an earlier one skipped.
                report("loot.maxcount", "maxcount",
                       msgf("Table '%1' entry %2 item %3: maxcount value (%4) to large. must be less %5 - skipped",
                            table, entry, item, maxcount, 255));
                continue;
            }
            // LootStoreItem::IsValid
            if (group >= 128) {
                report("loot.group", "groupid",
                       msgf("Table '%1' entry %2 item %3: group (%4) must be less %5 - skipped", table, entry, item,
                            group, 128));
                continue;
            }
            // A positive value is an item count, a negative one names a reference, and zero is
            // neither.
            if (mincountOrRef == 0) {
                report("loot.mincount", "mincountOrRef",
                       msgf("Table '%1' entry %2 item %3: wrong mincountOrRef (%4) - skipped", table, entry, item,
                            mincountOrRef));
                continue;
            }
            if (mincountOrRef > 0) {
                if (!items.contains(item)) {
                    report("loot.item", "item",
                           msgf("Table '%1' entry %2 item %3: item entry not listed in `item_template` - skipped",
                                table, entry, item));
                    continue;
                }
                // Chance 0 means the item shares the group's leftover chance equally, which needs
                // a nonzero group.
                if (chance == 0 && group == 0) {
                    report(
                        "loot.equal_chance_ungrouped", "ChanceOrQuestChance",
                        msgf(
                            "Table '%1' entry %2 item %3: equal-chanced grouped entry, but group not defined - skipped",
                            table, entry, item));
                    continue;
                }
                // Nonzero chances below 0.000001 are dropped. A zero chance got past the previous
                // check only inside a group.
                if (chance != 0 && chance < 0.000001) {
                    report("loot.low_chance", "ChanceOrQuestChance",
                           msgf("Table '%1' entry %2 item %3: low chance (%4) - skipped", table, entry, item, chance));
                    continue;
                }
                // Min 3 with max 2 is skipped. Equal counts pass.
                if (maxcount < mincountOrRef) {
                    report("loot.maxcount", "maxcount",
                           msgf("Table '%1' entry %2 item %3: max count (%4) less that min count (%5) - skipped", table,
                                entry, item, maxcount, mincountOrRef));
                    continue;
                }
            } else {
                // A negative chance on a reference is reported but the row is kept. A zero
                // non-quest chance is skipped.
                if (needsQuest) {
                    report("loot.reference_quest_chance", "ChanceOrQuestChance",
                           msgf("Table '%1' entry %2 item %3: quest chance will be treated as non-quest chance", table,
                                entry, item));
                } else if (chance == 0) {
                    report("loot.reference_zero_chance", "ChanceOrQuestChance",
                           msgf("Table '%1' entry %2 item %3: zero chance is specified for a reference, skipped", table,
                                entry, item));
                    continue;
                }
                // LootTemplate::CheckLootRefs
                const qint64 ref = -mincountOrRef;
                if (!references.contains(ref))
                    report("loot.reference_missing", "mincountOrRef",
                           msgf("Table '%1' entry %2 (%3) not exist but used as loot id in DB.",
                                QStringLiteral("reference_loot_template"), ref, QStringLiteral("reference id")));
                else
                    referenced.insert(ref);
            }
            entries.insert(entry); // the server keeps the entry once a row of it is valid
            // Only item rows in a nonzero group take part. Zero chance marks the group, quest
            // chances add nothing to the total, and the first item seen keys the group's findings.
            if (group > 0 && mincountOrRef > 0) {
                Group& g = groups[{entry, group}];
                if (chance == 0)
                    g.equalChanced = true;
                else if (!needsQuest)
                    g.total += chance;
                if (!g.firstItem)
                    g.firstItem = item;
            }
        }
        // LootTemplate::LootGroup::Verify
        for (const auto& [id, g] : groups) {
            c.tick();
            const auto [record, recordKey] = recordOf(id.first);
            const QString key = keyText("entry", id.first, "item", g.firstItem);
            // The threshold is 101, so a total of 100.5 passes. The message text doubles the
            // percent sign, which is collapsed to one after formatting.
            if (g.total > 101.0)
                c.report("loot.group_chance", table, key, QStringLiteral("ChanceOrQuestChance"),
                         msgf("Table '%1' entry %2 group %3 has total chance > 100%% (%4)", table, id.first, id.second,
                              g.total)
                             .replace(QStringLiteral("%%"), QStringLiteral("%")),
                         record, recordKey);
            // Items at 60 and 40 plus one zero-chance item give a total of 100 and are reported,
            // since nothing is left to share.
            if (g.total >= 100.0 && g.equalChanced)
                c.report(
                    "loot.group_equal_chance", table, key, QStringLiteral("ChanceOrQuestChance"),
                    msgf("Table '%1' entry %2 group %3 has items with chance=0%% but group total chance >= 100%% (%4)",
                         table, id.first, id.second, g.total)
                        .replace(QStringLiteral("%%"), QStringLiteral("%")),
                    record, recordKey);
        }
        // LoadLootTemplates_*: ids used but missing, and entries nothing uses
        if (holder) {
            // Every item is its own holder, so reporting missing item loot would flag nearly every
            // item.
            const bool reportsMissing = table != QLatin1String("item_loot_template");
            if (reportsMissing) {
                // Creature, pickpocket and skinning loot all take their ids from
                // creature_template.
                const Table& from = table == QLatin1String("gameobject_loot_template") ? gt
                    : table == QLatin1String("disenchant_loot_template")               ? it
                                                                                       : ct;
                // Sorted so findings come out in id order. Each finding sits on the holder's row
                // and opens the holder's editor.
                QList<qint64> ids = holder->keys();
                std::sort(ids.begin(), ids.end());
                for (qint64 id : std::as_const(ids)) {
                    c.tick();
                    const qint64 user = holder->value(id);
                    if (!entries.contains(id))
                        c.report("loot.entry_missing", from.name(), keyText("entry", user), holderColumn.value(table),
                                 msgf("Table '%1' entry %2 (%3) not exist but used as loot id in DB.", table, id,
                                      QLatin1String(s.entryName)),
                                 s.record, user);
                }
            }
            // Only entries with a valid row can be reported here. Entries whose rows were all
            // skipped already have their own findings.
            QList<qint64> sorted = entries.values();
            std::sort(sorted.begin(), sorted.end());
            for (qint64 entry : std::as_const(sorted)) {
                c.tick();
                // creature loot id 0 is the players' loot of a battleground, kept on purpose
                if (!holder->contains(entry) && !(entry == 0 && table == QLatin1String("creature_loot_template")))
                    c.report("loot.entry_unused", table, keyText("entry", entry), QStringLiteral("entry"),
                             msgf("Table '%1' entry %2 isn't %3 and not referenced from loot, and then useless.", table,
                                  entry, QLatin1String(s.entryName)));
            }
        }
    }
    // LoadLootTemplates_Reference: references no loot row points at
    const Table& refs = c.w.table(QStringLiteral("reference_loot_template"));
    // reference_loot_template has a row per item. This set keeps it to one finding per entry.
    // Every row is considered, whether or not it passed the row checks.
    QSet<qint64> reported;
    for (size_t r = 0; r < refs.rows(); ++r) {
        c.tick();
        const qint64 entry = refs.num(r, 0);
        if (!referenced.contains(entry) && !reported.contains(entry)) {
            reported.insert(entry);
            c.report("loot.entry_unused", refs.name(), keyText("entry", entry), QStringLiteral("entry"),
                     msgf("Table '%1' entry %2 isn't %3 and not referenced from loot, and then useless.", refs.name(),
                          entry, QStringLiteral("reference id")));
        }
    }
}

} // namespace orv::checks
