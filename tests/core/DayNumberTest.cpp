#include "core/DayNumber.h"
#include "core/WallClock.h"

#include <gtest/gtest.h>

TEST(DayNumber, KnownDaysAndTimes) {
    struct Case {
        QDateTime when;
        double number;
    };
    const Case cases[] = {
        {core::wallClock(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {core::wallClock(QDate(1900, 1, 1), QTime(12, 0)), 2.5},
        {core::wallClock(QDate(2026, 12, 12), QTime(18, 0)), 46368.75},
        {core::wallClock(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(core::toDayNumber(c.when), c.number) << c.when.toString().toStdString();
        EXPECT_EQ(core::fromDayNumber(c.number), c.when) << c.number;
    }
}

TEST(DayNumber, RoundTripKeepsMilliseconds) {
    const QDateTime t = core::wallClock(QDate(2026, 3, 8), QTime(2, 30, 15, 123));
    EXPECT_EQ(core::fromDayNumber(core::toDayNumber(t)), t);
    // A fraction that rounds up to the next midnight carries into the date.
    EXPECT_EQ(core::fromDayNumber(46368.9999999999), core::wallClock(QDate(2026, 12, 13), QTime(0, 0)));
}

TEST(DayNumber, OutOfRangeIsEmpty) {
    EXPECT_FALSE(core::fromDayNumber(1e12).has_value());
    EXPECT_FALSE(core::fromDayNumber(std::nan("")).has_value());
}
