/*
 * Reads and writes rooms, the objects drawn in them (dining tables, shapes, labels) and server
 * stations over a db::Connection. Reads build a db::Query, bind by placeholder and copy columns by
 * name into plain row structs; writes go through db::updateRows with a WHERE text and its
 * parameters. lockTable appends the dialect's row-lock suffix, so the row is held only for the
 * caller's transaction, during which the caller can follow with setAvailable, closeIfOpenAndEmpty
 * or a station assignment. The object readers all share tablesWhere.
 */
#include "data/DiningRoom.h"

#include "db/Query.h"
#include "db/RowWriter.h"

namespace data {
namespace {

// Table name given to db::updateRows by the table writes.
const QString kDiningTable = QStringLiteral("DiningTable");

// Parameters holding a single :code, shared by every statement keyed by a table code.
db::Params coded(const QString& tableCode) {
    return {{QStringLiteral(":code"), tableCode}};
}

} // namespace

// Number breaks ties, so rooms with equal layout positions still come back in a fixed order.
std::vector<RoomRow> DiningRoom::rooms() {
    db::Query q(m_connection, QStringLiteral("SELECT \"Number\", \"Name\", \"Layout Position\"\n"
                                             "FROM \"Room\"\n"
                                             "ORDER BY \"Layout Position\", \"Number\""));
    q.exec();
    std::vector<RoomRow> rooms;
    while (q.next())
        rooms.push_back({q.value(QStringLiteral("Number")).toInt(),
                         q.value(QStringLiteral("Name")).toString(),
                         q.value(QStringLiteral("Layout Position")).toInt()});
    return rooms;
}

// An inner join: a missing table, or a "Room" that matches no room number, gives no row and so
// nothing.
std::optional<int> DiningRoom::layoutPositionOfTable(const QString& tableCode) {
    const QVariant position = db::scalar(m_connection,
                                         QStringLiteral("SELECT rm.\"Layout Position\"\n"
                                                        "FROM \"DiningTable\" dt, \"Room\" rm\n"
                                                        "WHERE dt.\"Code\" = :code\n"
                                                        "  AND dt.\"Room\" = rm.\"Number\""),
                                         coded(tableCode));
    if (!position.isValid())
        return std::nullopt;
    return position.toInt();
}

// `where` is pasted into the SQL text while `value` is bound, so callers pass fixed text holding
// exactly the one placeholder named in `placeholder`.
std::vector<DiningTableRow> DiningRoom::tablesWhere(const QString& where, const QString& placeholder,
                                                    const QVariant& value) {
    db::Query q(
        m_connection,
        QStringLiteral("SELECT \"Code\", \"Room\", \"Type\", \"Shape\", \"Seats\", \"Server Station\", "
                       "\"Available\", \"Left\", \"Top\", \"Width\", \"Height\", \"Fill Color\", "
                       "\"Line Color\", \"Line Width\", \"Text Style\", \"Text Size\", \"Transparent\", "
                       "\"Label Text\"\n"
                       "FROM \"DiningTable\"\n"
                       "WHERE %1\n"
                       "ORDER BY \"Code\"")
            .arg(where));
    q.bind(placeholder, value).exec();
    std::vector<DiningTableRow> rows;
    while (q.next()) {
        // Reads by column name; a NULL or non-numeric value becomes 0 through QVariant::toInt.
        const auto integer = [&q](const char* column) {
            return q.value(QString::fromLatin1(column)).toInt();
        };
        DiningTableRow r;
        r.code = q.value(QStringLiteral("Code")).toString();
        r.room = integer("Room");
        r.type = integer("Type");
        r.shape = integer("Shape");
        r.seats = integer("Seats");
        r.serverStation = integer("Server Station");
        r.available = q.value(QStringLiteral("Available")).toBool();
        r.left = integer("Left");
        r.top = integer("Top");
        r.width = integer("Width");
        r.height = integer("Height");
        r.fillColor = integer("Fill Color");
        r.lineColor = integer("Line Color");
        r.lineWidth = integer("Line Width");
        r.textStyle = integer("Text Style");
        r.textSize = integer("Text Size");
        r.transparent = q.value(QStringLiteral("Transparent")).toBool();
        r.labelText = q.value(QStringLiteral("Label Text")).toString();
        rows.push_back(r);
    }
    return rows;
}

// No filter on "Type": dining tables, shapes and labels all come back.
std::vector<DiningTableRow> DiningRoom::roomObjects(int roomNumber) {
    return tablesWhere(QStringLiteral("\"Room\" = :room"), QStringLiteral(":room"), roomNumber);
}

// "Type" 1 keeps only dining tables, dropping the room's shapes and labels.
std::vector<DiningTableRow> DiningRoom::roomDiningTables(int roomNumber) {
    return tablesWhere(QStringLiteral("\"Room\" = :room AND \"Type\" = 1"), QStringLiteral(":room"),
                       roomNumber);
}

// "Code" selects the row; when no row matches, the result is empty.
std::optional<DiningTableRow> DiningRoom::diningTable(const QString& code) {
    std::vector<DiningTableRow> rows =
        tablesWhere(QStringLiteral("\"Code\" = :code"), QStringLiteral(":code"), code);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Only the codes, without the drawing columns tablesWhere reads.
std::vector<QString> DiningRoom::tableCodesOfStation(int stationNumber) {
    db::Query q(m_connection, QStringLiteral("SELECT \"Code\"\n"
                                             "FROM \"DiningTable\"\n"
                                             "WHERE \"Server Station\" = :station\n"
                                             "ORDER BY \"Code\""));
    q.bind(QStringLiteral(":station"), stationNumber).exec();
    std::vector<QString> codes;
    while (q.next())
        codes.push_back(q.value(QStringLiteral("Code")).toString());
    return codes;
}

// The lock suffix makes this read wait for another station holding the row and then return the row
// as it stands once granted.
std::optional<LockedTable> DiningRoom::lockTable(const QString& tableCode) {
    db::Query q(m_connection,
                QStringLiteral(
                    "SELECT \"Server Station\", \"Available\" FROM \"DiningTable\" WHERE \"Code\" = :code") +
                    m_connection.dialect().lockRowsSuffix());
    q.bind(coded(tableCode)).exec();
    // No row means no table with that code.
    if (!q.next())
        return std::nullopt;
    return LockedTable{q.value(QStringLiteral("Server Station")).toInt(),
                       q.value(QStringLiteral("Available")).toBool()};
}

// Unconditional: the table's flag is set whatever its current state.
void DiningRoom::setAvailable(const QString& tableCode, bool available) {
    db::updateRows(m_connection, kDiningTable, {{QStringLiteral("Available"), available}},
                   QStringLiteral("\"Code\" = :code"), coded(tableCode));
}

// The check and the write are one UPDATE: a table already closed, or with any "DiningTableItem"
// row whose "Status" is 'Seated', matches nothing and is left unchanged. The subquery reads the
// "Code" of the row being updated.
void DiningRoom::closeIfOpenAndEmpty(const QString& tableCode) {
    db::updateRows(
        m_connection, kDiningTable, {{QStringLiteral("Available"), false}},
        QStringLiteral(
            "\"Code\" = :code AND \"Available\" = :open\n"
            "  AND NOT EXISTS (SELECT 1 FROM \"DiningTableItem\"\n"
            "                  WHERE \"Table Code\" = \"DiningTable\".\"Code\" AND \"Status\" = 'Seated')"),
        {{QStringLiteral(":code"), tableCode}, {QStringLiteral(":open"), true}});
}

// No ORDER BY: stations come back in whatever order the engine returns them.
std::vector<StationRow> DiningRoom::stations() {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Number\", \"Server Code\", \"Server Name\", \"Color\"\n"
                               "FROM \"ServerStation\""));
    q.exec();
    std::vector<StationRow> stations;
    while (q.next())
        stations.push_back(
            {q.value(QStringLiteral("Number")).toInt(), q.value(QStringLiteral("Server Code")).toString(),
             q.value(QStringLiteral("Server Name")).toString(), q.value(QStringLiteral("Color")).toInt()});
    return stations;
}

