#pragma once

#include "db/Connection.h"
#include "reservations/ActionMenuChoice.h"

#include <QString>

namespace waitlist {

using reservations::ActionMenuChoice;

// What the action menu shows of the tapped party, read once as the menu opens; empty when the row is gone.
struct ActionMenuParty {
    QString Status;
    QString WaitStation;
    QString Pager;
    QString SeatingPreference;
};

// The party of the wait list or, for a reservation, of the reservation book.
ActionMenuParty ReadActionMenuParty(db::Connection& connection, int number, bool isReservation);

// The button pressed on the menu and the status the menu showed, read as it opened.
struct ActionMenuAnswer {
    ActionMenuChoice Choice = ActionMenuChoice::Close;
    QString StatusShown;
};

// Which buttons of the menu show, stand down and can be pressed.
struct ActionMenuButtons {
    bool MoveVisible = false; // reservations only
    bool NotYetArrivedDown = false;
    bool WaitingDown = false;
    bool SeatAndStatusEnabled = true; // not for a wait-list party another station has seated

    bool operator==(const ActionMenuButtons&) const = default;
};

ActionMenuButtons ActionMenuButtonsFor(const QString& status, bool isReservation);

} // namespace waitlist
