/*
 * Builds the yellow action menu for one party: four rounded buttons down the left, three status
 * keys in a dark group, and labels for waiting area, pager and seating preference. Ask reads the
 * party once through ReadActionMenuParty, builds the menu from it, places it at the tap and runs
 * it modally. Every button, and a left release that reaches the popup itself, goes through Press,
 * which records the choice and accepts. ActionMenuButtonsFor decides from the status which buttons
 * show, stand down and can be pressed.
 */
#include "waitlist/ActionMenuDialog.h"

#include "services/DataModule.h"
#include "touch/StatusKey.h"
#include "touch/TouchKey.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

namespace waitlist {
namespace {

// White bold Arial 13 text at a fixed pixel rectangle.
QLabel* Label(QWidget* parent, const QString& text, const QRect& where) {
    auto* label = new QLabel(text, parent);
    label->setFont(ui::ArialFont(13, true));
    label->setStyleSheet(QStringLiteral("color: white"));
    label->setGeometry(where);
    return label;
}

} // namespace

ActionMenuDialog::ActionMenuDialog(QWidget* owner, const ActionMenuParty& party, bool isReservation)
    : YellowPopup(owner, QSize(381, 254)) {
    panelMain = PopupPanel();
    // Only the yellow rim is the menu's own background.
    panelMain->setAttribute(Qt::WA_NoMousePropagation);

    // Each button is 125 by 52, in one column at x 8. The tops 8, 66, 124 and 182 leave 6 pixels
    // between buttons.
    auto smooth = [this](const QString& caption, int top) {
        auto* button = new ui::RoundedButton(caption, panelMain);
        button->setGeometry(8, top, 125, 52);
        return button;
    };
    btnSeat = smooth(QStringLiteral("Seat"), 8);
    btnEdit = smooth(QStringLiteral("Change"), 66);
    btnMove = smooth(QStringLiteral("Move"), 124);
    btnClose = smooth(QStringLiteral("Close"), 182);

    auto* groupStatus = new QGroupBox(QStringLiteral(" Status "), panelMain);
    groupStatus->setGeometry(152, 2, 209, 156);
    groupStatus->setFont(ui::ArialFont(15, true));
    groupStatus->setStyleSheet(QStringLiteral("QGroupBox { color: white; background: #414141; }"));
    // The status keys are children of the group box, so their rectangles are relative to it.
    btnNotYetArrived =
        touch::StatusKey(groupStatus, QStringLiteral(" Not Yet Arrived"), QRect(8, 22, 185, 40), 16);
    btnWaiting = touch::StatusKey(groupStatus, QStringLiteral(" Waiting"), QRect(8, 66, 185, 40), 16);
    btnCancelled = touch::StatusKey(groupStatus, QStringLiteral(" Cancelled"), QRect(8, 110, 185, 40), 16);

    Label(panelMain, QStringLiteral("Waiting Area:"), QRect(152, 164, 100, 22));
    Label(panelMain, QStringLiteral("Pager:"), QRect(152, 188, 100, 22));
    Label(panelMain, QStringLiteral("Seating Pref:"), QRect(152, 212, 100, 22));
    txWaitStation = Label(panelMain, party.WaitStation, QRect(254, 164, 110, 22));
    txPager = Label(panelMain, party.Pager, QRect(254, 188, 110, 22));
    txSeatingPref = Label(panelMain, party.SeatingPreference, QRect(254, 212, 110, 22));

    // For a seated wait-list party, Seat and the three status keys are disabled; Change and Close
    // stay usable.
    const ActionMenuButtons buttons = ActionMenuButtonsFor(party.Status, isReservation);
    btnMove->setVisible(buttons.MoveVisible);
    btnNotYetArrived->SetDown(buttons.NotYetArrivedDown);
    btnWaiting->SetDown(buttons.WaitingDown);
    for (QWidget* button : {static_cast<QWidget*>(btnSeat), static_cast<QWidget*>(btnNotYetArrived),
                            static_cast<QWidget*>(btnWaiting), static_cast<QWidget*>(btnCancelled)})
        button->setEnabled(buttons.SeatAndStatusEnabled);

    connect(btnSeat, &QAbstractButton::clicked, this, [this] { Press(ActionMenuChoice::Seat); });
    connect(btnEdit, &QAbstractButton::clicked, this, [this] { Press(ActionMenuChoice::Change); });
    connect(btnMove, &QAbstractButton::clicked, this, [this] { Press(ActionMenuChoice::Move); });
    connect(btnClose, &QAbstractButton::clicked, this, [this] { Press(ActionMenuChoice::Close); });
    connect(btnNotYetArrived, &touch::GlyphButton::clicked, this,
            [this] { Press(ActionMenuChoice::NotYetArrived); });
    connect(btnWaiting, &touch::GlyphButton::clicked, this, [this] { Press(ActionMenuChoice::Waiting); });
    connect(btnCancelled, &touch::GlyphButton::clicked, this, [this] { Press(ActionMenuChoice::Cancelled); });

    ui::SetComponentStyles(this);
}

void ActionMenuDialog::Press(ActionMenuChoice code) {
    FButtonPressed = code;
    accept();
}

// A left release that reaches the dialog itself closes the menu as Close. The panel keeps its own
// mouse events from arriving here.
void ActionMenuDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Press(ActionMenuChoice::Close);
}

// Drops the status that Ask also returns.
ActionMenuChoice ActionMenuDialog::Execute(QWidget* owner, int Number, int X, int Y, bool IsReservation) {
    return Ask(owner, Number, X, Y, IsReservation).Choice;
}

// The party is read once, before the menu is built. Its Status, from which the buttons were set,
// comes back as StatusShown next to the choice. A party row that is gone gives an empty
// ActionMenuParty.
ActionMenuAnswer ActionMenuDialog::Ask(QWidget* owner, int Number, int X, int Y, bool IsReservation) {
    const ActionMenuParty party =
        ReadActionMenuParty(services::DataModuleMain->GetDataConnection(), Number, IsReservation);
    ActionMenuDialog menu(owner, party, IsReservation);
    menu.move(X, Y);
    menu.exec();
    // A menu closed other than through Press keeps its default choice, Close.
    return {menu.ButtonPressed(), party.Status};
}
} // namespace waitlist
