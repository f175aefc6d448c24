/*
 * Tests four small wait-list dialogs, mostly through their static Execute entry points, which each
 * run one modal loop. A ModalScript holds one step per call, queued in the order the calls come,
 * and each step clicks the window it is handed. The action menu, the legend and the statistics
 * tests run on the parameterised fixture, which reads its options and rows through conn(). The
 * pick list and the go-to prompt take all they need as arguments.
 */
#include "data/ProgramOptions.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"
#include "support/StationData.h"
#include "support/WaitListFixture.h"
#include "touch/TouchKey.h"
#include "ui/RoundedButton.h"
#include "waitlist/ActionMenuDialog.h"
#include "waitlist/GoToPartyDialog.h"
#include "waitlist/ReservationPickList.h"
#include "waitlist/WaitAndResLegend.h"
#include "waitlist/WaitAndResStatistics.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

using namespace waitlist;
using testsupport::ModalScript;
using waitlisttest::WaitListTest;

namespace {

// Empty subclass, so that TEST_P and the engine instantiation below give this file's tests their
// own name while reusing the fixture's setup.
class SmallDialogsTest : public WaitListTest {};

TEST_P(SmallDialogsTest, TheActionMenuGivesTheCodeOfItsButtonOrZeroForItsBackground) {
    // Execute and Ask take only a party number and no connection, so this station data stays open
    // for the whole test.
    testsupport::StationData station(openAnother());
    const int party = AddParty(QStringLiteral("Smith"), data::status::kWaiting, 10);
    ModalScript script;
    script.then<ActionMenuDialog>([](ActionMenuDialog* menu) {
        // The x and y passed to Execute, 120 and 90, become the menu's position.
        EXPECT_EQ(menu->pos(), QPoint(120, 90));
        EXPECT_FALSE(menu->btnMove->isVisibleTo(menu));
        EXPECT_TRUE(menu->btnWaiting->Down());
        EXPECT_EQ(menu->txSeatingPref->text(), QStringLiteral("First Available"));
        QTest::mouseClick(menu->btnNotYetArrived, Qt::LeftButton);
    });
    script.then<ActionMenuDialog>(
        [](ActionMenuDialog* menu) { QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(2, 2)); });
    EXPECT_EQ(ActionMenuDialog::Execute(nullptr, party, 120, 90, false), ActionMenuChoice::NotYetArrived);
    // Unlike Execute, Ask also returns the status the menu read when it opened, which here is the
    // Waiting status the party was added with.
    const ActionMenuAnswer closed = ActionMenuDialog::Ask(nullptr, party, 120, 90, false);
    EXPECT_EQ(closed.Choice, ActionMenuChoice::Close);
    EXPECT_EQ(closed.StatusShown, data::status::kWaiting); // as read when it opened
    EXPECT_EQ(script.stepsLeft(), 0);

    // A party seated elsewhere: Seat and the statuses are off, Change still works.
    ActionMenuParty seated;
    seated.Status = data::status::kSeated;
    // Built directly from a row, with no modal loop and no database, so its buttons can be
    // inspected and clicked by hand.
    ActionMenuDialog menu(nullptr, seated, false);
    EXPECT_FALSE(menu.btnSeat->isEnabled());
    EXPECT_FALSE(menu.btnCancelled->isEnabled());
    EXPECT_TRUE(menu.btnEdit->isEnabled());
    menu.btnEdit->click();
    EXPECT_EQ(menu.ButtonPressed(), ActionMenuChoice::Change);
}

TEST(ReservationPickList, GivesTheNumberOfTheRowTappedOrZero) {
    // The number picked must come back as the first row's number, 7, and not as a row index.
    const int brown = 7;
    const std::vector<data::PickListRow> rows{{brown, QStringLiteral("Brown"), 4},
                                              {9, QStringLiteral("Adams"), 2}};

    ModalScript script;
    script.then<ReservationPickList>([](ReservationPickList* list) {
        EXPECT_EQ(list->gridReservations->rowCount(), 2);
        EXPECT_EQ(list->gridReservations->item(1, 0)->text(), QStringLiteral("Adams"));
        EXPECT_EQ(list->gridReservations->horizontalHeaderItem(1)->text(), QStringLiteral("Party\nSize"));
        const QRect first = list->gridReservations->visualItemRect(list->gridReservations->item(0, 1));
        // A right-button press on a cell of the first row is enough to pick it. The second call
        // ends with Done, which picks nothing and returns 0.
        QTest::mousePress(list->gridReservations->viewport(), Qt::RightButton, {}, first.center());
    });
    script.then<ReservationPickList>([](ReservationPickList* list) { list->btnDone->click(); });
    EXPECT_EQ(ReservationPickList::Execute(nullptr, rows, 50, 60), brown);
    EXPECT_EQ(ReservationPickList::Execute(nullptr, rows, 50, 60), 0);
    EXPECT_EQ(script.stepsLeft(), 0);
}

