/*
 * Unpacks $00BBGGRR colours into a QColor and chooses a text colour by the mean of their bytes.
 */
#include "floorplan/DiningColors.h"

namespace floorplan {

QColor ColorFromBgr(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int GetBrightness(int bgr) {
    return ((bgr & 0xFF) + ((bgr >> 8) & 0xFF) + ((bgr >> 16) & 0xFF)) / 3;
}

// A mid grey, 0x808080, has brightness 128 and so gets white text.
int TextColorOn(int fillBgr) {
    return GetBrightness(fillBgr) <= 150 ? kColorWhite : kColorBlack;
}

} // namespace floorplan
