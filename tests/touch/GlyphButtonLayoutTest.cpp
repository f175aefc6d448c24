/*
 * Tests the pure geometry of glyph buttons, which needs no widgets. AvailableCaptionWidth and
 * LayOutGlyphButton take a key's size, its glyph cell, the glyph's place, the alignment, the shift
 * when pressed and word wrap. With font metrics they return the caption cut to fit, the caption
 * rectangle and the glyph position. Where text height matters, the expected positions are worked
 * out from the font's own line height rather than fixed pixels.
 */
#include "touch/GlyphButtonLayout.h"

#include <QFont>
#include <gtest/gtest.h>

using namespace touch;

namespace {

// Every width check measures with this same font, so the expectations follow whatever face Qt
// resolves for it.
QFont KeyFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    return font;
}

// Sets only size and caption; the other input fields keep their defaults.
GlyphLayoutInput Key(int width, int height, const QString& caption) {
    GlyphLayoutInput in;
    in.Width = width;
    in.Height = height;
    in.Caption = caption;
    return in;
}

} // namespace

TEST(GlyphButtonLayout, CaptionLosesCharactersFromItsEndUntilItFits) {
    const QFontMetrics metrics(KeyFont());
    struct Case {
        int width;
        int cellWidth;
        GlyphLayout layout;
        int available;
    };
    // With no glyph the caption gets the width less 8, so 175 gives 167. A glyph beside it also
    // takes its width and a gap: 70 - 8 - 16 - 4 = 42. For a width of 20 the result would be
    // negative and becomes 0.
    const Case cases[] = {
        {175, 0, blGlyphLeft, 167},
        {70, 0, blGlyphLeft, 62},
        // A glyph beside the caption takes its width and a 4-pixel gap; one above or below takes none.
        {70, 16, blGlyphLeft, 42},
        {70, 16, blGlyphRight, 42},
        {70, 16, blGlyphTop, 62},
        {20, 16, blGlyphLeft, 0},
        // 8 pixels or less leave no room for a caption at all.
        {8, 0, blGlyphLeft, 0},
        {0, 0, blGlyphLeft, 0},
    };
    const QString caption = QStringLiteral("Backspace");
    for (const Case& c : cases) {
        ASSERT_EQ(AvailableCaptionWidth(c.width, c.layout, c.cellWidth), c.available) << c.width;
        GlyphLayoutInput in = Key(c.width, 48, caption);
        in.Cell = QSize(c.cellWidth, c.cellWidth);
        in.Layout = c.layout;
        const QString fitted = LayOutGlyphButton(in, metrics).Caption;
        // The fitted caption is a prefix that fits, and one more character would not fit, so it is
        // the longest such prefix.
        EXPECT_TRUE(caption.startsWith(fitted)) << fitted.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(fitted), c.available) << c.width;
        if (fitted != caption) {
            EXPECT_GT(metrics.horizontalAdvance(caption.left(fitted.size() + 1)), c.available) << c.width;
        }
    }
    EXPECT_EQ(LayOutGlyphButton(Key(175, 64, caption), metrics).Caption, caption);
    // A width of 8 leaves no room, so the whole caption is dropped.
    EXPECT_EQ(LayOutGlyphButton(Key(8, 64, caption), metrics).Caption, QString());
}

TEST(GlyphButtonLayout, WordWrapKeepsTheWholeCaptionOnMoreLines) {
    const QFontMetrics metrics(KeyFont());
    GlyphLayoutInput in = Key(100, 64, QStringLiteral("Not Yet Arrived"));
    const GlyphButtonGeometry cut = LayOutGlyphButton(in, metrics);
    in.WordWrap = true;
    const GlyphButtonGeometry wrapped = LayOutGlyphButton(in, metrics);

    EXPECT_LT(cut.Caption.size(), in.Caption.size());
    EXPECT_EQ(wrapped.Caption, in.Caption);
    // More than one and a half times the cut height means the wrapped caption takes at least two
    // lines.
    EXPECT_GT(wrapped.CaptionRect.height(), cut.CaptionRect.height() * 3 / 2);
    // Centred vertically on the key either way.
    EXPECT_EQ(wrapped.CaptionRect.top(), (64 - wrapped.CaptionRect.height()) / 2);
    EXPECT_EQ(cut.CaptionRect.top(), (64 - cut.CaptionRect.height()) / 2);
}

TEST(GlyphButtonLayout, PlacesGlyphAndCaption) {
    const QFontMetrics metrics(KeyFont());
    // The height of one wrapped line of text, which the vertical expectations are built from.
    const int lineHeight =
        metrics.boundingRect(QRect(0, 0, 500, 500), Qt::TextWordWrap, QStringLiteral("Go")).height();
    struct Case {
        const char* name;
        GlyphLayout layout;
        CaptionAlignment alignment;
        const char* caption;
        int shift;
        QPoint glyph;
        QPoint captionTopLeft;
    };
    // A 100 x 60 key with a 20 x 20 picture.
    const Case cases[] = {
        // The day arrows: a picture without caption sits in the middle, one pixel lower right when down.
        {"arrow", blGlyphLeft, taCenter, "", 0, {40, 20}, {28, 30}},
        {"arrow down", blGlyphLeft, taCenter, "", 1, {41, 21}, {29, 31}},
        {"glyph left", blGlyphLeft, taLeftJustify, "Go", 0, {4, 20}, {28, (60 - lineHeight) / 2}},
        {"glyph right", blGlyphRight, taRightJustify, "Go", 0, {76, 20}, {4, (60 - lineHeight) / 2}},
        {"glyph top",
         blGlyphTop,
         taCenter,
         "Go",
         0,
         {40, (60 - lineHeight - 24) / 2},
         {4, (60 - lineHeight - 24) / 2 + 20}},
        {"glyph bottom",
         blGlyphBottom,
         taLeftJustify,
         "Go",
         0,
         {4, (60 - lineHeight - 24) / 2 + lineHeight},
         {4, (60 - lineHeight - 24) / 2}},
    };
    for (const Case& c : cases) {
        GlyphLayoutInput in = Key(100, 60, QString::fromLatin1(c.caption));
        in.Cell = QSize(20, 20);
        in.Layout = c.layout;
        in.Alignment = c.alignment;
        in.Shift = c.shift;
        const GlyphButtonGeometry geometry = LayOutGlyphButton(in, metrics);
        EXPECT_EQ(geometry.GlyphPos, c.glyph) << c.name;
        EXPECT_EQ(geometry.CaptionRect.topLeft(), c.captionTopLeft) << c.name;
    }
}
