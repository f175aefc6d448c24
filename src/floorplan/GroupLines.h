#pragma once

#include "data/TableItems.h"

#include <QRect>
#include <vector>

// The lines that join the tables of a combined party on a room page.
namespace floorplan {

enum class GroupLineSlope { Down, Up }; // Down: top-left to bottom-right; Up: bottom-left to top-right

// A line from one table's centre to the next, drawn in bounds that reach 10 pixels beyond both centres.
struct GroupLine {
    QRect bounds;
    GroupLineSlope slope = GroupLineSlope::Down;
    bool operator==(const GroupLine&) const = default;
};

// Each two rows in a row of the same group are joined by one line; a row alone in its group gets none.
std::vector<GroupLine> ConnectSamePartyTables(const std::vector<data::GroupedTable>& tables);

} // namespace floorplan
