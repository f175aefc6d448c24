#pragma once

#include "db/Connection.h"

#include <QString>

namespace floorplan {

// The options of the wait list, the reservation planner and the turn statistics that a manager sets, with
// what the options dialog offers for each one that is not set.
struct WaitAndResOptionValues {
    int reservationTimeInterval = 30; // minutes
    int reservationsPerInterval = 6;
    int reservationRed = 15;         // minutes
    int reservationYellow = 10;      // minutes
    int waitWarningThreshold = 5;    // minutes
    int turnoverTimeTables = 10;     // last parties of the average turn
    bool makeTableAvailable = false; // when all orders are paid
};

// The stored options; an integer option that is missing, 0 or not a number takes the value above.
WaitAndResOptionValues LoadWaitAndResOptions(db::Connection& connection);

// Why the values cannot be stored, in the words the user is shown; empty when they can.
QString WaitAndResOptionsProblem(const WaitAndResOptionValues& values);

// Stores every value, all or none.
void SaveWaitAndResOptions(db::Connection& connection, const WaitAndResOptionValues& values);

} // namespace floorplan
