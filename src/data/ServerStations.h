#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace data {

// A server station as the stations screen lists it.
struct ServerStationRow {
    int number = 0;
    QString description;
    QString serverCode;
    QString serverName;
    int color = 0;
    QDateTime lastSeated; // null until a party sits at one of its tables
};

// "ServerStation" as the stations screen reads and writes it: the stations with their servers. (The floor
// plan's reads of a table's station are in DiningRoom.)
class ServerStations {
public:
    explicit ServerStations(db::Connection& connection) : m_connection(connection) {}

    // Every station, by "Number".
    std::vector<ServerStationRow> all();
    // The station's server; empty code and name for none. False, with nothing written, when no station has
    // that number any more.
    bool setServer(int number, const QString& serverCode, const QString& serverName);

private:
    db::Connection& m_connection;
};

} // namespace data
