#include "waitlist/WaitEntryRules.h"

namespace waitlist {

TWaitListRow NewWaitListRow(int estimatedWaitMinutes) {
    TWaitListRow row;
    row.Status = kWaiting;
    row.SeatingPreference = QStringLiteral("First Available");
    row.EstimatedWaitTime = estimatedWaitMinutes;
    return row;
}

std::optional<TInvalidField> ValidFields(const TWaitListRow& row) {
    if (row.CustomerName.isEmpty())
        return TInvalidField{QStringLiteral("A blank \"Customer Name\""), wefName};
    if (row.PartySize.value_or(0) == 0)
        return TInvalidField{QStringLiteral("A blank \"Party Size\""), wefPartySize};
    return std::nullopt;
}

bool StatusChoosable(const QString& status) {
    return status == kWaiting || status == kNotYetArrived || status == kCancelled;
}

QString StatusOfButtons(bool waitingDown, bool notYetArrivedDown, bool cancelledDown,
                        const QString& current) {
    if (waitingDown)
        return kWaiting;
    if (notYetArrivedDown)
        return kNotYetArrived;
    if (cancelledDown)
        return kCancelled;
    return current;
}

TWaitEntryPost PostWaitEntry(TWaitListData& data, TWaitListRow& row, bool isNew, const QString& readStatus,
                             const QString& userCode) {
    if (isNew) {
        row.DateCreated = data.Clock().serverNow();
        row.UserCode = userCode;
        row.Number = data.Append(row);
        return wepPosted;
    }
    return data.Update(row, readStatus) ? wepPosted : wepChangedElsewhere;
}

} // namespace waitlist
