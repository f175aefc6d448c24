#pragma once

#include "core/ServerClock.h"
#include "data/PartyStatus.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace data {

// The wait list's three columns, in the order its grids show them; the list is sorted by one of them.
enum WaitListColumn { wlcCustomerName, wlcTimeWaiting, wlcPartySize };

// The fields the wait list can be sorted by, as the screen stores its choice.
inline const QString kSortCustomerName = QStringLiteral("Customer Name");
inline const QString kSortTimeWaiting = QStringLiteral("Time Waiting");
inline const QString kSortPartySize = QStringLiteral("Party Size");

// The column of a sort field; "Time Waiting" for anything else.
WaitListColumn sortColumn(const QString& sortBy);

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

// One WaitList row, held in memory while an entry dialog edits it.
struct WaitListRow {
    int number = 0;
    QString customerCode;
    QString customerName;
    QString phone;
    std::optional<int> partySize;
    QString status;
    int estimatedWaitTime = 0;
    QString waitStation;
    std::optional<int> pager;
    QString seatingPreference;
    QString partialParty;
    QString notes;
    QString userCode;
    QDateTime dateCreated;

    bool operator==(const WaitListRow&) const = default;
};

// "WaitList" and its waiting areas, "WaitStation". Every change names the row by its "Number" and what it was
// read with (the status, or for the entry's whole row every column): when another station has changed that
// (seated the party, cancelled it, edited it, removed the row) the change writes nothing and says so.
class WaitList {
public:
    WaitList(db::Connection& connection, core::ServerClock& clock)
        : m_connection(connection), m_clock(clock) {}

    db::Connection& connection() { return m_connection; }
    core::ServerClock& clock() { return m_clock; }

    // Parties "Waiting" or "Not Yet Arrived", whatever day they were added: by the time waited (the order
    // they were added), by the name in capitals or by the size, then in the order they were added.
    std::vector<WaitingPartyRow> waitingParties(WaitListColumn sortedBy = wlcTimeWaiting);

    std::optional<WaitListRow> find(int number);
    // Adds the row as it stands and returns its "Number".
    int append(const WaitListRow& row);
    // Writes every column of the row back; false, with nothing written, when a column is no longer as
    // `read`.
    bool update(const WaitListRow& read, const WaitListRow& row);
    // Sets the status of the row; "Cancelled" also stores the whole minutes waited by the local clock. False,
    // with nothing written, when the row no longer has readStatus.
    bool changeStatus(int number, const QString& readStatus, const QString& status);

    // The "Description" of every waiting area.
    QStringList waitStations();

private:
    // The row of that number; `lock` is the engine's row lock suffix, or empty.
    std::optional<WaitListRow> findRow(int number, const QString& lock);

    db::Connection& m_connection;
    core::ServerClock& m_clock;
};

} // namespace data
