/*
 * Checks the reservation book against the database. It covers which rows a day list and a slot
 * search return, that a written row reads back, and how status changes stamp the check-in and work
 * out a cancelled party's wait. It also checks that a move keeps slot and stay. changeStatus, move
 * and update each take what this station last read, either the old status or the read row. When
 * the stored row no longer matches or is gone, they return ChangedElsewhere and write nothing. An
 * injected conflict shows that a failed write leaves no partial change.
 */
#include "data/Reservations.h"
#include "support/InjectedConflict.h"
#include "support/QtPrinters.h"
#include "support/ReservationFixture.h"

#include "db/DbError.h"

#include <gmock/gmock.h>

using namespace reservationtest;
using data::ReservationWrite;

namespace {

// Collects customer names in the order the rows came, so ElementsAre checks order as well as
// content.
QStringList Names(const std::vector<data::PlannedReservationRow>& rows) {
    QStringList names;
    for (const data::PlannedReservationRow& r : rows)
        names << r.customerName;
    return names;
}

class ReservationsTest : public ReservationTest {
protected:
    // Runs the slot search through pickList with the SQL and parameters that slotSearch builds,
    // and returns the reservation numbers in result order.
    std::vector<int> Found(const QDateTime& from, const QDateTime& to, int slot) {
        const data::ReservationSearch search = data::slotSearch(from, to, slot);
        std::vector<int> numbers;
        for (const data::PickListRow& row : data::Reservations(conn()).pickList(search.sql, search.params))
            numbers.push_back(row.number);
        return numbers;
    }
};

TEST_P(ReservationsTest, ADayHoldsWhatStartsOnItWhateverItsEnd) {
    AddReservation({.name = QStringLiteral("Late yesterday"), .start = At(23, 59, -1), .stay = 120});
    AddReservation({.name = QStringLiteral("Midnight"), .start = At(0, 0)});
    AddReservation({.name = QStringLiteral("Past midnight"), .start = At(23, 30), .stay = 120});
    // A cancelled reservation on this day must be left out of the day list.
    AddReservation(
        {.name = QStringLiteral("Cancelled"), .start = At(19, 0), .status = data::status::kCancelled});
    // Every optional field is set, so the read-back below covers slot, party size, confirmation
    // and check-in.
    AddReservation({.name = QStringLiteral("Seated"),
                    .start = At(18, 0),
                    .status = data::status::kSeated,
                    .slot = 3,
                    .checkIn = At(17, 55),
                    .size = 6,
                    .confirmed = true});
    AddReservation({.name = QStringLiteral("Tomorrow"), .start = At(0, 0, 1)});

    data::Reservations book(conn());
    const std::vector<data::PlannedReservationRow> today = book.day(kToday);
    // "Past midnight", whose stay runs into the next day, is still listed on the day it starts.
    // "Late yesterday" shows only on the day before, and the cancelled row not at all.
    EXPECT_THAT(Names(today), ::testing::ElementsAre("Midnight", "Seated", "Past midnight"));
    const data::PlannedReservationRow& seated = today[1];
    EXPECT_EQ(seated.startTime, At(18, 0));
    EXPECT_EQ(seated.endTime, At(19, 30));
    EXPECT_EQ(seated.status, data::status::kSeated);
    EXPECT_EQ(seated.slot, 3);
    EXPECT_EQ(seated.partySize, 6);
    EXPECT_TRUE(seated.confirmed);
    EXPECT_EQ(seated.checkInTime, At(17, 55));
    // A row written without a check-in reads back an invalid time, and unconfirmed.
    EXPECT_FALSE(today[0].checkInTime.isValid());
    EXPECT_FALSE(today[0].confirmed);
    EXPECT_THAT(Names(book.day(kToday.addDays(1))), ::testing::ElementsAre("Tomorrow"));
    EXPECT_THAT(Names(book.day(kToday.addDays(-1))), ::testing::ElementsAre("Late yesterday"));
}

TEST_P(ReservationsTest, TheSlotSearchTakesBothEndsOfItsWindowAndOnlyItsSlot) {
    const int atFrom = AddReservation({.start = At(19, 0), .slot = 1});
    const int atTo = AddReservation({.start = At(19, 59), .slot = 1});
    AddReservation({.start = At(20, 0), .slot = 1});
    AddReservation({.start = At(18, 59), .slot = 1});
    AddReservation({.start = At(19, 30), .slot = 2});
    AddReservation({.start = At(19, 30), .status = data::status::kCancelled, .slot = 1});
    const int done = AddReservation({.start = At(19, 15), .status = data::status::kDone, .slot = 3});

    // Both ends of the window are inclusive: the rows at its first and last minute are found, and
    // those one minute outside are not. The slot 2 row and the cancelled slot 1 row are left out.
    EXPECT_THAT(Found(At(19, 0), At(19, 59), 1), ::testing::ElementsAre(atFrom, atTo));
    // A done reservation is still found in its own slot, while slot 0 finds nothing here.
    EXPECT_THAT(Found(At(19, 0), At(19, 59), 3), ::testing::ElementsAre(done));
    EXPECT_THAT(Found(At(19, 0), At(19, 59), 0), ::testing::IsEmpty());
}

TEST_P(ReservationsTest, ARowComesBackAsWrittenWithoutACheckIn) {
    data::Reservations book(conn());
    data::ReservationRow row;
    row.customerCode = QStringLiteral("C0001");
    row.customerName = QStringLiteral("Ann Lee");
    row.phone = QStringLiteral("(555) 123-4567");
    row.startTime = At(20, 15);
    row.endTime = At(21, 45);
    row.estimatedDuration = 90;
    row.partySize = 5;
    row.status = data::status::kNotYetArrived;
    row.waitStation = QStringLiteral("Bar");
    row.seatingPreference = QStringLiteral("Smoking");
    row.slot = 2;
    row.confirmed = true;
    row.notes = QStringLiteral("Window");
    row.userCode = QStringLiteral("102");
    row.dateCreated = At(19, 30);
    // append returns the new number, which find() then uses to read the row back.
    row.number = book.append(row);
    ASSERT_GT(row.number, 0);

    const std::optional<data::ReservationRow> read = book.find(row.number);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->customerName, row.customerName);
    EXPECT_EQ(read->startTime, row.startTime);
    EXPECT_EQ(read->endTime, row.endTime);
    EXPECT_EQ(read->partySize, 5);
    // No pager was set, so the read row holds an empty optional.
    EXPECT_EQ(read->pager, std::nullopt);
    EXPECT_EQ(read->slot, 2);
    EXPECT_TRUE(read->confirmed);
    EXPECT_EQ(read->notes, row.notes);
    // The check-in column is stored as NULL, not as some zero time.
    EXPECT_TRUE(ColumnOf(row.number, QStringLiteral("Check In Time")).isNull());
    EXPECT_FALSE(book.find(row.number + 1));
}

