#pragma once

#include <QColor>

// Colours as the station stores them in options and the shared database: 32-bit values laid out $00BBGGRR,
// red in the low byte.
namespace core {

using TColor = qint32;

QColor toQColor(TColor color); // the top byte is ignored
TColor fromQColor(const QColor& color);

} // namespace core
