/*
 * Converts a time to the four picker list indexes and back.
 */
#include "touch/TimeLists.h"

namespace touch {

TimeLists TimeListsOf(const QTime& time) {
    const int hour = time.hour();
    // Example: 13:47 gives dial hour 1, so index 0, PM, tens 4 and units 7.
    const int hourOnDial = hour % 12 == 0 ? 12 : hour % 12;
    return {hourOnDial - 1, hour >= 12, time.minute() / 10, time.minute() % 10};
}

QTime TimeOfLists(const TimeLists& lists) {
    const int hourOnDial = lists.hourIndex + 1;
    const int hour = (hourOnDial == 12 ? 0 : hourOnDial) + (lists.pm ? 12 : 0);
    return QTime(hour, lists.tensIndex * 10 + lists.unitsIndex);
}

} // namespace touch
