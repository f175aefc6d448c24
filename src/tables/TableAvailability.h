#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

// Opening and closing dining tables, and the holds whose time has passed.
namespace tables {

// Deletes the table's holds that began before the server's present time.
void DeletePastHolds(db::Connection& connection, core::ServerClock& clock, const QString& tableCode);

// "Available" becomes true, then the table's past holds go.
void OpenDiningTable(db::Connection& connection, core::ServerClock& clock, const QString& tableCode);
// "Available" becomes false, then the table's past holds go. Runs on the table as it is once locked (as
// seating locks it): false, with nothing written, when a party has been seated at it meanwhile.
bool CloseDiningTable(db::Connection& connection, core::ServerClock& clock, const QString& tableCode);

// Told when a table to be closed turns out to seat a party.
QString TableNotClosedMessage();

} // namespace tables
