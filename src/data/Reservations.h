#pragma once

#include "core/ServerClock.h"
#include "db/Query.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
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

// A reservation as the planner shows it.
struct PlannedReservationRow {
    int number = 0;
    QDateTime startTime;
    QDateTime endTime;
    QString customerName;
    int partySize = 0;
    QString status;
    int slot = 0;
    bool confirmed = false;
    QDateTime checkInTime; // null when the party has not checked in
};

// One "Reservation" row, held in memory while the entry dialog edits it.
struct ReservationRow {
    int number = 0;
    QString customerCode;
    QString customerName;
    QString phone;
    QDateTime startTime;
    QDateTime endTime;
    int estimatedDuration = 0; // the stay in minutes
    std::optional<int> partySize;
    QString status;
    QString waitStation;
    std::optional<int> pager;
    QString seatingPreference;
    int slot = 0;
    bool confirmed = false;
    QDateTime checkInTime; // null when the party has not checked in
    int actualWaitTime = 0;
    QString notes;
    QString userCode;
    QDateTime dateCreated;

    bool operator==(const ReservationRow&) const = default;
};

// The statement that finds the reservations of one slot, not cancelled, that start from `from` to `to`
// (both included), and the values it binds: the planner counts them and the pick list shows them.
struct ReservationSearch {
    QStringList sql;
    db::Params params;
};
ReservationSearch slotSearch(const QDateTime& from, const QDateTime& to, int slot);

// How a change of a reservation by "Number" ended.
enum class ReservationWrite { Written, ChangedElsewhere };

// "Reservation": the reservation book. Every change names the row by its "Number" and what it was read with
// (the status, or for the entry's whole row every column): when another station has changed that (seated,
// cancelled or moved the party) or removed the row, the change writes nothing and says so.
class Reservations {
public:
    explicit Reservations(db::Connection& connection) : m_connection(connection) {}

    db::Connection& connection() { return m_connection; }

    // Reservations that start on `today` or the day before and are not seated, done or cancelled, by their
    // time of day: a party due late yesterday stands among today's at its hour.
    std::vector<ReservationToSeatRow> toSeat(const QDate& today);

    // The reservations that start on the day, cancelled ones left out, by start and "Number". A reservation
    // belongs to the day it starts on, however late it ends.
    std::vector<PlannedReservationRow> day(const QDate& day);

    // Runs the caller's search (its lines joined by line breaks, values bound from params) and takes the
    // "Number", "Customer Name" and "Party Size" of each row it gives.
    std::vector<PickListRow> pickList(const QStringList& sql, const db::Params& params);

    std::optional<ReservationRow> find(int number);
    // Adds the row as it stands and returns its "Number".
    int append(const ReservationRow& row);
    // Writes every column of the row back while every column is still as `read`.
    ReservationWrite update(const ReservationRow& read, const ReservationRow& row);

    // Sets the status. "Waiting" stamps the check-in with the server's time (again each time); "Cancelled"
    // stores the whole minutes since the check-in by the local clock, when there is one.
    ReservationWrite changeStatus(int number, const QString& readStatus, const QString& status,
                                  core::ServerClock& clock);
    // Moves the reservation read as `read` to start at `start`; it ends its "Estimated Duration" later and
    // keeps its slot. Written only while its status, start and slot are still as read: the new time was
    // chosen from the old one, so a move made elsewhere meanwhile stands.
    ReservationWrite move(const ReservationRow& read, const QDateTime& start);

private:
    // The row of that number; `lock` is the engine's row lock suffix, or empty.
    std::optional<ReservationRow> findRow(int number, const QString& lock);
    // Inside a transaction: the row's status and the column asked for, held as read until it ends; nothing
    // when the row is gone or no longer has readStatus.
    std::optional<QVariant> lockWithStatus(int number, const QString& readStatus, const QString& column);
    ReservationWrite write(int number, const QString& readStatus, const db::Params& values);

    db::Connection& m_connection;
};

} // namespace data
