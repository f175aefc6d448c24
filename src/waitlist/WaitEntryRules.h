#pragma once

#include "data/WaitList.h"

namespace waitlist {

// A new party as the wait entry dialog starts it.
data::WaitListRow NewWaitListRow(int estimatedWaitMinutes);

enum WaitEntryPost { wepPosted, wepChangedElsewhere };

// Writes the party. A new one is added, stamped with the server's time and the user's code, and gets its
// "Number". A changed one is written only while every column is still as `read`.
WaitEntryPost PostWaitEntry(data::WaitList& waitList, data::WaitListRow& row, bool isNew,
                            const data::WaitListRow& read, const QString& userCode);

} // namespace waitlist
