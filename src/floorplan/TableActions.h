#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"
#include "db/Query.h"

#include <QDate>
#include <optional>

namespace floorplan {

// The row of a party at a table as the table actions work on it.
struct TablePartyRow {
    int number = 0;
    QString tableCode;
    int tableGroup = 0; // 0 for one table; else the "Number" of the combined party's lead row
    QString sourceList; // "Wait", "Reservation" or empty
    int sourceNumber = 0;
    QString customerName;
    int partySize = 0;
    QString status;
    QString customerCode;
    QString note;
};

// The business day of the table actions: the stored "Current Business Day" while "Use Business Day" is on
// and a day is stored, else the server's date.
QDate TableActionsBusinessDay(db::Connection& connection, core::ServerClock& clock);

// How many rows of the combined party `group` are still seated.
int SeatedRowsOfGroup(db::Connection& connection, int group);

// Inside a transaction: locks the rows of the party that row `number` belongs to, in the one order every
// station takes them (the lead row, then the rows of its group by "Number"; a party at one table: its own
// row), each in a statement of its own, so that whatever is read afterwards includes all that other stations
// committed before the locks were granted. The row as it is now, whatever its status; nothing when no row
// has that number. Throws a conflict when the party is regrouped again and again while it waits.
std::optional<TablePartyRow> LockParty(db::Connection& connection, int number);

// What the actions on a seated table do to the rows: counting the open orders that keep a party at its
// table, making one table, one table of a combined party or the whole party available, and starting a
// combined party. Every change runs in one transaction on the party as it is once its rows are locked, and a
// party another station has finished meanwhile is left alone.
class TableActions {
public:
    TableActions(db::Connection& connection, core::ServerClock& clock, const QDate& businessDay)
        : m_connection(connection), m_clock(clock), m_businessDay(businessDay) {}

    // The first party seated at the table.
    std::optional<TablePartyRow> SeatedPartyAt(const QString& tableCode);
    // The party row of that number, whatever its status.
    std::optional<TablePartyRow> PartyRow(int number);

    // The open orders of the business day on the party's table, or on any seated table of its group; the
    // first one's "Number" goes to orderNumber (0 when none).
    int CountAttachedOrders(const TablePartyRow& party, int& orderNumber);
    // Whether a seated table of the group has an open order of the business day.
    bool HasOpenOrdersInGroup(int group);
    // Whether the party is combined and a table of its group is still seated (its own counts).
    bool IsGroupWithSeatedTables(int group);

    // The party leaves the table of its row: the row becomes "Done" with the server's time as "End Time".
    // A party at one table is finished: its WaitList or Reservation row becomes "Done". A combined party
    // stays at its other tables, and the open orders follow its lead: to the one table left, which becomes
    // a single party, or to the first table left, which leads the group from now on; when no other table is
    // seated any more, the party is finished. False, with nothing written, when the row is no longer
    // seated.
    bool MakeTableAvailable(const TablePartyRow& party);
    // The same inside the caller's transaction, for a seated row locked with LockParty.
    void FinishTable(const TablePartyRow& lockedParty);
    // The whole combined party leaves: the rows of the group still seated become "Done" (rows already done
    // keep their end), and its WaitList or Reservation row "Done". False when none was seated any more.
    bool MakeGroupAvailable(const TablePartyRow& party);

    // Gives every row of the party's group its name and size, when more than one of its tables is seated.
    void UpdateTableGroupFields(int partyNumber);
    // The party becomes the lead of a new combined party, unless it already belongs to one.
    void BeginCombining(int partyNumber);

private:
    // The seated rows the condition picks become "Done" with the server's time as "End Time"; how many did.
    int finishSeatedRows(const QString& where, const db::Params& key);
    void finishListRow(const TablePartyRow& party);
    void moveOpenOrders(const QString& fromTableCode, const QString& toTableCode);
    QString seatedTableCodeWhere(const QString& where, int value);

    db::Connection& m_connection;
    core::ServerClock& m_clock;
    QDate m_businessDay;
};

} // namespace floorplan
