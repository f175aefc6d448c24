/*
 * Opens or closes a dining table by setting its "Available" flag through data::DiningRoom, then
 * deletes the table's holds that began before the server's current time. The flag change and the
 * hold cleanup run in one transaction. DeletePastHolds can also be called on its own.
 */
#include "floorplan/TableAvailability.h"

#include "data/DiningRoom.h"
#include "data/TableItems.h"
#include "db/Transaction.h"

namespace floorplan {
namespace {

// The flag write and the hold deletion commit together, or not at all if either throws before the
// commit.
void setAvailable(db::Connection& connection, core::ServerClock& clock, const QString& tableCode,
                  bool available) {
    db::Transaction transaction(connection);
    data::DiningRoom(connection).setAvailable(tableCode, available);
    DeletePastHolds(connection, clock, tableCode);
    transaction.commit();
}

} // namespace

void DeletePastHolds(db::Connection& connection, core::ServerClock& clock, const QString& tableCode) {
    data::TableItems(connection).deletePastHolds(tableCode, clock.serverNow());
}

void OpenDiningTable(db::Connection& connection, core::ServerClock& clock, const QString& tableCode) {
    setAvailable(connection, clock, tableCode, true);
}

void CloseDiningTable(db::Connection& connection, core::ServerClock& clock, const QString& tableCode) {
    setAvailable(connection, clock, tableCode, false);
}

} // namespace floorplan
