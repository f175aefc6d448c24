/*
 * Tests for opening and closing every table of one server station, run once for each database
 * engine. The fixture builds one room with a "Front" station holding F1 to F4 and a "Back" station
 * holding B1. Each test seeds orders, seated parties, list rows or holds, calls
 * OpenOrCloseStationTables through run(), and checks the returned changed, unpaid and skipped
 * counts. It also checks the message StationTablesMessage builds from those counts and the table
 * and row states left behind. The conflict tests make a second session write the same rows and
 * check that only the contested table is skipped.
 */
#include "stations/StationTables.h"
#include "data/DiningRoom.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"
#include "support/FloorPlanFixture.h"
#include "support/InjectedConflict.h"
#include "support/QtPrinters.h"
#include "support/WaitingSession.h"

using namespace stations;
using namespace floorplantest;

// Four tables in the "Front" station, one in the "Back" station.
class StationTablesTest : public FloorPlanTest {
protected:
    // Returns before seeding when the base fixture has skipped this engine, so no rows are written
    // to a database that is not in use.
    void SetUp() override {
        FloorPlanTest::SetUp();
        if (IsSkipped())
            return;
        room(1, QStringLiteral("Main"), 0);
        // station() returns the station number, which table() and run() then take.
        front = station(QStringLiteral("Front"), QStringLiteral("201"), QStringLiteral("Marc"), 0x336699);
        back = station(QStringLiteral("Back"), QStringLiteral("202"), QStringLiteral("Sofia"), 0x996633);
        for (const char* code : {"F1", "F2", "F3", "F4"})
            table(QString::fromLatin1(code), front);
        table(QStringLiteral("B1"), back);
    }

    // Uses the fixture's clock and kToday, so each test sets the clock before calling to control
    // the end times written. Passing open as true opens the station's tables, and false closes
    // them.
    StationTablesCount run(int stationNumber, bool open) {
        return OpenOrCloseStationTables(conn(), clock, kToday, stationNumber, open);
    }
    // Reads the Status column of the DiningTableItem row with this Number. The holds test treats
    // an empty result as a removed row.
    QString itemStatus(int number) {
        return columnOf(QStringLiteral("DiningTableItem"), QStringLiteral("Status"), QStringLiteral("Number"),
                        number)
            .toString();
    }

    int front = 0;
    int back = 0;
};

// Of Front's four tables, only F2 has an order that is both open and of today. F3's order is from
// yesterday and F4's is closed. So F2 is counted as unpaid and stays available, while the other
// three close: changed 3, unpaid 1. B1 is in another station, so its order does not touch the
// counts.
TEST_P(StationTablesTest, ClosingSkipsTablesWithAnOpenOrderOfTheBusinessDay) {
    order(QStringLiteral("F2"), QStringLiteral("201"));
    order(QStringLiteral("F3"), QStringLiteral("201"), kToday.addDays(-1)); // yesterday's does not count
    order(QStringLiteral("F4"), QStringLiteral("201"), kToday, QStringLiteral("Closed"));
    order(QStringLiteral("B1"), QStringLiteral("202")); // another station's table

    const StationTablesCount count = run(front, false);
    EXPECT_EQ(count.changed, 3);
    EXPECT_EQ(count.unpaid, 1);
    EXPECT_EQ(StationTablesMessage(count, false),
              QStringLiteral("3 tables were closed.\n1 tables with unpaid tickets could not be closed."));
    EXPECT_FALSE(available("F1"));
    EXPECT_TRUE(available("F2"));
    EXPECT_FALSE(available("F3"));
    EXPECT_FALSE(available("F4"));
    EXPECT_TRUE(available("B1"));
}

