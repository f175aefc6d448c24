#pragma once

#include "core/ServerClock.h"
#include "data/DiningRoom.h"
#include "data/PartyStatus.h"
#include "data/TableItems.h"
#include "db/Connection.h"
#include "tables/ShownParty.h"

#include <QDate>
#include <optional>

namespace tables {

// How a seating ended. Every seating locks the table and re-reads it and the party in its own transaction,
// so a decision taken on a picture another station has since changed writes nothing.
enum class SeatingOutcome {
    Seated,
    TableTaken,           // a party the host has not agreed to replace sits at the table now: nothing written
    TableClosed,          // the table has been closed since it was shown open: nothing written
    PartySeatedElsewhere, // the waiting or reserved party has been seated by another station: nothing written
    PartyNotWaiting,      // the party has been cancelled or finished by another station: nothing written
    PartyGone,            // the party to move or combine no longer sits where it sat: nothing written
    TableGone,            // the table has been deleted since it was shown: nothing written
};

// Asked when the table a party is to be seated at turns out to be taken; an empty name reads "a new party".
QString ReplaceSeatedPartyQuestion(const QString& partyName);

// Told when the party acted on no longer sits where it sat (PartyGone).
QString PartyGoneMessage();

// Asked when the table a party is to be seated at is closed (TableClosed).
QString OpenClosedTableQuestion();

// Told when the table tapped is no longer where the floor plan drew it (TableGone).
QString TableNotLocatedMessage();

// The table a party is seated at, and what may be done to it first.
struct SeatingTarget {
    QString tableCode;
    bool openTable = false;       // the table is closed: open it (else a closed table is not seated)
    bool deletePastHolds = false; // the table is held: its past holds go
    // Who the host agreed to replace, as the floor plan showed them: exactly those rows at the table are
    // finished, as making the table available does. A party seated there since is not among them and keeps
    // the table (TableTaken).
    ShownParty replace = {};
};

// A party seated straight from the floor plan, with what the host entered.
struct WalkInParty {
    QString customerName;
    int partySize = 0;
    QString note;
    QDateTime startTime; // when it sat down; the server's time at seating when not set
    QDateTime dateCreated;
    int number = 0; // its row's "Number" once seated
};

// The rows of parties at tables: seating walk-ins and parties from the lists, moving, combining and sending
// parties back. Every path that seats a party locks the table's row first, so two stations seat at one table
// one after the other and the second finds the first party there (or the table closed), and stamps the
// party's start time as the "Last Seated" of the table's server station. Paths that act on a seated party
// lock its rows (TableItems::lockParty) after the table, and act only while it still sits at the table it was
// taken from.
class Seating {
public:
    Seating(db::Connection& connection, core::ServerClock& clock, const QString& userCode,
            const QDate& businessDay)
        : m_connection(connection), m_clock(clock), m_userCode(userCode), m_businessDay(businessDay) {}

    // Seats the WaitList or Reservation party of the given number, when it is still waiting or not yet
    // arrived. Its wait ends now by the local clock (for a reservation only when it checked in). A party
    // whose list row is missing is still seated, with nothing copied from the list.
    SeatingOutcome SeatListParty(data::PartyList list, int sourceNumber, const SeatingTarget& target);

    // The seated row itemNumber goes from oldTableCode to the target; the open orders of the business day at
    // the old table follow it (none move when the old table has no code).
    SeatingOutcome MoveParty(int itemNumber, const QString& oldTableCode, const SeatingTarget& target);

    // The target joins the combined party of the seated row itemNumber at partyTableCode: a copy of that row,
    // seated now. A party at one table becomes the lead of a new group only here.
    SeatingOutcome CombineTable(int itemNumber, const QString& partyTableCode, const SeatingTarget& target);

    // Seats a party that comes from no list; party.number gets its row's "Number".
    SeatingOutcome SeatWalkIn(const SeatingTarget& target, WalkInParty& party);

    // The party of the row itemNumber seated at tableCode goes back to the wait list or the reservation book
    // as waiting; its rows at tables are deleted (every table of a combined party). False, with nothing
    // written, when the row is no longer seated at that table or its list row is no longer "Seated".
    bool PartyBackToList(data::PartyList list, int itemNumber, const QString& tableCode);

    // The row of that number while it is seated.
    std::optional<data::SeatedPartyRow> SeatedParty(int itemNumber);
    // "Customer Name" of a WaitList or Reservation party, empty when missing.
    QString PartyName(data::PartyList list, int sourceNumber);
    bool HasOpenOrder(const QString& tableCode);

private:
    // Checks the locked target and who sits at it, and prepares it; Seated when the party may sit down,
    // else why not, with nothing written.
    SeatingOutcome prepareTarget(const SeatingTarget& target, const std::optional<data::LockedTable>& table);

    db::Connection& m_connection;
    core::ServerClock& m_clock;
    QString m_userCode;
    QDate m_businessDay;
};

} // namespace tables
