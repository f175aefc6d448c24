#pragma once

#include "data/Reservations.h"
#include "reservations/PlannerDay.h"
#include "reservations/PlannerTaps.h"
#include "ui/RoundedButton.h"

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace ui {
class Panel;
}

namespace touch {
class TouchKey;
}

namespace reservations {

class DayPicker;
class ReservationPlanner;

// The reservations half of the wait-list screen: the header with the clock, the day with its arrows and its
// weekday, and the planner of that day with its taps, re-read every minute.
class ReservationsPanel : public QWidget {
    Q_OBJECT
public:
    // The entry and the date picker left empty in `dialogs` are the real ones; the screen gives the action
    // menu, the pick list, the locate prompt and the floor plan.
    ReservationsPanel(QWidget* parent, db::Connection& connection, core::ServerClock& clock,
                      const PlannerOptions& options, PlannerDialogs dialogs);

    // The screen's "Today" button, yellow while another day is shown.
    void SetTodayButton(ui::RoundedButton* button);
    // Called after a party was seated from the planner: the wait list may have changed.
    std::function<void()> OnWaitListChanged;

    // Shows the date picker's day from scratch; runs when the screen shows and whenever the date changes.
    void ChangeDays();
    // Reads the shown day again, keeping the rows scrolled to.
    void UpdateDay();
    void timerReservationsTimer();
    void btnTodayClick();
    void ShowDate(const QDate& date);
    // A press and release on the planner.
    void PlannerReleased(const PlannerRelease& release);

    const PlannerDay& Day() const { return FDay; }

    ui::Panel* panelHeader;
    QLabel* labClock;
    ui::Panel* panelTop;
    touch::TouchKey* btnYesterdayArrow;
    DayPicker* datepickerOnDate;
    touch::TouchKey* btnTomorrowArrow;
    QLabel* labOnDate;
    ReservationPlanner* DBPlanner;
    QTimer* timerReservations;

private:
    void BuildPanel();
    void ShowClock();
    void ShowToday();
    void ItemReleased(const PlannerItem& item, const QPoint& at);

    data::Reservations FData;
    core::ServerClock& FClock;
    PlannerDay FDay;
    PlannerDialogs FDialogs;
    PlannerTaps FTaps;
    ui::RoundedButton* FTodayButton = nullptr;
    std::optional<ui::RoundedButtonLook> FTodayLook;
};

} // namespace reservations
