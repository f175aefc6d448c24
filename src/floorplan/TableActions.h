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
};

// The business day of the table actions: the stored "Current Business Day" while "Use Business Day" is on
// and a day is stored, else the server's date.
QDate TableActionsBusinessDay(db::Connection& connection, core::ServerClock& clock);

// How many rows of the combined party `group` are still seated.
int SeatedRowsOfGroup(db::Connection& connection, int group);

// What the actions on a seated table do to the rows: counting the open orders that keep a party at its
// table, making one table, one table of a combined party or the whole party available, and starting a
// combined party. Every change of several rows runs in one transaction, and a party another station has
// finished meanwhile is left alone.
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

    // The party leaves its single table: its row "Done" with the server's time as "End Time", and its
    // WaitList or Reservation row "Done". False, with nothing written, when it is no longer seated.
    bool MakeSingleTableAvailable(const TablePartyRow& party);
    // The whole combined party leaves: the rows of the group still seated become "Done" (rows already done
    // keep their end), and its WaitList or Reservation row "Done". False when none was seated any more.
    bool MakeGroupAvailable(const TablePartyRow& party);
    // One table of a combined party is freed and the party stays at the others. Its open orders follow the
    // lead: to the one table left, which becomes a single party, or to the first table left, which leads
    // the group from now on. When the last seated table of the group leaves, the party is finished as by
    // MakeGroupAvailable. False when the table's row is no longer seated.
    bool MakeThisTableOfGroupAvailable(const TablePartyRow& party);

    // Gives every row of the party's group its name and size, when more than one of its tables is seated.
    void UpdateTableGroupFields(int partyNumber, int group);
    // The party becomes the lead of a new combined party, unless it already belongs to one.
    void BeginCombining(int partyNumber);

private:
    // The seated rows the condition picks become "Done" with the server's time as "End Time"; how many did.
    int finishSeatedRows(const QString& where, const db::Params& key);
    // Those rows and the party's WaitList or Reservation row "Done", in one transaction; false, with
    // nothing written, when none was seated any more.
    bool finishParty(const TablePartyRow& party, const QString& where, const db::Params& key);
    void finishListRow(const TablePartyRow& party);
    void moveOpenOrders(const QString& fromTableCode, const QString& toTableCode);
    QString seatedTableCodeWhere(const QString& where, int value);

    db::Connection& m_connection;
    core::ServerClock& m_clock;
    QDate m_businessDay;
};

} // namespace floorplan
