#pragma once
// The game object editor's tabs: the top page "Game Object" with its page control and seven
// pages, in the order handlers switch them by.
#include "editors/kit/EditorPages.h"

namespace orv::gameobject {

const editors::EditorPagesDecl& gameObjectTabs();

} // namespace orv::gameobject
