#pragma once
// How the editors join the main window. Each editor (quest, creature, game object, item,
// other, character) and each service that works on the whole window (labels from names,
// used-spells set, quest checker) is a MainFormModule: the main window creates one of each
// registered module when it is created and calls its hooks at the fixed steps of its start-up
// and end. A module finds its pages by objectName (TMainForm::page("tsQuestPart1")).
#include "editors/kit/EditorPages.h"
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace orv::app {

class TMainForm;

class MainFormModule {
public:
    explicit MainFormModule(TMainForm& main) : m_main(main) {}
    virtual ~MainFormModule() = default;
    MainFormModule(const MainFormModule&) = delete;
    MainFormModule& operator=(const MainFormModule&) = delete;

    // Start-up step 5: build the module's controls on its pages (the NPC text editors and
    // their locale frame are created here).
    virtual void createControls() {}
    // Step 6 (SetLabelsFromNames): label the module's editors.
    virtual void setLabels() {}
    // Step 7, after LoadSettings read appSettings(), and again after a confirmed settings
    // dialog: apply the in-memory settings (the quest list builds its columns from
    // appSettings().questColumns).
    virtual void settingsLoaded() {}
    // Step 8: prepare shared data (the used-spells set).
    virtual void prepare() {}
    // Before every SaveSettings: copy what the module keeps in its controls back into
    // appSettings() (the quest list's columns with their current widths).
    virtual void beforeSaveSettings() {}
    // After the window was translated again (a confirmed settings dialog).
    virtual void translated() {}
    // After a successful "Reconnect...".
    virtual void connectionChanged() {}
    // The main window is closing: stop workers, release shared sets. The connection is still
    // open here and is closed right after.
    virtual void closing() {}

protected:
    TMainForm& main() const { return m_main; }

private:
    TMainForm& m_main;
};

using ModuleFactory = std::function<std::unique_ptr<MainFormModule>(TMainForm&)>;

// The modules the next main window creates, in registration order.
void registerModule(const QString& name, ModuleFactory factory);
void clearRegisteredModules();
struct RegisteredModule { QString name; ModuleFactory factory; };
const std::vector<RegisteredModule>& registeredModules();

// The tabs of every editor of the program, in order (one line per editor, in
// src/app/ui/ProgramModules.cpp). The main window builds its tabs from them.
const QList<editors::EditorPagesDecl>& programEditorPages();

// Registers every module of the program (one line per editor, in src/app/ui/ProgramModules.cpp).
// The entry calls it before the main window is created; tests register what they need.
void registerProgramModules();

} // namespace orv::app
