/*
 * Runs the seating, table, party information, station and template actions against a real database
 * and checks the rows they leave behind. SeatingTest gives every test one station with four tables
 * and reads single columns back by row number, with a local clock at 19:30 and a server clock the
 * tests can move on their own. SeatingRaceTest runs two actions on separate connections and
 * threads at once, round after round with shifting lags. A round passes only when the pair of
 * outcomes is one the race lists and every SQL rule in brokenRules returns no rows. Both suites
 * are parameterized and are instantiated at the end through OVT_INSTANTIATE_ENGINES.
 */
#include "tables/Seating.h"
#include "data/Reservations.h"
#include "data/TableItems.h"
#include "data/WaitList.h"
#include "db/DbError.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"
#include "floorplan/TableStates.h"
#include "stations/StationAssignment.h"
#include "stations/StationTables.h"
#include "support/FloorPlanFixture.h"
#include "support/QtPrinters.h"
#include "support/WaitingSession.h"
#include "tables/PartyInformation.h"
#include "tables/TableActions.h"
#include "tables/TableAvailability.h"

#include <chrono>
#include <latch>
#include <thread>

using namespace floorplan;
using namespace stations;
using namespace tables;
using namespace floorplantest;

// Every test starts with station Front and its tables T1 to T4. The helpers read one column of one
// row by its Number, so each assertion names the row, the column and the expected value.
class SeatingTest : public FloorPlanTest {
protected:
    // The base SetUp may call GTEST_SKIP. That returns only from the base call, so this override
    // has to check for the skip itself.
    void SetUp() override {
        FloorPlanTest::SetUp();
        // A skipped test must not write the station and tables, so setup stops here.
        if (IsSkipped())
            return;
        // The station's number is kept in front. The tables below, the ServerStation check in the
        // first test and the station-closing calls all use it.
        front = station(QStringLiteral("Front"), QStringLiteral("201"), QStringLiteral("Marc"), 0x336699);
        // Exactly four tables belong to Front. The station-closing cases later expect a count of
        // four changed tables.
        for (const char* code : {"T1", "T2", "T3", "T4"})
            table(QString::fromLatin1(code), front);
    }

    // A new Seating on the test's own connection, for user code 101 and the business day kToday.
    // The User Code checks expect 101.
    Seating seating() { return Seating(conn(), clock, QStringLiteral("101"), kToday); }
    // Seats a walk-in with a default WalkInParty, so no name or size is filled in. The walk-in
    // test expects Party Size 0 and an empty Source List.
    SeatingOutcome seatWalkIn(const SeatingTarget& target) {
        WalkInParty party;
        return seating().SeatWalkIn(target, party);
    }

    // Reads one column of a DiningTableItem row found by its Number. For a row that has been
    // deleted this gives an invalid QVariant, which the hold test checks with isValid.
    QVariant item(int number, const char* column) {
        return columnOf(QStringLiteral("DiningTableItem"), QString::fromLatin1(column),
                        QStringLiteral("Number"), number);
    }
    // Gives the Number of the newest Seated row at a table by taking the largest Number. With no
    // seated row, MAX returns NULL and toInt turns it into 0. The ASSERT_NE checks and the empty
    // T4 check rely on that 0.
    int itemAt(const char* tableCode) {
        return value(QStringLiteral(
                         "SELECT MAX(\"Number\") FROM \"DiningTableItem\" WHERE \"Table Code\" = :code "
                         "AND \"Status\" = 'Seated'"),
                     {{QStringLiteral(":code"), QString::fromLatin1(tableCode)}})
            .toInt();
    }
    // Same column reader as item, but for any table keyed by Number: the wait list, reservations
    // or server stations.
    QVariant listRow(const char* table, int number, const char* column) {
        return columnOf(QString::fromLatin1(table), QString::fromLatin1(column), QStringLiteral("Number"),
                        number);
    }
    // The table code an order is currently assigned to, read from the Order table.
    QString orderTable(int number) {
        return columnOf(QStringLiteral("Order"), QStringLiteral("Table Code"), QStringLiteral("Number"),
                        number)
            .toString();
    }

    // Number of the Front station created in SetUp. It stays 0 if the test was skipped.
    int front = 0;
};

// The wait is measured on the local clock. The row's start and creation stamps come from the
// server clock.
TEST_P(SeatingTest, WaitListPartyTakesItsWaitFromTheLocalClockAndItsStampsFromTheServer) {
    // The party joined the list at 19:04:10 with a note, and the note must be copied to the seated
    // row.
    const int party = waiting(QStringLiteral("Rivera"), 3, at(19, 4, 10), QStringLiteral("Booth please"));
    clock.setServer(at(19, 45)); // the local clock stays at 19:30

    // The party is seated at one table, given as a target with just its code.
    EXPECT_EQ(seating().SeatListParty(data::PartyList::WaitList, party, {QStringLiteral("T1")}),
              SeatingOutcome::Seated);

    const int row = itemAt("T1");
    ASSERT_NE(row, 0);
    EXPECT_EQ(item(row, "Source List").toString(), QStringLiteral("Wait"));
    EXPECT_EQ(item(row, "Source Number").toInt(), party);
    EXPECT_EQ(item(row, "Customer Name").toString(), QStringLiteral("Rivera"));
    EXPECT_EQ(item(row, "Party Size").toInt(), 3);
    EXPECT_EQ(item(row, "Note").toString(), QStringLiteral("Booth please"));
    EXPECT_EQ(item(row, "User Code").toString(), QStringLiteral("101"));
    // Both stamps follow the server's 19:45, not the local 19:30 that the wait is measured
    // against.
    EXPECT_EQ(db::toDateTime(item(row, "Start Time")), at(19, 45));
    EXPECT_EQ(db::toDateTime(item(row, "Date Created")), at(19, 45));
    // A party seated at a single table is in no group, so its Table Group stays 0.
    EXPECT_EQ(item(row, "Table Group").toInt(), 0);
    EXPECT_EQ(listRow("WaitList", party, "Status").toString(), QStringLiteral("Seated"));
    // The wait is cut to whole minutes, not rounded. 25:50 is stored as 25, not 26.
    EXPECT_EQ(listRow("WaitList", party, "Actual Wait Time").toInt(), 25); // 25 minutes 50 seconds
    // Seating also stamps the table's station as the last one seated, using server time as well.
    EXPECT_EQ(db::toDateTime(listRow("ServerStation", front, "Last Seated")), at(19, 45));
}

// A reservation's wait runs from its check-in on the local clock. A reservation that never checked
// in keeps the wait it already had.
TEST_P(SeatingTest, ReservationWaitCountsOnlyFromItsCheckIn) {
    // Checked in at 19:11:30. 19:30:00 minus 19:11:30 is 18 minutes 30 seconds.
    const int checkedIn = reservation(QStringLiteral("Anderson"), 6, at(19, 11, 30));
    // No check-in time is given for this reservation.
    const int notArrived = reservation(QStringLiteral("Price"), 2, {});

    EXPECT_EQ(seating().SeatListParty(data::PartyList::Reservation, checkedIn, {QStringLiteral("T1")}),
              SeatingOutcome::Seated);
    EXPECT_EQ(seating().SeatListParty(data::PartyList::Reservation, notArrived, {QStringLiteral("T2")}),
              SeatingOutcome::Seated);

    // 18 minutes 30 seconds is cut to 18.
    EXPECT_EQ(listRow("Reservation", checkedIn, "Actual Wait Time").toInt(), 18);
    EXPECT_EQ(listRow("Reservation", notArrived, "Actual Wait Time").toInt(), 5); // as it was
    // Both tables' rows must name the Reservation list and point at a reservation that is now
    // marked Seated.
    for (const char* tableCode : {"T1", "T2"}) {
        EXPECT_EQ(item(itemAt(tableCode), "Source List").toString(), QStringLiteral("Reservation"));
        EXPECT_EQ(
            listRow("Reservation", item(itemAt(tableCode), "Source Number").toInt(), "Status").toString(),
            QStringLiteral("Seated"));
    }
    EXPECT_EQ(item(itemAt("T2"), "Customer Name").toString(), QStringLiteral("Price"));
}

