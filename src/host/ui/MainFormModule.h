#pragma once
// How the editors join their window. Each editor (quest, creature, game object, item, other,
// character) and each service that works on the whole window (labels from names, used-spells
// set, quest checker) is a MainFormModule: the window creates one of each registered module
// when it is created and calls its hooks at the fixed steps of its start-up and end. A module
// reaches the window only through its EditorHost and finds its pages by objectName
// (host().page("tsQuestPart1")).
#include "host/ui/EditorHost.h"

namespace orv::host {

class MainFormModule {
public:
    explicit MainFormModule(EditorHost& host) : m_host(host) { }
    virtual ~MainFormModule() = default;
    MainFormModule(const MainFormModule&) = delete;
    MainFormModule& operator=(const MainFormModule&) = delete;

    // Start-up step 5: build the module's controls on its pages (the NPC text editors and
    // their locale frame are created here).
    virtual void createControls() { }
    // Step 6 (SetLabelsFromNames): label the module's editors.
    virtual void setLabels() { }
    // Step 7, after LoadSettings read appSettings(), and again after a confirmed settings
    // dialog: apply the in-memory settings (the quest list builds its columns from
    // appSettings().questColumns).
    virtual void settingsLoaded() { }
    // Step 8: prepare shared data (the used-spells set).
    virtual void prepare() { }
    // Before every SaveSettings: copy what the module keeps in its controls back into
    // appSettings() (the quest list's columns with their current widths).
    virtual void beforeSaveSettings() { }
    // After the window was translated again (a confirmed settings dialog).
    virtual void translated() { }
    // After a successful "Reconnect...".
    virtual void connectionChanged() { }
    // The window is closing: stop workers, release shared sets. The connection is still open
    // here and is closed right after.
    virtual void closing() { }

protected:
    EditorHost& host() const { return m_host; }

private:
    EditorHost& m_host;
};

} // namespace orv::host
