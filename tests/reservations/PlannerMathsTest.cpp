/*
 * Checks the planner's arithmetic with table-driven cases and no database. The cases cover which
 * row of a day a time falls in for each interval length and which rows a reservation item covers.
 * They cover how an item's text and colours follow its status and waiting time, and which cell or
 * item lies under a screen point. They also cover what a mouse release or a tapped reservation
 * leads to, and where a pop-up is moved so it fits inside the planner. All times come from the
 * fixture's At and kToday.
 */
#include "reservations/PlannerGeometry.h"
#include "reservations/PlannerItems.h"
#include "reservations/PlannerRows.h"
#include "support/QtPrinters.h"
#include "support/ReservationFixture.h"

#include <gtest/gtest.h>

using namespace reservations;
using reservationtest::At;
using reservationtest::kToday;

namespace {

// Each case is traced as minutes since midnight divided by the interval, rounded down. For
// example, 19:40 is 1180 minutes, and 1180 / 50 = 23.6 gives row 23, which starts at 23 × 50 =
// 1150 minutes, or 19:10. An exact multiple such as 8:15 with 45 (495 / 45 = 11) starts its own
// row.
TEST(PlannerRows, RowOfATimeAndTheTimeOfARowForEveryKindOfInterval) {
    struct Case {
        int interval;
        QTime time;
        int row;
        QTime rowStarts;
    } cases[] = {
        {60, QTime(19, 40), 19, QTime(19, 0)},  {60, QTime(0, 0), 0, QTime(0, 0)},
        {30, QTime(19, 40), 39, QTime(19, 30)}, {15, QTime(19, 40), 78, QTime(19, 30)},
        {15, QTime(23, 59), 95, QTime(23, 45)}, {45, QTime(10, 50), 14, QTime(10, 30)},
        {45, QTime(8, 15), 11, QTime(8, 15)},   {50, QTime(19, 40), 23, QTime(19, 10)},
        {50, QTime(23, 59), 28, QTime(23, 20)}, {25, QTime(1, 0), 2, QTime(0, 50)},
        {35, QTime(12, 0), 20, QTime(11, 40)},  {40, QTime(13, 20), 20, QTime(13, 20)},
        {55, QTime(22, 0), 24, QTime(22, 0)},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.interval) + " " + c.time.toString().toStdString();
        EXPECT_EQ(RowOfTime(c.time, c.interval), c.row) << name;
        EXPECT_EQ(TimeOfRow(kToday, c.row, c.interval), core::wallClock(kToday, c.rowStarts)) << name;
        // The row holds the time: it starts at or before it and the next row after it.
        EXPECT_LE(TimeOfRow(kToday, c.row, c.interval).time(), c.time) << name;
        // For interval 50, the row after 23:20 starts at 29 × 50 = 1450 minutes, which is 00:10
        // the next day. This check holds only because TimeOfRow runs past the day's end instead of
        // wrapping back to midnight.
        EXPECT_GT(TimeOfRow(kToday, c.row + 1, c.interval), core::wallClock(kToday, c.time)) << name;
    }
    // The count is rounded up: 1440 / 45 is exactly 32, while 1440 / 50 = 28.8 gives 29, with the
    // last row cut short by midnight.
    EXPECT_EQ(RowCount(60), 24);
    EXPECT_EQ(RowCount(45), 32);
    EXPECT_EQ(RowCount(50), 29);
    // Gives the row one above, held at zero for the first row.
    EXPECT_EQ(TopRowAbove(19), 18);
    EXPECT_EQ(TopRowAbove(0), 0);
}

// An item ends one row past the row of its last minute. With hourly rows, 19:00 to 20:30 has its
// last minute at 20:29 in row 20, so it covers {19, 21}. Ending exactly at 20:00 leaves 19:59 in
// row 19 and gives {19, 20}.
TEST(PlannerRows, AnItemCoversTheRowsFromItsStartToItsLastMinute) {
    struct Case {
        QDateTime start;
        QDateTime end;
        int interval;
        ItemRows rows;
    } cases[] = {
        {At(19, 0), At(20, 30), 60, {19, 21}},   {At(19, 0), At(20, 0), 60, {19, 20}},
        {At(19, 10), At(19, 40), 60, {19, 20}},  // within one row
        {At(19, 0), At(19, 0), 30, {38, 39}},    // no stay still shows a row
        {At(23, 30), At(1, 0, 1), 30, {47, 48}}, // past midnight: to the day's end
        {At(23, 30), At(1, 0, 1), 50, {28, 29}}, // the last row reaches past midnight
        {At(19, 0), QDateTime(), 60, {19, 20}},  // no end
    };
    // The end is clamped to the day's row count. With rows of 50 minutes, 23:30 to 1:00 tomorrow
    // starts at 1410 / 50 = 28 and stops at RowCount(50) = 29.
    for (const Case& c : cases)
        EXPECT_EQ(ItemRowsOf(c.start, c.end, c.interval), c.rows) << c.start.toString().toStdString();

    // The start window runs from the first row's start to one minute before the end row starts.
    // For {19, 21}, 21:00 less a minute is 20:59. Row 48 of 30-minute rows starts at midnight, so
    // that window ends at 23:59.
    const StartWindow window = StartWindowOf(kToday, {19, 21}, 60);
    EXPECT_EQ(window.from, At(19, 0));
    EXPECT_EQ(window.to, At(20, 59));
    EXPECT_EQ(StartWindowOf(kToday, {47, 48}, 30).to, At(23, 59));
}

