/*
 * Checks the dialog for picking a waiting party or a reservation for table T1, and the pure
 * functions that colour its cells. The colour tests call WaitListCellLook and ReservationRowLook
 * with hand-built rows and fixed thresholds, with no database. The fixture tests seed rows and
 * read them through PartiesToSeat. Others open the dialog through PickWaitOrRes::Execute while a
 * WhenModal step acts on the open form, then check the returned list code and the Number written
 * to the out parameter.
 */
#include "floorplan/PickWaitOrRes.h"
#include "FloorPlanFixture.h"
#include "app/ProgramOptions.h"
#include "app/SmoothControls.h"
#include "support/ModalDriver.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

using namespace floorplan;
using namespace floorplantest;

namespace {

// Clicks the centre of the row's first cell in the grid's viewport; the row must hold an item.
void tapRow(QTableWidget* grid, int row) {
    const QRect cell = grid->visualItemRect(grid->item(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

TEST(PickWaitOrResColors, WaitListCells) {
    // Builds a party numbered 1 named Lee, of two, with the given estimate, minutes waited and
    // status, and no partial mark.
    const auto party = [](const char* status, int minutes, int estimate) {
        return WaitingPartyRow{1,       QStringLiteral("Lee"),       2, estimate,
                               minutes, QString::fromLatin1(status), {}};
    };
    // A CellLook holds a background, a foreground and two flags; the names below are how this test
    // refers to each look.
    const CellLook white{0xFFFFFF, 0x000000, false, false};
    const CellLook whiteBold{0xFFFFFF, 0x000000, true, false};
    const CellLook grey{0xE0E0E0, 0x000000, true, true};
    const CellLook navy{0x800000, 0xFFFFFF, true, false};
    // One row of the table below: the column asked about, the party, whether its row is
    // highlighted, and the look expected.
    struct Case {
        const char* what;
        WaitColumn column;
        WaitingPartyRow row;
        bool highlighted;
        CellLook look;
    } cases[] = {
        {"name", WaitColumn::CustomerName, party("Waiting", 0, 20), false, whiteBold},
        {"highlighted name", WaitColumn::CustomerName, party("Waiting", 0, 20), true, navy},
        {"size", WaitColumn::PartySize, party("Waiting", 0, 20), true, whiteBold},
        {"not arrived name", WaitColumn::CustomerName, party("Not Yet Arrived", 0, 20), false, grey},
        {"not arrived, highlighted", WaitColumn::CustomerName, party("Not Yet Arrived", 0, 20), true, navy},
        {"not arrived size", WaitColumn::PartySize, party("Not Yet Arrived", 0, 20), true, grey},
        {"time early", WaitColumn::TimeWaiting, party("Waiting", 14, 20), false, white},
        {"time yellow", WaitColumn::TimeWaiting, party("Waiting", 15, 20), false, {0x00FFFF, 0x000000}},
        {"time red", WaitColumn::TimeWaiting, party("Waiting", 20, 20), false, {0x0000FF, 0xFFFFFF}},
        {"not arrived, yellow over grey",
         WaitColumn::TimeWaiting,
         party("Not Yet Arrived", 16, 20),
         false,
         {0x00FFFF, 0x000000, true, true}},
        {"threshold over the estimate",
         WaitColumn::TimeWaiting,
         party("Waiting", 0, 3),
         false,
         {0x00FFFF, 0x000000}},
    };
    // With a threshold of 5 and an estimate of 20, 14 minutes leaves 6 to go and stays plain, 15
    // leaves 5 and turns yellow, and 20 reaches the estimate and turns red. An estimate of 3 is
    // already within 5 at 0 minutes, so that party is yellow at once. Only the name column takes
    // the highlight, and a time colour replaces the not-arrived background but keeps both its
    // flags.
    for (const Case& c : cases)
        EXPECT_EQ(WaitListCellLook(c.column, c.row, c.highlighted, 5), c.look) << c.what;
}

TEST(PickWaitOrResColors, ReservationRows) {
    // Against 19:30 and thresholds of 5 and 10, a 19:26 check-in has waited 4 minutes and is
    // green, 19:25 is 5 and yellow, 19:20 is 10 and red, and a party with no check-in is red.
    const QDateTime now = at(19, 30);
    const auto reservation = [](const char* status, QDateTime checkIn) {
        return ReservationToSeatRow{1,      at(19, 0), QStringLiteral("Ito"), 2, QString::fromLatin1(status),
                                    checkIn};
    };
    const CellLook green{0x008000, 0xFFFFFF}, yellow{0x00FFFF, 0x000000}, red{0x0000FF, 0xFFFFFF};
    // A party not yet arrived gets its own look, whatever the thresholds.
    EXPECT_EQ(ReservationRowLook(reservation("Not Yet Arrived", {}), now, 5, 10), (CellLook{0xE5E5E5, 0}));
    EXPECT_EQ(ReservationRowLook(reservation("Waiting", at(19, 26)), now, 5, 10), green);
    EXPECT_EQ(ReservationRowLook(reservation("Waiting", at(19, 25)), now, 5, 10), yellow);
    EXPECT_EQ(ReservationRowLook(reservation("Waiting", at(19, 20)), now, 5, 10), red);
    EXPECT_EQ(ReservationRowLook(reservation("Waiting", {}), now, 5, 10), red);
    // Options left unset count as no minutes at all.
    EXPECT_EQ(ReservationRowLook(reservation("Waiting", at(19, 30)), now, 0, 0), red);
    // A status such as Confirmed gets no look at all, so the row keeps the grid's default.
    EXPECT_EQ(ReservationRowLook(reservation("Confirmed", {}), now, 5, 10), std::nullopt);
}

class PickWaitOrResTest : public FloorPlanTest {
protected:
    // Inserts a party of four with the given start, status and optional check-in, and returns its
    // new Number.
    int reservationAt(const QString& name, const QDateTime& start, const QString& status,
                      const QDateTime& checkIn = {}) {
        return int(db::insertRow(conn(), QStringLiteral("Reservation"),
                                 {{QStringLiteral("Customer Name"), name},
                                  {QStringLiteral("Party Size"), 4},
                                  {QStringLiteral("Start Time"), start},
                                  {QStringLiteral("Status"), status},
                                  {QStringLiteral("Check In Time"), checkIn}}));
    }
    // As the tap test shows, it returns 1 for a wait-list pick, 2 for a reservation and 0 on
    // cancel, and writes the picked Number, or 0, into number.
    int pick(int& number) {
        return PickWaitOrRes::Execute(nullptr, TableDialogContext{conn(), clock, QStringLiteral("101")},
                                      QStringLiteral("T1"), number);
    }

    testsupport::ModalWatchdog watchdog;
};

TEST_P(PickWaitOrResTest, ListsWaitingPartiesAndTheReservationsOfTodayAndYesterday) {
    // The expected minutes put the server at 19:30: 90 minutes after 18:00, and 25 whole minutes
    // after 19:04:30, with the half minute dropped.
    const int rivera = waiting(QStringLiteral("Rivera"), 2, at(19, 4, 30));
    const int chen = waiting(QStringLiteral("Chen"), 5, at(18, 0));
    db::execute(conn(),
                QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Not Yet Arrived', "
                               "\"Partial Party\" = 'Partial', \"Estimated Wait Time\" = 30 "
                               "WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), chen}});
    // A third party marked Seated must not be listed, so two rows are expected.
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), waiting(QStringLiteral("Gone"), 2, at(19, 0))}});
    clock.setLocal(at(8, 0)); // the minutes are the data server's

    // One reader serves both lists; its clock gives the server time the minutes are counted from.
    PartiesToSeat parties(conn(), clock);
    const std::vector<WaitingPartyRow> waitList = parties.ReadWaitList();
    ASSERT_EQ(waitList.size(), 2u);
    EXPECT_EQ(waitList[0].number, rivera);
    EXPECT_EQ(waitList[0].minutesWaiting, 25);
    EXPECT_EQ(waitList[1].customerName, QStringLiteral("Chen"));
    EXPECT_EQ(waitList[1].status, QStringLiteral("Not Yet Arrived"));
    EXPECT_EQ(waitList[1].partialParty, QStringLiteral("Partial"));
    EXPECT_EQ(waitList[1].estimatedWaitTime, 30);
    EXPECT_EQ(waitList[1].minutesWaiting, 90);

    // Only today's open reservations and yesterday's checked-in Waiting one may come back; the
    // ones two days back and tomorrow, and the Seated, Done and Cancelled ones, are left out.
    reservationAt(QStringLiteral("Late yesterday"), at(21, 0, 0, -1), QStringLiteral("Waiting"),
                  at(20, 55, 0, -1));
    reservationAt(QStringLiteral("Tonight"), at(20, 0), QStringLiteral("Not Yet Arrived"));
    reservationAt(QStringLiteral("Lunch"), at(12, 0), QStringLiteral("Waiting"), at(11, 50));
    reservationAt(QStringLiteral("Two days ago"), at(20, 0, 0, -2), QStringLiteral("Waiting"));
    reservationAt(QStringLiteral("Tomorrow"), at(0, 0, 0, 1), QStringLiteral("Not Yet Arrived"));
    for (const char* status : {"Seated", "Done", "Cancelled"})
        reservationAt(QString::fromLatin1(status), at(19, 0), QString::fromLatin1(status));
    QStringList names;
    for (const ReservationToSeatRow& r : parties.ReadReservations())
        names << r.customerName;
    // The yesterday row comes last although it starts earliest, so the order is checked as well as
    // which rows appear.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Lunch"), QStringLiteral("Tonight"),
                                  QStringLiteral("Late yesterday")}));
}

