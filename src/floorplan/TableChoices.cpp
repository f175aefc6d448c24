/*
 * Touch dialogs that ask what to do with a tapped table or a party being moved. The base class
 * builds a frameless, fixed-size dialog with a wrapped message at the top. Each subclass
 * constructor places its buttons with AddChoice and calls Styled last. A button stores its enum
 * value in FChoice and closes the dialog. Each static Execute builds the dialog on the stack, runs
 * it modally, and returns the stored choice. FChoice starts at 0, the value of Cancel in both
 * enums, so closing the dialog any other way yields Cancel.
 */
#include "floorplan/TableChoices.h"

#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"

#include <QLabel>

namespace floorplan {
namespace {

constexpr int kButtonHeight = 52;

// exec blocks until the dialog closes; the choice is read while the form still exists.
template <class Form> auto run(Form& form) {
    form.exec();
    return form.Choice();
}

} // namespace

TableChoiceDialog::TableChoiceDialog(QWidget* owner, QSize clientSize, const QString& message)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    ui::SetTag(this, 1);
    setFixedSize(clientSize);
    setFont(ui::ArialFont(19, true));
    labMessage = new QLabel(message, this);
    ui::SetTag(labMessage, 3);
    labMessage->setWordWrap(true);
    labMessage->setAlignment(Qt::AlignCenter);
    labMessage->setFont(ui::ArialFont(19, true));
    // 12 pixels of margin on each side, so a 365-wide dialog gets a 341-wide label, 56 high, above
    // buttons that start at y 68 to 72.
    labMessage->setGeometry(12, 8, clientSize.width() - 24, 56);
}

ui::RoundedButton* TableChoiceDialog::AddButton(const QString& caption, int choice, const QRect& where) {
    auto* button = new ui::RoundedButton(caption, this);
    button->setGeometry(where);
    button->setFont(ui::ArialFont(19, true));
    // Choice 0 (Cancel) closes the dialog as Rejected; every other choice closes it as Accepted.
    connect(button, &QAbstractButton::clicked, this, [this, choice] {
        FChoice = choice;
        done(choice == 0 ? Rejected : Accepted);
    });
    return button;
}

void TableChoiceDialog::Styled() {
    ui::SetComponentStyles(this);
    ui::ShowFrameInside(this);
}

// Two 162-wide buttons at x 16 and 187 span 16 to 349 of the 365 width, leaving 16 pixels at each
// edge.
ClosedTableDialog::ClosedTableDialog(QWidget* owner)
    : TableChoiceDialog(owner, QSize(365, 313),
                        QStringLiteral("This table is closed.  What would you like to do with this table?")) {
    btnOpenTable =
        AddChoice(QStringLiteral("Open Table"), TableChoice::OpenTable, QRect(16, 72, 162, kButtonHeight));
    btnHolds = AddChoice(QStringLiteral("Holds..."), TableChoice::Holds, QRect(187, 72, 162, kButtonHeight));
    btnOpenAndSeatNew = AddChoice(QStringLiteral("Open and Seat New"), TableChoice::OpenAndSeatNew,
                                  QRect(16, 132, 333, kButtonHeight));
    btnOpenAndSeatFromList = AddChoice(QStringLiteral("Open and Seat From List"),
                                       TableChoice::OpenAndSeatFromList, QRect(16, 192, 333, kButtonHeight));
    btnCancel = AddChoice(QStringLiteral("Cancel"), TableChoice::Cancel, QRect(187, 252, 162, kButtonHeight));
    Styled();
}

OpenTableDialog::OpenTableDialog(QWidget* owner)
    : TableChoiceDialog(owner, QSize(360, 306),
                        QStringLiteral("This table is open.  What would you like to do with this table?")) {
    btnSeatNew =
        AddChoice(QStringLiteral("Seat New"), TableChoice::SeatNew, QRect(16, 68, 202, kButtonHeight));
    btnSeatFromList = AddChoice(QStringLiteral("Seat From List"), TableChoice::SeatFromList,
                                QRect(16, 126, 202, kButtonHeight));
    btnHolds = AddChoice(QStringLiteral("Holds..."), TableChoice::Holds, QRect(16, 184, 202, kButtonHeight));
    btnCloseTable =
        AddChoice(QStringLiteral("Close Table"), TableChoice::CloseTable, QRect(16, 242, 202, kButtonHeight));
    btnCancel = AddChoice(QStringLiteral("Cancel"), TableChoice::Cancel, QRect(224, 242, 122, kButtonHeight));
    Styled();
}

HoldTableDialog::HoldTableDialog(QWidget* owner)
    : TableChoiceDialog(
          owner, QSize(365, 257),
          QStringLiteral("This table is being held.  What would you like to do with this table?")) {
    btnOpenTable =
        AddChoice(QStringLiteral("Open Table"), TableChoice::OpenTable, QRect(16, 72, 202, kButtonHeight));
    btnCloseTable =
        AddChoice(QStringLiteral("Close Table"), TableChoice::CloseTable, QRect(16, 130, 202, kButtonHeight));
    btnHolds = AddChoice(QStringLiteral("Holds..."), TableChoice::Holds, QRect(16, 188, 202, kButtonHeight));
    btnCancel = AddChoice(QStringLiteral("Cancel"), TableChoice::Cancel, QRect(235, 188, 114, kButtonHeight));
    Styled();
}

MovePartyDialog::MovePartyDialog(QWidget* owner, const QString& sourceList)
    : TableChoiceDialog(owner, QSize(365, 194), QStringLiteral("Where do you need to move this party?")) {
    // Unlike the other dialogs, this one replaces the frameless flags with a title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Move Party"));
    btnSourceList = AddChoice(sourceList, MovePartyChoice::BackToList, QRect(16, 72, 204, kButtonHeight));
    btnDifferentTable = AddChoice(QStringLiteral("Different Table"), MovePartyChoice::DifferentTable,
                                  QRect(16, 132, 203, kButtonHeight));
    btnCancel =
        AddChoice(QStringLiteral("Cancel"), MovePartyChoice::Cancel, QRect(235, 132, 114, kButtonHeight));
    ui::AddTitleStrip(this);
    Styled();
}

TableChoice ClosedTableDialog::Execute(QWidget* owner) {
    ClosedTableDialog form(owner);
    return run(form);
}

TableChoice OpenTableDialog::Execute(QWidget* owner) {
    OpenTableDialog form(owner);
    return run(form);
}

TableChoice HoldTableDialog::Execute(QWidget* owner) {
    HoldTableDialog form(owner);
    return run(form);
}

MovePartyChoice MovePartyDialog::Execute(QWidget* owner, const QString& sourceList) {
    MovePartyDialog form(owner, sourceList);
    return run(form);
}

} // namespace floorplan
