/*
 * Reads the tapped party from the wait list or the reservation book through data::PartyLists, and
 * derives the state of the menu's buttons from its status.
 */
#include "waitlist/ActionMenuParty.h"

#include "data/PartyLists.h"

namespace waitlist {

ActionMenuParty ReadActionMenuParty(db::Connection& connection, int number, bool isReservation) {
    const std::optional<data::ListedPartyDetails> party =
        data::PartyLists(connection)
            .details(isReservation ? data::PartyList::Reservation : data::PartyList::WaitList, number);
    if (!party)
        return {};
    // With no pager the pager text is empty; otherwise it is the pager number in digits.
    return {party->status, party->waitStation, party->pager ? QString::number(*party->pager) : QString(),
            party->seatingPreference};
}

ActionMenuButtons ActionMenuButtonsFor(const QString& status, bool isReservation) {
    ActionMenuButtons buttons;
    buttons.MoveVisible = isReservation;
    buttons.NotYetArrivedDown = status == data::status::kNotYetArrived;
    buttons.WaitingDown = status == data::status::kWaiting;
    // A reservation can always be seated or have its status set; a wait-list party only while it
    // is not seated.
    buttons.SeatAndStatusEnabled = isReservation || status != data::status::kSeated;
    return buttons;
}

} // namespace waitlist
