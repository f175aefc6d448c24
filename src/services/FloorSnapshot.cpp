/*
 * Gathers every figure of one refresh in a single pass. The options are read in one call, the
 * statistics day and the server's time once, and one data::FloorFigures runs every query. Small
 * helpers turn the working figures into the screens' text.
 */
#include "services/FloorSnapshot.h"

#include "data/FloorFigures.h"
#include "data/ProgramOptions.h"
#include "services/BusinessDay.h"
#include "services/FloorCounters.h"

#include <algorithm>

namespace services {
namespace {

// Same rule as the floor counters: the business day in use, else the local date.
QDate statisticsDay(const std::optional<QDate>& businessDay, core::ServerClock& clock) {
    return businessDay.value_or(clock.localNow().date());
}

// Shared by both readers, so the wait figures match what FloorCounters::GetStatistic gives, with
// the day and the time passed in once.
WaitFigures readWaitFigures(data::FloorFigures& figures, const QDate& day, const QDateTime& now) {
    WaitFigures w;
    const data::WaitMinutes waits = figures.waitMinutes(day, now);
    w.LongestWait = waits.longest;
    w.ShortestWait = waits.shortest;
    w.AvgWait = waits.average;
    const data::PartiesAndGuests waiting = figures.waiting();
    w.WaitingParties = waiting.parties;
    w.WaitingGuests = waiting.guests;
    const data::PartiesAndGuests checkedIn = figures.checkedIn(day);
    w.ResPartiesWaiting = checkedIn.parties;
    w.ResGuestsWaiting = checkedIn.guests;
    return w;
}

} // namespace

WaitFigures ReadWaitFigures(db::Connection& connection, core::ServerClock& clock) {
    const QDate day = statisticsDay(BusinessDayInUse(connection), clock);
    data::FloorFigures figures(connection);
    return readWaitFigures(figures, day, clock.serverNow());
}

FloorSnapshot ReadFloorSnapshot(db::Connection& connection, core::ServerClock& clock, const QDate& turnDay) {
    // The order of these names fixes the indexes used below: 0 is the business-day switch, 1 the
    // stored business day and 2 the turnover count.
    const QStringList options = data::options::getStrings(
        connection, {kUseBusinessDay, kCurrentBusinessDay, FloorCounters::kTurnoverTimeTables});
    // Works from the strings already read, so the options are not read a second time.
    const QDate day = statisticsDay(BusinessDayInUse(options[0], options[1]), clock);
    const QDateTime now = clock.serverNow();

    data::FloorFigures figures(connection);
    FloorSnapshot s;
    s.Waits = readWaitFigures(figures, day, now);
    const data::PartiesAndGuests seated = figures.seated();
    s.TablesOccupied = seated.parties;
    s.GuestsSeated = seated.guests;
    s.TablesOnHold = figures.begunHolds(now);
    const data::DiningTableCounts tables = figures.diningTables();
    // 4 closed tables and 1 begun hold give 3; with 6 begun holds the result is -2.
    s.TablesClosed = tables.closedTables - s.TablesOnHold;
    s.TablesTotal = tables.tables;
    s.TotalSeats = tables.totalSeats;
    s.AvgDayTableTurn = figures.averageTurn(day);
    // Throws when the option is not a number, before the second decode below is reached.
    s.TurnoverTables = FloorCounters::TurnoverTables(options[2]);
    const int stored = data::options::decodeInteger(options[2]);
    // Only 0 falls back to 10 here. A stored "-4" titles as -4, while TurnoverTables above takes
    // 10.
    s.TurnoverTablesTitled = stored != 0 ? stored : 10;
    // Counts parties seated on turnDay, not on the statistics day, and passes the count already
    // decoded so the option is not read again.
    s.AvgTurnAround = FloorCounters::GetAvgTurnAround(connection, turnDay, s.TurnoverTables);
    return s;
}

int ShownCount(int count) {
    // A working figure of -2 shows as 0.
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
