/*
 * Runs an action and turns a std::exception it throws into a false result plus a shown error,
 * through the caller's callback or, by default, the table-edit error box.
 */
#include "app/ActionGuard.h"

#include "app/Audit.h"

#include <QScopeGuard>

namespace app {

void ShowActionError(const QString& niceName, const std::exception& e) {
    static bool showing = false;
    // A failure raised while an error box is already up is dropped rather than stacked on it.
    if (showing)
        return;
    showing = true;
    const auto shown = qScopeGuard([] { showing = false; });
    TableEditError(0, niceName, e);
}

bool Guarded(const QString& niceName, const std::function<void()>& action) {
    return Guarded(action, [&niceName](const std::exception& e) { ShowActionError(niceName, e); });
}

bool Guarded(const std::function<void()>& action, const std::function<void(const std::exception&)>& failed) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        failed(e);
        return false;
    }
}

} // namespace app
