#pragma once

#include "db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <random>

namespace stress {

// The servers' order-taking stations, which the driver plays beside the hosts' stations (a host's station
// never opens or closes an order): a party seated a while orders once at its table, the lead table of a
// combined party, and pays a while later, which closes its order; the open orders the run began with are paid
// in their turn. The hosts free mostly the parties without an open order, so the floor turns as a
// restaurant's does.
class OrderTaking {
public:
    // A meal's length is measured in the hosts' actions across the floor: `floorPace` of them a second.
    OrderTaking(db::Connection& connection, quint32 seed, double floorPace);

    // Closes the orders of the business day whose party has paid by `now`, and opens one for each party
    // whose time to order has come, both stamped `now`.
    void Turn(const QDateTime& now, const QDate& businessDay);

    int opened() const { return m_opened; }
    int closed() const { return m_closed; }

private:
    // A seated party that may order: the lead row of a combined party, or a party at one table.
    struct SeatedParty {
        int row = 0;
        QString tableCode;
        QString customerName;
        QString server; // of the table's server station
    };

    void CloseOrdersPaidBy(const QDateTime& now, const QDate& businessDay);
    void OpenOrdersDueBy(const QDateTime& now, const QDate& businessDay);
    void TakeOrder(const SeatedParty& party, const QDateTime& now, const QDate& businessDay);
    // `now` plus a while of between `fewest` and `most` of the hosts' actions.
    QDateTime AfterActions(const QDateTime& now, int fewest, int most);

    db::Connection& m_connection;
    std::mt19937 m_random;
    double m_floorPace;
    QHash<int, QDateTime> m_ordersAt; // when each seated row without an order orders, by its "Number"
    QHash<int, QDateTime> m_paysAt;   // when each open order is paid, by its "Number"
    QSet<int> m_served;               // the seated rows seen with an open order, by "Number"
    int m_opened = 0;
    int m_closed = 0;
};

} // namespace stress