TEST_P(PickWaitOrResTest, ATapPicksItsRowAndCancelPicksNothing) {
    waiting(QStringLiteral("Rivera"), 2, at(19, 4));
    const int chen = waiting(QStringLiteral("Chen"), 5, at(19, 10));
    const int lunch =
        reservationAt(QStringLiteral("Lunch"), at(12, 0), QStringLiteral("Waiting"), at(11, 50));
    reservationAt(QStringLiteral("Tonight"), at(20, 0), QStringLiteral("Not Yet Arrived"));

    // Starts at -1 so each call's write to it shows.
    int number = -1;
    testsupport::WhenModal<TformPickWaitOrRes>(
        [](TformPickWaitOrRes* form) { tapRow(form->gridWaitList, 1); });
    EXPECT_EQ(pick(number), 1);
    EXPECT_EQ(number, chen);

    testsupport::WhenModal<TformPickWaitOrRes>(
        [](TformPickWaitOrRes* form) { emit form->gridReservations->horizontalHeader()->sectionClicked(1); });
    EXPECT_EQ(pick(number), 2);
    EXPECT_EQ(number, lunch); // the title picks the current row, the first

    testsupport::WhenModal<TformPickWaitOrRes>(
        [](TformPickWaitOrRes* form) { QTest::mouseClick(form->btnCancel, Qt::LeftButton); });
    // Cancel returns 0 and also sets number to 0, even though it held Lunch's Number before.
    EXPECT_EQ(pick(number), 0);
    EXPECT_EQ(number, 0);
}

