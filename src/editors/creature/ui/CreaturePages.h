#pragma once
// The Creature Template tab declared for the page builder: every creature_template editor
// ("edct" + column) in its group box, the side buttons of the pickers and of the entries.
#include "editors/kit/ui/PageBuilder.h"

namespace orv::creature {

editors::PageDef creatureTemplatePage();

} // namespace orv::creature
