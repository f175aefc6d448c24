#include "floorplan/PartiesToSeat.h"

#include "core/WallClock.h"
#include "db/Query.h"
#include "db/SqlValue.h"

#include <algorithm>

namespace floorplan {
namespace {

constexpr int kNavy = 0x800000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
constexpr int kNotYetArrivedGrey = 0xE0E0E0;
constexpr int kReservationGrey = 0xE5E5E5;
constexpr int kYellow = 0x00FFFF;
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x008000;

const QString kNotYetArrived = QStringLiteral("Not Yet Arrived");

} // namespace

CellLook WaitListCellLook(WaitColumn column, const WaitingPartyRow& party, bool highlighted,
                          int warningThreshold) {
    CellLook look;
    look.bold = column != WaitColumn::TimeWaiting;
    if (highlighted && column == WaitColumn::CustomerName)
        look = {kNavy, kWhite, look.bold, false};
    if (party.status == kNotYetArrived && (column != WaitColumn::CustomerName || !highlighted))
        look = {kNotYetArrivedGrey, kBlack, true, true};
    if (column == WaitColumn::TimeWaiting) {
        if (party.minutesWaiting >= party.estimatedWaitTime - warningThreshold)
            look.background = kYellow;
        if (party.minutesWaiting >= party.estimatedWaitTime) {
            look.background = kRed;
            look.fontColor = kWhite;
        }
    }
    return look;
}

std::optional<CellLook> ReservationRowLook(const ReservationToSeatRow& reservation,
                                           const QDateTime& serverNow, int yellowMinutes, int redMinutes) {
    if (reservation.status == kNotYetArrived)
        return CellLook{kReservationGrey, kBlack};
    if (reservation.status != QLatin1String("Waiting"))
        return std::nullopt;
    // Without a check-in the party has waited since long ago.
    const CellLook red{kRed, kWhite};
    if (!reservation.checkInTime.isValid())
        return red;
    const QDateTime& since = reservation.checkInTime;
    if (serverNow >= since.addSecs(qint64(redMinutes) * 60))
        return red;
    if (serverNow >= since.addSecs(qint64(yellowMinutes) * 60))
        return CellLook{kYellow, kBlack};
    return CellLook{kGreen, kWhite};
}

std::vector<WaitingPartyRow> PartiesToSeat::ReadWaitList() {
    const db::Dialect& dialect = m_connection.dialect();
    db::Query q(m_connection,
                QStringLiteral("SELECT wl.\"Number\", wl.\"Customer Name\", wl.\"Party Size\", "
                               "wl.\"Estimated Wait Time\",\n"
                               "%1 AS \"Time Waiting Int\",\n"
                               "wl.\"Status\", wl.\"Partial Party\"\n"
                               "FROM \"WaitList\" wl\n"
                               "WHERE (wl.\"Status\" = 'Not Yet Arrived') OR (wl.\"Status\" = 'Waiting')\n"
                               "ORDER BY wl.\"Number\"")
                    .arg(dialect.minutesBetween(QStringLiteral("wl.\"Date Created\""),
                                                dialect.dateTimeParam(QStringLiteral(":now")))));
    q.bind(QStringLiteral(":now"), m_clock.serverNow()).exec();
    std::vector<WaitingPartyRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                        q.value(4).toInt(), q.value(5).toString(), q.value(6).toString()});
    return rows;
}

std::vector<ReservationToSeatRow> PartiesToSeat::ReadReservations() {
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
