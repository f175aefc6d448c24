/*
 * Works out, from font metrics alone, where a painted key's caption and glyph go. The width from
 * AvailableCaptionWidth both trims the caption and bounds the rectangle it is measured in. The
 * measured height T and width G then place the caption and the glyph for each of the four layouts,
 * every position moved by the press shift.
 */
#include "touch/GlyphButtonLayout.h"

#include <algorithm>
#include <climits>

namespace touch {

namespace {

int AlignmentFlag(CaptionAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    // taLeftJustify, and any value not listed above, aligns left.
    return Qt::AlignLeft;
}

} // namespace

int AvailableCaptionWidth(int width, GlyphLayout layout, int cellWidth) {
    // Subtracts a 4-pixel margin on each side. A 100-pixel key with a 16-pixel glyph on its left
    // leaves 100 - 8 - 20 = 72.
    int available = width - 8;
    if ((layout == blGlyphLeft || layout == blGlyphRight) && cellWidth > 0)
        available -= cellWidth + 4;
    return std::max(available, 0);
}

QString FitCaption(const QString& caption, int availableWidth, const QFontMetrics& metrics) {
    QString fitted = caption;
    // Removes one character at a time from the end; if nothing fits, the caption becomes empty.
    while (!fitted.isEmpty() && metrics.horizontalAdvance(fitted) > availableWidth)
        fitted.chop(1);
    return fitted;
}

GlyphButtonGeometry LayOutGlyphButton(const GlyphLayoutInput& in, const QFontMetrics& metrics) {
    GlyphButtonGeometry out;
    const int W = in.Width;
    const int H = in.Height;
    const int s = in.Shift;
    const int cellW = in.Cell.width();
    const int cellH = in.Cell.height();
    const bool hasGlyph = cellW > 0;
    const int L = AvailableCaptionWidth(W, in.Layout, cellW);

    // A word-wrapped caption is kept whole, and the flags below let it wrap within L.
    out.Caption = in.WordWrap ? in.Caption : FitCaption(in.Caption, L, metrics);
    out.TextFlags = Qt::TextWordWrap | Qt::AlignTop | AlignmentFlag(in.Alignment);
    int T = 0;
    int measuredWidth = 0;
    if (!out.Caption.isEmpty()) {
        // The very tall box leaves the height unbounded, so the full wrapped caption is measured.
        const QRect measured = metrics.boundingRect(QRect(0, 0, L, INT_MAX / 2), out.TextFlags, out.Caption);
        T = measured.height();
        measuredWidth = measured.width();
    }
    // G is the caption's width plus a 4-pixel gap, used to put the glyph beside the text.
    const int G = out.Caption.isEmpty() ? 0 : measuredWidth + 4;

    int captionLeft = s + 4;
    int captionTop = 0;
    QPoint glyph;
    switch (in.Layout) {
    case blGlyphLeft:
    case blGlyphRight: {
        // Centres the caption vertically: with H 23 and T 15 its top is 4, or 5 while down.
        captionTop = (H - T) / 2 + s;
        if (in.Layout == blGlyphLeft && hasGlyph)
            captionLeft += cellW + 4;
        glyph.setY((H - cellH) / 2 + s);
        const bool left = in.Layout == blGlyphLeft;
        if (in.WordWrap)
            glyph.setX(left ? s + 4 : captionLeft + G);
        else if (in.Alignment == taRightJustify)
            glyph.setX(left ? W - 4 - cellW - G + s : W - 4 + s - cellW);
        else if (in.Alignment == taCenter)
            glyph.setX(left ? (W - cellW) / 2 + s - G / 2 : (W - cellW) / 2 + s + G / 2);
        else
            glyph.setX(left ? s + 4 : captionLeft + G);
        break;
    }
    // For a stacked layout the glyph's x follows the alignment, and the caption and glyph are
    // centred together vertically.
    case blGlyphTop:
    case blGlyphBottom: {
        // The stack's height is the caption plus the cell and a 4-pixel gap when there is a glyph.
        const int total = T + (hasGlyph ? cellH + 4 : 0);
        if (in.Alignment == taRightJustify)
            glyph.setX(W - cellW - 4 + s);
        else if (in.Alignment == taCenter)
            glyph.setX((W - cellW) / 2 + s);
        else
            glyph.setX(s + 4);
        if (in.Layout == blGlyphTop) {
            glyph.setY((H - total) / 2 + s);
            // With H 60, T 15 and a 16-pixel cell, total is 35, so the glyph sits at 12 and the
            // caption top at 28.
            captionTop = (H - total) / 2 + cellH + s;
        } else {
            captionTop = (H - total) / 2 + s;
            glyph.setY((H - total) / 2 + T + s);
        }
        break;
    }
    }
    // The box is always L wide; the alignment flags place the text inside it.
    out.CaptionRect = QRect(captionLeft, captionTop, L, T);
    out.GlyphPos = glyph;
    return out;
}

} // namespace touch
