/*
 * Builds the floor plan dialog: one tab per dining room, read once at construction, a bottom bar
 * of buttons that two yellow prompt panels can cover, and three timers (minute refresh, table
 * blink, wait panel flash). Each button press and table tap is handed to FloorPlanTaps, which
 * decides what happens and acts back on the screen only through the FloorPlanView methods defined
 * here. The order in the constructor matters: the bottom bar and timers come first, then
 * FloorPlanTaps, then LoadRooms, whose first page selection already calls m_taps->PageChanged. The
 * shown room's layout position is saved to the registry file on close and read back on the next
 * open.
 */
#include "floorplan/FloorPlanScreen.h"

#include "core/Colors.h"
#include "floorplan/DiningTableControl.h"
#include "floorplan/RoomPage.h"
#include "floorplan/RoomPages.h"
#include "floorplan/TableDialogs.h"
#include "platform/RegistryKey.h"
#include "services/ApplicationServices.h"
#include "services/Permissions.h"
#include "stations/StationSettingsScreen.h"
#include "touch/ManagerOverride.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/ComponentStyles.h"
#include "ui/FillScreen.h"
#include "ui/Fonts.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace floorplan {
namespace {

// The pages get the dialog's height less this; the 55-pixel buttons sit (70 - 55) / 2 = 7 pixels
// down from the bar's top.
constexpr int kBottomBarHeight = 70;
constexpr int kBottomBarColor = 0x515151;
constexpr int kPromptYellow = 0x00FFFF;
constexpr int kPromptWhite = 0xFFFFFF;
// Line width of the blinking table's outline; StopFlashingTable puts it back to 1.
constexpr int kBlinkWidth = 4;
// One blink: yellow through orange to red and back, a step each 50 ms.
constexpr int kBlinkColors[] = {0x00FFFF, 0x00D9FF, 0x00A6FF, 0x0066FF, 0x0000FF,
                                0x0066FF, 0x00A6FF, 0x00D9FF, 0x00FFFF};
// The wait panel flashes for 12 ticks of 50 ms, 600 ms in all. An even count of colour swaps
// leaves the panel in the colour it started in.
constexpr int kWaitPanelFlashTicks = 12;
// The label given to ui::Guarded for the screen's own actions.
const QString kFloorPlan = QStringLiteral("floor plan");

// Sets the Window colour and turns on autoFillBackground. Without that, a plain child widget does
// not paint its palette background, and the colour would not show.
void fill(QWidget* widget, int bgr) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, core::toQColor(bgr));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

// NoFocus keeps a tap on the button from taking focus away from panelLayoutBottom, which showEvent
// focuses.
ui::RoundedButton* touchButton(const QString& caption, QSize size, int pixelSize, QWidget* parent) {
    auto* button = new ui::RoundedButton(caption, parent);
    button->resize(size);
    button->setFont(ui::ArialFont(pixelSize, true));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Starts hidden. ShowWaitingPanel and ShowAssignStationsPanel size it to the whole bar and raise
// it over the buttons.
ui::Panel* yellowPanel(QWidget* parent) {
    auto* panel = new ui::Panel(parent);
    ui::SetTag(panel, 99); // keeps its own colours
    fill(panel, kPromptYellow);
    panel->hide();
    return panel;
}

// Tabs are a fixed 135 px wide. The setExpanding(false) call in the constructor keeps Qt from
// stretching them across the bar.
const char* const kTabStyle = "QTabBar { background: #EEEEEE; }"
                              "QTabBar::tab { width: 135px; height: 50px; font: bold 19px \"Arial\";"
                              " color: black; background: #B4B4B4; margin-right: 2px;"
                              " border-top-left-radius: 10px; border-top-right-radius: 10px; }"
                              "QTabBar::tab:selected { color: white; background: #363636; }";

} // namespace

