#include "floorplan/Seating.h"
#include "FloorPlanFixture.h"
#include "db/SqlValue.h"
#include "support/QtPrinters.h"

#include <array>
#include <latch>
#include <thread>

using namespace floorplan;
using namespace floorplantest;

class SeatingTest : public FloorPlanTest {
protected:
    void SetUp() override {
        FloorPlanTest::SetUp();
        if (IsSkipped())
            return;
        front = station(QStringLiteral("Front"), QStringLiteral("201"), QStringLiteral("Marc"), 0x336699);
        for (const char* code : {"T1", "T2", "T3", "T4"})
            table(QString::fromLatin1(code), front);
    }

    Seating seating() { return Seating(conn(), clock, QStringLiteral("101"), kToday); }

    QVariant item(int number, const char* column) {
        return columnOf(QStringLiteral("DiningTableItem"), QString::fromLatin1(column),
                        QStringLiteral("Number"), number);
    }
    int itemAt(const char* tableCode) {
        return value(QStringLiteral(
                         "SELECT MAX(\"Number\") FROM \"DiningTableItem\" WHERE \"Table Code\" = :code "
                         "AND \"Status\" = 'Seated'"),
                     {{QStringLiteral(":code"), QString::fromLatin1(tableCode)}})
            .toInt();
    }
    QVariant listRow(const char* table, int number, const char* column) {
        return columnOf(QString::fromLatin1(table), QString::fromLatin1(column), QStringLiteral("Number"),
                        number);
    }
    QString orderTable(int number) {
        return columnOf(QStringLiteral("Order"), QStringLiteral("Table Code"), QStringLiteral("Number"),
                        number)
            .toString();
    }

    int front = 0;
};

TEST_P(SeatingTest, WaitListPartyTakesItsWaitFromTheLocalClockAndItsStampsFromTheServer) {
    const int party = waiting(QStringLiteral("Rivera"), 3, at(19, 4, 10), QStringLiteral("Booth please"));
    clock.setServer(at(19, 45)); // the local clock stays at 19:30

    EXPECT_EQ(seating().SeatListParty(slWaitList, party, {QStringLiteral("T1")}), SeatingOutcome::Seated);

    const int row = itemAt("T1");
    ASSERT_NE(row, 0);
    EXPECT_EQ(item(row, "Source List").toString(), QStringLiteral("Wait"));
    EXPECT_EQ(item(row, "Source Number").toInt(), party);
    EXPECT_EQ(item(row, "Customer Name").toString(), QStringLiteral("Rivera"));
    EXPECT_EQ(item(row, "Party Size").toInt(), 3);
    EXPECT_EQ(item(row, "Note").toString(), QStringLiteral("Booth please"));
    EXPECT_EQ(item(row, "User Code").toString(), QStringLiteral("101"));
    EXPECT_EQ(db::toDateTime(item(row, "Start Time")), at(19, 45));
    EXPECT_EQ(db::toDateTime(item(row, "Date Created")), at(19, 45));
    EXPECT_EQ(item(row, "Table Group").toInt(), 0);
    EXPECT_EQ(listRow("WaitList", party, "Status").toString(), QStringLiteral("Seated"));
    EXPECT_EQ(listRow("WaitList", party, "Actual Wait Time").toInt(), 25); // 25 minutes 50 seconds
    EXPECT_EQ(db::toDateTime(listRow("ServerStation", front, "Last Seated")), at(19, 45));
}

TEST_P(SeatingTest, ReservationWaitCountsOnlyFromItsCheckIn) {
    const int checkedIn = reservation(QStringLiteral("Anderson"), 6, at(19, 11, 30));
    const int notArrived = reservation(QStringLiteral("Price"), 2, {});

    EXPECT_EQ(seating().SeatListParty(slReservation, checkedIn, {QStringLiteral("T1")}),
              SeatingOutcome::Seated);
    EXPECT_EQ(seating().SeatListParty(slReservation, notArrived, {QStringLiteral("T2")}),
              SeatingOutcome::Seated);

    EXPECT_EQ(listRow("Reservation", checkedIn, "Actual Wait Time").toInt(), 18);
    EXPECT_EQ(listRow("Reservation", notArrived, "Actual Wait Time").toInt(), 5); // as it was
    for (const char* tableCode : {"T1", "T2"}) {
        EXPECT_EQ(item(itemAt(tableCode), "Source List").toString(), QStringLiteral("Reservation"));
        EXPECT_EQ(
            listRow("Reservation", item(itemAt(tableCode), "Source Number").toInt(), "Status").toString(),
            QStringLiteral("Seated"));
    }
    EXPECT_EQ(item(itemAt("T2"), "Customer Name").toString(), QStringLiteral("Price"));
}

