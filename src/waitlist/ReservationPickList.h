#pragma once

#include "data/Reservations.h"
#include "waitlist/YellowPopup.h"

class QTableWidget;

namespace ui {
class RoundedButton;
}

namespace waitlist {

// The small yellow list of the reservations of one planner item: a tap on a row picks it.
class ReservationPickList : public YellowPopup {
    Q_OBJECT
public:
    // Shows the rows with the list's top left corner at (X, Y); the "Number" of the reservation picked, 0 for
    // Cancel.
    static int Execute(QWidget* owner, const std::vector<data::PickListRow>& rows, int X, int Y);

    ReservationPickList(QWidget* owner, std::vector<data::PickListRow> rows);

    int RecordNo() const { return FRecordNo; }

    QTableWidget* gridReservations;
    ui::RoundedButton* btnDone;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<data::PickListRow> FRows;
    int FRecordNo = 0;
};

} // namespace waitlist
