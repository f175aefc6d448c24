#pragma once

#include "reservations/PlannerItems.h"

#include <QPoint>
#include <QSize>
#include <optional>
#include <vector>

// Where things are on the planner and what a tap there means. Points are in the planner's grid: x from its
// left edge (the time column included), y from the top of the first row shown. The time column stays put;
// the slots scroll beneath it when they do not all fit.
namespace reservations {

inline constexpr int kSidebarWidth = 60;  // the time column
inline constexpr int kPositionWidth = 98; // one slot's column
inline constexpr int kRowHeight = 45;
inline constexpr int kHeaderHeight = 15; // the slot numbers above the grid

// The day's grid as it is scrolled.
struct PlannerGrid {
    int positions = 4;
    int rowCount = 24;
    int topRow = 0;
    int scrolledX = 0; // pixels of the slots scrolled out of sight to the left
};

// The width of the time column and every slot side by side.
int ContentWidth(int positions);

// A cell: a slot at a row of the day.
struct PlannerCell {
    int position = 0;
    int row = 0;
    bool operator==(const PlannerCell&) const = default;
};

// The cell under the point; nothing on the time column, right of the last slot or below the day's last row.
std::optional<PlannerCell> CellAt(const PlannerGrid& grid, const QPoint& at);

// The item under the point: the last of the items drawn there, as it lies on top; -1 for none.
int ItemAt(const std::vector<PlannerItem>& items, const PlannerGrid& grid, const QPoint& at);

// Where an item lies on the grid.
QRect ItemRect(const PlannerItem& item, const PlannerGrid& grid);

// A release of the mouse on the grid, with what its press was on.
struct PlannerRelease {
    QPoint at;
    bool leftButton = true;
    std::optional<PlannerCell> pressedCell; // an empty cell
    std::optional<PlannerItem> pressedItem; // an item
};

enum class TapRoad {
    Nothing,        // outside the slots and rows, or not the left button
    NewReservation, // an empty cell: a new reservation there
    Reservations,   // an item: the reservations under it
    RefreshOnly     // within the slots and rows, but on nothing
};
TapRoad RoadOf(const PlannerGrid& grid, const PlannerRelease& release);

// What a tap on one of the reservations under an item opens, by its status: the action menu, the prompt to
// show where it sits, or nothing. A reservation picked from the list of several opens the menu whatever its
// status but "Seated".
enum class ReservationRoad { ActionMenu, LocateParty, Nothing };
ReservationRoad RoadOf(const QString& status, bool pickedFromList);

// The room a pop-up needs below and right of the tap, and where it goes when the planner has less.
struct PopupRoom {
    int below;
    int upFromBottom;
    int right;
    int leftFromRight;
};
inline constexpr PopupRoom kActionMenuRoom{250, 260, 383, 413};
inline constexpr PopupRoom kLocatePartyRoom{204, 214, 281, 311};
inline constexpr PopupRoom kPickListRoom{353, 363, 333, 363};
QPoint PlacePopup(const QPoint& at, const QSize& planner, const PopupRoom& room);

} // namespace reservations
