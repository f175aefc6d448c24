#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

#include <QDate>
#include <QString>

namespace services {

// The figures of the wait list, the reservations and the dining room that the manager console, the floor-plan
// statistics and the wait-list screens show.
enum FloorCounter {
    tmcLongestWait = 0,       // minutes of the day's longest-waiting party still waiting
    tmcShortestWait = 1,      // the same, shortest
    tmcAvgWait = 2,           // the same, average
    tmcWaitingParties = 3,    // waiting parties of any day
    tmcWaitingGuests = 4,     // their guests
    tmcResGuestsWaiting = 5,  // guests of the checked-in reservations booked for the day
    tmcResPartiesWaiting = 6, // those reservations
    tmcTablesOccupied = 7,    // seated parties
    tmcTablesOpen = 8,        // always 0: callers work open tables out themselves
    tmcTablesOnHold = 9,      // holds that have begun
    tmcTablesClosed = 10,     // closed dining tables less the holds that have begun (below 0 when
                              // holds outnumber them: open tables are worked out from it)
    tmcTablesTotal = 11,      // dining tables
    tmcGuestsSeated = 12,     // guests of seated parties
    tmcPartiesSeated = 13,    // always 0
    tmcAvgDayTableTurn = 14,  // average minutes of the parties seated on the day and finished
    tmcAvgVarTableTurn = 15,  // always 0: see GetAvgTurnAround
    tmcTotalSeats = 16,       // seats of every floor-plan row
    tmcAvailableSeats = 17,   // seats of open dining tables
};

// Each figure is read when it is asked for, by one statement run on the server (the closed tables by two);
// nothing is cached. The day of the day-bound figures is the stored business day when "Use Business Day" is
// on, else the local date; "now" is the server's time. Sums and averages over no rows are 0, and averages
// drop their fraction.
namespace FloorCounters {

int GetStatistic(db::Connection& connection, core::ServerClock& clock, FloorCounter calculation);

inline const QString kTurnoverTimeTables = QStringLiteral("Turnover Time Tables");

// How many of the last finished parties the average turn takes: the stored "Turnover Time Tables", 10 when
// it is not above 0. Throws data::options::ConversionError when it is not a number.
int TurnoverTables(const QString& stored);

// The whole-minute average turn of the last "Turnover Time Tables" finished parties seated on `day`, as
// text; "0" when there are none.
QString GetAvgTurnAround(db::Connection& connection, const QDate& day);
// The same of the last `lastParties`, without reading the option.
QString GetAvgTurnAround(db::Connection& connection, const QDate& day, int lastParties);

} // namespace FloorCounters
} // namespace services
