#pragma once

#include "data/Reservations.h"
#include "reservations/EntryFields.h"

#include <optional>

namespace reservations {

// A new reservation as the entry starts it: not yet arrived, first available, not confirmed, at `start` in
// the slot (0-based), staying `stayMinutes`.
data::ReservationRow NewReservationRow(const QDateTime& start, int slot, int stayMinutes,
                                       const QString& userCode);

// The stay a new reservation starts with: the option "Estimated Duration", 60 minutes when it is unset.
int DefaultStayMinutes(db::Connection& connection);

// A name, a party size, and a phone that is empty or has a local or a full number of digits.
std::optional<InvalidPartyField> ValidReservationFields(const data::ReservationRow& row, int phoneLenShort,
                                                        int phoneLenLong);

// Writes the reservation as OK does: it ends its stay after its start; a new one is stamped with the server's
// time and the user's code and gets its "Number"; a changed one is written only while every column is still
// as `read`.
data::ReservationWrite PostReservationEntry(data::Reservations& reservations, data::ReservationRow& row,
                                            int stayMinutes, bool isNew, const data::ReservationRow& read,
                                            const QString& userCode, const QDateTime& serverNow);

} // namespace reservations
