#pragma once

#include "db/Query.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

namespace data {

// A reservation that may sit down now.
struct ReservationToSeatRow {
    int number = 0;
    QDateTime startTime;
    QString customerName;
    int partySize = 0;
    QString status;
    QDateTime checkInTime; // null when the party has not checked in
};

// A reservation a pick list offers.
struct PickListRow {
    int number = 0;
    QString customerName;
    int partySize = 0;
};

// "Reservation": the reservation book.
class Reservations {
public:
    explicit Reservations(db::Connection& connection) : m_connection(connection) {}

    // Reservations that start on `today` or the day before and are not seated, done or cancelled, by their
    // time of day: a party due late yesterday stands among today's at its hour.
    std::vector<ReservationToSeatRow> toSeat(const QDate& today);

    // Runs the caller's search (its lines joined by line breaks, values bound from params) and takes the
    // "Number", "Customer Name" and "Party Size" of each row it gives.
    std::vector<PickListRow> pickList(const QStringList& sql, const db::Params& params);

private:
    db::Connection& m_connection;
};

} // namespace data