// Every table starts unavailable, so opening visibly flips Front's tables back. Both list rows are
// first set to Seated so the test can see them become Done.
TEST_P(StationTablesTest, OpeningFinishesTheSeatedPartiesAndTheirListRows) {
    db::execute(conn(), QStringLiteral("UPDATE \"DiningTable\" SET \"Available\" = :no"),
                {{QStringLiteral(":no"), false}});
    const int waiter = waiting(QStringLiteral("O'Brien"), 2, at(19, 0));
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated'"));
    const int booked = reservation(QStringLiteral("Nguyen"), 4, at(18, 50));
    db::execute(conn(), QStringLiteral("UPDATE \"Reservation\" SET \"Status\" = 'Seated'"));
    // The last two arguments link the party to the WaitList row it came from. The Reservation
    // party below is linked the same way.
    const int fromWaitList =
        seated(QStringLiteral("F1"), at(19, 5), 2, {}, 0, QStringLiteral("Wait"), waiter);
    const int fromBook =
        seated(QStringLiteral("F2"), at(19, 0), 4, {}, 0, QStringLiteral("Reservation"), booked);
    const int walkIn = seated(QStringLiteral("F3"), at(19, 10), 3);
    const int elsewhere = seated(QStringLiteral("B1"), at(19, 10), 2);
    // The clock moves past every seat time, so 20:15 is the End Time each finished party should
    // get.
    clock.set(at(20, 15));

    const StationTablesCount count = run(front, true);
    EXPECT_EQ(StationTablesMessage(count, true), QStringLiteral("4 tables were opened."));
    for (const char* code : {"F1", "F2", "F3", "F4"})
        EXPECT_TRUE(available(code)) << code;
    EXPECT_FALSE(available("B1"));
    // All three Front parties end at 20:15, whatever list they came from. The B1 party belongs to
    // Back and is expected to stay Seated.
    for (int row : {fromWaitList, fromBook, walkIn}) {
        EXPECT_EQ(itemStatus(row), QStringLiteral("Done"));
        EXPECT_EQ(db::toDateTime(columnOf(QStringLiteral("DiningTableItem"), QStringLiteral("End Time"),
                                          QStringLiteral("Number"), row)),
                  at(20, 15));
    }
    EXPECT_EQ(itemStatus(elsewhere), QStringLiteral("Seated"));
    EXPECT_EQ(listStatus("WaitList", waiter), QStringLiteral("Done"));
    EXPECT_EQ(listStatus("Reservation", booked), QStringLiteral("Done"));
}

// A combined party keeps its tables outside the station, as making one of its tables available leaves it.
TEST_P(StationTablesTest, ACombinedPartyStaysAtItsTablesOutsideTheStation) {
    // The party of eight starts at F1 from the wait list. Its B1 row is added after the UPDATE so
    // that only the lead row is grouped by that statement.
    const int waiter = waiting(QStringLiteral("Patel"), 8, at(19, 0));
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated'"));
    const int lead = seated(QStringLiteral("F1"), at(19, 5), 8, {}, 0, QStringLiteral("Wait"), waiter);
    db::execute(conn(), QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = :g"),
                {{QStringLiteral(":g"), lead}});
    // The B1 row joins the lead's group through the fifth argument.
    const int other = seated(QStringLiteral("B1"), at(19, 5), 8, {}, lead, QStringLiteral("Wait"), waiter);

    // All four Front tables close: changed 4. The lead row at F1 ends, but the grouped B1 row
    // stays Seated, so the wait list row also stays Seated.
    EXPECT_EQ(run(front, false).changed, 4);
    EXPECT_EQ(itemStatus(lead), QStringLiteral("Done"));
    EXPECT_EQ(itemStatus(other), QStringLiteral("Seated"));
    EXPECT_EQ(listStatus("WaitList", waiter), QStringLiteral("Seated"));
}

