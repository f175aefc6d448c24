/*
 * Computes the figures shown in the table-management statistics; each figure is one SQL statement
 * over the wait list, reservations or tables, reduced to a whole number. Day-bound figures use the
 * business day in use, or the server clock's local date when there is none, as a range from
 * midnight to the next midnight. Minute differences and date-time parameters come from the
 * connection's SQL dialect, so one statement text fits each database. GetAvgTurnAround separately
 * averages the turn time of the latest finished parties of a given day.
 */
#include "app/TabManStatistics.h"

#include "app/BusinessDay.h"
#include "app/ProgramOptions.h"
#include "core/WallClock.h"
#include "db/Query.h"

#include <algorithm>
#include <cmath>

namespace app::TabManStatistics {
namespace {

const QString kStatus = QStringLiteral(":status");
const QString kNow = QStringLiteral(":now");
const QString kDay = QStringLiteral(":day");
const QString kNextDay = QStringLiteral(":nextDay");

// Falls back to the local date of the server clock when no business day is in use.
QDate statisticsDay(db::Connection& connection, core::ServerClock& clock) {
    return BusinessDayInUse(connection).value_or(clock.localNow().date());
}

// A half-open range: for day D, rows from D 00:00 up to but not including D+1 00:00, so a row
// created exactly at midnight belongs to one day only.
db::Params dayRange(const QDate& day) {
    return {{kDay, core::wallClock(day, QTime(0, 0))},
            {kNextDay, core::wallClock(day.addDays(1), QTime(0, 0))}};
}

// The one value a statement gives; NULL (an aggregate over no rows) reads 0 and a fraction is dropped.
int resultOf(db::Connection& connection, const QString& sql, const db::Params& params) {
    // E.g. an AVG over waits of 7 and 8 minutes, 7.5, gives 7.
    return static_cast<int>(std::trunc(db::scalar(connection, sql, params).toDouble()));
}

// The aggregate (MAX, MIN or AVG) runs over the minutes each waiting party of the day has waited
// so far, from Date Created to the server's now.
int waitMinutes(db::Connection& connection, core::ServerClock& clock, const QString& aggregate) {
    const db::Dialect& d = connection.dialect();
    db::Params params = dayRange(statisticsDay(connection, clock));
    params.append({{kStatus, QStringLiteral("Waiting")}, {kNow, clock.serverNow()}});
    return resultOf(
        connection,
        QStringLiteral("SELECT %1(%2)\n"
                       "FROM \"WaitList\"\n"
                       "WHERE \"Status\" = :status\n"
                       "  AND \"Date Created\" >= :day AND \"Date Created\" < :nextDay")
            .arg(aggregate, d.minutesBetween(QStringLiteral("\"Date Created\""), d.dateTimeParam(kNow))),
        params);
}

// Here the aggregate is a whole expression such as COUNT(*) or SUM("Party Size"), applied to the
// day's reservations whose Status is Waiting.
int checkedInReservations(db::Connection& connection, core::ServerClock& clock, const QString& aggregate) {
    db::Params params = dayRange(statisticsDay(connection, clock));
    params.append({kStatus, QStringLiteral("Waiting")});
    return resultOf(connection,
                    QStringLiteral("SELECT %1\n"
                                   "FROM \"Reservation\"\n"
                                   "WHERE \"Status\" = :status\n"
                                   "  AND \"Date Created\" >= :day AND \"Date Created\" < :nextDay")
                        .arg(aggregate),
                    params);
}

// Holds whose start time has passed; %1 takes the dialect's form of the :now parameter, and
// tmcTablesClosed nests this statement as a subquery.
const QString kBegunHolds = QStringLiteral("SELECT COUNT(*) FROM \"DiningTableItem\"\n"
                                           "WHERE \"Status\" = :status AND \"Start Time\" < %1");

} // namespace

int GetStatistic(db::Connection& connection, core::ServerClock& clock, TTabManCalculations calculation) {
    const db::Dialect& d = connection.dialect();
    switch (calculation) {
    case tmcLongestWait:
        return waitMinutes(connection, clock, QStringLiteral("MAX"));
    case tmcShortestWait:
        return waitMinutes(connection, clock, QStringLiteral("MIN"));
    case tmcAvgWait:
        return waitMinutes(connection, clock, QStringLiteral("AVG"));
    // Unlike the wait times, the counts of waiting parties and guests have no day bound.
    case tmcWaitingParties:
        return resultOf(connection,
                        QStringLiteral("SELECT COUNT(*) FROM \"WaitList\" WHERE \"Status\" = :status"),
                        {{kStatus, QStringLiteral("Waiting")}});
    case tmcWaitingGuests:
        return resultOf(
            connection,
            QStringLiteral("SELECT SUM(\"Party Size\") FROM \"WaitList\" WHERE \"Status\" = :status"),
            {{kStatus, QStringLiteral("Waiting")}});
    case tmcResGuestsWaiting:
        return checkedInReservations(connection, clock, QStringLiteral("SUM(\"Party Size\")"));
    case tmcResPartiesWaiting:
        return checkedInReservations(connection, clock, QStringLiteral("COUNT(*)"));
    case tmcTablesOccupied:
        return resultOf(connection,
                        QStringLiteral("SELECT COUNT(*) FROM \"DiningTableItem\" WHERE \"Status\" = :status"),
                        {{kStatus, QStringLiteral("Seated")}});
    case tmcTablesOnHold:
        return resultOf(connection, kBegunHolds.arg(d.dateTimeParam(kNow)),
                        {{kStatus, QStringLiteral("Hold")}, {kNow, clock.serverNow()}});
    // Unavailable Type 1 tables less the holds already begun, e.g. 5 unavailable tables and 2
    // begun holds give 3.
    case tmcTablesClosed:
        // More begun holds than closed tables would make this negative; no count of tables is.
        return std::max(0, resultOf(connection,
                                    QStringLiteral("SELECT\n"
                                                   "  (SELECT COUNT(*) FROM \"DiningTable\"\n"
                                                   "   WHERE \"Available\" = :available AND \"Type\" = 1)\n"
                                                   "  - (%1)")
                                        .arg(kBegunHolds.arg(d.dateTimeParam(kNow))),
                                    {{QStringLiteral(":available"), false},
                                     {kStatus, QStringLiteral("Hold")},
                                     {kNow, clock.serverNow()}}));
    case tmcTablesTotal:
        return resultOf(connection, QStringLiteral("SELECT COUNT(*) FROM \"DiningTable\" WHERE \"Type\" = 1"),
                        {});
    case tmcGuestsSeated:
        return resultOf(
            connection,
            QStringLiteral("SELECT SUM(\"Party Size\") FROM \"DiningTableItem\" WHERE \"Status\" = :status"),
            {{kStatus, QStringLiteral("Seated")}});
    // Average minutes from start to end of finished (Done) parties that started on the statistics
    // day.
    case tmcAvgDayTableTurn: {
        db::Params params = dayRange(statisticsDay(connection, clock));
        params.append({kStatus, QStringLiteral("Done")});
        return resultOf(
            connection,
            QStringLiteral("SELECT AVG(%1)\n"
                           "FROM \"DiningTableItem\"\n"
                           "WHERE \"Status\" = :status\n"
                           "  AND \"Start Time\" >= :day AND \"Start Time\" < :nextDay")
                .arg(d.minutesBetween(QStringLiteral("\"Start Time\""), QStringLiteral("\"End Time\""))),
            params);
    }
    case tmcTotalSeats:
        return resultOf(connection, QStringLiteral("SELECT SUM(\"Seats\") FROM \"DiningTable\""), {});
    // Sums only the seats of available Type 1 tables, while tmcTotalSeats sums every table of any
    // type.
    case tmcAvailableSeats:
        return resultOf(connection,
                        QStringLiteral("SELECT SUM(\"Seats\") FROM \"DiningTable\"\n"
                                       "WHERE \"Available\" = :available AND \"Type\" = 1"),
                        {{QStringLiteral(":available"), true}});
    // These three have no statement and return 0.
    case tmcTablesOpen:
    case tmcPartiesSeated:
    case tmcAvgVarTableTurn:
        break;
    }
    return 0;
}

// Average turn time in whole minutes over the most recent parties finished on day; their number
// comes from the Turnover Time Tables option, or is 10 when that option is not positive. E.g. with
// the last 3 parties taking 40, 55 and 50 minutes, the sum 145 over 3 gives "48"; a day with no
// finished party gives "0".
QString GetAvgTurnAround(db::Connection& connection, const QDate& day) {
    const int configured = options::getInteger(connection, QStringLiteral("Turnover Time Tables"));
    const int lastParties = configured > 0 ? configured : 10;
    db::Params params = dayRange(day);
    params.append({{kStatus, QStringLiteral("Done")}, {QStringLiteral(":lastParties"), lastParties}});
    const db::Dialect& d = connection.dialect();
    // Newest first by start time, with Number breaking ties, so LIMIT keeps the latest parties.
    db::Query q(connection,
                QStringLiteral("SELECT SUM(\"Turn Time\"), COUNT(*)\n"
                               "FROM (SELECT %1 AS \"Turn Time\"\n"
                               "      FROM \"DiningTableItem\"\n"
                               "      WHERE \"Status\" = :status\n"
                               "        AND \"Start Time\" >= :day AND \"Start Time\" < :nextDay\n"
                               "      ORDER BY \"Start Time\" DESC, \"Number\" DESC\n"
                               "      LIMIT :lastParties) AS \"LastParties\"")
                    .arg(d.minutesBetween(QStringLiteral("\"Start Time\""), QStringLiteral("\"End Time\""))));
    q.bind(params).exec();
    q.next();
    const qint64 parties = q.value(1).toLongLong();
    // Integer division drops the fraction; the zero check keeps a day without parties from
    // dividing by zero.
    return parties == 0 ? QStringLiteral("0") : QString::number(q.value(0).toLongLong() / parties);
}

} // namespace app::TabManStatistics
