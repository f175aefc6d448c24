/*
 * Opens and closes dining tables, each in its own transaction, and deletes a table's holds that
 * began before the server's present time whenever its availability changes. CloseDiningTable takes
 * the same table lock seating takes, so it sees a party seated first and refuses.
 */
#include "tables/TableAvailability.h"

#include "data/DiningRoom.h"
#include "data/TableItems.h"
#include "db/Transaction.h"

namespace tables {

void DeletePastHolds(db::Connection& connection, core::ServerClock& clock, const QString& tableCode) {
    data::TableItems(connection).deletePastHolds(tableCode, clock.serverNow());
}

void OpenDiningTable(db::Connection& connection, core::ServerClock& clock, const QString& tableCode) {
    db::Transaction transaction(connection);
    data::DiningRoom(connection).setAvailable(tableCode, true);
    DeletePastHolds(connection, clock, tableCode);
    transaction.commit();
}

bool CloseDiningTable(db::Connection& connection, core::ServerClock& clock, const QString& tableCode) {
    db::Transaction transaction(connection);
    data::DiningRoom room(connection);
    // The lock's result is not used: it only orders this close against seatings of the same table.
    room.lockTable(tableCode);
    if (data::TableItems(connection).anySeatedAt(tableCode))
        return false;
    room.setAvailable(tableCode, false);
    DeletePastHolds(connection, clock, tableCode);
    transaction.commit();
    return true;
}

QString TableNotClosedMessage() {
    return QStringLiteral("This table cannot be closed, because another station has seated a party at it.");
}

} // namespace tables
