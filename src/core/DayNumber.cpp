#include "core/DayNumber.h"

#include "core/WallClock.h"

#include <cmath>

namespace core {
namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

double toDayNumber(const QDateTime& dateTime) {
    const double days = static_cast<double>(kEpoch.daysTo(dateTime.date()));
    const double fraction = dateTime.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the fraction still counts forward from midnight, as the stored format has it.
    return days < 0 ? days - fraction : days + fraction;
}

std::optional<QDateTime> fromDayNumber(double dayNumber) {
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 2958466.0) // beyond year 9999
        return std::nullopt;
    const double whole = std::trunc(dayNumber);
    const double fraction = std::fabs(dayNumber - whole);
    qint64 ms = std::llround(fraction * kMsPerDay);
    qint64 days = static_cast<qint64>(whole);
    if (ms >= static_cast<qint64>(kMsPerDay)) { // rounding reached the next midnight
        ms -= static_cast<qint64>(kMsPerDay);
        days += dayNumber < 0 ? -1 : 1;
    }
    const QDate date = kEpoch.addDays(days);
    if (!date.isValid())
        return std::nullopt;
    return wallClock(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

} // namespace core
