/*
 * Checks the WaitListGrid widget: the per-column format from WaitListCellType, and the lines a
 * cell shows from WaitListCellLines. With a shown grid it also checks that the columns end at the
 * viewport's right edge, whether or not the touch scroll bar is showing. Party builds a
 * data::WaitingPartyRow with only status, minutes and estimate set.
 */
#include "waitlist/WaitListGrid.h"
#include "support/Snapshots.h"
#include "ui/TouchScrollBars.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace waitlist;

namespace {

data::WaitingPartyRow Party(const QString& status, int minutes, int estimate) {
    data::WaitingPartyRow party;
    party.status = status;
    party.minutesWaiting = minutes;
    party.estimatedWaitTime = estimate;
    return party;
}

TEST(WaitListGrid, TheNameAndSizeAreLargeAndTheSizeCentred) {
    // Name and size use the 16-pixel font and the time the 13-pixel one; of these three, the size
    // is the only one centred.
    const WaitListCellFormat size = WaitListCellType(data::wlcPartySize);
    EXPECT_TRUE(size.Centred);
    EXPECT_EQ(size.FontPixels, 16);
    EXPECT_FALSE(WaitListCellType(data::wlcCustomerName).Centred);
    EXPECT_EQ(WaitListCellType(data::wlcCustomerName).FontPixels, 16);
    EXPECT_EQ(WaitListCellType(data::wlcTimeWaiting).FontPixels, 13);
}

TEST(WaitListGrid, CellsShowTheMinutesOverTheEstimateAndTheSizeOverPartial) {
    data::WaitingPartyRow party = Party(data::status::kWaiting, 12, 20);
    party.partySize = 6;
    party.partialParty = QStringLiteral("Partial");
    EXPECT_EQ(WaitListCellLines(data::wlcTimeWaiting, party),
              QStringList({QStringLiteral("Actual:  12"), QStringLiteral("Estimated:  20")}));
    EXPECT_EQ(WaitListCellLines(data::wlcPartySize, party),
              QStringList({QStringLiteral("6"), QStringLiteral("Partial")}));
}

// The list grows past the grid's height while it is shown: the finger-wide bar comes, and the columns
// shrink to end beside it instead of under it; they widen again when the list is short.
TEST(WaitListGrid, ColumnsEndBesideTheTouchScrollBarWheneverItShows) {
    WaitListGrid grid;
    grid.resize(305, 400); // the grid's width on a 1024 x 768 screen
    grid.show();
    // The right edge of the party-size column in viewport coordinates, the point the columns must
    // end at.
    const auto columnsEnd = [&grid] {
        return grid.columnViewportPosition(data::wlcPartySize) + grid.columnWidth(data::wlcPartySize);
    };
    const QStringList names = {QStringLiteral("Michael Henderson"), QStringLiteral("Patel"),
                               QStringLiteral("Lisa Nguyen"), QStringLiteral("Daniel Kowalski")};
    // Two rows fit, twelve overflow, then one fits again, so the bar must come and go while the
    // grid stays shown.
    for (const int count : {2, 12, 1}) {
        std::vector<data::WaitingPartyRow> parties;
        for (int n = 0; n < count; ++n) {
            // Rows differ in minutes, name, size from 2 to 6, and a partial marker on every third,
            // like a real list.
            data::WaitingPartyRow party = Party(data::status::kWaiting, 4 * n, 30);
            party.customerName = names[n % names.size()];
            party.partySize = 2 + n % 5;
            party.partialParty = n % 3 == 2 ? QStringLiteral("Partial") : QString();
            parties.push_back(party);
        }
        grid.SetParties(parties);
        // Lets the view lay out and update its scroll bar before the checks read it.
        QApplication::processEvents();
        // More than six rows are taken to need the bar at this height; the counts used, 2, 12 and
        // 1, fall well on either side.
        const bool scrolls = count > 6;
        ASSERT_EQ(grid.verticalScrollBar()->isVisible(), scrolls) << count;
        if (scrolls) {
            // The bar has the touch width, and the scrolling grid is saved as an image.
            EXPECT_EQ(grid.verticalScrollBar()->width(), ui::kTouchScrollBarWidth);
            testsupport::SaveSnapshot(grid.grab(), QStringLiteral("wait-list-grid-scrolling"));
        }
        // The columns end exactly at the viewport's width, which is narrower while the bar shows.
        EXPECT_EQ(columnsEnd(), grid.viewport()->width()) << count;
    }
}

} // namespace
