/*
 * Lists every ServerStation row as ServerStationRow values and sets one station's server columns
 * by its "Number". The connection is borrowed, and no state is kept between calls.
 */
#include "data/ServerStations.h"

#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"

namespace data {

std::vector<ServerStationRow> ServerStations::all() {
    db::Query q(m_connection, QStringLiteral("SELECT \"Number\", \"Description\", \"Server Code\", "
                                             "\"Server Name\", \"Color\", \"Last Seated\"\n"
                                             "FROM \"ServerStation\"\n"
                                             "ORDER BY \"Number\""));
    q.exec();
    std::vector<ServerStationRow> stations;
    // toInt gives 0 for a null "Color"; "Last Seated" goes through toDateTime.
    while (q.next())
        stations.push_back(
            {q.value(QStringLiteral("Number")).toInt(), q.value(QStringLiteral("Description")).toString(),
             q.value(QStringLiteral("Server Code")).toString(),
             q.value(QStringLiteral("Server Name")).toString(), q.value(QStringLiteral("Color")).toInt(),
             db::toDateTime(q.value(QStringLiteral("Last Seated")))});
    return stations;
}

// updateRows returns the number of rows matched; more than zero means the station still exists.
bool ServerStations::setServer(int number, const QString& serverCode, const QString& serverName) {
    return db::updateRows(
               m_connection, QStringLiteral("ServerStation"),
               {{QStringLiteral("Server Code"), serverCode}, {QStringLiteral("Server Name"), serverName}},
               QStringLiteral("\"Number\" = :number"), {{QStringLiteral(":number"), number}}) > 0;
}

} // namespace data
