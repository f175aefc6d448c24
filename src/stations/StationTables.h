#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

#include <QDate>

namespace stations {

// What opening or closing every table of a station did.
struct StationTablesCount {
    int changed = 0; // opened or closed
    int unpaid = 0;  // left as they were: an open order of the business day
    int skipped = 0; // left as they were: another station changed them at the same moment
};

// Opens (open) or closes every table of the station. Each table runs in a transaction of its own: unless an
// order of the business day is open at it, its seated parties leave it (as making the table available does)
// and it opens or closes; its holds that have begun are deleted either way. A table that has left the station
// meanwhile, or that another station is changing at the same moment, is left as it was and counted as
// skipped. Last, the holds that have begun are deleted on every other table of the floor as well.
StationTablesCount OpenOrCloseStationTables(db::Connection& connection, core::ServerClock& clock,
                                            const QDate& businessDay, int stationNumber, bool open);

// "3 tables were closed.", a line for the unpaid ones and one for the skipped ones when there are any.
QString StationTablesMessage(const StationTablesCount& count, bool open);

} // namespace stations
