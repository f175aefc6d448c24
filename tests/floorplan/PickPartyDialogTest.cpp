/*
 * Checks the dialog a host opens on table T1 to choose a party to seat, and the two data reads
 * that fill its grids. Each test seeds wait-list and reservation rows through the FloorPlanTest
 * helpers. It then either reads the lists directly or opens the dialog while a ModalScript step
 * taps inside it. The dialog is modal, so the step is queued before the call that opens it. Every
 * test runs once per database engine, and the layout and picture tests run on SQLite only.
 */
#include "floorplan/PickPartyDialog.h"
#include "data/ProgramOptions.h"
#include "support/FloorPlanFixture.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"
#include "ui/RoundedButton.h"
#include "ui/TouchScrollBars.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using namespace floorplan;
using namespace tables;
using namespace floorplantest;

namespace {

// Clicks the centre of the row's first cell in the viewport, the widget that takes mouse input for
// a QTableWidget; the row must exist, since its item gives the rectangle.
void tapRow(QTableWidget* grid, int row) {
    const QRect cell = grid->visualItemRect(grid->item(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

class PickPartyDialogTest : public FloorPlanTest {
protected:
    // Inserts a party of four with the given start, status and optional check-in (a null QDateTime
    // when left out) and returns its new Number, so a test can compare it with what the dialog
    // picks.
    int reservationAt(const QString& name, const QDateTime& start, const QString& status,
                      const QDateTime& checkIn = {}) {
        return int(db::insertRow(conn(), QStringLiteral("Reservation"),
                                 {{QStringLiteral("Customer Name"), name},
                                  {QStringLiteral("Party Size"), 4},
                                  {QStringLiteral("Start Time"), start},
                                  {QStringLiteral("Status"), status},
                                  {QStringLiteral("Check In Time"), checkIn}}));
    }
    // Opens the dialog for table T1 as server 101; it yields the list and Number of the row
    // picked, or nothing when the dialog closed without a pick.
    std::optional<PickedParty> pick() {
        return PickPartyDialog::Execute(nullptr, TableDialogContext{conn(), clock, QStringLiteral("101")},
                                        QStringLiteral("T1"));
    }

    testsupport::ModalScript script;
};

TEST_P(PickPartyDialogTest, ListsWaitingPartiesAndTheReservationsOfTodayAndYesterday) {
    // The expected minutes below put the server's time at 19:30: 90 minutes after Chen's 18:00,
    // and 25 whole minutes after Rivera's 19:04:30, with the half minute dropped.
    const int rivera = waiting(QStringLiteral("Rivera"), 2, at(19, 4, 30));
    const int chen = waiting(QStringLiteral("Chen"), 5, at(18, 0));
    db::execute(conn(),
                QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Not Yet Arrived', "
                               "\"Partial Party\" = 'Partial', \"Estimated Wait Time\" = 30 "
                               "WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), chen}});
    // A third party marked Seated must drop out, which is why only two rows are expected.
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), waiting(QStringLiteral("Gone"), 2, at(19, 0))}});
    clock.setLocal(at(8, 0)); // the minutes are the data server's

    const std::vector<data::WaitingPartyRow> waitList = data::WaitList(conn(), clock).waitingParties();
    ASSERT_EQ(waitList.size(), 2u);
    // Rivera comes first although Chen arrived earlier, so the list is not in order of arrival
    // time.
    EXPECT_EQ(waitList[0].number, rivera);
    EXPECT_EQ(waitList[0].minutesWaiting, 25);
    EXPECT_EQ(waitList[1].customerName, QStringLiteral("Chen"));
    EXPECT_EQ(waitList[1].status, QStringLiteral("Not Yet Arrived"));
    EXPECT_EQ(waitList[1].partialParty, QStringLiteral("Partial"));
    EXPECT_EQ(waitList[1].estimatedWaitTime, 30);
    EXPECT_EQ(waitList[1].minutesWaiting, 90);

    // Of these rows only today's open reservations and yesterday's checked-in Waiting one are
    // expected; the one two days back, tomorrow's, and the Seated, Done and Cancelled ones must be
    // left out.
    reservationAt(QStringLiteral("Late yesterday"), at(21, 0, 0, -1), QStringLiteral("Waiting"),
                  at(20, 55, 0, -1));
    reservationAt(QStringLiteral("Tonight"), at(20, 0), QStringLiteral("Not Yet Arrived"));
    reservationAt(QStringLiteral("Lunch"), at(12, 0), QStringLiteral("Waiting"), at(11, 50));
    reservationAt(QStringLiteral("Two days ago"), at(20, 0, 0, -2), QStringLiteral("Waiting"));
    reservationAt(QStringLiteral("Tomorrow"), at(0, 0, 0, 1), QStringLiteral("Not Yet Arrived"));
    for (const char* status : {"Seated", "Done", "Cancelled"})
        reservationAt(QString::fromLatin1(status), at(19, 0), QString::fromLatin1(status));
    QStringList names;
    for (const data::ReservationToSeatRow& r : data::Reservations(conn()).toSeat(clock.serverNow().date()))
        names << r.customerName;
    // The yesterday reservation comes last although it starts earliest, so the expected list fixes
    // the order as well as which rows appear.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Lunch"), QStringLiteral("Tonight"),
                                  QStringLiteral("Late yesterday")}));
}

