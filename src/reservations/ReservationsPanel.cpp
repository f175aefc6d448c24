/*
 * Builds the reservations panel and keeps its planner showing the date picker's day. Each
 * dateChanged from the picker runs ChangeDays, which reloads FDay, shows it in the planner,
 * scrolls to the row FDay chooses and updates the weekday label and the today highlight. The arrow
 * keys and the today button only set the picker's date. A one-minute timer refreshes the day and a
 * one-second timer updates the clock. A planner release is routed by RoadOf; every route except
 * Nothing re-reads the day afterwards.
 */
#include "reservations/ReservationsPanel.h"

#include "reservations/DayPicker.h"
#include "reservations/ReservationPlanner.h"
#include "services/LocaleFormats.h"
#include "touch/TouchKey.h"
#include "ui/ActionGuard.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace reservations {
namespace {

const QString kReservations = QStringLiteral("reservations");
constexpr core::StoredColor kYellow = 0x00FFFF;

// Runs the action through ui::Guarded under this panel's tag; every guarded step in this file goes
// through it.
bool Guarded(const std::function<void()>& action) {
    return ui::Guarded(kReservations, action);
}

// A black arrow for the day keys, pointing left or right.
QImage Arrow(bool right) {
    // A 22 by 22 transparent image holding a filled triangle. For the right arrow the left one is
    // mirrored by x' = 22 - x, so its tip moves from x 4 to x 18.
    QImage glyph(22, 22, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPolygonF left{{16, 2}, {16, 20}, {4, 11}};
    const QPolygonF pointing = right ? QTransform(-1, 0, 0, 1, 22, 0).map(left) : left;
    p.drawPolygon(pointing);
    return glyph;
}

} // namespace

ReservationsPanel::ReservationsPanel(QWidget* parent, db::Connection& connection, core::ServerClock& clock,
                                     const PlannerOptions& options, PlannerDialogs dialogs)
    : QWidget(parent), FData(connection), FClock(clock), FDay(FData, clock, options),
      FDialogs(std::move(dialogs)), FTaps(FData, clock, FDialogs, this) {
    // Only the entry and the date picker left empty in the passed set are taken from the real
    // dialogs; the others stay as given.
    const PlannerDialogs real = PlannerDialogsOf(this, clock);
    if (!FDialogs.ReservationEntry)
        FDialogs.ReservationEntry = real.ReservationEntry;
    if (!FDialogs.DateTimePicker)
        FDialogs.DateTimePicker = real.DateTimePicker;
    // Must run before the two lambdas below, which use DBPlanner.
    BuildPanel();
    // Lets FTaps turn planner viewport points into screen points.
    FTaps.ToScreen = [this](QPoint at) { return DBPlanner->viewport()->mapToGlobal(at); };
    DBPlanner->OnRelease = [this](const PlannerRelease& release) { PlannerReleased(release); };

    // The day shown first is the server's; it is set up when the screen shows.
    Guarded([this] { datepickerOnDate->SetDate(FClock.serverNow().date()); });
    connect(datepickerOnDate, &DayPicker::dateChanged, this, [this] { ChangeDays(); });

    timerReservations = new QTimer(this);
    // 60000 ms, so the day is re-read once a minute.
    timerReservations->setInterval(60000);
    connect(timerReservations, &QTimer::timeout, this, &ReservationsPanel::timerReservationsTimer);
    timerReservations->start();
    auto* clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, &ReservationsPanel::ShowClock);
    clockTimer->start();
    // Fills the label at once rather than a second later.
    ShowClock();
}

void ReservationsPanel::BuildPanel() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    panelHeader = new ui::Panel(this);
    ui::SetTag(panelHeader, 1);
    panelHeader->setFixedHeight(33);
    auto* header = new QHBoxLayout(panelHeader);
    header->setContentsMargins(0, 0, 10, 0);
    auto* labHeader = new QLabel(QStringLiteral(" Reservations"), panelHeader);
    labHeader->setFont(ui::ArialFont(24, true));
    labClock = new QLabel(panelHeader);
    labClock->setFont(ui::ArialFont(19, true));
    header->addWidget(labHeader, 1);
    header->addWidget(labClock);
    column->addWidget(panelHeader);

    panelTop = new ui::Panel(this);
    ui::SetTag(panelTop, 2);
    panelTop->setFixedHeight(42);
    auto* top = new QHBoxLayout(panelTop);
    top->setContentsMargins(6, 2, 6, 2);
    top->setSpacing(6);
    // Makes one arrow key with the shared tag, the glyph and a fixed 52 by 37 size.
    auto arrow = [this](bool right) {
        auto* key = new touch::TouchKey(panelTop);
        ui::SetTag(key, 99);
        key->SetGlyph(Arrow(right));
        key->setFixedSize(52, 37);
        return key;
    };
    btnYesterdayArrow = arrow(false);
    datepickerOnDate = new DayPicker(panelTop);
    btnTomorrowArrow = arrow(true);
    labOnDate = new QLabel(panelTop);
    labOnDate->setFont(ui::ArialFont(24, true));
    top->addWidget(btnYesterdayArrow);
    top->addWidget(datepickerOnDate);
    top->addWidget(btnTomorrowArrow);
    top->addSpacing(10);
    top->addWidget(labOnDate, 1);
    column->addWidget(panelTop);

    DBPlanner = new ReservationPlanner(this);
    column->addWidget(DBPlanner, 1);

    // The arrows move the picker's date by one day; the picker's dateChanged then shows that day.
    connect(btnYesterdayArrow, &touch::GlyphButton::clicked, this,
            [this] { ShowDate(datepickerOnDate->Date().addDays(-1)); });
    connect(btnTomorrowArrow, &touch::GlyphButton::clicked, this,
            [this] { ShowDate(datepickerOnDate->Date().addDays(1)); });
}

