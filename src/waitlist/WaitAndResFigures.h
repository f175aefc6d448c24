#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

namespace waitlist {

// The figures of the statistics dialog of the wait-list screen.
struct WaitAndResFigures {
    int LongestWait = 0;
    int ShortestWait = 0;
    int AvgWait = 0;
    int WaitingParties = 0;
    int WaitingGuests = 0;
    int ResPartiesWaiting = 0;
    int ResGuestsWaiting = 0;

    int TotalParties() const { return WaitingParties + ResPartiesWaiting; }
    int TotalGuests() const { return WaitingGuests + ResGuestsWaiting; }
};

// Asks the shared counters once each: the waits, then the wait list's parties and guests, then the
// reservations' parties and guests.
WaitAndResFigures ReadWaitAndResFigures(db::Connection& connection, core::ServerClock& clock);

} // namespace waitlist
