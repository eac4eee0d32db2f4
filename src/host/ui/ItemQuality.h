#pragma once
// The colours of the item qualities, as the main window and the item lists show them.
#include <QColor>

namespace orv::host {

// Colour of an item quality 0..6 (grey, black, green, blue, purple, orange, gold); black for
// any other quality.
QColor itemQualityColor(int quality);

} // namespace orv::host
