// The modules of the program, in the order the main window creates them. Each editor adds its
// line here.
#include "app/ui/MainFormModule.h"
#include "editors/quest/ui/CheckForm.h"
#include "dialogs/ui/SearchDialogsModule.h"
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

void registerProgramModules()
{
    registerModule(QStringLiteral("quest"), [](TMainForm& m) { return std::make_unique<quest::QuestEditor>(m); });
    registerModule(QStringLiteral("questcheck"),
                   [](TMainForm& m) { return std::make_unique<quest::QuestCheckService>(m); });
    registerModule(QStringLiteral("searchdialogs"),
                   [](TMainForm& m) { return std::make_unique<dialogs::SearchDialogsModule>(m); });
}

} // namespace orv::app
