/*
 * Queries the two lists a host picks from to seat a table: the wait list, limited to two statuses
 * and ordered by a chosen column, and the reservations around today. Both read through
 * m_connection, and both take "now" from m_clock.serverNow(), so the minutes waited and the
 * two-day window follow that clock rather than the local one.
 */
#include "floorplan/PartiesToSeat.h"

#include "core/WallClock.h"
#include "db/Query.h"
#include "db/SqlValue.h"

#include <algorithm>

namespace floorplan {
namespace {

// Each order ends on Number, the order in which parties were added, so ties are stable.
// wlcTimeWaiting, and any value not listed, sorts by Number alone.
QString OrderBy(TWaitListColumn sortedBy) {
    switch (sortedBy) {
    case wlcCustomerName:
        // UPPER makes the name order ignore case.
        return QStringLiteral("ORDER BY UPPER(wl.\"Customer Name\"), wl.\"Number\"");
    case wlcPartySize:
        return QStringLiteral("ORDER BY wl.\"Party Size\", wl.\"Number\"");
    case wlcTimeWaiting:
        break;
    }
    return QStringLiteral("ORDER BY wl.\"Number\"");
}

} // namespace

std::vector<WaitingPartyRow> PartiesToSeat::ReadWaitList(TWaitListColumn sortedBy) {
    const db::Dialect& d = m_connection.dialect();
    // The dialect supplies the SQL for the minutes from Date Created to :now. The minutes are
    // worked out in the query and read back as "Time Waiting Int".
    db::Query q(m_connection,
                QStringLiteral("SELECT wl.\"Number\", wl.\"Customer Name\", wl.\"Party Size\",\n"
                               "  wl.\"Estimated Wait Time\", %1 AS \"Time Waiting Int\",\n"
                               "  wl.\"Status\", wl.\"Partial Party\"\n"
                               "FROM \"WaitList\" wl\n"
                               "WHERE wl.\"Status\" IN (:notYetArrived, :waiting)\n"
                               "%2")
                    .arg(d.minutesBetween(QStringLiteral("wl.\"Date Created\""),
                                          d.dateTimeParam(QStringLiteral(":now"))),
                         OrderBy(sortedBy)));
    // Binding :now to the server time makes every row's minutes count from the same moment.
    q.bind(QStringLiteral(":notYetArrived"), kNotYetArrived)
        .bind(QStringLiteral(":waiting"), kWaiting)
        .bind(QStringLiteral(":now"), m_clock.serverNow())
        .exec();
    std::vector<WaitingPartyRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                        q.value(4).toInt(), q.value(5).toString(), q.value(6).toString()});
    return rows;
}

std::vector<ReservationToSeatRow> PartiesToSeat::ReadReservations() {
    // The window is built from the server's date, not the local one.
    const QDate today = m_clock.serverNow().date();
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Start Time\", \"Customer Name\", \"Party Size\",\n"
                               "\"Status\", \"Number\", \"Check In Time\"\n"
                               "FROM \"Reservation\"\n"
                               "WHERE \"Start Time\" >= :yesterday AND \"Start Time\" < :tomorrow\n"
                               "AND \"Status\" <> 'Cancelled'\n"
                               "AND \"Status\" <> 'Seated'\n"
                               "AND \"Status\" <> 'Done'\n"
                               "ORDER BY \"Start Time\", \"Number\""));
    // On day D, this takes rows from D-1 00:00 up to, but not including, D+1 00:00, which is two
    // whole days.
    q.bind(QStringLiteral(":yesterday"), core::wallClock(today.addDays(-1), QTime(0, 0)))
        .bind(QStringLiteral(":tomorrow"), core::wallClock(today.addDays(1), QTime(0, 0)))
        .exec();
    std::vector<ReservationToSeatRow> rows;
    while (q.next())
        rows.push_back({q.value(4).toInt(), db::toDateTime(q.value(0)), q.value(1).toString(),
                        q.value(2).toInt(), q.value(3).toString(), db::toDateTime(q.value(5))});
    // By time of day: a party that was due late yesterday stands among today's at its hour.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ReservationToSeatRow& a, const ReservationToSeatRow& b) {
                         return a.startTime.time() < b.startTime.time();
                     });
    return rows;
}

} // namespace floorplan
