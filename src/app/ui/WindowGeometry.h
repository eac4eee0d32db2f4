#pragma once
// Size, place and state of the main window: remembered in the settings store when the window
// closes and restored when it is created. Without remembered values (or with values that do not
// fit any screen) the window takes its default size on the screen's available area.
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace orv::settings {
class SettingsStore;
}

namespace orv::app {

// The default size of the main window's inner area on a screen whose available area (without
// task bars) is `available`: nearly all of it, leaving room for the window's frame.
QSize defaultMainWindowSize(const QRect& available);

// Writes the window's normal geometry and whether it is maximized under `subKey`.
void saveWindowGeometry(const QWidget& window, settings::SettingsStore& store, const QString& subKey);
// Restores what saveWindowGeometry wrote; the default size, centred, when nothing usable is
// stored. A maximized window is shown maximized when it is shown.
void restoreWindowGeometry(QWidget& window, const settings::SettingsStore& store, const QString& subKey);

} // namespace orv::app
