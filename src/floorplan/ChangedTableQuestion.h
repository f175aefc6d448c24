#pragma once

#include "tables/Seating.h"

#include <QString>
#include <functional>

class QWidget;

namespace floorplan {

// Redraws a table of the floor plan; returns the party it now shows seated there.
using RedrawTable = std::function<tables::ShownParty(const QString& tableCode)>;

// A seating found its table closed (TableClosed) or taken by a party the host did not agree to replace
// (TableTaken) since the host decided. The table is redrawn and the host asked about it as it is drawn now;
// Yes allows one more thing in the target: opening the table, or replacing the party now shown, and no other.
// False on No, and when the table now shows nobody seated: the host sees it free and acts on it anew.
bool AskAboutChangedTable(QWidget* owner, tables::SeatingOutcome outcome, const QString& partyName,
                          const RedrawTable& redraw, tables::SeatingTarget& target);

} // namespace floorplan