TEST(GoToPartyDialog, IsTrueOnlyForItsLocateButton) {
    ModalScript script;
    script.then<GoToPartyDialog>([](GoToPartyDialog* prompt) {
        // Execute's x and y, 300 and 200, become the prompt's position.
        EXPECT_EQ(prompt->pos(), QPoint(300, 200));
        prompt->btnGoTo->click();
    });
    script.then<GoToPartyDialog>([](GoToPartyDialog* prompt) { prompt->btnCancel->click(); });
    // A plain reject, as from Escape or the window's close button, gives false just as Cancel
    // does.
    script.then<GoToPartyDialog>([](GoToPartyDialog* prompt) { prompt->reject(); });
    EXPECT_TRUE(GoToPartyDialog::Execute(nullptr, 300, 200));
    EXPECT_FALSE(GoToPartyDialog::Execute(nullptr, 300, 200));
    EXPECT_FALSE(GoToPartyDialog::Execute(nullptr, 300, 200));
}

TEST_P(SmallDialogsTest, TheLegendNamesTheMinutesOfTheOptions) {
    // Builds a fresh legend on each call, so each call reads the options as the writes below have
    // left them.
    auto texts = [this] {
        WaitAndResLegend legend(nullptr, conn());
        QStringList all;
        for (QLabel* label : legend.labTexts)
            all << label->text();
        return all;
    };
    EXPECT_EQ(texts(), QStringList({"Waiting past estimated time", "5 minutes to estimated time",
                                    "Not yet arrived", "Waiting over 10 minutes", "Waiting 5 - 10 minutes",
                                    "Waiting", "Not yet arrived"}));
    // A stored value that is no number counts as missing.
    data::options::setString(conn(), QStringLiteral("Wait Warning Threshold"), QStringLiteral("soon"));
    // "soon" does not parse as a number, so the threshold falls back to its default of 5.
    EXPECT_EQ(texts()[1], QStringLiteral("5 minutes to estimated time"));
    data::options::setInteger(conn(), QStringLiteral("Wait Warning Threshold"), 8);
    data::options::setInteger(conn(), QStringLiteral("Reservation Yellow"), 10);
    data::options::setInteger(conn(), QStringLiteral("Reservation Red"), 20);
    const QStringList set = texts();
    EXPECT_EQ(set[1], QStringLiteral("8 minutes to estimated time"));
    // With Reservation Yellow at 10 and Red at 20, the fourth label reads "over 20" and the fifth
    // the range from 10 to 20.
    EXPECT_EQ(set[3], QStringLiteral("Waiting over 20 minutes"));
    EXPECT_EQ(set[4], QStringLiteral("Waiting 10 - 20 minutes"));
}

TEST_P(SmallDialogsTest, TheStatisticsAddTheWaitListAndTheReservationsOfEachColumn) {
    // Going by the expected labels, the third argument gives the minutes waited and the last one
    // the party size; A has waited 12 minutes with 4 guests and B 30 minutes with 2.
    AddParty(QStringLiteral("A"), data::status::kWaiting, 12, 20, 4);
    AddParty(QStringLiteral("B"), data::status::kWaiting, 30, 20, 2);
    // C has not yet arrived, so its 5 minutes and 9 guests appear in none of the figures below.
    AddParty(QStringLiteral("C"), data::status::kNotYetArrived, 5, 20, 9);
    for (int size : {3, 5})
        db::insertRow(conn(), QStringLiteral("Reservation"),
                      {{QStringLiteral("Status"), data::status::kWaiting},
                       {QStringLiteral("Party Size"), size},
                       {QStringLiteral("Start Time"), waitlisttest::Evening(60)}});
    WaitAndResStatistics statistics(nullptr, conn(), clock);
    EXPECT_EQ(statistics.labLongestWait->text(), QStringLiteral("30 minutes"));
    EXPECT_EQ(statistics.labShortestWait->text(), QStringLiteral("12 minutes"));
    // The average is taken over the waiting parties only: (12 + 30) / 2 = 21.
    EXPECT_EQ(statistics.labAvgWait->text(), QStringLiteral("21 minutes"));
    EXPECT_EQ(statistics.labWaitParties->text(), QStringLiteral("2"));
    EXPECT_EQ(statistics.labWaitGuests->text(), QStringLiteral("6"));
    EXPECT_EQ(statistics.labResParties->text(), QStringLiteral("2"));
    EXPECT_EQ(statistics.labResGuests->text(), QStringLiteral("8"));
    // The totals add the waiting parties to the reservations: 2 + 2 = 4 parties and 6 + 8 = 14
    // guests.
    EXPECT_EQ(statistics.labTotalParties->text(), QStringLiteral("4"));
    EXPECT_EQ(statistics.labTotalGuests->text(), QStringLiteral("14"));
}

OVT_INSTANTIATE_ENGINES(SmallDialogsTest);

} // namespace
