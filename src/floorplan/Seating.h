#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"
#include "floorplan/FloorPlanRows.h"

#include <QDate>
#include <optional>

namespace floorplan {

// The lists a party is seated from ("Source List" of its row at the table).
enum TSourceList { slNone = 0, slWaitList = 1, slReservation = 2 };

// How a seating ended. Every seating re-reads the table and the party in its own transaction, so a decision
// taken on a picture another station has since changed writes nothing.
enum class SeatingOutcome {
    Seated,
    TableTaken,           // a party sits at the table now: nothing written
    PartySeatedElsewhere, // the waiting or reserved party has been seated by another station: nothing written
    PartyGone,            // the party to move or combine no longer sits where it sat: nothing written
};

// The table a party is seated at, and what may be done to it first.
struct SeatingTarget {
    QString tableCode;
    bool openTable = false;       // the table is closed: open it
    bool deletePastHolds = false; // the table is held: its past holds go
    bool replaceSeated = false;   // another party sits there: finish it as making the table available does
};

// The rows of parties at tables: seating from the lists, moving, combining and sending parties back.
class Seating {
public:
    Seating(db::Connection& connection, core::ServerClock& clock, const QString& userCode,
            const QDate& businessDay)
        : m_connection(connection), m_clock(clock), m_userCode(userCode), m_businessDay(businessDay) {}

    // Seats the WaitList or Reservation party of the given number. Its wait ends now by the local clock (for
    // a reservation only when it checked in); the station's "Last Seated" becomes the server's time. A party
    // whose list row is missing is still seated, with nothing copied from the list.
    SeatingOutcome SeatListParty(TSourceList sourceList, int sourceNumber, const SeatingTarget& target);

    // The seated row itemNumber goes from oldTableCode to the target; the open orders of the business day at
    // the old table follow it (none move when the old table has no code).
    SeatingOutcome MoveParty(int itemNumber, const QString& oldTableCode, const SeatingTarget& target);

    // The target joins the combined party of the lead row: a copy of the lead row, seated now.
    SeatingOutcome CombineTable(int leadItemNumber, const SeatingTarget& target);

    // A party known only by its table (the table picker).
    SeatingOutcome SeatWalkIn(const SeatingTarget& target);

    // The party at the table goes back to the wait list or the reservation book as waiting; its rows at
    // tables are deleted (every table of a combined party). False when nobody sits there any more.
    bool PartyBackToList(TSourceList sourceList, const QString& tableCode);

    // The first party seated at the table, if any.
    std::optional<SeatedPartyRow> SeatedPartyAt(const QString& tableCode);
    // "Customer Name" of a WaitList or Reservation party, empty when missing.
    QString PartyName(TSourceList sourceList, int sourceNumber);
    bool HasOpenOrder(const QString& tableCode);

private:
    // Holds the table's row until the transaction ends, so that two stations seat at it one after the
    // other; returns its server station.
    int lockTable(const QString& tableCode);
    // Checks who sits at the target and prepares it; false, with nothing written, when it is taken.
    bool prepareTarget(const SeatingTarget& target);
    void finishSeatedParties(const QString& tableCode);

    db::Connection& m_connection;
    core::ServerClock& m_clock;
    QString m_userCode;
    QDate m_businessDay;
};

} // namespace floorplan
