/*
 * Reads and moves the open rows of "Order" for one business day, matched by table code or, through
 * "DiningTable" and the seated "DiningTableItem" rows, by combined table group. Each method runs
 * one statement when called. The lists of numbers share a helper that binds the day and one other
 * placeholder, and the two yes-or-no checks ask db::scalar for the first matching number. Nothing
 * is cached, so every call sees what other stations wrote.
 */
#include "data/Orders.h"

#include "db/Query.h"
#include "db/RowWriter.h"

namespace data {

// True when the statement gives any value, that is, when at least one open order of that day is at
// the table; which matching row comes first does not matter.
bool Orders::hasOpenOrderAt(const QString& tableCode, const QDate& businessDay) {
    return db::scalar(m_connection,
                      QStringLiteral("SELECT \"Number\"\n"
                                     "FROM \"Order\"\n"
                                     "WHERE \"Status\" = 'Open'\n"
                                     "AND \"Table Code\" = :code\n"
                                     "AND \"Business Day\" = :day"),
                      {{QStringLiteral(":code"), tableCode}, {QStringLiteral(":day"), businessDay}})
        .isValid();
}

// The statement must name exactly :day and the given placeholder and return a "Number" column. The
// numbers are collected in the order the rows come, so the statement's ORDER BY sets the order,
// and no rows give an empty vector.
std::vector<int> Orders::numbers(const QString& sql, const QString& placeholder, const QVariant& value,
                                 const QDate& businessDay) {
    db::Query q(m_connection, sql);
    q.bind(QStringLiteral(":day"), businessDay).bind(placeholder, value).exec();
    std::vector<int> orders;
    while (q.next())
        orders.push_back(q.value(QStringLiteral("Number")).toInt());
    return orders;
}

std::vector<int> Orders::openOrdersAt(const QString& tableCode, const QDate& businessDay) {
    return numbers(QStringLiteral("SELECT \"Number\"\n"
                                  "FROM \"Order\"\n"
                                  "WHERE \"Status\" = 'Open'\n"
                                  " AND \"Business Day\" = :day\n"
                                  "AND \"Table Code\" = :code\n"
                                  "ORDER BY \"Number\""),
                   QStringLiteral(":code"), tableCode, businessDay);
}

// An order reaches a group only through a seated DiningTableItem row of that group at its table,
// and it is listed once for each such row.
std::vector<int> Orders::openOrdersOfGroup(int group, const QDate& businessDay) {
    return numbers(
        QStringLiteral("SELECT o.\"Number\"\n"
                       "FROM \"Order\" o, \"DiningTable\" DT, \"DiningTableItem\" DTI\n"
                       "WHERE o.\"Table Code\" = DT.\"Code\" AND DTI.\"Table Code\" = DT.\"Code\" AND\n"
                       "o.\"Status\" = 'Open' AND DTI.\"Status\" = 'Seated'\n"
                       " AND o.\"Business Day\" = :day\n"
                       "AND DTI.\"Table Group\" = :group\n"
                       "ORDER BY o.\"Number\""),
        QStringLiteral(":group"), group, businessDay);
}

bool Orders::hasOpenOrdersInGroup(int group, const QDate& businessDay) {
    return db::scalar(m_connection,
                      QStringLiteral(
                          "SELECT O.\"Number\" AS \"Order Number\"\n"
                          "FROM \"Order\" O, \"DiningTable\" DT, \"DiningTableItem\" DTI\n"
                          "WHERE O.\"Table Code\" = DT.\"Code\" AND DTI.\"Table Code\" = DT.\"Code\" AND\n"
                          "O.\"Status\" = 'Open' AND DTI.\"Status\" = 'Seated'\n"
                          "AND DTI.\"Table Group\" = :group\n"
                          " AND O.\"Business Day\" = :day"),
                      {{QStringLiteral(":group"), group}, {QStringLiteral(":day"), businessDay}})
        .isValid();
}

// The left join keeps an order whose server has no "Staff" row; its first name and nickname then
// read as empty. Orders without a table code are left out.
std::vector<OpenOrderRow> Orders::openOrdersWithServers(const QDate& businessDay) {
    db::Query q(m_connection, QStringLiteral("SELECT \"Order\".\"Server\", \"Order\".\"Table Code\", "
                                             "\"Staff\".\"First Name\", \"Staff\".\"Nickname\"\n"
                                             "FROM \"Order\" LEFT OUTER JOIN \"Staff\" ON\n"
                                             "\"Order\".\"Server\" = \"Staff\".\"Code\"\n"
                                             "WHERE \"Order\".\"Table Code\" <> ''\n"
                                             " AND \"Order\".\"Status\" = 'Open'\n"
                                             " AND \"Order\".\"Business Day\" = :day\n"
                                             "ORDER BY \"Order\".\"Number\""));
    q.bind(QStringLiteral(":day"), businessDay).exec();
    std::vector<OpenOrderRow> orders;
    while (q.next())
        orders.push_back({q.value(QStringLiteral("Server")).toString(),
                          q.value(QStringLiteral("Table Code")).toString(),
                          q.value(QStringLiteral("First Name")).toString(),
                          q.value(QStringLiteral("Nickname")).toString()});
    return orders;
}

// Every open order of the day at fromTableCode gets toTableCode. How many rows changed is not
// returned, and a table with no open order is no error.
void Orders::moveOpenOrders(const QString& fromTableCode, const QString& toTableCode,
                            const QDate& businessDay) {
    db::updateRows(m_connection, QStringLiteral("Order"), {{QStringLiteral("Table Code"), toTableCode}},
                   QStringLiteral("\"Status\" = 'Open'\n"
                                  "AND \"Table Code\" = :from\n"
                                  " AND \"Business Day\" = :day"),
                   {{QStringLiteral(":from"), fromTableCode}, {QStringLiteral(":day"), businessDay}});
}

} // namespace data
