/*
 * Converts between times of the shown day and planner rows of `interval` minutes, all counted in
 * minutes since that day's midnight. ItemRowsOf turns a reservation into a half-open row range,
 * and StartWindowOf turns such a range back into start times.
 */
#include "reservations/PlannerRows.h"

#include "core/WallClock.h"

#include <algorithm>

namespace reservations {
namespace {

constexpr int kMinutesPerDay = 24 * 60;

int MinuteOfDay(const QTime& time) {
    return time.hour() * 60 + time.minute();
}

} // namespace

int RowOfTime(const QTime& time, int interval) {
    return MinuteOfDay(time) / interval;
}

QDateTime TimeOfRow(const QDate& day, int row, int interval) {
    return core::wallClock(day, QTime(0, 0)).addSecs(qint64(row) * interval * 60);
}

int RowCount(int interval) {
    // Rounded up: 50 minutes gives (1440 + 49) / 50 = 29 rows.
    return (kMinutesPerDay + interval - 1) / interval;
}

int TopRowAbove(int row) {
    return std::max(0, row - 1);
}

ItemRows ItemRowsOf(const QDateTime& start, const QDateTime& end, int interval) {
    const int begin = RowOfTime(start.time(), interval);
    // Minutes from the start's midnight to the end, so that an end after midnight runs to the day's end.
    const qint64 endMinute =
        core::wallClock(start.date(), QTime(0, 0)).secsTo(end.isValid() ? end : start) / 60;
    // Example: 17:00 to 19:00 at 60 minutes gives end minute 1140 and last row (1140 - 1) / 60 =
    // 18, so rows 17 up to 19.
    const int last = static_cast<int>((std::clamp<qint64>(endMinute, 1, kMinutesPerDay) - 1) / interval);
    return {begin, std::clamp(last + 1, begin + 1, RowCount(interval))};
}

StartWindow StartWindowOf(const QDate& day, const ItemRows& rows, int interval) {
    return {TimeOfRow(day, rows.begin, interval), TimeOfRow(day, rows.end, interval).addSecs(-60)};
}

} // namespace reservations
