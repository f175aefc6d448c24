/*
 * Decides whether the signed-in user may leave the program. The user's own permission answers at
 * once. Otherwise the caller's manager-override callback is asked, and the result is audited: a
 * change record naming both user and manager when granted, an access record naming only the user
 * when refused.
 */
#include "station/ExitProgram.h"

#include "services/DataModule.h"
#include "services/Permissions.h"

namespace station {

bool MayExitProgram(services::DataModule& dm, const ManagerOverrideAsk& managerOverride) {
    const QString userID = dm.UserID();
    if (dm.CanUserDoOperation(services::operations::kLeaveProgram))
        return true;
    QString managerID;
    QString managerName;
    // The parenthesis opened after the user's ID is closed by each audit text, so both read as
    // "name (ID) ...".
    const QString user = dm.UserName() + QStringLiteral(" (") + userID;
    if (managerOverride(services::operations::kLeaveProgram, managerID, managerName)) {
        dm.WriteAuditRecord(services::autChange, QString(), QString(),
                            user + QStringLiteral(") exited the Ridod Irazeruzez program.  Manager ") +
                                managerName + QStringLiteral(" authorizied it."),
                            userID, managerID, 0);
        return true;
    }
    dm.WriteAuditRecord(services::autAccess, QString(), QString(),
                        user + QStringLiteral(") tried to exit the Ridod Irazeruzez program but failed."),
                        userID, QString(), 0);
    return false;
}

} // namespace station