// Builds a party of four for 19:00 to 20:30 in which only the status, check-in and confirmation
// vary, so the texts and looks below depend on those alone.
data::PlannedReservationRow Reservation(const QString& status, const QDateTime& checkIn = {},
                                        bool confirmed = false) {
    data::PlannedReservationRow r;
    r.customerName = QStringLiteral("Ann Lee");
    r.partySize = 4;
    r.status = status;
    r.startTime = At(19, 0);
    r.endTime = At(20, 30);
    r.checkInTime = checkIn;
    r.confirmed = confirmed;
    return r;
}

// Seated and done parties get a status line and a newline first; the others do not. A confirmed
// party has a mark in place of the leading space before its name.
TEST(PlannerItems, TextsByStatusAndConfirmation) {
    EXPECT_EQ(ItemText(Reservation(data::status::kNotYetArrived)), QStringLiteral(" Ann Lee ( 4 )"));
    EXPECT_EQ(ItemText(Reservation(data::status::kWaiting, {}, true)),
              QStringLiteral("\u00A9 Ann Lee ( 4 )"));
    EXPECT_EQ(ItemText(Reservation(data::status::kSeated, {}, true)),
              QStringLiteral("SEATED\n\u00A9 Ann Lee ( 4 )"));
    EXPECT_EQ(ItemText(Reservation(data::status::kDone)), QStringLiteral("DONE\n Ann Lee ( 4 )"));
}