TEST_P(ReservationsTest, StatusChangesStampCheckInAndCountTheWaitOfACancelledParty) {
    data::Reservations book(conn());
    const int party = AddReservation({.start = At(19, 0)});

    // Moving to waiting stamps the check-in from the clock's server time, as the later setServer
    // call shows.
    ASSERT_EQ(book.changeStatus(party, data::status::kNotYetArrived, data::status::kWaiting, clock),
              ReservationWrite::Written);
    EXPECT_EQ(TimeOf(party, QStringLiteral("Check In Time")), At(19, 30));
    // Again: the check-in is stamped anew.
    clock.setServer(At(19, 34));
    // A change from waiting to waiting is still written, not skipped as a no-op.
    ASSERT_EQ(book.changeStatus(party, data::status::kWaiting, data::status::kWaiting, clock),
              ReservationWrite::Written);
    EXPECT_EQ(TimeOf(party, QStringLiteral("Check In Time")), At(19, 34));
    // "Not Yet Arrived" from the menu keeps the check-in.
    ASSERT_EQ(book.changeStatus(party, data::status::kWaiting, data::status::kNotYetArrived, clock),
              ReservationWrite::Written);
    EXPECT_EQ(TimeOf(party, QStringLiteral("Check In Time")), At(19, 34));
    // Whole minutes since the check-in by the local clock: 19:34 to 19:51:59 is 17.
    clock.setLocal(At(19, 51).addSecs(59));
    // Cancelling is the change that writes the wait into "Actual Wait Time".
    ASSERT_EQ(book.changeStatus(party, data::status::kNotYetArrived, data::status::kCancelled, clock),
              ReservationWrite::Written);
    EXPECT_EQ(StatusOf(party), data::status::kCancelled);
    EXPECT_EQ(ColumnOf(party, QStringLiteral("Actual Wait Time")).toInt(), 17);

    const int noShow = AddReservation({.start = At(18, 0)});
    ASSERT_EQ(book.changeStatus(noShow, data::status::kNotYetArrived, data::status::kCancelled, clock),
              ReservationWrite::Written);
    // With no check-in, a cancel gives a wait of 0 and leaves the check-in NULL.
    EXPECT_EQ(ColumnOf(noShow, QStringLiteral("Actual Wait Time")).toInt(), 0);
    EXPECT_TRUE(ColumnOf(noShow, QStringLiteral("Check In Time")).isNull());

    // Checked in by the server's clock, which runs ahead of the local one: no wait, not minus four minutes.
    const int early = AddReservation({.start = At(19, 30)});
    clock.setLocal(At(19, 30));
    ASSERT_EQ(book.changeStatus(early, data::status::kNotYetArrived, data::status::kWaiting, clock),
              ReservationWrite::Written);
    ASSERT_EQ(book.changeStatus(early, data::status::kWaiting, data::status::kCancelled, clock),
              ReservationWrite::Written);
    EXPECT_EQ(ColumnOf(early, QStringLiteral("Actual Wait Time")).toInt(), 0);
}