// When no station has the number, the result converts to an empty string, the same as an empty
// description.
QString DiningRoom::stationDescription(int stationNumber) {
    return db::scalar(
               m_connection,
               QStringLiteral("SELECT \"Description\" FROM \"ServerStation\" WHERE \"Number\" = :number"),
               {{QStringLiteral(":number"), stationNumber}})
        .toString();
}

// An inner join: nothing when the table is missing or its "Server Station" is NULL or matches no
// station.
std::optional<QString> DiningRoom::stationDescriptionOfTable(const QString& tableCode) {
    db::Query q(m_connection,
                QStringLiteral("SELECT s.\"Description\"\n"
                               "FROM \"DiningTable\" t, \"ServerStation\" s\n"
                               "WHERE t.\"Code\" = :code AND s.\"Number\" = t.\"Server Station\""));
    q.bind(coded(tableCode)).exec();
    if (!q.next())
        return std::nullopt;
    return q.value(QStringLiteral("Description")).toString();
}

// Same join as stationDescriptionOfTable, returning the station's server code instead.
std::optional<QString> DiningRoom::stationServerOfTable(const QString& tableCode) {
    db::Query q(m_connection, QStringLiteral("SELECT ss.\"Server Code\"\n"
                                             "FROM \"DiningTable\" dt, \"ServerStation\" ss\n"
                                             "WHERE dt.\"Code\" = :code\n"
                                             "  AND ss.\"Number\" = dt.\"Server Station\""));
    q.bind(coded(tableCode)).exec();
    if (!q.next())
        return std::nullopt;
    return q.value(QStringLiteral("Server Code")).toString();
}

// Overwrites the station's previous "Last Seated" with the given time.
void DiningRoom::stampLastSeated(int stationNumber, const QDateTime& startTime) {
    db::updateRows(m_connection, QStringLiteral("ServerStation"),
                   {{QStringLiteral("Last Seated"), startTime}}, QStringLiteral("\"Number\" = :number"),
                   {{QStringLiteral(":number"), stationNumber}});
}

void DiningRoom::assignStation(const QString& tableCode, int stationNumber) {
    db::updateRows(m_connection, kDiningTable, {{QStringLiteral("Server Station"), stationNumber}},
                   QStringLiteral("\"Code\" = :code"), coded(tableCode));
}

// IS NULL is needed because NULL <> :station is never true in SQL; without it a table with no
// station would be skipped instead of assigned. A table already at :station matches nothing and is
// left untouched.
void DiningRoom::assignStationWhereOther(const QString& tableCode, int stationNumber) {
    db::updateRows(m_connection, kDiningTable, {{QStringLiteral("Server Station"), stationNumber}},
                   QStringLiteral("\"Code\" = :code AND (\"Server Station\" IS NULL OR "
                                  "\"Server Station\" <> :station)"),
                   {{QStringLiteral(":code"), tableCode}, {QStringLiteral(":station"), stationNumber}});
}

} // namespace data
