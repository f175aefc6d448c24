/*
 * Tests data::WaitList through OVT_INSTANTIATE_ENGINES: which parties the waiting list shows and
 * in what order, how a row survives append and find, how a change is refused when another
 * connection has already changed or removed the row, and how cancelling records the minutes
 * waited. Each test seeds rows with the fixture's AddParty against a controllable clock. It then
 * reads them back through WaitList, or through raw db::scalar queries where WaitList exposes no
 * reader.
 */
#include "data/WaitList.h"
#include "data/Customers.h"
#include "db/Query.h"
#include "support/QtPrinters.h"
#include "support/WaitListFixture.h"

#include <gmock/gmock.h>

using waitlisttest::Evening;
using waitlisttest::WaitListTest;

namespace {

// Keeps the list's order, so ElementsAre checks both which parties are shown and how they are
// sorted.
QStringList Names(const std::vector<data::WaitingPartyRow>& parties) {
    QStringList names;
    for (const data::WaitingPartyRow& p : parties)
        names << p.customerName;
    return names;
}

class WaitListRowsTest : public WaitListTest {};

// Seated, Cancelled and the literal "Done" must all be left out, while Carter, added 26 hours
// back, is still listed, so no filter by day applies.
TEST_P(WaitListRowsTest, ListsPartiesNotYetArrivedAndWaitingOfAnyDayWithTheirMinutes) {
    AddParty(QStringLiteral("brown"), data::status::kWaiting, 12);
    AddParty(QStringLiteral("Adams"), data::status::kNotYetArrived, 3, 20, 6);
    AddParty(QStringLiteral("Seated"), data::status::kSeated, 30);
    AddParty(QStringLiteral("Cancelled"), data::status::kCancelled, 30);
    AddParty(QStringLiteral("Done"), QStringLiteral("Done"), 30);
    AddParty(QStringLiteral("Carter"), data::status::kWaiting, 60 * 26, 15, 4,
             QStringLiteral("Partial")); // yesterday

    data::WaitList waitList(conn(), clock);
    const std::vector<data::WaitingPartyRow> byArrival =
        waitList.waitingParties(data::sortColumn(data::kSortTimeWaiting));
    EXPECT_THAT(Names(byArrival), ::testing::ElementsAre("brown", "Adams", "Carter"));
    EXPECT_EQ(byArrival[0].minutesWaiting, 12);
    EXPECT_EQ(byArrival[1].status, data::status::kNotYetArrived);
    // 60 * 26 = 1560 minutes comes back whole, so the count is not capped at a day.
    EXPECT_EQ(byArrival[2].minutesWaiting, 60 * 26);
    EXPECT_EQ(byArrival[2].partialParty, QStringLiteral("Partial"));
    EXPECT_EQ(byArrival[2].estimatedWaitTime, 15);

    // The minutes come from the server's clock: 50 seconds more is still 12 minutes, 60 is 13.
    clock.advanceSecs(50);
    EXPECT_EQ(waitList.waitingParties(data::sortColumn(data::kSortTimeWaiting))[0].minutesWaiting, 12);
    clock.advanceSecs(10);
    EXPECT_EQ(waitList.waitingParties(data::sortColumn(data::kSortTimeWaiting))[0].minutesWaiting, 13);

    // Matching names ignore case: "brown" falls between "Adams" and "Carter", where a plain
    // character-code order would put lowercase after both.
    EXPECT_THAT(Names(waitList.waitingParties(data::sortColumn(data::kSortCustomerName))),
                ::testing::ElementsAre("Adams", "brown", "Carter"));
    // Carter's size of 4 sorts before Adams's 6; brown, added with no size given, comes first.
    EXPECT_THAT(Names(waitList.waitingParties(data::sortColumn(data::kSortPartySize))),
                ::testing::ElementsAre("brown", "Carter", "Adams"));
}

// append returns the new row's number, which must be positive, and find must return every field
// unchanged.
TEST_P(WaitListRowsTest, ARowComesBackAsItWasAdded) {
    data::WaitList waitList(conn(), clock);
    data::WaitListRow row;
    row.customerName = QStringLiteral("Jo Smith");
    row.phone = QStringLiteral("(555) 123-4567");
    row.partySize = 4;
    row.status = data::status::kWaiting;
    row.estimatedWaitTime = 25;
    row.waitStation = QStringLiteral("Bar");
    row.seatingPreference = QStringLiteral("Non Smoking");
    row.notes = QStringLiteral("Booth");
    row.userCode = QStringLiteral("101");
    row.dateCreated = Evening();
    row.number = waitList.append(row);
    ASSERT_GT(row.number, 0);

    const std::optional<data::WaitListRow> read = waitList.find(row.number);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->customerName, row.customerName);
    EXPECT_EQ(read->partySize, 4);
    // A pager never set reads back as nullopt, not as a zero.
    EXPECT_EQ(read->pager, std::nullopt);
    EXPECT_EQ(read->waitStation, QStringLiteral("Bar"));
    EXPECT_EQ(read->dateCreated, Evening());
    // Only one row was appended, so the next number must find nothing rather than a neighbouring
    // row.
    EXPECT_FALSE(waitList.find(row.number + 1));
}