void ReservationsPanel::SetTodayButton(ui::RoundedButton* button) {
    FTodayButton = button;
    connect(button, &QAbstractButton::clicked, this, &ReservationsPanel::btnTodayClick);
}

void ReservationsPanel::ShowClock() {
    labClock->setText(services::FormatDateTime(QStringLiteral("h:nn am/pm"), FClock.localNow()));
}

void ReservationsPanel::ChangeDays() {
    Guarded([this] {
        // FDay returns the row to scroll to for the new day. ShowDay keeps the old top row, so
        // SetTopRow must come after it.
        const int top = FDay.ChangeDays(datepickerOnDate->Date());
        DBPlanner->ShowDay(FDay);
        DBPlanner->SetTopRow(top);
        labOnDate->setText(DayName(FDay.Day()));
        ShowToday();
    });
}

void ReservationsPanel::ShowToday() {
    // The picker is highlighted while any day other than today is shown.
    const bool otherDay = !FDay.IsToday();
    datepickerOnDate->SetHighlighted(otherDay);
    if (!FTodayButton)
        return;
    // The scheme's look, yellow in place of its face while another day is shown.
    if (!FTodayLook)
        FTodayLook = FTodayButton->Look();
    ui::RoundedButtonLook look = *FTodayLook;
    if (otherDay)
        look.Color = kYellow;
    FTodayButton->SetLook(look);
}

void ReservationsPanel::UpdateDay() {
    Guarded([this] {
        // ShowDay keeps the rows scrolled to, so the view does not jump.
        FDay.UpdateDay();
        DBPlanner->ShowDay(FDay);
    });
}

void ReservationsPanel::timerReservationsTimer() {
    Guarded([this] {
        // Refresh returns a row only when the view should move; otherwise the scroll position
        // stays.
        const std::optional<int> top = FDay.Refresh();
        DBPlanner->ShowDay(FDay);
        if (top)
            DBPlanner->SetTopRow(*top);
    });
    // Outside the guard, so the clock updates even when the refresh fails.
    ShowClock();
}

void ReservationsPanel::btnTodayClick() {
    Guarded([this] { ShowDate(FClock.serverNow().date()); });
}

void ReservationsPanel::ShowDate(const QDate& date) {
    datepickerOnDate->SetDate(date);
}

void ReservationsPanel::PlannerReleased(const PlannerRelease& release) {
    // RoadOf chooses what the release means from the grid and the press record.
    switch (RoadOf(DBPlanner->Grid(), release)) {
    case TapRoad::Nothing:
        return;
    case TapRoad::NewReservation:
        Guarded([&] {
            // The pressed cell's row becomes a time on the shown day at the planner's interval;
            // the cell's position goes along with it.
            FTaps.NewReservation(TimeOfRow(FDay.Day(), release.pressedCell->row, DBPlanner->Interval()),
                                 release.pressedCell->position);
        });
        break;
    case TapRoad::Reservations:
        ItemReleased(*release.pressedItem, release.at);
        break;
    // Nothing to do here beyond the re-read below.
    case TapRoad::RefreshOnly:
        break;
    }
    // Reached by every route except Nothing; it keeps the current top row.
    UpdateDay();
}

void ReservationsPanel::ItemReleased(const PlannerItem& item, const QPoint& at) {
    // If the guarded call fails, the default outcome stands, with no wait-list re-read and no
    // move.
    TapOutcome outcome;
    Guarded([&] {
        outcome = FTaps.ReservationsUnder(StartWindowOf(FDay.Day(), item.rows, DBPlanner->Interval()),
                                          item.slot, at, DBPlanner->viewport()->size());
    });
    // Only when the taps report a wait-list change and a handler is set.
    if (outcome.rereadWaitList && OnWaitListChanged)
        OnWaitListChanged();
    if (!outcome.movedTo)
        return;
    // A reservation moved to another date: the picker goes to that date first, and the top row is
    // set afterwards so the scroll from ChangeDays does not override it.
    ShowDate(outcome.movedTo->date());
    Guarded([&] { DBPlanner->SetTopRow(FDay.TopRowAfterMove(*outcome.movedTo)); });
}

} // namespace reservations
