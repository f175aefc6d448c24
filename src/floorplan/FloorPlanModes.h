#pragma once

namespace floorplan {

// The modes of the floor plan, which rule what a tap on a table does.
enum class FloorPlanMode { Browse, SeatWaitList, SeatReservation, MoveParty, CombineTables, Picker };

// What the floor plan is opened for.
enum class FloorPlanOpening {
    Browse,
    SeatWaitListParty,    // seat the WaitList party of the number given
    SeatReservation,      // seat the Reservation party of the number given
    ShowSeatedReservation // show where the seated Reservation party of the number given sits
};

} // namespace floorplan
