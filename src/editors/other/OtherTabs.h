#pragma once
// The Other page's tabs: fishing loot by zone, page texts, game events and their Script page.
#include "editors/kit/EditorPages.h"

namespace orv::other {

const editors::EditorPagesDecl& otherTabs();

} // namespace orv::other