// Another station's clock runs ahead of this one: the party joined the list, or checked in, after this
// station's now. Its wait is stored as none, never as a negative one.
TEST_P(SeatingTest, AWaitThatBeganAfterTheLocalClockIsStoredAsNone) {
    // Joined at 19:32, two minutes after the local 19:30. The reservation checked in at 19:31, one
    // minute after.
    const int walkedIn = waiting(QStringLiteral("Rivera"), 2, at(19, 32));
    const int checkedIn = reservation(QStringLiteral("Anderson"), 4, at(19, 31));

    EXPECT_EQ(seating().SeatListParty(data::PartyList::WaitList, walkedIn, {QStringLiteral("T1")}),
              SeatingOutcome::Seated);
    EXPECT_EQ(seating().SeatListParty(data::PartyList::Reservation, checkedIn, {QStringLiteral("T2")}),
              SeatingOutcome::Seated);

    // The raw differences are -2 and -1 minutes, and both must be stored as 0.
    EXPECT_EQ(listRow("WaitList", walkedIn, "Actual Wait Time").toInt(), 0);
    EXPECT_EQ(listRow("Reservation", checkedIn, "Actual Wait Time").toInt(), 0);
}

// A walk-in, and a list number with no list row behind it, are both still seated. Only what the
// seating itself knows is filled in.
TEST_P(SeatingTest, WalkInAndPartiesMissingFromTheirListAreSeatedWithWhatIsKnown) {
    EXPECT_EQ(seatWalkIn({QStringLiteral("T1")}), SeatingOutcome::Seated);
    const int walkIn = itemAt("T1");
    EXPECT_EQ(item(walkIn, "Status").toString(), QStringLiteral("Seated"));
    EXPECT_EQ(item(walkIn, "User Code").toString(), QStringLiteral("101"));
    // The start stamp is expected at 19:30 because this test sets no separate server time.
    EXPECT_EQ(db::toDateTime(item(walkIn, "Start Time")), at(19, 30));
    EXPECT_EQ(item(walkIn, "Source List").toString(), QString());
    EXPECT_EQ(item(walkIn, "Party Size").toInt(), 0);

    // No wait list row was created in this test, so 4711 matches none. The seating still succeeds
    // and keeps 4711 as the Source Number, with no name.
    EXPECT_EQ(seating().SeatListParty(data::PartyList::WaitList, 4711, {QStringLiteral("T2")}),
              SeatingOutcome::Seated);
    EXPECT_EQ(item(itemAt("T2"), "Source Number").toInt(), 4711);
    EXPECT_EQ(item(itemAt("T2"), "Customer Name").toString(), QString());
}

// A closed table is opened when the target sets openTable. A held table is seated when
// deletePastHolds is set, and only holds that have already begun are removed.
TEST_P(SeatingTest, ClosedAndHeldTablesAreOpenedForTheParty) {
    // Both extra tables are created with false as the third argument, and available() is later
    // expected to turn true for both.
    table(QStringLiteral("CLOSED"), front, false);
    table(QStringLiteral("HELD"), front, false);
    // Holds are DiningTableItem rows. This one starts at 19:00, before the local 19:30.
    const int pastHold = hold(QStringLiteral("HELD"), at(19, 0));
    // This hold starts at 21:00, after the local 19:30, so it must survive the seating.
    const int laterHold = hold(QStringLiteral("HELD"), at(21, 0));
    SeatingTarget closed{QStringLiteral("CLOSED")};
    closed.openTable = true;
    SeatingTarget held{QStringLiteral("HELD")};
    held.deletePastHolds = true;

    EXPECT_EQ(seatWalkIn(closed), SeatingOutcome::Seated);
    EXPECT_EQ(seatWalkIn(held), SeatingOutcome::Seated);

    for (const char* code : {"CLOSED", "HELD"})
        EXPECT_TRUE(available(code));
    // The past hold's row was deleted, so reading its Status gives an invalid value. The later
    // hold keeps its Hold status.
    EXPECT_FALSE(item(pastHold, "Status").isValid());
    EXPECT_EQ(item(laterHold, "Status").toString(), QStringLiteral("Hold"));
}

// Moving the lead of a two-table group moves only the lead's row. It takes along the orders at T1
// that are from today and not Closed.
TEST_P(SeatingTest, MovedPartyTakesTheOpenOrdersOfTheBusinessDayAlong) {
    const int lead = seated(QStringLiteral("T1"), at(19, 0), 6, QStringLiteral("Sanders"));
    const int other = seated(QStringLiteral("T2"), at(19, 0), 6, QStringLiteral("Sanders"), lead);
    // The lead's Table Group is set to its own Number only after it is seated, because the Number
    // exists only once the row does. The second row was already given lead as its group.
    db::execute(
        conn(),
        QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\" WHERE \"Number\" = :n"),
        {{QStringLiteral(":n"), lead}});
    const int today = order(QStringLiteral("T1"), QStringLiteral("201"));
    // Same table and station, but dated the day before kToday, so it must stay at T1.
    const int yesterday = order(QStringLiteral("T1"), QStringLiteral("201"), kToday.addDays(-1));
    // Today's order, but with status Closed, so it must stay at T1.
    const int paid = order(QStringLiteral("T1"), QStringLiteral("201"), kToday, QStringLiteral("Closed"));
    // Open and from today, but at T2, which the move does not touch.
    const int elsewhere = order(QStringLiteral("T2"), QStringLiteral("201"));

    EXPECT_EQ(seating().MoveParty(lead, QStringLiteral("T1"), {QStringLiteral("T3")}),
              SeatingOutcome::Seated);

    EXPECT_EQ(item(lead, "Table Code").toString(), QStringLiteral("T3"));
    // The group number survives the move, so the row at T2 still points at the lead.
    EXPECT_EQ(item(lead, "Table Group").toInt(), lead);
    EXPECT_EQ(item(other, "Table Code").toString(), QStringLiteral("T2"));
    EXPECT_EQ(orderTable(today), QStringLiteral("T3"));
    EXPECT_EQ(orderTable(yesterday), QStringLiteral("T1"));
    EXPECT_EQ(orderTable(paid), QStringLiteral("T1"));
    EXPECT_EQ(orderTable(elsewhere), QStringLiteral("T2"));
}

// A table with an empty code is created, a party is seated there and an order is opened with that
// same empty code.
TEST_P(SeatingTest, PartyMovedFromATableWithoutCodeLeavesTheOrdersWithoutTableAlone) {
    const QString noCode = QStringLiteral("");
    table(noCode, front);
    const int party = seated(noCode, at(19, 0), 2);
    const int counterOrder = order(noCode, QStringLiteral("201"));

    // The party is moved from the empty-coded table to T1.
    EXPECT_EQ(seating().MoveParty(party, noCode, {QStringLiteral("T1")}), SeatingOutcome::Seated);

    EXPECT_EQ(item(party, "Table Code").toString(), QStringLiteral("T1"));
    // The order keeps its empty code and does not follow the party to T1.
    EXPECT_EQ(orderTable(counterOrder), noCode);
}

// Combining copies the lead's party details into a new row at the added table.
TEST_P(SeatingTest, CombinedTableGetsACopyOfTheLeadRow) {
    // Arguments after the size are the name, the group (0 here), the source list and the source
    // number (12).
    const int lead =
        seated(QStringLiteral("T1"), at(19, 0), 7, QStringLiteral("Sanders"), 0, QStringLiteral("Wait"), 12);
    // This updates every DiningTableItem row, and only the lead exists yet. The lead becomes its
    // own group and gets a note and a customer code, so the copy has values to match.
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\", \"Note\" = "
                               "'Anniversary', \"Customer Code\" = 'C26'"));

    EXPECT_EQ(seating().CombineTable(lead, QStringLiteral("T1"), {QStringLiteral("T2")}),
              SeatingOutcome::Seated);

    // The copy is the newest seated row at T2, and it must be a new row, not the lead itself.
    const int copy = itemAt("T2");
    ASSERT_NE(copy, lead);
    // Each column is compared as text, and the column name is printed on a mismatch. Table Group
    // is included, so the copy joins the lead's group.
    for (const char* column : {"Customer Code", "Customer Name", "Party Size", "Source List", "Source Number",
                               "Table Group", "Note"})
        EXPECT_EQ(item(copy, column).toString(), item(lead, column).toString()) << column;
    EXPECT_EQ(item(copy, "Table Group").toInt(), lead);
    // The copy gets this station's user and its own start time of 19:30, not the lead's 19:00.
    EXPECT_EQ(item(copy, "User Code").toString(), QStringLiteral("101"));
    EXPECT_EQ(db::toDateTime(item(copy, "Start Time")), at(19, 30));
}

