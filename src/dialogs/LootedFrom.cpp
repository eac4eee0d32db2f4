/*
 * Finds every row that names an item across ten loot tables and the vendor table, adds the names
 * of the records that own each row, and shows the result sorted by entry in a RowList.
 * loadLootedFrom first checks the entry text and the list's width. readSources then runs one
 * statement per source. Each statement yields nine loot cells plus the source name. readOwnerNames
 * then appends a name cell to rows whose source has an owner lookup, querying owners in chunks of
 * keys. If anything fails, the rows read so far are still published before the error propagates.
 */
#include "dialogs/LootedFrom.h"
#include "base/OrvError.h"
#include "binding/BindingTexts.h"
#include "binding/RowList.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace orv::dialogs {

namespace {

// These are the nine shared loot cells in output order; the source name follows them at index 9,
// which is where readOwnerNames looks for it.
constexpr const char* kLootColumns[] = {"entry",           "item",     "ChanceOrQuestChance", "groupid",
                                        "mincountOrRef",   "maxcount", "lootcondition",       "condition_value1",
                                        "condition_value2"};

// Rows are read in this order, and because the final sort is stable, rows with equal entries also
// keep it.
constexpr const char* kSources[] = {"creature_loot_template",
                                    "gameobject_loot_template",
                                    "item_loot_template",
                                    "pickpocketing_loot_template",
                                    "skinning_loot_template",
                                    "disenchant_loot_template",
                                    "fishing_loot_template",
                                    "prospecting_loot_template",
                                    "milling_loot_template",
                                    "reference_loot_template",
                                    "npc_vendor"};

// This is the one source without loot columns; lootedFromStatement and ownerLookup both test for
// it.
const QString kVendor = QStringLiteral("npc_vendor");

// Owner keys per statement: an IN list stays well below the server's packet size.
constexpr int kKeysPerStatement = 500;

using Rows = std::vector<QStringList>;

// Bulk is held for the whole refill; the list is cleared, refilled and given the fixed captions,
// so the captions are reset even when rows is empty.
void publish(binding::RowList& list, const Rows& rows)
{
    binding::RowList::Bulk bulk(list);
    list.clear();
    for (const QStringList& r : rows)
        list.appendRow(r);
    list.setCaptions(lootedFromCaptions());
}

void readSources(db::Connection& conn, qint64 item, Rows& rows)
{
    for (const QString& source : lootedFromSources()) {
        db::Query q(conn, lootedFromStatement(source, item));
        while (q.next()) {
            QStringList r;
            r.reserve(kLootedFromColumns);
            // The cell count comes from the statement, which always selects ten columns from entry
            // to `table`; the reserve leaves room for the name cell added later.
            for (int i = 0; i < q.fieldCount(); ++i)
                r << q.text(i);
            rows.push_back(std::move(r));
        }
    }
}

// One owner query per source (in chunks of keys) instead of one per row: the owner columns
// lootid, skinloot, data1 ... have no index, so each query scans its table.
void readOwnerNames(db::Connection& conn, Rows& rows)
{
    // This is the index of the `table` cell, which holds the source name each row carries.
    constexpr int tableCell = 9;
    for (const QString& source : lootedFromSources()) {
        const std::optional<OwnerLookup> lookup = ownerLookup(source);
        if (!lookup)
            continue;
        // The set removes duplicate keys while the list keeps first-seen order; an entry that does
        // not parse is left out of the lookup.
        QList<qint64> keys;
        QSet<qint64> seen;
        for (const QStringList& r : rows)
            if (r.value(tableCell) == source) {
                bool ok = false;
                const qint64 k = r.value(0).toLongLong(&ok);
                if (ok && !seen.contains(k)) {
                    seen.insert(k);
                    keys << k;
                }
            }
        if (keys.isEmpty())
            continue;
        QHash<qint64, QStringList> names; // per key, in the order the server returned them
        for (qsizetype at = 0; at < keys.size(); at += kKeysPerStatement) {
            // keys.mid(at, 500) takes at most 500 keys, so 1200 keys become statements of 500, 500
            // and 200.
            db::Query q(conn, ownerNamesStatement(*lookup, keys.mid(at, kKeysPerStatement)));
            while (q.next())
                names[q.toInt64(0)] << q.text(1);
        }
        // Every row of this source gets a name cell, empty when no owner was found; rows of
        // sources without a lookup get none.
        for (QStringList& r : rows)
            if (r.value(tableCell) == source)
                r << joinOwnerNames(names.value(r.value(0).toLongLong()));
    }
}

} // namespace

QStringList lootedFromCaptions()
{
    QStringList out;
    for (const char* c : kLootColumns)
        out << QString::fromLatin1(c);
    out << QStringLiteral("table") << QStringLiteral("name");
    return out;
}

QStringList lootedFromSources()
{
    QStringList out;
    for (const char* s : kSources)
        out << QString::fromLatin1(s);
    return out;
}

