/*
 * Opens a WaitListScreen over the fixture's database and test clock, with its action menu, wait
 * entry and floor plan dialogs replaced by lambdas. The lambdas record their calls and act on the
 * database as the real dialogs would. Tests drive the screen through taps, button clicks, and
 * direct calls to its timer and mouse handlers. They check the listed parties and count, sorting
 * by header taps, the minute re-read keeping the selected party, the menu's placement and actions,
 * and the reservations planner beside the list. They also check the stored opening hours, and that
 * a database error ends only the action it hit while the next re-read works.
 */
#include "waitlist/WaitListScreen.h"
#include "core/DayNumber.h"
#include "data/ProgramOptions.h"
#include "db/DbError.h"
#include "db/RowWriter.h"
#include "reservations/PlannerOptions.h"
#include "reservations/ReservationsPanel.h"
#include "services/UserMessages.h"
#include "support/BigMessageRecorder.h"
#include "support/QtPrinters.h"
#include "support/TableAway.h"
#include "support/WaitListFixture.h"
#include "ui/RoundedButton.h"
#include "waitlist/ActionMenuParty.h"
#include "waitlist/WaitListGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace waitlist;
using waitlisttest::WaitListTest;

namespace {

// The screen over the test's clock, its dialogs answered by the test.
class WaitListScreenTest : public WaitListTest {
protected:
    void SetUp() override {
        WaitListTest::SetUp();
        // Like the real menu, it reads the party's status as it opens.
        dialogs.ActionMenu = [this](int number, QPoint at) {
            menus << std::pair(number, at);
            // Returns the test's menuAnswer together with the status read now, so a change another
            // station made since the list's last read is seen.
            return ActionMenuAnswer{menuAnswer, ReadActionMenuParty(conn(), number, false).Status};
        };
        // Number 0 asks for a new party: the lambda adds one waiting 0 minutes with estimate 15
        // and size 3 and hands its number back; a nonzero number is left unchanged.
        dialogs.WaitEntry = [this](int& number) {
            if (number == 0)
                number = AddParty(QStringLiteral("Newcomer"), data::status::kWaiting, 0, 15, 3);
            return true;
        };
        dialogs.FloorPlanScreen = [this](floorplan::FloorPlanOpening opening, int number) {
            floorPlans << std::pair(opening, number);
            // Seating writes Seated at once, so the screen's re-read afterwards drops the party;
            // Browse writes nothing.
            if (opening == floorplan::FloorPlanOpening::SeatWaitListParty) // the floor plan seats the party
                db::execute(
                    conn(),
                    QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated' WHERE \"Number\" = :n"),
                    {{QStringLiteral(":n"), number}});
        };
    }

    std::unique_ptr<WaitListScreen> Open() {
        auto form = std::make_unique<WaitListScreen>(nullptr, conn(), clock, dialogs);
        form->resize(1024, 768);
        form->show();
        QTest::qWait(10); // the locate timer's first run
        return form;
    }

    QStringList Listed(const WaitListScreen& form) {
        QStringList names;
        for (const data::WaitingPartyRow& p : form.gridWaitList->Parties())
            names << p.customerName;
        return names;
    }

    // Taps the grid on a row, the way a finger does.
    void TapRow(WaitListScreen& form, int row) {
        // Clicks the centre of the row's first cell on the viewport, so the grid's own mouse
        // handling picks the row.
        const QRect cell = form.gridWaitList->visualRect(form.gridWaitList->model()->index(row, 0));
        QTest::mouseClick(form.gridWaitList->viewport(), Qt::LeftButton, {}, cell.center());
    }