TEST_P(PickPartyDialogTest, ATapPicksItsRowAndCancelPicksNothing) {
    waiting(QStringLiteral("Rivera"), 2, at(19, 4));
    const int chen = waiting(QStringLiteral("Chen"), 5, at(19, 10));
    const int lunch =
        reservationAt(QStringLiteral("Lunch"), at(12, 0), QStringLiteral("Waiting"), at(11, 50));
    reservationAt(QStringLiteral("Tonight"), at(20, 0), QStringLiteral("Not Yet Arrived"));

    // Row 1 is Chen, the second party inserted, matching the order the first test checks.
    script.then<PickPartyDialog>([](PickPartyDialog* form) { tapRow(form->gridWaitList, 1); });
    std::optional<PickedParty> picked = pick();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->list, data::PartyList::WaitList);
    EXPECT_EQ(picked->number, chen);

    // The header's signal is emitted directly rather than clicked, so the pick does not depend on
    // where the section is drawn.
    script.then<PickPartyDialog>(
        [](PickPartyDialog* form) { emit form->gridReservations->horizontalHeader()->sectionClicked(1); });
    picked = pick();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->list, data::PartyList::Reservation);
    EXPECT_EQ(picked->number, lunch); // the title picks the current row, the first

    script.then<PickPartyDialog>(
        [](PickPartyDialog* form) { QTest::mouseClick(form->btnCancel, Qt::LeftButton); });
    EXPECT_FALSE(pick());
}

TEST_P(PickPartyDialogTest, EmptyListsPickNothingOnATap) {
    script.then<PickPartyDialog>([](PickPartyDialog* form) {
        // Point (20, 20) is inside each viewport but on no row, because both lists are empty, so
        // neither click may close the dialog; reject() then ends it so pick() can return.
        QTest::mouseClick(form->gridWaitList->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(form->gridReservations->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_TRUE(form->isVisible());
        form->reject();
    });
    EXPECT_FALSE(pick());
}

// A list longer than the grid: the scroll bar is one a finger can work, and the size column beside it still
// holds a partial party's "Partial" whole.
TEST_P(PickPartyDialogTest, ALongListScrollsWithATouchBarAndKeepsPartialWhole) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "the layout is the same on both engines";
    // Nine parties are more than the grid shows at once, so the vertical scroll bar must appear.
    for (int n = 0; n < 9; ++n)
        waiting(QStringLiteral("Party %1").arg(n), 6, at(19, n));
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Partial Party\" = 'Partial'"));
    PickPartyDialog form(nullptr, TableDialogContext{conn(), clock, QStringLiteral("101")},
                         QStringLiteral("T1"));
    form.show();
    QApplication::processEvents();
    QTableWidget* grid = form.gridWaitList;
    ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
    // The bar must take the touch width instead of the style's default.
    EXPECT_EQ(grid->verticalScrollBar()->width(), ui::kTouchScrollBarWidth);
    const QTableWidgetItem* size = grid->item(0, data::wlcPartySize);
    EXPECT_EQ(size->text(), QStringLiteral("6\nPartial"));
    const int textWidth = QFontMetrics(size->font()).horizontalAdvance(QStringLiteral("Partial"));
    // The 8 pixels allow for the cell's margins; the next check keeps the column's right edge
    // inside the viewport, so the wider scroll bar does not hide it.
    EXPECT_GE(grid->columnWidth(data::wlcPartySize), textWidth + 8); // with the cell's margins
    EXPECT_LE(grid->columnViewportPosition(data::wlcPartySize) + grid->columnWidth(data::wlcPartySize),
              grid->viewport()->width());
}

TEST_P(PickPartyDialogTest, Snapshot) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "one picture is enough";
    // With the thresholds at 5 and 10 and the server at 19:30, the check-ins at 19:17, 19:23 and
    // 19:28 have waited 13, 7 and 2 minutes, one on each side of each threshold, and Tanaka has
    // not arrived.
    data::options::setInteger(conn(), QStringLiteral("Reservation Yellow"), 5);
    data::options::setInteger(conn(), QStringLiteral("Reservation Red"), 10);
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Estimated Wait Time\" = 20"));
    waiting(QStringLiteral("Rivera"), 2, at(19, 25));
    waiting(QStringLiteral("Chen"), 5, at(19, 12));
    waiting(QStringLiteral("Okafor"), 3, at(19, 0));
    // Runs after the three inserts, so each waiting party gets a 20-minute estimate.
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Estimated Wait Time\" = 20"));
    db::execute(conn(),
                QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Not Yet Arrived', \"Partial Party\" "
                               "= 'Partial' WHERE \"Customer Name\" = 'Chen'"));
    reservationAt(QStringLiteral("Lunch late"), at(13, 30), QStringLiteral("Waiting"), at(19, 17));
    reservationAt(QStringLiteral("Garcia"), at(19, 30), QStringLiteral("Waiting"), at(19, 23));
    reservationAt(QStringLiteral("Novak"), at(19, 45), QStringLiteral("Waiting"), at(19, 28));
    reservationAt(QStringLiteral("Tanaka"), at(20, 15), QStringLiteral("Not Yet Arrived"));
    PickPartyDialog form(nullptr, TableDialogContext{conn(), clock, QStringLiteral("101")},
                         QStringLiteral("T1"));
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    // grab() renders the dialog into a pixmap without showing it, and the pixmap is saved as PNG.
    EXPECT_TRUE(form.grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/pick-party-dialog.png")));
}

OVT_INSTANTIATE_ENGINES(PickPartyDialogTest);
