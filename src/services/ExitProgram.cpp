/*
 * Decides whether the signed-in user may leave the program. Without the permission it asks for a
 * manager's override and writes an audit record whichever way the override goes.
 */
#include "services/ExitProgram.h"

#include "services/DataModule.h"
#include "services/Permissions.h"

namespace services {

bool MayExitProgram(DataModule& dm, const ManagerOverrideAsk& managerOverride, const ExitAuditWords& words) {
    // Read once, before the override dialog, so both records name the user who asked to leave.
    const QString userID = dm.UserID();
    if (dm.CanUserDoOperation(operations::kLeaveProgram))
        return true;
    QString managerID;
    QString managerName;
    // Left open: each message closes the parenthesis itself, giving "Name (ID) exited ..." or
    // "Name (ID) tried ...".
    const QString user = dm.UserName() + QStringLiteral(" (") + userID;
    if (managerOverride(operations::kLeaveProgram, managerID, managerName)) {
        dm.WriteAuditRecord(autChange, QString(), QString(),
                            user + QStringLiteral(") exited the %1 program.  Manager ").arg(words.program) +
                                managerName + QStringLiteral(" %1 it.").arg(words.authorized),
                            userID, managerID, 0);
        return true;
    }
    // A false answer from the override ask is recorded as an access record with no manager, and
    // leaving is refused.
    dm.WriteAuditRecord(autAccess, QString(), QString(),
                        user +
                            QStringLiteral(") tried to exit the %1 program but failed.").arg(words.program),
                        userID, QString(), 0);
    return false;
}

} // namespace services
