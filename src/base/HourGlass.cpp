/*
 * Keeps one installable handler in a function-local static and calls it only when one has been
 * set.
 */
#include "base/HourGlass.h"

namespace orv::base {

static std::function<void()>& hourGlassHandler()
{
    static std::function<void()> handler;
    return handler;
}

void showHourGlassCursor()
{
    if (hourGlassHandler())
        hourGlassHandler()();
}

void setHourGlassHandler(std::function<void()> handler)
{
    hourGlassHandler() = std::move(handler);
}

} // namespace orv::base
