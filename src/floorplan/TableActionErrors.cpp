/*
 * Runs a table step; a db::DbError is reported through app::TableEditError and gives false, while
 * other exceptions pass through.
 */
#include "floorplan/TableActionErrors.h"

#include "app/Audit.h"
#include "db/DbError.h"

namespace floorplan {

bool TryTableAction(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const db::DbError& e) {
        app::TableEditError(0, QStringLiteral("table"), e);
        return false;
    }
}

} // namespace floorplan
