/*
 * Chooses the colours and font of one wait-list cell from its column, the party and whether it is
 * the current row; later rules override earlier ones.
 */
#include "waitlist/WaitListColors.h"

namespace waitlist {
namespace {

constexpr core::TColor kWhite = 0xFFFFFF;
constexpr core::TColor kBlack = 0x000000;
constexpr core::TColor kNavy = 0x800000;
constexpr core::TColor kGrey = 0xE0E0E0;
constexpr core::TColor kYellow = 0x00FFFF;
constexpr core::TColor kRed = 0x0000FF;

} // namespace

TWaitListCellLook WaitListCellLook(TWaitListColumn column, const TWaitListEntry& party, bool highlighted,
                                   int waitWarningThreshold) {
    TWaitListCellLook look;
    if (column == wlcCustomerName || column == wlcPartySize) {
        look.FontPixels = 16; // 12 points
        look.Bold = true;
    }
    look.Centred = column == wlcPartySize;
    if (highlighted && column == wlcCustomerName) {
        look.Background = kNavy;
        look.FontColor = kWhite;
    }
    // A party that has not yet arrived turns grey, except for its highlighted name cell, which
    // stays navy.
    if (party.Status == kNotYetArrived && (column != wlcCustomerName || !highlighted)) {
        look.Background = kGrey;
        look.FontColor = kBlack;
        look.Bold = true;
        look.Italic = true;
    }
    // With an estimate of 20 and a threshold of 5, 15 to 19 minutes show yellow and 20 or more
    // show red, overriding grey.
    if (column == wlcTimeWaiting) {
        if (party.TimeWaitingInt >= party.EstimatedWaitTime - waitWarningThreshold)
            look.Background = kYellow;
        if (party.TimeWaitingInt >= party.EstimatedWaitTime) {
            look.Background = kRed;
            look.FontColor = kWhite;
        }
    }
    return look;
}

} // namespace waitlist
