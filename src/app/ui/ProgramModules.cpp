// The modules of the program, in the order the main window creates them. Each editor adds its
// line here.
#include "app/ui/MainFormModule.h"
#include <algorithm>
#include "editors/quest/ui/CheckForm.h"
#include "dialogs/ui/SearchDialogsModule.h"
#include "editors/character/CharacterTabs.h"
#include "editors/character/ui/CharacterEditor.h"
#include "editors/creature/CreatureTabs.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/quest/QuestTabs.h"
#include "editors/quest/ui/QuestEditor.h"

namespace orv::app {

namespace {
std::vector<RegisteredModule>& modules()
{
    static std::vector<RegisteredModule> list;
    return list;
}
} // namespace

void registerModule(const QString& name, ModuleFactory factory)
{
    for (RegisteredModule& m : modules())
        if (m.name == name) {
            m.factory = std::move(factory);
            return;
        }
    modules().push_back({name, std::move(factory)});
}

void clearRegisteredModules()
{
    modules().clear();
}

const std::vector<RegisteredModule>& registeredModules()
{
    return modules();
}

namespace {

using editors::EditorPagesDecl;
using editors::PageDecl;

// The tabs of the editors that are still to be built, as they will declare them, with the
// line that says the pages are empty (`note`, shown in label `noteLabel`).
EditorPagesDecl planned(const char* top, const char* caption, const char* pageControl,
                        std::initializer_list<std::pair<const char*, const char*>> pages, const char* noteLabel,
                        const char* note, std::initializer_list<const char*> hidden = {})
{
    EditorPagesDecl d{QString::fromLatin1(top), QString::fromLatin1(caption), QString::fromLatin1(pageControl), {}, {},
                      QString::fromLatin1(noteLabel), QString::fromLatin1(note)};
    for (const auto& [name, text] : pages)
        d.pages << PageDecl{QString::fromLatin1(name), QString::fromLatin1(text),
                            std::find_if(hidden.begin(), hidden.end(),
                                         [n = name](const char* h) { return qstrcmp(h, n) == 0; }) != hidden.end()};
    return d;
}

} // namespace

const QList<editors::EditorPagesDecl>& programEditorPages()
{
    static const QList<EditorPagesDecl> pages = {
        quest::questTabs(),
        creature::creatureTabs(),
        planned("tsGameObject", "Game Object", "PageControl4",
                {{"tsSearchGO", "Search"}, {"tsEditGO", "GO Template"}, {"tsGOLocation", "GO Location"},
                 {"tsGOLoot", "GO Loot"}, {"tsButtonScript", "GO Script"}, {"tsGOInvolvedIn", "Involved in"},
                 {"tsGOScript", "Script"}},
                "lbGameObjectNotBuilt", "The game object editor is not built yet: these pages are empty."),
        planned("tsItem", "Item", "PageControl5",
                {{"tsSearchItem", "Search"}, {"tsItemTemplate", "Item Template"}, {"tsItemLoot", "Item Loot"},
                 {"tsDisenchantLoot", "Disenchant Loot"}, {"tsProspectingLoot", "Prospecting Loot"},
                 {"tsMillingLoot", "Milling Loot"}, {"tsReferenceLoot", "Reference Loot"},
                 {"tsEnchantment", "Enchantment"}, {"tsItemLootedFrom", "Looted From"},
                 {"tsItemInvolvedIn", "Involved in"}, {"tsItemScript", "Script"}},
                "lbItemNotBuilt", "The item editor is not built yet: these pages are empty."),
        planned("tsOther", "Other", "PageControl6",
                {{"tsFishingLoot", "Fishing Loot"}, {"tsPageText", "Page Text"}, {"tsGameEvents", "Game Events"},
                 {"tsOtherScript", "Script"}},
                "lbOtherNotBuilt",
                "The fishing loot, page text and game event editors are not built yet: these pages are empty."),
        character::characterTabs(),
    };
    return pages;
}

void registerProgramModules()
{
    registerModule(QStringLiteral("quest"), [](host::EditorHost& m) { return std::make_unique<quest::QuestEditor>(m); });
    registerModule(QStringLiteral("creature"),
                   [](host::EditorHost& m) { return std::make_unique<creature::CreatureEditor>(m); });
    registerModule(QStringLiteral("character"),
                   [](host::EditorHost& m) { return std::make_unique<character::CharacterEditor>(m); });
    registerModule(QStringLiteral("questcheck"),
                   [](host::EditorHost& m) { return std::make_unique<quest::QuestCheckService>(m); });
    registerModule(QStringLiteral("searchdialogs"),
                   [](host::EditorHost& m) { return std::make_unique<dialogs::SearchDialogsModule>(m); });
}

} // namespace orv::app
