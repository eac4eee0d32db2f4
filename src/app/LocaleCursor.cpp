/*
 * Reads the locale column suffix from the in-memory settings and holds a replaceable wait-cursor
 * callback that stays empty, and so does nothing, until someone installs one.
 */
#include "app/LocaleCursor.h"
#include "app/settings/AppSettings.h"

namespace orv::app {

QString loadLocales()
{
    return settings::localeSuffix(settings::appSettings().locales);
}

static std::function<void()>& hourGlassHandler()
{
    // A function-local static is built on first use, so the handler exists before any caller
    // reaches it.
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

} // namespace orv::app
