/*
 * Checks TWaitListData against the fixture's database and clock. It covers which parties
 * WaitingParties returns and in what orders, and how their minutes follow the server clock. It
 * also checks that Append and Find round-trip a row, and that Update and ChangeStatus write only
 * while the stored status still equals the one the caller passes. A second connection from
 * openAnother plays another station to set up that conflict, and Names reduces a result to
 * customer names so orders can be compared.
 */
#include "waitlist/WaitListData.h"
#include "WaitListFixture.h"
#include "db/Query.h"
#include "support/QtPrinters.h"

#include <gmock/gmock.h>

using namespace waitlist;
using waitlisttest::Evening;
using waitlisttest::WaitListTest;

namespace {

QStringList Names(const std::vector<TWaitListEntry>& parties) {
    QStringList names;
    for (const TWaitListEntry& p : parties)
        names << p.customerName;
    return names;
}

// Adds nothing to the fixture; it only gives these parameterised tests their own suite name.
class WaitListDataTest : public WaitListTest {};

TEST_P(WaitListDataTest, ListsPartiesNotYetArrivedAndWaitingOfAnyDayWithTheirMinutes) {
    // AddParty takes name, status and minutes waited, then optionally estimate, size and partial
    // marker, as the checks below read them back.
    AddParty(QStringLiteral("brown"), kWaiting, 12);
    AddParty(QStringLiteral("Adams"), kNotYetArrived, 3, 20, 6);
    AddParty(QStringLiteral("Seated"), kSeated, 30);
    AddParty(QStringLiteral("Cancelled"), kCancelled, 30);
    // Seated, Cancelled and Done parties are added only to show they stay off the list.
    AddParty(QStringLiteral("Done"), QStringLiteral("Done"), 30);
    // Twenty-six hours back puts the party on the day before; it is still listed.
    AddParty(QStringLiteral("Carter"), kWaiting, 60 * 26, 15, 4, QStringLiteral("Partial")); // yesterday

    TWaitListData data(conn(), clock);
    const std::vector<TWaitListEntry> byArrival = data.WaitingParties(kSortTimeWaiting);
    EXPECT_THAT(Names(byArrival), ::testing::ElementsAre("brown", "Adams", "Carter"));
    EXPECT_EQ(byArrival[0].minutesWaiting, 12);
    EXPECT_EQ(byArrival[1].status, kNotYetArrived);
    EXPECT_EQ(byArrival[2].minutesWaiting, 60 * 26);
    EXPECT_EQ(byArrival[2].partialParty, QStringLiteral("Partial"));
    EXPECT_EQ(byArrival[2].estimatedWaitTime, 15);

    // The minutes come from the server's clock: 50 seconds more is still 12 minutes, 60 is 13.
    clock.advanceSecs(50);
    // A party added 12 minutes back shows 12 at 12:50 and 13 only once 13 whole minutes have
    // passed.
    EXPECT_EQ(data.WaitingParties(kSortTimeWaiting)[0].minutesWaiting, 12);
    clock.advanceSecs(10);
    EXPECT_EQ(data.WaitingParties(kSortTimeWaiting)[0].minutesWaiting, 13);

    // The name sort ignores case: a case-sensitive order would put Carter before brown, since
    // capitals sort first.
    EXPECT_THAT(Names(data.WaitingParties(kSortCustomerName)),
                ::testing::ElementsAre("Adams", "brown", "Carter"));
    // Adams, with 6, comes after Carter with 4 and brown with the fixture's default size.
    EXPECT_THAT(Names(data.WaitingParties(kSortPartySize)),
                ::testing::ElementsAre("brown", "Carter", "Adams"));
}

TEST_P(WaitListDataTest, ARowComesBackAsItWasAdded) {
    TWaitListData data(conn(), clock);
    TWaitListRow row;
    row.CustomerName = QStringLiteral("Jo Smith");
    row.Phone = QStringLiteral("(555) 123-4567");
    row.PartySize = 4;
    row.Status = kWaiting;
    row.EstimatedWaitTime = 25;
    row.WaitStation = QStringLiteral("Bar");
    row.SeatingPreference = QStringLiteral("Non Smoking");
    row.Notes = QStringLiteral("Booth");
    row.UserCode = QStringLiteral("101");
    row.DateCreated = Evening();
    // Append returns the new row's number, which must be positive; it is stored back so Find can
    // look the row up.
    row.Number = data.Append(row);
    ASSERT_GT(row.Number, 0);

    const std::optional<TWaitListRow> read = data.Find(row.Number);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CustomerName, row.CustomerName);
    EXPECT_EQ(read->PartySize, 4);
    // The pager was never set and reads back as an empty optional, not as zero.
    EXPECT_EQ(read->Pager, std::nullopt);
    EXPECT_EQ(read->WaitStation, QStringLiteral("Bar"));
    EXPECT_EQ(read->DateCreated, Evening());
    // The next number has no row, so Find returns an empty optional.
    EXPECT_FALSE(data.Find(row.Number + 1));
}