// The timing starts at the later of the reservation's start and the check-in, and the look changes
// once the yellow and red minute counts (5 and 10) are reached. Checked in at 18:50, the party
// turns yellow at 19:05 and red at 19:10. Checked in late at 19:20, it stays green until 19:25.
TEST(PlannerItems, AWaitingPartyTurnsYellowThenRedFromItsReservationOrItsLateArrival) {
    const ItemLook green{0x008000, 0xFFFFFF};
    const ItemLook yellow{0x00FFFF, 0x000000};
    const ItemLook red{0x0000FF, 0xFFFFFF};
    struct Case {
        QDateTime checkIn;
        QDateTime now;
        ItemLook look;
    } cases[] = {
        // Early: timed from the reservation at 19:00.
        {At(18, 50), At(19, 4).addSecs(59), green},
        {At(18, 50), At(19, 5), yellow},
        {At(18, 50), At(19, 9).addSecs(59), yellow},
        {At(18, 50), At(19, 10), red},
        // Late: timed from the arrival at 19:20.
        {At(19, 20), At(19, 24), green},
        {At(19, 20), At(19, 25), yellow},
        {At(19, 20), At(19, 30), red},
        // No check-in: from the reservation.
        {QDateTime(), At(19, 6), yellow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemLookOf(Reservation(data::status::kWaiting, c.checkIn), c.now, 5, 10), c.look)
            << c.checkIn.toString().toStdString() << " at " << c.now.toString().toStdString();

    // Statuses other than waiting get a fixed look whatever the clock says. 23:00 is past every
    // threshold, and a status the planner does not list still gets a look of its own.
    const QDateTime late = At(23, 0);
    EXPECT_EQ(ItemLookOf(Reservation(data::status::kNotYetArrived), late, 5, 10),
              (ItemLook{0x800000, 0xFFFFFF}));
    EXPECT_EQ(ItemLookOf(Reservation(data::status::kSeated), late, 5, 10), (ItemLook{0x808080, 0xFFFFFF}));
    EXPECT_EQ(ItemLookOf(Reservation(data::status::kDone), late, 5, 10), (ItemLook{0x808080, 0xFFFFFF}));
    EXPECT_EQ(ItemLookOf(Reservation(QStringLiteral("Hold")), late, 5, 10), (ItemLook{0xFF0000, 0xFFFFFF}));
}

// Rows 17 to 23 of a day of hours (the top row 17), four slots; an item in slot 1 from 19:00 to 21:00 under
// another in the same place from 19:00 to 20:00.
class PlannerTapRoutes : public ::testing::Test {
protected:
    // Following the fixture's comment, the grid has four slots, a day of 24 rows, and 17 as the
    // top row on screen, so screen row r stands for grid row 17 + r.
    const PlannerGrid grid{4, 24, 17};
    const std::vector<PlannerItem> items{{1, 1, {19, 21}, QStringLiteral("under"), {}},
                                         {2, 1, {19, 20}, QStringLiteral("on top"), {}}};
    // Returns a point 10 pixels inside the cell, past the time column of kSidebarWidth, so a cell
    // border never decides the result.
    static QPoint InCell(int position, int rowOnScreen) {
        return {kSidebarWidth + position * kPositionWidth + 10, rowOnScreen * kRowHeight + 10};
    }
};

// Screen row 6 under top row 17 is grid row 23, the day's last, so screen row 7 falls outside the
// grid. Both items cover row 19 in slot 1, and the later one in the vector is returned. Row 20 is
// covered only by the first item, whose rows are {19, 21}.
TEST_F(PlannerTapRoutes, CellsAndItemsUnderAPoint) {
    EXPECT_EQ(CellAt(grid, InCell(0, 0)), (PlannerCell{0, 17}));
    EXPECT_EQ(CellAt(grid, InCell(3, 6)), (PlannerCell{3, 23}));
    EXPECT_EQ(CellAt(grid, QPoint(30, 10)), std::nullopt); // the time column
    EXPECT_EQ(CellAt(grid, InCell(4, 0)), std::nullopt);   // right of the last slot
    EXPECT_EQ(CellAt(grid, InCell(0, 7)), std::nullopt);   // below the day's last row
    EXPECT_EQ(ItemAt(items, grid, InCell(1, 2)), 1);       // the one drawn last lies on top
    EXPECT_EQ(ItemAt(items, grid, InCell(1, 3)), 0);
    EXPECT_EQ(ItemAt(items, grid, InCell(2, 2)), -1);
}

// The cell or item recorded at the press chooses the road. A release outside the grid, or with
// another button, leads to nothing even when something was recorded. A left release with nothing
// recorded only refreshes.
TEST_F(PlannerTapRoutes, WhatAReleaseMeans) {
    struct Case {
        QPoint at;
        bool left;
        bool onCell;
        bool onItem;
        TapRoad road;
    } cases[] = {
        {InCell(0, 0), true, true, false, TapRoad::NewReservation},
        {InCell(1, 2), true, false, true, TapRoad::Reservations},
        {InCell(0, 0), true, false, false, TapRoad::RefreshOnly},
        {InCell(0, 0), false, true, false, TapRoad::Nothing},   // another button
        {QPoint(30, 10), true, false, false, TapRoad::Nothing}, // the time column
        {InCell(0, 7), true, true, false, TapRoad::Nothing},    // below the last row
        {InCell(4, 0), true, false, true, TapRoad::Nothing},    // right of the slots
    };
    for (const Case& c : cases) {
        PlannerRelease release{c.at, c.left, std::nullopt, std::nullopt};
        if (c.onCell)
            release.pressedCell = PlannerCell{0, 17};
        if (c.onItem)
            release.pressedItem = items[0];
        EXPECT_EQ(RoadOf(grid, release), c.road) << c.at.x() << "," << c.at.y();
    }
}

// A done reservation opens nothing when tapped directly, but gets the action menu once picked from
// the list. Seated ones locate the party either way.
TEST(PlannerTapRoads, ByStatusAndWhetherPickedFromTheList) {
    struct Case {
        QString status;
        bool picked;
        ReservationRoad road;
    } cases[] = {
        {data::status::kNotYetArrived, false, ReservationRoad::ActionMenu},
        {data::status::kWaiting, false, ReservationRoad::ActionMenu},
        {data::status::kSeated, false, ReservationRoad::LocateParty},
        {data::status::kDone, false, ReservationRoad::Nothing},
        {data::status::kSeated, true, ReservationRoad::LocateParty},
        {data::status::kDone, true, ReservationRoad::ActionMenu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoadOf(c.status, c.picked), c.road) << c.status.toStdString() << " " << c.picked;
}

// A pop-up keeps the tapped point on each axis where it fits, and is otherwise pushed back so its
// far edge meets the planner's edge. At (400, 400) the action menu would end at x 813 and y 660,
// so it moves to (287, 340). The locate prompt fits across from x 400 but not downward, so only y
// moves, to 386.
TEST(PlannerTapRoads, APopUpMovesInWhereThePlannerLacksRoom) {
    const QSize planner(700, 600);
    EXPECT_EQ(PlacePopup(QPoint(100, 100), planner, kActionMenuRoom), QPoint(100, 100));
    EXPECT_EQ(PlacePopup(QPoint(400, 400), planner, kActionMenuRoom), QPoint(700 - 413, 600 - 260));
    EXPECT_EQ(PlacePopup(QPoint(400, 400), planner, kLocatePartyRoom), QPoint(400, 600 - 214));
    EXPECT_EQ(PlacePopup(QPoint(450, 100), planner, kLocatePartyRoom), QPoint(700 - 311, 100));
    EXPECT_EQ(PlacePopup(QPoint(100, 300), planner, kPickListRoom), QPoint(100, 600 - 363));
}

} // namespace
