#include "StressStation.h"
#include "FloorChecks.h"
#include "StationResults.h"
#include "support/FloorPlanFixture.h"

using namespace floorplantest;

namespace {

class StressStationTest : public FloorPlanTest {
protected:
    void SetUp() override {
        FloorPlanTest::SetUp();
        room(1, QStringLiteral("Main"), 1);
        const int front =
            station(QStringLiteral("Front"), QStringLiteral("201"), QStringLiteral("Marcus"), 0);
        table(QStringLiteral("A"), front);
        table(QStringLiteral("B"), front);
    }

    // A party of the list seated at the table by another station before the run.
    int seatedFromList(data::PartyList list, const QString& tableCode) {
        const int party = list == data::PartyList::WaitList
                              ? waiting(QStringLiteral("Wade"), 2, at(19, 0))
                              : reservation(QStringLiteral("Reed"), 4, at(19, 0));
        EXPECT_EQ(tables::Seating(conn(), clock, QStringLiteral("102"), kToday)
                      .SeatListParty(list, party, {tableCode}),
                  tables::SeatingOutcome::Seated);
        return party;
    }

    // The driver's end checks on the station's report, read as the driver reads it.
    QStringList checkTheFloor(const stress::StationResults& results, stress::FinishedParties finished) {
        stress::StationResults reported;
        EXPECT_TRUE(stress::StationResults::fromJson(results.toJson(), reported));
        finished.add(reported.finishedWaitListParties, reported.finishedReservations);
        return stress::CheckTheFloor(
            conn(), {reported.waitListParties, reported.walkIns, reported.reservations}, finished);
    }

    stress::StationResults results;
};

} // namespace

// The station notes each party of the lists it frees, so that the driver's end check, which finds a party
// finished with no station's action, passes on what the stations did.
TEST_P(StressStationTest, APartyTheStationFreesIsNotedAsFinishedByIt) {
    const int waitListParty = seatedFromList(data::PartyList::WaitList, QStringLiteral("A"));
    const int reservation = seatedFromList(data::PartyList::Reservation, QStringLiteral("B"));
    const stress::FinishedParties before = stress::ReadFinishedParties(conn());
    const auto bothFreed = [&] {
        return listStatus("WaitList", waitListParty) == QStringLiteral("Done") &&
               listStatus("Reservation", reservation) == QStringLiteral("Done");
    };
    {
        stress::StressStation station(conn(), clock, 0, 1, results);
        for (int i = 0; i < 50 && !bothFreed(); ++i)
            station.RunOne(stress::StationAction::FreeTable);
    }
    ASSERT_TRUE(bothFreed());
    EXPECT_EQ(results.errorCount(), 0);
    EXPECT_EQ(checkTheFloor(results, before), QStringList());
    EXPECT_EQ(
        checkTheFloor({}, before),
        (QStringList{
            QStringLiteral("WaitList party %1 is \"Done\" but no station finished it").arg(waitListParty),
            QStringLiteral("Reservation party %1 is \"Done\" but no station finished it").arg(reservation)}));
}

// A Yes to "A party is already seated at this table ..." finishes the party shown there: the station notes it
// as freeing does.
TEST_P(StressStationTest, APartyTheHostAgreesToReplaceIsNotedAsFinishedByTheStation) {
    const int replaced = seatedFromList(data::PartyList::WaitList, QStringLiteral("A"));
    for (int i = 0; i < 100; ++i)
        waiting(QStringLiteral("Guest %1").arg(i), 2, at(19, 10));
    stress::FinishedParties finished = stress::ReadFinishedParties(conn());
    // The parties another station frees at B, so that the station has an open table to seat at: the host
    // replaces the party at A when it taps A instead.
    std::vector<int> freedElsewhere;
    auto host = openAnother();
    tables::TableActions elsewhere(*host, clock, kToday);
    {
        stress::StressStation station(conn(), clock, 0, 1, results);
        for (int i = 0; i < 200 && listStatus("WaitList", replaced) != QStringLiteral("Done"); ++i) {
            station.RunOne(stress::StationAction::SeatFromWaitList);
            for (const data::PartyRow& atB : data::TableItems(*host).seatedPartiesAt(QStringLiteral("B"))) {
                ASSERT_EQ(elsewhere.MakeTableAvailable(atB), tables::MadeAvailable::Yes);
                freedElsewhere.push_back(atB.sourceNumber);
            }
        }
    }
    ASSERT_EQ(listStatus("WaitList", replaced), QStringLiteral("Done"));
    EXPECT_EQ(results.errorCount(), 0);
    finished.add(freedElsewhere, {});
    EXPECT_EQ(checkTheFloor(results, finished), QStringList());
    EXPECT_EQ(checkTheFloor({}, finished),
              QStringList{
                  QStringLiteral("WaitList party %1 is \"Done\" but no station finished it").arg(replaced)});
}

OVT_INSTANTIATE_ENGINES(StressStationTest);
