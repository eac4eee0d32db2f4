#pragma once
// The modules of the program and the editors' tabs: which MainFormModules
// (host/ui/MainFormModule.h) the main window creates, and the pages it builds for them.
#include "editors/kit/EditorPages.h"
#include "host/ui/MainFormModule.h"
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace orv::app {

using host::MainFormModule;
using ModuleFactory = std::function<std::unique_ptr<MainFormModule>(host::EditorHost&)>;

// The modules the next main window creates, in registration order.
void registerModule(const QString& name, ModuleFactory factory);
void clearRegisteredModules();
struct RegisteredModule {
    QString name;
    ModuleFactory factory;
};
const std::vector<RegisteredModule>& registeredModules();

// The tabs of every editor of the program, in order (one line per editor, in
// src/app/ui/ProgramModules.cpp). The main window builds its tabs from them.
const QList<editors::EditorPagesDecl>& programEditorPages();

// Registers every module of the program (one line per editor, in src/app/ui/ProgramModules.cpp).
// The entry calls it before the main window is created; tests register what they need.
void registerProgramModules();

} // namespace orv::app
