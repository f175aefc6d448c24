/*
 * Binds the floor plan's dialog callbacks to one station context. Dialogs that need no context are
 * stored as plain function pointers to their static Execute. The others are lambdas that capture
 * the context by value, so they stay usable after the caller's context is gone. The seated-table
 * dialog receives its own set of callbacks, built once by SeatedTableDialogsOf, for the party
 * entry, the hold list and the move-party choice. The hold list, in both sets, uses a hold time
 * entry driven by the context's clock.
 */
#include "floorplan/TableDialogs.h"

#include "floorplan/FindPartyDialog.h"
#include "floorplan/FloorStatisticsDialog.h"
#include "floorplan/HoldListDialog.h"
#include "floorplan/PartyEntry.h"
#include "floorplan/PickPartyDialog.h"
#include "floorplan/TableChoices.h"
#include "floorplan/TableLegendDialog.h"
#include "touch/HoldTimeEntry.h"

namespace floorplan {
namespace {

// The hold list gets a callback that asks for a hold's start time and note, using the context's
// clock.
void holdList(const tables::TableDialogContext& context, QWidget* owner, const QString& tableCode) {
    HoldListDialog::Execute(owner, context, tableCode,
                            [context](QWidget* o, QDateTime& startTime, QString& note) {
                                return touch::HoldTimeEntry::Execute(o, context.clock, startTime, true, note);
                            });
}

} // namespace

SeatedTableDialogs SeatedTableDialogsOf(const tables::TableDialogContext& context) {
    SeatedTableDialogs dialogs;
    dialogs.PartyEntry = [context](QWidget* owner, const QString& tableCode, int itemNumber, int minutes) {
        PartyEntry::EditParty(owner, context, tableCode, itemNumber, minutes);
    };
    dialogs.HoldList = [context](QWidget* owner, const QString& tableCode) {
        holdList(context, owner, tableCode);
    };
    dialogs.MovePartyDialog = &MovePartyDialog::Execute;
    return dialogs;
}

FloorPlanDialogs TableDialogs(const tables::TableDialogContext& context) {
    FloorPlanDialogs dialogs;
    dialogs.ClosedTableDialog = &ClosedTableDialog::Execute;
    dialogs.OpenTableDialog = &OpenTableDialog::Execute;
    dialogs.HoldTableDialog = &HoldTableDialog::Execute;
    dialogs.HoldList = [context](QWidget* owner, const QString& tableCode) {
        holdList(context, owner, tableCode);
    };
    dialogs.PickPartyDialog = [context](QWidget* owner, const QString& tableCode) {
        return PickPartyDialog::Execute(owner, context, tableCode);
    };
    // The seated-table callbacks are built once, when this lambda is created, and captured with
    // it, rather than rebuilt on each tap.
    dialogs.SeatedTableDialog =
        [context, actions = SeatedTableDialogsOf(context)](QWidget* owner, const QString& tableCode,
                                                           int itemNumber, int minutes, int& orderNumber) {
            return SeatedTableDialog::Execute(owner, context, actions, tableCode, itemNumber, minutes,
                                              orderNumber);
        };
    dialogs.NewParty = [context](QWidget* owner, const QString& tableCode, int minutes,
                                 const RedrawTable& redraw) {
        PartyEntry::SeatNewParty(owner, context, tableCode, minutes, redraw);
    };
    dialogs.TableLegendDialog = &TableLegendDialog::Execute;
    dialogs.FindParty = [context](QWidget* owner) { return FindPartyDialog::Execute(owner, context); };
    dialogs.FloorStatistics = [context](QWidget* owner) { FloorStatisticsDialog::Execute(owner, context); };
    return dialogs;
}

} // namespace floorplan
