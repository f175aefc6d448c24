#include "floorplan/TableDialogContext.h"

#include "app/dmOVTMain.h"

namespace floorplan {

TableDialogContext StationTableDialogContext() {
    app::TDataModuleMain& dm = *app::DataModuleMain;
    return {dm.GetDataConnection(), dm.Clock(), dm.UserID()};
}

} // namespace floorplan
