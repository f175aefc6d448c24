/*
 * Builds the dialog callbacks the wait list uses and carries out the choices of its action menu.
 * WaitListDialogsOf wraps each dialog in a lambda that holds the owner widget.
 * WaitListActions::Run calls those callbacks or changes the party's status, then tells the screen
 * how to refresh. Status changes are checked against the status the party showed when tapped, so a
 * party already changed at another station is reported rather than overwritten.
 */
#include "waitlist/WaitListActions.h"

#include "db/DbError.h"
#include "floorplan/FloorPlanScreen.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "waitlist/ActionMenuDialog.h"
#include "waitlist/ActionMenuParty.h"
#include "waitlist/GoToPartyDialog.h"
#include "waitlist/PartyChangedMessage.h"
#include "waitlist/ReservationPickList.h"
#include "waitlist/WaitEntryDialog.h"

namespace waitlist {

WaitListDialogs WaitListDialogsOf(QWidget* owner) {
    WaitListDialogs dialogs;
    dialogs.ActionMenu = [owner](int number, QPoint at) {
        // The wait list's own menu opens through Ask with false, while the planner's opens through
        // Execute with true.
        return ActionMenuDialog::Ask(owner, number, at.x(), at.y(), false);
    };
    dialogs.WaitEntry = [owner](int& number) { return WaitEntryDialog::Execute(owner, number, false); };
    dialogs.FloorPlanScreen = [owner](floorplan::FloorPlanOpening opening, int number) {
        int orderNumber = 0;
        // The order number that the floor plan fills in is dropped.
        floorplan::FloorPlanScreen::Execute(owner, opening, number, orderNumber, false, QString());
    };
    // The planner gives the reservation entry and the date picker itself.
    dialogs.Planner.FloorPlan = dialogs.FloorPlanScreen;
    dialogs.Planner.ActionMenu = [owner](int number, QPoint at) {
        return ActionMenuDialog::Execute(owner, number, at.x(), at.y(), true);
    };
    dialogs.Planner.PickList = [owner](const std::vector<data::PickListRow>& rows, QPoint at) {
        return ReservationPickList::Execute(owner, rows, at.x(), at.y());
    };
    dialogs.Planner.LocateParty = [owner](QPoint at) {
        return GoToPartyDialog::Execute(owner, at.x(), at.y());
    };
    return dialogs;
}

// m_dialogs is a reference, so the WaitListDialogs given to the constructor must outlive this
// object.
WaitListRefresh WaitListActions::Run(ActionMenuChoice code, const data::WaitingPartyRow& tapped) {
    switch (code) {
    case ActionMenuChoice::Seat:
        m_dialogs.FloorPlanScreen(floorplan::FloorPlanOpening::SeatWaitListParty, tapped.number);
        return wlrReread;
    case ActionMenuChoice::Change: {
        int number = tapped.number;
        // The dialog's answer is ignored: the list is re-read and the party located whether OK or
        // Cancel closed it.
        m_dialogs.WaitEntry(number);
        return wlrRereadAndLocate;
    }
    case ActionMenuChoice::NotYetArrived:
        ChangeWaitStatus(data::status::kNotYetArrived, tapped);
        return wlrRereadAndLocate;
    case ActionMenuChoice::Waiting:
        ChangeWaitStatus(data::status::kWaiting, tapped);
        return wlrRereadAndLocate;
    case ActionMenuChoice::Cancelled:
        // Declining the confirmation leaves the party as it was and needs no refresh.
        if (!ui::BigMessageDlg(m_owner,
                               QStringLiteral("Are you sure you want to cancel this party and\n"
                                              "remove them from the wait list?"),
                               ui::bmConfirmation))
            return wlrNone;
        ChangeWaitStatus(data::status::kCancelled, tapped);
        return wlrRereadAndLocate;
    default:
        return wlrNone;
    }
}

void WaitListActions::ChangeWaitStatus(const QString& status, const data::WaitingPartyRow& tapped) {
    try {
        // tapped.status is passed as the read status, so nothing is written when the row's status
        // no longer matches it.
        if (!m_data.changeStatus(tapped.number, tapped.status, status))
            TellPartyChangedElsewhere();
    } catch (const db::DbError& e) {
        // Database errors are reported here rather than thrown out of the menu action.
        ui::TableEditError(1, QStringLiteral("party"), e);
    }
}

} // namespace waitlist
