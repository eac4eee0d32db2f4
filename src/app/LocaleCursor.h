#pragma once
// The two helpers every search, load and script execution relies on: the column suffix of the
// selected locale ("_loc1" ... "_loc8") and the wait cursor that reverts by itself.
#include <QString>
#include <functional>

namespace orv::app {

// LoadLocales: the column suffix of the in-memory "Locales" setting, "_loc1" ... "_loc8".
QString loadLocales();

// ShowHourGlassCursor: shows the wait cursor for the operation that is starting. Callers never
// restore it: it goes away at the next keyboard or mouse input. Does nothing until the GUI
// installs its handler, so core code can call it in tests and tools.
void showHourGlassCursor();
void setHourGlassHandler(std::function<void()> handler);

} // namespace orv::app
