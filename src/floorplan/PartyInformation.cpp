#include "floorplan/PartyInformation.h"

#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"
#include "floorplan/TableActions.h"

namespace floorplan {
namespace {

const QString kItem = QStringLiteral("DiningTableItem");
// What a party seated straight from the floor plan carries as its "Source Number".
constexpr int kWalkInSourceNumber = 3;

} // namespace

PartyInformationRow PartyInformation::NewParty(const QString& tableCode) {
    PartyInformationRow party;
    party.tableCode = tableCode;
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

bool PartyInformation::Save(PartyInformationRow& party) {
    db::Transaction transaction(m_connection);
    if (party.number == 0)
        SeatWalkIn(party);
    else if (!UpdateParty(party))
        return false;
    transaction.commit();
    return true;
}

void PartyInformation::SeatWalkIn(PartyInformationRow& party) {
    party.number = int(db::insertRow(m_connection, kItem,
                                     {{QStringLiteral("Table Code"), party.tableCode},
                                      {QStringLiteral("Source Number"), kWalkInSourceNumber},
                                      {QStringLiteral("Status"), QStringLiteral("Seated")},
                                      {QStringLiteral("Start Time"), party.startTime},
                                      {QStringLiteral("Customer Name"), party.customerName},
                                      {QStringLiteral("Party Size"), party.partySize},
                                      {QStringLiteral("Note"), party.note},
                                      {QStringLiteral("Table Group"), 0},
                                      {QStringLiteral("User Code"), m_userCode},
                                      {QStringLiteral("Date Created"), party.dateCreated}}));
    // Only a party that sat down moves its station to the back of the order.
    db::execute(m_connection,
                QStringLiteral("UPDATE \"ServerStation\" SET \"Last Seated\" = :seated\n"
                               "WHERE \"Number\" = (SELECT \"Server Station\" FROM \"DiningTable\" "
                               "WHERE \"Code\" = :code)"),
                {{QStringLiteral(":seated"), party.startTime}, {QStringLiteral(":code"), party.tableCode}});
}

bool PartyInformation::UpdateParty(const PartyInformationRow& party) {
    const db::ColumnValues values{{QStringLiteral("Customer Name"), party.customerName},
                                  {QStringLiteral("Party Size"), party.partySize},
                                  {QStringLiteral("Note"), party.note}};
    if (db::updateRows(m_connection, kItem, values, QStringLiteral("\"Number\" = :number"),
                       {{QStringLiteral(":number"), party.number}}) == 0)
        return false;
    if (party.tableGroup == 0)
        return true;
    if (SeatedRowsOfGroup(m_connection, party.tableGroup) > 1)
        db::updateRows(m_connection, kItem, values, QStringLiteral("\"Table Group\" = :group"),
                       {{QStringLiteral(":group"), party.tableGroup}});
    return true;
}

} // namespace floorplan
