#include "waitlist/WaitListGrid.h"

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

} // namespace
