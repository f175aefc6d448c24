#include "services/ResetAllTables.h"
#include "db/DbError.h"
#include "support/DbFixture.h"
#include "support/EveningFloor.h"
#include "support/FailingWrites.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"

using testsupport::DbTest;

class ResetAllTablesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (!IsSkipped())
            testsupport::FillEveningFloor(conn());
    }

    testsupport::FakeClock clock{testsupport::EveningAt(19, 30)};
};

TEST_P(ResetAllTablesTest, FinishesTheSeatedAndDeletesTheBegunHoldsOfTheFloor) {
    services::ResetAllTables(conn(), clock);
    EXPECT_EQ(testsupport::EveningFloorRows(conn()), testsupport::EveningFloorAfterReset());
    // A second reset finds nothing more to do.
    clock.advanceSecs(600);
    services::ResetAllTables(conn(), clock);
    EXPECT_EQ(testsupport::EveningFloorRows(conn()), testsupport::EveningFloorAfterReset());
}

TEST_P(ResetAllTablesTest, AFailureOnTheLastStepLeavesEverythingAsItWas) {
    const QStringList before = testsupport::EveningFloorRows(conn());
    {
        testsupport::FailingWrites failing(conn(), QStringLiteral("DiningTableItem"),
                                           QStringLiteral("DELETE"));
        EXPECT_THROW(services::ResetAllTables(conn(), clock), db::DbError);
    }
    EXPECT_EQ(testsupport::EveningFloorRows(conn()), before);
    services::ResetAllTables(conn(), clock);
    EXPECT_EQ(testsupport::EveningFloorRows(conn()), testsupport::EveningFloorAfterReset());
}

OVT_INSTANTIATE_ENGINES(ResetAllTablesTest);
