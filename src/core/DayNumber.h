#pragma once

#include <QDateTime>
#include <optional>

// Date-times as floating day numbers: days since 30 December 1899, the time of day as the fraction.
// This is how date-time program options are stored, so other stations read the same values.
namespace core {

double toDayNumber(const QDateTime& dateTime);

// A wall-clock date-time (see WallClock.h). Empty when the number is not finite or falls outside
// 1 January 0001 .. 31 December 9999.
std::optional<QDateTime> fromDayNumber(double dayNumber);

} // namespace core
