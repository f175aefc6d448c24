#include "floorplan/TableActions.h"

#include "app/BusinessDay.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"

namespace floorplan {
namespace {

const QString kItem = QStringLiteral("DiningTableItem");
const QString kPartyColumns =
    QStringLiteral("SELECT \"Number\", \"Table Code\", \"Table Group\", \"Source List\", "
                   "\"Source Number\", \"Customer Name\", \"Party Size\"\n"
                   "FROM \"DiningTableItem\"\n");

std::optional<TablePartyRow> partyOf(db::Query& q) {
    if (!q.next())
        return std::nullopt;
    return TablePartyRow{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                         q.value(4).toInt(), q.value(5).toString(), q.value(6).toInt()};
}

db::Params groupParam(int group) {
    return {{QStringLiteral(":group"), group}};
}

} // namespace

QDate TableActionsBusinessDay(db::Connection& connection, core::ServerClock& clock) {
    return app::BusinessDayInUse(connection).value_or(clock.serverNow().date());
}

int SeatedRowsOfGroup(db::Connection& connection, int group) {
    return db::scalar(connection,
                      QStringLiteral("SELECT COUNT(*)\n"
                                     "FROM \"DiningTableItem\"\n"
                                     "WHERE \"Table Group\" = :group\n"
                                     "  AND \"Status\" = 'Seated'"),
                      groupParam(group))
        .toInt();
}

std::optional<TablePartyRow> TableActions::SeatedPartyAt(const QString& tableCode) {
    db::Query q(m_connection,
                kPartyColumns + QStringLiteral("WHERE \"Status\" = 'Seated' AND \"Table Code\" = :code\n"
                                               "ORDER BY \"Number\""));
    q.bind(QStringLiteral(":code"), tableCode).exec();
    return partyOf(q);
}

std::optional<TablePartyRow> TableActions::PartyRow(int number) {
    db::Query q(m_connection, kPartyColumns + QStringLiteral("WHERE \"Number\" = :number"));
    q.bind(QStringLiteral(":number"), number).exec();
    return partyOf(q);
}

int TableActions::CountAttachedOrders(const TablePartyRow& party, int& orderNumber) {
    const QString sql =
        party.tableGroup != 0
            ? QStringLiteral("SELECT o.\"Number\"\n"
                             "FROM \"Order\" o, \"DiningTable\" DT, \"DiningTableItem\" DTI\n"
                             "WHERE o.\"Table Code\" = DT.\"Code\" AND DTI.\"Table Code\" = DT.\"Code\" AND\n"
                             "o.\"Status\" = 'Open' AND DTI.\"Status\" = 'Seated'\n"
                             " AND o.\"Business Day\" = :day\n"
                             "AND DTI.\"Table Group\" = :group\n"
                             "ORDER BY o.\"Number\"")
            : QStringLiteral("SELECT \"Number\"\n"
                             "FROM \"Order\"\n"
                             "WHERE \"Status\" = 'Open'\n"
                             " AND \"Business Day\" = :day\n"
                             "AND \"Table Code\" = :code\n"
                             "ORDER BY \"Number\"");
    db::Query q(m_connection, sql);
    q.bind(QStringLiteral(":day"), m_businessDay);
    if (party.tableGroup != 0)
        q.bind(QStringLiteral(":group"), party.tableGroup);
    else
        q.bind(QStringLiteral(":code"), party.tableCode);
    q.exec();
    int count = 0;
    orderNumber = 0;
    while (q.next()) {
        if (count++ == 0)
            orderNumber = q.value(0).toInt();
    }
    return count;
}

bool TableActions::HasOpenOrdersInGroup(int group) {
    return db::scalar(m_connection,
                      QStringLiteral(
                          "SELECT O.\"Number\" AS \"Order Number\"\n"
                          "FROM \"Order\" O, \"DiningTable\" DT, \"DiningTableItem\" DTI\n"
                          "WHERE O.\"Table Code\" = DT.\"Code\" AND DTI.\"Table Code\" = DT.\"Code\" AND\n"
                          "O.\"Status\" = 'Open' AND DTI.\"Status\" = 'Seated'\n"
                          "AND DTI.\"Table Group\" = :group\n"
                          " AND O.\"Business Day\" = :day"),
                      {{QStringLiteral(":group"), group}, {QStringLiteral(":day"), m_businessDay}})
        .isValid();
}

bool TableActions::IsGroupWithSeatedTables(int group) {
    return group != 0 && SeatedRowsOfGroup(m_connection, group) > 0;
}

void TableActions::finishListRow(const TablePartyRow& party) {
    QString list;
    if (party.sourceList == QLatin1String("Wait"))
        list = QStringLiteral("WaitList");
    else if (party.sourceList == QLatin1String("Reservation"))
        list = QStringLiteral("Reservation");
    else
        return;
    db::updateRows(m_connection, list, {{QStringLiteral("Status"), QStringLiteral("Done")}},
                   QStringLiteral("\"Number\" = :number"), {{QStringLiteral(":number"), party.sourceNumber}});
}

int TableActions::finishSeatedRows(const QString& where, const db::Params& key) {
    return db::updateRows(m_connection, kItem,
                          {{QStringLiteral("Status"), QStringLiteral("Done")},
                           {QStringLiteral("End Time"), m_clock.serverNow()}},
                          where + QStringLiteral(" AND \"Status\" = 'Seated'"), key);
}

bool TableActions::finishParty(const TablePartyRow& party, const QString& where, const db::Params& key) {
    db::Transaction transaction(m_connection);
    if (finishSeatedRows(where, key) == 0)
        return false;
    finishListRow(party);
    transaction.commit();
    return true;
}

bool TableActions::MakeSingleTableAvailable(const TablePartyRow& party) {
    return finishParty(party, QStringLiteral("\"Number\" = :number"),
                       {{QStringLiteral(":number"), party.number}});
}

bool TableActions::MakeGroupAvailable(const TablePartyRow& party) {
    return finishParty(party, QStringLiteral("\"Table Group\" = :group"), groupParam(party.tableGroup));
}

QString TableActions::seatedTableCodeWhere(const QString& where, int value) {
    return db::scalar(m_connection,
                      QStringLiteral("SELECT \"Table Code\"\n"
                                     "FROM \"DiningTableItem\"\n"
                                     "WHERE \"Status\" = 'Seated'\n"
                                     "AND ") +
                          where + QStringLiteral("\nORDER BY \"Number\""),
                      {{QStringLiteral(":value"), value}})
        .toString();
}

void TableActions::moveOpenOrders(const QString& fromTableCode, const QString& toTableCode) {
    // Without a lead table there is nothing to follow: the orders that have no table stay as they are.
    if (fromTableCode.isEmpty() || fromTableCode == toTableCode)
        return;
    db::updateRows(m_connection, QStringLiteral("Order"), {{QStringLiteral("Table Code"), toTableCode}},
                   QStringLiteral("\"Status\" = 'Open'\n"
                                  "AND \"Table Code\" = :lead\n"
                                  " AND \"Business Day\" = :day"),
                   {{QStringLiteral(":lead"), fromTableCode}, {QStringLiteral(":day"), m_businessDay}});
}

bool TableActions::MakeThisTableOfGroupAvailable(const TablePartyRow& party) {
    const int group = party.tableGroup;
    db::Transaction transaction(m_connection);
    const QString leadTableCode = seatedTableCodeWhere(QStringLiteral("\"Number\" = :value"), group);
    if (finishSeatedRows(QStringLiteral("\"Number\" = :number"),
                         {{QStringLiteral(":number"), party.number}}) == 0)
        return false;
    const int rowsLeft = SeatedRowsOfGroup(m_connection, group);
    if (rowsLeft == 0) {
        finishListRow(party);
    } else if (rowsLeft == 1) {
        moveOpenOrders(leadTableCode,
                       seatedTableCodeWhere(QStringLiteral("\"Table Group\" = :value"), group));
        db::updateRows(m_connection, kItem, {{QStringLiteral("Table Group"), 0}},
                       QStringLiteral("\"Status\" = 'Seated'\n  AND \"Table Group\" = :group"),
                       groupParam(group));
    } else {
        db::Query newLead(m_connection, QStringLiteral("SELECT \"Number\", \"Table Code\"\n"
                                                       "FROM \"DiningTableItem\"\n"
                                                       "WHERE \"Table Group\" = :group\n"
                                                       "AND \"Status\" = 'Seated'\n"
                                                       "ORDER BY \"Number\""));
        newLead.bind(QStringLiteral(":group"), group).exec();
        newLead.next();
        const int newLeadNumber = newLead.value(0).toInt();
        moveOpenOrders(leadTableCode, newLead.value(1).toString());
        db::updateRows(m_connection, kItem, {{QStringLiteral("Table Group"), newLeadNumber}},
                       QStringLiteral("\"Status\" = 'Seated'\nAND \"Table Group\" = :group"),
                       groupParam(group));
    }
    transaction.commit();
    return true;
}

void TableActions::UpdateTableGroupFields(int partyNumber, int group) {
    if (group == 0)
        return;
    db::Transaction transaction(m_connection);
    const std::optional<TablePartyRow> party = PartyRow(partyNumber);
    if (!party || SeatedRowsOfGroup(m_connection, group) <= 1)
        return;
    db::updateRows(m_connection, kItem,
                   {{QStringLiteral("Customer Name"), party->customerName},
                    {QStringLiteral("Party Size"), party->partySize}},
                   QStringLiteral("\"Table Group\" = :group"), groupParam(group));
    transaction.commit();
}

void TableActions::BeginCombining(int partyNumber) {
    db::execute(m_connection,
                QStringLiteral("UPDATE \"DiningTableItem\"\n"
                               "SET \"Table Group\" = \"Number\"\n"
                               "WHERE \"Number\" = :number AND \"Table Group\" = 0"),
                {{QStringLiteral(":number"), partyNumber}});
}

} // namespace floorplan
