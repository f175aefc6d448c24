#pragma once

#include "tables/Seating.h"

#include <QString>
#include <functional>

class QWidget;

namespace floorplan {

// Redraws a table of the floor plan; returns who it now shows seated there.
using RedrawTable = std::function<tables::ShownParty(const QString& tableCode)>;

// One try at seating at the target; what came of it.
using SeatAt = std::function<tables::SeatingOutcome(const tables::SeatingTarget& target)>;

// Seats with `seat`. When the table turns out closed (TableClosed) or taken by a party the host did not agree
// to replace (TableTaken), another station changed it since the host decided: the table is redrawn and the
// host asked about it as it is drawn now, and Yes seats again with that one more thing allowed. Where a taken
// table may not be replaced (combining), it is only redrawn. The last outcome comes back: still TableClosed
// or TableTaken when the host answered No, when the table was redrawn free (the host sees it and acts anew),
// or when it kept changing under the questions.
tables::SeatingOutcome SeatAskingAboutChangedTable(QWidget* owner, const QString& partyName,
                                                   const RedrawTable& redraw, bool mayReplace,
                                                   tables::SeatingTarget target, const SeatAt& seat);

} // namespace floorplan
