#pragma once

#include <QDateTime>

// The planner's rows: the shown day from midnight to midnight cut into rows of one interval each.
namespace reservations {

// The row a time of day falls in: whole minutes since midnight divided by the interval, so that every
// interval the options allow (also 25, 45 or 50 minutes, which do not divide the hour) puts the time in the
// row that holds it.
int RowOfTime(const QTime& time, int interval);
// Where a row begins on the day.
QDateTime TimeOfRow(const QDate& day, int row, int interval);
// Rows of a whole day; the last one may reach past midnight when the interval does not divide the day.
int RowCount(int interval);
// The top row that shows `row` as the second row from the top, never above the day's first row.
int TopRowAbove(int row);

// The rows an item covers: from `begin` up to, not including, `end`.
struct ItemRows {
    int begin = 0;
    int end = 1;
    bool operator==(const ItemRows&) const = default;
};

// The rows of a reservation shown on the day it starts: from the row of its start through the row of its last
// minute, at least one row, and no further than the day's last row.
ItemRows ItemRowsOf(const QDateTime& start, const QDateTime& end, int interval);

// The starts that count as under an item: from the beginning of its first row to the last minute of its
// last row.
struct StartWindow {
    QDateTime from;
    QDateTime to;
};
StartWindow StartWindowOf(const QDate& day, const ItemRows& rows, int interval);

} // namespace reservations
