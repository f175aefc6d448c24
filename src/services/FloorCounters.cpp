/*
 * Answers one floor figure per call, each through a new data::FloorFigures on the connection. For
 * the day-bound figures the statistics day is read again on every call, and so is the server's
 * time where a figure needs it. The average-turn text reads the turnover option unless the caller
 * passes the count of parties.
 */
#include "services/FloorCounters.h"

#include "data/FloorFigures.h"
#include "data/ProgramOptions.h"
#include "services/BusinessDay.h"

namespace services::FloorCounters {
namespace {

// The stored business day when one is in use, otherwise the local clock's date.
QDate statisticsDay(db::Connection& connection, core::ServerClock& clock) {
    return BusinessDayInUse(connection).value_or(clock.localNow().date());
}

} // namespace

int GetStatistic(db::Connection& connection, core::ServerClock& clock, FloorCounter calculation) {
    data::FloorFigures figures(connection);
    switch (calculation) {
    case tmcLongestWait:
        // The longest, shortest and average waits each run the same wait query, and each keeps
        // just one of its fields.
        return figures.waitMinutes(statisticsDay(connection, clock), clock.serverNow()).longest;
    case tmcShortestWait:
        return figures.waitMinutes(statisticsDay(connection, clock), clock.serverNow()).shortest;
    case tmcAvgWait:
        return figures.waitMinutes(statisticsDay(connection, clock), clock.serverNow()).average;
    case tmcWaitingParties:
        return figures.waiting().parties;
    case tmcWaitingGuests:
        return figures.waiting().guests;
    case tmcResGuestsWaiting:
        return figures.checkedIn(statisticsDay(connection, clock)).guests;
    case tmcResPartiesWaiting:
        return figures.checkedIn(statisticsDay(connection, clock)).parties;
    case tmcTablesOccupied:
        return figures.seated().parties;
    case tmcTablesOnHold:
        return figures.begunHolds(clock.serverNow());
    case tmcTablesClosed:
        // Two separate reads. For example, 3 closed tables and 5 begun holds give -2, which
        // callers use when they work out open tables.
        return figures.diningTables().closedTables - figures.begunHolds(clock.serverNow());
    case tmcTablesTotal:
        return figures.diningTables().tables;
    case tmcGuestsSeated:
        return figures.seated().guests;
    case tmcAvgDayTableTurn:
        return figures.averageTurn(statisticsDay(connection, clock));
    case tmcTotalSeats:
        return figures.diningTables().totalSeats;
    case tmcAvailableSeats:
        return figures.diningTables().openSeats;
    // These three have no query of their own and fall through to 0.
    case tmcTablesOpen:
    case tmcPartiesSeated:
    case tmcAvgVarTableTurn:
        break;
    }
    // Reached by the three figures above and by any value outside the enumeration.
    return 0;
}

int TurnoverTables(const QString& stored) {
    const int configured = data::options::decodeInteger(stored);
    // Stored "0" or "-4" gives 10, and "25" gives 25.
    return configured > 0 ? configured : 10;
}

QString GetAvgTurnAround(db::Connection& connection, const QDate& day) {
    return GetAvgTurnAround(connection, day,
                            TurnoverTables(data::options::getString(connection, kTurnoverTimeTables)));
}

QString GetAvgTurnAround(db::Connection& connection, const QDate& day, int lastParties) {
    const auto [minutes, parties] = data::FloorFigures(connection).lastTurns(day, lastParties);
    // Integer division drops the fraction, so 95 minutes over 4 parties gives "23". The zero check
    // keeps an empty day from dividing by zero.
    return parties == 0 ? QStringLiteral("0") : QString::number(minutes / parties);
}

} // namespace services::FloorCounters
