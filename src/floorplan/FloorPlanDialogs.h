#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace floorplan {

// The dialogs the floor plan's taps and buttons open, each given the floor plan as its owner. A dialog that
// is not set is not part of the station yet: its button or tap does nothing.
struct FloorPlanDialogs {
    // What to do with a closed, open or held table: the number of the button pressed, 0 for Cancel.
    std::function<int(QWidget* owner)> ClosedTableDialog;
    std::function<int(QWidget* owner)> OpenTableDialog;
    std::function<int(QWidget* owner)> HoldTableDialog;
    // Shows and edits the holds of a table.
    std::function<void(QWidget* owner, const QString& tableCode)> HoldList;
    // Picks a party to seat at the table: 1 a WaitList party, 2 a Reservation party (number is its
    // "Number"), anything else when none was picked.
    std::function<int(QWidget* owner, const QString& tableCode, int& number)> PickWaitOrRes;
    // For a table without a party, seats a new one and returns 0; for a seated table, the action chosen
    // (1 party back to the wait list, 2 to the reservation book, 3 move, 4 combine, 5 table made available,
    // 6 whole group made available, 7 party size changed, 9 new order, 0 nothing), with the "Number" of the
    // party's row it was chosen for in itemNumber.
    std::function<int(QWidget* owner, const QString& tableCode, int minutes, int& orderNumber,
                      int& itemNumber)>
        DiningTableActions;
    // The server stations screen: the station whose tables are to be assigned (0 or less for none) and the
    // name of a station template to apply (left as it was for none).
    std::function<int(QWidget* owner, int lastStation, QString& templateName)> StationSettings;
    // The table code of the seated party picked, or empty.
    std::function<QString(QWidget* owner)> FindParty;
    // True when a manager authorised the operation; then the manager's code and name (with the code in
    // parentheses).
    std::function<bool(QWidget* owner, int operation, QString& managerCode, QString& managerName)>
        ManagerOverride;
    std::function<void(QWidget* owner)> DiningTableLegend;
    std::function<void(QWidget* owner)> TableLayoutStatistics;
};

} // namespace floorplan
