/*
 * Reads and writes the party seated at a dining table. NewParty builds an unsaved row stamped with
 * the server time. Party and StationOf read from the database. Save dispatches on the row number:
 * 0 seats a walk-in through Seating, and any other number updates the existing row, and its group,
 * inside one transaction.
 */
#include "floorplan/PartyInformation.h"

#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"
#include "floorplan/TableActions.h"

namespace floorplan {
namespace {

const QString kItem = QStringLiteral("DiningTableItem");

} // namespace

PartyInformationRow PartyInformation::NewParty(const QString& tableCode) {
    PartyInformationRow party;
    party.tableCode = tableCode;
    // The start and creation times come from two separate calls to serverNow.
    party.startTime = m_clock.serverNow();
    party.dateCreated = m_clock.serverNow();
    return party;
}

std::optional<PartyInformationRow> PartyInformation::Party(int number) {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Table Code\", \"Customer Name\", \"Party Size\", \"Note\", "
                               "\"Start Time\", \"Date Created\", \"Table Group\"\n"
                               "FROM \"DiningTableItem\"\n"
                               "WHERE \"Number\" = :number"));
    q.bind(QStringLiteral(":number"), number).exec();
    // No row with that number means the party is gone, and nullopt is returned.
    if (!q.next())
        return std::nullopt;
    return PartyInformationRow{number,
                               q.value(0).toString(),
                               q.value(1).toString(),
                               q.value(2).toInt(),
                               q.value(3).toString(),
                               db::toDateTime(q.value(4)),
                               db::toDateTime(q.value(5)),
                               q.value(6).toInt()};
}

std::optional<QString> PartyInformation::StationOf(const QString& tableCode) {
    db::Query q(m_connection,
                QStringLiteral("SELECT s.\"Description\"\n"
                               "FROM \"DiningTable\" t, \"ServerStation\" s\n"
                               "WHERE t.\"Code\" = :code AND s.\"Number\" = t.\"Server Station\""));
    q.bind(QStringLiteral(":code"), tableCode).exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

SeatingOutcome PartyInformation::Save(PartyInformationRow& party, bool replaceSeated) {
    // Number 0 marks a row that NewParty built and that has not been saved yet.
    return party.number == 0 ? SeatWalkIn(party, replaceSeated) : UpdateParty(party);
}

SeatingOutcome PartyInformation::SeatWalkIn(PartyInformationRow& party, bool replaceSeated) {
    // Seating works on this copy and writes the new row's number into walkIn.
    WalkInParty walkIn{party.customerName, party.partySize, party.note, party.startTime, party.dateCreated};
    SeatingTarget target{party.tableCode};
    // replaceSeated is passed on to Seating in the target.
    target.replaceSeated = replaceSeated;
    const SeatingOutcome outcome =
        Seating(m_connection, m_clock, m_userCode, TableActionsBusinessDay(m_connection, m_clock))
            .SeatWalkIn(target, walkIn);
    // The caller's row takes whatever number Seating left in walkIn.
    party.number = walkIn.number;
    return outcome;
}

SeatingOutcome PartyInformation::UpdateParty(const PartyInformationRow& party) {
    db::Transaction transaction(m_connection);
    // When LockParty finds no row, PartyGone is returned before any write, and the transaction is
    // never committed.
    const std::optional<TablePartyRow> locked = LockParty(m_connection, party.number);
    if (!locked)
        return SeatingOutcome::PartyGone;
    const db::ColumnValues values{{QStringLiteral("Customer Name"), party.customerName},
                                  {QStringLiteral("Party Size"), party.partySize},
                                  {QStringLiteral("Note"), party.note}};
    db::updateRows(m_connection, kItem, values, QStringLiteral("\"Number\" = :number"),
                   {{QStringLiteral(":number"), party.number}});
    // A group with more than one seated row gets the same name, size and note on every row of the
    // group. For example, with tables A and B in group 7, editing A writes A's row and then every
    // row of group 7.
    if (locked->tableGroup != 0 && SeatedRowsOfGroup(m_connection, locked->tableGroup) > 1)
        db::updateRows(m_connection, kItem, values, QStringLiteral("\"Table Group\" = :group"),
                       {{QStringLiteral(":group"), locked->tableGroup}});
    // The commit is reached only after both updates, so a throw in either one leaves the
    // transaction uncommitted.
    transaction.commit();
    return SeatingOutcome::Seated;
}

} // namespace floorplan
