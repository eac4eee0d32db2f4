// What creatures sell and teach.
#include "checks/CheckContext.h"
#include <set>

namespace orv::checks {

namespace {
// Bits of a creature's npcflag that rows are tested against: 0x10 must be set for npc_trainer rows
// and 0x80 for npc_vendor rows. One creature can hold both.
constexpr qint64 kNpcFlagTrainer = 0x10, kNpcFlagVendor = 0x80;
// Limit on accepted rows per vendor. A row is refused once 150 rows of that vendor have already
// passed every other check.
constexpr qint64 kMaxVendorItems = 150; // MAX_VENDOR_ITEMS

// Maps each creature_template entry, read from column 0, to its npcflag value. If an entry appears
// twice, QHash::insert keeps the value from the later row.
QHash<qint64, qint64> npcFlags(CheckContext& c)
{
    const Table& ct = c.w.table(QStringLiteral("creature_template"));
    QHash<qint64, qint64> out;
    // Reserving one slot per row lets the map fill without rehashing.
    out.reserve(qsizetype(ct.rows()));
    const int f = ct.col(QStringLiteral("npcflag"));
    for (size_t r = 0; r < ct.rows(); ++r) {
        c.tick();
        out.insert(ct.num(r, 0), ct.num(r, f));
    }
    return out;
}
} // namespace

// ObjectMgr::LoadVendors with ObjectMgr::IsVendorItemValid
void checkVendors(CheckContext& c)
{
    // The flag map is built anew on each call, so checkVendors and checkTrainers each pay one pass
    // over creature_template.
    const QHash<qint64, qint64> flags = npcFlags(c);
    const QSet<qint64>& items = c.w.keys(QStringLiteral("item_template"), QStringLiteral("entry"));
    const Table& t = c.w.table(QStringLiteral("npc_vendor"));
    const int cEntry = t.col(QStringLiteral("entry")), cItem = t.col(QStringLiteral("item"));
    const int cMax = t.col(QStringLiteral("maxcount")), cIncr = t.col(QStringLiteral("incrtime"));
    const int cCost = t.col(QStringLiteral("ExtendedCost"));
    // When this rule is off, a nonzero ExtendedCost is not looked up in the client data. It still
    // forms part of the duplicate key below.
    const bool costs = c.active("vendor.extended_cost");
    // Creatures already reported for lacking the vendor flag. Their later rows are skipped without
    // a second message.
    QSet<qint64> skipVendors;
    // Count of rows accepted so far per vendor. It grows only after a row passes every check.
    QHash<qint64, int> itemCount;
    // The same item may be sold again at a different ExtendedCost. Only a repeat of the whole
    // (vendor, item, cost) triple counts as a duplicate.
    std::set<std::tuple<qint64, qint64, qint64>> seenCost;
    for (size_t r = 0; r < t.rows(); ++r) {
        c.tick();
        const qint64 vendor = t.num(r, cEntry), item = t.num(r, cItem);
        const qint64 maxcount = t.num(r, cMax), incrtime = t.num(r, cIncr), cost = t.num(r, cCost);
        const QString key = QStringLiteral("entry=%1, item=%2, ExtendedCost=%3").arg(vendor).arg(item).arg(cost);
        // The "creature" subject is attached only when the vendor exists in creature_template. For
        // an unknown entry there is nothing to point at, so it is null.
        auto report = [&](const char* rule, const char* column, const QString& message) {
            c.report(rule, t.name(), key, QLatin1String(column), message, flags.contains(vendor) ? "creature" : nullptr,
                     vendor);
        };
        // Checks run in a fixed order and each failure ends the row with `continue`, so a row
        // yields at most one finding.
        const auto f = flags.constFind(vendor);
        if (f == flags.constEnd()) {
            report("vendor.creature", "entry",
                   msgf("Table `npc_vendor` has data for nonexistent creature (Entry: %1), ignoring", vendor));
            continue;
        }
        if (!(*f & kNpcFlagVendor)) {
            if (!skipVendors.contains(vendor)) {
                report(
                    "vendor.flag", "entry",
                    msgf("Table `npc_vendor` has data for creature (Entry: %1) without vendor flag, ignoring", vendor));
                skipVendors.insert(vendor);
            }
            continue;
        }
        if (!items.contains(item)) {
            report("vendor.item", "item",
                   msgf("Table `npc_vendor` for vendor (Entry: %1) contain nonexistent item (%2), ignoring", vendor,
                        item));
            continue;
        }
        // A cost of 0 means no extended cost and is never looked up.
        if (cost && costs && !c.dbc.contains(QStringLiteral("ItemExtendedCost"), cost)) {
            report("vendor.extended_cost", "ExtendedCost",
                   msgf("Table `npc_vendor` contain item (Entry: %1) with wrong ExtendedCost (%2) for vendor (%3), "
                        "ignoring",
                        item, cost, vendor));
            continue;
        }
        // maxcount and incrtime must be both zero or both set. For example, maxcount 5 with
        // incrtime 0 is reported against incrtime. Negative values fail neither test.
        if (maxcount > 0 && incrtime == 0) {
            report("vendor.restock", "incrtime",
                   msgf("Table `npc_vendor` has `maxcount` (%1) for item %2 of vendor (Entry: %3) but `incrtime`=0, "
                        "ignoring",
                        maxcount, item, vendor));
            continue;
        }
        if (maxcount == 0 && incrtime > 0) {
            report(
                "vendor.restock", "maxcount",
                msgf(
                    "Table `npc_vendor` has `maxcount`=0 for item %1 of vendor (Entry: %2) but `incrtime`<>0, ignoring",
                    item, vendor));
            continue;
        }
        // insert().second is false when the triple was already seen, which marks the row as a
        // duplicate.
        if (!seenCost.insert({vendor, item, cost}).second) {
            report("vendor.duplicate", "item",
                   msgf("Table `npc_vendor` has duplicate items %1 (with extended cost %2) for vendor (Entry: %3), "
                        "ignoring",
                        item, cost, vendor));
            continue;
        }
        // operator[] creates a zero count the first time a vendor is seen.
        int& n = itemCount[vendor];
        // Example: after 150 accepted rows n is 150, so the 151st good row is reported as "150 >=
        // 150" and not counted.
        if (n >= kMaxVendorItems) {
            report("vendor.too_many", "item",
                   msgf("Table `npc_vendor` has too many items (%1 >= %2) for vendor (Entry: %3), ignoring", n,
                        kMaxVendorItems, vendor));
            continue;
        }
        ++n;
    }
}

// ObjectMgr::LoadTrainerSpell
void checkTrainers(CheckContext& c)
{
    // Like checkVendors, this rebuilds the entry-to-npcflag map from creature_template.
    const QHash<qint64, qint64> flags = npcFlags(c);
    const Table& t = c.w.table(QStringLiteral("npc_trainer"));
    const bool spells = c.active("trainer.spell");
    QSet<qint64> skipTrainers;
    for (size_t r = 0; r < t.rows(); ++r) {
        c.tick();
        // entry and spell are read by position, as columns 0 and 1 of npc_trainer.
        const qint64 trainer = t.num(r, 0), spell = t.num(r, 1);
        const QString key = keyText("entry", trainer, "spell", spell);
        const auto f = flags.constFind(trainer);
        // An unknown creature is reported without a creature subject, since there is no template
        // to link.
        if (f == flags.constEnd()) {
            c.report(
                "trainer.creature", t.name(), key, QStringLiteral("entry"),
                msgf("Table `npc_trainer` have entry for not existed creature template (Entry: %1), ignore", trainer));
            continue;
        }
        if (!(*f & kNpcFlagTrainer)) {
            // Each trainer lacking the flag is reported once; later rows of the same creature are
            // skipped silently.
            if (!skipTrainers.contains(trainer)) {
                c.report("trainer.flag", t.name(), key, QStringLiteral("entry"),
                         msgf("Table `npc_trainer` have data for creature (Entry: %1) without trainer flag, ignore",
                              trainer),
                         "creature", trainer);
                skipTrainers.insert(trainer);
            }
            continue;
        }
        // The spell lookup runs only when the rule is active. It is the last check, so there is no
        // `continue`. Duplicate trainer spells are not detected.
        if (spells && !c.dbc.contains(QStringLiteral("Spell"), spell))
            c.report(
                "trainer.spell", t.name(), key, QStringLiteral("spell"),
                msgf("Table `npc_trainer` for Trainer (Entry: %1 ) has non existing spell %2, ignore", trainer, spell),
                "creature", trainer);
    }
}

} // namespace orv::checks
