/*
 * Tests services::ResetAllTables on each database engine against the evening floor that SetUp
 * writes. Every check compares the rows from EveningFloorRows with either a snapshot or
 * EveningFloorAfterReset. The tests cover three cases: a reset that is repeated, a reset whose
 * DiningTableItem delete fails and must leave the floor untouched, and a reset that is blocked
 * while another connection seats a party.
 */
#include "services/ResetAllTables.h"
#include "data/PartyLists.h"
#include "data/TableItems.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "support/DbFixture.h"
#include "support/EveningFloor.h"
#include "support/FailingWrites.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"
#include "support/WaitingSession.h"

using testsupport::DbTest;

class ResetAllTablesTest : public DbTest {
protected:
    // The floor is written only when the base fixture did not skip this engine.
    void SetUp() override {
        DbTest::SetUp();
        if (!IsSkipped())
            testsupport::FillEveningFloor(conn());
    }

    // A fixed clock at 19:30 keeps the reset's times the same on every run. One test moves it
    // forward with advanceSecs.
    testsupport::FakeClock clock{testsupport::EveningAt(19, 30)};
};

TEST_P(ResetAllTablesTest, FinishesTheSeatedAndDeletesTheBegunHoldsOfTheFloor) {
    services::ResetAllTables(conn(), clock);
    EXPECT_EQ(testsupport::EveningFloorRows(conn()), testsupport::EveningFloorAfterReset());
    // A second reset finds nothing more to do.
    clock.advanceSecs(600);
    // Running the reset again 600 seconds later must give the same rows, so a reset can be
    // repeated safely.
    services::ResetAllTables(conn(), clock);
    EXPECT_EQ(testsupport::EveningFloorRows(conn()), testsupport::EveningFloorAfterReset());
}

TEST_P(ResetAllTablesTest, AFailureOnTheLastStepLeavesEverythingAsItWas) {
    const QStringList before = testsupport::EveningFloorRows(conn());
    {
        // While `failing` is in scope, DELETE on DiningTableItem fails. The block closes it, so
        // the reset on the next lines runs normally and must then succeed.
        testsupport::FailingWrites failing(conn(), QStringLiteral("DiningTableItem"),
                                           QStringLiteral("DELETE"));
        EXPECT_THROW(services::ResetAllTables(conn(), clock), db::DbError);
    }
    // Earlier steps of the failed reset must not survive, so the rows equal the snapshot from
    // before the attempt.
    EXPECT_EQ(testsupport::EveningFloorRows(conn()), before);
    services::ResetAllTables(conn(), clock);
    EXPECT_EQ(testsupport::EveningFloorRows(conn()), testsupport::EveningFloorAfterReset());
}

// Another station seats the reservation "Here" at T1 in place of "Smith" while the reset waits for Smith's
// row: the reset finishes the new party both at its table and on its list, or fails as a conflict and leaves
// the floor as the other station left it.
TEST_P(ResetAllTablesTest, APartySeatedWhileTheResetWaitsIsFinishedWholeOrNotAtAll) {
    // The blocked-writer case below cannot happen on SQLite, so the test is skipped there.
    if (engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    // The table name is spliced into the SQL with arg, and the customer name is bound as a
    // parameter.
    const auto number = [this](const char* table, const char* name) {
        return db::scalar(conn(),
                          QStringLiteral("SELECT \"Number\" FROM \"%1\" WHERE \"Customer Name\" = :name")
                              .arg(QString::fromLatin1(table)),
                          {{QStringLiteral(":name"), QString::fromLatin1(name)}})
            .toInt();
    };
    const int smithAtT1 = number("DiningTableItem", "Smith");
    const int here = number("Reservation", "Here");
    const QDateTime now = clock.serverNow();
    // The transaction stays open until the commit below. lockParty holds Smith's row, so the reset
    // started later must wait for it.
    db::Transaction seating(conn());
    data::TableItems items(conn());
    data::PartyLists lists(conn());
    ASSERT_TRUE(items.lockParty(smithAtT1));
    items.finishRow(smithAtT1, now);
    lists.markDone(data::PartyList::WaitList, number("WaitList", "Smith"));
    ASSERT_TRUE(lists.markSeated(data::PartyList::Reservation, here, QStringLiteral("Waiting"), 0));
    items.addListParty(QStringLiteral("T1"), data::PartyList::Reservation, here, std::nullopt, now, now,
                       QStringLiteral("102"));
    // This snapshot is read inside the uncommitted transaction, on the same connection that made
    // the changes.
    const QStringList seated = testsupport::EveningFloorRows(conn());

    // WaitingSession runs the reset on a separate connection made from settings(). The lambda's
    // "done" is the outcome when the reset returns normally.
    testsupport::WaitingSession reset(settings(), [this](db::Connection& station) {
        services::ResetAllTables(station, clock);
        return QStringLiteral("done");
    });
    // The reset must already be blocked before the commit releases the lock; otherwise the race
    // being tested never happens.
    EXPECT_TRUE(reset.waitsForALock(conn()));
    seating.commit();
    const QString outcome = reset.outcome();
    if (outcome == QLatin1String("conflict")) {
        EXPECT_EQ(testsupport::EveningFloorRows(conn()), seated);
    } else {
        EXPECT_EQ(outcome, QStringLiteral("done"));
        // On success, no table that can hold a seated party may keep a 'Seated' row, so the new
        // party was finished everywhere.
        for (const char* table : {"DiningTableItem", "Reservation", "WaitList"})
            EXPECT_EQ(
                db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"Status\" = 'Seated'")
                                       .arg(QString::fromLatin1(table)))
                    .toInt(),
                0)
                << table;
    }
}

OVT_INSTANTIATE_ENGINES(ResetAllTablesTest);
