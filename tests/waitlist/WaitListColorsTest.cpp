/*
 * Checks WaitListCellLook and WaitListCellLines, which decide how one grid cell of a waiting party
 * is coloured, styled and worded. Their inputs are the cell's column, the party, whether it is the
 * current row and a warning threshold in minutes. Party builds a TWaitListEntry with only status,
 * minutes waited and estimate set, so each case varies just those.
 */
#include "waitlist/WaitListColors.h"
#include "waitlist/WaitListGrid.h"

#include <gtest/gtest.h>

using namespace waitlist;

namespace {

// The colours the looks are compared with; the cases expect a font colour of 0 wherever the text
// is not white.
constexpr core::TColor kWhite = 0xFFFFFF, kYellow = 0x00FFFF, kRed = 0x0000FF, kGrey = 0xE0E0E0,
                       kNavy = 0x800000;

TWaitListEntry Party(const QString& status, int minutes, int estimate) {
    TWaitListEntry party;
    party.Status = status;
    party.TimeWaitingInt = minutes;
    party.EstimatedWaitTime = estimate;
    return party;
}

TEST(WaitListColors, TheTimeTurnsYellowBeforeTheEstimateAndRedAtIt) {
    struct Case {
        int minutes, estimate, threshold;
        core::TColor background, font;
    };
    // With estimate 10 and threshold 5, minute 4 is white, minutes 5 to 9 are yellow, and from 10
    // on the cell is red with white text.
    const Case cases[] = {
        {4, 10, 5, kWhite, 0},
        {5, 10, 5, kYellow, 0},
        {9, 10, 5, kYellow, 0},
        {10, 10, 5, kRed, kWhite},
        {45, 10, 5, kRed, kWhite},
        {0, 10, 12, kYellow, 0}, // a threshold above the estimate: yellow from the
                                 // first minute
        {0, 0, 5, kRed, kWhite}, // no estimate: red at once
    };
    for (const Case& c : cases) {
        // Time-waiting column and not the current row, so only the minutes, estimate and threshold
        // choose the colours.
        const TWaitListCellLook look =
            WaitListCellLook(wlcTimeWaiting, Party(kWaiting, c.minutes, c.estimate), false, c.threshold);
        EXPECT_EQ(look.Background, c.background) << c.minutes << " of " << c.estimate << ", " << c.threshold;
        EXPECT_EQ(look.FontColor, c.font) << c.minutes << " of " << c.estimate << ", " << c.threshold;
    }
}

TEST(WaitListColors, NotYetArrivedIsGreyAndItalicButItsTimeStillWarns) {
    // A not-yet-arrived party 2 of 20 minutes in, before any warning would start.
    const TWaitListEntry early = Party(kNotYetArrived, 2, 20);
    // Name, time and size cells are all grey and both bold and italic for it.
    for (TWaitListColumn column : {wlcCustomerName, wlcTimeWaiting, wlcPartySize}) {
        const TWaitListCellLook look = WaitListCellLook(column, early, false, 5);
        EXPECT_EQ(look.Background, kGrey) << column;
        EXPECT_TRUE(look.Italic && look.Bold) << column;
    }
    // The time cell still warns over the grey: 16 of 20 with threshold 5 is past the yellow start
    // at 15, and 21 is past the estimate, so red.
    EXPECT_EQ(WaitListCellLook(wlcTimeWaiting, Party(kNotYetArrived, 16, 20), false, 5).Background, kYellow);
    EXPECT_EQ(WaitListCellLook(wlcTimeWaiting, Party(kNotYetArrived, 21, 20), false, 5).Background, kRed);

    // The current party's name is white on navy, unless it has not arrived.
    const TWaitListCellLook current = WaitListCellLook(wlcCustomerName, Party(kWaiting, 2, 20), true, 5);
    EXPECT_EQ(current.Background, kNavy);
    EXPECT_EQ(current.FontColor, kWhite);
    // A current not-yet-arrived party's name is navy as well, while the size cell of a current row
    // stays white.
    EXPECT_EQ(WaitListCellLook(wlcCustomerName, early, true, 5).Background, kNavy);
    EXPECT_EQ(WaitListCellLook(wlcPartySize, Party(kWaiting, 2, 20), true, 5).Background, kWhite);

    // The size cell is centred, bold and 16 pixels high.
    const TWaitListCellLook size = WaitListCellLook(wlcPartySize, Party(kWaiting, 2, 20), false, 5);
    EXPECT_TRUE(size.Centred && size.Bold);
    EXPECT_EQ(size.FontPixels, 16);
}

TEST(WaitListColors, CellsShowTheMinutesOverTheEstimateAndTheSizeOverPartial) {
    TWaitListEntry party = Party(kWaiting, 12, 20);
    party.PartySize = 6;
    party.PartialParty = QStringLiteral("Partial");
    // The time cell gives two lines with two spaces after each label, and the size cell puts the
    // partial marker under the number.
    EXPECT_EQ(WaitListCellLines(wlcTimeWaiting, party),
              QStringList({QStringLiteral("Actual:  12"), QStringLiteral("Estimated:  20")}));
    EXPECT_EQ(WaitListCellLines(wlcPartySize, party),
              QStringList({QStringLiteral("6"), QStringLiteral("Partial")}));
}

} // namespace
