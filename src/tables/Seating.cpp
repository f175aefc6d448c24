/*
 * Carries out every seating change on the floor plan, each in its own transaction. Each public
 * path locks the target table with DiningRoom::lockTable, then the party's rows, and re-checks
 * what the host was shown. Only then does prepareTarget clear and open the table before anything
 * is written. prepareTarget is the shared gate: it refuses a table that is gone, closed without
 * leave, or holding a row the host did not agree to replace. Otherwise it finishes the agreed rows
 * through TableActions, drops past holds and sets the table available. Each refusal returns before
 * commit(), and the message functions give the text callers show for these outcomes.
 */
#include "tables/Seating.h"

#include "core/MinutesWaited.h"
#include "data/DiningRoom.h"
#include "data/Orders.h"
#include "data/PartyLists.h"
#include "data/TableItems.h"
#include "db/Transaction.h"
#include "tables/TableActions.h"
#include "tables/TableAvailability.h"

namespace tables {

// An empty name gives "…open it for a new party?"; any other name is placed as given, followed by
// the question mark.
QString ReplaceSeatedPartyQuestion(const QString& partyName) {
    return QStringLiteral("A party is already seated at this table.  Would you like to open it for ") +
           (partyName.isEmpty() ? QStringLiteral("a new party") : partyName) + QLatin1Char('?');
}

QString PartyGoneMessage() {
    return QStringLiteral("This party is no longer seated at its table: another station has changed it.");
}

QString OpenClosedTableQuestion() {
    return QStringLiteral("This table is closed.  Would you like to open it to seat the selected party?");
}

QString TableNotLocatedMessage() {
    return QStringLiteral("The table was not located.");
}

// Runs after the caller has locked the table, so no other station's seating can slip between the
// check of who sits there and the clearing. Every check comes before the first write, so a refusal
// leaves the table untouched.
SeatingOutcome Seating::prepareTarget(const SeatingTarget& target,
                                      const std::optional<data::LockedTable>& table) {
    // Nobody is seated at a table that is not there.
    if (!table)
        return SeatingOutcome::TableGone;
    // Either choice lets an unavailable table pass the next check: with openTable false,
    // deletePastHolds true and the table not available, it goes on, its past holds are deleted and
    // it is set available.
    const bool opening = target.openTable || target.deletePastHolds;
    // Closed at another station since it was shown open; a closed or held table the host chose to open is
    // opened below.
    if (!table->available && !opening)
        return SeatingOutcome::TableClosed;
    // Only the rows the host agreed to replace leave; one seated since is asked about first.
    std::vector<int> rows;
    // Every party seated now must be in target.replace by row number: with replace showing row 12
    // and rows 12 and 15 seated, row 15 returns TableTaken before anything is finished.
    for (const data::PartyRow& party : data::TableItems(m_connection).seatedPartiesAt(target.tableCode)) {
        if (!target.replace.contains(party.number))
            return SeatingOutcome::TableTaken;
        rows.push_back(party.number);
    }
    // FinishSeatedRows locks each row again and skips one moved or finished meanwhile; an empty
    // list finishes nothing.
    TableActions(m_connection, m_clock, m_businessDay).FinishSeatedRows(rows, target.tableCode);
    if (target.deletePastHolds)
        DeletePastHolds(m_connection, m_clock, target.tableCode);
    if (opening)
        data::DiningRoom(m_connection).setAvailable(target.tableCode, true);
    return SeatingOutcome::Seated;
}

// The table is locked before the list row, the same order as every other path. A missing table
// still passes the list checks and only reaches TableGone in prepareTarget.
SeatingOutcome Seating::SeatListParty(data::PartyList list, int sourceNumber, const SeatingTarget& target) {
    db::Transaction transaction(m_connection);
    data::DiningRoom room(m_connection);
    data::PartyLists lists(m_connection);

    const std::optional<data::LockedTable> table = room.lockTable(target.tableCode);
    const std::optional<data::ListedParty> listed = lists.lockParty(list, sourceNumber);
    // A missing list row gives an empty status, which passes both checks below, so the party is
    // seated with nothing copied from the list.
    const QString status = listed ? listed->status : QString();
    if (listed && status == data::status::kSeated)
        return SeatingOutcome::PartySeatedElsewhere;
    if (listed && status != data::status::kWaiting && status != data::status::kNotYetArrived)
        return SeatingOutcome::PartyNotWaiting;
    if (const SeatingOutcome prepared = prepareTarget(target, table); prepared != SeatingOutcome::Seated)
        return prepared;

    // Start and creation times are two separate reads of the server clock, so they can differ by
    // the time between the reads.
    const QDateTime startTime = m_clock.serverNow();
    const QDateTime dateCreated = m_clock.serverNow();
    if (listed) {
        // A reservation that never checked in keeps its wait as it was.
        std::optional<int> minutesWaited;
        // The wait runs from waitBegan to the local clock in whole minutes. A reservation with no
        // valid waitBegan passes an empty minutesWaited to markSeated.
        if (list != data::PartyList::Reservation || listed->waitBegan.isValid())
            minutesWaited = core::wholeMinutesWaited(listed->waitBegan, m_clock.localNow());
        // markSeated gets the status read under the lock; a false result returns before commit().
        if (!lists.markSeated(list, sourceNumber, status, minutesWaited))
            return SeatingOutcome::PartyNotWaiting;
    }
    data::TableItems(m_connection)
        .addListParty(target.tableCode, list, sourceNumber, listed, startTime, dateCreated, m_userCode);
    // table is present here, since prepareTarget returned TableGone otherwise.
    room.stampLastSeated(table->serverStation, startTime);
    transaction.commit();
    return SeatingOutcome::Seated;
}

// The party check comes before prepareTarget, so a party no longer seated at oldTableCode writes
// nothing even when the target is free.
SeatingOutcome Seating::MoveParty(int itemNumber, const QString& oldTableCode, const SeatingTarget& target) {
    db::Transaction transaction(m_connection);
    data::TableItems items(m_connection);
    const std::optional<data::LockedTable> table = data::DiningRoom(m_connection).lockTable(target.tableCode);
    const std::optional<data::PartyRow> party = items.lockParty(itemNumber);
    if (!party || party->status != data::status::kSeated || party->tableCode != oldTableCode)
        return SeatingOutcome::PartyGone;
    if (const SeatingOutcome prepared = prepareTarget(target, table); prepared != SeatingOutcome::Seated)
        return prepared;
    items.moveRow(itemNumber, target.tableCode);
    // The day's orders without a table belong to no party.
    if (!oldTableCode.isEmpty())
        data::Orders(m_connection).moveOpenOrders(oldTableCode, target.tableCode, m_businessDay);
    transaction.commit();
    return SeatingOutcome::Seated;
}

SeatingOutcome Seating::CombineTable(int itemNumber, const QString& partyTableCode,
                                     const SeatingTarget& target) {
    db::Transaction transaction(m_connection);
    data::TableItems items(m_connection);
    const std::optional<data::LockedTable> table = data::DiningRoom(m_connection).lockTable(target.tableCode);
    const std::optional<data::PartyRow> party = items.lockParty(itemNumber);
    if (!party || party->status != data::status::kSeated || party->tableCode != partyTableCode)
        return SeatingOutcome::PartyGone;
    if (const SeatingOutcome prepared = prepareTarget(target, table); prepared != SeatingOutcome::Seated)
        return prepared;
    // A party at one table leads a group from its first combined table on.
    int group = party->tableGroup;
    // A party at one table has group 0 and takes its own row number as group: row 40 becomes group
    // 40, and the copy at the target joins group 40. A party already grouped keeps its group and
    // lead.
    if (group == 0) {
        group = itemNumber;
        items.setTableGroup(itemNumber, group);
    }
    const QDateTime startTime = m_clock.serverNow();
    items.addCombinedTable(*party, target.tableCode, group, startTime, m_clock.serverNow(), m_userCode);
    transaction.commit();
    return SeatingOutcome::Seated;
}

SeatingOutcome Seating::SeatWalkIn(const SeatingTarget& target, WalkInParty& party) {
    db::Transaction transaction(m_connection);
    data::DiningRoom room(m_connection);
    const std::optional<data::LockedTable> table = room.lockTable(target.tableCode);
    if (const SeatingOutcome prepared = prepareTarget(target, table); prepared != SeatingOutcome::Seated)
        return prepared;
    // Times the caller set are kept; an invalid (unset) one takes the server's time at seating.
    const QDateTime startTime = party.startTime.isValid() ? party.startTime : m_clock.serverNow();
    const QDateTime dateCreated = party.dateCreated.isValid() ? party.dateCreated : m_clock.serverNow();
    // The new row's number is written back into the caller's party.
    party.number = data::TableItems(m_connection)
                       .addWalkIn(target.tableCode, party.customerName, party.partySize, party.note,
                                  startTime, dateCreated, m_userCode);
    room.stampLastSeated(table->serverStation, startTime);
    transaction.commit();
    return SeatingOutcome::Seated;
}

// Locks only the party's rows, since no table is being seated.
bool Seating::PartyBackToList(data::PartyList list, int itemNumber, const QString& tableCode) {
    db::Transaction transaction(m_connection);
    data::TableItems items(m_connection);
    data::PartyLists lists(m_connection);
    const std::optional<data::PartyRow> party = items.lockParty(itemNumber);
    if (!party || party->status != data::status::kSeated || party->tableCode != tableCode)
        return false;
    const bool waiting =
        lists.backToWaiting(list, party->sourceNumber, party->customerName, party->partySize, party->note);
    // A list row that is missing leaves only that write out; one another station changed stops it all.
    if (!waiting && lists.exists(list, party->sourceNumber))
        return false;
    // A combined party loses every row of its group; a party at one table loses only its own row.
    if (party->tableGroup != 0)
        items.deleteGroup(party->tableGroup);
    else
        items.deleteRow(party->number);
    transaction.commit();
    return true;
}

std::optional<data::SeatedPartyRow> Seating::SeatedParty(int itemNumber) {
    return data::TableItems(m_connection).seatedParty(itemNumber);
}

QString Seating::PartyName(data::PartyList list, int sourceNumber) {
    return data::PartyLists(m_connection).customerName(list, sourceNumber);
}

// Only open orders of m_businessDay at that table count.
bool Seating::HasOpenOrder(const QString& tableCode) {
    return data::Orders(m_connection).hasOpenOrderAt(tableCode, m_businessDay);
}

} // namespace tables
