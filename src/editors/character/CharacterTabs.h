#pragma once
// The character editor's tabs: the top page "Character" with its page control and four pages.
#include "editors/kit/EditorPages.h"

namespace orv::character {

const editors::EditorPagesDecl& characterTabs();

} // namespace orv::character
