/*
 * Turns each reservation row of the day into a planner item. An item takes its rows from the
 * reservation's times, its text from the status and confirmation, and its colours from the status
 * and, while the party waits, from the minutes elapsed by the server's time. BuildItems keeps the
 * input order, which ItemAt treats as drawing order, with the last item on top.
 */
#include "reservations/PlannerItems.h"

#include "data/PartyStatus.h"

namespace reservations {
namespace {

constexpr core::StoredColor kNavy = 0x800000;
constexpr core::StoredColor kGreen = 0x008000;
constexpr core::StoredColor kYellow = 0x00FFFF;
constexpr core::StoredColor kRed = 0x0000FF;
constexpr core::StoredColor kGrey = 0x808080;
constexpr core::StoredColor kBlue = 0xFF0000;
constexpr core::StoredColor kWhite = 0xFFFFFF;
constexpr core::StoredColor kBlack = 0x000000;

} // namespace

QString ItemText(const data::PlannedReservationRow& reservation) {
    QString text;
    if (reservation.status == data::status::kSeated)
        text = QStringLiteral("SEATED\n");
    else if (reservation.status == data::status::kDone)
        text = QStringLiteral("DONE\n");
    // A confirmed reservation gets the mark and a blank, and an unconfirmed one a single blank.
    text += reservation.confirmed ? QStringLiteral("\u00A9 ") : QStringLiteral(" ");
    // A seated, confirmed party for Ann of 4 reads "SEATED\n© Ann ( 4 )".
    return text +
           QStringLiteral("%1 ( %2 )").arg(reservation.customerName, QString::number(reservation.partySize));
}

QString DrawnItemText(const QString& itemText) {
    QString drawn = itemText;
    // The party size comes last: its bracket is the last one, whatever the name holds.
    for (qsizetype i = drawn.lastIndexOf(QLatin1Char('(')); i >= 0 && i < drawn.size(); ++i)
        if (drawn[i] == QLatin1Char(' '))
            drawn[i] = QChar::Nbsp;
    return drawn;
}

ItemLook ItemLookOf(const data::PlannedReservationRow& reservation, const QDateTime& serverNow,
                    int yellowMinutes, int redMinutes) {
    const QString& status = reservation.status;
    if (status == data::status::kNotYetArrived)
        return {kNavy, kWhite};
    if (status == data::status::kSeated || status == data::status::kDone)
        return {kGrey, kWhite};
    // Any status other than the four tested above falls to blue.
    if (status != data::status::kWaiting)
        return {kBlue, kWhite};
    // An early party is timed from its reservation, a late one from its arrival.
    QDateTime since = reservation.startTime;
    // An invalid check-in time is ignored. For a reservation at 19:00 checked in at 19:10, with
    // yellow at 10 and red at 20, the item turns yellow at 19:20 and red at 19:30.
    if (reservation.checkInTime.isValid() && since < reservation.checkInTime)
        since = reservation.checkInTime;
    // The minutes are widened to qint64 before multiplying by 60. Red is tested first, so once
    // both thresholds have passed, red wins.
    if (serverNow >= since.addSecs(qint64(redMinutes) * 60))
        return {kRed, kWhite};
    if (serverNow >= since.addSecs(qint64(yellowMinutes) * 60))
        return {kYellow, kBlack};
    return {kGreen, kWhite};
}

std::vector<PlannerItem> BuildItems(const std::vector<data::PlannedReservationRow>& reservations,
                                    int interval, const QDateTime& serverNow, int yellowMinutes,
                                    int redMinutes) {
    std::vector<PlannerItem> items;
    items.reserve(reservations.size());
    for (const data::PlannedReservationRow& r : reservations)
        items.push_back({r.number, r.slot, ItemRowsOf(r.startTime, r.endTime, interval), ItemText(r),
                         ItemLookOf(r, serverNow, yellowMinutes, redMinutes)});
    return items;
}

} // namespace reservations
