#pragma once

#include <QDialog>

class QLabel;

namespace ui {
class RoundedButton;
}

namespace floorplan {

// What the buttons of the closed, open and held table dialogs stand for.
enum class TableChoice {
    Cancel,
    OpenTable,
    OpenAndSeatNew,
    SeatNew,
    CloseTable,
    Holds,
    OpenAndSeatFromList,
    SeatFromList
};

// The buttons of the move-party dialog.
enum class MovePartyChoice { Cancel, BackToList, DifferentTable };

// A small question about a tapped table or a seated party: a message over touch buttons, each standing for
// one answer. Closed any other way than by a button, the answer is Cancel.
class TableChoiceDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* labMessage;

protected:
    TableChoiceDialog(QWidget* owner, QSize clientSize, const QString& message);
    // A white touch button that closes the dialog with the answer.
    template <class Choice>
    ui::RoundedButton* AddChoice(const QString& caption, Choice choice, const QRect& where) {
        return AddButton(caption, static_cast<int>(choice), where);
    }
    template <class Choice> Choice Chosen() const { return static_cast<Choice>(FChoice); }
    // Applies the touch colour scheme once every button is in place.
    void Styled();

private:
    ui::RoundedButton* AddButton(const QString& caption, int choice, const QRect& where);

    int FChoice = 0; // Cancel
};

class ClosedTableDialog : public TableChoiceDialog {
    Q_OBJECT
public:
    explicit ClosedTableDialog(QWidget* owner = nullptr);
    TableChoice Choice() const { return Chosen<TableChoice>(); }
    // OpenTable, OpenAndSeatNew, Holds, OpenAndSeatFromList or Cancel.
    static TableChoice Execute(QWidget* owner);

    ui::RoundedButton* btnOpenTable;
    ui::RoundedButton* btnOpenAndSeatNew;
    ui::RoundedButton* btnHolds;
    ui::RoundedButton* btnOpenAndSeatFromList;
    ui::RoundedButton* btnCancel;
};

class OpenTableDialog : public TableChoiceDialog {
    Q_OBJECT
public:
    explicit OpenTableDialog(QWidget* owner = nullptr);
    TableChoice Choice() const { return Chosen<TableChoice>(); }
    // SeatNew, CloseTable, Holds, SeatFromList or Cancel.
    static TableChoice Execute(QWidget* owner);

    ui::RoundedButton* btnSeatNew;
    ui::RoundedButton* btnCloseTable;
    ui::RoundedButton* btnHolds;
    ui::RoundedButton* btnSeatFromList;
    ui::RoundedButton* btnCancel;
};

class HoldTableDialog : public TableChoiceDialog {
    Q_OBJECT
public:
    explicit HoldTableDialog(QWidget* owner = nullptr);
    TableChoice Choice() const { return Chosen<TableChoice>(); }
    // OpenTable, CloseTable, Holds or Cancel.
    static TableChoice Execute(QWidget* owner);

    ui::RoundedButton* btnOpenTable;
    ui::RoundedButton* btnCloseTable;
    ui::RoundedButton* btnHolds;
    ui::RoundedButton* btnCancel;
};

class MovePartyDialog : public TableChoiceDialog {
    Q_OBJECT
public:
    // sourceList is the caption of the first button: the party's list ("Wait List", "Reservation List").
    MovePartyDialog(QWidget* owner, const QString& sourceList);
    MovePartyChoice Choice() const { return Chosen<MovePartyChoice>(); }
    static MovePartyChoice Execute(QWidget* owner, const QString& sourceList);

    ui::RoundedButton* btnSourceList;
    ui::RoundedButton* btnDifferentTable;
    ui::RoundedButton* btnCancel;
};

} // namespace floorplan
