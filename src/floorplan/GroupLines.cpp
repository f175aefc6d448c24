/*
 * Builds the connecting lines for one party's tables. Only rows that sit next to each other in
 * `tables` with an equal tableGroup are joined, so the caller's order decides which tables
 * connect.
 */
#include "floorplan/GroupLines.h"

#include <cstdlib>

namespace floorplan {

std::vector<GroupLine> ConnectSamePartyTables(const std::vector<data::GroupedTable>& tables) {
    std::vector<GroupLine> lines;
    for (size_t i = 1; i < tables.size(); ++i) {
        if (tables[i].tableGroup != tables[i - 1].tableGroup)
            continue;
        const QPoint a = tables[i - 1].centre;
        const QPoint b = tables[i].centre;
        GroupLine line;
        // For example, centres (50,80) and (20,30) give x 10, y 20, width 50 and height 70. That
        // leaves the 10-pixel margin on every side of the two centres.
        line.bounds = QRect(std::min(a.x(), b.x()) - 10, std::min(a.y(), b.y()) - 10,
                            std::abs(a.x() - b.x()) + 20, std::abs(a.y() - b.y()) + 20);
        // One point left of and below the other rises to the right.
        const bool rises = (a.x() > b.x() && a.y() < b.y()) || (a.x() < b.x() && a.y() > b.y());
        // When the two centres share an x or a y, `rises` is false, so the line counts as Down.
        line.slope = rises ? GroupLineSlope::Up : GroupLineSlope::Down;
        lines.push_back(line);
    }
    return lines;
}

} // namespace floorplan
