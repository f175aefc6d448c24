/*
 * Checks the pure rules behind a glyph button against tables of cases. It covers the face colour
 * each key state paints, which picture of a glyph strip each state shows, which style is stored
 * for a colour depth, and how one picture is cut from a strip with its key colour made
 * transparent.
 */
#include "touch/GlyphButtonRules.h"
#include "touch/GlyphPainting.h"

#include <gtest/gtest.h>

using namespace touch;

// An invalid QColor stands for a button with no down or hot colour; in every such row the plain
// colour is expected instead.
TEST(GlyphButtonRules, FaceColourByState) {
    const QColor color(255, 255, 255);
    const QColor whenDown = clSilver;
    const QColor hot(0, 0, 255);
    struct Case {
        bool enabled, down, mouseIn, hasWhenDown, hasHot;
        QColor expected;
    };
    const Case cases[] = {
        {true, false, false, true, true, color},
        {true, true, false, true, false, whenDown},
        {true, true, false, false, false, color},
        // A disabled key paints up: neither its down nor its hot colour shows.
        {false, true, false, true, false, color},
        {false, false, true, false, true, color},
        {true, false, true, false, true, hot},
        {true, false, true, false, false, color},
        // Down wins over the pointer.
        {true, true, true, true, true, whenDown},
    };
    for (const Case& c : cases) {
        // The fields are given in the order colour, down colour, hot colour, enabled, down,
        // mouse-in.
        const GlyphFaceState state{
            color,    c.hasWhenDown ? whenDown : QColor(), c.hasHot ? hot : QColor(), c.enabled, c.down,
            c.mouseIn};
        EXPECT_EQ(FaceColor(state), c.expected)
            << c.enabled << c.down << c.mouseIn << c.hasWhenDown << c.hasHot;
    }
}

// With four pictures the order is up 0, disabled 1, down 2, hot 3. Three pictures have no hot one,
// so hot shows 0. Two pictures have no down one, so down shows 0. Down beats hot, as in the {4,
// true, true, true, 2} row.
TEST(GlyphButtonRules, GlyphPictureByState) {
    struct Case {
        int numGlyphs;
        bool enabled, down, mouseIn;
        int expected;
    };
    const Case cases[] = {
        {4, true, false, false, 0},
        {4, false, false, false, 1},
        {4, true, true, false, 2},
        {4, true, false, true, 3},
        {4, true, true, true, 2},
        {3, true, false, true, 0},
        {3, true, true, false, 2},
        {2, true, true, false, 0},
        {2, false, true, false, 1},
        // A single picture stands for every state, the disabled one included.
        {1, false, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlyphIndex(c.numGlyphs, c.enabled, c.down, c.mouseIn), c.expected)
            << c.numGlyphs << c.enabled << c.down << c.mouseIn;
}

// Depth 8 means 2^8 = 256 colours, so only there bsModern is stored as bsNormal; bsKDE is kept at
// that depth.
TEST(GlyphButtonRules, RoundedGradientStyleNeedsMoreThan256Colours) {
    EXPECT_EQ(StoredStyle(bsModern, 8), bsNormal);
    EXPECT_EQ(StoredStyle(bsModern, 16), bsModern);
    EXPECT_EQ(StoredStyle(bsModern, 32), bsModern);
    EXPECT_EQ(StoredStyle(bsKDE, 8), bsKDE);
}

TEST(GlyphButtonRules, GlyphPictureIsOneCellWithItsKeyColourCleared) {
    // Two 4 x 4 cells: the first red on a white key, the second green on a blue key.
    QImage strip(8, 4, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            strip.setPixelColor(x, y, Qt::blue);
    strip.setPixelColor(1, 1, Qt::red);
    strip.setPixelColor(5, 1, Qt::green);

    // Eight pixels split into two cells give 4 x 4 pictures. The white background of cell 0 and
    // the blue of cell 1 come out with alpha 0, while the red and green marks stay.
    const QImage first = GlyphPicture(strip, 2, 0);
    ASSERT_EQ(first.size(), QSize(4, 4));
    EXPECT_EQ(first.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(first.pixelColor(0, 0).alpha(), 0);
    const QImage second = GlyphPicture(strip, 2, 1);
    EXPECT_EQ(second.pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(second.pixelColor(3, 3).alpha(), 0);
    // Zero cells give a null image.
    EXPECT_TRUE(GlyphPicture(strip, 0, 0).isNull());
}
