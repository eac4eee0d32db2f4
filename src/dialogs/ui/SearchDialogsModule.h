#pragma once
// Joins the search dialogs to the window: the item, creature-or-GO and page pickers of the
// editor fields (the picker service's record searches) open TItemForm, TCreatureOrGOForm and
// TItemPageForm on the window's connection, the creature and game object guid pickers TGUIDForm.
#include "host/ui/MainFormModule.h"

namespace orv::dialogs {

// Registers the record searches with the picker service for the host's connection.
void installRecordSearches(host::EditorHost& host);

class SearchDialogsModule : public host::MainFormModule {
public:
    using MainFormModule::MainFormModule;
    void createControls() override { installRecordSearches(host()); }
};

} // namespace orv::dialogs
