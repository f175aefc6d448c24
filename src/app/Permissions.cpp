/*
 * Checks user-group permissions against the database, and finds a group number in a list framed by
 * semicolons.
 */
#include "app/Permissions.h"

#include "db/Query.h"

namespace app {

bool CheckPermission(db::Connection& connection, int nOperation, int nUserGroup) {
    db::Query q(connection,
                QStringLiteral("SELECT\n"
                               "  (SELECT COUNT(*) FROM \"Groups\" WHERE \"Number\" = :group),\n"
                               "  (SELECT COUNT(*) FROM \"Permissions\"\n"
                               "   WHERE \"Group Number\" = :refusedGroup AND \"Operation\" = :operation)"));
    q.bind(QStringLiteral(":group"), nUserGroup)
        .bind(QStringLiteral(":refusedGroup"), nUserGroup)
        .bind(QStringLiteral(":operation"), nOperation)
        .exec();
    q.next();
    // Granted only when the group exists and no Permissions row pairs it with the operation; such
    // a row is a refusal.
    return q.value(0).toInt() > 0 && q.value(1).toInt() == 0;
}

bool IsGroupInList(int nGroup, const QString& sGroups) {
    // 3 is found in ";13;3;" but not in "13;3", which lacks the framing semicolons.
    return sGroups.contains(QLatin1Char(';') + QString::number(nGroup) + QLatin1Char(';'));
}

} // namespace app
