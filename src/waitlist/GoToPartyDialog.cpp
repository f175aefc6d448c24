/*
 * Builds a small yellow popup with two rounded buttons and runs it modally at a given point.
 * FGoToPressed records which button closed it.
 */
#include "waitlist/GoToPartyDialog.h"

#include "ui/ComponentStyles.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

namespace waitlist {

GoToPartyDialog::GoToPartyDialog(QWidget* owner) : YellowPopup(owner, QSize(273, 177)) {
    ui::Panel* panel = PopupPanel();
    btnGoTo = new ui::RoundedButton(QStringLiteral("Locate Party on Map"), panel);
    btnGoTo->setGeometry(16, 10, 229, 72);
    btnCancel = new ui::RoundedButton(QStringLiteral("Cancel"), panel);
    btnCancel->setGeometry(58, 100, 145, 52);
    // Locate accepts with the flag set; Cancel rejects with it cleared. Any other way of closing
    // leaves it false, as it was at construction.
    connect(btnGoTo, &QAbstractButton::clicked, this, [this] {
        FGoToPressed = true;
        accept();
    });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] {
        FGoToPressed = false;
        reject();
    });
    ui::SetComponentStyles(this);
}

bool GoToPartyDialog::Execute(QWidget* owner, int X, int Y) {
    GoToPartyDialog prompt(owner);
    prompt.move(X, Y);
    prompt.exec();
    return prompt.GoToPressed();
}
} // namespace waitlist