TEST_P(PickWaitOrResTest, EmptyListsPickNothingOnATap) {
    testsupport::WhenModal<TformPickWaitOrRes>([](TformPickWaitOrRes* form) {
        // (20, 20) is on no row because both lists are empty, so the dialog must stay open until
        // reject() closes it.
        QTest::mouseClick(form->gridWaitList->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(form->gridReservations->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_TRUE(form->isVisible());
        form->reject();
    });
    int number = -1;
    // A dialog closed without a pick still sets number from -1 to 0.
    EXPECT_EQ(pick(number), 0);
    EXPECT_EQ(number, 0);
}

TEST_P(PickWaitOrResTest, Snapshot) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "one picture is enough";
    // Thresholds of 5 and 10; against 19:30 the check-ins at 19:17, 19:23 and 19:28 have waited
    // 13, 7 and 2 minutes, giving red, yellow and green as the colour test shows, and Tanaka is
    // not yet arrived.
    app::options::setInteger(conn(), QStringLiteral("Reservation Yellow"), 5);
    app::options::setInteger(conn(), QStringLiteral("Reservation Red"), 10);
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Estimated Wait Time\" = 20"));
    waiting(QStringLiteral("Rivera"), 2, at(19, 25));
    waiting(QStringLiteral("Chen"), 5, at(19, 12));
    waiting(QStringLiteral("Okafor"), 3, at(19, 0));
    // Runs after the inserts, so all three waiting parties get a 20-minute estimate.
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Estimated Wait Time\" = 20"));
    db::execute(conn(),
                QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Not Yet Arrived', \"Partial Party\" "
                               "= 'Partial' WHERE \"Customer Name\" = 'Chen'"));
    reservationAt(QStringLiteral("Lunch late"), at(13, 30), QStringLiteral("Waiting"), at(19, 17));
    reservationAt(QStringLiteral("Garcia"), at(19, 30), QStringLiteral("Waiting"), at(19, 23));
    reservationAt(QStringLiteral("Novak"), at(19, 45), QStringLiteral("Waiting"), at(19, 28));
    reservationAt(QStringLiteral("Tanaka"), at(20, 15), QStringLiteral("Not Yet Arrived"));
    TformPickWaitOrRes form(nullptr, TableDialogContext{conn(), clock, QStringLiteral("101")},
                            QStringLiteral("T1"));
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    // grab() renders the form into a pixmap without showing it, saved as PNG.
    EXPECT_TRUE(form.grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/pick-wait-or-res.png")));
}

OVT_INSTANTIATE_ENGINES(PickWaitOrResTest);
