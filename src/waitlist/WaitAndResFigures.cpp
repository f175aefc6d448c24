/*
 * Fills a WaitAndResFigures by asking services::FloorCounters::GetStatistic for seven counters,
 * one call per field, on the same connection and clock.
 */
#include "waitlist/WaitAndResFigures.h"

#include "services/FloorCounters.h"

namespace waitlist {

WaitAndResFigures ReadWaitAndResFigures(db::Connection& connection, core::ServerClock& clock) {
    using namespace services;
    // Binds the connection and clock once, so each field below names only its counter.
    auto figure = [&](FloorCounter calculation) {
        return FloorCounters::GetStatistic(connection, clock, calculation);
    };
    WaitAndResFigures f;
    f.LongestWait = figure(tmcLongestWait);
    f.ShortestWait = figure(tmcShortestWait);
    f.AvgWait = figure(tmcAvgWait);
    f.WaitingParties = figure(tmcWaitingParties);
    f.WaitingGuests = figure(tmcWaitingGuests);
    f.ResPartiesWaiting = figure(tmcResPartiesWaiting);
    f.ResGuestsWaiting = figure(tmcResGuestsWaiting);
    return f;
}

} // namespace waitlist
