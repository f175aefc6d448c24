#pragma once

#include "data/WaitList.h"

#include <optional>

namespace waitlist {

// A new party as the wait entry dialog starts it.
data::WaitListRow NewWaitListRow(int estimatedWaitMinutes);

// The fields OK checks, in this order.
enum WaitEntryField { wefName, wefPartySize };
struct InvalidField {
    QString Error; // the start of the message; " is not valid!" follows
    WaitEntryField Field;
};
std::optional<InvalidField> ValidFields(const data::WaitListRow& row);

enum WaitEntryPost { wepPosted, wepChangedElsewhere };

// Writes the party. A new one is added, stamped with the server's time and the user's code, and gets its
// "Number". A changed one is written only while it still has the status it was read with.
WaitEntryPost PostWaitEntry(data::WaitList& waitList, data::WaitListRow& row, bool isNew,
                            const QString& readStatus, const QString& userCode);

} // namespace waitlist
