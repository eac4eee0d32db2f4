#pragma once
// Joins the search dialogs to the main window: the item, creature-or-GO and page pickers of the
// editor fields (the picker service's record searches) open TItemForm, TCreatureOrGOForm and
// TItemPageForm on the main window's connection.
#include "app/ui/MainFormModule.h"

namespace orv::dialogs {

// Registers the three record searches with the picker service for `main`'s connection.
void installRecordSearches(app::TMainForm& main);

class SearchDialogsModule : public app::MainFormModule {
public:
    using MainFormModule::MainFormModule;
    void createControls() override { installRecordSearches(main()); }
};

} // namespace orv::dialogs
