#include "waitlist/WaitListActions.h"

#include "db/DbError.h"
#include "floorplan/TableLayout.h"
#include "services/Audit.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "waitlist/ActionMenuParty.h"
#include "waitlist/PartyChangedMessage.h"
#include "waitlist/WaitEntry.h"
#include "waitlist/WaitResActions.h"

namespace waitlist {

TWaitListDialogs WaitListDialogsOf(QWidget* owner) {
    return {[owner](int number, QPoint at) {
                return TformWaitResActions::Execute(owner, number, at.x(), at.y(), false);
            },
            [owner](int& number) { return TformWaitEntry::Execute(owner, number, false); },
            [owner](floorplan::FloorPlanOpening opening, int number) {
                int orderNumber = 0;
                floorplan::TformTableLayout::Execute(owner, opening, number, orderNumber, false, QString());
            }};
}

TWaitListRefresh TWaitListActions::Run(WaitResAction code, const data::WaitingPartyRow& tapped) {
    switch (code) {
    case WaitResAction::Seat:
        m_dialogs.TableLayout(floorplan::FloorPlanOpening::SeatWaitListParty, tapped.number);
        return wlrReread;
    case WaitResAction::Change: {
        int number = tapped.number;
        m_dialogs.WaitEntry(number);
        return wlrRereadAndLocate;
    }
    case WaitResAction::NotYetArrived:
        ChangeWaitStatus(data::status::kNotYetArrived, tapped);
        return wlrRereadAndLocate;
    case WaitResAction::Waiting:
        ChangeWaitStatus(data::status::kWaiting, tapped);
        return wlrRereadAndLocate;
    case WaitResAction::Cancelled:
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

void TWaitListActions::ChangeWaitStatus(const QString& status, const data::WaitingPartyRow& tapped) {
    try {
        if (!m_data.changeStatus(tapped.number, tapped.status, status))
            TellPartyChangedElsewhere();
    } catch (const db::DbError& e) {
        ui::TableEditError(1, QStringLiteral("party"), e);
    }
}

} // namespace waitlist
