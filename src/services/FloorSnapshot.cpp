#include "services/FloorSnapshot.h"

#include "data/FloorFigures.h"
#include "data/ProgramOptions.h"
#include "services/BusinessDay.h"
#include "services/FloorCounters.h"

#include <algorithm>

namespace services {

FloorSnapshot ReadFloorSnapshot(db::Connection& connection, core::ServerClock& clock, const QDate& turnDay) {
    const QStringList options = data::options::getStrings(
        connection, {kUseBusinessDay, kCurrentBusinessDay, FloorCounters::kTurnoverTimeTables});
    const QDate day = BusinessDayInUse(options[0], options[1]).value_or(clock.localNow().date());
    const QDateTime now = clock.serverNow();

    data::FloorFigures figures(connection);
    FloorSnapshot s;
    const data::WaitMinutes waits = figures.waitMinutes(day, now);
    s.LongestWait = waits.longest;
    s.ShortestWait = waits.shortest;
    s.AvgWait = waits.average;
    const data::PartiesAndGuests waiting = figures.waiting();
    s.WaitingParties = waiting.parties;
    s.WaitingGuests = waiting.guests;
    const data::PartiesAndGuests checkedIn = figures.checkedIn(day);
    s.ResPartiesWaiting = checkedIn.parties;
    s.ResGuestsWaiting = checkedIn.guests;
    const data::PartiesAndGuests seated = figures.seated();
    s.TablesOccupied = seated.parties;
    s.GuestsSeated = seated.guests;
    s.TablesOnHold = figures.begunHolds(now);
    const data::DiningTableCounts tables = figures.diningTables();
    s.TablesClosed = tables.closedTables - s.TablesOnHold;
    s.TablesTotal = tables.tables;
    s.TotalSeats = tables.totalSeats;
    s.AvgDayTableTurn = figures.averageTurn(day);
    s.TurnoverTables = FloorCounters::TurnoverTables(options[2]);
    s.AvgTurnAround = FloorCounters::GetAvgTurnAround(connection, turnDay, s.TurnoverTables);
    return s;
}

int ShownCount(int count) {
    return std::max(0, count);
}

QString AverageTurnTitle(int turnoverTables) {
    return QStringLiteral("Average Turn (Last %1):").arg(turnoverTables);
}

QString MinutesText(int minutes) {
    return MinutesText(QString::number(minutes));
}

QString MinutesText(const QString& minutes) {
    return minutes + QStringLiteral(" minutes");
}

} // namespace services