    WaitListDialogs dialogs;
    // Close by default, so a tap only opens and closes the menu unless a test sets another choice.
    ActionMenuChoice menuAnswer = ActionMenuChoice::Close;
    QList<std::pair<int, QPoint>> menus;
    QList<std::pair<floorplan::FloorPlanOpening, int>> floorPlans;
};

TEST_P(WaitListScreenTest, ListsThePartiesWithTheirMinutesAndCountsTheWaitingOnes) {
    AddParty(QStringLiteral("Brown"), data::status::kWaiting, 12);
    AddParty(QStringLiteral("Adams"), data::status::kNotYetArrived, 3);
    AddParty(QStringLiteral("Gone"), data::status::kSeated, 40);
    auto form = Open();
    // The seated party is not listed.
    EXPECT_EQ(Listed(*form), QStringList({QStringLiteral("Brown"), QStringLiteral("Adams")}));
    EXPECT_EQ(form->gridWaitList->Parties()[0].minutesWaiting, 12);
    EXPECT_EQ(form->labWaitListCount->text(), QStringLiteral("1")); // not yet arrived is not counted
    EXPECT_EQ(form->WaitListSortBy(), data::kSortTimeWaiting);

    // A tap on a title sorts by its column.
    QHeaderView* titles = form->gridWaitList->horizontalHeader();
    // Clicks 10 pixels into the name title, so the header sorts by name and moves its indicator
    // there.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(data::wlcCustomerName) + 10, 10));
    EXPECT_EQ(form->WaitListSortBy(), data::kSortCustomerName);
    EXPECT_EQ(Listed(*form), QStringList({QStringLiteral("Adams"), QStringLiteral("Brown")}));
    EXPECT_EQ(titles->sortIndicatorSection(), data::wlcCustomerName);
}

TEST_P(WaitListScreenTest, TheMinuteReReadKeepsTheSelectedPartyAndShowsOtherStationsChanges) {
    AddParty(QStringLiteral("Brown"), data::status::kWaiting, 12);
    const int adams = AddParty(QStringLiteral("Adams"), data::status::kWaiting, 3);
    auto form = Open();
    // Selects Adams, the second row.
    form->gridWaitList->SetCurrentRow(1);

    auto otherStation = openAnother();
    // Another station seats Brown, and Chen is added, before the minute's re-read.
    db::execute(
        *otherStation,
        QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated' WHERE \"Customer Name\" = 'Brown'"));
    AddParty(QStringLiteral("Chen"), data::status::kWaiting, 0);
    // A minute on, Adams has waited 4 minutes; the timer's handler is called directly instead of
    // waiting for it.
    clock.advanceSecs(60);
    form->timerWaitListTimer();
    QTest::qWait(10);
    EXPECT_EQ(Listed(*form), QStringList({QStringLiteral("Adams"), QStringLiteral("Chen")}));
    // Brown is gone, so Adams moves to row 0 and stays selected by number, not by row index.
    EXPECT_EQ(form->gridWaitList->CurrentRow(), 0);
    EXPECT_EQ(form->gridWaitList->Parties()[0].number, adams);
    EXPECT_EQ(form->gridWaitList->Parties()[0].minutesWaiting, 4);
    // The interval is 60000 milliseconds, one minute, and the timer keeps running after the
    // re-read.
    EXPECT_EQ(form->timerWaitList->interval(), 60000);
    EXPECT_TRUE(form->timerWaitList->isActive());
}

TEST_P(WaitListScreenTest, ATapOpensTheMenuOfTheTappedPartyAndSeatOpensTheFloorPlan) {
    AddParty(QStringLiteral("Brown"), data::status::kWaiting, 12);
    const int adams = AddParty(QStringLiteral("Adams"), data::status::kWaiting, 3);
    auto form = Open();
    menuAnswer = ActionMenuChoice::Seat;
    // Tapping the second row opens the menu for Adams and makes it the current wait number; with
    // Seat chosen, the floor plan then opens for it.
    TapRow(*form, 1);
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0].first, adams);
    EXPECT_EQ(form->WaitNumber(), adams);
    EXPECT_EQ(floorPlans, (QList<std::pair<floorplan::FloorPlanOpening, int>>{
                              {floorplan::FloorPlanOpening::SeatWaitListParty, adams}}));
    EXPECT_EQ(Listed(*form), QStringList{QStringLiteral("Brown")}); // re-read after the floor plan

    // Near the bottom the menu goes up to leave it room; on the titles nothing opens.
    menuAnswer = ActionMenuChoice::Close;
    const int height = form->gridWaitList->height();
    form->gridWaitList->SetCurrentRow(0);
    // A release 20 pixels above the grid's bottom puts the menu 240 pixels above that point, in
    // screen coordinates.
    form->gridWaitListMouseUp(QPoint(30, height - 20));
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[1].second, form->gridWaitList->mapToGlobal(QPoint(30, height - 260)));
    form->gridWaitListMouseUp(QPoint(30, 40));
    EXPECT_EQ(menus.size(), 2);
}

TEST_P(WaitListScreenTest, NewAddsThePartyAndTablesBrowsesTheFloorPlan) {
    auto form = Open();
    EXPECT_EQ(form->labWaitListCount->text(), QStringLiteral("0"));
    form->gridWaitListMouseUp(QPoint(30, 100)); // an empty list opens no menu
    EXPECT_TRUE(menus.isEmpty());

    // New calls the wait entry with number 0, so the lambda adds Newcomer; the list is re-read and
    // counted, and the timer runs.
    QTest::mouseClick(form->btnNewWait, Qt::LeftButton);
    EXPECT_EQ(Listed(*form), QStringList{QStringLiteral("Newcomer")});
    EXPECT_EQ(form->labWaitListCount->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->timerWaitList->isActive());

    // Tables opens the floor plan in Browse mode with no party number.
    QTest::mouseClick(form->btnTableLayout, Qt::LeftButton);
    EXPECT_EQ(floorPlans,
              (QList<std::pair<floorplan::FloorPlanOpening, int>>{{floorplan::FloorPlanOpening::Browse, 0}}));
}

