#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace data {

// An open order of the business day at a table, with its server's names.
struct OpenOrderRow {
    QString server;
    QString tableCode;
    QString serverFirstName;
    QString serverNickname;
};

// "Order": the open orders of a business day, as far as the tables need them. An order follows its party
// from table to table.
class Orders {
public:
    explicit Orders(db::Connection& connection) : m_connection(connection) {}

    bool hasOpenOrderAt(const QString& tableCode, const QDate& businessDay);
    // The "Number" of each open order at the table, in order.
    std::vector<int> openOrdersAt(const QString& tableCode, const QDate& businessDay);
    // The same for every seated table of the combined party.
    std::vector<int> openOrdersOfGroup(int group, const QDate& businessDay);
    bool hasOpenOrdersInGroup(int group, const QDate& businessDay);
    // The open orders at tables, in order, with their servers' names.
    std::vector<OpenOrderRow> openOrdersWithServers(const QDate& businessDay);

    void moveOpenOrders(const QString& fromTableCode, const QString& toTableCode, const QDate& businessDay);

private:
    std::vector<int> numbers(const QString& sql, const QString& placeholder, const QVariant& value,
                             const QDate& businessDay);

    db::Connection& m_connection;
};

} // namespace data
