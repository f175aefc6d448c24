/*
 * Holds the rules behind the entry dialog: the defaults of a new row, the default stay, the field
 * checks and the write done on OK. Each works only on the arguments it is given, so it can run
 * without the dialog.
 */
#include "reservations/ReservationEntryRules.h"

#include "data/PartyStatus.h"
#include "data/ProgramOptions.h"
#include "services/PhoneFields.h"

namespace reservations {

data::ReservationRow NewReservationRow(const QDateTime& start, int slot, int stayMinutes,
                                       const QString& userCode) {
    data::ReservationRow row;
    row.status = data::status::kNotYetArrived;
    row.seatingPreference = QStringLiteral("First Available");
    row.estimatedDuration = stayMinutes;
    row.slot = slot;
    row.startTime = start;
    row.confirmed = false;
    row.userCode = userCode;
    return row;
}

int DefaultStayMinutes(db::Connection& connection) {
    // Unlike the planner's sizes, a stored 0 or negative stay is kept as it is, not replaced.
    return data::options::getIntegerOr(connection, QStringLiteral("Estimated Duration"), 60);
}

std::optional<InvalidPartyField> ValidReservationFields(const data::ReservationRow& row, int phoneLenShort,
                                                        int phoneLenLong) {
    if (std::optional<InvalidPartyField> invalid = ValidPartyFields(row.customerName, row.partySize))
        return invalid;
    const int digits = static_cast<int>(services::KeepOnlyDigits(row.phone).size());
    // With 7 and 10 as the two lengths, "555-1234" has 7 digits and passes, 8 digits fail, and an
    // empty phone passes.
    if (!row.phone.isEmpty() && digits != phoneLenShort && digits != phoneLenLong)
        return InvalidPartyField{QStringLiteral("Phone number"), PartyField::Phone};
    return std::nullopt;
}

data::ReservationWrite PostReservationEntry(data::Reservations& reservations, data::ReservationRow& row,
                                            int stayMinutes, bool isNew, const data::ReservationRow& read,
                                            const QString& userCode, const QDateTime& serverNow) {
    row.estimatedDuration = stayMinutes;
    // The end is derived from start and stay: 19:00 with 90 minutes ends at 20:30.
    row.endTime = row.startTime.addSecs(qint64(stayMinutes) * 60);
    if (!isNew)
        return reservations.update(read, row);
    row.dateCreated = serverNow;
    row.userCode = userCode;
    // The new row's number comes from append and is written into the caller's row.
    row.number = reservations.append(row);
    return data::ReservationWrite::Written;
}

} // namespace reservations