TEST_P(SeatingTest, WalkInAndPartiesMissingFromTheirListAreSeatedWithWhatIsKnown) {
    EXPECT_EQ(seating().SeatWalkIn({QStringLiteral("T1")}), SeatingOutcome::Seated);
    const int walkIn = itemAt("T1");
    EXPECT_EQ(item(walkIn, "Status").toString(), QStringLiteral("Seated"));
    EXPECT_EQ(item(walkIn, "User Code").toString(), QStringLiteral("101"));
    EXPECT_EQ(db::toDateTime(item(walkIn, "Start Time")), at(19, 30));
    EXPECT_EQ(item(walkIn, "Source List").toString(), QString());
    EXPECT_EQ(item(walkIn, "Party Size").toInt(), 0);

    EXPECT_EQ(seating().SeatListParty(slWaitList, 4711, {QStringLiteral("T2")}), SeatingOutcome::Seated);
    EXPECT_EQ(item(itemAt("T2"), "Source Number").toInt(), 4711);
    EXPECT_EQ(item(itemAt("T2"), "Customer Name").toString(), QString());
}

TEST_P(SeatingTest, ClosedAndHeldTablesAreOpenedForTheParty) {
    table(QStringLiteral("CLOSED"), front, false);
    table(QStringLiteral("HELD"), front, false);
    const int pastHold = hold(QStringLiteral("HELD"), at(19, 0));
    const int laterHold = hold(QStringLiteral("HELD"), at(21, 0));
    SeatingTarget closed{QStringLiteral("CLOSED")};
    closed.openTable = true;
    SeatingTarget held{QStringLiteral("HELD")};
    held.deletePastHolds = true;

    EXPECT_EQ(seating().SeatWalkIn(closed), SeatingOutcome::Seated);
    EXPECT_EQ(seating().SeatWalkIn(held), SeatingOutcome::Seated);

    for (const char* code : {"CLOSED", "HELD"})
        EXPECT_TRUE(columnOf(QStringLiteral("DiningTable"), QStringLiteral("Available"),
                             QStringLiteral("Code"), QString::fromLatin1(code))
                        .toBool());
    EXPECT_FALSE(item(pastHold, "Status").isValid());
    EXPECT_EQ(item(laterHold, "Status").toString(), QStringLiteral("Hold"));
}

TEST_P(SeatingTest, MovedPartyTakesTheOpenOrdersOfTheBusinessDayAlong) {
    const int lead = seated(QStringLiteral("T1"), at(19, 0), 6, QStringLiteral("Sanders"));
    const int other = seated(QStringLiteral("T2"), at(19, 0), 6, QStringLiteral("Sanders"), lead);
    db::execute(
        conn(),
        QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\" WHERE \"Number\" = :n"),
        {{QStringLiteral(":n"), lead}});
    const int today = order(QStringLiteral("T1"), QStringLiteral("201"));
    const int yesterday = order(QStringLiteral("T1"), QStringLiteral("201"), kToday.addDays(-1));
    const int paid = order(QStringLiteral("T1"), QStringLiteral("201"), kToday, QStringLiteral("Closed"));
    const int elsewhere = order(QStringLiteral("T2"), QStringLiteral("201"));

    EXPECT_EQ(seating().MoveParty(lead, QStringLiteral("T1"), {QStringLiteral("T3")}),
              SeatingOutcome::Seated);

    EXPECT_EQ(item(lead, "Table Code").toString(), QStringLiteral("T3"));
    EXPECT_EQ(item(lead, "Table Group").toInt(), lead);
    EXPECT_EQ(item(other, "Table Code").toString(), QStringLiteral("T2"));
    EXPECT_EQ(orderTable(today), QStringLiteral("T3"));
    EXPECT_EQ(orderTable(yesterday), QStringLiteral("T1"));
    EXPECT_EQ(orderTable(paid), QStringLiteral("T1"));
    EXPECT_EQ(orderTable(elsewhere), QStringLiteral("T2"));
}

TEST_P(SeatingTest, PartyMovedFromATableWithoutCodeLeavesTheOrdersWithoutTableAlone) {
    const QString noCode = QStringLiteral("");
    table(noCode, front);
    const int party = seated(noCode, at(19, 0), 2);
    const int counterOrder = order(noCode, QStringLiteral("201"));

    EXPECT_EQ(seating().MoveParty(party, noCode, {QStringLiteral("T1")}), SeatingOutcome::Seated);

    EXPECT_EQ(item(party, "Table Code").toString(), QStringLiteral("T1"));
    EXPECT_EQ(orderTable(counterOrder), noCode);
}

