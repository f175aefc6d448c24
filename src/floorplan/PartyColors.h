#pragma once

#include "data/Reservations.h"
#include "data/WaitList.h"
#include "ui/CellLook.h"

#include <QDateTime>
#include <optional>

// How the parties waiting to sit down are coloured, on the wait list screen and in the party picker alike.
namespace floorplan {

// The look of a wait-list cell, by its column, its party and whether it is the current row's: the name and
// size bold, the current party's name white on navy, a party not yet arrived grey and italic, and the time
// yellow from `warningThreshold` minutes before the estimate and red from the estimate on, whatever the
// status.
ui::CellLook WaitListCellLook(data::WaitListColumn column, const data::WaitingPartyRow& party,
                              bool highlighted, int warningThreshold);

// The colours of a reservation's row: grey while not yet arrived; once waiting green, then yellow from
// `yellowMinutes` and red from `redMinutes` after its check-in (red at once without one). Nothing for the
// grid's own colours.
std::optional<ui::CellLook> ReservationRowLook(const data::ReservationToSeatRow& reservation,
                                               const QDateTime& serverNow, int yellowMinutes, int redMinutes);

} // namespace floorplan
