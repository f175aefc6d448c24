#pragma once

#include "waitlist/ActionMenuParty.h"
#include "waitlist/YellowPopup.h"

class QLabel;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace touch {
class TouchKey;
}

namespace waitlist {

// The small yellow menu of actions on a tapped wait-list party or reservation, placed beside the tap.
class ActionMenuDialog : public YellowPopup {
    Q_OBJECT
public:
    // Shows the menu with its top left corner at (X, Y) for the WaitList party (or, with IsReservation, the
    // Reservation) of the number, and returns the code of the button pressed.
    static ActionMenuChoice Execute(QWidget* owner, int Number, int X, int Y, bool IsReservation);
    // The same, with the status the menu showed.
    static ActionMenuAnswer Ask(QWidget* owner, int Number, int X, int Y, bool IsReservation);

    ActionMenuDialog(QWidget* owner, const ActionMenuParty& party, bool isReservation);

    ActionMenuChoice ButtonPressed() const { return FButtonPressed; }

    ui::Panel* panelMain;
    ui::RoundedButton* btnSeat;
    ui::RoundedButton* btnEdit;
    ui::RoundedButton* btnMove;
    ui::RoundedButton* btnClose;
    touch::TouchKey* btnNotYetArrived;
    touch::TouchKey* btnWaiting;
    touch::TouchKey* btnCancelled;
    QLabel* txWaitStation;
    QLabel* txPager;
    QLabel* txSeatingPref;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Press(ActionMenuChoice code);

    ActionMenuChoice FButtonPressed = ActionMenuChoice::Close;
};

} // namespace waitlist
