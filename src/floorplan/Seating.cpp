/*
 * Writes and reads the rows of parties at tables: seating from the WaitList or Reservation list,
 * seating walk-ins, moving, combining and sending parties back. Each writing method opens a
 * transaction and reads the party again through LockParty or a locking query. The seating, moving
 * and combining methods also lock the target table's row first with lockTable, and then call
 * prepareTarget, which may finish the parties already seated there, delete past holds and mark the
 * table available. A failed check returns an outcome before commit is reached. seatRow inserts the
 * DiningTableItem row and stamps the server station's Last Seated time with the same start time.
 */
#include "floorplan/Seating.h"

#include "db/Query.h"
#include "db/SchemaDdl.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"
#include "floorplan/PartiesToSeat.h"
#include "floorplan/TableActions.h"
#include "floorplan/TableAvailability.h"

namespace floorplan {
namespace {

// kSeated is both the status compared against rows that are read and the status written to new
// rows.
const QString kItem = QStringLiteral("DiningTableItem");
const QString kSeated = QStringLiteral("Seated");
// What a party seated straight from the floor plan carries as its "Source Number".
constexpr int kWalkInSourceNumber = 3;

// Any value other than slReservation, slNone included, maps to the WaitList table.
QString listTable(TSourceList sourceList) {
    return sourceList == slReservation ? QStringLiteral("Reservation") : QStringLiteral("WaitList");
}

// Whole minutes, truncated: 150 seconds gives 2. A start later than the end gives a negative
// count, and an invalid start gives 0.
int wholeMinutesBetween(const QDateTime& from, const QDateTime& to) {
    return from.isValid() ? int(from.secsTo(to) / 60) : 0;
}

} // namespace

// An empty name is replaced by "a new party" in the question.
QString ReplaceSeatedPartyQuestion(const QString& partyName) {
    return QStringLiteral("A party is already seated at this table.  Would you like to open it for ") +
           (partyName.isEmpty() ? QStringLiteral("a new party") : partyName) + QLatin1Char('?');
}

// The row lock comes from the dialect's suffix added to the query. A code with no table row, or a
// null station, reads as 0 through toInt.
int Seating::lockTable(const QString& tableCode) {
    return db::scalar(
               m_connection,
               QStringLiteral("SELECT \"Server Station\" FROM \"DiningTable\" WHERE \"Code\" = :code") +
                   m_connection.dialect().lockRowsSuffix(),
               {{QStringLiteral(":code"), tableCode}})
        .toInt();
}

// Any Seated row at the table makes it taken. With replaceSeated set, those parties are finished
// and the seating goes on. Deleting past holds also marks the table Available even when openTable
// is false.
bool Seating::prepareTarget(const SeatingTarget& target) {
    const bool taken = db::scalar(m_connection,
                                  QStringLiteral("SELECT \"Number\" FROM \"DiningTableItem\"\n"
                                                 "WHERE \"Table Code\" = :code AND \"Status\" = 'Seated'"),
                                  {{QStringLiteral(":code"), target.tableCode}})
                           .isValid();
    if (taken) {
        if (!target.replaceSeated)
            return false;
        finishSeatedParties(target.tableCode);
    }
    if (target.deletePastHolds)
        DeletePastHolds(m_connection, m_clock, target.tableCode);
    if (target.openTable || target.deletePastHolds)
        db::updateRows(m_connection, QStringLiteral("DiningTable"), {{QStringLiteral("Available"), true}},
                       QStringLiteral("\"Code\" = :code"), {{QStringLiteral(":code"), target.tableCode}});
    return true;
}

// Numbers are collected before any party is finished, so no write runs while the query is still
// being stepped. Each party is read again through LockParty and finished only if it is still
// Seated at this table, so a row that moved or ended in between is skipped.
void Seating::finishSeatedParties(const QString& tableCode) {
    std::vector<int> numbers;
    db::Query q(m_connection, QStringLiteral("SELECT \"Number\" FROM \"DiningTableItem\"\n"
                                             "WHERE \"Table Code\" = :code AND \"Status\" = 'Seated'\n"
                                             "ORDER BY \"Number\""));
    q.bind(QStringLiteral(":code"), tableCode).exec();
    while (q.next())
        numbers.push_back(q.value(0).toInt());
    TableActions actions(m_connection, m_clock, m_businessDay);
    for (int number : numbers) {
        const std::optional<TablePartyRow> party = LockParty(m_connection, number);
        if (party && party->status == kSeated && party->tableCode == tableCode)
            actions.FinishTable(*party);
    }
}

// Returns the new row's number as given by insertRow. The station gets the same startTime as the
// row.
int Seating::seatRow(const db::ColumnValues& item, int serverStation, const QDateTime& startTime) {
    const int number = int(db::insertRow(m_connection, kItem, item));
    db::updateRows(m_connection, QStringLiteral("ServerStation"),
                   {{QStringLiteral("Last Seated"), startTime}}, QStringLiteral("\"Number\" = :number"),
                   {{QStringLiteral(":number"), serverStation}});
    return number;
}

// The table is locked before the list row, and both before prepareTarget, so the checks and the
// writes see rows that stay as read until commit. For example, a list row already Seated returns
// PartySeatedElsewhere, and one whose status is neither kWaiting nor kNotYetArrived returns
// PartyNotWaiting, without touching the table.
SeatingOutcome Seating::SeatListParty(TSourceList sourceList, int sourceNumber, const SeatingTarget& target) {
    db::Transaction transaction(m_connection);
    const bool reservation = sourceList == slReservation;
    const QString list = listTable(sourceList);

    const int serverStation = lockTable(target.tableCode);
    db::Query party(
        m_connection,
        QStringLiteral("SELECT \"Status\", \"Customer Name\", \"Party Size\", \"Notes\", %1\n"
                       "FROM %2\n"
                       "WHERE \"Number\" = :number")
                .arg(reservation ? QStringLiteral("\"Check In Time\"") : QStringLiteral("\"Date Created\""),
                     db::quoted(list)) +
            m_connection.dialect().lockRowsSuffix());
    party.bind(QStringLiteral(":number"), sourceNumber).exec();
    // Without a list row, status stays empty, and the listed guard skips both status checks.
    const bool listed = party.next();
    const QString status = listed ? party.value(0).toString() : QString();
    if (listed && status == kSeated)
        return SeatingOutcome::PartySeatedElsewhere;
    if (listed && status != kWaiting && status != kNotYetArrived)
        return SeatingOutcome::PartyNotWaiting;
    if (!prepareTarget(target))
        return SeatingOutcome::TableTaken;

    // Start Time and Date Created come from separate serverNow calls. The wait below is measured
    // with localNow instead.
    const QDateTime startTime = m_clock.serverNow();
    // Source List is written as "Wait" or "Reservation", not as the table name WaitList.
    db::ColumnValues item{
        {QStringLiteral("Table Code"), target.tableCode},
        {QStringLiteral("Source Number"), sourceNumber},
        {QStringLiteral("Status"), kSeated},
        {QStringLiteral("Start Time"), startTime},
        {QStringLiteral("Source List"), reservation ? QStringLiteral("Reservation") : QStringLiteral("Wait")},
        {QStringLiteral("User Code"), m_userCode},
        {QStringLiteral("Date Created"), m_clock.serverNow()},
        {QStringLiteral("Table Group"), 0}};
    if (listed) {
        item.append({{QStringLiteral("Customer Name"), party.value(1).toString()},
                     {QStringLiteral("Party Size"), party.value(2).toInt()},
                     {QStringLiteral("Note"), party.value(3).toString()}});
        db::ColumnValues seated{{QStringLiteral("Status"), kSeated}};
        // The fifth column selected above: Check In Time for a reservation, Date Created for a
        // wait-list party.
        const QDateTime waitBegan = db::toDateTime(party.value(4));
        // A reservation that never checked in keeps its wait as it was.
        if (!reservation || waitBegan.isValid())
            seated.append(
                {QStringLiteral("Actual Wait Time"), wholeMinutesBetween(waitBegan, m_clock.localNow())});
        // The update repeats the status that was read as its condition. If no row changed, the
        // method returns before the table row is inserted.
        if (db::updateRows(
                m_connection, list, seated, QStringLiteral("\"Number\" = :number AND \"Status\" = :status"),
                {{QStringLiteral(":number"), sourceNumber}, {QStringLiteral(":status"), status}}) == 0)
            return SeatingOutcome::PartyNotWaiting;
    }
    seatRow(item, serverStation, startTime);
    transaction.commit();
    return SeatingOutcome::Seated;
}

// Only this row changes table; other rows sharing its Table Group keep theirs. Example: party 17
// moving from T4 to T9 gets Table Code T9, and T4's open orders for m_businessDay move to T9.
SeatingOutcome Seating::MoveParty(int itemNumber, const QString& oldTableCode, const SeatingTarget& target) {
    db::Transaction transaction(m_connection);
    lockTable(target.tableCode);
    const std::optional<TablePartyRow> party = LockParty(m_connection, itemNumber);
    if (!party || party->status != kSeated || party->tableCode != oldTableCode)
        return SeatingOutcome::PartyGone;
    if (!prepareTarget(target))
        return SeatingOutcome::TableTaken;
    db::updateRows(m_connection, kItem, {{QStringLiteral("Table Code"), target.tableCode}},
                   QStringLiteral("\"Number\" = :number"), {{QStringLiteral(":number"), itemNumber}});
    // The day's orders without a table belong to no party.
    if (!oldTableCode.isEmpty())
        db::updateRows(
            m_connection, QStringLiteral("Order"), {{QStringLiteral("Table Code"), target.tableCode}},
            QStringLiteral("\"Status\" = 'Open' AND \"Table Code\" = :old AND \"Business Day\" = :day"),
            {{QStringLiteral(":old"), oldTableCode}, {QStringLiteral(":day"), m_businessDay}});
    transaction.commit();
    return SeatingOutcome::Seated;
}

// The lead row must still be Seated, but its table is not compared, unlike in MoveParty. A lead
// with Table Group 0 takes its own number as the group: lead 42 becomes group 42, and the new row
// at the target gets 42 too. The new row copies the customer, size, source and note, with a fresh
// start time.
SeatingOutcome Seating::CombineTable(int itemNumber, const SeatingTarget& target) {
    db::Transaction transaction(m_connection);
    lockTable(target.tableCode);
    const std::optional<TablePartyRow> party = LockParty(m_connection, itemNumber);
    if (!party || party->status != kSeated)
        return SeatingOutcome::PartyGone;
    if (!prepareTarget(target))
        return SeatingOutcome::TableTaken;
    // A party left at one table since combining began leads a group again.
    int group = party->tableGroup;
    if (group == 0) {
        group = itemNumber;
        db::updateRows(m_connection, kItem, {{QStringLiteral("Table Group"), group}},
                       QStringLiteral("\"Number\" = :number"), {{QStringLiteral(":number"), itemNumber}});
    }
    db::insertRow(m_connection, kItem,
                  {{QStringLiteral("Table Code"), target.tableCode},
                   {QStringLiteral("Customer Code"), party->customerCode},
                   {QStringLiteral("Customer Name"), party->customerName},
                   {QStringLiteral("Party Size"), party->partySize},
                   {QStringLiteral("Source List"), party->sourceList},
                   {QStringLiteral("Source Number"), party->sourceNumber},
                   {QStringLiteral("Table Group"), group},
                   {QStringLiteral("Note"), party->note},
                   {QStringLiteral("Status"), kSeated},
                   {QStringLiteral("Start Time"), m_clock.serverNow()},
                   {QStringLiteral("User Code"), m_userCode},
                   {QStringLiteral("Date Created"), m_clock.serverNow()}});
    transaction.commit();
    return SeatingOutcome::Seated;
}

// Start time and creation date left invalid by the caller fall back to the server's time. The new
// row's number is written back into party.number.
SeatingOutcome Seating::SeatWalkIn(const SeatingTarget& target, WalkInParty& party) {
    db::Transaction transaction(m_connection);
    const int serverStation = lockTable(target.tableCode);
    if (!prepareTarget(target))
        return SeatingOutcome::TableTaken;
    const QDateTime startTime = party.startTime.isValid() ? party.startTime : m_clock.serverNow();
    const QDateTime dateCreated = party.dateCreated.isValid() ? party.dateCreated : m_clock.serverNow();
    party.number = seatRow({{QStringLiteral("Table Code"), target.tableCode},
                            {QStringLiteral("Source Number"), kWalkInSourceNumber},
                            {QStringLiteral("Status"), kSeated},
                            {QStringLiteral("Start Time"), startTime},
                            {QStringLiteral("Customer Name"), party.customerName},
                            {QStringLiteral("Party Size"), party.partySize},
                            {QStringLiteral("Note"), party.note},
                            {QStringLiteral("Table Group"), 0},
                            {QStringLiteral("User Code"), m_userCode},
                            {QStringLiteral("Date Created"), dateCreated}},
                           serverStation, startTime);
    transaction.commit();
    return SeatingOutcome::Seated;
}

// The list row named by the party's Source Number goes back to waiting only while it is still
// Seated there. It takes the name, size and note from the table row, and its wait is reset to 0.
bool Seating::PartyBackToList(TSourceList sourceList, int itemNumber) {
    db::Transaction transaction(m_connection);
    const std::optional<TablePartyRow> party = LockParty(m_connection, itemNumber);
    if (!party || party->status != kSeated)
        return false;
    const QString list = listTable(sourceList);
    const db::Params listRow{{QStringLiteral(":number"), party->sourceNumber}};
    const int waiting =
        db::updateRows(m_connection, list,
                       {{QStringLiteral("Status"), kWaiting},
                        {QStringLiteral("Customer Name"), party->customerName},
                        {QStringLiteral("Party Size"), party->partySize},
                        {QStringLiteral("Actual Wait Time"), 0},
                        {QStringLiteral("Notes"), party->note}},
                       QStringLiteral("\"Number\" = :number AND \"Status\" = 'Seated'"), listRow);
    // A list row that is missing leaves only that write out; one another station changed stops it all.
    if (waiting == 0 &&
        db::scalar(
            m_connection,
            QStringLiteral("SELECT \"Number\" FROM %1 WHERE \"Number\" = :number").arg(db::quoted(list)),
            listRow)
            .isValid())
        return false;
    // A grouped party deletes every row sharing its Table Group, the lead's own row included. A
    // lone party deletes only its own row.
    if (party->tableGroup != 0)
        db::execute(m_connection,
                    QStringLiteral("DELETE FROM \"DiningTableItem\"\nWHERE \"Table Group\" = :group"),
                    {{QStringLiteral(":group"), party->tableGroup}});
    else
        db::execute(m_connection,
                    QStringLiteral("DELETE FROM \"DiningTableItem\"\nWHERE \"Number\" = :number"),
                    {{QStringLiteral(":number"), party->number}});
    transaction.commit();
    return true;
}

// Nothing is returned when the row is missing or no longer Seated.
std::optional<SeatedPartyRow> Seating::SeatedParty(int itemNumber) {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Number\", \"Table Code\", \"Customer Name\", \"Party Size\", "
                               "\"Start Time\"\n"
                               "FROM \"DiningTableItem\"\n"
                               "WHERE \"Number\" = :number AND \"Status\" = 'Seated'"));
    q.bind(QStringLiteral(":number"), itemNumber).exec();
    if (!q.next())
        return std::nullopt;
    return SeatedPartyRow{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toInt(), db::toDateTime(q.value(4))};
}

// A missing row gives an invalid value, which toString turns into an empty string.
QString Seating::PartyName(TSourceList sourceList, int sourceNumber) {
    return db::scalar(m_connection,
                      QStringLiteral("SELECT \"Customer Name\" FROM %1 WHERE \"Number\" = :number")
                          .arg(db::quoted(listTable(sourceList))),
                      {{QStringLiteral(":number"), sourceNumber}})
        .toString();
}

// True when any Open order for this table exists on m_businessDay. Orders of other business days
// are ignored.
bool Seating::HasOpenOrder(const QString& tableCode) {
    return db::scalar(m_connection,
                      QStringLiteral("SELECT \"Number\"\n"
                                     "FROM \"Order\"\n"
                                     "WHERE \"Status\" = 'Open'\n"
                                     "AND \"Table Code\" = :code\n"
                                     "AND \"Business Day\" = :day"),
                      {{QStringLiteral(":code"), tableCode}, {QStringLiteral(":day"), m_businessDay}})
        .isValid();
}

} // namespace floorplan
