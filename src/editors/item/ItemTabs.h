#pragma once
// The tabs of the Item page (PageControl5), in order: the frame builds them from this
// declaration, the editor finds its pages by name and its tab indexes here.
#include "editors/kit/EditorPages.h"

namespace orv::item {

const editors::EditorPagesDecl& itemTabs();

} // namespace orv::item
