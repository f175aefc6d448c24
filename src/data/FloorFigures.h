#pragma once

#include <QDate>
#include <QDateTime>
#include <utility>

namespace db {
class Connection;
}

namespace data {

// Whole minutes to now of the parties still waiting that were added on the day.
struct WaitMinutes {
    int longest = 0;
    int shortest = 0;
    int average = 0;
};

struct PartiesAndGuests {
    int parties = 0;
    int guests = 0;
};

// What "DiningTable" holds: dining tables ("Type" 1), the closed ones, the seats of every floor-plan row and
// the seats of the open dining tables.
struct DiningTableCounts {
    int tables = 0;
    int closedTables = 0;
    int totalSeats = 0;
    int openSeats = 0;
};

// The counts, sums and averages of the wait list, the reservations and the dining room that the floor
// counters show. Each method is one statement run when asked for; figures of one table and one condition
// share it. A sum or an average over no rows is 0, and an average drops its fraction. `day` stands for the
// half-open range from its midnight to the next.
class FloorFigures {
public:
    explicit FloorFigures(db::Connection& connection) : m_connection(connection) {}

    WaitMinutes waitMinutes(const QDate& day, const QDateTime& now);
    // Waiting parties of any day.
    PartiesAndGuests waiting();
    // Checked-in reservations ("Waiting") booked for a time of the day.
    PartiesAndGuests checkedIn(const QDate& day);
    PartiesAndGuests seated();
    // Holds that began before `now`.
    int begunHolds(const QDateTime& now);
    DiningTableCounts diningTables();
    // The average whole minutes of the parties seated on the day and finished.
    int averageTurn(const QDate& day);
    // The whole minutes of the last `parties` finished parties seated on the day, summed, and how many there
    // were.
    std::pair<qint64, qint64> lastTurns(const QDate& day, int parties);

private:
    db::Connection& m_connection;
};

} // namespace data