// Sending one table of a combined party back to the wait list removes every row of the group and
// reopens the list row.
TEST_P(SeatingTest, CombinedPartyBackToTheWaitListLeavesEveryTable) {
    // The group's list row. The next statement marks it Seated with a wait of 12, which going back
    // must reset to 0.
    const int party = waiting(QStringLiteral("Sanders"), 7, at(18, 40));
    // This updates every WaitList row, and only this party exists so far.
    db::execute(conn(),
                QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated', \"Actual Wait Time\" = 12"));
    // An earlier party of the wait list that finished at T2 keeps its history row.
    const int earlier = waiting(QStringLiteral("Hughes"), 2, at(17, 0));
    // The earlier party's list row is marked Done, so it is not Seated.
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Done' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), earlier}});
    // The earlier party's row at T2. It points at list row earlier through source list Wait.
    const int finished = seated(QStringLiteral("T2"), at(17, 20), 2, QStringLiteral("Hughes"), 0,
                                QStringLiteral("Wait"), earlier);
    // This marks every DiningTableItem row Done, and only the earlier party's row exists at this
    // point.
    db::execute(conn(), QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done'"));
    const int lead = seated(QStringLiteral("T1"), at(19, 0), 8, QStringLiteral("Sanders family"), 0,
                            QStringLiteral("Wait"), party);
    // The lead becomes its own group. The second row below then points at it.
    db::execute(
        conn(),
        QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\" WHERE \"Number\" = :n"),
        {{QStringLiteral(":n"), lead}});
    const int other = seated(QStringLiteral("T2"), at(19, 1), 8, QStringLiteral("Sanders family"), lead,
                             QStringLiteral("Wait"), party);
    // The note is set on every row of the group and must come back as the list row's Notes.
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Note\" = 'Two more coming' "
                               "WHERE \"Table Group\" = :g"),
                {{QStringLiteral(":g"), lead}});
    // A party at T3 outside the group, which must stay Seated.
    const int single = seated(QStringLiteral("T3"), at(19, 2), 2);

    // The row is Done, not seated, so going back is refused and its list row stays Done.
    EXPECT_FALSE(seating().PartyBackToList(data::PartyList::WaitList, finished, QStringLiteral("T2")));
    EXPECT_EQ(listRow("WaitList", earlier, "Status").toString(), QStringLiteral("Done"));
    // Called with the non-lead row at T2, this still takes the whole group off the floor.
    EXPECT_TRUE(seating().PartyBackToList(data::PartyList::WaitList, other, QStringLiteral("T2")));

    // Only the single party and the finished row remain. Both group rows are deleted.
    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), 2);
    EXPECT_EQ(item(single, "Status").toString(), QStringLiteral("Seated"));
    EXPECT_EQ(item(finished, "Status").toString(), QStringLiteral("Done"));
    // The list row is waiting again with its wait cleared, and the name, size and note from the
    // seated rows are copied back to it.
    EXPECT_EQ(listRow("WaitList", party, "Status").toString(), QStringLiteral("Waiting"));
    EXPECT_EQ(listRow("WaitList", party, "Actual Wait Time").toInt(), 0);
    EXPECT_EQ(listRow("WaitList", party, "Customer Name").toString(), QStringLiteral("Sanders family"));
    EXPECT_EQ(listRow("WaitList", party, "Party Size").toInt(), 8);
    EXPECT_EQ(listRow("WaitList", party, "Notes").toString(), QStringLiteral("Two more coming"));
    // A second call finds no seated row for the party and returns false.
    EXPECT_FALSE(seating().PartyBackToList(data::PartyList::WaitList, other, QStringLiteral("T2")));

    // A list row another station has taken out of "Seated" stops the whole action.
    const int moved =
        seated(QStringLiteral("T4"), at(19, 5), 2, QString(), 0, QStringLiteral("Wait"), earlier);
    // The list row of this seated row is Done, so the action returns false and changes neither the
    // seated row nor the list row.
    EXPECT_FALSE(seating().PartyBackToList(data::PartyList::WaitList, moved, QStringLiteral("T4")));
    EXPECT_EQ(item(moved, "Status").toString(), QStringLiteral("Seated"));
    EXPECT_EQ(listRow("WaitList", earlier, "Status").toString(), QStringLiteral("Done"));
}

// Finishing a replaced party sets status Done and an end time, and closes the list row unless
// another table of the party is still seated.
TEST_P(SeatingTest, ReplacedPartyIsFinishedAsMakingTheTableAvailableDoes) {
    // A party that finished at T1 earlier keeps its end.
    const int history = seated(QStringLiteral("T1"), at(17, 0), 2);
    // Only the older row exists here, so this gives it status Done and an end at 18:00. Replacing
    // later must not touch that end.
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done', \"End Time\" = :end"),
                {{QStringLiteral(":end"), at(18, 0)}});
    const int gone = waiting(QStringLiteral("Hughes"), 4, at(18, 0));
    // This marks every WaitList row Seated, and only this party's row exists yet.
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated'"));
    const int goneRow = seated(QStringLiteral("T1"), at(18, 20), 4, QStringLiteral("Hughes"), 0,
                               QStringLiteral("Wait"), gone);
    // A combined party still seated at another table keeps its place on its list.
    const int big = reservation(QStringLiteral("Morgan"), 10, at(18, 0));
    // Only this reservation exists yet, so the update marks just it Seated.
    db::execute(conn(), QStringLiteral("UPDATE \"Reservation\" SET \"Status\" = 'Seated'"));
    const int bigLead =
        seated(QStringLiteral("T2"), at(18, 30), 10, {}, 0, QStringLiteral("Reservation"), big);
    // The lead becomes its own group. The row at T3 then joins that group.
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = :g WHERE \"Number\" = :g"),
                {{QStringLiteral(":g"), bigLead}});
    const int bigOther =
        seated(QStringLiteral("T3"), at(18, 30), 10, {}, bigLead, QStringLiteral("Reservation"), big);
    const int next = waiting(QStringLiteral("Patel"), 2, at(19, 10));
    // The end stamp of a replaced party comes from this server time, 19:40.
    clock.setServer(at(19, 40));
    // Builds a target that replaces whatever shownAt reads at the table on the test's own
    // connection at the moment of the call.
    auto replacing = [this](const char* code) {
        SeatingTarget target{QString::fromLatin1(code)};
        target.replace = shownAt(target.tableCode);
        return target;
    };

    // Replaces the single party at T1 with a party from the wait list.
    EXPECT_EQ(seating().SeatListParty(data::PartyList::WaitList, next, replacing("T1")),
              SeatingOutcome::Seated);
    // Replaces only one of the two tables of the combined reservation.
    EXPECT_EQ(seatWalkIn(replacing("T3")), SeatingOutcome::Seated);

    EXPECT_EQ(item(goneRow, "Status").toString(), QStringLiteral("Done"));
    // End Time takes the server's 19:40, not the local 19:30.
    EXPECT_EQ(db::toDateTime(item(goneRow, "End Time")), at(19, 40));
    EXPECT_EQ(db::toDateTime(item(history, "End Time")), at(18, 0));
    EXPECT_EQ(listRow("WaitList", gone, "Status").toString(), QStringLiteral("Done"));
    EXPECT_EQ(item(itemAt("T1"), "Customer Name").toString(), QStringLiteral("Patel"));
    // Only the replaced row is finished. The reservation stays Seated because its lead still sits
    // at T2.
    EXPECT_EQ(item(bigOther, "Status").toString(), QStringLiteral("Done"));
    EXPECT_EQ(listRow("Reservation", big, "Status").toString(), QStringLiteral("Seated"));

    // The last seated table of a combined party replaced: the party is finished.
    const int last = reservation(QStringLiteral("Lane"), 8, at(18, 0));
    db::execute(conn(),
                QStringLiteral("UPDATE \"Reservation\" SET \"Status\" = 'Seated' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), last}});
    // A party at T4 whose row is made its own group below, so it is a group with a single table.
    const int lastRow =
        seated(QStringLiteral("T4"), at(18, 30), 8, {}, 0, QStringLiteral("Reservation"), last);
    // lastRow becomes its own lead, a group of one seated table.
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = :g WHERE \"Number\" = :g"),
                {{QStringLiteral(":g"), lastRow}});
    EXPECT_EQ(seatWalkIn(replacing("T4")), SeatingOutcome::Seated);
    // With the last seated table replaced, nothing of the party is left on the floor, so its
    // reservation is Done as well.
    EXPECT_EQ(item(lastRow, "Status").toString(), QStringLiteral("Done"));
    EXPECT_EQ(listRow("Reservation", last, "Status").toString(), QStringLiteral("Done"));
}

