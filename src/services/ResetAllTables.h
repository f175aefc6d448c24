#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

namespace services {

// Ends the day on the floor: every seated party finishes at the server's time, seated wait-list and
// reservation parties are done, and the holds of the floor plan's tables whose time has come are deleted.
// Closed tables stay closed, and the other statuses stay as they are. All of it or, when anything fails,
// nothing: a party another station seats or finishes meanwhile is left whole or fails the reset.
void ResetAllTables(db::Connection& connection, core::ServerClock& clock);

} // namespace services
