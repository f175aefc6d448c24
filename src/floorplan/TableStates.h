#pragma once

#include "core/ServerClock.h"
#include "db/Query.h"
#include "floorplan/DiningTableLayout.h"
#include "floorplan/FloorPlanRows.h"
#include "floorplan/GroupLines.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

namespace floorplan {

// What one refresh of the floor plan reads once and then looks every table up in.
struct FloorSnapshot {
    QHash<int, StationRow> stations;         // by "Number"
    QHash<QString, SeatedPartyRow> seated;   // the first seated row of each table
    QHash<QString, OpenOrderRow> openOrders; // the first open order of the business day of each table
    QSet<QString> tablesWithBegunHold;       // tables holding a hold whose start the local clock has reached
};

// Everything a dining table shows of its state.
struct DiningTableState {
    TDiningTableStatus status = dtsClosed;
    int fillColor = 0xFFFFFF;
    QString serverName;
    bool outsideStation = false;
    QDateTime seatedTime; // null when nobody is seated
    int customersSeated = 0;
    QString customerName;
};

// The state of one table: the colour and server of its station, a seated party (whose open order names the
// server actually serving it), else open or closed by "Available", and held once a hold has begun. A seated
// party always wins over holds.
DiningTableState ComputeDiningTableState(const DiningTableRow& table, const FloorSnapshot& snapshot);

// Reads what the floor plan shows, on the business day of the screen.
class TableStates {
public:
    TableStates(db::Connection& connection, core::ServerClock& clock, const QDate& businessDay)
        : m_connection(connection), m_clock(clock), m_businessDay(businessDay) {}

    FloorSnapshot ReadSnapshot();

    // Every object of the room, in code order.
    std::vector<DiningTableRow> ReadRoomObjects(int roomNumber);
    // The dining tables of the room, in code order.
    std::vector<DiningTableRow> ReadRoomDiningTables(int roomNumber);
    std::optional<DiningTableRow> ReadDiningTable(const QString& code);

    // The seated rows of the combined parties on the page of the layout position, by group and row number.
    std::vector<GroupedTable> ReadGroupedTables(int layoutPosition);

    // A table whose hold has begun is no longer available: writes "Available" false on those still open.
    void CloseHeldTables(const QStringList& codes);

private:
    std::vector<DiningTableRow> readTables(const QString& where, const db::Params& params);

    db::Connection& m_connection;
    core::ServerClock& m_clock;
    QDate m_businessDay;
};

} // namespace floorplan