// Seatings based on a picture that is no longer current must write no rows at all.
TEST_P(SeatingTest, DecisionsOnAStalePictureWriteNothing) {
    const int party = waiting(QStringLiteral("Nguyen"), 6, at(19, 0));
    const int other = waiting(QStringLiteral("Patel"), 2, at(19, 5));
    // Another station seats the party at T2 and another party at T1 after this one last looked.
    auto station2 = openAnother();
    // The second station seats the party at T2 and a walk-in at T1, under user code 102.
    Seating(*station2, clock, QStringLiteral("102"), kToday)
        .SeatListParty(data::PartyList::WaitList, party, {QStringLiteral("T2")});
    WalkInParty walkIn;
    Seating(*station2, clock, QStringLiteral("102"), kToday).SeatWalkIn({QStringLiteral("T1")}, walkIn);
    // The row count after the second station's seatings. Every refusal below must leave it
    // unchanged.
    const int items = count(QStringLiteral("DiningTableItem"));

    // The party's list row is already Seated from the other station, so seating it at T3 is
    // refused.
    EXPECT_EQ(seating().SeatListParty(data::PartyList::WaitList, party, {QStringLiteral("T3")}),
              SeatingOutcome::PartySeatedElsewhere);
    SeatingTarget replacing{QStringLiteral("T1")};
    replacing.replace = shownAt(QStringLiteral("T1"));
    // T1's current party is offered for replacement, but the party check still refuses. The Done
    // count below shows nothing was finished.
    EXPECT_EQ(seating().SeatListParty(data::PartyList::WaitList, party, replacing),
              SeatingOutcome::PartySeatedElsewhere);
    // A waiting party sent to T1, where the walk-in now sits, finds the table taken.
    EXPECT_EQ(seating().SeatListParty(data::PartyList::WaitList, other, {QStringLiteral("T1")}),
              SeatingOutcome::TableTaken);
    // Combining the party now at T2 onto the occupied T1 is refused the same way.
    EXPECT_EQ(seating().CombineTable(itemAt("T2"), QStringLiteral("T2"), {QStringLiteral("T1")}),
              SeatingOutcome::TableTaken);

    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), items);
    // No row was finished by any of the refused calls.
    EXPECT_EQ(count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Status\" = 'Done'")), 0);
    EXPECT_EQ(listRow("WaitList", other, "Status").toString(), QStringLiteral("Waiting"));

    // Parties cancelled or finished on another station are not seated.
    const int cancelled = waiting(QStringLiteral("Cole"), 2, at(19, 5));
    const int finished = reservation(QStringLiteral("Ito"), 2, at(19, 0));
    db::execute(*station2,
                QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Cancelled' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), cancelled}});
    // This test creates no other reservation, so the update without a WHERE clause marks just this
    // one Done.
    db::execute(*station2, QStringLiteral("UPDATE \"Reservation\" SET \"Status\" = 'Done'"));
    // Cancelled or Done list rows are not waiting, so neither is seated and both statuses stay as
    // the other station left them.
    EXPECT_EQ(seating().SeatListParty(data::PartyList::WaitList, cancelled, {QStringLiteral("T4")}),
              SeatingOutcome::PartyNotWaiting);
    EXPECT_EQ(seating().SeatListParty(data::PartyList::Reservation, finished, {QStringLiteral("T4")}),
              SeatingOutcome::PartyNotWaiting);
    EXPECT_EQ(listRow("WaitList", cancelled, "Status").toString(), QStringLiteral("Cancelled"));
    EXPECT_EQ(listRow("Reservation", finished, "Status").toString(), QStringLiteral("Done"));

    // The other station moves the party from T2 to T3 first; an order opened at T2 since stays there.
    const int row = itemAt("T2");
    // The second station moves the party from T2 to T3 before this one acts on its older view of
    // T2.
    EXPECT_EQ(Seating(*station2, clock, QStringLiteral("102"), kToday)
                  .MoveParty(row, QStringLiteral("T2"), {QStringLiteral("T3")}),
              SeatingOutcome::Seated);
    // An order opened at T2 after that move, which a later move from T2 must not carry away.
    const int newOrder = order(QStringLiteral("T2"), QStringLiteral("201"));
    // The row is no longer at T2, so both moving and combining it from T2 report the party gone.
    EXPECT_EQ(seating().MoveParty(row, QStringLiteral("T2"), {QStringLiteral("T4")}),
              SeatingOutcome::PartyGone);
    EXPECT_EQ(seating().CombineTable(row, QStringLiteral("T2"), {QStringLiteral("T4")}),
              SeatingOutcome::PartyGone);
    EXPECT_EQ(item(row, "Table Code").toString(), QStringLiteral("T3"));
    EXPECT_EQ(orderTable(newOrder), QStringLiteral("T2"));

    // The party leaves T3 on the other station before this one moves or combines it.
    db::execute(*station2,
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), row}});
    // Once the row is Done, moving or combining it from T3 also reports it gone, and nothing is
    // seated at T4.
    EXPECT_EQ(seating().MoveParty(row, QStringLiteral("T3"), {QStringLiteral("T4")}),
              SeatingOutcome::PartyGone);
    EXPECT_EQ(seating().CombineTable(row, QStringLiteral("T3"), {QStringLiteral("T4")}),
              SeatingOutcome::PartyGone);
    EXPECT_EQ(itemAt("T4"), 0);

    // The table is deleted in the back office before anyone sits down at it.
    db::execute(*station2, QStringLiteral("DELETE FROM \"DiningTable\" WHERE \"Code\" = 'T4'"));
    // The walk-in the second station seated at T1, used as the party to move and combine.
    const int seatedRow = itemAt("T1");
    // Every action aimed at the deleted T4 reports the table gone. No row is created there, and
    // the waiting party stays Waiting.
    EXPECT_EQ(seating().SeatListParty(data::PartyList::WaitList, other, {QStringLiteral("T4")}),
              SeatingOutcome::TableGone);
    EXPECT_EQ(seatWalkIn({QStringLiteral("T4")}), SeatingOutcome::TableGone);
    EXPECT_EQ(seating().MoveParty(seatedRow, QStringLiteral("T1"), {QStringLiteral("T4")}),
              SeatingOutcome::TableGone);
    EXPECT_EQ(seating().CombineTable(seatedRow, QStringLiteral("T1"), {QStringLiteral("T4")}),
              SeatingOutcome::TableGone);
    EXPECT_EQ(count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Table Code\" = 'T4'")), 0);
    EXPECT_EQ(listRow("WaitList", other, "Status").toString(), QStringLiteral("Waiting"));
}

// T1 holds two parties that are not one combined party, as older stations leave a table. A Yes given on a
// picture of both finishes both; one given on a picture of one of them finishes neither.
TEST_P(SeatingTest, AYesFinishesExactlyTheRowsShownAtTheTable) {
    const int miller = seated(QStringLiteral("T1"), at(19, 0), 4, QStringLiteral("Miller"));
    // A picture of T1 taken before the second party is seated there.
    const tables::ShownParty millerAlone = shownAt(QStringLiteral("T1"));
    const int shaw = seated(QStringLiteral("T1"), at(19, 5), 2, QStringLiteral("Shaw"));
    const int moving = seated(QStringLiteral("T2"), at(19, 10), 3, QStringLiteral("Rivera"));
    SeatingTarget target{QStringLiteral("T1")};

    // That picture lacks one of the two rows now seated at T1. It does not match, so the move is
    // refused and nobody is finished.
    target.replace = millerAlone;
    EXPECT_EQ(seating().MoveParty(moving, QStringLiteral("T2"), target), SeatingOutcome::TableTaken);
    EXPECT_EQ(item(miller, "Status").toString(), QStringLiteral("Seated"));
    EXPECT_EQ(item(moving, "Table Code").toString(), QStringLiteral("T2"));

    // A fresh picture lists both rows, so the move finishes both and the moved party sits at T1.
    target.replace = shownAt(QStringLiteral("T1"));
    EXPECT_EQ(seating().MoveParty(moving, QStringLiteral("T2"), target), SeatingOutcome::Seated);
    EXPECT_EQ(item(miller, "Status").toString(), QStringLiteral("Done"));
    EXPECT_EQ(item(shaw, "Status").toString(), QStringLiteral("Done"));
    EXPECT_EQ(item(moving, "Table Code").toString(), QStringLiteral("T1"));
}

