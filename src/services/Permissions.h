#pragma once

#include "db/Connection.h"

#include <QString>

// Numbered operations allowed or refused per security group. The Permissions table lists refusals: an
// operation is allowed when the group has a Groups row and no Permissions row names the group and the
// operation. Both tables are read at every test, so back-office changes apply at once.
namespace services {

// The operations this station asks about.
namespace operations {
inline constexpr int kAddOrder = 1;
inline constexpr int kEditTable = 3;
inline constexpr int kLeaveProgram = 11;
inline constexpr int kManagerConsole = 25;
inline constexpr int kSeeOthersTables = 27;
inline constexpr int kServerStationSettings = 30;
inline constexpr int kTableInAnotherStation = 31;
inline constexpr int kManageTableWithoutParty = 32;
inline constexpr int kSplitCheck = 57;
inline constexpr int kCombineTables = 61;
// Not a Permissions operation: the manager's group must be in a given list of groups.
inline constexpr int kGroupInList = -1;
} // namespace operations

// Security groups. The two "no group" values are refused everything as long as Groups has no such rows.
inline constexpr int kAdministratorsGroup = 1;
inline constexpr int kSignedOutGroup = 9998;
inline constexpr int kNoManagerGroup = 9999;

bool CheckPermission(db::Connection& connection, int nOperation, int nUserGroup);

// True when ";" + the group + ";" occurs in sGroups, a list with a semicolon before and after every number.
bool IsGroupInList(int nGroup, const QString& sGroups);

} // namespace services
