#pragma once

#include "core/ServerClock.h"
#include "data/Reservations.h"
#include "floorplan/FloorPlanModes.h"
#include "reservations/ActionMenuChoice.h"
#include "reservations/PlannerRows.h"

#include <QPoint>
#include <QSize>
#include <functional>
#include <optional>

class QWidget;

namespace reservations {

// The dialogs the planner's taps open, at points of the screen; tests answer them.
struct PlannerDialogs {
    // The action menu for the reservation of the number; the button's code.
    std::function<ActionMenuChoice(int number, QPoint at)> ActionMenu;
    // The list of the reservations under the tap; the "Number" of the one picked, 0 for Cancel.
    std::function<int(const std::vector<data::PickListRow>& rows, QPoint at)> PickList;
    // The prompt beside a seated reservation; true for "Locate Party on Map".
    std::function<bool(QPoint at)> LocateParty;
    // The reservation entry: number 0 makes a reservation at `start` in `slot` and hands back its number;
    // any other number changes that reservation. True when OK wrote it.
    std::function<bool(int& number, const QDateTime& start, int slot)> ReservationEntry;
    // The date and time picker, showing the old date and time; true on OK with the time chosen.
    std::function<bool(QDateTime& t)> DateTimePicker;
    // The floor plan, opened to seat the reservation or to show where it sits.
    std::function<void(floorplan::FloorPlanOpening opening, int number)> FloorPlan;
};

// The entry and the date picker as the station shows them; the menu, the list, the prompt and the floor plan
// are the wait-list screen's to give.
PlannerDialogs PlannerDialogsOf(QWidget* owner, core::ServerClock& clock);

// What the screen does once a tap is over, besides re-reading the shown day.
struct TapOutcome {
    bool rereadWaitList = false;           // a party was seated from the floor plan
    std::optional<QDateTime> movedTo = {}; // a reservation moved: show its day and time
};

// What a tap on the planner does: a new reservation on an empty cell; on a reservation the action menu, the
// prompt to show where a seated party sits, or the list to pick one of several first; and the menu's
// actions. Every action works on the "Number" found at the tap and the status it had then, a move also on the
// start and slot its picker showed: a reservation another station has changed or removed meanwhile is told
// and left alone.
class PlannerTaps {
public:
    PlannerTaps(data::Reservations& reservations, core::ServerClock& clock, const PlannerDialogs& dialogs,
                QWidget* owner);

    // Where the pop-ups go on the screen, from a point of the planner (as it is by default).
    std::function<QPoint(QPoint)> ToScreen = [](QPoint at) { return at; };

    // A new reservation at t in the slot, after a question when t has passed. True when one was entered.
    bool NewReservation(const QDateTime& t, int slot);
    // The reservations of the slot that start within the window under the item released at `at`, on a
    // planner of that size.
    TapOutcome ReservationsUnder(const StartWindow& window, int slot, const QPoint& at, const QSize& planner);
    // The menu's button for the reservation, as it was read at the tap.
    TapOutcome RunMenuChoice(ActionMenuChoice choice, int number, const QString& readStatus);

private:
    TapOutcome Move(int number, const QString& readStatus);
    void ChangeReservationStatus(int number, const QString& readStatus, const QString& status);
    // Tells a refused write or a failed one in the station's words.
    void Written(const std::function<data::ReservationWrite()>& write);

    data::Reservations& m_data;
    core::ServerClock& m_clock;
    const PlannerDialogs& m_dialogs;
    QWidget* m_owner;
};

// Tells the user, in the station's words for a row another station changed, that the reservation was changed
// or removed elsewhere, so nothing was written.
void TellReservationChangedElsewhere();

} // namespace reservations
