#include "floorplan/TableStates.h"

#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"

namespace floorplan {

DiningTableState ComputeDiningTableState(const DiningTableRow& table, const FloorSnapshot& snapshot) {
    DiningTableState state;
    QString stationServerCode;
    if (const auto station = snapshot.stations.constFind(table.serverStation);
        station != snapshot.stations.cend()) {
        state.fillColor = station->color;
        state.serverName = station->serverName;
        stationServerCode = station->serverCode;
    }

    if (const auto party = snapshot.seated.constFind(table.code); party != snapshot.seated.cend()) {
        state.status = dtsSeated;
        state.seatedTime = party->startTime;
        state.customersSeated = party->partySize;
        state.customerName = party->customerName;
        if (const auto order = snapshot.openOrders.constFind(table.code);
            order != snapshot.openOrders.cend()) {
            state.serverName =
                order->serverNickname.isEmpty() ? order->serverFirstName : order->serverNickname;
            state.outsideStation = order->server != stationServerCode;
        }
        return state;
    }

    state.status = table.available ? dtsOpen : dtsClosed;
    if (snapshot.tablesWithBegunHold.contains(table.code))
        state.status = dtsHold;
    return state;
}

FloorSnapshot TableStates::ReadSnapshot() {
    FloorSnapshot snapshot;

    db::Query stations(m_connection,
                       QStringLiteral("SELECT \"Number\", \"Server Code\", \"Server Name\", \"Color\"\n"
                                      "FROM \"ServerStation\""));
    stations.exec();
    while (stations.next()) {
        StationRow s{stations.value(0).toInt(), stations.value(1).toString(), stations.value(2).toString(),
                     stations.value(3).toInt()};
        snapshot.stations.insert(s.number, s);
    }

    db::Query seated(m_connection,
                     QStringLiteral("SELECT \"Number\", \"Table Code\", \"Customer Name\", \"Party Size\", "
                                    "\"Start Time\"\n"
                                    "FROM \"DiningTableItem\"\n"
                                    "WHERE \"Status\" = 'Seated'\n"
                                    "ORDER BY \"Number\""));
    seated.exec();
    while (seated.next()) {
        SeatedPartyRow p{seated.value(0).toInt(), seated.value(1).toString(), seated.value(2).toString(),
                         seated.value(3).toInt(), db::toDateTime(seated.value(4))};
        if (!snapshot.seated.contains(p.tableCode))
            snapshot.seated.insert(p.tableCode, p);
    }

    db::Query orders(m_connection, QStringLiteral("SELECT \"Order\".\"Server\", \"Order\".\"Table Code\", "
                                                  "\"Staff\".\"First Name\", \"Staff\".\"Nickname\"\n"
                                                  "FROM \"Order\" LEFT OUTER JOIN \"Staff\" ON\n"
                                                  "\"Order\".\"Server\" = \"Staff\".\"Code\"\n"
                                                  "WHERE \"Order\".\"Table Code\" <> ''\n"
                                                  " AND \"Order\".\"Status\" = 'Open'\n"
                                                  " AND \"Order\".\"Business Day\" = :day\n"
                                                  "ORDER BY \"Order\".\"Number\""));
    orders.bind(QStringLiteral(":day"), m_businessDay).exec();
    while (orders.next()) {
        OpenOrderRow o{orders.value(0).toString(), orders.value(1).toString(), orders.value(2).toString(),
                       orders.value(3).toString()};
        if (!snapshot.openOrders.contains(o.tableCode))
            snapshot.openOrders.insert(o.tableCode, o);
    }

    // A hold begins by this workstation's clock.
    db::Query holds(m_connection, QStringLiteral("SELECT DISTINCT \"Table Code\"\n"
                                                 "FROM \"DiningTableItem\"\n"
                                                 "WHERE \"Status\" = 'Hold'\n"
                                                 "  AND \"Start Time\" <= %1")
                                      .arg(m_connection.dialect().dateTimeParam(QStringLiteral(":now"))));
    holds.bind(QStringLiteral(":now"), m_clock.localNow()).exec();
    while (holds.next())
        snapshot.tablesWithBegunHold.insert(holds.value(0).toString());
    return snapshot;
}

std::vector<DiningTableRow> TableStates::readTables(const QString& where, const db::Params& params) {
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
    q.bind(params).exec();
    std::vector<DiningTableRow> rows;
    while (q.next()) {
        DiningTableRow r;
        r.code = q.value(0).toString();
        r.room = q.value(1).toInt();
        r.type = q.value(2).toInt();
        r.shape = q.value(3).toInt();
        r.seats = q.value(4).toInt();
        r.serverStation = q.value(5).toInt();
        r.available = q.value(6).toBool();
        r.left = q.value(7).toInt();
        r.top = q.value(8).toInt();
        r.width = q.value(9).toInt();
        r.height = q.value(10).toInt();
        r.fillColor = q.value(11).toInt();
        r.lineColor = q.value(12).toInt();
        r.lineWidth = q.value(13).toInt();
        r.textStyle = q.value(14).toInt();
        r.textSize = q.value(15).toInt();
        r.transparent = q.value(16).toBool();
        r.labelText = q.value(17).toString();
        rows.push_back(r);
    }
    return rows;
}

std::vector<DiningTableRow> TableStates::ReadRoomObjects(int roomNumber) {
    return readTables(QStringLiteral("\"Room\" = :room"), {{QStringLiteral(":room"), roomNumber}});
}

std::vector<DiningTableRow> TableStates::ReadRoomDiningTables(int roomNumber) {
    return readTables(QStringLiteral("\"Room\" = :room AND \"Type\" = 1"),
                      {{QStringLiteral(":room"), roomNumber}});
}

std::optional<DiningTableRow> TableStates::ReadDiningTable(const QString& code) {
    std::vector<DiningTableRow> rows =
        readTables(QStringLiteral("\"Code\" = :code"), {{QStringLiteral(":code"), code}});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<GroupedTable> TableStates::ReadGroupedTables(int layoutPosition) {
    db::Query q(m_connection,
                QStringLiteral("SELECT DTI.\"Number\", DT.\"Code\" AS \"Table Code\", DTI.\"Table Group\",\n"
                               "  ((DT.\"Height\" / 2) + DT.\"Top\") AS \"Y\",\n"
                               "  ((DT.\"Width\" / 2) + DT.\"Left\") AS \"X\"\n"
                               "FROM \"DiningTableItem\" DTI, \"DiningTable\" DT, \"Room\" RM\n"
                               "WHERE DT.\"Code\" = DTI.\"Table Code\"\n"
                               "  AND RM.\"Number\" = DT.\"Room\"\n"
                               "  AND DTI.\"Table Group\" <> 0\n"
                               "  AND DTI.\"Table Group\" IS NOT NULL\n"
                               "  AND DTI.\"Status\" = 'Seated'\n"
                               "  AND RM.\"Layout Position\" = :position\n"
                               "ORDER BY DTI.\"Table Group\", DTI.\"Number\""));
    q.bind(QStringLiteral(":position"), layoutPosition).exec();
    std::vector<GroupedTable> tables;
    while (q.next())
        tables.push_back({q.value(2).toInt(), QPoint(q.value(4).toInt(), q.value(3).toInt())});
    return tables;
}

void TableStates::CloseHeldTables(const QStringList& codes) {
    if (codes.isEmpty())
        return;
    db::Transaction transaction(m_connection);
    for (const QString& code : codes)
        db::updateRows(m_connection, QStringLiteral("DiningTable"), {{QStringLiteral("Available"), false}},
                       QStringLiteral("\"Code\" = :code AND \"Available\" = :open"),
                       {{QStringLiteral(":code"), code}, {QStringLiteral(":open"), true}});
    transaction.commit();
}

} // namespace floorplan
