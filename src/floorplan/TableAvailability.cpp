#include "floorplan/TableAvailability.h"

#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"

namespace floorplan {
namespace {

void setAvailable(db::Connection& connection, core::ServerClock& clock, const QString& tableCode,
                  bool available) {
    db::Transaction transaction(connection);
    db::updateRows(connection, QStringLiteral("DiningTable"), {{QStringLiteral("Available"), available}},
                   QStringLiteral("\"Code\" = :code"), {{QStringLiteral(":code"), tableCode}});
    DeletePastHolds(connection, clock, tableCode);
    transaction.commit();
}

} // namespace

void DeletePastHolds(db::Connection& connection, core::ServerClock& clock, const QString& tableCode) {
    db::execute(connection,
                QStringLiteral("DELETE FROM \"DiningTableItem\"\n"
                               "WHERE \"Status\" = 'Hold'\n"
                               "  AND \"Table Code\" = :code\n"
                               "  AND \"Start Time\" < %1")
                    .arg(connection.dialect().dateTimeParam(QStringLiteral(":now"))),
                {{QStringLiteral(":code"), tableCode}, {QStringLiteral(":now"), clock.serverNow()}});
}

void OpenDiningTable(db::Connection& connection, core::ServerClock& clock, const QString& tableCode) {
    setAvailable(connection, clock, tableCode, true);
}

void CloseDiningTable(db::Connection& connection, core::ServerClock& clock, const QString& tableCode) {
    setAvailable(connection, clock, tableCode, false);
}

} // namespace floorplan
