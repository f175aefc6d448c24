#pragma once

#include "core/Colors.h"
#include "waitlist/WaitListData.h"

namespace waitlist {

// The wait list's three columns.
enum TWaitListColumn { wlcCustomerName, wlcTimeWaiting, wlcPartySize };

// How one cell of the wait list is drawn.
struct TWaitListCellLook {
    core::TColor Background = 0xFFFFFF;
    core::TColor FontColor = 0x000000;
    bool Bold = false;
    bool Italic = false;
    int FontPixels = 13;
    bool Centred = false;
};

// The look of a cell, by its column, its row and whether it is the current row's. The name and size are
// large and bold, the current party's name white on navy, a party not yet arrived grey and italic, and the
// time yellow from `waitWarningThreshold` minutes before the estimate and red from the estimate on, whatever
// the status.
TWaitListCellLook WaitListCellLook(TWaitListColumn column, const TWaitListEntry& party, bool highlighted,
                                   int waitWarningThreshold);

} // namespace waitlist
