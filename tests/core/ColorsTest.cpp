#include "core/Colors.h"

#include <gtest/gtest.h>

TEST(Colors, StoredValuesHoldRedInTheLowByte) {
    struct Case {
        core::StoredColor stored;
        QColor color;
    };
    const Case cases[] = {
        {0x0000FF, QColor(255, 0, 0)},        {0x00FFFF, QColor(255, 255, 0)},
        {0x008000, QColor(0, 128, 0)},        {0x80A000, QColor(0, 160, 128)},
        {0xFBCD82, QColor(0x82, 0xCD, 0xFB)}, {0x414141, QColor(0x41, 0x41, 0x41)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::toQColor(c.stored), c.color) << std::hex << c.stored;
        EXPECT_EQ(core::fromQColor(c.color), c.stored) << std::hex << c.stored;
    }
    EXPECT_EQ(core::toQColor(0x7F0000FF), QColor(255, 0, 0)); // the top byte is not a colour
}
