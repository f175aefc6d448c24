#pragma once

#include <QDialog>

class QLabel;

namespace ui {
class RoundedButton;
}

namespace floorplan {

// A small question about a tapped table or a seated party: a message over touch buttons, each standing for
// a number. The dialog gives the number of the last button pressed, 0 when it was closed any other way.
class TformTableChoice : public QDialog {
    Q_OBJECT
public:
    int Choice() const { return FChoice; }

    QLabel* labMessage;

protected:
    TformTableChoice(QWidget* owner, QSize clientSize, const QString& message);
    // A white touch button that closes the dialog with the number.
    ui::RoundedButton* AddChoice(const QString& caption, int choice, const QRect& where);
    // Applies the touch colour scheme once every button is in place.
    void Styled();

private:
    int FChoice = 0;
};

class TformClosedTableDialog : public TformTableChoice {
    Q_OBJECT
public:
    explicit TformClosedTableDialog(QWidget* owner = nullptr);

    ui::RoundedButton* btnOpenTable;
    ui::RoundedButton* btnOpenAndSeatNew;
    ui::RoundedButton* btnHolds;
    ui::RoundedButton* btnOpenAndSeatFromList;
    ui::RoundedButton* btnCancel;
};

class TformOpenTableDialog : public TformTableChoice {
    Q_OBJECT
public:
    explicit TformOpenTableDialog(QWidget* owner = nullptr);

    ui::RoundedButton* btnSeatNew;
    ui::RoundedButton* btnCloseTable;
    ui::RoundedButton* btnHolds;
    ui::RoundedButton* btnSeatFromList;
    ui::RoundedButton* btnCancel;
};

class TformHoldTableDialog : public TformTableChoice {
    Q_OBJECT
public:
    explicit TformHoldTableDialog(QWidget* owner = nullptr);

    ui::RoundedButton* btnOpenTable;
    ui::RoundedButton* btnCloseTable;
    ui::RoundedButton* btnHolds;
    ui::RoundedButton* btnCancel;
};

class TformMovePartyDialog : public TformTableChoice {
    Q_OBJECT
public:
    // sourceList is the caption of the first button: the party's list ("Wait List", "Reservation List").
    TformMovePartyDialog(QWidget* owner, const QString& sourceList);

    ui::RoundedButton* btnSourceList;
    ui::RoundedButton* btnDifferentTable;
    ui::RoundedButton* btnCancel;
};

namespace ClosedTableDialog {
// 1 "Open Table", 2 "Open and Seat New", 3 "Holds...", 4 "Open and Seat From List", 0 "Cancel".
int Execute(QWidget* owner);
} // namespace ClosedTableDialog

namespace OpenTableDialog {
// 1 "Seat New", 2 "Close Table", 3 "Holds...", 4 "Seat From List", 0 "Cancel".
int Execute(QWidget* owner);
} // namespace OpenTableDialog

namespace HoldTableDialog {
// 1 "Open Table", 2 "Close Table", 3 "Holds...", 0 "Cancel".
int Execute(QWidget* owner);
} // namespace HoldTableDialog

namespace MovePartyDialog {
// 1 the party's list, 2 "Different Table", 0 "Cancel".
int Execute(QWidget* owner, const QString& sourceList);
} // namespace MovePartyDialog

} // namespace floorplan
