/*
 * Checks toDayNumber and fromDayNumber, which map wall-clock times to a double counting days from
 * 1899-12-30, with the fraction as the time of day. It also checks that fromDayNumber refuses
 * numbers that fall outside years 1 to 9999.
 */
#include "core/DayNumber.h"
#include "core/WallClock.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

TEST(DayNumber, KnownDaysAndTimes) {
    struct Case {
        QDateTime when;
        double number;
    };
    // For a negative number, the whole part picks the day and the fraction still counts forward
    // from that day's midnight: -1.25 is day -1, 1899-12-29, at 0.25 × 24 = 06:00.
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

// Milliseconds survive the round trip: 15.123 seconds come back exactly rather than rounded to a
// whole second.
TEST(DayNumber, RoundTripKeepsMilliseconds) {
    const QDateTime t = core::wallClock(QDate(2026, 3, 8), QTime(2, 30, 15, 123));
    EXPECT_EQ(core::fromDayNumber(core::toDayNumber(t)), t);
}

TEST(DayNumber, ReadsRoundToTheMillisecondWithinYearsOneTo9999) {
    struct Case {
        double number;
        std::optional<QDateTime> expected;
    };
    // In -1.9999 the fraction 0.9999 of a day is 86391360 ms, which reads as 23:59:51.360 on
    // 1899-12-29.
    const Case cases[] = {
        {-693593.0, core::wallClock(QDate(1, 1, 1), QTime(0, 0))},
        {-693593.5, core::wallClock(QDate(1, 1, 1), QTime(12, 0))},
        {2958465.5, core::wallClock(QDate(9999, 12, 31), QTime(12, 0))},
        // The whole number is rounded to the millisecond first, so a fraction that rounds up to a whole day
        // moves one day away from the epoch, on either side of it.
        {46368.9999999999, core::wallClock(QDate(2026, 12, 13), QTime(0, 0))},
        {-1.9999999999, core::wallClock(QDate(1899, 12, 28), QTime(0, 0))},
        {-0.9999999999, core::wallClock(QDate(1899, 12, 29), QTime(0, 0))},
        {-1.9999, core::wallClock(QDate(1899, 12, 29), QTime(23, 59, 51, 360))},
        // Outside 0001-01-01 .. 9999-12-31, also when rounding crosses the edge.
        {-693594.0, std::nullopt},
        {-693593.9999999999, std::nullopt},
        {-700000.0, std::nullopt},
        {2958466.0, std::nullopt},
        {2958465.9999999999, std::nullopt},
        {1e12, std::nullopt},
        {-1e300, std::nullopt},
        {std::nan(""), std::nullopt},
        {INFINITY, std::nullopt},
    };
    // NaN, infinity and any number whose rounded value lands outside the range all give nullopt
    // rather than a date.
    for (const Case& c : cases)
        EXPECT_EQ(core::fromDayNumber(c.number), c.expected) << std::setprecision(17) << c.number;
}
