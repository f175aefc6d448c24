/*
 * Turns each tap on a table or a bottom-bar button into table actions: seating a party from a
 * list, moving or combining a seated party, picking a table, assigning tables to a server station,
 * or opening a table dialog. It acts on the screen only through FloorPlanView. The state it keeps
 * across taps is m_mode plus the source party (m_sourceNumber, m_sourceName), the party being
 * moved or combined (m_oldDiningTableCode, m_oldDiningTableItemNumber) and the station being
 * assigned (m_assignStation, m_assignStationNumber). Start sets the opening mode before the dialog
 * runs. Every table tap is first checked against a fresh read of that table, and a table changed
 * since it was drawn is only redrawn. Seating attempts go through SeatAskingAboutChangedTable,
 * which calls SeatOnce, and the outcome decides whether the mode ends.
 */
#include "floorplan/FloorPlanTaps.h"

#include "data/DiningRoom.h"
#include "data/TableItems.h"
#include "services/Audit.h"
#include "services/Permissions.h"
#include "stations/StationAssignment.h"
#include "tables/TableAvailability.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"

namespace floorplan {
namespace {

const QString kAccessDenied = QStringLiteral("Access denied") + QLatin1Char('\r') +
                              QStringLiteral("Access to another server's table is not allowed.");
const QString kNotAuthorized = QStringLiteral("User not authorized to manage tables");
const QString kCannotCombine =
    QStringLiteral("You cannot add this table to the party, because another party is already seated here.");
const QString kOpenHeldTable = QStringLiteral("Warning: This table is being held.  ") + QLatin1Char('\n') +
                               QStringLiteral("Would you like open it to seat the selected party?");
const QString kAddAnotherTicket = QStringLiteral("There is already a open ticket for this table. ") +
                                  QLatin1Char('\n') +
                                  QStringLiteral("Do you want to add another ticket to this table?");
const QString kSeatedByAnotherStation =
    QStringLiteral("This party has already been seated by another station.");
const QString kNoLongerWaiting =
    QStringLiteral("This party is no longer waiting to be seated: another station has changed it.");

// The leading spaces keep each prompt off the panel's edge, since the prompt label starts at x 0.
const QString kSeatPrompt = QStringLiteral("  Select the party's table");
const QString kSeatCancel = QStringLiteral("Cancel Seating Party");
const QString kMovePrompt = QStringLiteral("  Select a table to move the highlighted party to");
const QString kMoveCancel = QStringLiteral("Cancel Moving Party");
const QString kCombinePrompt = QStringLiteral("  Select a table to combine with the highlighted party");
const QString kCombineCancel = QStringLiteral("Cancel Combine Tables");

// The list a seating mode seats from.
data::PartyList listOfMode(FloorPlanMode mode) {
    // Every mode except SeatReservation, Browse and Picker included, gives the WaitList.
    return mode == FloorPlanMode::SeatReservation ? data::PartyList::Reservation : data::PartyList::WaitList;
}

FloorPlanMode seatingModeOf(data::PartyList list) {
    return list == data::PartyList::Reservation ? FloorPlanMode::SeatReservation
                                                : FloorPlanMode::SeatWaitList;
}

} // namespace

// m_states is separate from the screen's own TableStates. This one is used only for the fresh
// occupancy read of each tap.
FloorPlanTaps::FloorPlanTaps(db::Connection& connection, core::ServerClock& clock, const FloorPlanUser& user,
                             const QDate& businessDay, FloorPlanDialogs dialogs, FloorPlanView& view,
                             QWidget* owner)
    : m_connection(connection), m_clock(clock), m_user(user), m_dialogs(std::move(dialogs)), m_view(view),
      m_owner(owner), m_seating(connection, clock, user.code, businessDay),
      m_states(connection, clock, businessDay) {}

bool FloorPlanTaps::Ask(const QString& question) {
    return ui::BigMessageDlg(m_owner, question, ui::bmConfirmation);
}

void FloorPlanTaps::Tell(const QString& message) {
    ui::BigMessageDlg(m_owner, message, ui::bmInformation);
}

// Must run before the first tap. In the seating openings, the prompt is shown before the party's
// name is read.
void FloorPlanTaps::Start(FloorPlanOpening opening, int sourceNumber, bool isTablePicker,
                          const QString& tableCode) {
    m_sourceNumber = sourceNumber;
    m_diningTableCode = tableCode;
    m_isTablePicker = isTablePicker;
    switch (opening) {
    case FloorPlanOpening::SeatWaitListParty:
    case FloorPlanOpening::SeatReservation:
        m_mode = opening == FloorPlanOpening::SeatReservation ? FloorPlanMode::SeatReservation
                                                              : FloorPlanMode::SeatWaitList;
        m_view.ShowWaitingPanel(kSeatPrompt, kSeatCancel);
        m_sourceName = m_seating.PartyName(listOfMode(m_mode), sourceNumber);
        break;
    case FloorPlanOpening::ShowSeatedReservation: {
        // An empty code, when the reservation is not seated, shows the first page. A code whose
        // table cannot be located shows no message and no blink. Either way the mode is Browse.
        const QString code = data::TableItems(m_connection).tableOfSeatedReservation(sourceNumber);
        if (code.isEmpty())
            m_view.SelectFirstPage();
        else if (m_view.LocateDiningTable(code))
            m_view.StartFlashingTable(code);
        m_mode = FloorPlanMode::Browse;
        break;
    }
    case FloorPlanOpening::Browse:
        m_mode = FloorPlanMode::Browse;
        break;
    }
}

// Called once, after the screen is up. It blinks the table asked for in Start, or tells the host
// that it was not found.
void FloorPlanTaps::FormShow() {
    if (!m_diningTableCode.isEmpty())
        LocateAndBlink(m_diningTableCode);
}

void FloorPlanTaps::LocateAndBlink(const QString& tableCode) {
    if (m_view.LocateDiningTable(tableCode))
        m_view.StartFlashingTable(tableCode);
    else
        Tell(tables::TableNotLocatedMessage());
}

void FloorPlanTaps::DiningTableClick(const TappedTable& table) {
    // A fresh read of the tapped table. It is compared with what was drawn, so a tap never acts on
    // a state that another station has already changed.
    const std::optional<TableOccupancy> now = m_states.ReadOccupancy(table.code);
    // Deleted, or moved to another room, since it was drawn.
    if (!now || now->room != table.room) {
        TableNotLocated();
        return;
    }
    // Station assignment takes any tap on any table in the room, whatever its status, with no
    // access check, and only that table is redrawn.
    if (m_assignStation) {
        m_view.StopFlashingTable();
        data::DiningRoom(m_connection).assignStation(table.code, m_assignStationNumber);
        m_view.RefreshDiningTable(table.code);
        return;
    }
    // Changed by another station since it was drawn: only redrawn, and the blink of a party being moved
    // stays.
    if (!DrawnAsItIs(table, *now)) {
        if (m_isTablePicker)
            m_view.RefreshDiningTable(table.code);
        else
            m_view.UpdateRoomDiningTables();
        return;
    }
    // The tap carries on with the status read now. The status may differ from the drawn one only
    // when a hold came due after the draw.
    TappedTable asItIs = table;
    asItIs.status = now->status;
    if (m_isTablePicker) {
        PickerTap(asItIs);
        return;
    }
    m_view.StopFlashingTable();
    // Captured before the tap, because EndMode clears m_oldDiningTableCode once a move or combine
    // ends.
    const QString oldTableCode = m_oldDiningTableCode;
    if (m_mode != FloorPlanMode::Browse)
        SeatingModeTap(asItIs);
    else
        BrowseTap(asItIs);
    m_view.UpdateRoomDiningTables();
    // A moved party's old table may stand on another page.
    if (!oldTableCode.isEmpty() && m_mode == FloorPlanMode::Browse)
        m_view.RefreshDiningTable(oldTableCode);
}

void FloorPlanTaps::TableNotLocated() {
    // The page is drawn as it is now: the table leaves it.
    m_view.UpdateRoomDiningTables();
    Tell(tables::TableNotLocatedMessage());
}

// Example: a table drawn Open at 18:00 whose hold first began at 18:01 reads as Hold with the same
// party. That counts as drawn as it is, and the tap goes on as a Hold tap, which asks before
// seating. A different party always counts as changed.
bool FloorPlanTaps::DrawnAsItIs(const TappedTable& table, const TableOccupancy& now) {
    if (now.party != table.party)
        return false;
    // The minutes seated and the colours are no change, nor a hold come due since the draw.
    return now.status == table.status || (now.status == dtsHold && now.firstHoldBegun > table.drawnAt);
}

// Open tables seat a walk-in party in Picker mode, with no party name for the questions, and the
// screen closes once seated. Seated tables close the screen when no order is open or the host
// agrees to add a ticket. Closed and held tables do nothing.
void FloorPlanTaps::PickerTap(const TappedTable& table) {
    if (!stations::CanUserAccessThisTable(m_connection, table.code, m_user.code, m_user.allowOtherTables)) {
        ui::BigMessageDlg(m_owner, kAccessDenied, ui::bmError);
        return;
    }
    if (table.status == dtsOpen) {
        m_mode = FloorPlanMode::Picker;
        m_sourceName.clear();
        const bool seated = SeatCustomerToTable({table.code});
        // The mode is set back to Browse whatever the seating result, since Picker mode exists
        // only for this one call.
        m_mode = FloorPlanMode::Browse;
        if (seated)
            m_view.CloseScreen();
    } else if (table.status == dtsSeated) {
        bool openOrder = false;
        if (ui::Guarded(QStringLiteral("dining table"),
                        [&] { openOrder = m_seating.HasOpenOrder(table.code); }) &&
            (!openOrder || Ask(kAddAnotherTicket)))
            m_view.CloseScreen();
    }
}

// Each status sets up the target: closed asks to open, seated asks to replace, held asks and
// deletes past holds. Declining the seated or held question flashes the prompt and keeps the mode,
// so the host can tap another table.
void FloorPlanTaps::SeatingModeTap(const TappedTable& table) {
    tables::SeatingTarget target{table.code};
    switch (table.status) {
    case dtsOpen:
        break;
    case dtsClosed:
        if (!Ask(tables::OpenClosedTableQuestion()))
            return;
        target.openTable = true;
        break;
    case dtsSeated:
        // A tap on the moved or combined party's own table ends the mode with nothing changed.
        if ((m_mode == FloorPlanMode::MoveParty || m_mode == FloorPlanMode::CombineTables) &&
            table.code == m_oldDiningTableCode) {
            EndMode();
            return;
        }
        if (m_mode == FloorPlanMode::CombineTables) {
            RefuseToCombineWithSeatedTable();
            return;
        }
        if (!Ask(tables::ReplaceSeatedPartyQuestion(m_sourceName))) {
            m_view.FlashWaitPanel();
            return;
        }
        target.replace = table.party;
        break;
    case dtsHold:
        if (!Ask(kOpenHeldTable)) {
            m_view.FlashWaitPanel();
            return;
        }
        target.deletePastHolds = true;
        break;
    }
    SeatCustomerToTable(target);
}

void FloorPlanTaps::RefuseToCombineWithSeatedTable() {
    Tell(kCannotCombine);
    m_view.FlashWaitPanel();
}

RedrawTable FloorPlanTaps::Redraw() {
    return [this](const QString& tableCode) { return m_view.RefreshDiningTable(tableCode); };
}

// Returns true only when seated. A failed guarded call, a closed table, a taken table or a gone
// table keeps the mode. Outcomes about the party itself tell the host and end the mode, as a seat
// does.
bool FloorPlanTaps::SeatCustomerToTable(const tables::SeatingTarget& target) {
    tables::SeatingOutcome outcome = tables::SeatingOutcome::Seated;
    // A conflict with another station keeps the mode, so that the host may tap again.
    if (!ui::Guarded(QStringLiteral("dining table"), [&] {
            outcome = SeatAskingAboutChangedTable(
                m_owner, m_sourceName, Redraw(), m_mode != FloorPlanMode::CombineTables, target,
                [this](const tables::SeatingTarget& asked) { return SeatOnce(asked); });
        }))
        return false;
    switch (outcome) {
    case tables::SeatingOutcome::Seated:
        break;
    case tables::SeatingOutcome::TableClosed:
        return false;
    case tables::SeatingOutcome::TableTaken:
        if (m_mode == FloorPlanMode::CombineTables)
            RefuseToCombineWithSeatedTable();
        else
            m_view.FlashWaitPanel();
        return false;
    case tables::SeatingOutcome::TableGone:
        TableNotLocated();
        return false;
    case tables::SeatingOutcome::PartySeatedElsewhere:
        Tell(kSeatedByAnotherStation);
        break;
    case tables::SeatingOutcome::PartyNotWaiting:
        Tell(kNoLongerWaiting);
        break;
    case tables::SeatingOutcome::PartyGone:
        Tell(tables::PartyGoneMessage());
        break;
    }
    EndMode();
    return outcome == tables::SeatingOutcome::Seated;
}

// One seating attempt for the current mode. A combine tap on the party's own table, and any other
// mode such as Browse, reports Seated without writing anything.
tables::SeatingOutcome FloorPlanTaps::SeatOnce(const tables::SeatingTarget& target) {
    switch (m_mode) {
    case FloorPlanMode::SeatWaitList:
    case FloorPlanMode::SeatReservation:
        return m_seating.SeatListParty(listOfMode(m_mode), m_sourceNumber, target);
    case FloorPlanMode::MoveParty:
        return m_seating.MoveParty(m_oldDiningTableItemNumber, m_oldDiningTableCode, target);
    case FloorPlanMode::CombineTables:
        if (target.tableCode == m_oldDiningTableCode)
            return tables::SeatingOutcome::Seated;
        return m_seating.CombineTable(m_oldDiningTableItemNumber, m_oldDiningTableCode, target);
    case FloorPlanMode::Picker: {
        tables::WalkInParty party;
        return m_seating.SeatWalkIn(target, party);
    }
    default:
        return tables::SeatingOutcome::Seated;
    }
}

// Does not stop the blink; callers that need that call StopFlashingTable themselves.
void FloorPlanTaps::EndMode() {
    m_mode = FloorPlanMode::Browse;
    m_oldDiningTableCode.clear();
    m_view.HideWaitingPanel();
}

// The table blinks while its dialog is open. Dialogs for closed, open and held tables open only
// for users who manage tables and only when the dialog is set. Seated tables are open to every
// user who can access the table. Afterwards the blink stops unless a move or combine has begun. A
// user without table rights who taps a table that is not seated gets the not-authorized message.
void FloorPlanTaps::BrowseTap(const TappedTable& table) {
    if (!stations::CanUserAccessThisTable(m_connection, table.code, m_user.code, m_user.allowOtherTables)) {
        ui::BigMessageDlg(m_owner, kAccessDenied, ui::bmError);
        return;
    }
    m_view.StartFlashingTable(table.code);
    bool keepBlinking = false;
    switch (table.status) {
    case dtsClosed:
        if (m_user.manageTables && m_dialogs.ClosedTableDialog)
            TableChoiceMade(table, m_dialogs.ClosedTableDialog(m_owner));
        break;
    case dtsOpen:
        if (m_user.manageTables && m_dialogs.OpenTableDialog)
            TableChoiceMade(table, m_dialogs.OpenTableDialog(m_owner));
        break;
    case dtsHold:
        if (m_user.manageTables && m_dialogs.HoldTableDialog)
            TableChoiceMade(table, m_dialogs.HoldTableDialog(m_owner));
        break;
    case dtsSeated:
        keepBlinking = SeatedTableActions(table);
        break;
    }
    if (m_user.manageTables || table.status == dtsSeated) {
        if (!keepBlinking)
            m_view.StopFlashingTable();
    } else {
        m_view.StopFlashingTable();
        Tell(kNotAuthorized);
    }
}

// The "open and seat" choices open the table first and then seat through the party entry or the
// party list.
void FloorPlanTaps::TableChoiceMade(const TappedTable& table, TableChoice choice) {
    switch (choice) {
    case TableChoice::OpenTable:
        tables::OpenDiningTable(m_connection, m_clock, table.code);
        break;
    case TableChoice::OpenAndSeatNew:
        tables::OpenDiningTable(m_connection, m_clock, table.code);
        NewPartyAt(table);
        break;
    case TableChoice::SeatNew:
        NewPartyAt(table);
        break;
    case TableChoice::CloseTable:
        // A close that is refused leaves the table as it was and tells the host why.
        if (!tables::CloseDiningTable(m_connection, m_clock, table.code))
            Tell(tables::TableNotClosedMessage());
        break;
    case TableChoice::Holds:
        HoldList(table.code);
        break;
    case TableChoice::OpenAndSeatFromList:
        tables::OpenDiningTable(m_connection, m_clock, table.code);
        PickAndSeat(table);
        break;
    case TableChoice::SeatFromList:
        PickAndSeat(table);
        break;
    case TableChoice::Cancel:
        break;
    }
}

void FloorPlanTaps::NewPartyAt(const TappedTable& table) {
    if (m_dialogs.NewParty)
        m_dialogs.NewParty(m_owner, table.code, table.seatedMinutes, Redraw());
}

void FloorPlanTaps::HoldList(const QString& tableCode) {
    if (m_dialogs.HoldList)
        m_dialogs.HoldList(m_owner, tableCode);
}

// Picking nothing leaves everything as it was. Otherwise the floor plan seats the picked party at
// this table in that list's seating mode, for just this one attempt.
void FloorPlanTaps::PickAndSeat(const TappedTable& table) {
    if (!m_dialogs.PickPartyDialog)
        return;
    const std::optional<PickedParty> picked = m_dialogs.PickPartyDialog(m_owner, table.code);
    if (!picked)
        return;
    // Read first: a failed read must not leave the floor plan seating without its prompt.
    m_sourceName = m_seating.PartyName(picked->list, picked->number);
    m_mode = seatingModeOf(picked->list);
    m_sourceNumber = picked->number;
    SeatCustomerToTable({table.code});
    // Seated or not, the party picked is no longer being seated.
    EndMode();
}

// The action dialog gets the party's first row as its item number. The result is true only when a
// move or combine actually began, so that the blink stays on the party's table.
bool FloorPlanTaps::SeatedTableActions(const TappedTable& table) {
    if (!m_dialogs.SeatedTableDialog)
        return false;
    int orderNumber = 0;
    const int itemNumber = table.party.firstRow();
    const TableActionResult result =
        m_dialogs.SeatedTableDialog(m_owner, table.code, itemNumber, table.seatedMinutes, orderNumber);
    switch (result) {
    case TableActionResult::BackToWaitList:
    case TableActionResult::BackToReservations: {
        const data::PartyList list = result == TableActionResult::BackToReservations
                                         ? data::PartyList::Reservation
                                         : data::PartyList::WaitList;
        // Starts true so that a failed guarded call, which has already reported its error, does
        // not also show the party-gone message.
        bool backOnList = true;
        if (ui::Guarded(QStringLiteral("dining table"),
                        [&] { backOnList = m_seating.PartyBackToList(list, itemNumber, table.code); }) &&
            !backOnList)
            Tell(tables::PartyGoneMessage());
        return false;
    }
    case TableActionResult::MoveParty:
        BeginMoveOrCombine(FloorPlanMode::MoveParty, itemNumber, table.code);
        return m_mode == FloorPlanMode::MoveParty;
    case TableActionResult::CombineTables:
        BeginMoveOrCombine(FloorPlanMode::CombineTables, itemNumber, table.code);
        return m_mode == FloorPlanMode::CombineTables;
    case TableActionResult::Nothing:
    case TableActionResult::TableAvailable:
    case TableActionResult::GroupAvailable:
    case TableActionResult::PartySizeChanged:
        break;
    }
    return false;
}

// The party is read again, and its number and name are taken from that row. A failed read, a party
// that is gone or a party now at another table leaves the mode as Browse.
void FloorPlanTaps::BeginMoveOrCombine(FloorPlanMode mode, int itemNumber, const QString& tableCode) {
    std::optional<data::SeatedPartyRow> party;
    if (!ui::Guarded(QStringLiteral("dining table"), [&] { party = m_seating.SeatedParty(itemNumber); }))
        return;
    // Moved or finished at another station while its actions were open.
    if (!party || party->tableCode != tableCode) {
        Tell(tables::PartyGoneMessage());
        return;
    }
    if (mode == FloorPlanMode::MoveParty)
        m_view.ShowWaitingPanel(kMovePrompt, kMoveCancel);
    else
        m_view.ShowWaitingPanel(kCombinePrompt, kCombineCancel);
    m_oldDiningTableCode = party->tableCode;
    m_oldDiningTableItemNumber = party->number;
    m_sourceName = party->customerName;
    m_mode = mode;
}

// Leaving a page stops any blink except that of a party being moved.
void FloorPlanTaps::PageChanged() {
    if (m_mode != FloorPlanMode::MoveParty)
        m_view.StopFlashingTable();
    // Combining is given up with its page; a party being moved may go to another room.
    if (m_mode == FloorPlanMode::CombineTables)
        EndMode();
}

// Cancel while seating from a list closes the whole floor plan. In the other modes it only goes
// back to Browse.
void FloorPlanTaps::btnWaitingCancelClick() {
    if (m_mode == FloorPlanMode::SeatWaitList || m_mode == FloorPlanMode::SeatReservation) {
        m_view.CloseScreen();
        return;
    }
    EndMode();
    m_view.StopFlashingTable();
}

// A user allowed to edit stations opens the settings at once. Otherwise a manager must authorise
// it, and both the authorised and the refused attempt are written to the audit log. Without a
// manager override dialog the button does nothing.
void FloorPlanTaps::btnStationSettingsClick() {
    if (!m_dialogs.StationSettings)
        return;
    if (m_user.editStation) {
        LoadStationSettings(0);
        return;
    }
    if (!m_dialogs.ManagerOverride)
        return;
    QString managerCode;
    QString managerName;
    const QString user = m_user.name + QStringLiteral(" (") + m_user.code + QLatin1Char(')');
    if (m_dialogs.ManagerOverride(m_owner, services::operations::kServerStationSettings, managerCode,
                                  managerName)) {
        services::WriteAuditRecord(m_connection, m_clock, services::autChange, {}, {},
                                   user + QStringLiteral(" accessed Server Station Settings.  Manager ") +
                                       managerName + QStringLiteral(" authorized it."),
                                   m_user.code, managerCode, 0);
        LoadStationSettings(0);
    } else {
        services::WriteAuditRecord(m_connection, m_clock, services::autAccess, {}, {},
                                   user +
                                       QStringLiteral(" tried to access Server Station Settings but failed."),
                                   m_user.code, {}, 0);
    }
}

// The current station is passed as the last one, so that the settings screen can go on from it.
void FloorPlanTaps::btnAssignNextStationClick() {
    LoadStationSettings(m_assignStationNumber);
}

// The template named by the settings screen is loaded whatever station comes back. A station of 0
// or less ends assignment and shows the buttons again. A positive station hides the buttons and
// turns every table tap into an assignment to it. The shown page is redrawn either way.
void FloorPlanTaps::LoadStationSettings(int lastStation) {
    m_view.StopFlashingTable();
    QString templateName;
    const int station = m_dialogs.StationSettings(m_owner, lastStation, templateName);
    stations::LoadStationTemplate(m_connection, templateName);
    if (station <= 0) {
        m_view.ShowHideButtons(true);
        m_view.HideAssignStationsPanel();
        m_assignStation = false;
    } else {
        m_assignStationNumber = station;
        m_view.ShowHideButtons(false);
        m_view.ShowAssignStationsPanel(QStringLiteral("Select a table to add it to the '") +
                                       data::DiningRoom(m_connection).stationDescription(station) +
                                       QStringLiteral("' station"));
        m_assignStation = true;
    }
    m_view.UpdateRoomDiningTables();
}

// Ends assignment without asking the settings screen again.
void FloorPlanTaps::btnCancelAssignStationsClick() {
    m_view.HideAssignStationsPanel();
    m_assignStation = false;
    m_view.StopFlashingTable();
    m_view.ShowHideButtons(true);
}

// An empty code, when no party was picked, leaves the floor plan as it is.
void FloorPlanTaps::btnFindPartyClick() {
    m_view.StopFlashingTable();
    if (!m_dialogs.FindParty)
        return;
    const QString tableCode = m_dialogs.FindParty(m_owner);
    if (!tableCode.isEmpty())
        LocateAndBlink(tableCode);
}

void FloorPlanTaps::btnDiningTableLegendClick() {
    if (m_dialogs.TableLegendDialog)
        m_dialogs.TableLegendDialog(m_owner);
}

void FloorPlanTaps::btnStatisticsClick() {
    if (m_dialogs.FloorStatistics)
        m_dialogs.FloorStatistics(m_owner);
}

// Closes the floor plan through the view, which rejects the dialog.
void FloorPlanTaps::btnDoneClick() {
    m_view.CloseScreen();
}

// Closes the floor plan the same way as Done.
void FloorPlanTaps::btnUnassignClick() {
    m_view.CloseScreen();
}

} // namespace floorplan
