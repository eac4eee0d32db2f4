#pragma once
// The creature editor's tabs: the top page "Creature" with its page control and twenty pages.
// The vendor and trainer pages keep their places but show only for creatures that have such
// lists.
#include "editors/kit/EditorPages.h"

namespace orv::creature {

const editors::EditorPagesDecl& creatureTabs();

} // namespace orv::creature