// The host agreed to replace the party seen at T1; another station has freed it and seated a party of the
// wait list there since. No seating replaces that party. Once the table is free, the answer seats without
// finishing anyone.
TEST_P(SeatingTest, AnAnswerToReplaceAPartyReplacesThatPartyAlone) {
    // The party whose picture the host agreed to replace.
    seated(QStringLiteral("T1"), at(19, 0), 3, QStringLiteral("Hughes"));
    SeatingTarget agreed{QStringLiteral("T1")};
    agreed.replace = shownAt(agreed.tableCode);
    auto station2 = openAnother();
    // Table actions on the second connection, used to free T1 from there.
    TableActions elsewhere(*station2, clock, kToday);
    // Frees T1 on the other connection, using the row it shows there now.
    ASSERT_EQ(elsewhere.MakeTableAvailable(*elsewhere.PartyRow(shownAt(QStringLiteral("T1")).firstRow())),
              tables::MadeAvailable::Yes);
    const int chen = waiting(QStringLiteral("Chen"), 2, at(19, 0));
    // The second station seats a wait list party at the freed T1.
    ASSERT_EQ(Seating(*station2, clock, QStringLiteral("102"), kToday)
                  .SeatListParty(data::PartyList::WaitList, chen, {QStringLiteral("T1")}),
              SeatingOutcome::Seated);
    const int chenRow = itemAt("T1");
    const int next = waiting(QStringLiteral("Patel"), 2, at(19, 5));
    const int moving = seated(QStringLiteral("T2"), at(19, 0), 2, QStringLiteral("Shaw"));
    // The row count before the three refused actions. It must not change.
    const int items = count(QStringLiteral("DiningTableItem"));

    // All three actions carry the picture of the first party, which no longer sits there, so each
    // is refused and the new party is not finished.
    EXPECT_EQ(seating().SeatListParty(data::PartyList::WaitList, next, agreed), SeatingOutcome::TableTaken);
    EXPECT_EQ(seating().MoveParty(moving, QStringLiteral("T2"), agreed), SeatingOutcome::TableTaken);
    EXPECT_EQ(seatWalkIn(agreed), SeatingOutcome::TableTaken);

    EXPECT_EQ(item(chenRow, "Status").toString(), QStringLiteral("Seated"));
    EXPECT_EQ(listRow("WaitList", chen, "Status").toString(), QStringLiteral("Seated"));
    EXPECT_EQ(listRow("WaitList", next, "Status").toString(), QStringLiteral("Waiting"));
    EXPECT_EQ(item(moving, "Table Code").toString(), QStringLiteral("T2"));
    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), items);

    // The new party is freed on the other connection, so T1 is empty again.
    ASSERT_EQ(elsewhere.MakeTableAvailable(*elsewhere.PartyRow(shownAt(QStringLiteral("T1")).firstRow())),
              tables::MadeAvailable::Yes);
    // The server clock moves only after the freeing, which keeps the two stamps apart. The freed
    // party's end must still read 19:30, not 19:50.
    clock.setServer(at(19, 50));
    // The old answer now seats the next party, because no seated row is left for it to mismatch.
    EXPECT_EQ(seating().SeatListParty(data::PartyList::WaitList, next, agreed), SeatingOutcome::Seated);
    EXPECT_EQ(item(itemAt("T1"), "Customer Name").toString(), QStringLiteral("Patel"));
    EXPECT_EQ(db::toDateTime(item(chenRow, "End Time")), at(19, 30)); // as the other station freed it
}

// Two stations act at the same moment, each on its own connection, round after round
// (OVT_TEST_RACE_ROUNDS sets how many). Whatever the order the engine lets them in, one of the outcomes
// listed comes back to each, and the floor stays whole.
namespace {

using Action = std::function<QString(db::Connection&)>;

// setUp runs before each round. Then one and two run at once on separate connections, and the
// outcome pair written as one|two must be in outcomes.
struct Race {
    // Printed with the failure count when any round goes wrong.
    const char* name;
    std::function<void()> setUp; // the floor before each round, written on the test's own connection
    // Each action returns its outcome as text, so seating outcomes, table results and plain
    // strings can share one list.
    Action one;
    Action two;
    QStringList outcomes; // "one|two"
    // The one outcome allowed when station two ended before station one began, where it differs.
    QString twoFirst = {};
    // What one station changed that must have survived the other, told as the broken rules are.
    std::function<QStringList()> kept = {};
};

// What a station's action returned, and when it began and ended.
struct StationRun {
    QString outcome;
    // Taken after the lag, just before the action starts.
    std::chrono::steady_clock::time_point began;
    // Set after the try block, so it is stamped whether the action returned or threw.
    std::chrono::steady_clock::time_point ended;
};

// Maps each SeatingOutcome to the short text used in the outcome lists. A value outside the switch
// gives an empty string, which no list accepts.
QString outcomeText(SeatingOutcome outcome) {
    switch (outcome) {
    case SeatingOutcome::Seated:
        return QStringLiteral("seated");
    case SeatingOutcome::TableTaken:
        return QStringLiteral("table taken");
    case SeatingOutcome::TableClosed:
        return QStringLiteral("table closed");
    case SeatingOutcome::PartySeatedElsewhere:
        return QStringLiteral("seated elsewhere");
    case SeatingOutcome::PartyNotWaiting:
        return QStringLiteral("not waiting");
    case SeatingOutcome::PartyGone:
        return QStringLiteral("gone");
    case SeatingOutcome::TableGone:
        return QStringLiteral("table gone");
    }
    return {};
}

// PartyBackToList results become done or gone.
QString doneText(bool done) {
    return done ? QStringLiteral("done") : QStringLiteral("gone");
}

// OpenOrders gets its own text. Yes becomes done, and any other value becomes gone.
QString doneText(MadeAvailable made) {
    return made == MadeAvailable::OpenOrders ? QStringLiteral("open orders")
                                             : doneText(made == MadeAvailable::Yes);
}

// Runs the action on a connection of its own once both stations are ready and it has lagged behind the other
// as long as it is told, so that the rounds meet the engine in every order; what it returned, or the kind of
// database error it met.
StationRun runStation(const db::ConnectionSettings& settings, const Action& action, std::latch& start,
                      std::chrono::milliseconds behind) {
    StationRun run;
    try {
        // The connection is opened before the latch, so connecting plays no part in which station
        // reaches the database first.
        db::Connection station(settings);
        // Each thread blocks here until both have arrived.
        start.arrive_and_wait();
        std::this_thread::sleep_for(behind);
        run.began = std::chrono::steady_clock::now();
        run.outcome = action(station);
    } catch (const db::DbError& e) {
        // A Conflict error becomes the outcome conflict, which no race lists as allowed. Any other
        // database error becomes error: with its text.
        run.outcome = e.kind() == db::DbErrorKind::Conflict ? QStringLiteral("conflict")
                                                            : QStringLiteral("error: ") + e.text();
    }
    run.ended = std::chrono::steady_clock::now();
    return run;
}

// Reads OVT_TEST_RACE_ROUNDS. An unset, non-numeric, zero or negative value falls back to six
// rounds.
int raceRounds() {
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("OVT_TEST_RACE_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : 6;
}

} // namespace

// Adds the race machinery on top of SeatingTest: rules the floor must keep, a builder for combined
// parties, the round loop and a Seating maker for any connection.
class SeatingRaceTest : public SeatingTest {
protected:
    // What must hold whatever two stations did: every broken rule, with the rows that break it.
    QStringList brokenRules() {
        // Each rule is a query that returns the offending values. The group rule accepts a row
        // only when some row's Number equals its Table Group and that row's own Table Group is the
        // same; it does not check the lead's status. The last rule flags a group number that only
        // one seated row carries.
        const std::pair<const char*, QString> rules[] = {
            {"two parties seated at one table",
             QStringLiteral("SELECT \"Table Code\" FROM \"DiningTableItem\" WHERE \"Status\" = 'Seated'\n"
                            "GROUP BY \"Table Code\" HAVING COUNT(*) > 1")},
            {"a party both waiting and seated",
             partiesOnListAnd(QStringLiteral("'Waiting', 'Not Yet Arrived'"))},
            {"a seated group row without its lead",
             QStringLiteral("SELECT d.\"Number\" FROM \"DiningTableItem\" d\n"
                            "WHERE d.\"Status\" = 'Seated' AND d.\"Table Group\" <> 0\n"
                            "  AND NOT EXISTS (SELECT 1 FROM \"DiningTableItem\" l\n"
                            "                  WHERE l.\"Number\" = d.\"Table Group\"\n"
                            "                    AND l.\"Table Group\" = d.\"Table Group\")")},
            {"a seated row of a finished party", partiesOnListAnd(QStringLiteral("'Done', 'Cancelled'"))},
            {"a party seated at a closed table",
             QStringLiteral("SELECT d.\"Number\" FROM \"DiningTableItem\" d, \"DiningTable\" t\n"
                            "WHERE d.\"Status\" = 'Seated' AND t.\"Code\" = d.\"Table Code\"\n"
                            "  AND NOT t.\"Available\"")},
            {"a party at one table marked as combined",
             QStringLiteral("SELECT \"Table Group\" FROM \"DiningTableItem\"\n"
                            "WHERE \"Status\" = 'Seated' AND \"Table Group\" <> 0\n"
                            "GROUP BY \"Table Group\" HAVING COUNT(*) = 1")},
        };
        // Each rule that returns rows adds one line, with the rule's name and its offending values
        // joined by commas.
        QStringList broken;
        for (const auto& [rule, sql] : rules) {
            db::Query q(conn(), sql);
            q.exec();
            QStringList rows;
            while (q.next())
                rows << q.value(0).toString();
            if (!rows.isEmpty())
                broken << QString::fromLatin1(rule) + QStringLiteral(": ") + rows.join(QStringLiteral(", "));
        }
        return broken;
    }

