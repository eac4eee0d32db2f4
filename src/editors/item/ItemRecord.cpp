/*
 * Loads one item into a set of editors and describes the rows it is stored in. A static table of
 * the loot tables drives the loot statements, the row-key presets and the record parts. The
 * four-argument loadItem clears the editors and queues every read in one LoadBatch, reaching keys
 * the template holds through subqueries. It runs the batch, fills the template editors, then the
 * lists, then presets the row keys. When a snapshot is wanted, its stored rows are queued before
 * the run and taken last, keyed by the values just loaded; itemRecordParts derives the same parts
 * from the editors alone.
 */
#include "editors/item/ItemRecord.h"
#include "editors/kit/StepError.h"
#include "base/HourGlass.h"
#include "base/OrvError.h"
#include "binding/FieldBinding.h"
#include "binding/LoadBatch.h"
#include "binding/RowList.h"
#include "db/Query.h"
#include "translate/Messages.h"
#include <cstdlib>
#include <functional>
#include <optional>

namespace orv::item {

using editors::numberOr0;

// Built once on first call; loadItem pairs its select results with these rows by position.
// Reference loot is the only row with `containing` set, and disenchant loot the only one with a
// key editor.
const QList<ItemLootTable>& itemLootTables()
{
    // Each row gives table, row-editor alias, list name, key editor (empty means the item's entry)
    // and, for the last one only, `containing`.
    static const QList<ItemLootTable> tables{
        {QStringLiteral("item_loot_template"), QStringLiteral("il"), names::itemLoot, QString()},
        {QStringLiteral("disenchant_loot_template"), QStringLiteral("id"), names::disenchantLoot, names::disenchantId},
        {QStringLiteral("prospecting_loot_template"), QStringLiteral("ip"), names::prospectingLoot, QString()},
        {QStringLiteral("milling_loot_template"), QStringLiteral("im"), names::millingLoot, QString()},
        {QStringLiteral("reference_loot_template"), QStringLiteral("ir"), names::referenceLoot, QString(), true},
    };
    return tables;
}

// A containing table is filtered on its `item` column, the others on `entry`. For example,
// reference loot with key 25 gives WHERE (t.`item`=25), meaning the reference rows that hold item
// 25. The key is inserted unquoted as a number.
QString lootListStatement(const ItemLootTable& t, qint64 key)
{
    // Every list names the item of each row, the reference rows too (they all hold the item).
    return QStringLiteral("SELECT t.*, i.`name` FROM `%1` t LEFT OUTER JOIN `item_template` i ON i.`entry` = t.`item` "
                          "WHERE (t.`%2`=%3)")
        .arg(t.table, t.containing ? QStringLiteral("item") : QStringLiteral("entry"))
        .arg(key);
}

// Same join as the loot lists, but filtered on the reference table's `entry`: the rows of one
// reference entry rather than the rows that contain the item.
QString referenceEntryStatement(qint64 referenceEntry)
{
    return QStringLiteral("SELECT t.*, i.`name` FROM `reference_loot_template` t LEFT OUTER JOIN `item_template` i "
                          "ON i.`entry` = t.`item` WHERE (t.`entry`=%1)")
        .arg(referenceEntry);
}

// The first value that is neither empty nor "0" after trimming wins. For example, RandomProperty
// "0" and RandomSuffix " 12 " give "12"; when neither qualifies the result is a null string.
QString enchantmentKey(const binding::EditorSet& editors)
{
    for (const QString& name : {names::randomProperty, names::randomSuffix}) {
        const QString v = editors.text(name).trimmed();
        if (!v.isEmpty() && v != QLatin1String("0"))
            return v;
    }
    return QString();
}

// Unlike enchantmentKey, nothing is trimmed and RandomSuffix is returned even when it is empty or
// "0". For example, RandomProperty "" and RandomSuffix "0" give "0", where enchantmentKey gives an
// empty string.
QString enchantmentEntryDefault(const binding::EditorSet& editors)
{
    const QString property = editors.text(names::randomProperty);
    if (!property.isEmpty() && property != QLatin1String("0"))
        return property;
    return editors.text(names::randomSuffix);
}

QString enchantmentStatement(qint64 key)
{
    return QStringLiteral("SELECT * FROM `item_enchantment_template` WHERE (`entry`=%1)").arg(key);
}

// Names that are not text editors are skipped. Each key editor is "ed" + alias + "entry": alias
// "id" gives "edidentry", filled from editDisenchantID. The containing reference table gets no
// preset.
void presetRowKeys(binding::EditorSet& editors, bool onlyEmpty)
{
    auto preset = [&](const QString& editor, const QString& value) {
        // With onlyEmpty false every key editor is overwritten; with true a typed key is kept.
        if (editors.isText(editor) && (!onlyEmpty || editors.text(editor).isEmpty()))
            editors.setText(editor, value);
    };
    for (const ItemLootTable& t : itemLootTables())
        if (!t.containing)
            preset(QStringLiteral("ed") + t.alias + QStringLiteral("entry"),
                   editors.text(t.keyEditor.isEmpty() ? names::entry : t.keyEditor));
    preset(names::enchantmentEntry, enchantmentEntryDefault(editors));
}

// Every error that loadItem raises goes through this wrapper.
QString loadErrorText(const QString& error)
{
    return msg(118) + QStringLiteral("\n\r") + error;
}

namespace {

using editors::errorText;

} // namespace

// No snapshot: no stored rows are queued or taken.
void loadItem(db::Connection& conn, binding::EditorSet& editors, int entry)
{
    loadItem(conn, editors, entry, nullptr);
}

namespace {

// The record's parts with their keys given as SQL (empty: the part is left out), in the
// order of itemRecordParts(): the template, the loot lists of the item's own keys, the
// enchantments.
QList<binding::RecordPart> partsOf(const QString& entry, const std::function<QString(const ItemLootTable&)>& lootKey,
                                   const QString& enchantment)
{
    // The condition is "`entry` = " followed by the key as given, so a key may be a number or a
    // SQL subquery.
    auto part = [](const QString& table, const QString& key) {
        return binding::RecordPart{{QString(), table},
                                   key.isEmpty() ? QString() : QStringLiteral("`entry` = %1").arg(key)};
    };
    // Template first, then each non-containing loot table in table order, enchantments last;
    // itemRecordParts builds its parts in this same order.
    QList<binding::RecordPart> parts{part(QStringLiteral("item_template"), entry)};
    for (const ItemLootTable& t : itemLootTables())
        if (!t.containing)
            parts << part(t.table, lootKey(t));
    parts << part(QStringLiteral("item_enchantment_template"), enchantment);
    return parts;
}

} // namespace

// On an error the editors may already be partly filled; `stored` is written only when every step
// succeeded.
void loadItem(db::Connection& conn, binding::EditorSet& editors, int entry, binding::RecordSnapshot* stored)
{
    base::showHourGlassCursor();
    binding::clearEditors(editors, EntityKind::Item);
    // The milling row's editors belong to the item as much as the other loot rows'.
    for (const QString& name : editors.names())
        if (name.startsWith(QLatin1String("edim")) && editors.isText(name))
            editors.setText(name, QString());
    // The editors stay cleared and no statement is run; `stored` is left as passed in.
    if (entry < 1)
        return;
    // Every read of the load in one batch: keys the template holds are found with a subquery.
    const QString e = QString::number(entry);
    // For example, with entry 25, keyOf for disenchant loot strips "edit" from "editDisenchantID"
    // and gives "(SELECT `DisenchantID` FROM `item_template` WHERE `entry` = 25)". The template
    // row itself is not read until the batch runs.
    auto templateValue = [&](const QString& expression) {
        return QStringLiteral("(SELECT %1 FROM `item_template` WHERE `entry` = %2)").arg(expression, e);
    };
    auto keyOf = [&](const ItemLootTable& t) {
        return t.keyEditor.isEmpty() ? e : templateValue(QStringLiteral("`%1`").arg(t.keyEditor.mid(4)));
    };
    // This mirrors enchantmentKey in SQL: RandomProperty unless it is 0, else RandomSuffix.
    const QString enchantment =
        templateValue(QStringLiteral("IF(`RandomProperty` <> 0, `RandomProperty`, `RandomSuffix`)"));
    // The batch is built with every table the load reads: the parts' tables plus
    // reference_loot_template, which partsOf leaves out because it is containing.
    QList<binding::TableRef> tables;
    for (const binding::RecordPart& p : partsOf(e, keyOf, enchantment))
        tables << p.table;
    tables << binding::TableRef{QString(), QStringLiteral("reference_loot_template")};
    // Held in an optional so that a DbError from construction can be rethrown as an OrvError while
    // the batch still outlives the try block.
    std::optional<binding::LoadBatch> made;
    try {
        made.emplace(conn, tables);
    } catch (const db::DbError& error) {
        throw OrvError(loadErrorText(error.text()));
    }
    binding::LoadBatch& batch = *made;
    // select returns an index; the index is passed to require after run to get that statement's
    // results.
    const int templateRow =
        batch.select({QString(), QStringLiteral("item_template")}, QStringLiteral("WHERE `entry`=%1").arg(entry));
    QList<int> lootLists;
    // One select per loot table, in table order, so lootLists.at(i) belongs to
    // itemLootTables().at(i). Each row carries its item's name, as in lootListStatement.
    for (const ItemLootTable& t : itemLootTables())
        lootLists << batch.select({QString(), t.table},
                                  QStringLiteral("LEFT OUTER JOIN `item_template` `i` ON `i`.`entry` = `t`.`item` "
                                                 "WHERE (`t`.`%1`=%2)")
                                      .arg(t.containing ? QStringLiteral("item") : QStringLiteral("entry"), keyOf(t)),
                                  QStringLiteral("t"), QStringLiteral("`i`.`name`"));
    // Always queued, but its list is filled only when the loaded editors give an enchantment key.
    const int enchantments = batch.select({QString(), QStringLiteral("item_enchantment_template")},
                                          QStringLiteral("WHERE (`entry`=%1)").arg(enchantment));
    // Each stored-row condition repeats its key expression. For example, disenchant loot becomes
    // "`entry` = (subquery) AND (subquery) <> 0", so a template with DisenchantID 0 reads no
    // disenchant rows.
    if (stored)
        batch.addStoredRows(partsOf(
            e, [&](const ItemLootTable& t) { return QStringLiteral("%1 AND %1 <> 0").arg(keyOf(t)); },
            QStringLiteral("%1 AND %1 <> 0").arg(enchantment)));
    // Every queued statement runs here; nothing is read before this call.
    batch.run();

    // A null text from errorText means the lambda finished without an error.
    const QString templateError = errorText([&] {
        db::Query& q = batch.require(templateRow);
        // editentry is set only once the row exists. A missing row ends the load before any list
        // is touched.
        if (!q.next())
            throw OrvError(format(msg(117), {entry}));
        editors.setText(names::entry, QString::number(entry));
        binding::loadRecordIntoEditors(q, editors, QStringLiteral("it"));
    });
    if (!templateError.isNull())
        throw OrvError(loadErrorText(templateError));

    // The lists one by one: a list that fails is reported, the others are still filled.
    QStringList errors;
    // A list name the editors do not have is skipped silently. Each list is cleared before it is
    // filled, and failures are collected rather than raised.
    auto fill = [&](const QString& listName, int statement) {
        binding::RowList* list = editors.list(listName);
        if (!list)
            return;
        list->clear();
        const QString error = errorText([&] { list->fillFromQuery(batch.require(statement)); });
        if (!error.isNull())
            errors << error;
    };
    for (int i = 0; i < itemLootTables().size(); ++i)
        fill(itemLootTables().at(i).list, lootLists.at(i));
    // The enchantment key is read back from the template editors just filled; without a key the
    // enchantment list is not touched here.
    if (const QString key = enchantmentKey(editors); !key.isEmpty())
        fill(names::enchantments, enchantments);
    // What yields the item scans every loot table (none has an index on its item): read when
    // its tab is shown (loadLootedFrom), not with the item.
    if (binding::RowList* list = editors.list(names::lootedFrom))
        list->clear();
    // onlyEmpty is false, so every row key editor takes the loaded template's values.
    presetRowKeys(editors, false);
    // All list errors become one OrvError joined by newlines, raised after the presets; the
    // snapshot is then not taken.
    if (!errors.isEmpty())
        throw OrvError(loadErrorText(errors.join(QLatin1Char('\n'))));
    // The parts follow the loaded editors, as itemRecordParts does: a key that reads as 0 drops
    // its part, so the rows taken match the parts the editor later compares.
    if (stored) {
        const QString error = errorText([&] {
            *stored = batch.takeStoredRows(partsOf(
                e,
                [&](const ItemLootTable& t) {
                    // DisenchantID "0" or text that is no number gives 0, and so an empty key.
                    const qint64 key = t.keyEditor.isEmpty() ? entry : numberOr0(editors.text(t.keyEditor));
                    return key == 0 ? QString() : QString::number(key);
                },
                enchantmentKey(editors).isEmpty() ? QString() : QString::number(numberOr0(enchantmentKey(editors)))));
        });
        if (!error.isNull())
            throw OrvError(loadErrorText(error));
    }
}

// Works from the editors alone, with no subqueries. An entry below 1 gives an empty list. A loot
// key is skipped only when it is 0, so a negative DisenchantID still yields a part.
QList<binding::RecordPart> itemRecordParts(const binding::EditorSet& editors)
{
    const qint64 entry = numberOr0(editors.text(names::entry));
    if (entry < 1)
        return {};
    auto part = [](const QString& table, qint64 key) {
        return binding::RecordPart{{QString(), table}, QStringLiteral("`entry` = %1").arg(key)};
    };
    QList<binding::RecordPart> parts{part(QStringLiteral("item_template"), entry)};
    for (const ItemLootTable& t : itemLootTables()) {
        if (t.containing)
            continue;
        const qint64 key = t.keyEditor.isEmpty() ? entry : numberOr0(editors.text(t.keyEditor));
        if (key != 0)
            parts << part(t.table, key);
    }
    if (const QString key = enchantmentKey(editors); !key.isEmpty())
        parts << part(QStringLiteral("item_enchantment_template"), numberOr0(key));
    return parts;
}

} // namespace orv::item
