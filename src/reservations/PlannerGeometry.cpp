/*
 * Maps points on the planner to cells and items, chooses what a mouse release or a tap on a
 * reservation opens, and keeps pop-ups inside the planner. Every lookup works from the grid's
 * scroll state and is gated by the same bounds check.
 */
#include "reservations/PlannerGeometry.h"

#include "data/PartyStatus.h"

#include <QRect>

namespace reservations {
namespace {

// Points at exactly kSidebarWidth still count as the time column, and the scrolled-out pixels are
// added back before comparing against the full content width.
bool WithinSlotsAndRows(const PlannerGrid& grid, const QPoint& at) {
    return at.x() > kSidebarWidth && at.x() + grid.scrolledX < ContentWidth(grid.positions) && at.y() >= 0 &&
           at.y() < (grid.rowCount - grid.topRow) * kRowHeight;
}

} // namespace

int ContentWidth(int positions) {
    return kSidebarWidth + positions * kPositionWidth;
}

std::optional<PlannerCell> CellAt(const PlannerGrid& grid, const QPoint& at) {
    if (!WithinSlotsAndRows(grid, at))
        return std::nullopt;
    // With scrolledX 0 and topRow 2, the point (200, 100) gives position (200-60)/98 = 1 and row 2
    // + 100/45 = 4.
    return PlannerCell{(at.x() + grid.scrolledX - kSidebarWidth) / kPositionWidth,
                       grid.topRow + at.y() / kRowHeight};
}

QRect ItemRect(const PlannerItem& item, const PlannerGrid& grid) {
    // Items that start above topRow get a negative y, and a scrolled grid shifts x left.
    return {kSidebarWidth + item.slot * kPositionWidth - grid.scrolledX,
            (item.rows.begin - grid.topRow) * kRowHeight, kPositionWidth,
            (item.rows.end - item.rows.begin) * kRowHeight};
}

int ItemAt(const std::vector<PlannerItem>& items, const PlannerGrid& grid, const QPoint& at) {
    if (!WithinSlotsAndRows(grid, at))
        return -1;
    // The search runs backwards so that the item drawn last, which lies on top, wins; items whose
    // slot is beyond the grid's positions are skipped.
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
        if (items[i].slot < grid.positions && ItemRect(items[i], grid).contains(at))
            return i;
    return -1;
}

TapRoad RoadOf(const PlannerGrid& grid, const PlannerRelease& release) {
    if (!release.leftButton || !WithinSlotsAndRows(grid, release.at))
        return TapRoad::Nothing;
    // An item is checked before a cell, so a press on an item never starts a new reservation.
    if (release.pressedItem)
        return TapRoad::Reservations;
    if (release.pressedCell)
        return TapRoad::NewReservation;
    return TapRoad::RefreshOnly;
}

ReservationRoad RoadOf(const QString& status, bool pickedFromList) {
    // "Seated" is tested first, so even a reservation picked from the list goes to LocateParty.
    if (status == data::status::kSeated)
        return ReservationRoad::LocateParty;
    if (pickedFromList || status == data::status::kWaiting || status == data::status::kNotYetArrived)
        return ReservationRoad::ActionMenu;
    return ReservationRoad::Nothing;
}

QPoint PlacePopup(const QPoint& at, const QSize& planner, const PopupRoom& room) {
    QPoint placed = at;
    // With kActionMenuRoom on a planner 600 high, a tap at y 400 needs 650, so y becomes 600-260 =
    // 340.
    if (planner.height() < at.y() + room.below)
        placed.setY(planner.height() - room.upFromBottom);
    if (planner.width() < at.x() + room.right)
        placed.setX(planner.width() - room.leftFromRight);
    return placed;
}

} // namespace reservations