FloorPlanScreen::FloorPlanScreen(QWidget* owner, FloorPlanContext context)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_connection(context.connection),
      m_clock(context.clock), m_registryFile(context.registryFile),
      m_states(context.connection, context.clock, context.businessDay) {
    fill(this, core::kColorWhite);

    pagecontrolLayout = new QTabWidget(this);
    pagecontrolLayout->setDocumentMode(true);
    pagecontrolLayout->setFocusPolicy(Qt::NoFocus);
    pagecontrolLayout->tabBar()->setFocusPolicy(Qt::NoFocus);
    pagecontrolLayout->tabBar()->setStyleSheet(QString::fromLatin1(kTabStyle));
    pagecontrolLayout->tabBar()->setExpanding(false);
    fill(pagecontrolLayout, 0xEEEEEE);

    // The click handlers made here read m_taps only when a button is pressed, so it is fine that
    // m_taps does not exist yet.
    BuildBottomBar();

    // The refresh timer fires every 60 s. The blink and flash timers tick every 50 ms but only run
    // while StartFlashingTable or FlashWaitPanel has started them.
    timerDiningTableRefresh = new QTimer(this);
    timerDiningTableRefresh->setInterval(60000);
    connect(timerDiningTableRefresh, &QTimer::timeout, this, &FloorPlanScreen::timerDiningTableRefreshTimer);
    timerBlink = new QTimer(this);
    timerBlink->setInterval(50);
    connect(timerBlink, &QTimer::timeout, this, &FloorPlanScreen::timerBlinkTimer);
    timerWaitPanelFlash = new QTimer(this);
    timerWaitPanelFlash->setInterval(50);
    connect(timerWaitPanelFlash, &QTimer::timeout, this, &FloorPlanScreen::timerWaitPanelFlashTimer);

    ui::SetComponentStyles(this);
    // FloorPlanView is a private base, so the conversion to it is only allowed inside the class;
    // FloorPlanTaps keeps this reference for all its calls back to the screen.
    FloorPlanView& view = *this;
    m_taps = std::make_unique<FloorPlanTaps>(context.connection, context.clock, context.user,
                                             context.businessDay, std::move(context.dialogs), view, this);
    // Must come after m_taps is made: selecting the first page calls pagecontrolLayoutChange,
    // which calls m_taps->PageChanged.
    LoadRooms();
    resize(1024, 768);
    timerDiningTableRefresh->start();
}

FloorPlanScreen::~FloorPlanScreen() = default;

