#pragma once

#include <QTime>

namespace touch {

// A time of day as the pickers' four tap lists hold it: the hour list "1" to "12", AM or PM, the tens of
// minutes "0" to "50" and the minutes "0" to "9". Indexes count from 0 in each list.
struct TimeLists {
    int hourIndex = 11; // "12"
    bool pm = false;
    int tensIndex = 0;
    int unitsIndex = 0;
    bool operator==(const TimeLists&) const = default;
};

// Hour 0 is "12" AM, 12 is "12" PM; the minute is split into tens and units; seconds are dropped.
TimeLists TimeListsOf(const QTime& time);
// The time the lists show, with no seconds.
QTime TimeOfLists(const TimeLists& lists);

} // namespace touch