QString lootedFromStatement(const QString& source, qint64 item)
{
    // The source is quoted as an identifier for FROM and as a string literal for the `table` cell;
    // the item id enters as a number.
    const QString table = db::quoteIdentifier(source);
    // Of the loot columns, the vendor table supplies only entry, item and maxcount; the rest are
    // empty texts under the same aliases, keeping the ten-column shape.
    if (source == kVendor)
        return QStringLiteral("SELECT `entry`, `item`, '' AS `ChanceOrQuestChance`, '' AS `groupid`, "
                              "'' AS `mincountOrRef`, `maxcount`, '' AS `lootcondition`, "
                              "'' AS `condition_value1`, '' AS `condition_value2`, %1 AS `table` "
                              "FROM %2 WHERE (`item`=%3)")
            .arg(db::stringLiteral(source), table, QString::number(item));
    QStringList columns;
    for (const char* c : kLootColumns)
        columns << db::quoteIdentifier(QString::fromLatin1(c));
    return QStringLiteral("SELECT %1, %2 AS `table` FROM %3 WHERE (`item`=%4)")
        .arg(columns.join(QStringLiteral(", ")), db::stringLiteral(source), table, QString::number(item));
}

std::optional<OwnerLookup> ownerLookup(const QString& source)
{
    const QString creatures = QStringLiteral("creature_template");
    const QString items = QStringLiteral("item_template");
    if (source == QLatin1String("creature_loot_template"))
        return OwnerLookup{creatures, QStringLiteral("lootid"), QString()};
    if (source == QLatin1String("gameobject_loot_template"))
        // data1 is the loot id only for chests (3) and fishing holes (25); for doors, buttons,
        // goobers ... it means something else and would name unrelated objects.
        return OwnerLookup{QStringLiteral("gameobject_template"), QStringLiteral("data1"),
                           QStringLiteral("`type` IN (3, 25)")};
    // These three sources are keyed by the owning item's entry.
    if (source == QLatin1String("item_loot_template") || source == QLatin1String("prospecting_loot_template")
        || source == QLatin1String("milling_loot_template"))
        return OwnerLookup{items, QStringLiteral("entry"), QString()};
    if (source == QLatin1String("pickpocketing_loot_template"))
        return OwnerLookup{creatures, QStringLiteral("pickpocketloot"), QString()};
    if (source == QLatin1String("skinning_loot_template"))
        return OwnerLookup{creatures, QStringLiteral("skinloot"), QString()};
    if (source == QLatin1String("disenchant_loot_template"))
        return OwnerLookup{items, QStringLiteral("DisenchantID"), QString()};
    // A vendor row's entry is the selling creature's entry.
    if (source == kVendor)
        return OwnerLookup{creatures, QStringLiteral("entry"), QString()};
    // Fishing and reference loot have no owner table, so their rows get no name cell.
    return std::nullopt;
}

QString ownerNamesStatement(const OwnerLookup& lookup, const QList<qint64>& keys)
{
    QStringList list;
    list.reserve(keys.size());
    for (qint64 k : keys)
        list << QString::number(k);
    const QString key = db::quoteIdentifier(lookup.keyColumn);
    // When a condition is present it is followed by AND, so the key test comes after it: "WHERE
    // `type` IN (3, 25) AND `data1` IN (7, 9)".
    const QString condition = lookup.condition.isEmpty() ? QString() : lookup.condition + QStringLiteral(" AND ");
    return QStringLiteral("SELECT %1, `name` FROM %2 WHERE %3%1 IN (%4)")
        .arg(key, db::quoteIdentifier(lookup.table), condition, list.join(QStringLiteral(", ")));
}

QString joinOwnerNames(const QStringList& namesInResultOrder)
{
    // Names arrive in server order and are joined last-first: ["A", "B", "C"] gives "C, B, A".
    QStringList reversed(namesInResultOrder.crbegin(), namesInResultOrder.crend());
    return reversed.join(QStringLiteral(", "));
}

void loadLootedFrom(db::Connection& conn, binding::RowList& list, const QString& entryText)
{
    bool ok = false;
    // " 123 " is accepted; "12x" throws notAnInteger with the untrimmed text.
    const qint64 item = entryText.trimmed().toLongLong(&ok);
    if (!ok)
        throw OrvError(binding::texts::notAnInteger(entryText));
    // The list must have room for every cell a row can carry; this is checked before anything is
    // cleared or queried.
    if (list.columnCount() < kLootedFromColumns)
        throw OrvError(binding::texts::tooManyFields(kLootedFromColumns, list.columnCount()));

    // The list is emptied before the first query, so while reading it never shows the previous
    // item's rows.
    list.clear();
    Rows rows;
    try {
        readSources(conn, item, rows);
        readOwnerNames(conn, rows);
    } catch (...) {
        // On failure the rows read so far are shown before the error is rethrown, unsorted and
        // possibly without name cells.
        publish(list, rows);
        throw;
    }
    // Rows are sorted by the entry cell as text, so "100" comes before "20"; the sort is stable,
    // so equal entries keep their source order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QStringList& a, const QStringList& b) { return a.value(0) < b.value(0); });
    publish(list, rows);
}

} // namespace orv::dialogs
