#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

#include <QDate>
#include <QString>

namespace services {

// The waits and the parties and guests waiting on the wait list and among the checked-in reservations booked
// for the day, as the floor counters give them.
struct WaitFigures {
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

// Reads the wait figures; the statistics day and the server's time are read once for all of them.
WaitFigures ReadWaitFigures(db::Connection& connection, core::ServerClock& clock);

// Every figure of one refresh of the manager console or the floor-plan statistics, as the floor counters
// give them.
struct FloorSnapshot {
    WaitFigures Waits;
    int TablesOccupied = 0;
    int TablesOnHold = 0;
    // Closed dining tables less the holds that have begun: below 0 when holds outnumber closed tables, so
    // that TablesOpen() comes out right. Show it through ShownCount.
    int TablesClosed = 0;
    int TablesTotal = 0;
    int GuestsSeated = 0;
    int TotalSeats = 0;
    int AvgDayTableTurn = 0;
    int TurnoverTables = 10;       // how many last parties AvgTurnAround takes
    int TurnoverTablesTitled = 10; // the number its title names: the option as stored unless 0
    QString AvgTurnAround;

    // Dining tables neither occupied nor closed (a begun hold counts as closed).
    int TablesOpen() const { return TablesTotal - TablesOnHold - TablesOccupied - TablesClosed; }
};

// Reads every figure. The options, the statistics day and the server's time are read once for all of
// them; the average turn of the last parties counts those seated on `turnDay`.
FloorSnapshot ReadFloorSnapshot(db::Connection& connection, core::ServerClock& clock, const QDate& turnDay);

// A count as the screens show it: a working figure below 0 shows as 0.
int ShownCount(int count);

// "Average Turn (Last 10):"
QString AverageTurnTitle(int turnoverTables);

// "12 minutes"
QString MinutesText(int minutes);
QString MinutesText(const QString& minutes);

} // namespace services
