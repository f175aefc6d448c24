/*
 * Runs the wait-list and reservations screen: a sorted wait list on the left, the reservations
 * panel on the right and a bottom bar of buttons. The constructor fills any dialogs the caller
 * left empty, builds the widgets, styles them and starts two timers. Every re-read goes through
 * SetWaitListQuery, which refills the grid in the order held in FWaitListSortBy and updates the
 * count. Taps on the grid open the action menu, and WaitListActions carries out the choice. The
 * one-minute timer and the locate timer keep the remembered party (FWaitNumber) selected across
 * refills.
 */
#include "waitlist/WaitListScreen.h"

#include "core/Colors.h"
#include "data/ProgramOptions.h"
#include "reservations/ReservationsPanel.h"
#include "services/DataModule.h"
#include "services/FloorCounters.h"
#include "ui/ActionGuard.h"
#include "ui/BottomBar.h"
#include "ui/ComponentStyles.h"
#include "ui/FillScreen.h"
#include "ui/Fonts.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "waitlist/ActionMenuParty.h"
#include "waitlist/WaitAndResLegend.h"
#include "waitlist/WaitAndResStatistics.h"
#include "waitlist/WaitListGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace waitlist {
namespace {

constexpr int kTitleRow = 42;    // taps at or above this line of the grid are on its titles
constexpr int kMenuHeight = 260; // room the action menu needs below the tap

// Indexed straight by the clicked header column in gridWaitListTitleButtonClick, so entry n is the
// sort for grid column n.
const QString kSortFields[] = {data::kSortCustomerName, data::kSortTimeWaiting, data::kSortPartySize};
// The name every guarded action on this screen passes to ui::Guarded.
const QString kWaitList = QStringLiteral("wait list");

// Runs the action under ui::Guarded with this screen's name. Callers such as gridWaitListMouseUp
// treat a false return as a failed action and stop.
bool Guarded(const std::function<void()>& action) {
    return ui::Guarded(kWaitList, action);
}

} // namespace

WaitListScreen::WaitListScreen(QWidget* owner, db::Connection& connection, core::ServerClock& clock,
                               WaitListDialogs dialogs)
    : QDialog(owner, Qt::Window | Qt::FramelessWindowHint), FData(connection, clock),
      FDialogs(std::move(dialogs)), FActions(FData, FDialogs, this) {
    // Only the dialogs the caller left empty are taken from the real set, so a caller can replace
    // any one of them and keep the rest.
    const WaitListDialogs real = WaitListDialogsOf(this);
    if (!FDialogs.ActionMenu)
        FDialogs.ActionMenu = real.ActionMenu;
    if (!FDialogs.WaitEntry)
        FDialogs.WaitEntry = real.WaitEntry;
    if (!FDialogs.FloorPlanScreen)
        FDialogs.FloorPlanScreen = real.FloorPlanScreen;
    if (!FDialogs.Planner.ActionMenu)
        FDialogs.Planner.ActionMenu = real.Planner.ActionMenu;
    if (!FDialogs.Planner.PickList)
        FDialogs.Planner.PickList = real.Planner.PickList;
    if (!FDialogs.Planner.LocateParty)
        FDialogs.Planner.LocateParty = real.Planner.LocateParty;
    // The planner's floor plan falls back to the screen's own floor plan dialog. That dialog has
    // already been filled above, so an injected FloorPlanScreen also serves the planner.
    if (!FDialogs.Planner.FloorPlan)
        FDialogs.Planner.FloorPlan = FDialogs.FloorPlanScreen;
    setWindowTitle(QStringLiteral("Wait List and Reservations"));
    setFont(ui::ArialFont(19, true));
    // If reading the options fails inside Guarded, the form is still built with
    // default-constructed planner options.
    reservations::PlannerOptions plannerOptions;
    Guarded([&] {
        plannerOptions = reservations::ReadPlannerOptions(connection);
        reservations::WriteFirstRunOpeningHours(connection);
    });
    BuildForm(plannerOptions);
    // Runs after BuildForm so that the styling reaches every child the form has created.
    ui::SetComponentStyles(this);
    // The green strip between the two halves keeps its own colour over the scheme's.
    QPalette green = panelSeperator->palette();
    green.setColor(QPalette::Window, core::toQColor(0x088B5B));
    panelSeperator->setPalette(green);

    timerWaitList = new QTimer(this);
    // 60000 ms, so the wait list is re-read once a minute.
    timerWaitList->setInterval(60000);
    connect(timerWaitList, &QTimer::timeout, this, &WaitListScreen::timerWaitListTimer);
    timerLocateWaitItem = new QTimer(this);
    // A 1 ms interval whose handler stops the timer, so each start() produces one locate pass
    // after pending events have run.
    timerLocateWaitItem->setInterval(1);
    connect(timerLocateWaitItem, &QTimer::timeout, this, &WaitListScreen::timerLocateWaitItemTimer);

    // The warning threshold and the first read share one guard: if the threshold read fails, the
    // list is not read either, but both timers still start.
    Guarded([this] {
        gridWaitList->SetWaitWarningThreshold(data::options::waitWarningMinutes(FData.connection()));
        SetWaitListQuery();
    });
    timerWaitList->start();
    timerLocateWaitItem->start();
}

