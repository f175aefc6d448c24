#pragma once

#include "data/WaitList.h"
#include "reservations/PlannerOptions.h"
#include "waitlist/WaitListActions.h"

#include <QDialog>

class QLabel;
class QTimer;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace reservations {
class ReservationsPanel;
}

namespace waitlist {

class WaitListGrid;

// The wait-list and reservations screen: the wait list with its minutes waited and warning colours on the
// left, the reservation planner's place on the right, and the bottom bar.
class WaitListScreen : public QDialog {
    Q_OBJECT
public:
    // Opens the screen over the program's data module and frees it when it closes.
    static void Execute(QWidget* owner);

    // Dialogs left empty in `dialogs` are the real ones.
    WaitListScreen(QWidget* owner, db::Connection& connection, core::ServerClock& clock,
                   WaitListDialogs dialogs = {});

    // Re-reads the wait list in the order of FWaitListSortBy and shows it with its count.
    void SetWaitListQuery();

    const QString& WaitListSortBy() const { return FWaitListSortBy; }
    int WaitNumber() const { return FWaitNumber; }

    // The tap on the grid at a point of the grid (titles included).
    void gridWaitListMouseUp(const QPoint& at);
    void timerWaitListTimer();
    void timerLocateWaitItemTimer();
    void btnNewWaitClick();
    void btnTableLayoutClick();

    ui::Panel* panelWaitList;
    WaitListGrid* gridWaitList;
    QLabel* labWaitListCount;
    ui::Panel* panelSeperator;
    ui::Panel* panelReservations;
    reservations::ReservationsPanel* reservationsPanel;
    ui::Panel* panelBottom;
    ui::RoundedButton* btnNewWait;
    ui::RoundedButton* btnStatistics;
    ui::RoundedButton* btnLegend;
    ui::RoundedButton* btnToday;
    ui::RoundedButton* btnTableLayout;
    ui::RoundedButton* btnDone;
    QTimer* timerWaitList;
    QTimer* timerLocateWaitItem;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm(const reservations::PlannerOptions& plannerOptions);
    void gridWaitListTitleButtonClick(int column);

    data::WaitList FData;
    WaitListDialogs FDialogs;
    WaitListActions FActions;
    QString FWaitListSortBy = data::kSortTimeWaiting;
    int FWaitNumber = 0;
};

} // namespace waitlist
