#pragma once

#include "touch/GlyphButtonTypes.h"

#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Where a painted key puts its caption and glyph, and how much of the caption fits.
namespace touch {

struct GlyphLayoutInput {
    int Width = 0;
    int Height = 0;
    int Shift = 0; // 1 while drawn down
    QSize Cell;    // one picture of the glyph strip; width 0 means no glyph
    GlyphLayout Layout = blGlyphLeft;
    CaptionAlignment Alignment = taLeftJustify;
    bool WordWrap = false;
    QString Caption;
};

struct GlyphButtonGeometry {
    QString Caption;   // as drawn: cut at its end to fit unless word-wrapped
    QRect CaptionRect; // the caption's box: the available width and the measured height
    int TextFlags = 0; // for QPainter::drawText into CaptionRect
    QPoint GlyphPos;
};

// Width left for the caption: the key less 4-pixel margins, less the glyph and its gap beside the caption.
int AvailableCaptionWidth(int width, GlyphLayout layout, int cellWidth);

// The caption less as many characters from its end as it takes to be at most availableWidth wide.
QString FitCaption(const QString& caption, int availableWidth, const QFontMetrics& metrics);

GlyphButtonGeometry LayOutGlyphButton(const GlyphLayoutInput& in, const QFontMetrics& metrics);

} // namespace touch
