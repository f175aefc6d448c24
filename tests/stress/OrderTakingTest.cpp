#include "OrderTaking.h"
#include "support/FloorPlanFixture.h"

using namespace floorplantest;

namespace {

class OrderTakingTest : public FloorPlanTest {
protected:
    // The tables with an open order of the day, in code order.
    QStringList tablesWithOpenOrders(const QDate& day = kToday) {
        QStringList codes;
        db::Query q(conn(), QStringLiteral("SELECT \"Table Code\" FROM \"Order\"\n"
                                           "WHERE \"Status\" = 'Open' AND \"Business Day\" = :day\n"
                                           "ORDER BY \"Table Code\""));
        q.bind(QStringLiteral(":day"), day).exec();
        while (q.next())
            codes << q.value(0).toString();
        return codes;
    }
};

} // namespace

// A party orders a while after it sits, once per table and at the lead table of a combined party, and pays a
// while later; the orders of another day are left alone.
TEST_P(OrderTakingTest, PartiesOrderAtTheirTableAndPayAWhileLater) {
    room(1, QStringLiteral("Main"), 1);
    const int front = station(QStringLiteral("Front"), QStringLiteral("201"), QStringLiteral("Marcus"), 0);
    for (const char* code : {"A", "B", "C", "D", "E"})
        table(QString::fromLatin1(code), front);
    const QDateTime sat = at(19, 30);
    seated(QStringLiteral("A"), sat, 2, QStringLiteral("Ames"));
    const int lead = seated(QStringLiteral("B"), sat, 6, QStringLiteral("Brook"));
    db::execute(
        conn(),
        QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\" WHERE \"Number\" = %1")
            .arg(lead));
    seated(QStringLiteral("C"), sat, 6, QStringLiteral("Brook"), lead);
    // Two parties at one table, as older stations leave them: the table has one order.
    seated(QStringLiteral("E"), sat, 2, QStringLiteral("Eady"));
    seated(QStringLiteral("E"), sat, 3, QStringLiteral("Ernst"));
    const int yesterdays = order(QStringLiteral("D"), QStringLiteral("202"), kToday.addDays(-1));

    // Ten of the hosts' actions a second: orders come 0.1 to 0.5 s after a party is seen seated, and are paid
    // 2 to 8 s after they open.
    stress::OrderTaking servers(conn(), 7, 10);
    servers.Turn(sat, kToday);
    EXPECT_EQ(tablesWithOpenOrders(), QStringList());
    const QDateTime ordered = sat.addMSecs(500);
    servers.Turn(ordered, kToday);
    EXPECT_EQ(tablesWithOpenOrders(),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("E")}));
    EXPECT_EQ(columnOf(QStringLiteral("Order"), QStringLiteral("Server"), QStringLiteral("Table Code"),
                       QStringLiteral("A")),
              QStringLiteral("201"));
    EXPECT_EQ(columnOf(QStringLiteral("Order"), QStringLiteral("Customer Name"), QStringLiteral("Table Code"),
                       QStringLiteral("B")),
              QStringLiteral("Brook"));
    EXPECT_EQ(count(QStringLiteral("Order"), QStringLiteral("\"Date Created\" IS NOT NULL")), 3);

    servers.Turn(ordered.addMSecs(1900), kToday);
    EXPECT_EQ(tablesWithOpenOrders().size(), 3) << "paid before the shortest meal is over";
    const QDateTime paid = ordered.addSecs(8);
    servers.Turn(paid, kToday);
    EXPECT_EQ(tablesWithOpenOrders(), QStringList());
    EXPECT_EQ(count(QStringLiteral("Order"),
                    QStringLiteral("\"Status\" = 'Closed' AND \"Date Closed\" IS NOT NULL")),
              3);
    EXPECT_EQ(listStatus("Order", yesterdays), QStringLiteral("Open"));
    // A party that has paid waits to be freed: it orders no more.
    servers.Turn(paid.addSecs(10), kToday);
    EXPECT_EQ(tablesWithOpenOrders(), QStringList());
    EXPECT_EQ(servers.opened(), 3);
    EXPECT_EQ(servers.closed(), 3);
}

// An order the run began with is paid in its turn, its party orders no more, and a party freed at another
// station before its time to order never orders.
TEST_P(OrderTakingTest, TheOrdersOfTheStartArePaidAndAFreedPartyNeverOrders) {
    room(1, QStringLiteral("Main"), 1);
    const int front = station(QStringLiteral("Front"), QStringLiteral("201"), QStringLiteral("Marcus"), 0);
    table(QStringLiteral("A"), front);
    table(QStringLiteral("B"), front);
    const QDateTime sat = at(19, 30);
    seated(QStringLiteral("A"), sat, 2, QStringLiteral("Ames"));
    order(QStringLiteral("A"), QStringLiteral("201"));
    const int atB = seated(QStringLiteral("B"), sat, 4, QStringLiteral("Bray"));

    stress::OrderTaking servers(conn(), 7, 10);
    servers.Turn(sat, kToday);
    auto host = openAnother();
    tables::TableActions actions(*host, clock, kToday);
    ASSERT_EQ(actions.MakeTableAvailable(*actions.PartyRow(atB)), tables::MadeAvailable::Yes);
    servers.Turn(sat.addSecs(8), kToday);
    servers.Turn(sat.addSecs(20), kToday);
    EXPECT_EQ(tablesWithOpenOrders(), QStringList());
    EXPECT_EQ(servers.opened(), 0);
    EXPECT_EQ(servers.closed(), 1);
}

OVT_INSTANTIATE_ENGINES(OrderTakingTest);
