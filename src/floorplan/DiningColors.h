#pragma once

#include <QColor>

// Colours as the database keeps them: 32-bit $00BBGGRR values, red in the low byte.
namespace floorplan {

constexpr int kColorBlack = 0x000000;
constexpr int kColorWhite = 0xFFFFFF;

QColor ColorFromBgr(int bgr);

// Whole-number mean of the red, green and blue bytes, 0 to 255.
int GetBrightness(int bgr);

// White text on fills of brightness 150 or less, black on brighter ones.
int TextColorOn(int fillBgr);

} // namespace floorplan
