#pragma once

#include "db/Connection.h"

#include <QString>

namespace waitlist {

// What the action menu hands back: the button pressed; Close also for a tap on its background.
enum class WaitResAction { Close, Seat, Change, Move, NotYetArrived, Waiting, Cancelled };

// What the action menu shows of the tapped party, read once as the menu opens; empty when the row is gone.
struct TActionMenuParty {
    QString Status;
    QString WaitStation;
    QString Pager;
    QString SeatingPreference;
};

// The party of the wait list or, for a reservation, of the reservation book.
TActionMenuParty ReadActionMenuParty(db::Connection& connection, int number, bool isReservation);

// Which buttons of the menu show, stand down and can be pressed.
struct TActionMenuButtons {
    bool MoveVisible = false; // reservations only
    bool NotYetArrivedDown = false;
    bool WaitingDown = false;
    bool SeatAndStatusEnabled = true; // not for a wait-list party another station has seated

    bool operator==(const TActionMenuButtons&) const = default;
};

TActionMenuButtons ActionMenuButtons(const QString& status, bool isReservation);

} // namespace waitlist
