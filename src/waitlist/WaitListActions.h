#pragma once

#include "data/WaitList.h"
#include "floorplan/FloorPlanModes.h"
#include "reservations/PlannerTaps.h"
#include "waitlist/ActionMenuParty.h"

#include <QPoint>
#include <functional>

class QWidget;

namespace waitlist {

// The dialogs the wait list opens; the screen opens the real ones, tests answer them.
struct WaitListDialogs {
    // The action menu for the party, its top left corner at a point of the screen: the button pressed and
    // the status the menu showed.
    std::function<ActionMenuAnswer(int number, QPoint at)> ActionMenu;
    // The wait entry dialog: number 0 adds a party (and hands its number back); true when OK wrote it.
    std::function<bool(int& number)> WaitEntry;
    // The floor plan, opened to browse or to seat the WaitList party of the number.
    std::function<void(floorplan::FloorPlanOpening opening, int number)> FloorPlanScreen;
    // The reservation planner's.
    reservations::PlannerDialogs Planner;
};

// The real dialogs, owned by the screen.
WaitListDialogs WaitListDialogsOf(QWidget* owner);

// What the screen does with its list after an action.
enum WaitListRefresh { wlrNone, wlrReread, wlrRereadAndLocate };

// The actions of the wait list's menu, on the party as it was tapped: its "Number", whatever the 60-second
// re-read has done since, and the status the caller showed (the screen: the status its menu read).
class WaitListActions {
public:
    WaitListActions(data::WaitList& waitList, const WaitListDialogs& dialogs, QWidget* owner)
        : m_data(waitList), m_dialogs(dialogs), m_owner(owner) {}

    WaitListRefresh Run(ActionMenuChoice code, const data::WaitingPartyRow& tapped);

private:
    void ChangeWaitStatus(const QString& status, const data::WaitingPartyRow& tapped);

    data::WaitList& m_data;
    const WaitListDialogs& m_dialogs;
    QWidget* m_owner;
};

} // namespace waitlist
