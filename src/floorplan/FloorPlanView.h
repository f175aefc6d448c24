#pragma once

#include "tables/ShownParty.h"

#include <QString>

namespace floorplan {

// What the floor plan's rules ask of the screen. Tables are named by their codes.
class FloorPlanView {
public:
    virtual ~FloorPlanView() = default;

    // A table's outline runs through yellow, orange and red until stopped; stopping leaves a thin black one.
    virtual void StartFlashingTable(const QString& tableCode) = 0;
    virtual void StopFlashingTable() = 0;

    // The yellow prompt over the bottom bar, with its cancel button.
    virtual void ShowWaitingPanel(const QString& prompt, const QString& cancelCaption) = 0;
    virtual void HideWaitingPanel() = 0;
    virtual void FlashWaitPanel() = 0;

    virtual void ShowHideButtons(bool visible) = 0;
    // The station-assignment bar in place of the bottom-bar buttons, and back.
    virtual void ShowAssignStationsPanel(const QString& message) = 0;
    virtual void HideAssignStationsPanel() = 0;

    // Re-reads and redraws every table and group line of the page shown.
    virtual void UpdateRoomDiningTables() = 0;
    // Re-reads and redraws one table, on whichever page it stands, and the group lines of the page shown;
    // who it now shows seated there (nobody when the table is drawn on no page).
    virtual tables::ShownParty RefreshDiningTable(const QString& tableCode) = 0;

    // Shows the page of the table's room; false when no such table is drawn there.
    virtual bool LocateDiningTable(const QString& tableCode) = 0;
    virtual void SelectFirstPage() = 0;

    virtual void CloseScreen() = 0;
};

} // namespace floorplan
