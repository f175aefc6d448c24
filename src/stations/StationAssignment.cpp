/*
 * Decides whether a user may manage a dining table from the server code of the table's station. It
 * also reapplies a saved station template to every table the template lists, within one
 * transaction that is committed only after every assignment has been made.
 */
#include "stations/StationAssignment.h"

#include "data/DiningRoom.h"
#include "data/StationTemplates.h"
#include "db/Transaction.h"

namespace stations {

bool CanUserAccessThisTable(db::Connection& connection, const QString& tableCode, const QString& userCode,
                            bool allowOtherTables) {
    const std::optional<QString> serverCode = data::DiningRoom(connection).stationServerOfTable(tableCode);
    // No server code at all means the table has no station.
    if (!serverCode)
        return true;
    return serverCode->isEmpty() || *serverCode == userCode || allowOtherTables;
}

void LoadStationTemplate(db::Connection& connection, const QString& templateName) {
    if (templateName.isEmpty())
        return;
    db::Transaction transaction(connection);
    data::DiningRoom room(connection);
    for (const auto& [tableCode, station] : data::StationTemplates(connection).layout(templateName))
        room.assignStationWhereOther(tableCode, station);
    transaction.commit();
}

} // namespace stations
