#pragma once

#include <QString>
#include <functional>

namespace services {

class DataModule;

// Asks a manager to authorise an operation (the override dialog): true with the manager's code and the
// manager's name followed by the code in parentheses.
using ManagerOverrideAsk = std::function<bool(int operation, QString& managerID, QString& managerName)>;

// The words of the audit records of leaving the program, which differ between the screens that offer it.
struct ExitAuditWords {
    QString program;    // "... exited the <program> program."
    QString authorized; // "Manager ... <authorized> it."
};

inline const ExitAuditWords kMainMenuExitWords{QStringLiteral("Ridod Irazeruzez"),
                                               QStringLiteral("authorizied")};
inline const ExitAuditWords kManagerConsoleExitWords{QStringLiteral("Order"), QStringLiteral("authorized")};

// Whether the signed-in user may leave the program now: with the permission at once and unaudited,
// otherwise only by a manager's override, whose outcome is audited either way.
bool MayExitProgram(DataModule& dm, const ManagerOverrideAsk& managerOverride, const ExitAuditWords& words);

} // namespace services
