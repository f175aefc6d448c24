#include "floorplan/TableChoices.h"

#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/RoundedButton.h"

#include <QLabel>

namespace floorplan {
namespace {

constexpr int kButtonHeight = 52;

template <class Form> int run(Form& form) {
    form.exec();
    return form.Choice();
}

} // namespace

TformTableChoice::TformTableChoice(QWidget* owner, QSize clientSize, const QString& message)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    ui::SetTag(this, 1);
    setFixedSize(clientSize);
    setFont(ui::ArialFont(19, true));
    labMessage = new QLabel(message, this);
    ui::SetTag(labMessage, 3);
    labMessage->setWordWrap(true);
    labMessage->setAlignment(Qt::AlignCenter);
    labMessage->setFont(ui::ArialFont(19, true));
    labMessage->setGeometry(12, 8, clientSize.width() - 24, 56);
}

ui::RoundedButton* TformTableChoice::AddChoice(const QString& caption, int choice, const QRect& where) {
    auto* button = new ui::RoundedButton(caption, this);
    button->setGeometry(where);
    button->setFont(ui::ArialFont(19, true));
    connect(button, &QAbstractButton::clicked, this, [this, choice] {
        FChoice = choice;
        done(choice == 0 ? Rejected : Accepted);
    });
    return button;
}

void TformTableChoice::Styled() {
    ui::SetComponentStyles(this);
}

TformClosedTableDialog::TformClosedTableDialog(QWidget* owner)
    : TformTableChoice(owner, QSize(365, 313),
                       QStringLiteral("This table is closed.  What would you like to do with this table?")) {
    btnOpenTable = AddChoice(QStringLiteral("Open Table"), 1, QRect(16, 72, 162, kButtonHeight));
    btnHolds = AddChoice(QStringLiteral("Holds..."), 3, QRect(187, 72, 162, kButtonHeight));
    btnOpenAndSeatNew = AddChoice(QStringLiteral("Open and Seat New"), 2, QRect(16, 132, 333, kButtonHeight));
    btnOpenAndSeatFromList =
        AddChoice(QStringLiteral("Open and Seat From List"), 4, QRect(16, 192, 333, kButtonHeight));
    btnCancel = AddChoice(QStringLiteral("Cancel"), 0, QRect(187, 252, 162, kButtonHeight));
    Styled();
}

TformOpenTableDialog::TformOpenTableDialog(QWidget* owner)
    : TformTableChoice(owner, QSize(360, 306),
                       QStringLiteral("This table is open.  What would you like to do with this table?")) {
    btnSeatNew = AddChoice(QStringLiteral("Seat New"), 1, QRect(16, 68, 202, kButtonHeight));
    btnSeatFromList = AddChoice(QStringLiteral("Seat From List"), 4, QRect(16, 126, 202, kButtonHeight));
    btnHolds = AddChoice(QStringLiteral("Holds..."), 3, QRect(16, 184, 202, kButtonHeight));
    btnCloseTable = AddChoice(QStringLiteral("Close Table"), 2, QRect(16, 242, 202, kButtonHeight));
    btnCancel = AddChoice(QStringLiteral("Cancel"), 0, QRect(224, 242, 122, kButtonHeight));
    Styled();
}

TformHoldTableDialog::TformHoldTableDialog(QWidget* owner)
    : TformTableChoice(
          owner, QSize(365, 257),
          QStringLiteral("This table is being held.  What would you like to do with this table?")) {
    btnOpenTable = AddChoice(QStringLiteral("Open Table"), 1, QRect(16, 72, 202, kButtonHeight));
    btnCloseTable = AddChoice(QStringLiteral("Close Table"), 2, QRect(16, 130, 202, kButtonHeight));
    btnHolds = AddChoice(QStringLiteral("Holds..."), 3, QRect(16, 188, 202, kButtonHeight));
    btnCancel = AddChoice(QStringLiteral("Cancel"), 0, QRect(235, 188, 114, kButtonHeight));
    Styled();
}

TformMovePartyDialog::TformMovePartyDialog(QWidget* owner, const QString& sourceList)
    : TformTableChoice(owner, QSize(365, 194), QStringLiteral("Where do you need to move this party?")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Move Party"));
    btnSourceList = AddChoice(sourceList, 1, QRect(16, 72, 204, kButtonHeight));
    btnDifferentTable = AddChoice(QStringLiteral("Different Table"), 2, QRect(16, 132, 203, kButtonHeight));
    btnCancel = AddChoice(QStringLiteral("Cancel"), 0, QRect(235, 132, 114, kButtonHeight));
    Styled();
}

namespace ClosedTableDialog {
int Execute(QWidget* owner) {
    TformClosedTableDialog form(owner);
    return run(form);
}
} // namespace ClosedTableDialog

namespace OpenTableDialog {
int Execute(QWidget* owner) {
    TformOpenTableDialog form(owner);
    return run(form);
}
} // namespace OpenTableDialog

namespace HoldTableDialog {
int Execute(QWidget* owner) {
    TformHoldTableDialog form(owner);
    return run(form);
}
} // namespace HoldTableDialog

namespace MovePartyDialog {
int Execute(QWidget* owner, const QString& sourceList) {
    TformMovePartyDialog form(owner, sourceList);
    return run(form);
}
} // namespace MovePartyDialog

} // namespace floorplan