void FloorPlanScreen::BuildBottomBar() {
    panelLayoutBottom = new ui::Panel(this);
    ui::SetTag(panelLayoutBottom, 99);
    fill(panelLayoutBottom, kBottomBarColor);
    // StrongFocus lets showEvent give the bar focus, because none of its buttons accept focus.
    panelLayoutBottom->setFocusPolicy(Qt::StrongFocus);

    const QSize buttonSize(120, 55);
    btnDiningTableLegend = touchButton(QStringLiteral("Legend"), buttonSize, 19, panelLayoutBottom);
    btnStationSettings = touchButton(QStringLiteral("Stations"), buttonSize, 19, panelLayoutBottom);
    btnStatistics = touchButton(QStringLiteral("Statistics"), buttonSize, 19, panelLayoutBottom);
    btnFindParty = touchButton(QStringLiteral("Find Party"), buttonSize, 19, panelLayoutBottom);
    btnUnassign = touchButton(QStringLiteral("Unassign"), buttonSize, 19, panelLayoutBottom);
    // Shown again only by ShowHideButtons(true) when the screen is a table picker. LayoutBottomBar
    // still keeps its place in the row.
    btnUnassign->hide();
    btnDone = touchButton(QStringLiteral("Done"), buttonSize, 19, panelLayoutBottom);

    panelWaiting = yellowPanel(panelLayoutBottom);
    labWaitingPrompt = new QLabel(panelWaiting);
    labWaitingPrompt->setFont(ui::ArialFont(19, true));
    labWaitingPrompt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Left without a caption here; ShowWaitingPanel sets the caption for each mode.
    btnWaitingCancel = touchButton(QString(), QSize(257, 52), 19, panelWaiting);

    panelAssignStations = yellowPanel(panelLayoutBottom);
    labStationMessage = new QLabel(panelAssignStations);
    labStationMessage->setFont(ui::ArialFont(19, true));
    labStationMessage->setWordWrap(true);
    labStationMessage->setGeometry(10, 13, 400, 44);
    btnAssignNextStation =
        touchButton(QStringLiteral("Assign Next Station"), QSize(182, 52), 16, panelAssignStations);
    btnAssignNextStation->move(420, 9);
    btnCancelAssignStations = touchButton(QStringLiteral("Close"), QSize(97, 52), 19, panelAssignStations);
    btnCancelAssignStations->move(612, 9);

    // Connects a button to a FloorPlanTaps member, run through ui::Guarded. The member pointer is
    // bound now, but m_taps is read at click time.
    const auto onClick = [this](ui::RoundedButton* button, void (FloorPlanTaps::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] {
            ui::Guarded(kFloorPlan, [this, handler] { (m_taps.get()->*handler)(); });
        });
    };
    onClick(btnDiningTableLegend, &FloorPlanTaps::btnDiningTableLegendClick);
    onClick(btnStationSettings, &FloorPlanTaps::btnStationSettingsClick);
    onClick(btnStatistics, &FloorPlanTaps::btnStatisticsClick);
    onClick(btnFindParty, &FloorPlanTaps::btnFindPartyClick);
    onClick(btnUnassign, &FloorPlanTaps::btnUnassignClick);
    onClick(btnDone, &FloorPlanTaps::btnDoneClick);
    onClick(btnWaitingCancel, &FloorPlanTaps::btnWaitingCancelClick);
    onClick(btnAssignNextStation, &FloorPlanTaps::btnAssignNextStationClick);
    onClick(btnCancelAssignStations, &FloorPlanTaps::btnCancelAssignStationsClick);
}

// With the 1024 x 768 size set in the constructor, the tabs take 1024 x 698 and the bar takes y
// 698 to 768.
void FloorPlanScreen::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    pagecontrolLayout->setGeometry(0, 0, width(), height() - kBottomBarHeight);
    panelLayoutBottom->setGeometry(0, height() - kBottomBarHeight, width(), kBottomBarHeight);
    LayoutBottomBar();
}

// Buttons run left to right from x 10 with a 10-pixel gap: 10, 140, 270, 400, 530. The hidden
// Unassign button keeps its slot. Done sits at the right edge, at 1024 - 120 - 10 = 894 on a
// 1024-wide bar. The prompt label stops 10 px before the cancel button, for example 757 - 10 = 747
// px wide.
void FloorPlanScreen::LayoutBottomBar() {
    const int top = (kBottomBarHeight - 55) / 2;
    int left = 10;
    for (ui::RoundedButton* button :
         {btnDiningTableLegend, btnStationSettings, btnStatistics, btnFindParty, btnUnassign}) {
        button->move(left, top);
        left += button->width() + 10;
    }
    btnDone->move(panelLayoutBottom->width() - btnDone->width() - 10, top);
    for (ui::Panel* panel : {panelWaiting, panelAssignStations})
        panel->setGeometry(panelLayoutBottom->rect());
    btnWaitingCancel->move(panelWaiting->width() - btnWaitingCancel->width() - 10, 9);
    labWaitingPrompt->setGeometry(0, 0, btnWaitingCancel->x() - 10, kBottomBarHeight);
}