TEST_P(ReservationsTest, AMoveToAnotherDayKeepsSlotAndStay) {
    data::Reservations book(conn());
    const int party = AddReservation({.start = At(19, 0), .stay = 75, .slot = 2});
    // The end moves with the start: a 75-minute stay ends 75 minutes after the new start, on the
    // next day here too.
    ASSERT_EQ(book.move(*book.find(party), At(20, 30, 1)), ReservationWrite::Written);
    EXPECT_EQ(TimeOf(party, QStringLiteral("Start Time")), At(20, 30, 1));
    EXPECT_EQ(TimeOf(party, QStringLiteral("End Time")), At(21, 45, 1));
    EXPECT_EQ(ColumnOf(party, QStringLiteral("Slot")).toInt(), 2);
    EXPECT_EQ(ColumnOf(party, QStringLiteral("Estimated Duration")).toInt(), 75);
}

// This station read the reservation as not yet arrived; another one seated it, or removed it, meanwhile.
TEST_P(ReservationsTest, AReservationChangedOrRemovedElsewhereIsNotWrittenAndNoOtherRowIs) {
    // The bystander is left untouched by both stations, so it must come out unchanged, showing
    // that the refused writes reached no other row.
    const int seatedElsewhere = AddReservation({.name = QStringLiteral("Seated"), .start = At(19, 0)});
    const int removed = AddReservation({.name = QStringLiteral("Removed"), .start = At(19, 0)});
    const int bystander = AddReservation({.name = QStringLiteral("Bystander"), .start = At(19, 0)});
    data::Reservations book(conn());
    data::ReservationRow read = *book.find(seatedElsewhere);
    const data::ReservationRow removedRead = *book.find(removed);
    data::ReservationRow changed = read;
    changed.customerName = QStringLiteral("Renamed");

    auto otherStation = openAnother();
    data::Reservations elsewhere(*otherStation);
    // The other connection seats one reservation and deletes another, so this station's copies
    // become stale.
    ASSERT_EQ(
        elsewhere.changeStatus(seatedElsewhere, data::status::kNotYetArrived, data::status::kSeated, clock),
        ReservationWrite::Written);
    db::execute(*otherStation, QStringLiteral("DELETE FROM \"Reservation\" WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), removed}});

    for (const data::ReservationRow& row : {read, removedRead}) {
        // The old status kNotYetArrived no longer matches the seated row, and the removed row is
        // not found, so both give ChangedElsewhere.
        EXPECT_EQ(
            book.changeStatus(row.number, data::status::kNotYetArrived, data::status::kCancelled, clock),
            ReservationWrite::ChangedElsewhere);
        // move compares against the read row and is refused for the same two reasons.
        EXPECT_EQ(book.move(row, At(21, 0)), ReservationWrite::ChangedElsewhere);
    }
    EXPECT_EQ(book.update(read, changed), ReservationWrite::ChangedElsewhere);
    // Points the same read and changed rows at the deleted number, so update also meets a row that
    // is gone.
    read.number = changed.number = removed;
    EXPECT_EQ(book.update(read, changed), ReservationWrite::ChangedElsewhere);

    EXPECT_EQ(StatusOf(seatedElsewhere), data::status::kSeated);
    EXPECT_EQ(TimeOf(seatedElsewhere, QStringLiteral("Start Time")), At(19, 0));
    EXPECT_EQ(ColumnOf(seatedElsewhere, QStringLiteral("Customer Name")).toString(),
              QStringLiteral("Seated"));
    // Two rows remain, so no refused write brought the deleted reservation back.
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"Reservation\"")).toInt(), 2);
    EXPECT_EQ(StatusOf(bystander), data::status::kNotYetArrived);
    EXPECT_EQ(TimeOf(bystander, QStringLiteral("Start Time")), At(19, 0));
}

// A conflict in the middle of the write leaves the row as it was: the read and the write are one transaction.
TEST_P(ReservationsTest, AFailedWriteLeavesTheRowAsItWas) {
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    const int party = AddReservation({.start = At(19, 0)});
    data::Reservations book(conn());
    const data::ReservationRow read = *book.find(party);
    {
        // The injected conflict lasts only for this block, so both writes inside it throw DbError.
        testsupport::InjectedConflict conflict(conn(), QStringLiteral("Reservation"));
        EXPECT_THROW(book.changeStatus(party, data::status::kNotYetArrived, data::status::kWaiting, clock),
                     db::DbError);
        EXPECT_THROW(book.move(read, At(21, 0)), db::DbError);
    }
    // After the block, the row still holds its old status and a NULL check-in, and the same change
    // now succeeds.
    EXPECT_EQ(StatusOf(party), data::status::kNotYetArrived);
    EXPECT_TRUE(ColumnOf(party, QStringLiteral("Check In Time")).isNull());
    EXPECT_EQ(book.changeStatus(party, data::status::kNotYetArrived, data::status::kWaiting, clock),
              ReservationWrite::Written);
}

// Instantiates the parameterised tests; each run reports its database through engine().
OVT_INSTANTIATE_ENGINES(ReservationsTest);

} // namespace
