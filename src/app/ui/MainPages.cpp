#include "app/ui/MainPages.h"
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::app {

const std::vector<TopTabDef>& mainWindowTabs()
{
    static const std::vector<TopTabDef> tabs = {
        {"tsQuest", "Quest", "PageControl2",
         {{"tsSearch", "Search"}, {"tsQuestPart1", "Quest Part 1"}, {"tsQuestPart2", "Quest Part 2"},
          {"tsQuestGiver", "Quest Givers"}, {"tsQuestTaker", "Quest Takers"}, {"tsStartScript", "Start Script"},
          {"tsCompleteScript", "Complete Script"}, {"tsLocalesQuest", "Locales Quest"},
          {"tsScriptTab", "SQL-Script Tab"}}},
        {"tsCreature", "Creature", "PageControl3",
         {{"tsSearchCreature", "Search"}, {"tsEditCreature", "Creature Template"},
          {"tsCreatureLocation", "Creature Location"}, {"tsCreatureModelInfo", "Model Info"},
          {"tsCreatureEquipTemplate", "Equip Template"}, {"tsCreatureLoot", "Creature Loot"},
          {"tsPickpocketLoot", "Pickpocket Loot"}, {"tsSkinLoot", "Skin Loot"}, {"tsNPCVendor", "NPC Vendor"},
          {"tsNPCTrainer", "NPC Trainer"}, {"tsCreatureTemplateAddon", "Creature Template Addon"},
          {"rea", "Creature Addon"}, {"tsNPCgossip", "NPC gossip"}, {"tsCreatureMovement", "Creature Movement"},
          {"tsCreatureOnKillReputation", "On Kill Reputation"}, {"tsCreatureUsed", "Involved in"},
          {"tsCreatureEventAI", "Event AI"}, {"tsCreatureScript", "Script"},
          {"tsLocalesNPCText", "Locales NPC Text"}, {"tsCreatureMovementScript", "Creature Movement Scripts"}}},
        {"tsGameObject", "Game Object", "PageControl4",
         {{"tsSearchGO", "Search"}, {"tsEditGO", "GO Template"}, {"tsGOLocation", "GO Location"},
          {"tsGOLoot", "GO Loot"}, {"tsButtonScript", "GO Script"}, {"tsGOInvolvedIn", "Involved in"},
          {"tsGOScript", "Script"}}},
        {"tsItem", "Item", "PageControl5",
         {{"tsSearchItem", "Search"}, {"tsItemTemplate", "Item Template"}, {"tsItemLoot", "Item Loot"},
          {"tsDisenchantLoot", "Disenchant Loot"}, {"tsProspectingLoot", "Prospecting Loot"},
          {"tsMillingLoot", "Milling Loot"}, {"tsReferenceLoot", "Reference Loot"},
          {"tsEnchantment", "Enchantment"}, {"tsItemLootedFrom", "Looted From"},
          {"tsItemInvolvedIn", "Involved in"}, {"tsItemScript", "Script"}}},
        {"tsOther", "Other", "PageControl6",
         {{"tsFishingLoot", "Fishing Loot"}, {"tsPageText", "Page Text"}, {"tsGameEvents", "Game Events"},
          {"tsOtherScript", "Script"}}},
        {"tsChars", "Character", "PageControl8",
         {{"tsCharSearch", "Search"}, {"tsCharacter", "Character"}, {"tsCharacterInventory", "Inventory"},
          {"tsCharacterScript", "Script"}}},
        {"tsSQL", "SQL", "PageControl7", {{"tsSQL1", "Recordset1"}}},
    };
    return tabs;
}

namespace {

// Captions keep their full text in every language; a bar wider than the window scrolls
// instead of widening the window.
void fitTabBar(QTabWidget* tabs)
{
    tabs->setUsesScrollButtons(true);
    tabs->setElideMode(Qt::ElideNone);
    tabs->tabBar()->setExpanding(false);
}

} // namespace

QTabWidget* buildMainPages(QWidget* parent)
{
    auto* top = new QTabWidget(parent);
    fitTabBar(top);
    top->setObjectName(QStringLiteral("PageControl1"));
    for (const TopTabDef& t : mainWindowTabs()) {
        auto* topPage = new QWidget(top);
        topPage->setObjectName(QString::fromLatin1(t.name));
        auto* lay = new QVBoxLayout(topPage);
        lay->setContentsMargins(2, 2, 2, 2);
        auto* inner = new QTabWidget(topPage);
        inner->setObjectName(QString::fromLatin1(t.pageControl));
        fitTabBar(inner);
        lay->addWidget(inner);
        for (const PageDef& p : t.pages) {
            auto* page = new QWidget(inner);
            page->setObjectName(QString::fromLatin1(p.name));
            inner->addTab(page, QString::fromLatin1(p.caption));
        }
        top->addTab(topPage, QString::fromLatin1(t.caption));
    }
    return top;
}

void setPageTabVisible(QWidget* page, bool visible)
{
    if (!page)
        return;
    // A page's parent is the page control's internal stack; walk up to the page control.
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            const int i = tabs->indexOf(page);
            if (i >= 0)
                tabs->setTabVisible(i, visible);
            return;
        }
    }
}

} // namespace orv::app
