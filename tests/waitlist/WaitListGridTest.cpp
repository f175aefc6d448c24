#include "waitlist/WaitListGrid.h"

#include <gtest/gtest.h>

using namespace waitlist;

namespace {

TWaitListEntry Party(const QString& status, int minutes, int estimate) {
    TWaitListEntry party;
    party.status = status;
    party.minutesWaiting = minutes;
    party.estimatedWaitTime = estimate;
    return party;
}

TEST(WaitListGrid, TheNameAndSizeAreLargeAndTheSizeCentred) {
    const TWaitListCellType size = WaitListCellType(wlcPartySize);
    EXPECT_TRUE(size.Centred);
    EXPECT_EQ(size.FontPixels, 16);
    EXPECT_FALSE(WaitListCellType(wlcCustomerName).Centred);
    EXPECT_EQ(WaitListCellType(wlcCustomerName).FontPixels, 16);
    EXPECT_EQ(WaitListCellType(wlcTimeWaiting).FontPixels, 13);
}

TEST(WaitListGrid, CellsShowTheMinutesOverTheEstimateAndTheSizeOverPartial) {
    TWaitListEntry party = Party(kWaiting, 12, 20);
    party.partySize = 6;
    party.partialParty = QStringLiteral("Partial");
    EXPECT_EQ(WaitListCellLines(wlcTimeWaiting, party),
              QStringList({QStringLiteral("Actual:  12"), QStringLiteral("Estimated:  20")}));
    EXPECT_EQ(WaitListCellLines(wlcPartySize, party),
              QStringList({QStringLiteral("6"), QStringLiteral("Partial")}));
}

} // namespace
