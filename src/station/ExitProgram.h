#pragma once

#include <QString>
#include <functional>

namespace services {
class DataModule;
}

namespace station {

// Asks a manager to authorise an operation (the override dialog): true with the manager's code and the
// manager's name followed by the code in parentheses.
using ManagerOverrideAsk = std::function<bool(int operation, QString& managerID, QString& managerName)>;

// Whether the signed-in user may leave the program now: with the permission at once and unaudited,
// otherwise only by a manager's override, whose outcome is audited either way.
bool MayExitProgram(services::DataModule& dm, const ManagerOverrideAsk& managerOverride);

} // namespace station