// Pages are added in the order the rooms are read, so the index of m_rooms matches the tab index.
void FloorPlanScreen::LoadRooms() {
    m_rooms = data::DiningRoom(m_connection).rooms();
    for (const data::RoomRow& room : m_rooms) {
        auto* page = new RoomPage(room, m_clock, pagecontrolLayout);
        connect(page, &RoomPage::DiningTableClicked, this, &FloorPlanScreen::DiningTableClick);
        pagecontrolLayout->addTab(page, room.name);
    }
    // Connected only after the tabs are added, so that adding the first tab, which makes it
    // current, does not run the change handler before the saved page is picked.
    connect(pagecontrolLayout, &QTabWidget::currentChanged, this, &FloorPlanScreen::pagecontrolLayoutChange);
    if (m_rooms.empty())
        return;
    platform::RegistryKey registry(m_registryFile);
    // A room saved in the registry selects its page; with nothing usable there, the first page is
    // used.
    const int page = GetRoomPositionFromRegistry(registry, m_rooms).value_or(0);
    // setCurrentIndex emits currentChanged only when the index changes. When the wanted page is
    // already current, as page 0 is after the first addTab, the handler is called directly so the
    // page still gets drawn.
    if (pagecontrolLayout->currentIndex() == page)
        pagecontrolLayoutChange(page);
    else
        pagecontrolLayout->setCurrentIndex(page);
}

// qobject_cast gives null for a widget that is not a RoomPage; LoadRooms only adds RoomPages.
RoomPage* FloorPlanScreen::Page(int index) const {
    return qobject_cast<RoomPage*>(pagecontrolLayout->widget(index));
}

RoomPage* FloorPlanScreen::SelectedPage() const {
    return qobject_cast<RoomPage*>(pagecontrolLayout->currentWidget());
}

void FloorPlanScreen::pagecontrolLayoutChange(int) {
    m_taps->PageChanged();
    // A page is drawn as its tables are now whenever it is shown, not as it was when last shown.
    UpdateRoomDiningTables();
}

// Only passes on to FloorPlanTaps::Start, which may already show the wait panel or locate and
// blink a table.
void FloorPlanScreen::Start(FloorPlanOpening Opening, int SourceNumber, bool IsTablePicker,
                            const QString& TableCode) {
    m_taps->Start(Opening, SourceNumber, IsTablePicker, TableCode);
}

// The first show alone focuses the bar and schedules FormShow. Later shows, for example after
// another window covered the dialog, do neither.
void FloorPlanScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    panelLayoutBottom->setFocus();
    // After the screen is up, so that a message about the table asked for stands in front of it.
    QTimer::singleShot(0, this, [this] { ui::Guarded(kFloorPlan, [this] { m_taps->FormShow(); }); });
}

// Saves the shown room's layout position, not its tab index, and stops the minute refresh before
// the dialog closes.
void FloorPlanScreen::done(int result) {
    if (const RoomPage* page = SelectedPage()) {
        try {
            platform::RegistryKey registry(m_registryFile);
            SetRoomPositionToRegistry(registry, page->Room().layoutPosition);
        } catch (const platform::RegistryError&) {
            // Not remembering the page must not keep the floor plan open.
        }
    }
    timerDiningTableRefresh->stop();
    QDialog::done(result);
}

// The tap is passed on as what the control drew: its code, status, seated minutes, party, room and
// draw time. FloorPlanTaps checks that against a fresh read. BrowseTap starts the blink before it
// opens dialogs, so when the handler fails in Browse mode the blink is stopped here.
void FloorPlanScreen::DiningTableClick(DiningTableControl* table) {
    const RoomPage* page = qobject_cast<const RoomPage*>(table->parentWidget());
    const TappedTable tapped{table->DiningTableCode(), table->Status(),     table->SeatedMinutes(),
                             table->SeatedParty(),     page->Room().number, table->DrawnAt()};
    if (!ui::Guarded(QStringLiteral("dining table"), [this, &tapped] { m_taps->DiningTableClick(tapped); }) &&
        m_taps->Mode() == FloorPlanMode::Browse)
        StopFlashingTable();
}

// Looks in the shown page first and then in every page in tab order; null when no page holds the
// code.
DiningTableControl* FloorPlanScreen::FindDiningTable(const QString& tableCode) const {
    if (RoomPage* page = SelectedPage())
        if (DiningTableControl* table = page->FindDiningTable(tableCode))
            return table;
    for (int i = 0; i < pagecontrolLayout->count(); ++i)
        if (DiningTableControl* table = Page(i)->FindDiningTable(tableCode))
            return table;
    return nullptr;
}

