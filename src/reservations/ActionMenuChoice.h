#pragma once

namespace reservations {

// What the action menu on a wait-list party or a reservation hands back: the button pressed; Close also for
// a tap on its background. The menu itself belongs to the wait-list screen; the planner's taps act on its
// choice too.
enum class ActionMenuChoice { Close, Seat, Change, Move, NotYetArrived, Waiting, Cancelled };

} // namespace reservations
