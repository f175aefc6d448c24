#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace floorplan {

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

// How one cell is painted; colours are $00BBGGRR values.
struct CellLook {
    int background = 0xFFFFFF;
    int fontColor = 0x000000;
    bool bold = false;
    bool italic = false;
    bool operator==(const CellLook&) const = default;
};

enum class WaitColumn { CustomerName, TimeWaiting, PartySize };

// The wait-list colours: the highlighted name in navy, parties not yet arrived in grey italics, and the
// minutes waited yellow from `warningThreshold` minutes before the estimate and red from the estimate on.
CellLook WaitListCellLook(WaitColumn column, const WaitingPartyRow& party, bool highlighted,
                          int warningThreshold);

// The colours of a reservation's row: grey while not yet arrived; once waiting green, then yellow from
// `yellowMinutes` and red from `redMinutes` after its check-in (red at once without one). Nothing for the
// grid's own colours.
std::optional<CellLook> ReservationRowLook(const ReservationToSeatRow& reservation,
                                           const QDateTime& serverNow, int yellowMinutes, int redMinutes);

// The parties the host may pick to seat at a table.
class PartiesToSeat {
public:
    PartiesToSeat(db::Connection& connection, core::ServerClock& clock)
        : m_connection(connection), m_clock(clock) {}

    // Parties "Waiting" or "Not Yet Arrived", in the order they were added.
    std::vector<WaitingPartyRow> ReadWaitList();
    // Reservations that start today or started yesterday (by the server's date) and are not seated, done
    // or cancelled, by their time of day.
    std::vector<ReservationToSeatRow> ReadReservations();

private:
    db::Connection& m_connection;
    core::ServerClock& m_clock;
};

} // namespace floorplan
