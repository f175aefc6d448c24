#include "data/Reservations.h"

#include "core/WallClock.h"
#include "db/SqlValue.h"

#include <algorithm>

namespace data {

std::vector<ReservationToSeatRow> Reservations::toSeat(const QDate& today) {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Start Time\", \"Customer Name\", \"Party Size\",\n"
                               "\"Status\", \"Number\", \"Check In Time\"\n"
                               "FROM \"Reservation\"\n"
                               "WHERE \"Start Time\" >= :yesterday AND \"Start Time\" < :tomorrow\n"
                               "AND \"Status\" <> 'Cancelled'\n"
                               "AND \"Status\" <> 'Seated'\n"
                               "AND \"Status\" <> 'Done'\n"
                               "ORDER BY \"Start Time\", \"Number\""));
    q.bind(QStringLiteral(":yesterday"), core::wallClock(today.addDays(-1), QTime(0, 0)))
        .bind(QStringLiteral(":tomorrow"), core::wallClock(today.addDays(1), QTime(0, 0)))
        .exec();
    std::vector<ReservationToSeatRow> rows;
    while (q.next())
        rows.push_back(
            {q.value(QStringLiteral("Number")).toInt(), db::toDateTime(q.value(QStringLiteral("Start Time"))),
             q.value(QStringLiteral("Customer Name")).toString(),
             q.value(QStringLiteral("Party Size")).toInt(), q.value(QStringLiteral("Status")).toString(),
             db::toDateTime(q.value(QStringLiteral("Check In Time")))});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ReservationToSeatRow& a, const ReservationToSeatRow& b) {
                         return a.startTime.time() < b.startTime.time();
                     });
    return rows;
}

std::vector<PickListRow> Reservations::pickList(const QStringList& sql, const db::Params& params) {
    db::Query q(m_connection, sql.join(QLatin1Char('\n')));
    q.bind(params).exec();
    std::vector<PickListRow> rows;
    while (q.next())
        rows.push_back({q.value(QStringLiteral("Number")).toInt(),
                        q.value(QStringLiteral("Customer Name")).toString(),
                        q.value(QStringLiteral("Party Size")).toInt()});
    return rows;
}

} // namespace data
