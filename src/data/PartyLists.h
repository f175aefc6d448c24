#pragma once

#include "data/PartyStatus.h"

#include <QDateTime>
#include <optional>

namespace db {
class Connection;
}

namespace data {

// A party on the wait list or in the reservation book as seating reads it.
struct ListedParty {
    QString status;
    QString customerName;
    int partySize = 0;
    QString notes;
    QDateTime waitBegan; // wait list: "Date Created"; reservation: "Check In Time", null until checked in
};

// What the action menu shows of a listed party.
struct ListedPartyDetails {
    QString status;
    QString waitStation;
    std::optional<int> pager;
    QString seatingPreference;
};

// The rows of the two lists a party waits on, "WaitList" and "Reservation", where both are treated alike.
class PartyLists {
public:
    explicit PartyLists(db::Connection& connection) : m_connection(connection) {}

    // Inside a transaction: the party's row, held as read until the transaction ends; nothing when no row has
    // the number.
    std::optional<ListedParty> lockParty(PartyList list, int number);
    // The party sits down: "Seated", with its whole minutes waited when given. False, with nothing written,
    // when its status is no longer readStatus.
    bool markSeated(PartyList list, int number, const QString& readStatus, std::optional<int> minutesWaited);
    // A seated party waits again, with the name, size and note it had at its table and no minutes waited.
    // False, with nothing written, when the row is not "Seated".
    bool backToWaiting(PartyList list, int number, const QString& customerName, int partySize,
                       const QString& notes);
    void markDone(PartyList list, int number);
    // Every seated party of the list becomes "Done"; how many did.
    int finishAllSeated(PartyList list);

    bool exists(PartyList list, int number);
    // "Customer Name", empty when the row is missing.
    QString customerName(PartyList list, int number);
    std::optional<ListedPartyDetails> details(PartyList list, int number);

private:
    db::Connection& m_connection;
};

} // namespace data
