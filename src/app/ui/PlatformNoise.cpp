/*
 * Installs a Qt message handler that drops warning, info and debug messages containing the
 * propagateSizeHints() notice. Every other message goes to the handler it replaced.
 */
#include "app/ui/PlatformNoise.h"

#include <QtGlobal>
#include <QString>

namespace orv::app {

namespace {

QtMessageHandler g_previous = nullptr;

bool isPlatformNoise(QtMsgType type, const QString& text)
{
    if (type != QtWarningMsg && type != QtInfoMsg && type != QtDebugMsg)
        return false;
    return text.contains(QLatin1String("does not support propagateSizeHints()"));
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (isPlatformNoise(type, text))
        return;
    // When no previous handler was returned, a message that passes the filter goes nowhere.
    if (g_previous)
        g_previous(type, context, text);
}

} // namespace

void installPlatformNoiseFilter()
{
    if (!g_previous)
        g_previous = qInstallMessageHandler(filter);
}

} // namespace orv::app
