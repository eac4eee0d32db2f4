#pragma once
// The Character tab declared for the page builder: the `characters` editors ("edht" + column,
// check boxes "cbht" + column) in groups, with their pickers.
#include "editors/kit/ui/PageBuilder.h"

namespace orv::character {

editors::PageDef characterPage();

} // namespace orv::character
