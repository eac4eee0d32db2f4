#pragma once
// Loading one item into the item editors, without widgets: the item_template row, the loot
// lists keyed by the item, its random enchantments and every loot and vendor row that yields
// it. Works over an EditorSet holding the item editors ("edit"...) and lists ("lvit"...).
#include "editors/kit/NumericFilter.h"
#include "binding/EditorSet.h"
#include "binding/RecordSnapshot.h"
#include <QList>
#include <QString>

namespace orv::db {
class Connection;
}

namespace orv::item {

namespace names {
inline const QString entry = QStringLiteral("editentry");
inline const QString disenchantId = QStringLiteral("editDisenchantID");
inline const QString randomProperty = QStringLiteral("editRandomProperty");
inline const QString randomSuffix = QStringLiteral("editRandomSuffix");
inline const QString flags = QStringLiteral("editFlags");
inline const QString itemLoot = QStringLiteral("lvitItemLoot");
inline const QString disenchantLoot = QStringLiteral("lvitDisLoot");
inline const QString prospectingLoot = QStringLiteral("lvitProsLoot");
inline const QString millingLoot = QStringLiteral("lvitMillingLoot");
inline const QString referenceLoot = QStringLiteral("lvitReferenceLoot");
inline const QString enchantments = QStringLiteral("lvitEnchantment");
inline const QString lootedFrom = QStringLiteral("lvitItemLootedFrom");
inline const QString referenceEntry = QStringLiteral("edirentry");
inline const QString enchantmentEntry = QStringLiteral("edieentry");
} // namespace names

// One of the item's loot lists: its table, the editor alias of its rows, its list, the
// template editor holding its key (empty: the item's entry) and whether it lists the rows
// that contain the item (reference loot) rather than the rows of the key.
struct ItemLootTable {
    QString table;
    QString alias;
    QString list;
    QString keyEditor;
    bool containing = false;
};
// Item, disenchant, prospecting, milling and reference loot, in this order.
const QList<ItemLootTable>& itemLootTables();
// The statement filling a loot list for `key`, each row with its item's name.
QString lootListStatement(const ItemLootTable& t, qint64 key);
// The rows of one reference loot entry (the reference tab's entry button).
QString referenceEntryStatement(qint64 referenceEntry);

// The key of the item's enchantments: RandomProperty when it is not "0", else RandomSuffix
// when that is not "0"; empty when the item has neither.
QString enchantmentKey(const binding::EditorSet& editors);
// The key the enchantment tab's entry editor takes when it is empty: RandomProperty when it
// is neither "0" nor empty, otherwise RandomSuffix as it stands.
QString enchantmentEntryDefault(const binding::EditorSet& editors);
QString enchantmentStatement(qint64 key);

// The key editors of the row tabs from the template in the editors: the item's entry for item,
// prospecting and milling loot, DisenchantID for disenchant loot, the enchantment default for
// the enchantments. With `onlyEmpty`, an editor that holds a text keeps it.
void presetRowKeys(binding::EditorSet& editors, bool onlyEmpty);

// Load item (entry N): ClearEditors for the item kind (and the milling row editors); nothing
// more when N < 1. Otherwise the template row into the "it" editors (message 117 when there is
// none), then the five loot lists and the enchantments (the list of what yields the item is
// emptied: ItemEditor reads it when its tab is shown), and
// the row tabs' keys preset.
// An error is raised as an OrvError whose text is message 118, LF, CR and the error's own
// text; a missing template ends the load at once, a failing list is reported after the
// other lists were filled.
void loadItem(db::Connection& conn, binding::EditorSet& editors, int entry);
// The same with every read in one batch of statements, and with `stored` (when given) the
// item's stored rows (itemRecordParts) read along with it. The list of what yields the item
// is emptied, not filled: it scans every loot table, and is read when its tab is shown.
void loadItem(db::Connection& conn, binding::EditorSet& editors, int entry, binding::RecordSnapshot* stored);

// Message 118, LF, CR, then `error`.
QString loadErrorText(const QString& error);

// The stored rows of the item the editors hold, as its load reads them: the template, its
// item, disenchant, prospecting and milling loot and its enchantments (empty without an entry).
QList<binding::RecordPart> itemRecordParts(const binding::EditorSet& editors);

// The entry of the entry editor's side button (the kit's rule).
using editors::entryButtonValue;

} // namespace orv::item
