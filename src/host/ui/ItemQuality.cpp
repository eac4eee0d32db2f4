/*
 * Turns an item quality into a colour from a seven-entry table. Qualities outside 0..6 get black,
 * which is also the colour of quality 1.
 */
#include "host/ui/ItemQuality.h"
#include <array>

namespace orv::host {

QColor itemQualityColor(int quality)
{
    static const std::array<QColor, 7> colours = {
        QColor(0x9D, 0x9D, 0x9D), QColor(0, 0, 0),          QColor(0x1E, 0xFF, 0x00), QColor(0x00, 0x70, 0xDD),
        QColor(0xA3, 0x35, 0xEE), QColor(0xFF, 0x80, 0x00), QColor(0xE5, 0xCC, 0x80)};
    if (quality < 0 || quality >= int(colours.size()))
        return QColor(0, 0, 0);
    return colours[size_t(quality)];
}

} // namespace orv::host