// Station A read a waiting party; station B seats it before A writes.
TEST_P(WaitListDataTest, TwoStationsChangingOnePartyTheSecondWritesNothing) {
    const int party = AddParty(QStringLiteral("Smith"), kWaiting, 10);
    const int other = AddParty(QStringLiteral("Jones"), kWaiting, 5);
    auto stationB = openAnother();
    TWaitListData a(conn(), clock);
    TWaitListData b(*stationB, clock);

    // A reads the row while it is still Waiting and edits the name only in its own copy.
    TWaitListRow edited = *a.Find(party);
    edited.CustomerName = QStringLiteral("Smythe");
    // B's change succeeds because the stored status is still Waiting at that moment.
    EXPECT_TRUE(b.ChangeStatus(party, kWaiting, kSeated));

    // A passes the Waiting it read, but the stored status is now Seated, so the update and both
    // status changes return false.
    EXPECT_FALSE(a.Update(edited, kWaiting));
    EXPECT_FALSE(a.ChangeStatus(party, kWaiting, kNotYetArrived));
    EXPECT_FALSE(a.ChangeStatus(party, kWaiting, kCancelled));
    // Nothing of A's reached the row: it is Seated and keeps the old name.
    const TWaitListRow now = *a.Find(party);
    EXPECT_EQ(now.Status, kSeated);
    EXPECT_EQ(now.CustomerName, QStringLiteral("Smith"));

    // A row removed meanwhile changes nothing else either.
    db::execute(*stationB, QStringLiteral("DELETE FROM \"WaitList\" WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), party}});
    edited.Status = kWaiting;
    // With the row deleted the update matches nothing, and the other party's name and status stay
    // as they were.
    EXPECT_FALSE(a.Update(edited, kWaiting));
    EXPECT_EQ(a.Find(other)->CustomerName, QStringLiteral("Jones"));
    EXPECT_EQ(a.Find(other)->Status, kWaiting);
}

TEST_P(WaitListDataTest, CancellingStoresTheWholeMinutesWaitedByTheLocalClock) {
    const int party = AddParty(QStringLiteral("Smith"), kWaiting, 25);
    clock.setLocal(Evening().addSecs(50)); // the local clock runs ahead of the server's
    TWaitListData data(conn(), clock);
    // The party was added 25 minutes back; with the local clock 50 seconds ahead, 25 minutes 50
    // seconds have passed, and the cancel stores the whole 25, not a rounded 26.
    EXPECT_TRUE(data.ChangeStatus(party, kWaiting, kCancelled));
    EXPECT_EQ(StatusOf(party), kCancelled);
    // The query has no WHERE clause, which reads the one row stored so far.
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT \"Actual Wait Time\" FROM \"WaitList\"")).toInt(),
              25);

    // The other statuses leave the minutes alone.
    const int second = AddParty(QStringLiteral("Jones"), kWaiting, 40);
    // A change to Not Yet Arrived leaves Actual Wait Time null.
    EXPECT_TRUE(data.ChangeStatus(second, kWaiting, kNotYetArrived));
    EXPECT_TRUE(
        db::scalar(conn(),
                   QStringLiteral("SELECT \"Actual Wait Time\" FROM \"WaitList\" WHERE \"Number\" = :n"),
                   {{QStringLiteral(":n"), second}})
            .isNull());
}

TEST_P(WaitListDataTest, WaitingAreasAndCustomers) {
    TWaitListData data(conn(), clock);
    // Empty tables give no stations and no customers.
    EXPECT_TRUE(data.WaitStations().isEmpty());
    EXPECT_FALSE(data.HasCustomers());
    for (const char* area : {"Lobby", "Bar"})
        db::insertRow(conn(), QStringLiteral("WaitStation"),
                      {{QStringLiteral("Description"), QString::fromLatin1(area)}});
    db::insertRow(conn(), QStringLiteral("Customer"), {{QStringLiteral("Code"), QStringLiteral("C1")}});
    // Stations come back sorted by description, Bar before Lobby, though Lobby was inserted first.
    EXPECT_EQ(data.WaitStations(), QStringList({QStringLiteral("Bar"), QStringLiteral("Lobby")}));
    EXPECT_TRUE(data.HasCustomers());
}

OVT_INSTANTIATE_ENGINES(WaitListDataTest);

} // namespace
