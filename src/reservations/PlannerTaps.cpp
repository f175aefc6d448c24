/*
 * Turns taps on the planner into dialogs and reservation writes. ReservationsUnder finds the
 * reservations of a slot that start in a window and lets the user pick one when there are several.
 * It then reads that one again by number and, by its status, opens the action menu or the locate
 * prompt; RunMenuChoice carries out the chosen action. Status changes and moves hand the status
 * read at the tap to the data layer and go through Written, which reports a refused or failed
 * write.
 */
#include "reservations/PlannerTaps.h"

#include "data/PartyStatus.h"
#include "db/DbError.h"
#include "reservations/PlannerGeometry.h"
#include "reservations/ReservationEntryDialog.h"
#include "touch/DateTimeEntry.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"

namespace reservations {
namespace {

const QString kReservation = QStringLiteral("reservation");

} // namespace

PlannerDialogs PlannerDialogsOf(QWidget* owner, core::ServerClock& clock) {
    PlannerDialogs dialogs;
    dialogs.ReservationEntry = [owner](int& number, const QDateTime& start, int slot) {
        return ReservationEntryDialog::Execute(owner, number, start, slot, false);
    };
    // The clock is captured by reference and must outlive the returned dialogs.
    dialogs.DateTimePicker = [owner, &clock](QDateTime& t) {
        return touch::DateTimeEntry::Execute(owner, clock, t, false);
    };
    return dialogs;
}

void TellReservationChangedElsewhere() {
    ui::TableEditError(
        1, kReservation,
        db::DbError(db::DbErrorKind::ChangedByAnotherStation,
                    QStringLiteral("The reservation was changed at another station since it was read.")));
}

// Only a reference to the dialogs is kept, so the PlannerDialogs passed in must outlive this
// object.
PlannerTaps::PlannerTaps(data::Reservations& reservations, core::ServerClock& clock,
                         const PlannerDialogs& dialogs, QWidget* owner)
    : m_data(reservations), m_clock(clock), m_dialogs(dialogs), m_owner(owner) {}

bool PlannerTaps::NewReservation(const QDateTime& t, int slot) {
    // Only a time already past on the server's clock asks; answering no ends the tap without
    // opening the entry.
    if (m_clock.serverNow() > t &&
        !ui::BigMessageDlg(m_owner,
                           QStringLiteral("The selected reservation time is in the past.  Do you want to "
                                          "continue entering the reservation?"),
                           ui::bmConfirmation))
        return false;
    int number = 0;
    // Number 0 makes the entry create a reservation; the number it hands back is not used here.
    return m_dialogs.ReservationEntry(number, t, slot);
}

TapOutcome PlannerTaps::ReservationsUnder(const StartWindow& window, int slot, const QPoint& at,
                                          const QSize& planner) {
    const data::ReservationSearch search = data::slotSearch(window.from, window.to, slot);
    const std::vector<data::PickListRow> under = m_data.pickList(search.sql, search.params);
    if (under.empty())
        return {};
    int number = under.front().number;
    // With a single reservation under the tap it is taken directly, without the list.
    const bool picked = under.size() > 1;
    QPoint where = at;
    if (picked) {
        // The list is placed near the tap, and the menu that may follow is placed from the list's
        // point rather than the tap.
        const QPoint listAt = PlacePopup(at, planner, kPickListRoom);
        number = m_dialogs.PickList(under, ToScreen(listAt));
        if (number == 0)
            return {};
        where = PlacePopup(listAt, planner, kActionMenuRoom);
    }
    // Read again by number, since the pick-list row may be out of date; a row gone meanwhile is
    // told and nothing else happens.
    const std::optional<data::ReservationRow> tapped = m_data.find(number);
    if (!tapped) {
        TellReservationChangedElsewhere();
        return {};
    }
    switch (RoadOf(tapped->status, picked)) {
    case ReservationRoad::ActionMenu: {
        const QPoint menuAt = picked ? where : PlacePopup(at, planner, kActionMenuRoom);
        return RunMenuChoice(m_dialogs.ActionMenu(number, ToScreen(menuAt)), number, tapped->status);
    }
    case ReservationRoad::LocateParty:
        if (m_dialogs.LocateParty(ToScreen(PlacePopup(where, planner, kLocatePartyRoom))))
            m_dialogs.FloorPlan(floorplan::FloorPlanOpening::ShowSeatedReservation, number);
        return {};
    case ReservationRoad::Nothing:
        break;
    }
    return {};
}

TapOutcome PlannerTaps::RunMenuChoice(ActionMenuChoice choice, int number, const QString& readStatus) {
    switch (choice) {
    case ActionMenuChoice::Seat:
        m_dialogs.FloorPlan(floorplan::FloorPlanOpening::SeatReservation, number);
        // Flagged whatever the floor plan did, since FloorPlan reports nothing back.
        return {.rereadWaitList = true};
    case ActionMenuChoice::Change:
        // An existing number makes the entry change that reservation; start and slot are not used,
        // and its result is ignored.
        m_dialogs.ReservationEntry(number, QDateTime(), 0);
        return {};
    case ActionMenuChoice::Move:
        return Move(number, readStatus);
    case ActionMenuChoice::NotYetArrived:
        ChangeReservationStatus(number, readStatus, data::status::kNotYetArrived);
        return {};
    case ActionMenuChoice::Waiting:
        ChangeReservationStatus(number, readStatus, data::status::kWaiting);
        return {};
    case ActionMenuChoice::Cancelled:
        if (ui::BigMessageDlg(m_owner, QStringLiteral("Are you sure you want to cancel this reservation?"),
                              ui::bmConfirmation))
            ChangeReservationStatus(number, readStatus, data::status::kCancelled);
        return {};
    case ActionMenuChoice::Close:
        break;
    }
    return {};
}

TapOutcome PlannerTaps::Move(int number, const QString& readStatus) {
    const std::optional<data::ReservationRow> row = m_data.find(number);
    // The status must still be the one read at the tap, or nothing is moved.
    if (!row || row->status != readStatus) {
        TellReservationChangedElsewhere();
        return {};
    }
    QDateTime t = row->startTime;
    if (!m_dialogs.DateTimePicker(t))
        return {};
    bool moved = false;
    Written([&] {
        const data::ReservationWrite written = m_data.move(*row, t);
        // A refused or failed write leaves moved false, so no jump to another day is asked of the
        // screen.
        moved = written == data::ReservationWrite::Written;
        return written;
    });
    if (!moved)
        return {};
    return {.movedTo = t};
}

void PlannerTaps::ChangeReservationStatus(int number, const QString& readStatus, const QString& status) {
    Written([&] { return m_data.changeStatus(number, readStatus, status, m_clock); });
}

void PlannerTaps::Written(const std::function<data::ReservationWrite()>& write) {
    try {
        // Only ChangedElsewhere is told; a thrown db::DbError is shown instead, and other results
        // pass silently.
        if (write() == data::ReservationWrite::ChangedElsewhere)
            TellReservationChangedElsewhere();
    } catch (const db::DbError& e) {
        ui::TableEditError(1, kReservation, e);
    }
}

} // namespace reservations
