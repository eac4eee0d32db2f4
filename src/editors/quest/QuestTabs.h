#pragma once
// The quest editor's tabs: the top page "Quest" with its page control and nine pages.
#include "editors/kit/EditorPages.h"

namespace orv::quest {

const editors::EditorPagesDecl& questTabs();

} // namespace orv::quest