TEST_P(SeatingTest, CombinedTableGetsACopyOfTheLeadRow) {
    const int lead =
        seated(QStringLiteral("T1"), at(19, 0), 7, QStringLiteral("Sanders"), 0, QStringLiteral("Wait"), 12);
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\", \"Note\" = "
                               "'Anniversary', \"Customer Code\" = 'C26'"));

    EXPECT_EQ(seating().CombineTable(lead, {QStringLiteral("T2")}), SeatingOutcome::Seated);

    const int copy = itemAt("T2");
    ASSERT_NE(copy, lead);
    for (const char* column : {"Customer Code", "Customer Name", "Party Size", "Source List", "Source Number",
                               "Table Group", "Note"})
        EXPECT_EQ(item(copy, column).toString(), item(lead, column).toString()) << column;
    EXPECT_EQ(item(copy, "Table Group").toInt(), lead);
    EXPECT_EQ(item(copy, "User Code").toString(), QStringLiteral("101"));
    EXPECT_EQ(db::toDateTime(item(copy, "Start Time")), at(19, 30));
}

TEST_P(SeatingTest, CombinedPartyBackToTheWaitListLeavesEveryTable) {
    const int party = waiting(QStringLiteral("Sanders"), 7, at(18, 40));
    db::execute(conn(),
                QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated', \"Actual Wait Time\" = 12"));
    const int lead = seated(QStringLiteral("T1"), at(19, 0), 8, QStringLiteral("Sanders family"), 0,
                            QStringLiteral("Wait"), party);
    db::execute(conn(), QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\""));
    seated(QStringLiteral("T2"), at(19, 1), 8, QStringLiteral("Sanders family"), lead, QStringLiteral("Wait"),
           party);
    db::execute(conn(), QStringLiteral("UPDATE \"DiningTableItem\" SET \"Note\" = 'Two more coming'"));
    const int single = seated(QStringLiteral("T3"), at(19, 2), 2);

    EXPECT_TRUE(seating().PartyBackToList(slWaitList, QStringLiteral("T2")));

    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), 1);
    EXPECT_EQ(item(single, "Status").toString(), QStringLiteral("Seated"));
    EXPECT_EQ(listRow("WaitList", party, "Status").toString(), QStringLiteral("Waiting"));
    EXPECT_EQ(listRow("WaitList", party, "Actual Wait Time").toInt(), 0);
    EXPECT_EQ(listRow("WaitList", party, "Customer Name").toString(), QStringLiteral("Sanders family"));
    EXPECT_EQ(listRow("WaitList", party, "Party Size").toInt(), 8);
    EXPECT_EQ(listRow("WaitList", party, "Notes").toString(), QStringLiteral("Two more coming"));
    EXPECT_FALSE(seating().PartyBackToList(slWaitList, QStringLiteral("T2")));
}

TEST_P(SeatingTest, ReplacedPartyIsFinishedAsMakingTheTableAvailableDoes) {
    const int gone = waiting(QStringLiteral("Hughes"), 4, at(18, 0));
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated'"));
    const int goneRow = seated(QStringLiteral("T1"), at(18, 20), 4, QStringLiteral("Hughes"), 0,
                               QStringLiteral("Wait"), gone);
    // A combined party still seated at another table keeps its place on its list.
    const int big = reservation(QStringLiteral("Morgan"), 10, at(18, 0));
    db::execute(conn(), QStringLiteral("UPDATE \"Reservation\" SET \"Status\" = 'Seated'"));
    const int bigLead =
        seated(QStringLiteral("T2"), at(18, 30), 10, {}, 0, QStringLiteral("Reservation"), big);
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = :g WHERE \"Number\" = :g"),
                {{QStringLiteral(":g"), bigLead}});
    const int bigOther =
        seated(QStringLiteral("T3"), at(18, 30), 10, {}, bigLead, QStringLiteral("Reservation"), big);
    const int next = waiting(QStringLiteral("Patel"), 2, at(19, 10));
    clock.setServer(at(19, 40));
    SeatingTarget t1{QStringLiteral("T1")};
    t1.replaceSeated = true;
    SeatingTarget t3{QStringLiteral("T3")};
    t3.replaceSeated = true;

    EXPECT_EQ(seating().SeatListParty(slWaitList, next, t1), SeatingOutcome::Seated);
    EXPECT_EQ(seating().SeatWalkIn(t3), SeatingOutcome::Seated);

    EXPECT_EQ(item(goneRow, "Status").toString(), QStringLiteral("Done"));
    EXPECT_EQ(db::toDateTime(item(goneRow, "End Time")), at(19, 40));
    EXPECT_EQ(listRow("WaitList", gone, "Status").toString(), QStringLiteral("Done"));
    EXPECT_EQ(item(itemAt("T1"), "Customer Name").toString(), QStringLiteral("Patel"));
    EXPECT_EQ(item(bigOther, "Status").toString(), QStringLiteral("Done"));
    EXPECT_EQ(listRow("Reservation", big, "Status").toString(), QStringLiteral("Seated"));
}

