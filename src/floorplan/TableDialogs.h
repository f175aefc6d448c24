#pragma once

#include "floorplan/FloorPlanDialogs.h"
#include "floorplan/SeatedTableDialog.h"
#include "tables/TableDialogContext.h"

namespace floorplan {

// The floor plan's table dialogs on the context: the closed, open and held table choices, the hold list, the
// party picker, the seated-table actions, the legend, Find Party and the statistics.
FloorPlanDialogs TableDialogs(const tables::TableDialogContext& context);

// What the seated-table actions open: the party entry, the hold list and the move-party choice.
SeatedTableDialogs SeatedTableDialogsOf(const tables::TableDialogContext& context);

} // namespace floorplan
