/*
 * Draws one painted key from a GlyphPaintParams alone. It settles the drawn-down state, the press
 * shift and the face colour through the rules, paints the face for the chosen style, asks
 * LayOutGlyphButton for positions, and then draws the caption and the glyph picture cut from the
 * strip. The painter is saved and restored around the whole drawing, so the caller's pen, brush
 * and font survive.
 */
#include "touch/GlyphPainting.h"

#include "touch/GlyphButtonLayout.h"
#include "touch/GlyphButtonRules.h"

#include <QLinearGradient>
#include <QPainter>

namespace touch {

namespace {

// Rectangles below are given as left, top, right, bottom with right and bottom excluded.
void FillBox(QPainter& p, int left, int top, int right, int bottom, const QColor& color) {
    // Empty or inverted boxes draw nothing.
    if (right > left && bottom > top)
        p.fillRect(QRect(left, top, right - left, bottom - top), color);
}

void OutlineBox(QPainter& p, int left, int top, int right, int bottom, const QColor& color) {
    if (right - left < 2 || bottom - top < 2)
        return;
    p.setPen(QPen(color, 0));
    p.setBrush(Qt::NoBrush);
    // A Qt outline of width w covers w + 1 pixels, so subtracting one keeps the right and bottom
    // edges excluded.
    p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void RoundedRim(QPainter& p, int width, int height, int cornerSize, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset centres the 1-pixel pen on the outermost pixels, and the corner radius
    // is half of cornerSize.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), cornerSize / 2.0, cornerSize / 2.0);
    p.restore();
}

void Fade(QPainter& p, const QColor& from, const QColor& to, int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top)
        return;
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    p.fillRect(QRect(left, top, right - left, bottom - top), gradient);
}

// A one-pixel raised edge, sunken while down.
void BevelEdge(QPainter& p, int W, int H, bool down, const QColor& light, const QColor& shadow) {
    p.setPen(QPen(down ? shadow : light, 0));
    // Up, the light colour draws the left and top edges and the shadow colour the right and
    // bottom; down, the two swap.
    p.drawLine(0, H - 1, 0, 1);
    p.drawLine(0, 0, W - 2, 0);
    p.setPen(QPen(down ? light : shadow, 0));
    p.drawLine(W - 1, 0, W - 1, H - 2);
    p.drawLine(W - 1, H - 1, 1, H - 1);
}

} // namespace

QImage GlyphPicture(const QImage& strip, int numGlyphs, int index) {
    if (numGlyphs <= 0 || strip.isNull())
        return {};
    // Each picture is the strip's width divided by the count, and the index is taken as given.
    const int cellWidth = strip.width() / numGlyphs;
    if (cellWidth <= 0)
        return {};
    QImage picture =
        strip.copy(cellWidth * index, 0, cellWidth, strip.height()).convertToFormat(QImage::Format_ARGB32);
    // Every pixel exactly matching the bottom-left one becomes fully transparent.
    const QRgb key = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return picture;
}

void PaintGlyphButton(QPainter& p, const GlyphPaintParams& in) {
    const int W = in.Width;
    const int H = in.Height;
    if (W <= 0 || H <= 0)
        return;
    p.save();
    // A disabled key is drawn up even when Down, and so gets no shift.
    const bool down = PaintsDown(in.Enabled, in.Down);
    const int s = PressShift(down);
    const QColor face =
        FaceColor({in.Color, in.ColorWhenDown, in.HotTrackColor, in.Enabled, in.Down, in.MouseIn});

    switch (in.Style) {
    case bsNormal:
        FillBox(p, 0, 0, W, H, face);
        if (NormalFrameShown(in.Enabled, in.Flat, in.MouseIn, down))
            BevelEdge(p, W, H, down, in.LightColor, in.ShadowColor);
        break;
    case bsModern:
        // The top quarter fades from light to face and the rest from face back to light; with H 24
        // the split is at 6, or 7 while down.
        Fade(p, in.LightColor, face, 2, 2, W - 2, H / 4 + s);
        Fade(p, face, in.LightColor, 2, H / 4 + s, W - 2, H - 1);
        // The inner outline turns the shadow colour while down and is the face colour otherwise.
        OutlineBox(p, 1, 1, W - 1, H - 1, down ? in.ShadowColor : face);
        RoundedRim(p, W, H, 6, in.ShadowColor);
        break;
    case bsKDE:
        OutlineBox(p, 1, 1, W - 1, H - 1, face);
        RoundedRim(p, W, H, 4, Qt::black);
        if (down) {
            // Down, the inner area takes ColorWhenDown if it is valid, else the face.
            FillBox(p, 2, 2, W - 2, H - 2, in.ColorWhenDown.isValid() ? in.ColorWhenDown : face);
        } else {
            // The two-pixel white strip left along the top and left edge is the key's highlight.
            FillBox(p, 2, 2, W - 2, H - 2, Qt::white);
            if (in.MouseIn && in.HotTrackColor.isValid())
                FillBox(p, 4, 4, W - 2, H - 2, in.HotTrackColor);
            else
                Fade(p, in.LightColor, in.ShadowColor, 4, 4, W - 2, H - 2);
        }
        break;
    }

    // An empty strip or a zero count gives an invalid QSize, whose width is -1.
    const QSize cell = in.NumGlyphs > 0 && !in.Glyph.isNull()
                           ? QSize(in.Glyph.width() / in.NumGlyphs, in.Glyph.height())
                           : QSize();
    GlyphLayoutInput layoutIn;
    layoutIn.Width = W;
    layoutIn.Height = H;
    layoutIn.Shift = s;
    // Any width that is not positive becomes 0, which the layout reads as no glyph.
    layoutIn.Cell = cell.width() > 0 ? cell : QSize(0, 0);
    layoutIn.Layout = in.Layout;
    layoutIn.Alignment = in.Alignment;
    layoutIn.WordWrap = in.WordWrap;
    layoutIn.Caption = in.Caption;
    const GlyphButtonGeometry geometry = LayOutGlyphButton(layoutIn, QFontMetrics(in.Font));

    // A caption trimmed to nothing or measured as zero height is not drawn.
    if (!geometry.Caption.isEmpty() && geometry.CaptionRect.height() > 0) {
        p.setFont(in.Font);
        p.setPen(in.Enabled ? in.FontColor : QColor(128, 128, 128));
        p.drawText(geometry.CaptionRect, geometry.TextFlags, geometry.Caption);
    }
    if (layoutIn.Cell.width() > 0)
        p.drawImage(geometry.GlyphPos, GlyphPicture(in.Glyph, in.NumGlyphs,
                                                    GlyphIndex(in.NumGlyphs, in.Enabled, down, in.MouseIn)));
    p.restore();
}

} // namespace touch
