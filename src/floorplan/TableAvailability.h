#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

// Opening and closing dining tables, and the holds whose time has passed.
namespace floorplan {

// Deletes the table's holds that began before the server's present time.
void DeletePastHolds(db::Connection& connection, core::ServerClock& clock, const QString& tableCode);

// "Available" becomes true (open) or false (closed), then the table's past holds go.
void OpenDiningTable(db::Connection& connection, core::ServerClock& clock, const QString& tableCode);
void CloseDiningTable(db::Connection& connection, core::ServerClock& clock, const QString& tableCode);

} // namespace floorplan