// An unknown code does nothing. Otherwise the blink starts from the first colour and index 0.
void FloorPlanScreen::StartFlashingTable(const QString& tableCode) {
    DiningTableControl* table = FindDiningTable(tableCode);
    if (!table)
        return;
    m_blinkingTable = table;
    table->SetLineColor(kBlinkColors[0]);
    table->SetLineWidth(kBlinkWidth);
    m_flashCount = 0;
    timerBlink->start();
}

// Does nothing when no table blinks or when the blinking control has been deleted, because the
// QPointer then reads null.
void FloorPlanScreen::StopFlashingTable() {
    if (!m_blinkingTable)
        return;
    timerBlink->stop();
    m_blinkingTable->SetLineWidth(1);
    m_blinkingTable->SetLineColor(core::kColorBlack);
}

// The index steps 0, 1, ..., 8 and then back to 0, so one pass through the nine colours takes 9 x
// 50 = 450 ms.
void FloorPlanScreen::timerBlinkTimer() {
    if (!m_blinkingTable)
        return;
    m_blinkingTable->SetLineColor(kBlinkColors[m_flashCount]);
    m_flashCount = m_flashCount == 8 ? 0 : m_flashCount + 1;
}

// Sized to the bar each time and raised, so it covers the buttons.
void FloorPlanScreen::ShowWaitingPanel(const QString& prompt, const QString& cancelCaption) {
    panelWaiting->setGeometry(panelLayoutBottom->rect());
    labWaitingPrompt->setText(prompt);
    btnWaitingCancel->setText(cancelCaption);
    panelWaiting->show();
    panelWaiting->raise();
}

void FloorPlanScreen::HideWaitingPanel() {
    panelWaiting->hide();
}

void FloorPlanScreen::FlashWaitPanel() {
    timerWaitPanelFlash->start();
}

// Swaps between yellow and white by reading the panel's current colour, and stops after
// kWaitPanelFlashTicks swaps with the count reset for the next flash.
void FloorPlanScreen::timerWaitPanelFlashTimer() {
    const bool yellow = panelWaiting->palette().color(QPalette::Window) == core::toQColor(kPromptYellow);
    fill(panelWaiting, yellow ? kPromptWhite : kPromptYellow);
    if (++m_waitPanelFlashCount >= kWaitPanelFlashTicks) {
        timerWaitPanelFlash->stop();
        m_waitPanelFlashCount = 0;
    }
}

// Unassign is shown only when the buttons are shown and the screen is a table picker.
void FloorPlanScreen::ShowHideButtons(bool visible) {
    for (ui::RoundedButton* button :
         {btnDiningTableLegend, btnDone, btnFindParty, btnStationSettings, btnStatistics})
        button->setVisible(visible);
    btnUnassign->setVisible(visible && m_taps->IsTablePicker());
}

void FloorPlanScreen::ShowAssignStationsPanel(const QString& message) {
    labStationMessage->setText(message);
    panelAssignStations->setGeometry(panelLayoutBottom->rect());
    panelAssignStations->show();
    panelAssignStations->raise();
}

void FloorPlanScreen::HideAssignStationsPanel() {
    panelAssignStations->hide();
}

// Redraws only the shown page. A page not yet filled is read whole; otherwise its tables are
// updated. The refresh timer is stopped and started again so that the next automatic refresh comes
// a full minute after this one. The restart happens even when the guarded read fails.
void FloorPlanScreen::UpdateRoomDiningTables() {
    RoomPage* page = SelectedPage();
    if (!page)
        return;
    timerDiningTableRefresh->stop();
    ui::Guarded(kFloorPlan, [this, page] {
        if (page->IsFilled())
            page->UpdateRoomDiningTables(m_states);
        else
            page->LoadDiningTablesInRoom(m_states);
    });
    timerDiningTableRefresh->start();
}

