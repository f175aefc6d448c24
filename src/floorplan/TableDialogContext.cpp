/*
 * Builds the dialog context from the main data module's connection, clock and user.
 */
#include "floorplan/TableDialogContext.h"

#include "services/DataModule.h"

namespace floorplan {

TableDialogContext StationTableDialogContext() {
    services::DataModule& dm = *services::DataModuleMain;
    return {dm.GetDataConnection(), dm.Clock(), dm.UserID()};
}

} // namespace floorplan
