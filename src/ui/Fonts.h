#pragma once

#include <QFont>

namespace ui {

// Screens are laid out in pixels, so their fonts are sized in pixels too.
inline QFont PixelFont(const QString& family, int pixelSize, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

inline QFont ArialFont(int pixelSize, bool bold = false, bool italic = false) {
    QFont font = PixelFont(QStringLiteral("Arial"), pixelSize, bold);
    if (italic) // otherwise as the parent's font has it
        font.setItalic(true);
    return font;
}

} // namespace ui
