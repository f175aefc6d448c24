/*
 * Starts a new wait-list party's row and writes a party from the entry dialog, either appending it
 * or updating it only while it still matches the row as first read.
 */
#include "waitlist/WaitEntryRules.h"

namespace waitlist {

data::WaitListRow NewWaitListRow(int estimatedWaitMinutes) {
    data::WaitListRow row;
    row.status = data::status::kWaiting;
    row.seatingPreference = QStringLiteral("First Available");
    row.estimatedWaitTime = estimatedWaitMinutes;
    return row;
}

WaitEntryPost PostWaitEntry(data::WaitList& waitList, data::WaitListRow& row, bool isNew,
                            const data::WaitListRow& read, const QString& userCode) {
    if (isNew) {
        row.dateCreated = waitList.clock().serverNow();
        row.userCode = userCode;
        // The row is passed by reference, so the caller's copy keeps the "Number" the list
        // assigned.
        row.number = waitList.append(row);
        return wepPosted;
    }
    return waitList.update(read, row) ? wepPosted : wepChangedElsewhere;
}

} // namespace waitlist
