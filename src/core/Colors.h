#pragma once

#include <QColor>

// Colours as the station stores them in options and the shared database: 32-bit values laid out $00BBGGRR,
// red in the low byte.
namespace core {

using StoredColor = qint32;

QColor toQColor(StoredColor color); // the top byte is ignored
StoredColor fromQColor(const QColor& color);

constexpr StoredColor kColorBlack = 0x000000;
constexpr StoredColor kColorWhite = 0xFFFFFF;

// Whole-number mean of the red, green and blue bytes, 0 to 255.
int GetBrightness(StoredColor color);

// White text on fills of brightness 150 or less, black on brighter ones.
StoredColor TextColorOn(StoredColor fill);

} // namespace core