// Every page is asked; the first page holding the table redraws it and gives back its seated
// party. With no such page the result is an empty ShownParty.
tables::ShownParty FloorPlanScreen::RefreshDiningTable(const QString& tableCode) {
    for (int i = 0; i < pagecontrolLayout->count(); ++i)
        if (const DiningTableControl* table = Page(i)->RefreshDiningTable(m_states, tableCode))
            return table->SeatedParty();
    return {};
}

// Finds the table's room through its layout position and selects that page. It is false for an
// empty code, a table with no position, or a position with no page.
bool FloorPlanScreen::LocateDiningTable(const QString& tableCode) {
    if (tableCode.isEmpty())
        return false;
    const std::optional<int> position = data::DiningRoom(m_connection).layoutPositionOfTable(tableCode);
    const std::optional<int> page = position ? PageOfLayoutPosition(m_rooms, *position) : std::nullopt;
    if (!page)
        return false;
    // Selecting another page draws it as it is now; the page shown is drawn again.
    if (pagecontrolLayout->currentIndex() == *page)
        UpdateRoomDiningTables();
    else
        pagecontrolLayout->setCurrentIndex(*page);
    // True only when the page, drawn from a fresh read, still holds the table.
    return Page(*page)->FindDiningTable(tableCode) != nullptr;
}

void FloorPlanScreen::SelectFirstPage() {
    pagecontrolLayout->setCurrentIndex(0);
}

// The floor plan always closes as rejected; done still saves the page.
void FloorPlanScreen::CloseScreen() {
    reject();
}

// With no rooms, shows the setup message, sets OrderNumber to -1 and returns an empty string
// without showing the floor plan. Otherwise it starts the mode, fills the owner's screen and runs
// modally. The result is then always an empty string, and OrderNumber is left unchanged.
QString FloorPlanScreen::Execute(QWidget* AOwner, FloorPlanContext context, FloorPlanOpening Opening,
                                 int SourceNumber, int& OrderNumber, bool IsTablePicker,
                                 const QString& TableCode) {
    FloorPlanScreen form(AOwner, std::move(context));
    if (!form.HasRooms()) {
        ui::BigMessageDlg(
            AOwner,
            QStringLiteral("Rooms and Dining Tables must first be set up within the Tools Center of "
                           "the Backhall software"),
            ui::bmError);
        OrderNumber = -1;
        return {};
    }
    form.Start(Opening, SourceNumber, IsTablePicker, TableCode);
    ui::FillTheScreen(form, AOwner);
    form.exec();
    return {};
}

// Builds the context from the main data module: the user's three permissions, the station's table
// dialogs, and the station settings and manager override dialogs. It then calls the overload
// above.
QString FloorPlanScreen::Execute(QWidget* AOwner, FloorPlanOpening Opening, int SourceNumber,
                                 int& OrderNumber, bool IsTablePicker, const QString& TableCode) {
    services::DataModule& dm = *services::DataModuleMain;
    const FloorPlanUser user{dm.UserID(), dm.UserName(),
                             dm.CanUserDoOperation(services::operations::kServerStationSettings),
                             dm.CanUserDoOperation(services::operations::kTableInAnotherStation),
                             dm.CanUserDoOperation(services::operations::kManageTableWithoutParty)};
    FloorPlanDialogs dialogs = TableDialogs(tables::StationTableDialogContext());
    dialogs.StationSettings = [](QWidget* owner, int lastStation, QString& templateName) {
        return stations::StationSettingsScreen::Execute(owner, stations::RunningStationSettingsContext(),
                                                        lastStation, templateName);
    };
    dialogs.ManagerOverride = [](QWidget* owner, int operation, QString& managerCode, QString& managerName) {
        return touch::ManagerOverride::Execute(owner, operation, managerCode, managerName, QString());
    };
    FloorPlanContext context{dm.GetDataConnection(),
                             dm.Clock(),
                             user,
                             services::applicationServices().GetCurrentBusinessDay(),
                             std::move(dialogs),
                             platform::RegistryKey::defaultFile()};
    return Execute(AOwner, std::move(context), Opening, SourceNumber, OrderNumber, IsTablePicker, TableCode);
}

} // namespace floorplan
