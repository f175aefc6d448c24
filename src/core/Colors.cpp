/*
 * Converts stored $00BBGGRR colours to and from QColor by byte shifts, and picks the text colour
 * by a fill's mean byte.
 */
#include "core/Colors.h"

namespace core {

QColor toQColor(StoredColor color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

StoredColor fromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

int GetBrightness(StoredColor color) {
    return ((color & 0xFF) + ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF)) / 3;
}

StoredColor TextColorOn(StoredColor fill) {
    // Mid-grey 0x808080 averages 128, so it takes white text.
    return GetBrightness(fill) <= 150 ? kColorWhite : kColorBlack;
}

} // namespace core
