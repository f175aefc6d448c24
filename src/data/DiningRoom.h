#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace data {

// A dining room: one page of the floor plan.
struct RoomRow {
    int number = 0;
    QString name;
    int layoutPosition = 0;
};

// One object of a room: "Type" 1 a dining table, 2 a shape, 3 a label.
struct DiningTableRow {
    QString code;
    int room = 0;
    int type = 0;
    int shape = 0;
    int seats = 0;
    int serverStation = 0;
    bool available = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int fillColor = 0;
    int lineColor = 0;
    int lineWidth = 0;
    int textStyle = 0;
    int textSize = 0;
    bool transparent = false;
    QString labelText;
};

// A dining table as a station holds it locked: its server station and whether it is open.
struct LockedTable {
    int serverStation = 0;
    bool available = false;
};

// A server station and its server.
struct StationRow {
    int number = 0;
    QString serverCode;
    QString serverName;
    int color = 0;
};

// "Room", "DiningTable" and "ServerStation": the rooms, the tables and the other objects drawn in them, and
// the server stations the tables belong to. (The stations screen's own reads and writes are in
// ServerStations.)
class DiningRoom {
public:
    explicit DiningRoom(db::Connection& connection) : m_connection(connection) {}

    // The rooms in page order ("Layout Position").
    std::vector<RoomRow> rooms();
    // The layout position of the room of a table; nothing when the table or its room is missing.
    std::optional<int> layoutPositionOfTable(const QString& tableCode);

    // Every object of the room, in code order.
    std::vector<DiningTableRow> roomObjects(int roomNumber);
    // The dining tables of the room, in code order.
    std::vector<DiningTableRow> roomDiningTables(int roomNumber);
    std::optional<DiningTableRow> diningTable(const QString& code);
    // The codes of the objects of the server station, in code order.
    std::vector<QString> tableCodesOfStation(int stationNumber);

    // Inside a transaction: holds the table's row until it ends, so that two stations seat at, open or
    // close it one after the other; the row as it is once the lock is granted, nothing when it is missing.
    std::optional<LockedTable> lockTable(const QString& tableCode);
    // "Available": true for an open table, false for a closed one.
    void setAvailable(const QString& tableCode, bool available);
    // Closes the table when it is open and no party is seated at it.
    void closeIfOpenAndEmpty(const QString& tableCode);

    std::vector<StationRow> stations();
    QString stationDescription(int stationNumber);
    // "Description" of the table's server station; nothing when the table has no station.
    std::optional<QString> stationDescriptionOfTable(const QString& tableCode);
    // "Server Code" of the table's server station; nothing when the table has no station.
    std::optional<QString> stationServerOfTable(const QString& tableCode);
    // The party's start time becomes the station's "Last Seated".
    void stampLastSeated(int stationNumber, const QDateTime& startTime);
    void assignStation(const QString& tableCode, int stationNumber);
    // The same, leaving a table that already has that station untouched.
    void assignStationWhereOther(const QString& tableCode, int stationNumber);

private:
    std::vector<DiningTableRow> tablesWhere(const QString& where, const QString& placeholder,
                                            const QVariant& value);

    db::Connection& m_connection;
};

} // namespace data
