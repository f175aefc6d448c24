#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"
#include "floorplan/PartiesToSeat.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace waitlist {

// The status words of a WaitList row.
using floorplan::kNotYetArrived;
using floorplan::kWaiting;
inline const QString kCancelled = QStringLiteral("Cancelled");
inline const QString kSeated = QStringLiteral("Seated");

// The wait list's grid columns, which are also the fields it can be sorted by.
using enum floorplan::TWaitListColumn;
using floorplan::TWaitListColumn;
inline const QString kSortCustomerName = QStringLiteral("Customer Name");
inline const QString kSortTimeWaiting = QStringLiteral("Time Waiting");
inline const QString kSortPartySize = QStringLiteral("Party Size");

// The column of a sort field; "Time Waiting" for anything else.
TWaitListColumn SortColumn(const QString& sortBy);

// A party of the wait list as the screen shows it.
using TWaitListEntry = floorplan::WaitingPartyRow;

// One WaitList row, held in memory while an entry dialog edits it.
struct TWaitListRow {
    int Number = 0;
    QString CustomerCode;
    QString CustomerName;
    QString Phone;
    std::optional<int> PartySize;
    QString Status;
    int EstimatedWaitTime = 0;
    QString WaitStation;
    std::optional<int> Pager;
    QString SeatingPreference;
    QString PartialParty;
    QString Notes;
    QString UserCode;
    QDateTime DateCreated;
};

// Reads and writes the wait list. Every change names the row by its "Number" and the status it was read
// with: when another station has changed that status (seated the party, cancelled it, removed the row) the
// change writes nothing and says so.
class TWaitListData {
public:
    TWaitListData(db::Connection& connection, core::ServerClock& clock)
        : m_connection(connection), m_clock(clock) {}

    db::Connection& Connection() { return m_connection; }
    core::ServerClock& Clock() { return m_clock; }

    // The parties not yet arrived or waiting, whatever day they were added, ascending by the sort field's
    // column: "Time Waiting" and anything else lists them in order of arrival.
    std::vector<TWaitListEntry> WaitingParties(const QString& sortBy);

    std::optional<TWaitListRow> Find(int number);
    // Adds the row as it stands and returns its "Number".
    int Append(const TWaitListRow& row);
    // Writes every column of the row back; false, with nothing written, when the row no longer has
    // readStatus.
    bool Update(const TWaitListRow& row, const QString& readStatus);
    // Sets the status of the row; "Cancelled" also stores the whole minutes waited by the local clock. False,
    // with nothing written, when the row no longer has readStatus.
    bool ChangeStatus(int number, const QString& readStatus, const QString& status);

    // The "Description" of every waiting area.
    QStringList WaitStations();
    bool HasCustomers();

private:
    db::Connection& m_connection;
    core::ServerClock& m_clock;
};

} // namespace waitlist
