#pragma once
// The item search without widgets: the WHERE clause built filter by filter in its fixed
// order, and the statement listing the templates with their localized names.
//
// Built from the search pieces of the editor kit (editors/kit/SearchClause.h): the name is
// written as a safe pattern over the template's name and the selected locale's name, the entry
// filter is checked and written from the numbers it holds (a text that is no number, list or
// range raises OrvError naming the filter). The single-number filters (class ... item level)
// filter when their text reads as an integer other than -1; any other text sets no filter.
#include <QString>

namespace orv::item {

struct ItemSearchFilter {
    QString entry;                                  // edSearchItemEntry: one entry, a comma list, or "low-high"
    QString name;                                   // edSearchItemName
    QString itemClass;                              // edSearchItemClass
    QString subclass;                               // edSearchItemSubclass
    QString inventoryType;                          // edSearchItemInventoryType
    QString itemSet;                                // edSearchItemItemset
    QString quality;                                // edSearchItemQuality
    QString flags;                                  // edSearchItemFlags: any of these bits set
    QString itemLevel;                              // edSearchItemItemLevel
    QString localeSuffix = QStringLiteral("_loc1"); // the localized name searched too
};

// The WHERE clause ("" when no filter is set), filters in this order: entry, name, class,
// subclass, inventory type, item set, quality, flags, item level.
QString itemSearchClause(const ItemSearchFilter& filter);

// The templates of a clause with their localized names.
QString itemSearchStatement(const QString& clause);

} // namespace orv::item