TEST_P(SeatingTest, DecisionsOnAStalePictureWriteNothing) {
    const int party = waiting(QStringLiteral("Nguyen"), 6, at(19, 0));
    const int other = waiting(QStringLiteral("Patel"), 2, at(19, 5));
    // Another station seats the party at T2 and another party at T1 after this one last looked.
    auto station2 = openAnother();
    Seating(*station2, clock, QStringLiteral("102"), kToday)
        .SeatListParty(slWaitList, party, {QStringLiteral("T2")});
    Seating(*station2, clock, QStringLiteral("102"), kToday).SeatWalkIn({QStringLiteral("T1")});
    const int items = count(QStringLiteral("DiningTableItem"));

    EXPECT_EQ(seating().SeatListParty(slWaitList, party, {QStringLiteral("T3")}),
              SeatingOutcome::PartySeatedElsewhere);
    SeatingTarget replacing{QStringLiteral("T1")};
    replacing.replaceSeated = true;
    EXPECT_EQ(seating().SeatListParty(slWaitList, party, replacing), SeatingOutcome::PartySeatedElsewhere);
    EXPECT_EQ(seating().SeatListParty(slWaitList, other, {QStringLiteral("T1")}), SeatingOutcome::TableTaken);
    EXPECT_EQ(seating().CombineTable(itemAt("T2"), {QStringLiteral("T1")}), SeatingOutcome::TableTaken);

    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), items);
    EXPECT_EQ(count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Status\" = 'Done'")), 0);
    EXPECT_EQ(listRow("WaitList", other, "Status").toString(), QStringLiteral("Waiting"));

    // The party leaves T2 on the other station before this one moves it.
    const int row = itemAt("T2");
    db::execute(*station2,
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), row}});
    EXPECT_EQ(seating().MoveParty(row, QStringLiteral("T2"), {QStringLiteral("T4")}),
              SeatingOutcome::PartyGone);
    EXPECT_EQ(seating().CombineTable(row, {QStringLiteral("T4")}), SeatingOutcome::PartyGone);
    EXPECT_EQ(itemAt("T4"), 0);
}

// Two stations act at the same moment, each on its own connection.
TEST_P(SeatingTest, TwoStationsSeatingAtOnceSeatOnePartyOnce) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTableItem\""));
        const int party = waiting(QStringLiteral("Rivera"), 2, at(19, 0));
        const int second = waiting(QStringLiteral("Patel"), 2, at(19, 0));
        const int third = waiting(QStringLiteral("Lee"), 2, at(19, 0));
        struct Attempt {
            int party;
            const char* table;
            SeatingOutcome outcome = SeatingOutcome::Seated;
        };
        // The same party at two tables, then two parties at the same table.
        for (auto attempts : {std::array<Attempt, 2>{{{party, "T1"}, {party, "T2"}}},
                              std::array<Attempt, 2>{{{second, "T3"}, {third, "T3"}}}}) {
            std::latch start(2);
            auto seat = [&](Attempt& a, const QString& user) {
                db::Connection station(settings());
                start.arrive_and_wait();
                a.outcome = Seating(station, clock, user, kToday)
                                .SeatListParty(slWaitList, a.party, {QString::fromLatin1(a.table)});
            };
            std::thread one(seat, std::ref(attempts[0]), QStringLiteral("101"));
            std::thread two(seat, std::ref(attempts[1]), QStringLiteral("102"));
            one.join();
            two.join();
            const int seatedNow = int(attempts[0].outcome == SeatingOutcome::Seated) +
                                  int(attempts[1].outcome == SeatingOutcome::Seated);
            EXPECT_EQ(seatedNow, 1);
            const SeatingOutcome refused =
                attempts[0].outcome == SeatingOutcome::Seated ? attempts[1].outcome : attempts[0].outcome;
            EXPECT_EQ(refused, attempts[0].party == attempts[1].party ? SeatingOutcome::PartySeatedElsewhere
                                                                      : SeatingOutcome::TableTaken);
        }
        EXPECT_EQ(
            count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Source Number\" = %1").arg(party)), 1);
        EXPECT_EQ(count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Table Code\" = 'T3'")), 1);
    }
}

OVT_INSTANTIATE_ENGINES(SeatingTest);