// The planner beside the list: set up on the first show, with the first start's hours written, and read
// again when the floor plan closes.
TEST_P(WaitListScreenTest, ThePlannerShowsTodayAndReadsItAgainAfterTheFloorPlan) {
    // Inserts a not-yet-arrived reservation in slot 1 at the fixture's evening times.
    auto reservation = [this](const QString& name) {
        db::insertRow(conn(), QStringLiteral("Reservation"),
                      {{QStringLiteral("Customer Name"), name},
                       {QStringLiteral("Status"), data::status::kNotYetArrived},
                       {QStringLiteral("Start Time"), waitlisttest::Evening(-30)},
                       {QStringLiteral("End Time"), waitlisttest::Evening(-90)},
                       {QStringLiteral("Slot"), 1}});
    };
    reservation(QStringLiteral("Early"));
    auto form = Open();
    // Opening the screen wrote the first start's hours, among them the Saturday open flag stored
    // as T.
    EXPECT_EQ(data::options::getString(conn(), QStringLiteral("Reservation Sat Open")), QStringLiteral("T"));
    const reservations::PlannerDay& day = form->reservationsPanel->Day();
    EXPECT_EQ(day.Day(), clock.serverNow().date());
    ASSERT_EQ(day.Items().size(), 1u);
    // The item shows the name with spaces around it and the party size; the reservation set no
    // size, and 0 shows.
    EXPECT_EQ(day.Items()[0].text, QStringLiteral(" Early ( 0 )"));
    EXPECT_TRUE(form->btnToday->isVisible());

    reservation(QStringLiteral("Booked elsewhere"));
    // Closing the floor plan re-reads the planner day, so the reservation added meanwhile appears
    // through the same reference.
    QTest::mouseClick(form->btnTableLayout, Qt::LeftButton);
    EXPECT_EQ(day.Items().size(), 2u);
}

// A restaurant open from midnight on Sunday has set its hours: making the screen again keeps every day's.
TEST_P(WaitListScreenTest, HoursFromMidnightAreNoFirstStart) {
    // A Sunday and the Monday after it, for reading the stored hours back.
    const QDate sunday(2026, 12, 13);
    const QDate monday = sunday.addDays(1);
    const auto setHours = [this](const char* day, const QTime& from, const QTime& to) {
        const QDate undated = core::fromDayNumber(0.0)->date(); // a time of day without a date
        // Stores each bound as a date-time on that undated day, the form the hours are read back
        // in.
        data::options::setDateTime(conn(), QStringLiteral("Reservation %1 From").arg(QLatin1String(day)),
                                   core::wallClock(undated, from));
        data::options::setDateTime(conn(), QStringLiteral("Reservation %1 To").arg(QLatin1String(day)),
                                   core::wallClock(undated, to));
    };
    // Sunday opens at midnight, a from time of 0:00.
    setHours("Sun", QTime(0, 0), QTime(20, 0));
    setHours("Mon", QTime(10, 0), QTime(14, 0));
    // The screen is made twice, so the second time finds hours already written.
    for (int made = 0; made < 2; ++made)
        Open();
    const reservations::OpeningHours sundayHours = reservations::ReadOpeningHours(conn(), sunday);
    EXPECT_EQ(sundayHours.from, QTime(0, 0));
    EXPECT_EQ(sundayHours.to, QTime(20, 0));
    const reservations::OpeningHours mondayHours = reservations::ReadOpeningHours(conn(), monday);
    EXPECT_EQ(mondayHours.from, QTime(10, 0));
    EXPECT_EQ(mondayHours.to, QTime(14, 0));
    EXPECT_TRUE(mondayHours.open); // the flags were not stored: the first start's are written
}

