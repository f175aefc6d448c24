#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"
#include "floorplan/DiningTableLayout.h"
#include "floorplan/FloorPlanDialogs.h"
#include "floorplan/FloorPlanModes.h"
#include "floorplan/FloorPlanView.h"
#include "floorplan/TableStates.h"
#include "tables/Seating.h"

#include <QDate>
#include <functional>

class QWidget;

namespace floorplan {

// The signed-in user as the floor plan sees them, with the permissions taken when it opened.
struct FloorPlanUser {
    QString code;
    QString name;
    bool editStation = false;      // server station settings
    bool allowOtherTables = false; // tables in another server's station
    bool manageTables = false;     // tables without a party
};

// A dining table as it was drawn when tapped.
struct TappedTable {
    QString code;
    DiningTableStatus status = dtsClosed;
    int seatedMinutes = 0;
    tables::ShownParty party; // every row drawn seated there
    int room = 0;             // the room of the page it was drawn on
    QDateTime drawnAt;        // the local clock its state was drawn by
};

// What the floor plan does on taps and on its buttons: seating waiting and reserved parties, moving and
// combining parties, opening and closing tables, station assignment and finding a party. The screen hands it
// the taps and does what it asks through FloorPlanView; dialogs are reached through FloorPlanDialogs.
class FloorPlanTaps {
public:
    FloorPlanTaps(db::Connection& connection, core::ServerClock& clock, const FloorPlanUser& user,
                  const QDate& businessDay, FloorPlanDialogs dialogs, FloorPlanView& view, QWidget* owner);

    // The mode the floor plan opens in, for the party sourceNumber of its list.
    void Start(FloorPlanOpening opening, int sourceNumber, bool isTablePicker, const QString& tableCode);
    // The screen is shown: a table asked for at the start blinks.
    void FormShow();

    // A tap acts on the table as it was drawn, which may be a minute old: a table whose state or seated rows
    // another station has changed since is only redrawn, and the host taps again. What only the clock
    // changed (a hold come due) is acted on as it is now. A table deleted or moved to another room since is
    // redrawn away, and the host told so.
    void DiningTableClick(const TappedTable& table);
    // Another page is shown.
    void PageChanged();

    void btnWaitingCancelClick();
    void btnStationSettingsClick();
    void btnAssignNextStationClick();
    void btnCancelAssignStationsClick();
    void btnFindPartyClick();
    void btnDiningTableLegendClick();
    void btnStatisticsClick();
    void btnDoneClick();
    void btnUnassignClick();

    FloorPlanMode Mode() const { return m_mode; }
    bool IsAssigningStations() const { return m_assignStation; }
    bool IsTablePicker() const { return m_isTablePicker; }

private:
    static bool DrawnAsItIs(const TappedTable& table, const TableOccupancy& now);
    // The table tapped is no longer where it was drawn: nothing is done to it.
    void TableNotLocated();
    void PickerTap(const TappedTable& table);
    void SeatingModeTap(const TappedTable& table);
    void BrowseTap(const TappedTable& table);
    // Does what the closed, open or held table dialog was answered with.
    void TableChoiceMade(const TappedTable& table, TableChoice choice);
    // The seated-table actions and what the floor plan does on their result; true when a move or a
    // combining has begun, so the table keeps blinking.
    bool SeatedTableActions(const TappedTable& table);
    void NewPartyAt(const TappedTable& table);
    void PickAndSeat(const TappedTable& table);
    void HoldList(const QString& tableCode);
    // Seats the party of the mode at the target, asking when another station has closed the table or seated
    // a party there since; the mode ends unless the user keeps it by answering No or another station's
    // change got in the way. True when the party sat down.
    bool SeatCustomerToTable(const tables::SeatingTarget& target);
    tables::SeatingOutcome SeatOnce(const tables::SeatingTarget& target);
    void RefuseToCombineWithSeatedTable();
    RedrawTable Redraw();
    // Starts moving or combining the row the table actions were taken on, while it is seated at tableCode.
    void BeginMoveOrCombine(FloorPlanMode mode, int itemNumber, const QString& tableCode);
    void EndMode();
    void LoadStationSettings(int lastStation);
    void LocateAndBlink(const QString& tableCode);
    bool Ask(const QString& question);
    void Tell(const QString& message);

    db::Connection& m_connection;
    core::ServerClock& m_clock;
    FloorPlanUser m_user;
    FloorPlanDialogs m_dialogs;
    FloorPlanView& m_view;
    QWidget* m_owner;
    tables::Seating m_seating;
    TableStates m_states;

    FloorPlanMode m_mode = FloorPlanMode::Browse;
    int m_sourceNumber = 0;
    QString m_sourceName;
    QString m_oldDiningTableCode;
    int m_oldDiningTableItemNumber = 0; // the seated row being moved or combined
    bool m_assignStation = false;
    int m_assignStationNumber = 0;
    bool m_isTablePicker = false;
    QString m_diningTableCode; // a table to blink when the screen shows
};

} // namespace floorplan
