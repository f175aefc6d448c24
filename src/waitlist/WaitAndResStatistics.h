#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

#include <QDialog>

class QLabel;

namespace ui {
class RoundedButton;
}

namespace waitlist {

// The waits and the parties and guests waiting on the wait list and the reservation book, computed once as
// the dialog opens.
class WaitAndResStatistics : public QDialog {
    Q_OBJECT
public:
    static void Execute(QWidget* owner);

    WaitAndResStatistics(QWidget* owner, db::Connection& connection, core::ServerClock& clock);

    QLabel* labLongestWait;
    QLabel* labShortestWait;
    QLabel* labAvgWait;
    QLabel* labWaitParties;
    QLabel* labWaitGuests;
    QLabel* labResParties;
    QLabel* labResGuests;
    QLabel* labTotalParties;
    QLabel* labTotalGuests;
    ui::RoundedButton* btnDone;

private:
    void CalculateStatistics(db::Connection& connection, core::ServerClock& clock);
};

} // namespace waitlist
