#pragma once

#include <functional>

namespace floorplan {

// Runs a step of a tap or a table dialog that reads or writes the rows. A database error ends the step
// with the station's own message (a conflict with another station in its words), the step's transaction
// having rolled back whole; false then.
bool TryTableAction(const std::function<void()>& step);

} // namespace floorplan
