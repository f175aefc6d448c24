#pragma once

#include "floorplan/ChangedTableQuestion.h"
#include "floorplan/PickPartyDialog.h"
#include "floorplan/SeatedTableDialog.h"
#include "floorplan/TableChoices.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace floorplan {

// The dialogs the floor plan's taps and buttons open, each given the floor plan as its owner. A dialog that
// is not set is not part of the station yet: its button or tap does nothing.
struct FloorPlanDialogs {
    // What to do with a closed, open or held table.
    std::function<TableChoice(QWidget* owner)> ClosedTableDialog;
    std::function<TableChoice(QWidget* owner)> OpenTableDialog;
    std::function<TableChoice(QWidget* owner)> HoldTableDialog;
    // Shows and edits the holds of a table.
    std::function<void(QWidget* owner, const QString& tableCode)> HoldList;
    // Picks a party to seat at the table; nothing when none was picked.
    std::function<std::optional<PickedParty>(QWidget* owner, const QString& tableCode)> PickPartyDialog;
    // The actions on the party seated at the table in row itemNumber, as the floor plan showed it: the action
    // chosen; Nothing, with nothing shown, when that row no longer sits there.
    std::function<TableActionResult(QWidget* owner, const QString& tableCode, int itemNumber, int minutes,
                                    int& orderNumber)>
        SeatedTableDialog;
    // Seats a new party at the table through the party entry; `redraw` redraws the table when it turns out
    // closed or taken.
    std::function<void(QWidget* owner, const QString& tableCode, int minutes, const RedrawTable& redraw)>
        NewParty;
    // The server stations screen: the station whose tables are to be assigned (0 or less for none) and the
    // name of a station template to apply (left as it was for none).
    std::function<int(QWidget* owner, int lastStation, QString& templateName)> StationSettings;
    // The table code of the seated party picked, or empty.
    std::function<QString(QWidget* owner)> FindParty;
    // True when a manager authorised the operation; then the manager's code and name (with the code in
    // parentheses).
    std::function<bool(QWidget* owner, int operation, QString& managerCode, QString& managerName)>
        ManagerOverride;
    std::function<void(QWidget* owner)> TableLegendDialog;
    std::function<void(QWidget* owner)> FloorStatistics;
};

} // namespace floorplan
