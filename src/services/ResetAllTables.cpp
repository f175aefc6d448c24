#include "services/ResetAllTables.h"

#include "data/PartyLists.h"
#include "data/TableItems.h"
#include "db/Transaction.h"

namespace services {

void ResetAllTables(db::Connection& connection, core::ServerClock& clock) {
    const QDateTime now = clock.serverNow();
    // One view of the floor for all four statements: a table seated while they run must not lose its party
    // on one list and keep it on another.
    db::Transaction reset(connection, db::Transaction::Snapshot::Whole);
    data::TableItems items(connection);
    items.finishAllSeated(now);
    data::PartyLists lists(connection);
    lists.finishAllSeated(data::PartyList::Reservation);
    lists.finishAllSeated(data::PartyList::WaitList);
    items.deletePastHoldsOfFloor(now);
    reset.commit();
}

} // namespace services