void WaitListScreen::BuildForm(const reservations::PlannerOptions& plannerOptions) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    outer->addLayout(body, 1);

    panelWaitList = new ui::Panel(this);
    ui::SetTag(panelWaitList, -17);
    panelWaitList->setFixedWidth(305);
    auto* waitColumn = new QVBoxLayout(panelWaitList);
    waitColumn->setContentsMargins(0, 0, 0, 0);
    waitColumn->setSpacing(0);
    auto* panelHeader = new ui::Panel(panelWaitList);
    ui::SetTag(panelHeader, 1);
    panelHeader->setFixedHeight(33);
    auto* labHeader = new QLabel(QStringLiteral("Wait List"), panelHeader);
    labHeader->setFont(ui::ArialFont(24, true));
    labHeader->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(panelHeader))->addWidget(labHeader);
    panelHeader->layout()->setContentsMargins(0, 0, 0, 0);
    waitColumn->addWidget(panelHeader);
    gridWaitList = new WaitListGrid(panelWaitList);
    ui::SetTag(gridWaitList, -17);
    // Mouse events land on the viewport rather than the grid itself, so the filter is installed
    // there. eventFilter then forwards the releases.
    gridWaitList->viewport()->installEventFilter(this);
    connect(gridWaitList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &WaitListScreen::gridWaitListTitleButtonClick);
    waitColumn->addWidget(gridWaitList, 1);
    auto* panelFooter = new QWidget(panelWaitList);
    panelFooter->setFixedHeight(30);
    auto* footer = new QHBoxLayout(panelFooter);
    footer->setContentsMargins(8, 0, 8, 0);
    auto* labWaiting = new QLabel(QStringLiteral("Parties Waiting:"), panelFooter);
    labWaiting->setFont(ui::ArialFont(16, true));
    labWaitListCount = new QLabel(panelFooter);
    labWaitListCount->setFont(ui::ArialFont(16, true));
    footer->addWidget(labWaiting);
    footer->addWidget(labWaitListCount, 1);
    waitColumn->addWidget(panelFooter);
    body->addWidget(panelWaitList);

    panelSeperator = new ui::Panel(this);
    ui::SetTag(panelSeperator, 1);
    panelSeperator->setFixedWidth(11);
    body->addWidget(panelSeperator);

    panelReservations = new ui::Panel(this);
    ui::SetTag(panelReservations, 2);
    body->addWidget(panelReservations, 1);
    reservationsPanel = new reservations::ReservationsPanel(panelReservations, FData.connection(),
                                                            FData.clock(), plannerOptions, FDialogs.Planner);
    auto* reservationsColumn = new QVBoxLayout(panelReservations);
    reservationsColumn->setContentsMargins(0, 0, 0, 0);
    reservationsColumn->addWidget(reservationsPanel);
    // Lets the reservations panel ask for a wait-list re-read, for example after it changes a
    // party, without knowing about the grid.
    reservationsPanel->OnWaitListChanged = [this] { Guarded([this] { SetWaitListQuery(); }); };

    panelBottom = ui::BottomBar(this);
    auto* bar = new QHBoxLayout(panelBottom);
    bar->setContentsMargins(10, 9, 10, 9);
    bar->setSpacing(12);
    auto button = [this, bar](const QString& caption) {
        auto* b = new ui::RoundedButton(caption, panelBottom);
        b->setFixedSize(140, 52);
        bar->addWidget(b);
        return b;
    };
    btnNewWait = button(QStringLiteral("New"));
    btnStatistics = button(QStringLiteral("Statistics"));
    btnLegend = button(QStringLiteral("Legend"));
    btnToday = button(QStringLiteral("Today"));
    // The Today button is handed to the reservations panel and is not connected here.
    reservationsPanel->SetTodayButton(btnToday);
    btnTableLayout = button(QStringLiteral("Tables"));
    bar->addStretch(1);
    btnDone = button(QStringLiteral("Done"));
    outer->addWidget(panelBottom);

    connect(btnNewWait, &QAbstractButton::clicked, this, &WaitListScreen::btnNewWaitClick);
    connect(btnStatistics, &QAbstractButton::clicked, this,
            [this] { Guarded([this] { WaitAndResStatistics::Execute(this); }); });
    connect(btnLegend, &QAbstractButton::clicked, this,
            [this] { Guarded([this] { WaitAndResLegend::Execute(this); }); });
    connect(btnTableLayout, &QAbstractButton::clicked, this, &WaitListScreen::btnTableLayoutClick);
    // Done simply accepts the dialog, which ends exec() in Execute.
    connect(btnDone, &QAbstractButton::clicked, this, &QDialog::accept);
}

void WaitListScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    panelBottom->setFocus();
    // The reservations panel recomputes its days every time the screen is shown, not only on the
    // first show.
    reservationsPanel->ChangeDays();
}

void WaitListScreen::SetWaitListQuery() {
    // The same sort column drives both the query order and the header's sorted-column mark.
    gridWaitList->SetParties(FData.waitingParties(data::sortColumn(FWaitListSortBy)));
    gridWaitList->ShowSortedColumn(data::sortColumn(FWaitListSortBy));
    // The count shown is a separate statistic from FloorCounters, not the number of rows in the
    // grid.
    labWaitListCount->setText(QString::number(services::FloorCounters::GetStatistic(
        FData.connection(), FData.clock(), services::tmcWaitingParties)));
}

void WaitListScreen::gridWaitListTitleButtonClick(int column) {
    // For example, a click on column 2 sets the party-size sort and re-reads the list in that
    // order.
    FWaitListSortBy = kSortFields[column];
    Guarded([this] { SetWaitListQuery(); });
}

bool WaitListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridWaitList->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPoint inViewport = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The position is mapped from viewport to grid coordinates so that kTitleRow, measured
        // from the grid's top, covers the header titles.
        gridWaitListMouseUp(gridWaitList->viewport()->mapTo(gridWaitList, inViewport));
    }
    // The base result is returned, so the release still reaches the grid after the menu logic has
    // run.
    return QDialog::eventFilter(watched, event);
}

