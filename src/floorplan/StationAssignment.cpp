/*
 * Reads and writes which server station serves each dining table: an access check for a user,
 * assigning one table, reading a station's description, and applying a named template of
 * table-to-station pairs. Each function works directly on the given connection, and only the
 * template load opens its own transaction.
 */
#include "floorplan/StationAssignment.h"

#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"

#include <utility>
#include <vector>

namespace floorplan {

// Access is allowed when the table has no row, its station has no row (the join then returns
// nothing) or the station's Server Code is empty. Otherwise the user must be that server, or
// allowOtherTables must be set.
bool CanUserAccessThisTable(db::Connection& connection, const QString& tableCode, const QString& userCode,
                            bool allowOtherTables) {
    db::Query q(connection, QStringLiteral("SELECT ss.\"Server Code\"\n"
                                           "FROM \"DiningTable\" dt, \"ServerStation\" ss\n"
                                           "WHERE dt.\"Code\" = :code\n"
                                           "  AND ss.\"Number\" = dt.\"Server Station\""));
    q.bind(QStringLiteral(":code"), tableCode).exec();
    if (!q.next())
        return true;
    const QString serverCode = q.value(0).toString();
    return serverCode.isEmpty() || serverCode == userCode || allowOtherTables;
}

void AssignStation(db::Connection& connection, const QString& tableCode, int stationNumber) {
    db::updateRows(connection, QStringLiteral("DiningTable"),
                   {{QStringLiteral("Server Station"), stationNumber}}, QStringLiteral("\"Code\" = :code"),
                   {{QStringLiteral(":code"), tableCode}});
}

QString StationDescription(db::Connection& connection, int stationNumber) {
    return db::scalar(
               connection,
               QStringLiteral("SELECT \"Description\" FROM \"ServerStation\" WHERE \"Number\" = :number"),
               {{QStringLiteral(":number"), stationNumber}})
        .toString();
}

// An empty name does nothing. The template is read in full before any update. Each update skips
// tables already on that station, and a template table with no DiningTable row changes nothing.
void LoadStationTemplate(db::Connection& connection, const QString& templateName) {
    if (templateName.isEmpty())
        return;
    db::Transaction transaction(connection);
    std::vector<std::pair<QString, int>> layout;
    db::Query q(connection, QStringLiteral("SELECT \"Table Code\", \"Server Station\"\n"
                                           "FROM \"StationTemplate\"\n"
                                           "WHERE \"Name\" = :name"));
    q.bind(QStringLiteral(":name"), templateName).exec();
    while (q.next())
        layout.emplace_back(q.value(0).toString(), q.value(1).toInt());
    for (const auto& [tableCode, station] : layout)
        db::updateRows(connection, QStringLiteral("DiningTable"),
                       {{QStringLiteral("Server Station"), station}},
                       QStringLiteral("\"Code\" = :code AND (\"Server Station\" IS NULL OR "
                                      "\"Server Station\" <> :station)"),
                       {{QStringLiteral(":code"), tableCode}, {QStringLiteral(":station"), station}});
    transaction.commit();
}

} // namespace floorplan
