/*
 * Declares the Item page once: its tab, caption, page control and ordered child pages.
 */
#include "editors/item/ItemTabs.h"

namespace orv::item {

const editors::EditorPagesDecl& itemTabs()
{
    // Built once on first call. Each child page is an object name and a caption, and its position
    // in the list is its tab index. ItemEditor matches these object names in tabShown, scriptOf
    // and buildTemplateTab.
    static const editors::EditorPagesDecl tabs{
        QStringLiteral("tsItem"),
        QStringLiteral("Item"),
        QStringLiteral("PageControl5"),
        {{QStringLiteral("tsSearchItem"), QStringLiteral("Search")},
         {QStringLiteral("tsItemTemplate"), QStringLiteral("Item Template")},
         {QStringLiteral("tsItemLoot"), QStringLiteral("Item Loot")},
         {QStringLiteral("tsDisenchantLoot"), QStringLiteral("Disenchant Loot")},
         {QStringLiteral("tsProspectingLoot"), QStringLiteral("Prospecting Loot")},
         {QStringLiteral("tsMillingLoot"), QStringLiteral("Milling Loot")},
         {QStringLiteral("tsReferenceLoot"), QStringLiteral("Reference Loot")},
         {QStringLiteral("tsEnchantment"), QStringLiteral("Enchantment")},
         {QStringLiteral("tsItemLootedFrom"), QStringLiteral("Looted From")},
         {QStringLiteral("tsItemInvolvedIn"), QStringLiteral("Involved in")},
         {QStringLiteral("tsItemScript"), QStringLiteral("Script")}},
        QStringLiteral("edSearchItemEntry")};
    return tabs;
}

} // namespace orv::item
