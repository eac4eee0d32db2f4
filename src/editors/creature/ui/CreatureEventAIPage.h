#pragma once
// The "Event AI" tab's row-list page: its declaration (table, list, row editors with the type
// pickers, buttons) and the hints that follow the chosen event and action types.
#include "editors/kit/ui/RowListPage.h"

namespace orv::creature {

// The page's declaration; the editor adds the key, the scripts and the Script page.
editors::RowListPageDef eventAIPageDef();
// The hints of the parameter editors follow the type editors of `page` from now on.
void followEventAITypes(editors::RowListPage* page);

} // namespace orv::creature
