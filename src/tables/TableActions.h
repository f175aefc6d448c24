#pragma once

#include "core/ServerClock.h"
#include "data/TableItems.h"
#include "db/Connection.h"

#include <QDate>
#include <optional>
#include <vector>

namespace tables {

// What came of making a table or a whole combined party available.
enum class MadeAvailable {
    Yes,
    PartyGone,  // the party's row is no longer seated at the table it was read at: nothing written
    OpenOrders, // an order has been opened on the party since it was read: nothing written
};

// The business day of the table actions: the stored "Current Business Day" while "Use Business Day" is on
// and a day is stored, else the server's date.
QDate TableActionsBusinessDay(db::Connection& connection, core::ServerClock& clock);

// What the actions on a seated table do to the rows: counting the open orders that keep a party at its
// table, and making one table, one table of a combined party or the whole party available. Every change runs
// in one transaction on the party as it is once its rows are locked, and acts only while the party's row is
// still seated at the table it was read at: a party another station has moved or finished meanwhile is left
// alone.
class TableActions {
public:
    TableActions(db::Connection& connection, core::ServerClock& clock, const QDate& businessDay)
        : m_connection(connection), m_clock(clock), m_businessDay(businessDay) {}

    // The party row of that number, whatever its status.
    std::optional<data::PartyRow> PartyRow(int number);

    // The open orders of the business day on the party's table, or on any seated table of its group; the
    // first one's "Number" goes to orderNumber (0 when none).
    int CountAttachedOrders(const data::PartyRow& party, int& orderNumber);
    // Whether a seated table of the group has an open order of the business day.
    bool HasOpenOrdersInGroup(int group);
    // Whether the party is combined and more than one table of its group is still seated (its own counts): a
    // group of one is a party at one table.
    bool IsGroupWithSeatedTables(int group);

    // The party leaves the table of its row: the row becomes "Done" with the server's time as "End Time".
    // A party at one table is finished: its WaitList or Reservation row becomes "Done". A combined party
    // stays at its other tables, and the open orders follow its lead: to the one table left, which becomes
    // a single party, or to the first table left, which leads the group from now on; when no other table is
    // seated any more, the party is finished. Nothing is written when the row is no longer seated at the
    // table of `party`, nor when a party that would be finished here has an open order now.
    MadeAvailable MakeTableAvailable(const data::PartyRow& party);
    // The same inside the caller's transaction, for a seated row locked with TableItems::lockParty.
    void FinishTable(const data::PartyRow& lockedParty);
    // Inside the caller's transaction: every party seated at the table leaves it as FinishTable tells.
    void FinishSeatedPartiesAt(const QString& tableCode);
    // The same for those of the rows that are still seated at the table once locked: a row moved to another
    // table or finished meanwhile is left alone.
    void FinishSeatedRows(const std::vector<int>& rows, const QString& tableCode);
    // The whole combined party leaves: the rows of the group still seated become "Done" (rows already done
    // keep their end), and its WaitList or Reservation row "Done". Nothing is written when the party's row
    // is no longer seated at the table of `party`, nor when the party has an open order now.
    MadeAvailable MakeGroupAvailable(const data::PartyRow& party);

    // Gives every row of the party's group its name and size, when more than one of its tables is seated
    // and the party's row still sits at the table of `party`.
    void UpdateTableGroupFields(const data::PartyRow& party);

private:
    // Inside a transaction: the party's rows locked, and the row as it is now while it is still seated at
    // the table of `party`.
    std::optional<data::PartyRow> lockSeatedParty(const data::PartyRow& party);
    // The party's WaitList or Reservation row becomes "Done".
    void finishListRow(const data::PartyRow& party);
    // Whether CountAttachedOrders finds an order.
    bool hasOpenOrders(const data::PartyRow& party);
    void moveOpenOrders(const QString& fromTableCode, const QString& toTableCode);

    db::Connection& m_connection;
    core::ServerClock& m_clock;
    QDate m_businessDay;
};

} // namespace tables
