/*
 * Table-driven checks of two colour rules that need no database. WaitListCellLook takes a column,
 * a wait-list row, whether the row is highlighted and a threshold in minutes, and returns a cell
 * look. ReservationRowLook takes a reservation row, the current time and two minute options, and
 * returns a look or nothing.
 */
#include "floorplan/PartyColors.h"
#include "support/FloorPlanFixture.h"

#include <gtest/gtest.h>

using namespace floorplan;
using floorplantest::at;

namespace {

TEST(PartyColors, WaitListCells) {
    // The lambda takes status, minutes, estimate in that order, but the row takes the estimate
    // before the minutes.
    const auto party = [](const QString& status, int minutes, int estimate) {
        return data::WaitingPartyRow{1, QStringLiteral("Lee"), 2, estimate, minutes, status, {}};
    };
    // Only grey sets both trailing flags; the name and size looks set just the first.
    const ui::CellLook white{0xFFFFFF, 0x000000, false, false};
    const ui::CellLook whiteBold{0xFFFFFF, 0x000000, true, false};
    const ui::CellLook yellow{0x00FFFF, 0x000000, false, false};
    const ui::CellLook red{0x0000FF, 0xFFFFFF, false, false};
    const ui::CellLook grey{0xE0E0E0, 0x000000, true, true};
    const ui::CellLook navy{0x800000, 0xFFFFFF, true, false};
    // On the time column, a waiting party turns yellow once its minutes reach estimate minus
    // threshold, and red once they reach the estimate. With estimate 20 and threshold 5, 14
    // minutes is white, 15 yellow and 20 red. Highlighting changes only the name cell. A party not
    // yet arrived is grey unless its time is yellow or red, and those colours keep grey's flags.
    struct Case {
        const char* what;
        data::WaitListColumn column;
        data::WaitingPartyRow row;
        bool highlighted;
        // When the threshold exceeds the estimate, the yellow point falls below zero. So 0 minutes
        // against estimate 3 and threshold 5 is already yellow, but not yet red.
        int threshold;
        ui::CellLook look;
    } cases[] = {
        {"name", data::wlcCustomerName, party(data::status::kWaiting, 0, 20), false, 5, whiteBold},
        {"highlighted name", data::wlcCustomerName, party(data::status::kWaiting, 0, 20), true, 5, navy},
        {"size", data::wlcPartySize, party(data::status::kWaiting, 2, 20), false, 5, whiteBold},
        {"highlighted size", data::wlcPartySize, party(data::status::kWaiting, 0, 20), true, 5, whiteBold},
        {"not arrived name", data::wlcCustomerName, party(data::status::kNotYetArrived, 0, 20), false, 5,
         grey},
        {"not arrived, highlighted", data::wlcCustomerName, party(data::status::kNotYetArrived, 0, 20), true,
         5, navy},
        {"not arrived size", data::wlcPartySize, party(data::status::kNotYetArrived, 0, 20), true, 5, grey},
        {"not arrived time", data::wlcTimeWaiting, party(data::status::kNotYetArrived, 2, 20), false, 5,
         grey},
        {"time early", data::wlcTimeWaiting, party(data::status::kWaiting, 14, 20), false, 5, white},
        {"time early, short estimate", data::wlcTimeWaiting, party(data::status::kWaiting, 4, 10), false, 5,
         white},
        {"time yellow", data::wlcTimeWaiting, party(data::status::kWaiting, 15, 20), false, 5, yellow},
        {"time still yellow", data::wlcTimeWaiting, party(data::status::kWaiting, 9, 10), false, 5, yellow},
        {"time red", data::wlcTimeWaiting, party(data::status::kWaiting, 20, 20), false, 5, red},
        {"time long past", data::wlcTimeWaiting, party(data::status::kWaiting, 45, 10), false, 5, red},
        {"no estimate: red at once", data::wlcTimeWaiting, party(data::status::kWaiting, 0, 0), false, 5,
         red},
        {"threshold over the estimate", data::wlcTimeWaiting, party(data::status::kWaiting, 0, 3), false, 5,
         yellow},
        {"threshold over a longer estimate", data::wlcTimeWaiting, party(data::status::kWaiting, 0, 10),
         false, 12, yellow},
        {"not arrived, yellow over grey",
         data::wlcTimeWaiting,
         party(data::status::kNotYetArrived, 16, 20),
         false,
         5,
         {0x00FFFF, 0x000000, true, true}},
        {"not arrived, red over grey",
         data::wlcTimeWaiting,
         party(data::status::kNotYetArrived, 21, 20),
         false,
         5,
         {0x0000FF, 0xFFFFFF, true, true}},
    };
    // Each failure names its case.
    for (const Case& c : cases)
        EXPECT_EQ(WaitListCellLook(c.column, c.row, c.highlighted, c.threshold), c.look) << c.what;
}

// At 19:30 with options 5 and 10, a party checked in 4 minutes ago is green, 5 minutes ago yellow,
// 10 minutes ago red, and one with no check-in time red. A party not yet arrived gets a fixed
// look, and a confirmed one gets none.
TEST(PartyColors, ReservationRows) {
    const QDateTime now = at(19, 30);
    const auto reservation = [](const char* status, QDateTime checkIn) {
        return data::ReservationToSeatRow{
            1, at(19, 0), QStringLiteral("Ito"), 2, QString::fromLatin1(status), checkIn};
    };
    // Looks built from two values leave the remaining fields at their defaults.
    const ui::CellLook green{0x008000, 0xFFFFFF}, yellow{0x00FFFF, 0x000000}, red{0x0000FF, 0xFFFFFF};
    EXPECT_EQ(ReservationRowLook(reservation("Not Yet Arrived", {}), now, 5, 10),
              (ui::CellLook{0xE5E5E5, 0}));
    EXPECT_EQ(ReservationRowLook(reservation("Waiting", at(19, 26)), now, 5, 10), green);
    EXPECT_EQ(ReservationRowLook(reservation("Waiting", at(19, 25)), now, 5, 10), yellow);
    EXPECT_EQ(ReservationRowLook(reservation("Waiting", at(19, 20)), now, 5, 10), red);
    EXPECT_EQ(ReservationRowLook(reservation("Waiting", {}), now, 5, 10), red);
    // Options left unset count as no minutes at all.
    EXPECT_EQ(ReservationRowLook(reservation("Waiting", at(19, 30)), now, 0, 0), red);
    EXPECT_EQ(ReservationRowLook(reservation("Confirmed", {}), now, 5, 10), std::nullopt);
}

} // namespace
