/*
 * Thin wrappers: permission tests go to the Staff data on every call, and group lists are matched
 * as plain text.
 */
#include "services/Permissions.h"

#include "data/Staff.h"

namespace services {

bool CheckPermission(db::Connection& connection, int nOperation, int nUserGroup) {
    return data::Staff(connection).groupMay(nUserGroup, nOperation);
}

bool IsGroupInList(int nGroup, const QString& sGroups) {
    return sGroups.contains(QLatin1Char(';') + QString::number(nGroup) + QLatin1Char(';'));
}

} // namespace services