void WaitListScreen::gridWaitListMouseUp(const QPoint& at) {
    // This relies on the grid having already moved its current row on the press. When no row is
    // current, the tap does nothing.
    const int row = gridWaitList->CurrentRow();
    if (row < 0)
        return;
    // Copied by value, so later refills of the grid cannot change the party being acted on.
    const data::WaitingPartyRow tapped = gridWaitList->Parties().at(row);
    FWaitNumber = tapped.number;
    int y = at.y();
    // Taps near the bottom move the menu up. For example, a 600-pixel grid tapped at y 400 gives
    // 400 + 250 > 600, so y becomes 600 - 260 = 340.
    if (gridWaitList->height() < y + 250)
        y = gridWaitList->height() - kMenuHeight;
    // Tested after the adjustment, so a tap on the titles, or a moved y that lands at or above row
    // 42, opens no menu.
    if (y <= kTitleRow)
        return;
    ActionMenuAnswer answer;
    if (!Guarded([&] {
            answer = FDialogs.ActionMenu(tapped.number, gridWaitList->mapToGlobal(QPoint(at.x(), y)));
        }))
        return;
    const ActionMenuChoice code = answer.Choice;
    // The minute refresh is paused while a change runs, so the grid is not refilled under it.
    if (code == ActionMenuChoice::Change)
        timerWaitList->stop();
    // A status change compares with the status the menu just showed, not with the list's older read.
    data::WaitingPartyRow shown = tapped;
    shown.status = answer.StatusShown;
    WaitListRefresh refresh = wlrNone;
    Guarded([&] { refresh = FActions.Run(code, shown); });
    if (code == ActionMenuChoice::Change)
        timerWaitList->start();
    // wlrNone means the action changed nothing on screen, so no re-read happens.
    if (refresh == wlrNone)
        return;
    Guarded([this] { SetWaitListQuery(); });
    // Seating a party also affects the reservations side, so its current day is redrawn.
    if (code == ActionMenuChoice::Seat)
        reservationsPanel->UpdateDay();
    if (refresh == wlrRereadAndLocate) {
        FWaitNumber = tapped.number;
        // The tapped party is remembered again, and the locate timer reselects its row in the
        // refilled, possibly reordered list.
        timerLocateWaitItem->start();
    }
}

void WaitListScreen::timerWaitListTimer() {
    const int row = gridWaitList->CurrentRow();
    // The selected party is remembered by number before the refill, because its row index can move
    // after re-sorting.
    if (row >= 0)
        FWaitNumber = gridWaitList->Parties().at(row).number;
    Guarded([this] { SetWaitListQuery(); });
    timerLocateWaitItem->start();
}

void WaitListScreen::timerLocateWaitItemTimer() {
    // Stopped first, so each start yields exactly one search. If the number is not found, the
    // current row stays wherever the refill put it.
    timerLocateWaitItem->stop();
    const std::vector<data::WaitingPartyRow>& parties = gridWaitList->Parties();
    for (int row = 0; row < static_cast<int>(parties.size()); ++row)
        if (parties[row].number == FWaitNumber) {
            gridWaitList->SetCurrentRow(row);
            return;
        }
}

void WaitListScreen::btnNewWaitClick() {
    timerWaitList->stop();
    int number = 0;
    bool added = false;
    // WaitEntry reports whether a party was added and writes its number into `number`. The list is
    // re-read only when one was added.
    Guarded([&] { added = FDialogs.WaitEntry(number); });
    if (added)
        Guarded([this] { SetWaitListQuery(); });
    // Stored even when nothing was added, in which case it is whatever WaitEntry left in `number`.
    // No locate pass is started here.
    FWaitNumber = number;
    timerWaitList->start();
}

void WaitListScreen::btnTableLayoutClick() {
    // The floor plan opens in Browse mode with 0. After it closes, both halves are re-read.
    Guarded([this] { FDialogs.FloorPlanScreen(floorplan::FloorPlanOpening::Browse, 0); });
    reservationsPanel->UpdateDay();
    Guarded([this] { SetWaitListQuery(); });
}

void WaitListScreen::Execute(QWidget* owner) {
    // The form lives on the stack, so it is destroyed as soon as the modal exec() returns.
    WaitListScreen form(owner, services::DataModuleMain->GetDataConnection(),
                        services::DataModuleMain->Clock());
    ui::FillTheScreen(form, owner);
    form.exec();
}
} // namespace waitlist