// Place markers typed into a name stay as typed beside the numbers put into the same text.
TEST_P(WaitListScreenTest, ANameHoldingPlaceMarkersShowsAsStored) {
    // The name holds %1 and %2, which must stay literal in the grid and in the planner text, even
    // though the size is put into that same text.
    const QString name = QStringLiteral("Table %1 %2 party");
    AddParty(name, data::status::kWaiting, 12, 20, 3);
    db::insertRow(conn(), QStringLiteral("Reservation"),
                  {{QStringLiteral("Customer Name"), name},
                   {QStringLiteral("Party Size"), 4},
                   {QStringLiteral("Status"), data::status::kNotYetArrived},
                   {QStringLiteral("Start Time"), waitlisttest::Evening(-30)},
                   {QStringLiteral("End Time"), waitlisttest::Evening(-90)},
                   {QStringLiteral("Slot"), 0}});
    auto form = Open();
    const QAbstractItemModel& grid = *form->gridWaitList->model();
    EXPECT_EQ(grid.data(grid.index(0, data::wlcCustomerName)).toString(), name);
    const reservations::PlannerDay& day = form->reservationsPanel->Day();
    ASSERT_EQ(day.Items().size(), 1u);
    EXPECT_EQ(day.Items()[0].text, QStringLiteral(" Table %1 %2 party ( 4 )"));
}

TEST_P(WaitListScreenTest, CancellingFromTheMenuRemovesThePartyAfterTheConfirmation) {
    const int brown = AddParty(QStringLiteral("Brown"), data::status::kWaiting, 12);
    AddParty(QStringLiteral("Adams"), data::status::kWaiting, 3);
    testsupport::BigMessageRecorder messages;
    auto form = Open();
    menuAnswer = ActionMenuChoice::Cancelled;
    // The menu answers Cancelled; the recorder lets the confirmation through, so the party is
    // cancelled and drops off the list.
    TapRow(*form, 0);
    EXPECT_EQ(StatusOf(brown), data::status::kCancelled);
    EXPECT_EQ(Listed(*form), QStringList{QStringLiteral("Adams")});
    // Only the confirmation was shown, no warning.
    EXPECT_EQ(messages.kinds.size(), 1u);
}

// Another station set the party "Not Yet Arrived" after the list's last read: the menu shows that, and
// "Waiting" pressed on it is written.
TEST_P(WaitListScreenTest, AStatusChangeGoesByTheStatusTheMenuShowed) {
    const int brown = AddParty(QStringLiteral("Brown"), data::status::kWaiting, 12);
    testsupport::BigMessageRecorder messages;
    auto form = Open();
    auto otherStation = openAnother();
    ASSERT_TRUE(data::WaitList(*otherStation, clock)
                    .changeStatus(brown, data::status::kWaiting, data::status::kNotYetArrived));
    menuAnswer = ActionMenuChoice::Waiting;
    // The menu reads Not Yet Arrived as it opens, so the change to Waiting starts from the stored
    // status and is written with no warning.
    TapRow(*form, 0);
    EXPECT_EQ(StatusOf(brown), data::status::kWaiting);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(WaitListScreenTest, ADatabaseErrorEndsOnlyItsActionWithOneMessageAndTheNextRefreshWorks) {
    AddParty(QStringLiteral("Brown"), data::status::kWaiting, 12);
    // Every wait entry throws a lost connection, the error the screen must come through.
    dialogs.WaitEntry = [](int&) -> bool {
        throw db::DbError(db::DbErrorKind::ConnectionLost, QStringLiteral("server closed the connection"));
    };
    auto form = Open();
    QStringList shown;
    const services::DialogHandler previous =
        services::setDialogHandler([&](services::DialogKind, const QString& text) {
            shown << text;
            form->timerWaitListTimer(); // the minute's re-read comes while the box is up
            return true;
        });

    // The re-read meets a table the database cannot read: one message, the list stays as it was.
    {
        // The WaitList table is away only until this block ends.
        testsupport::TableAway away(conn(), QStringLiteral("WaitList"));
        form->timerWaitListTimer();
        // The nested re-read, started from inside the box, added no second message.
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(Listed(*form), QStringList{QStringLiteral("Brown")});
    }

    // An action that loses the server: the station's words, the screen and its timer stay.
    QTest::mouseClick(form->btnNewWait, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], QStringLiteral("The server cannot be reached, so the wait list could not be read or "
                                       "saved.\r\rThe station tries again at the next action."));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->timerWaitList->isActive());

    // The next re-read shows what other stations did meanwhile.
    AddParty(QStringLiteral("Chen"), data::status::kWaiting, 0);
    // The error over, the next re-read works and shows Chen, with no further message.
    form->timerWaitListTimer();
    EXPECT_EQ(Listed(*form), QStringList({QStringLiteral("Brown"), QStringLiteral("Chen")}));
    EXPECT_EQ(shown.size(), 2);
    services::setDialogHandler(previous);
}

// Instantiates the parameterised suite so the TEST_P cases above run.
OVT_INSTANTIATE_ENGINES(WaitListScreenTest);

} // namespace
