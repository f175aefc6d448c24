#pragma once

#include <QColor>

// Colours as the station stores them in options and the shared database: 32-bit values laid out $00BBGGRR,
// red in the low byte.
namespace core {

using StoredColor = qint32;

QColor toQColor(StoredColor color); // the top byte is ignored
StoredColor fromQColor(const QColor& color);

} // namespace core
