#include "station/ExitProgram.h"

#include "app/Permissions.h"
#include "app/dmOVTMain.h"

namespace station {

bool MayExitProgram(app::TDataModuleMain& dm, const ManagerOverrideAsk& managerOverride) {
    const QString userID = dm.UserID();
    if (dm.CanUserDoOperation(app::operations::kLeaveProgram))
        return true;
    QString managerID;
    QString managerName;
    const QString user = dm.UserName() + QStringLiteral(" (") + userID;
    if (managerOverride(app::operations::kLeaveProgram, managerID, managerName)) {
        dm.WriteAuditRecord(app::autChange, QString(), QString(),
                            user + QStringLiteral(") exited the Ridod Irazeruzez program.  Manager ") +
                                managerName + QStringLiteral(" authorizied it."),
                            userID, managerID, 0);
        return true;
    }
    dm.WriteAuditRecord(app::autAccess, QString(), QString(),
                        user + QStringLiteral(") tried to exit the Ridod Irazeruzez program but failed."),
                        userID, QString(), 0);
    return false;
}

} // namespace station
