#include "waitlist/GoToPartyDialog.h"

#include "app/ComponentStyles.h"
#include "app/SmoothControls.h"

namespace waitlist {

TformGoToPartyDialog::TformGoToPartyDialog(QWidget* owner) : TYellowPopup(owner, QSize(273, 177)) {
    app::TPanel* panel = PopupPanel();
    btnGoTo = new app::TSmoothButton(QStringLiteral("Locate Party on Map"), panel);
    btnGoTo->setGeometry(16, 10, 229, 72);
    btnCancel = new app::TSmoothButton(QStringLiteral("Cancel"), panel);
    btnCancel->setGeometry(58, 100, 145, 52);
    connect(btnGoTo, &QAbstractButton::clicked, this, [this] {
        FGoToPressed = true;
        accept();
    });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] {
        FGoToPressed = false;
        reject();
    });
    app::SetComponentStyles(this);
}

namespace GoToPartyDialog {

bool Execute(QWidget* owner, int X, int Y) {
    TformGoToPartyDialog prompt(owner);
    prompt.move(X, Y);
    prompt.exec();
    return prompt.GoToPressed();
}

} // namespace GoToPartyDialog
} // namespace waitlist
