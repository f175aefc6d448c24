#pragma once

#include "floorplan/DiningTableControl.h"
#include "floorplan/FloorPlanTaps.h"
#include "floorplan/FloorPlanView.h"
#include "floorplan/TableStates.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <vector>

class QLabel;
class QTabWidget;
class QTimer;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace floorplan {

class RoomPage;

// What the floor plan works with: the station's data connection and clock, the signed-in user, the business
// day, the dialogs its taps open and the registry file keeping the page shown last.
struct FloorPlanContext {
    db::Connection& connection;
    core::ServerClock& clock;
    FloorPlanUser user;
    QDate businessDay;
    FloorPlanDialogs dialogs;
    QString registryFile;
};

// The floor plan: one page per dining room with its tables in their states, refreshed every minute, and the
// bottom bar with the Legend, Stations, Statistics, Find Party and Done buttons.
class FloorPlanScreen : public QDialog, private FloorPlanView {
    Q_OBJECT
public:
    // The floor plan, opened modally for the party SourceNumber of the opening's list. Callers re-read their
    // own lists afterwards; OrderNumber is set to -1 only when there are no rooms.
    static QString Execute(QWidget* AOwner, FloorPlanOpening Opening, int SourceNumber, int& OrderNumber,
                           bool IsTablePicker, const QString& TableCode);

    // The same on a context of the caller's.
    static QString Execute(QWidget* AOwner, FloorPlanContext context, FloorPlanOpening Opening,
                           int SourceNumber, int& OrderNumber, bool IsTablePicker, const QString& TableCode);

    FloorPlanScreen(QWidget* owner, FloorPlanContext context);
    ~FloorPlanScreen() override;

    bool HasRooms() const { return !m_rooms.empty(); }
    // Sets the mode the screen opens in (see FloorPlanScreen::Execute).
    void Start(FloorPlanOpening Opening, int SourceNumber, bool IsTablePicker, const QString& TableCode);

    FloorPlanTaps& Taps() { return *m_taps; }
    // The minute's re-read of the page shown (a page whose first reading failed is read whole).
    void timerDiningTableRefreshTimer() { UpdateRoomDiningTables(); }
    RoomPage* Page(int index) const;
    RoomPage* SelectedPage() const;
    DiningTableControl* BlinkingTable() const { return m_blinkingTable; }

    QTabWidget* pagecontrolLayout;
    ui::Panel* panelLayoutBottom;
    ui::RoundedButton* btnDiningTableLegend;
    ui::RoundedButton* btnStationSettings;
    ui::RoundedButton* btnStatistics;
    ui::RoundedButton* btnFindParty;
    ui::RoundedButton* btnUnassign;
    ui::RoundedButton* btnDone;
    ui::Panel* panelWaiting;
    QLabel* labWaitingPrompt;
    ui::RoundedButton* btnWaitingCancel;
    ui::Panel* panelAssignStations;
    QLabel* labStationMessage;
    ui::RoundedButton* btnAssignNextStation;
    ui::RoundedButton* btnCancelAssignStations;
    QTimer* timerDiningTableRefresh;
    QTimer* timerBlink;
    QTimer* timerWaitPanelFlash;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the rules ask of the screen.
    void StartFlashingTable(const QString& tableCode) override;
    void StopFlashingTable() override;
    void ShowWaitingPanel(const QString& prompt, const QString& cancelCaption) override;
    void HideWaitingPanel() override;
    void FlashWaitPanel() override;
    void ShowHideButtons(bool visible) override;
    void ShowAssignStationsPanel(const QString& message) override;
    void HideAssignStationsPanel() override;
    void UpdateRoomDiningTables() override;
    tables::ShownParty RefreshDiningTable(const QString& tableCode) override;
    bool LocateDiningTable(const QString& tableCode) override;
    void SelectFirstPage() override;
    void CloseScreen() override;

    void BuildBottomBar();
    void LoadRooms();
    void pagecontrolLayoutChange(int index);
    void DiningTableClick(DiningTableControl* table);
    void timerBlinkTimer();
    void timerWaitPanelFlashTimer();
    void LayoutBottomBar();
    DiningTableControl* FindDiningTable(const QString& tableCode) const;

    db::Connection& m_connection;
    core::ServerClock& m_clock;
    QString m_registryFile;
    TableStates m_states;
    std::vector<data::RoomRow> m_rooms;
    std::unique_ptr<FloorPlanTaps> m_taps;
    bool m_shown = false;

    QPointer<DiningTableControl> m_blinkingTable; // a table that leaves its page takes its blink along
    int m_flashCount = 0;
    int m_waitPanelFlashCount = 0;
};

} // namespace floorplan