// Holds starting at 19:29 or earlier count as begun and are removed on every table: this
// station's, the unpaid F2, another station's, and the station-less NONE. Holds from 20:00 on are
// kept. NONE has station 0, so it is not among the three closed tables.
TEST_P(StationTablesTest, BegunHoldsGoOnEveryTableAndLaterOnesStay) {
    order(QStringLiteral("F2"), QStringLiteral("201")); // the table stays open but loses its begun hold
    table(QStringLiteral("NONE"), 0);
    const int begunHere = hold(QStringLiteral("F1"), at(19, 0));
    const int begunUnpaid = hold(QStringLiteral("F2"), at(19, 0));
    const int begunElsewhere = hold(QStringLiteral("B1"), at(18, 0));
    const int begunNoStation = hold(QStringLiteral("NONE"), at(19, 29));
    const int later = hold(QStringLiteral("F3"), at(21, 0));
    const int laterElsewhere = hold(QStringLiteral("B1"), at(20, 0));

    const StationTablesCount count = run(front, false);
    EXPECT_EQ(count.changed, 3);
    EXPECT_EQ(count.unpaid, 1);
    for (int gone : {begunHere, begunUnpaid, begunElsewhere, begunNoStation})
        EXPECT_EQ(itemStatus(gone), QString()) << gone;
    for (int kept : {later, laterElsewhere})
        EXPECT_EQ(itemStatus(kept), QStringLiteral("Hold")) << kept;
}

// The station is given an empty phone and name and has no tables. Opening and closing both report
// 0 without failing.
TEST_P(StationTablesTest, AStationWithoutTablesReportsNoneChanged) {
    const int empty = station(QStringLiteral("Empty"), {}, {}, 0);
    EXPECT_EQ(StationTablesMessage(run(empty, true), true), QStringLiteral("0 tables were opened."));
    EXPECT_EQ(StationTablesMessage(run(empty, false), false), QStringLiteral("0 tables were closed."));
}

// Another station writing the same rows at the same moment costs only that table: it is left as it was,
// counted, and the other tables close.
TEST_P(StationTablesTest, ATableInAConflictIsSkippedWhole) {
    // SQLite serialises writers, so the conflict cannot be produced there.
    if (engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    // F3 is the only table with a DiningTableItem row, so it is the one the injected conflict
    // hits.
    const int party = seated(QStringLiteral("F3"), at(19, 0), 2);
    StationTablesCount count;
    {
        // The conflict lives only inside this block, so the checks below read the tables without
        // it.
        testsupport::InjectedConflict conflict(conn(), QStringLiteral("DiningTableItem"));
        count = run(front, false);
    }
    // The three tables with no conflict close, and F3 is counted as skipped, keeping both its
    // availability and its Seated party.
    EXPECT_EQ(count.changed, 3);
    EXPECT_EQ(count.skipped, 1);
    EXPECT_EQ(StationTablesMessage(count, false),
              QStringLiteral("3 tables were closed.\n1 tables were being changed at another station and were "
                             "left as they were."));
    EXPECT_TRUE(available("F3"));
    EXPECT_EQ(itemStatus(party), QStringLiteral("Seated"));
    EXPECT_FALSE(available("F4"));
}

// Another station moves F2 to its own station while the closing waits for F2's row: F2 is left as it is
// and counted, the station's other tables close.
TEST_P(StationTablesTest, ATableMovedToAnotherStationMeanwhileIsSkipped) {
    if (engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    const int party = seated(QStringLiteral("F2"), at(19, 0), 2);
    // This transaction stays open while F2 is moved to Back, so it holds F2's row until commit.
    db::Transaction moving(conn());
    data::DiningRoom(conn()).assignStation(QStringLiteral("F2"), back);
    // Runs the closing on its own connection. waitsForALock confirms it is blocked behind the move
    // before the move commits.
    testsupport::WaitingSession closing(settings(), [this](db::Connection& station) {
        const StationTablesCount count = OpenOrCloseStationTables(station, clock, kToday, front, false);
        return QStringLiteral("%1 closed, %2 skipped").arg(count.changed).arg(count.skipped);
    });
    EXPECT_TRUE(closing.waitsForALock(conn()));
    moving.commit();
    // After the commit, F2 no longer belongs to Front, so the closing skips it. The closing is
    // expected to report 3 closed and 1 skipped.
    EXPECT_EQ(closing.outcome(), QStringLiteral("3 closed, 1 skipped"));
    EXPECT_TRUE(available("F2"));
    EXPECT_EQ(itemStatus(party), QStringLiteral("Seated"));
    for (const char* code : {"F1", "F3", "F4"})
        EXPECT_FALSE(available(code)) << code;
}

// Instantiates every test above once per supported database engine.
OVT_INSTANTIATE_ENGINES(StationTablesTest);
