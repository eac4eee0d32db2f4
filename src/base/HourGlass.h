#pragma once
// The wait cursor every search, load and script execution shows: it reverts by itself.
#include <functional>

namespace orv::base {

// ShowHourGlassCursor: shows the wait cursor for the operation that is starting. Callers never
// restore it: it goes away at the next keyboard or mouse input. Does nothing until the GUI
// installs its handler, so core code can call it in tests and tools.
void showHourGlassCursor();
void setHourGlassHandler(std::function<void()> handler);

} // namespace orv::base
