/*
 * Opens or closes every table of a server station one table at a time, then clears begun holds
 * across the floor, and words the counts as a message. Each table gets its own transaction: it is
 * locked, checked against the station again, tested for an open order and then changed. A clash
 * with another station undoes only that table and is counted as skipped, while any other database
 * error ends the whole run.
 */
#include "stations/StationTables.h"

#include "data/DiningRoom.h"
#include "data/Orders.h"
#include "data/TableItems.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "tables/TableActions.h"

namespace stations {
namespace {

// Another station holds or changed the table's rows: only this table's transaction was undone.
bool isClash(const db::DbError& error) {
    // Only these three kinds count as a clash; every other kind is thrown on out of the loop.
    switch (error.kind()) {
    case db::DbErrorKind::Locked:
    case db::DbErrorKind::ChangedByAnotherStation:
    case db::DbErrorKind::Conflict:
        return true;
    default:
        return false;
    }
}

} // namespace

StationTablesCount OpenOrCloseStationTables(db::Connection& connection, core::ServerClock& clock,
                                            const QDate& businessDay, int stationNumber, bool open) {
    StationTablesCount count;
    // Read once, so every hold deletion of the run uses the same cut-off.
    const QDateTime now = clock.serverNow();
    data::DiningRoom room(connection);
    data::TableItems items(connection);
    for (const QString& tableCode : room.tableCodesOfStation(stationNumber)) {
        try {
            db::Transaction transaction(connection);
            const std::optional<data::LockedTable> table = room.lockTable(tableCode);
            // The table list was read before the lock, so a table moved to another station in
            // between is not touched.
            if (!table || table->serverStation != stationNumber) {
                ++count.skipped;
                continue;
            }
            if (data::Orders(connection).hasOpenOrderAt(tableCode, businessDay)) {
                ++count.unpaid;
            } else {
                tables::TableActions(connection, clock, businessDay).FinishSeatedPartiesAt(tableCode);
                room.setAvailable(tableCode, open);
                ++count.changed;
            }
            // Runs for unpaid tables too, so their begun holds go even though the tables stay as
            // they were.
            items.deletePastHolds(tableCode, now);
            transaction.commit();
        } catch (const db::DbError& e) {
            // Tables committed before this error stay changed when it ends the loop.
            if (!isClash(e))
                throw;
            ++count.skipped;
        }
    }
    items.deletePastHoldsOfFloor(now);
    return count;
}

QString StationTablesMessage(const StationTablesCount& count, bool open) {
    const QString done = open ? QStringLiteral("opened.") : QStringLiteral("closed.");
    // With changed 3, unpaid 1, skipped 0 and open false this gives "3 tables were closed." and
    // then the line "1 tables with unpaid tickets could not be closed."
    QString message = QString::number(count.changed) + QStringLiteral(" tables were ") + done;
    if (count.unpaid > 0)
        message += QLatin1Char('\n') + QString::number(count.unpaid) +
                   QStringLiteral(" tables with unpaid tickets could not be ") + done;
    if (count.skipped > 0)
        message +=
            QLatin1Char('\n') + QString::number(count.skipped) +
            QStringLiteral(" tables were being changed at another station and were left as they were.");
    return message;
}

} // namespace stations
