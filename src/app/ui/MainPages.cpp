#include "app/ui/MainPages.h"
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::app {

namespace {

// The line of a top tab whose editor is not built yet.
struct NotBuiltNote {
    const char* tab;
    const char* label;
    const char* text;
};
const NotBuiltNote kNotBuilt[] = {
    {"tsCreature", "lbCreatureNotBuilt", "The creature editor is not built yet: these pages are empty."},
    {"tsGameObject", "lbGameObjectNotBuilt", "The game object editor is not built yet: these pages are empty."},
    {"tsItem", "lbItemNotBuilt", "The item editor is not built yet: these pages are empty."},
    {"tsOther", "lbOtherNotBuilt",
     "The fishing loot, page text and game event editors are not built yet: these pages are empty."},
    {"tsChars", "lbCharsNotBuilt", "The character editor is not built yet: these pages are empty."},
};

const NotBuiltNote* noteOf(const char* tab)
{
    for (const NotBuiltNote& n : kNotBuilt)
        if (qstrcmp(n.tab, tab) == 0)
            return &n;
    return nullptr;
}

} // namespace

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
        if (const NotBuiltNote* note = noteOf(t.name)) {
            auto* line = new QLabel(QString::fromLatin1(note->text), topPage);
            line->setObjectName(QString::fromLatin1(note->label));
            line->setContentsMargins(6, 4, 6, 4);
            lay->addWidget(line);
        }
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

void updateNotBuiltNotes(QTabWidget* pageControl1)
{
    for (const NotBuiltNote& n : kNotBuilt) {
        QWidget* top = pageControl1->findChild<QWidget*>(QString::fromLatin1(n.tab));
        auto* line = top ? top->findChild<QLabel*>(QString::fromLatin1(n.label)) : nullptr;
        const TopTabDef* def = nullptr;
        for (const TopTabDef& t : mainWindowTabs())
            if (qstrcmp(t.name, n.tab) == 0)
                def = &t;
        if (!line || !def)
            continue;
        bool filled = false;
        for (const PageDef& p : def->pages) {
            QWidget* page = top->findChild<QWidget*>(QString::fromLatin1(p.name));
            if (page && !page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
                filled = true;
        }
        line->setVisible(!filled);
    }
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
