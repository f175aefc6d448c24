#include "core/DayNumber.h"

#include "core/WallClock.h"

#include <cmath>

namespace core {
namespace {
const QDate kEpoch(1899, 12, 30);
const QDate kFirstDay(1, 1, 1);
const QDate kLastDay(9999, 12, 31);
constexpr double kMsPerDay = 86400000.0;
} // namespace

double toDayNumber(const QDateTime& dateTime) {
    const double days = static_cast<double>(kEpoch.daysTo(dateTime.date()));
    const double fraction = dateTime.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the fraction still counts forward from midnight, as the stored format has it.
    return days < 0 ? days - fraction : days + fraction;
}

std::optional<QDateTime> fromDayNumber(double dayNumber) {
    // A first, coarse bound keeps the integer conversions below defined; the dates decide the rest.
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 3000000.0)
        return std::nullopt;
    // The number as a whole is rounded to the nearest millisecond before it is split into day and time of
    // day. So a fraction that rounds up to a whole day moves the date one day away from the epoch:
    // 46368.9999999999 is 46369.0, midnight of 13 December 2026, and -1.9999999999 is -2.0, midnight of
    // 28 December 1899 (not the midnight that ends 29 December, the day -1 names).
    const double whole = std::trunc(dayNumber);
    qint64 ms = std::llround(std::fabs(dayNumber - whole) * kMsPerDay);
    qint64 days = static_cast<qint64>(whole);
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        ms -= static_cast<qint64>(kMsPerDay);
        days += dayNumber < 0 ? -1 : 1;
    }
    const QDate date = kEpoch.addDays(days);
    if (date < kFirstDay || date > kLastDay)
        return std::nullopt;
    return wallClock(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

} // namespace core
