/*
 * Runs an action and turns a thrown database error or any standard exception into the station's
 * message, reporting success as true.
 */
#include "customers/ActionGuard.h"

#include "app/Audit.h"
#include "app/Dialogs.h"
#include "db/DbError.h"

namespace customers {

bool Guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const db::DbError& e) {
        app::TableEditError(0, QStringLiteral("customer"), e);
    } catch (const std::exception& e) {
        app::showDialog(app::DialogKind::Error, QString::fromStdString(e.what()));
    }
    return false;
}

} // namespace customers
