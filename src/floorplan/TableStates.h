#pragma once

#include "core/ServerClock.h"
#include "data/DiningRoom.h"
#include "data/Orders.h"
#include "data/TableItems.h"
#include "db/Connection.h"
#include "floorplan/DiningTableLayout.h"
#include "tables/ShownParty.h"

#include <QDate>
#include <QHash>
#include <optional>
#include <vector>

namespace floorplan {

// What one refresh of the floor plan reads once and then looks every table up in.
struct FloorSnapshot {
    QHash<int, data::StationRow> stations;                    // by "Number"
    QHash<QString, std::vector<data::SeatedPartyRow>> seated; // every seated row of each table, in order
    QHash<QString, data::OpenOrderRow> openOrders; // the first open order of the business day of each table
    // The tables holding a hold whose start the local clock had reached at `readAt`, with the first start.
    QHash<QString, QDateTime> firstHoldBegun;
    QDateTime readAt; // the local clock the holds were looked at by
};

// Everything a dining table shows of its state.
struct DiningTableState {
    DiningTableStatus status = dtsClosed;
    int fillColor = 0xFFFFFF;
    QString serverName;
    bool outsideStation = false;
    QDateTime seatedTime; // null when nobody is seated
    int customersSeated = 0;
    QString customerName;     // of the first seated row
    tables::ShownParty party; // every seated row
};

// What a tap checks the picture against: where a table stands, its state and who is seated there.
struct TableOccupancy {
    int room = 0;
    DiningTableStatus status = dtsClosed;
    tables::ShownParty party;
    QDateTime firstHoldBegun; // the start of its first begun hold; null when none has begun
};

// The state of one table: the colour and server of its station, a seated party (whose open order names the
// server actually serving it), else open or closed by "Available", and held once a hold has begun. A seated
// party always wins over holds.
DiningTableState ComputeDiningTableState(const data::DiningTableRow& table, const FloorSnapshot& snapshot);

// Reads what the floor plan shows, on the business day of the screen.
class TableStates {
public:
    TableStates(db::Connection& connection, core::ServerClock& clock, const QDate& businessDay)
        : m_connection(connection), m_clock(clock), m_businessDay(businessDay) {}

    FloorSnapshot ReadSnapshot();

    // Every object of the room, in code order.
    std::vector<data::DiningTableRow> ReadRoomObjects(int roomNumber);
    // The dining tables of the room, in code order.
    std::vector<data::DiningTableRow> ReadRoomDiningTables(int roomNumber);
    std::optional<data::DiningTableRow> ReadDiningTable(const QString& code);
    // The room, state and seated rows of one table as a refresh would draw them now; nothing when the table
    // is gone.
    std::optional<TableOccupancy> ReadOccupancy(const QString& code);

    // The seated rows of the combined parties on the page of the layout position, by group and row number.
    std::vector<data::GroupedTable> ReadGroupedTables(int layoutPosition);

    // A table whose hold has begun is no longer available: writes "Available" false on those still open,
    // unless a party has been seated at one since it was read.
    void CloseHeldTables(const QStringList& codes);

private:
    db::Connection& m_connection;
    core::ServerClock& m_clock;
    QDate m_businessDay;
};

} // namespace floorplan