    // A party of the wait list sitting at the tables given; the first one's row leads.
    std::vector<int> combinedParty(int party, const std::vector<const char*>& codes) {
        db::execute(conn(),
                    QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated' WHERE \"Number\" = :n"),
                    {{QStringLiteral(":n"), party}});
        std::vector<int> rows;
        // The first row is seated with group 0 because its own Number does not exist yet. Later
        // rows take the first row's Number as their group.
        for (const char* code : codes)
            rows.push_back(seated(QString::fromLatin1(code), at(19, 0), 6, QStringLiteral("Shaw"),
                                  rows.empty() ? 0 : rows.front(), QStringLiteral("Wait"), party));
        // Only after that can the lead be made its own group, which the group rule in brokenRules
        // requires.
        db::execute(conn(),
                    QStringLiteral(
                        "UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\" WHERE \"Number\" = :n"),
                    {{QStringLiteral(":n"), rows.front()}});
        return rows;
    }

    // Repeats the race for the configured number of rounds and fails once at the end, listing
    // every distinct wrong result.
    void run(const Race& race) {
        const int rounds = raceRounds();
        int broken = 0;
        QStringList seen;
        for (int round = 0; round < rounds; ++round) {
            // The party tables are emptied each round. DiningTable and its Available flags are
            // not, so races that close tables reopen them in their setUp.
            for (const char* table : {"DiningTableItem", "WaitList", "Reservation", "Order"})
                db::execute(conn(), QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromLatin1(table)));
            race.setUp();
            // Releases both threads together, once both have their connections.
            std::latch start(2);
            StationRun one;
            StationRun two;
            // Which station lags, and by how many milliseconds (0 to 3), changes from round to round.
            const std::chrono::milliseconds lag((round + 1) / 2 % 4);
            const std::chrono::milliseconds none(0);
            // Odd rounds delay station one and even rounds delay station two, so in round 0
            // neither is delayed.
            std::thread first([&] { one = runStation(settings(), race.one, start, round % 2 ? lag : none); });
            std::thread second(
                [&] { two = runStation(settings(), race.two, start, round % 2 ? none : lag); });
            first.join();
            second.join();
            const QString outcome = one.outcome + QLatin1Char('|') + two.outcome;
            QStringList allowed = race.outcomes;
            // If station two finished before station one began, the two actions did not overlap.
            // Then only twoFirst is accepted, when the race gives one.
            if (two.ended < one.began && !race.twoFirst.isEmpty())
                allowed = {race.twoFirst};
            // The floor rules and the race's own kept check both add to the list of breaks.
            QStringList rules = brokenRules();
            if (race.kept)
                rules << race.kept();
            // A wrong round is counted once. Each distinct combination of outcome and broken rules
            // is reported only once.
            if (!allowed.contains(outcome) || !rules.isEmpty()) {
                ++broken;
                const QString wrong = outcome + QLatin1Char(' ') + rules.join(QLatin1Char(';'));
                if (!seen.contains(wrong))
                    seen << wrong;
            }
        }
        EXPECT_EQ(broken, 0) << race.name << ": " << broken << " of " << rounds
                             << " rounds went wrong: " << seen.join(QStringLiteral(" / ")).toStdString();
    }

    // A Seating on the given connection for the given user code and today's business day.
    Seating station(db::Connection& c, const char* user) {
        return Seating(c, clock, QString::fromLatin1(user), kToday);
    }

private:
    // Seated rows whose list row, found by Source List and Source Number, has one of the given
    // statuses. It covers both the wait list and the reservations. The statuses are pasted as
    // quoted SQL literals into both IN clauses.
    QString partiesOnListAnd(const QString& statuses) {
        return QStringLiteral("SELECT d.\"Number\" FROM \"DiningTableItem\" d, \"WaitList\" w\n"
                              "WHERE d.\"Status\" = 'Seated' AND d.\"Source List\" = 'Wait'\n"
                              "  AND w.\"Number\" = d.\"Source Number\" AND w.\"Status\" IN (%1)\n"
                              "UNION ALL\n"
                              "SELECT d.\"Number\" FROM \"DiningTableItem\" d, \"Reservation\" r\n"
                              "WHERE d.\"Status\" = 'Seated' AND d.\"Source List\" = 'Reservation'\n"
                              "  AND r.\"Number\" = d.\"Source Number\" AND r.\"Status\" IN (%1)")
            .arg(statuses);
    }
};

TEST_P(SeatingRaceTest, TwoStationsAtOnceLeaveTheFloorWhole) {
    int party = 0;
    int other = 0;
    std::vector<int> group;
    // Assigns party, which the actions read later by reference or by pointer.
    auto waitingParty = [&] { party = waiting(QStringLiteral("Rivera"), 2, at(19, 0)); };
    // Enters a walk-in at T1 through the party information entry. The new row is saved against
    // itself as both the read row and the edited row.
    auto walkIn = [this](const char* user) {
        return [this, user](db::Connection& c) {
            PartyInformation entry(c, clock, QString::fromLatin1(user));
            data::PartyInformationRow row = entry.NewParty(QStringLiteral("T1"));
            row.customerName = QStringLiteral("Walk-in");
            return outcomeText(entry.Save(row, row));
        };
    };
    // Takes a pointer to the party number because setUp assigns it only after the lambdas are
    // built. The number is read when the round runs.
    auto seatParty = [&](const char* table, int* which) {
        return [this, table, which](db::Connection& c) {
            return outcomeText(station(c, "102").SeatListParty(data::PartyList::WaitList, *which,
                                                               {QString::fromLatin1(table)}));
        };
    };
    // Reads group by reference, so each round combines the lead built by that round's setUp onto
    // T3.
    auto combine = [&](db::Connection& c) {
        return outcomeText(
            station(c, "101").CombineTable(group.front(), QStringLiteral("T1"), {QStringLiteral("T3")}));
    };
    // Filled in by each seatedGroup setUp and read by the actions, so each round acts on the rows
    // of that round.
    std::vector<data::PartyRow> rows; // the group's rows as the stations saw them when they tapped
    // Builds a setUp that seats a fresh wait list party at the given tables. It records each row
    // as TableActions reads it, the way a dialog would hold it.
    auto seatedGroup = [&](std::initializer_list<const char*> tables) {
        return [&, codes = std::vector<const char*>(tables)] {
            waitingParty();
            group = combinedParty(party, codes);
            rows.clear();
            for (int number : group)
                rows.push_back(*TableActions(conn(), clock, kToday).PartyRow(number));
        };
    };
    const Race races[] = {
        {"the same party at two tables",
         waitingParty,
         seatParty("T1", &party),
         seatParty("T2", &party),
         {QStringLiteral("seated|seated elsewhere"), QStringLiteral("seated elsewhere|seated")}},
        {"two parties at one table",
         [&] {
             // Two separate waiting parties compete for the same table, T3.
             waitingParty();
             other = waiting(QStringLiteral("Patel"), 2, at(19, 0));
         },
         seatParty("T3", &party),
         seatParty("T3", &other),
         {QStringLiteral("seated|table taken"), QStringLiteral("table taken|seated")}},
        {"entry vs entry",
         [] {},
         walkIn("101"),
         walkIn("102"),
         {QStringLiteral("seated|table taken"), QStringLiteral("table taken|seated")}},
        {"entry vs list seating",
         waitingParty,
         walkIn("101"),
         seatParty("T1", &party),
         {QStringLiteral("seated|table taken"), QStringLiteral("table taken|seated")}},
        {"combine vs back to list",
         seatedGroup({"T1", "T2"}),
         combine,
         [&](db::Connection& c) {
             // Sends the group's second row back from T2. It reports done in either order, and
             // combine either lands first or finds the party gone.
             return doneText(station(c, "102").PartyBackToList(data::PartyList::WaitList, group[1],
                                                               QStringLiteral("T2")));
         },
         {QStringLiteral("seated|done"), QStringLiteral("gone|done")}},
        {"combine vs make group available",
         seatedGroup({"T1", "T2"}),
         combine,
         [&](db::Connection& c) {
             // Frees the whole group through the lead's row as read in setUp.
             return doneText(TableActions(c, clock, kToday).MakeGroupAvailable(rows[0]));
         },
         {QStringLiteral("seated|done"), QStringLiteral("gone|done")}},
        {"free vs free in one group",
         seatedGroup({"T1", "T2", "T3"}),
         [&](db::Connection& c) {
             // The two stations free two different tables of one three-table group, and both must
             // report done.
             return doneText(TableActions(c, clock, kToday).MakeTableAvailable(rows[0]));
         },
         [&](db::Connection& c) {
             return doneText(TableActions(c, clock, kToday).MakeTableAvailable(rows[1]));
         },
         {QStringLiteral("done|done")}},
        {"cancel vs seat",
         waitingParty,
         [&](db::Connection& c) {
             // The wait list's cancel: only a party still waiting.
             return db::execute(c,
                                QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Cancelled'\n"
                                               "WHERE \"Number\" = :n AND \"Status\" = 'Waiting'"),
                                {{QStringLiteral(":n"), party}}) == 1
                        ? QStringLiteral("cancelled")
                        : QStringLiteral("refused");
         },
         seatParty("T1", &party),
         {QStringLiteral("cancelled|not waiting"), QStringLiteral("refused|seated")}},
    };
    // Every race runs the full number of rounds and is reported under its own name.
    for (const Race& race : races)
        run(race);
}

