#pragma once

#include "waitlist/YellowPopup.h"

namespace ui {
class RoundedButton;
}

namespace waitlist {

// The small yellow prompt beside a seated reservation: show where the party sits, or not.
class GoToPartyDialog : public YellowPopup {
    Q_OBJECT
public:
    // Shows the prompt with its top left corner at (X, Y); true only for "Locate Party on Map".
    static bool Execute(QWidget* owner, int X, int Y);

    explicit GoToPartyDialog(QWidget* owner = nullptr);

    bool GoToPressed() const { return FGoToPressed; }

    ui::RoundedButton* btnGoTo;
    ui::RoundedButton* btnCancel;

private:
    bool FGoToPressed = false;
};

} // namespace waitlist
