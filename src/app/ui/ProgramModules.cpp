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
#include "editors/gameobject/GameObjectTabs.h"
#include "editors/gameobject/ui/GameObjectEditor.h"
#include "editors/item/ItemTabs.h"
#include "editors/item/ui/ItemEditor.h"
#include "editors/quest/QuestTabs.h"
#include "editors/other/OtherTabs.h"
#include "editors/other/ui/OtherEditor.h"
#include "editors/quest/ui/QuestEditor.h"

namespace orv::app {

namespace {
// The registry lives in a function-local static, so it exists on first use no matter when the
// registering code runs.
std::vector<RegisteredModule>& modules()
{
    static std::vector<RegisteredModule> list;
    return list;
}
} // namespace

// A name that is already listed gets the new factory and keeps its place in the order. A new name
// goes to the end.
void registerModule(const QString& name, ModuleFactory factory)
{
    for (RegisteredModule& m : modules())
        if (m.name == name) {
            m.factory = std::move(factory);
            return;
        }
    modules().push_back({name, std::move(factory)});
}

// Empties the registry; registerProgramModules() can fill it again afterwards in its fixed order.
void clearRegisteredModules()
{
    modules().clear();
}

const std::vector<RegisteredModule>& registeredModules()
{
    return modules();
}

using editors::EditorPagesDecl;

// The list is built once, on the first call, in the order written, and the same list is returned
// on every later call.
const QList<editors::EditorPagesDecl>& programEditorPages()
{
    static const QList<EditorPagesDecl> pages = {
        quest::questTabs(), creature::creatureTabs(), gameobject::gameObjectTabs(),
        item::itemTabs(),   other::otherTabs(),       character::characterTabs(),
    };
    return pages;
}

// Registers the six editors, then the quest check service and the search dialogs. Each factory
// builds its module against the host it is handed, so no module is created until its factory is
// called. Calling this again adds no duplicates, since every name is already listed and only its
// factory is replaced.
void registerProgramModules()
{
    registerModule(QStringLiteral("quest"),
                   [](host::EditorHost& m) { return std::make_unique<quest::QuestEditor>(m); });
    registerModule(QStringLiteral("creature"),
                   [](host::EditorHost& m) { return std::make_unique<creature::CreatureEditor>(m); });
    registerModule(QStringLiteral("gameobject"),
                   [](host::EditorHost& m) { return std::make_unique<gameobject::GameObjectEditor>(m); });
    registerModule(QStringLiteral("item"), [](host::EditorHost& m) { return std::make_unique<item::ItemEditor>(m); });
    registerModule(QStringLiteral("other"),
                   [](host::EditorHost& m) { return std::make_unique<other::OtherEditor>(m); });
    registerModule(QStringLiteral("character"),
                   [](host::EditorHost& m) { return std::make_unique<character::CharacterEditor>(m); });
    registerModule(QStringLiteral("questcheck"),
                   [](host::EditorHost& m) { return std::make_unique<quest::QuestCheckService>(m); });
    registerModule(QStringLiteral("searchdialogs"),
                   [](host::EditorHost& m) { return std::make_unique<dialogs::SearchDialogsModule>(m); });
}

} // namespace orv::app
