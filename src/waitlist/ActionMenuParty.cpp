#include "waitlist/ActionMenuParty.h"

#include "db/Query.h"
#include "waitlist/WaitListData.h"

namespace waitlist {

TActionMenuParty ReadActionMenuParty(db::Connection& connection, int number, bool isReservation) {
    db::Query q(connection,
                QStringLiteral("SELECT \"Status\", \"Wait Station\", \"Pager\", \"Seating Preference\"\n"
                               "FROM %1\n"
                               "WHERE \"Number\" = :number")
                    .arg(isReservation ? QStringLiteral("\"Reservation\"") : QStringLiteral("\"WaitList\"")));
    q.bind(QStringLiteral(":number"), number).exec();
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString(),
            q.value(2).isNull() ? QString() : QString::number(q.value(2).toInt()), q.value(3).toString()};
}

TActionMenuButtons ActionMenuButtons(const QString& status, bool isReservation) {
    TActionMenuButtons buttons;
    buttons.MoveVisible = isReservation;
    buttons.NotYetArrivedDown = status == kNotYetArrived;
    buttons.WaitingDown = status == kWaiting;
    buttons.SeatAndStatusEnabled = isReservation || status != kSeated;
    return buttons;
}

} // namespace waitlist
