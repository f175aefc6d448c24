#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

#include <QDateTime>
#include <vector>

namespace floorplan {

// The status words of a party waiting to sit down.
inline const QString kNotYetArrived = QStringLiteral("Not Yet Arrived");
inline const QString kWaiting = QStringLiteral("Waiting");

// The wait list's three columns, in the order its grids show them; the list is sorted by one of them.
enum TWaitListColumn { wlcCustomerName, wlcTimeWaiting, wlcPartySize };

// A party on the wait list, with its minutes waited by the data server's clock.
struct WaitingPartyRow {
    int number = 0;
    QString customerName;
    int partySize = 0;
    int estimatedWaitTime = 0;
    int minutesWaiting = 0;
    QString status;
    QString partialParty;
};

// A reservation that may sit down now.
struct ReservationToSeatRow {
    int number = 0;
    QDateTime startTime;
    QString customerName;
    int partySize = 0;
    QString status;
    QDateTime checkInTime; // null when the party has not checked in
};

// The parties the host may pick to seat at a table.
class PartiesToSeat {
public:
    PartiesToSeat(db::Connection& connection, core::ServerClock& clock)
        : m_connection(connection), m_clock(clock) {}

    // Parties "Waiting" or "Not Yet Arrived", whatever day they were added: by the time waited (the order
    // they were added), by the name in capitals or by the size, then in the order they were added.
    std::vector<WaitingPartyRow> ReadWaitList(TWaitListColumn sortedBy = wlcTimeWaiting);
    // Reservations that start today or started yesterday (by the server's date) and are not seated, done
    // or cancelled, by their time of day.
    std::vector<ReservationToSeatRow> ReadReservations();

private:
    db::Connection& m_connection;
    core::ServerClock& m_clock;
};

} // namespace floorplan
