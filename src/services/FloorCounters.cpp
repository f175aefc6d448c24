#include "services/FloorCounters.h"

#include "data/FloorFigures.h"
#include "data/ProgramOptions.h"
#include "services/BusinessDay.h"

#include <algorithm>

namespace services::FloorCounters {
namespace {

QDate statisticsDay(db::Connection& connection, core::ServerClock& clock) {
    return BusinessDayInUse(connection).value_or(clock.localNow().date());
}

} // namespace

int GetStatistic(db::Connection& connection, core::ServerClock& clock, FloorCounter calculation) {
    data::FloorFigures figures(connection);
    switch (calculation) {
    case tmcLongestWait:
        return figures.waitMinutes(data::WaitFigure::Longest, statisticsDay(connection, clock),
                                   clock.serverNow());
    case tmcShortestWait:
        return figures.waitMinutes(data::WaitFigure::Shortest, statisticsDay(connection, clock),
                                   clock.serverNow());
    case tmcAvgWait:
        return figures.waitMinutes(data::WaitFigure::Average, statisticsDay(connection, clock),
                                   clock.serverNow());
    case tmcWaitingParties:
        return figures.waitingParties();
    case tmcWaitingGuests:
        return figures.waitingGuests();
    case tmcResGuestsWaiting:
        return figures.checkedInGuests(statisticsDay(connection, clock));
    case tmcResPartiesWaiting:
        return figures.checkedInReservations(statisticsDay(connection, clock));
    case tmcTablesOccupied:
        return figures.seatedParties();
    case tmcTablesOnHold:
        return figures.begunHolds(clock.serverNow());
    case tmcTablesClosed:
        // More begun holds than closed tables would make this negative; no count of tables is.
        return std::max(0, figures.closedTablesLessBegunHolds(clock.serverNow()));
    case tmcTablesTotal:
        return figures.diningTables();
    case tmcGuestsSeated:
        return figures.seatedGuests();
    case tmcAvgDayTableTurn:
        return figures.averageTurn(statisticsDay(connection, clock));
    case tmcTotalSeats:
        return figures.totalSeats();
    case tmcAvailableSeats:
        return figures.openSeats();
    case tmcTablesOpen:
    case tmcPartiesSeated:
    case tmcAvgVarTableTurn:
        break;
    }
    return 0;
}

QString GetAvgTurnAround(db::Connection& connection, const QDate& day) {
    const int configured = data::options::getInteger(connection, QStringLiteral("Turnover Time Tables"));
    const auto [minutes, parties] =
        data::FloorFigures(connection).lastTurns(day, configured > 0 ? configured : 10);
    return parties == 0 ? QStringLiteral("0") : QString::number(minutes / parties);
}

} // namespace services::FloorCounters
