/*
 * Plays the servers between the hosts' actions. Each turn first closes the open orders of the
 * business day whose pay time has passed, then opens one order per seated single or lead row whose
 * order time has come. Each row and each order draws its time once from the seeded generator. The
 * hashes keep these times between turns and are rebuilt each turn from what the queries return, so
 * a row or order that is gone loses its time. TakeOrder reads the party again under a lock, in a
 * transaction, before it inserts.
 */
#include "OrderTaking.h"

#include "data/Orders.h"
#include "data/PartyStatus.h"
#include "data/TableItems.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"

#include <vector>

namespace stress {
namespace {

// In the hosts' actions across the floor: a party orders as soon as it sits, and pays well before the hosts
// could have seated every table of the floor again, so that the floor is never full of parties still eating.
constexpr int kOrdersAfterFewest = 1;
constexpr int kOrdersAfterMost = 5;
// With the hosts at 10 actions a second, a party pays 2 to 8 s after its order opens.
constexpr int kPaysAfterFewest = 20;
constexpr int kPaysAfterMost = 80;

} // namespace

OrderTaking::OrderTaking(db::Connection& connection, quint32 seed, double floorPace)
    : m_connection(connection), m_random(seed), m_floorPace(floorPace) {}

void OrderTaking::Turn(const QDateTime& now, const QDate& businessDay) {
    CloseOrdersPaidBy(now, businessDay);
    OpenOrdersDueBy(now, businessDay);
}

QDateTime OrderTaking::AfterActions(const QDateTime& now, int fewest, int most) {
    const int actions = std::uniform_int_distribution<int>(fewest, most)(m_random);
    // The draw becomes milliseconds: 30 actions at a pace of 10 a second give 30 * 1000 / 10 =
    // 3000 ms.
    return now.addMSecs(qint64(actions * 1000 / m_floorPace));
}

void OrderTaking::CloseOrdersPaidBy(const QDateTime& now, const QDate& businessDay) {
    QHash<int, QDateTime> paysAt;
    std::vector<int> paid;
    {
        db::Query q(m_connection, QStringLiteral("SELECT \"Number\" FROM \"Order\"\n"
                                                 "WHERE \"Status\" = 'Open' AND \"Business Day\" = :day\n"
                                                 "ORDER BY \"Number\""));
        q.bind(QStringLiteral(":day"), businessDay).exec();
        while (q.next()) {
            const int order = q.value(0).toInt();
            // An order first seen here, including one the run began with, draws its pay time now;
            // later turns reuse it.
            const QDateTime at = m_paysAt.contains(order)
                                     ? m_paysAt.value(order)
                                     : AfterActions(now, kPaysAfterFewest, kPaysAfterMost);
            if (at <= now)
                paid.push_back(order);
            else
                paysAt.insert(order, at);
        }
    }
    // Only orders still open and not yet due are kept, so closed ones drop out of the hash.
    m_paysAt = std::move(paysAt);
    // The update is limited to orders still Open, so one closed meanwhile is left as it is;
    // m_closed adds what updateRows returns.
    for (int order : paid)
        m_closed += db::updateRows(
            m_connection, QStringLiteral("Order"),
            {{QStringLiteral("Status"), QStringLiteral("Closed")}, {QStringLiteral("Date Closed"), now}},
            QStringLiteral("\"Number\" = :number AND \"Status\" = 'Open'"),
            {{QStringLiteral(":number"), order}});
}

void OrderTaking::OpenOrdersDueBy(const QDateTime& now, const QDate& businessDay) {
    QHash<int, QDateTime> ordersAt;
    QSet<int> served;
    std::vector<SeatedParty> due;
    {
        // Only seated rows at one table (group 0) or leading their group (group equal to their own
        // number) are read. Each comes with a flag for an open order of the day at its table. The
        // left joins keep a row whose table or station is not found.
        db::Query q(
            m_connection,
            QStringLiteral(
                "SELECT i.\"Number\", i.\"Table Code\", i.\"Customer Name\", s.\"Server Code\",\n"
                "  CASE WHEN EXISTS (SELECT 1 FROM \"Order\" o WHERE o.\"Table Code\" = i.\"Table Code\"\n"
                "    AND o.\"Status\" = 'Open' AND o.\"Business Day\" = :day) THEN 1 ELSE 0 END\n"
                "FROM \"DiningTableItem\" i\n"
                "LEFT JOIN \"DiningTable\" t ON t.\"Code\" = i.\"Table Code\"\n"
                "LEFT JOIN \"ServerStation\" s ON s.\"Number\" = t.\"Server Station\"\n"
                "WHERE i.\"Status\" = 'Seated' AND i.\"Table Group\" IN (0, i.\"Number\")\n"
                "ORDER BY i.\"Number\""));
        q.bind(QStringLiteral(":day"), businessDay).exec();
        while (q.next()) {
            const SeatedParty party{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString()};
            // A party orders once: one eating now, or one that has paid and waits to be freed, orders no
            // more.
            if (q.value(4).toInt() != 0 || m_served.contains(party.row)) {
                served.insert(party.row);
                continue;
            }
            const QDateTime at = m_ordersAt.contains(party.row)
                                     ? m_ordersAt.value(party.row)
                                     : AfterActions(now, kOrdersAfterFewest, kOrdersAfterMost);
            if (at <= now)
                due.push_back(party);
            else
                ordersAt.insert(party.row, at);
        }
    }
    m_ordersAt = std::move(ordersAt);
    m_served = std::move(served);
    for (const SeatedParty& party : due)
        TakeOrder(party, now, businessDay);
}

void OrderTaking::TakeOrder(const SeatedParty& party, const QDateTime& now, const QDate& businessDay) {
    db::Transaction transaction(m_connection);
    // Freed, moved or combined at a host's station since it was read: the party is looked at as it is now
    // at the next turn.
    const std::optional<data::PartyRow> row = data::TableItems(m_connection).lockParty(party.row);
    // A party no longer seated, moved to another table, no longer its group's lead, or with an
    // open order already at its table, gets no order this turn.
    if (!row || row->status != data::status::kSeated || row->tableCode != party.tableCode ||
        (row->tableGroup != 0 && row->tableGroup != row->number) ||
        data::Orders(m_connection).hasOpenOrderAt(party.tableCode, businessDay))
        return;
    const int order = int(db::insertRow(m_connection, QStringLiteral("Order"),
                                        {{QStringLiteral("Server"), party.server},
                                         {QStringLiteral("Table Code"), party.tableCode},
                                         {QStringLiteral("Status"), QStringLiteral("Open")},
                                         {QStringLiteral("Business Day"), businessDay},
                                         {QStringLiteral("Customer Name"), party.customerName},
                                         {QStringLiteral("Date Created"), now}}));
    transaction.commit();
    ++m_opened;
    // The new order's pay time is drawn from `now`, so CloseOrdersPaidBy finds it without a fresh
    // draw.
    m_paysAt.insert(order, AfterActions(now, kPaysAfterFewest, kPaysAfterMost));
}

} // namespace stress
