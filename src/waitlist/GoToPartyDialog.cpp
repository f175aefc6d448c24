#include "waitlist/GoToPartyDialog.h"

#include "app/ComponentStyles.h"
#include "app/Fonts.h"
#include "app/SmoothControls.h"
#include "core/Colors.h"

#include <QPainter>

namespace waitlist {

TformGoToPartyDialog::TformGoToPartyDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(273, 177);
    setFont(app::ArialFont(19, true));
    setAutoFillBackground(true);
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, core::toQColor(0x00FFFF));
    setPalette(yellow);

    auto* panel = new app::TPanel(this);
    app::SetTag(panel, 1);
    panel->setGeometry(6, 6, width() - 12, height() - 12);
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

void TformGoToPartyDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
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
