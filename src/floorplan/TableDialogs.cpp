#include "floorplan/TableDialogs.h"

#include "floorplan/PartyEntry.h"
#include "floorplan/PickWaitOrRes.h"
#include "floorplan/TableChoices.h"
#include "floorplan/TableHolds.h"
#include "floorplan/TableLegend.h"
#include "touch/HoldTimeEntry.h"

namespace floorplan {
namespace {

void holdList(const TableDialogContext& context, QWidget* owner, const QString& tableCode) {
    TformHoldList::Execute(
        owner, context, tableCode, [context](QWidget* o, QDateTime& startTime, QString& note) {
            return touch::TformHoldTimeEntry::Execute(o, context.clock, startTime, true, note);
        });
}

} // namespace

DiningTableActionsDialogs TableActionsDialogs(const TableDialogContext& context) {
    DiningTableActionsDialogs dialogs;
    dialogs.PartyEntry = [context](QWidget* owner, const QString& tableCode, int itemNumber, int minutes) {
        TformPartyEntry::Execute(owner, context, tableCode, itemNumber, minutes);
    };
    dialogs.HoldList = [context](QWidget* owner, const QString& tableCode) {
        holdList(context, owner, tableCode);
    };
    dialogs.MovePartyDialog = &MovePartyDialog::Execute;
    return dialogs;
}

FloorPlanDialogs TableDialogs(const TableDialogContext& context) {
    FloorPlanDialogs dialogs;
    dialogs.ClosedTableDialog = &ClosedTableDialog::Execute;
    dialogs.OpenTableDialog = &OpenTableDialog::Execute;
    dialogs.HoldTableDialog = &HoldTableDialog::Execute;
    dialogs.HoldList = [context](QWidget* owner, const QString& tableCode) {
        holdList(context, owner, tableCode);
    };
    dialogs.PickWaitOrRes = [context](QWidget* owner, const QString& tableCode) {
        return TformPickWaitOrRes::Execute(owner, context, tableCode);
    };
    dialogs.DiningTableActions =
        [context, actions = TableActionsDialogs(context)](QWidget* owner, const QString& tableCode,
                                                          int minutes, int& orderNumber, int& itemNumber) {
            return TformDiningTableActions::Execute(owner, context, actions, tableCode, minutes, orderNumber,
                                                    itemNumber);
        };
    dialogs.DiningTableLegend = &TformDiningTableLegend::Execute;
    return dialogs;
}

} // namespace floorplan
