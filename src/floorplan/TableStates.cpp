/*
 * Reads the floor plan's state from the database and turns it into what each table shows.
 * ReadSnapshot gathers stations, seated rows, begun holds and open orders once per refresh.
 * ComputeDiningTableState then looks a single table up in that snapshot without reading anything
 * more. ReadOccupancy builds a narrower snapshot for one table, so a tap can be checked against
 * it. CloseHeldTables writes tables closed inside a single transaction.
 */
#include "floorplan/TableStates.h"

#include "db/Transaction.h"

namespace floorplan {

DiningTableState ComputeDiningTableState(const data::DiningTableRow& table, const FloorSnapshot& snapshot) {
    DiningTableState state;
    QString stationServerCode;
    // When the table's station is not in the snapshot, the defaults stay: a white fill, no server
    // name and an empty station server code.
    if (const auto station = snapshot.stations.constFind(table.serverStation);
        station != snapshot.stations.cend()) {
        state.fillColor = station->color;
        state.serverName = station->serverName;
        stationServerCode = station->serverCode;
    }

    if (const auto rows = snapshot.seated.constFind(table.code); rows != snapshot.seated.cend()) {
        // front() is safe, because takeFloorItems only creates a table's entry by pushing a row
        // into it.
        const data::SeatedPartyRow& party = rows->front();
        state.status = dtsSeated;
        state.seatedTime = party.startTime;
        state.customersSeated = party.partySize;
        state.customerName = party.customerName;
        for (const data::SeatedPartyRow& row : *rows)
            state.party.rows.push_back({row.number, row.tableGroup});
        if (const auto order = snapshot.openOrders.constFind(table.code);
            order != snapshot.openOrders.cend()) {
            state.serverName =
                order->serverNickname.isEmpty() ? order->serverFirstName : order->serverNickname;
            // When no station was found, stationServerCode is empty, so any order with a non-empty
            // server counts as outside the station.
            state.outsideStation = order->server != stationServerCode;
        }
        // Returning here makes a seated party win over any hold on the same table.
        return state;
    }

    state.status = table.available ? dtsOpen : dtsClosed;
    if (snapshot.firstHoldBegun.contains(table.code))
        state.status = dtsHold;
    return state;
}

namespace {

// The seated rows of each table, and the tables whose hold had begun at readAt.
void takeFloorItems(FloorSnapshot& snapshot, data::FloorItems items, const QDateTime& readAt) {
    // Rows keep the order of items.seated within each table's vector. items is taken by value, so
    // moving out of it is allowed.
    for (data::SeatedPartyRow& p : items.seated)
        snapshot.seated[p.tableCode].push_back(std::move(p));
    snapshot.firstHoldBegun = std::move(items.firstHoldBegun);
    snapshot.readAt = readAt;
}

} // namespace

FloorSnapshot TableStates::ReadSnapshot() {
    FloorSnapshot snapshot;
    for (const data::StationRow& s : data::DiningRoom(m_connection).stations())
        snapshot.stations.insert(s.number, s);
    // A hold begins by this workstation's clock.
    const QDateTime now = m_clock.localNow();
    // The same now is used both to judge the holds and as readAt, so the two agree.
    takeFloorItems(snapshot, data::TableItems(m_connection).floorItems(now), now);
    for (const data::OpenOrderRow& o : data::Orders(m_connection).openOrdersWithServers(m_businessDay))
        if (!snapshot.openOrders.contains(o.tableCode))
            snapshot.openOrders.insert(o.tableCode, o);
    return snapshot;
}

std::vector<data::DiningTableRow> TableStates::ReadRoomObjects(int roomNumber) {
    return data::DiningRoom(m_connection).roomObjects(roomNumber);
}

std::vector<data::DiningTableRow> TableStates::ReadRoomDiningTables(int roomNumber) {
    return data::DiningRoom(m_connection).roomDiningTables(roomNumber);
}

std::optional<data::DiningTableRow> TableStates::ReadDiningTable(const QString& code) {
    return data::DiningRoom(m_connection).diningTable(code);
}

std::optional<TableOccupancy> TableStates::ReadOccupancy(const QString& code) {
    const std::optional<data::DiningTableRow> table = ReadDiningTable(code);
    if (!table)
        return std::nullopt;
    // Stations and orders colour a table and name its server; neither changes who may sit there.
    FloorSnapshot snapshot;
    const QDateTime now = m_clock.localNow();
    takeFloorItems(snapshot, data::TableItems(m_connection).floorItemsAt(code, now), now);
    const DiningTableState state = ComputeDiningTableState(*table, snapshot);
    // QHash::value gives a null QDateTime when the table has no begun hold.
    return TableOccupancy{table->room, state.status, state.party, snapshot.firstHoldBegun.value(code)};
}

std::vector<data::GroupedTable> TableStates::ReadGroupedTables(int layoutPosition) {
    return data::TableItems(m_connection).groupedTables(layoutPosition);
}

void TableStates::CloseHeldTables(const QStringList& codes) {
    // An empty list returns before any transaction is opened.
    if (codes.isEmpty())
        return;
    db::Transaction transaction(m_connection);
    data::DiningRoom room(m_connection);
    // Locked first, as seating locks it, so that a party seated meanwhile is seen and keeps its table open.
    for (const QString& code : codes) {
        room.lockTable(code);
        room.closeIfOpenAndEmpty(code);
    }
    // A single commit covers every table in codes.
    transaction.commit();
}

} // namespace floorplan