// Whichever of its rows a station locks a combined party by, no other station changes any of its tables
// until that station is done.
TEST_P(SeatingRaceTest, ThePartyLockHoldsEveryRowOfTheGroup) {
    if (engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    // A six-seat wait list party combined over T1, T2 and T3.
    const std::vector<int> rows =
        combinedParty(waiting(QStringLiteral("Shaw"), 6, at(19, 0)), {"T1", "T2", "T3"});
    auto station2 = openAnother();
    // The PostgreSQL setting lock_timeout makes each blocked update on the second connection fail
    // after 200 ms instead of waiting.
    db::execute(*station2, QStringLiteral("SET lock_timeout = '200ms'"));
    // The transaction stays open to the end of the test, so the lock taken next is held through
    // every attempt below.
    db::Transaction holding(conn());
    // The lock is taken through the middle row, not the lead.
    ASSERT_TRUE(data::TableItems(conn()).lockParty(rows[1]));
    // Each of the three rows, lead included, must refuse the update with a Locked error. An update
    // that goes through fails the test.
    for (int row : rows) {
        try {
            db::execute(*station2,
                        QStringLiteral("UPDATE \"DiningTableItem\" SET \"Note\" = 'x' WHERE \"Number\" = :n"),
                        {{QStringLiteral(":n"), row}});
            ADD_FAILURE() << "row " << row << " was changed while the party was locked";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.kind(), db::DbErrorKind::Locked) << row << ": " << e.text().toStdString();
        }
    }
}

// The table actions, a move, combining and the party information act on the party as their dialog read it at
// T1, while another station moves it to T2 or frees it.
TEST_P(SeatingRaceTest, StaleTableActionsLeaveAPartyChangedElsewhereAlone) {
    std::vector<int> rows;
    data::PartyRow read;                 // the party's row at T1 as the dialog read it
    data::PartyInformationRow entryRead; // and as the party information read it
    data::PartyInformationRow entry;     // with a new name typed
    auto seatedAt = [&](std::initializer_list<const char*> tables) {
        return [&, codes = std::vector<const char*>(tables)] {
            rows = combinedParty(waiting(QStringLiteral("Rivera"), 2, at(19, 0)), codes);
            // A single-table party must not keep a group number, or brokenRules would flag a group
            // with only one seated row.
            if (codes.size() == 1)
                db::execute(conn(), QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = 0"));
            // The rows as the table dialog and the party information read them before the round.
            read = *TableActions(conn(), clock, kToday).PartyRow(rows.front());
            entryRead = *PartyInformation(conn(), clock, QStringLiteral("101")).Party(rows.front());
            entry = entryRead;
            entry.customerName = QStringLiteral("Rivera family");
        };
    };
    auto actions = [&](db::Connection& c) { return TableActions(c, clock, kToday); };
    // Saves the typed name against the row read in setUp. A change made since then should make it
    // report gone.
    const Action saveEntry = [&](db::Connection& c) {
        return outcomeText(PartyInformation(c, clock, QStringLiteral("101")).Save(entryRead, entry));
    };
    // Moves the party's row from T1 to T2 on station 102.
    const Action moveToT2 = [&](db::Connection& c) {
        return outcomeText(
            station(c, "102").MoveParty(read.number, QStringLiteral("T1"), {QStringLiteral("T2")}));
    };
    // Frees T1 through the row the dialog read.
    const Action freeT1 = [&](db::Connection& c) { return doneText(actions(c).MakeTableAvailable(read)); };
    // Either the first action wins and the move finds the party gone, or the move wins and the
    // first action finds it gone.
    const QStringList freedOrMoved{QStringLiteral("done|gone"), QStringLiteral("gone|seated")};
    const Race races[] = {
        {"free vs move", seatedAt({"T1"}), freeT1, moveToT2, freedOrMoved},
        {"free the whole group vs move its lead", seatedAt({"T1", "T3"}),
         [&](db::Connection& c) { return doneText(actions(c).MakeGroupAvailable(read)); }, moveToT2,
         freedOrMoved},
        {"back to the list vs move", seatedAt({"T1"}),
         [&](db::Connection& c) {
             // Sends the party at T1 back to the wait list by the row number the dialog read.
             return doneText(station(c, "101").PartyBackToList(data::PartyList::WaitList, read.number,
                                                               QStringLiteral("T1")));
         },
         moveToT2, freedOrMoved},
        {"combine vs move",
         seatedAt({"T1"}),
         [&](db::Connection& c) {
             // If combine goes first, the lead stays at T1 and the move still finds it, so
             // seated|seated is allowed. If the move ended before the combine began, only
             // gone|seated is.
             return outcomeText(
                 station(c, "101").CombineTable(read.number, QStringLiteral("T1"), {QStringLiteral("T3")}));
         },
         moveToT2,
         {QStringLiteral("seated|seated"), QStringLiteral("gone|seated")},
         QStringLiteral("gone|seated")},
        {"party information vs free",
         seatedAt({"T1"}),
         saveEntry,
         freeT1,
         {QStringLiteral("seated|done"), QStringLiteral("gone|done")},
         QStringLiteral("gone|done")},
        {"party information vs party information",
         seatedAt({"T1"}),
         saveEntry,
         [&](db::Connection& c) {
             // The second entry changes the party size from the same read. Only one of the two
             // saves can still match the row, and when that entry finished first the name entry
             // must report gone.
             data::PartyInformationRow larger = entryRead;
             larger.partySize = 4;
             return outcomeText(PartyInformation(c, clock, QStringLiteral("102")).Save(entryRead, larger));
         },
         {QStringLiteral("seated|gone"), QStringLiteral("gone|seated")},
         QStringLiteral("gone|seated")},
    };
    for (const Race& race : races)
        run(race);
}

// Another station moves the party at T1 on to a table of no station while a seating that replaces the party,
// or the closing of T1's station, waits for the party's row: the party is not finished where it sits now.
TEST_P(SeatingRaceTest, APartyMovedOnWhileItsRowIsAwaitedIsNotFinishedAtItsNewTable) {
    if (engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    // ASIDE is created with station 0, so the four tables Front closes do not include it.
    table(QStringLiteral("ASIDE"), 0);
    int row = 0;
    const struct {
        const char* name;
        testsupport::WaitingSession::Action action;
        QString outcome;
    } cases[] = {
        {"a seating that replaces it",
         [&](db::Connection& c) {
             SeatingTarget replacing{QStringLiteral("T1")};
             // The replace picture names only the party's row, with 0 as its second value.
             replacing.replace = {{{row, 0}}};
             WalkInParty walkIn;
             return outcomeText(station(c, "102").SeatWalkIn(replacing, walkIn));
         },
         QStringLiteral("seated")},
        {"closing its station",
         [this](db::Connection& c) {
             // Reports how many of Front's tables the closing changed.
             return QStringLiteral("%1 closed")
                 .arg(OpenOrCloseStationTables(c, clock, kToday, front, false).changed);
         },
         QStringLiteral("4 closed")},
    };
    // A third connection, used to check that the waiting session is blocked on a lock.
    auto observer = openAnother();
    for (const auto& c : cases) {
        // Each case starts from an empty floor with every table open.
        db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTableItem\""));
        db::execute(conn(), QStringLiteral("UPDATE \"DiningTable\" SET \"Available\" = :t"),
                    {{QStringLiteral(":t"), true}});
        const int listed = waiting(QStringLiteral("Rivera"), 2, at(19, 0));
        db::execute(conn(),
                    QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated' WHERE \"Number\" = :n"),
                    {{QStringLiteral(":n"), listed}});
        // The party sits at T1 for a wait list row marked Seated.
        row = seated(QStringLiteral("T1"), at(19, 0), 2, QStringLiteral("Rivera"), 0, QStringLiteral("Wait"),
                     listed);
        // The move runs inside a transaction left open, so its locks are held while the other
        // session starts.
        db::Transaction moving(conn());
        ASSERT_EQ(seating().MoveParty(row, QStringLiteral("T1"), {QStringLiteral("ASIDE")}),
                  SeatingOutcome::Seated);
        // Runs the case's action on its own connection. That action must block behind the open
        // move.
        testsupport::WaitingSession other(settings(), c.action);
        EXPECT_TRUE(other.waitsForALock(*observer)) << c.name;
        // Committing lets the blocked action go on. It must then see the party at ASIDE and leave
        // it seated there.
        moving.commit();
        EXPECT_EQ(other.outcome(), c.outcome) << c.name;
        EXPECT_EQ(item(row, "Status").toString(), QStringLiteral("Seated")) << c.name;
        EXPECT_EQ(item(row, "Table Code").toString(), QStringLiteral("ASIDE")) << c.name;
        EXPECT_EQ(listRow("WaitList", listed, "Status").toString(), QStringLiteral("Seated")) << c.name;
    }
}

