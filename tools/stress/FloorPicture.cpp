/*
 * Builds what a station sees before it acts. One floor snapshot is read, and each table of the
 * room gets its computed state. A table is marked as having an open order when the order is at its
 * own code, or at the lead table of a group that its shown party belongs to. Tables found in hold
 * while still available are closed after the pass. Then the waiting parties and the reservations
 * to seat are read.
 */
#include "FloorPicture.h"

#include "floorplan/TableStates.h"

#include <QSet>

namespace stress {

std::vector<PictureTable> FloorPicture::tablesIn(floorplan::DiningTableStatus status) const {
    std::vector<PictureTable> found;
    for (const PictureTable& table : tables)
        if (table.status == status)
            found.push_back(table);
    return found;
}

std::vector<PictureTable> FloorPicture::seatedWithoutOrder() const {
    std::vector<PictureTable> found;
    for (const PictureTable& table : tables)
        if (table.status == floorplan::dtsSeated && !table.openOrder)
            found.push_back(table);
    return found;
}

FloorPicture ReadFloorPicture(db::Connection& connection, core::ServerClock& clock, const QDate& businessDay,
                              int roomNumber) {
    FloorPicture picture;
    floorplan::TableStates states(connection, clock, businessDay);
    const floorplan::FloorSnapshot snapshot = states.ReadSnapshot();
    // A combined party's order is at its lead table: the party eats at every table of its group.
    QSet<int> groupsWithOrder;
    for (auto order = snapshot.openOrders.cbegin(); order != snapshot.openOrders.cend(); ++order)
        for (const data::SeatedPartyRow& party : snapshot.seated.value(order.key()))
            groupsWithOrder.insert(party.tableGroup);
    // Group 0 is left out: otherwise an order at a table whose party has group 0 would mark every
    // table that shows a group-0 row.
    groupsWithOrder.remove(0);
    QStringList held;
    for (const data::DiningTableRow& row : states.ReadRoomDiningTables(roomNumber)) {
        const floorplan::DiningTableState state = floorplan::ComputeDiningTableState(row, snapshot);
        bool openOrder = snapshot.openOrders.contains(row.code);
        for (const tables::ShownRow& shown : state.party.rows)
            openOrder = openOrder || groupsWithOrder.contains(shown.group);
        picture.tables.push_back({row.code, state.status, openOrder, state.party, row.room, snapshot.readAt});
        if (state.status == floorplan::dtsHold && row.available)
            held << row.code;
    }
    states.CloseHeldTables(held);
    picture.waiting = data::WaitList(connection, clock).waitingParties();
    // Reservations are read for the server clock's date, not for `businessDay`.
    picture.reservations = data::Reservations(connection).toSeat(clock.serverNow().date());
    return picture;
}

} // namespace stress