// Station A read a waiting party; station B seats it before A writes.
TEST_P(WaitListRowsTest, TwoStationsChangingOnePartyTheSecondWritesNothing) {
    const int party = AddParty(QStringLiteral("Smith"), data::status::kWaiting, 10);
    const int other = AddParty(QStringLiteral("Jones"), data::status::kWaiting, 5);
    auto stationB = openAnother();
    data::WaitList a(conn(), clock);
    data::WaitList b(*stationB, clock);

    const data::WaitListRow read = *a.find(party);
    data::WaitListRow edited = read;
    edited.customerName = QStringLiteral("Smythe");
    // B's change succeeds because the stored status still matches the Waiting it was told to
    // expect.
    EXPECT_TRUE(b.changeStatus(party, data::status::kWaiting, data::status::kSeated));

    // A's update is based on a row that no longer matches the stored one, so it is refused and the
    // name stays "Smith".
    EXPECT_FALSE(a.update(read, edited));
    // Each status change names the status it expects to replace; the row is now Seated, so moves
    // from Waiting fail.
    EXPECT_FALSE(a.changeStatus(party, data::status::kWaiting, data::status::kNotYetArrived));
    EXPECT_FALSE(a.changeStatus(party, data::status::kWaiting, data::status::kCancelled));
    const data::WaitListRow now = *a.find(party);
    EXPECT_EQ(now.status, data::status::kSeated);
    EXPECT_EQ(now.customerName, QStringLiteral("Smith"));

    // A row removed meanwhile changes nothing else either.
    db::execute(*stationB, QStringLiteral("DELETE FROM \"WaitList\" WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), party}});
    // With the row gone, the update has nothing to match; the checks that follow show that Jones's
    // row was not touched in its place.
    EXPECT_FALSE(a.update(read, edited));
    EXPECT_EQ(a.find(other)->customerName, QStringLiteral("Jones"));
    EXPECT_EQ(a.find(other)->status, data::status::kWaiting);
}

TEST_P(WaitListRowsTest, CancellingStoresTheWholeMinutesWaitedByTheLocalClock) {
    const int party = AddParty(QStringLiteral("Smith"), data::status::kWaiting, 25);
    // The party was added 25 minutes back on the server's clock; the local clock reads 50 seconds
    // later, 25 min 50 s, and only whole minutes are stored, so 25 is expected.
    clock.setLocal(Evening().addSecs(50)); // the local clock runs ahead of the server's
    data::WaitList waitList(conn(), clock);
    EXPECT_TRUE(waitList.changeStatus(party, data::status::kWaiting, data::status::kCancelled));
    EXPECT_EQ(StatusOf(party), data::status::kCancelled);
    // No WHERE clause is needed because only one row exists at this point.
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT \"Actual Wait Time\" FROM \"WaitList\"")).toInt(),
              25);

    // A party added by a station whose clock runs ahead of this one has waited none, not minus three minutes.
    const int early = AddParty(QStringLiteral("Early"), data::status::kWaiting, -3);
    // The computed wait is -3 minutes, and 0 is expected to be stored instead.
    EXPECT_TRUE(waitList.changeStatus(early, data::status::kWaiting, data::status::kCancelled));
    EXPECT_EQ(
        db::scalar(conn(),
                   QStringLiteral("SELECT \"Actual Wait Time\" FROM \"WaitList\" WHERE \"Number\" = :n"),
                   {{QStringLiteral(":n"), early}})
            .toInt(),
        0);

    // The other statuses leave the minutes alone.
    const int second = AddParty(QStringLiteral("Jones"), data::status::kWaiting, 40);
    // Not Yet Arrived leaves Actual Wait Time null rather than filling it with 40.
    EXPECT_TRUE(waitList.changeStatus(second, data::status::kWaiting, data::status::kNotYetArrived));
    EXPECT_TRUE(
        db::scalar(conn(),
                   QStringLiteral("SELECT \"Actual Wait Time\" FROM \"WaitList\" WHERE \"Number\" = :n"),
                   {{QStringLiteral(":n"), second}})
            .isNull());
}

TEST_P(WaitListRowsTest, WaitingAreasAndCustomers) {
    data::WaitList waitList(conn(), clock);
    // A new database has no stations and no customers, so both reads must handle empty tables.
    EXPECT_TRUE(waitList.waitStations().isEmpty());
    EXPECT_FALSE(data::Customers(conn()).any());
    for (const char* area : {"Lobby", "Bar"})
        db::insertRow(conn(), QStringLiteral("WaitStation"),
                      {{QStringLiteral("Description"), QString::fromLatin1(area)}});
    // A row with only a Code is enough for Customers::any to turn true.
    db::insertRow(conn(), QStringLiteral("Customer"), {{QStringLiteral("Code"), QStringLiteral("C1")}});
    // Stations were inserted as Lobby then Bar and come back as Bar, Lobby, so they are sorted by
    // description.
    EXPECT_EQ(waitList.waitStations(), QStringList({QStringLiteral("Bar"), QStringLiteral("Lobby")}));
    EXPECT_TRUE(data::Customers(conn()).any());
}

OVT_INSTANTIATE_ENGINES(WaitListRowsTest);

} // namespace
