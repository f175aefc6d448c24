/*
 * Checks the conversion between stored colour integers and Qt colours, where the stored value
 * keeps red in the low byte, green in the next and blue in the third. It also checks the rule that
 * picks black or white text for a fill by its brightness.
 */
#include "core/Colors.h"

#include <gtest/gtest.h>

TEST(Colors, StoredValuesHoldRedInTheLowByte) {
    struct Case {
        core::StoredColor stored;
        QColor color;
    };
    // Each pair is checked both ways: for 0x80A000, the low byte 0x00 is red, 0xA0 (160) is green
    // and 0x80 (128) is blue.
    const Case cases[] = {
        {0x0000FF, QColor(255, 0, 0)},        {0x00FFFF, QColor(255, 255, 0)},
        {0x008000, QColor(0, 128, 0)},        {0x80A000, QColor(0, 160, 128)},
        {0xFBCD82, QColor(0x82, 0xCD, 0xFB)}, {0x414141, QColor(0x41, 0x41, 0x41)},
        {0xFF0000, QColor(0, 0, 255)},        {0x00A6FF, QColor(255, 166, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::toQColor(c.stored), c.color) << std::hex << c.stored;
        EXPECT_EQ(core::fromQColor(c.color), c.stored) << std::hex << c.stored;
    }
    EXPECT_EQ(core::toQColor(0x7F0000FF), QColor(255, 0, 0)); // the top byte is not a colour
}

TEST(Colors, TextTurnsBlackAboveBrightness150) {
    struct Case {
        int fill;
        int brightness;
        int text;
    };
    // Brightness is the mean of the three colour bytes with the fraction dropped, so 0x0000FF
    // gives 255 / 3 = 85 and white text.
    const Case cases[] = {
        {0x969696, 150, core::kColorWhite}, // all bytes 150
        {0x979797, 151, core::kColorBlack}, // all bytes 151
        {0xF0FBFF, 248, core::kColorBlack}, // the cream a new table starts with
        {0x000000, 0, core::kColorWhite},
        {0xFFFFFF, 255, core::kColorBlack},
        {0x0000FF, 85, core::kColorWhite},
        {0x979696, 150, core::kColorWhite},   // mean 150.33, the fraction dropped
        {0x989797, 151, core::kColorBlack},   // mean 151.33
        {0x1F969696, 150, core::kColorWhite}, // the byte above blue is no colour
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::GetBrightness(c.fill), c.brightness) << std::hex << c.fill;
        EXPECT_EQ(core::TextColorOn(c.fill), c.text) << std::hex << c.fill;
    }
}
