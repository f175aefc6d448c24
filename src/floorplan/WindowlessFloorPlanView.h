#pragma once

#include "floorplan/FloorPlanView.h"
#include "floorplan/TableStates.h"

namespace floorplan {

// The floor plan's rules run without a screen (the stress driver, tests): nothing to draw, every table found,
// and a table redrawn is read as a screen would draw it.
class WindowlessFloorPlanView : public FloorPlanView {
public:
    // Reads no order, so it needs no business day.
    WindowlessFloorPlanView(db::Connection& connection, core::ServerClock& clock)
        : m_states(connection, clock, QDate()) {}

    void StartFlashingTable(const QString&) override {}
    void StopFlashingTable() override {}
    void ShowWaitingPanel(const QString&, const QString&) override {}
    void HideWaitingPanel() override {}
    void FlashWaitPanel() override {}
    void ShowHideButtons(bool) override {}
    void ShowAssignStationsPanel(const QString&) override {}
    void HideAssignStationsPanel() override {}
    void UpdateRoomDiningTables() override {}
    tables::ShownParty RefreshDiningTable(const QString& tableCode) override {
        const std::optional<TableOccupancy> occupancy = m_states.ReadOccupancy(tableCode);
        return occupancy ? occupancy->party : tables::ShownParty();
    }
    bool LocateDiningTable(const QString&) override { return true; }
    void SelectFirstPage() override {}
    void CloseScreen() override {}

private:
    TableStates m_states;
};

} // namespace floorplan
