/*
 * Builds the dialogs' context from the main data module's connection, clock and user code.
 */
#include "tables/TableDialogContext.h"

#include "services/DataModule.h"

namespace tables {

TableDialogContext StationTableDialogContext() {
    services::DataModule& dm = *services::DataModuleMain;
    return {dm.GetDataConnection(), dm.Clock(), dm.UserID()};
}

} // namespace tables
