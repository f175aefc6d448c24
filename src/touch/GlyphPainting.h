#pragma once

#include "touch/GlyphButtonTypes.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QPainter;

// The drawing of one painted key: every parameter is handed in, so any key state can be drawn on any device.
namespace touch {

struct GlyphPaintParams {
    int Width = 0;
    int Height = 0;
    int NumGlyphs = 0;
    QImage Glyph; // strip of NumGlyphs equally wide pictures: up, disabled, down, under the pointer
    bool Down = false;
    bool MouseIn = false;
    bool Enabled = true;
    bool Flat = false;
    bool WordWrap = false;
    GlyphButtonStyle Style = bsNormal;
    QColor Color;
    QColor ColorWhenDown; // invalid: none
    QColor HotTrackColor; // invalid: none
    QColor LightColor;
    QColor ShadowColor;
    QFont Font;
    QColor FontColor;
    GlyphLayout Layout = blGlyphLeft;
    QString Caption;
    CaptionAlignment Alignment = taLeftJustify;
};

// Picture `index` of a glyph strip, with the colour of its bottom-left pixel made transparent.
QImage GlyphPicture(const QImage& strip, int numGlyphs, int index);

// Draws the key at (0, 0). Whatever the style leaves unpainted (rounded corners) shows what lies beneath.
void PaintGlyphButton(QPainter& painter, const GlyphPaintParams& params);

} // namespace touch
