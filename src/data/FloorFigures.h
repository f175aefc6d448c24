#pragma once

#include <QDate>
#include <QDateTime>
#include <utility>

namespace db {
class Connection;
}

namespace data {

// Which figure of the waiting parties' minutes.
enum class WaitFigure { Longest, Shortest, Average };

// The counts, sums and averages of the wait list, the reservations and the dining room that the floor
// counters show. Each is one statement run when asked for; a sum or an average over no rows is 0, and an
// average drops its fraction. `day` stands for the half-open range from its midnight to the next.
class FloorFigures {
public:
    explicit FloorFigures(db::Connection& connection) : m_connection(connection) {}

    // Whole minutes to `now` of the parties waiting that were added on the day.
    int waitMinutes(WaitFigure figure, const QDate& day, const QDateTime& now);
    // Waiting parties of any day, and their guests.
    int waitingParties();
    int waitingGuests();
    // Reservations of the day that have checked in, and their guests.
    int checkedInReservations(const QDate& day);
    int checkedInGuests(const QDate& day);
    int seatedParties();
    int seatedGuests();
    // Holds that began before `now`.
    int begunHolds(const QDateTime& now);
    // Closed dining tables less the holds that began before `now` (may be below 0).
    int closedTablesLessBegunHolds(const QDateTime& now);
    int diningTables();
    // Seats of every floor-plan row, and of the open dining tables.
    int totalSeats();
    int openSeats();
    // The average whole minutes of the parties seated on the day and finished.
    int averageTurn(const QDate& day);
    // The whole minutes of the last `parties` finished parties seated on the day, summed, and how many there
    // were.
    std::pair<qint64, qint64> lastTurns(const QDate& day, int parties);

private:
    db::Connection& m_connection;
};

} // namespace data