// Closing a table, a station's tables or a held table on a refresh, while another station seats a party
// there.
TEST_P(SeatingRaceTest, NoPartyIsSeatedAtATableClosedAtTheSameMoment) {
    int party = 0;
    // Reopens every table, because run() does not reset DiningTable between rounds.
    auto openTables = [this] {
        db::execute(conn(), QStringLiteral("UPDATE \"DiningTable\" SET \"Available\" = :t"),
                    {{QStringLiteral(":t"), true}});
    };
    // Seats a walk-in at the given target on station 102.
    auto walkIn = [this](const SeatingTarget& target) {
        return [this, target](db::Connection& c) {
            WalkInParty walkIn;
            return outcomeText(station(c, "102").SeatWalkIn(target, walkIn));
        };
    };
    // The target that seats at T1 while removing the hold that has already begun there.
    SeatingTarget held{QStringLiteral("T1")};
    held.deletePastHolds = true;
    const Race races[] = {
        {"close the table vs walk-in",
         openTables,
         [this](db::Connection& c) {
             // Closes T1 and reports refused when the close is declined.
             return CloseDiningTable(c, clock, QStringLiteral("T1")) ? QStringLiteral("closed")
                                                                     : QStringLiteral("refused");
         },
         walkIn({QStringLiteral("T1")}),
         {QStringLiteral("closed|table closed"), QStringLiteral("refused|seated")}},
        {"close the station vs list seating",
         [&] {
             openTables();
             party = waiting(QStringLiteral("Rivera"), 2, at(19, 0));
         },
         [this](db::Connection& c) {
             // Closes Front's tables. Both allowed outcomes report four changed tables.
             const StationTablesCount closed = OpenOrCloseStationTables(c, clock, kToday, front, false);
             return QStringLiteral("closed %1").arg(closed.changed);
         },
         [&](db::Connection& c) {
             return outcomeText(
                 station(c, "102").SeatListParty(data::PartyList::WaitList, party, {QStringLiteral("T1")}));
         },
         {QStringLiteral("closed 4|table closed"), QStringLiteral("closed 4|seated")}},
        {"a refresh closes the held table vs seating there",
         [&] {
             // Each round reopens the tables and puts a 19:00 hold on T1, which is already past at
             // the local 19:30.
             openTables();
             hold(QStringLiteral("T1"), at(19, 0));
         },
         [this](db::Connection& c) {
             // The refresh's closing of held tables ignores the result and always reports done, so
             // done|seated is the only pair allowed.
             TableStates(c, clock, kToday).CloseHeldTables({QStringLiteral("T1")});
             return QStringLiteral("done");
         },
         walkIn(held),
         {QStringLiteral("done|seated")}},
    };
    // Each race also has to keep the rule against parties at closed tables.
    for (const Race& race : races)
        run(race);
}

// Two entries write back the rows they read while another station changes the same row.
TEST_P(SeatingRaceTest, AnEntryWritesNothingOverAChangeMadeElsewhere) {
    int booked = 0;
    data::ReservationRow reservationRead;
    int party = 0;
    data::WaitListRow partyRead;
    const QDateTime movedTo = at(21, 0);
    const Race races[] = {
        {"reservation entry vs move",
         [&] {
             // A reservation with no check-in, read back as the entry dialog would hold it.
             booked = reservation(QStringLiteral("Ito"), 2, {});
             reservationRead = *data::Reservations(conn()).find(booked);
         },
         [&](db::Connection& c) {
             // The entry renames the reservation, writing against the row it read.
             data::ReservationRow edited = reservationRead;
             edited.customerName = QStringLiteral("Ito family");
             return data::Reservations(c).update(reservationRead, edited) == data::ReservationWrite::Written
                        ? QStringLiteral("written")
                        : QStringLiteral("changed");
         },
         [&](db::Connection& c) {
             // The move always has to succeed. twoFirst is left empty, so the outcome list applies
             // in every order.
             return data::Reservations(c).move(reservationRead, movedTo) == data::ReservationWrite::Written
                        ? QStringLiteral("moved")
                        : QStringLiteral("changed");
         },
         {QStringLiteral("written|moved"), QStringLiteral("changed|moved")},
         {},
         [&] {
             // The move's new start time must still be on the row after the round, so the entry
             // never wrote over it.
             return db::toDateTime(listRow("Reservation", booked, "Start Time")) == movedTo
                        ? QStringList()
                        : QStringList{QStringLiteral("the move of the reservation was lost")};
         }},
        {"wait entry vs wait entry",
         [&] {
             // A waiting party, read once as both entries hold it.
             party = waiting(QStringLiteral("Cole"), 2, at(19, 0));
             partyRead = *data::WaitList(conn(), clock).find(party);
         },
         [&](db::Connection& c) {
             data::WaitListRow edited = partyRead;
             edited.customerName = QStringLiteral("Cole family");
             // The first entry changes only the name.
             return data::WaitList(c, clock).update(partyRead, edited) ? QStringLiteral("written")
                                                                       : QStringLiteral("changed");
         },
         [&](db::Connection& c) {
             data::WaitListRow edited = partyRead;
             edited.partySize = 5;
             // The second entry changes only the size from the same read, so only one of the two
             // writes goes through.
             return data::WaitList(c, clock).update(partyRead, edited) ? QStringLiteral("written")
                                                                       : QStringLiteral("changed");
         },
         {QStringLiteral("written|changed"), QStringLiteral("changed|written")}},
    };
    for (const Race& race : races)
        run(race);
}

// Two stations apply templates that list the same tables in opposite orders.
TEST_P(SeatingRaceTest, TwoTemplatesAppliedAtOnceBothGoThrough) {
    const char* const codes[] = {"T1", "T2", "T3", "T4"};
    // Adds one table-to-station line to a named template.
    auto templateRow = [this](const char* name, const char* code, int stationNumber) {
        db::insertRow(conn(), QStringLiteral("StationTemplate"),
                      {{QStringLiteral("Name"), QString::fromLatin1(name)},
                       {QStringLiteral("Table Code"), QString::fromLatin1(code)},
                       {QStringLiteral("Server Station"), stationNumber}});
    };
    // LoadStationTemplate's result is not checked, so a database error surfaces only through
    // runStation's outcome text.
    auto apply = [](const char* name) {
        return [name](db::Connection& c) {
            LoadStationTemplate(c, QString::fromLatin1(name));
            return QStringLiteral("applied");
        };
    };
    run({"template vs template",
         [&] {
             // run() does not clear StationTemplate, so each round clears it and rebuilds both
             // templates from scratch.
             db::execute(conn(), QStringLiteral("DELETE FROM \"StationTemplate\""));
             // Every table starts with station 0, so a table that neither load reaches would break
             // the check below.
             db::execute(conn(), QStringLiteral("UPDATE \"DiningTable\" SET \"Server Station\" = 0"));
             for (const char* code : codes)
                 templateRow("Lunch", code, 1);
             // Walks the codes from T4 back to T1 for the Dinner template at station 2.
             for (auto code = std::rbegin(codes); code != std::rend(codes); ++code)
                 templateRow("Dinner", *code, 2);
         },
         apply("Lunch"),
         apply("Dinner"),
         {QStringLiteral("applied|applied")},
         {},
         [this] {
             // The template applied last holds every table.
             return value(QStringLiteral("SELECT COUNT(DISTINCT \"Server Station\") FROM \"DiningTable\""))
                                .toInt() == 1
                        ? QStringList()
                        : QStringList{QStringLiteral("the tables follow neither template whole")};
         }});
}

// Runs the race suite once for each engine that OVT_INSTANTIATE_ENGINES expands to.
OVT_INSTANTIATE_ENGINES(SeatingRaceTest);

// Runs the single-station suite once for each engine that the same macro expands to.
OVT_INSTANTIATE_ENGINES(SeatingTest);
