/*
 * Drives WaitListActions::Run with each action-menu choice against a party in the fixture's
 * database. The wait-entry and floor-plan dialogs are lambdas that record what they were opened
 * with, and large message boxes are recorded by BigMessageRecorder. Tapped reads a party's row
 * through data::WaitList as the list shows it, and hands that row to each Run. The tests check the
 * returned refresh code, the stored status and the dialogs opened. They also check that a status
 * change on a row another connection altered writes nothing and shows a warning, and they check
 * ReadActionMenuParty and ActionMenuButtonsFor.
 */
#include "waitlist/WaitListActions.h"
#include "support/BigMessageRecorder.h"
#include "support/QtPrinters.h"
#include "support/WaitListFixture.h"
#include "ui/BigMessage.h"
#include "waitlist/ActionMenuParty.h"

using namespace waitlist;
using waitlisttest::WaitListTest;

namespace {

// The wait list's actions with the dialogs they open answered by the test.
class WaitListActionsTest : public WaitListTest {
protected:
    // Runs the fixture's setup first, then replaces two dialogs: the wait entry records the number
    // and accepts, and the floor plan only records its opening and party number.
    void SetUp() override {
        WaitListTest::SetUp();
        // The number arrives by reference but is left unchanged; returning true is what lets the
        // Change case below return wlrRereadAndLocate.
        dialogs.WaitEntry = [this](int& number) {
            entries << number;
            return true;
        };
        dialogs.FloorPlanScreen = [this](floorplan::FloorPlanOpening opening, int number) {
            floorPlans << std::pair(opening, number);
        };
    }

    // Reads the list sorted by time waiting and returns the row with the given number; a missing
    // party records a non-fatal failure and returns a default row so the test goes on.
    data::WaitingPartyRow Tapped(int number) {
        data::WaitList waitList(conn(), clock);
        for (const data::WaitingPartyRow& e :
             waitList.waitingParties(data::sortColumn(data::kSortTimeWaiting)))
            if (e.number == number)
                return e;
        ADD_FAILURE() << "party " << number << " is not listed";
        return {};
    }

    WaitListDialogs dialogs;
    QList<int> entries;
    QList<std::pair<floorplan::FloorPlanOpening, int>> floorPlans;
    // Records each big message's kind and text, and answers confirmations with any answers queued
    // in advance through queueAnswer.
    testsupport::BigMessageRecorder messages;
    // A changed row is told in the large box as a warning.
    QStringList warnings() const {
        // Walks kinds and texts in step and keeps only the texts of bmWarning messages, so
        // confirmations are left out.
        QStringList texts;
        for (size_t i = 0; i < messages.kinds.size(); ++i)
            if (messages.kinds[i] == ui::bmWarning)
                texts << messages.texts[int(i)];
        return texts;
    }
};

TEST_P(WaitListActionsTest, EachActionOfTheMenu) {
    const int party = AddParty(QStringLiteral("Smith"), data::status::kWaiting, 10);
    data::WaitList waitList(conn(), clock);
    WaitListActions actions(waitList, dialogs, nullptr);

    // Close and Move open no dialog here and ask for no refresh.
    EXPECT_EQ(actions.Run(ActionMenuChoice::Close, Tapped(party)), wlrNone);
    EXPECT_EQ(actions.Run(ActionMenuChoice::Move, Tapped(party)), wlrNone);

    // Seat opens the floor plan in SeatWaitListParty mode for this party and asks only for a
    // re-read.
    EXPECT_EQ(actions.Run(ActionMenuChoice::Seat, Tapped(party)), wlrReread);
    EXPECT_EQ(floorPlans, (QList<std::pair<floorplan::FloorPlanOpening, int>>{
                              {floorplan::FloorPlanOpening::SeatWaitListParty, party}}));

    EXPECT_EQ(actions.Run(ActionMenuChoice::Change, Tapped(party)), wlrRereadAndLocate);
    EXPECT_EQ(entries, QList<int>{party});

    // Each status change takes a fresh row from Tapped, so the old status it carries matches the
    // stored one and the write goes through.
    EXPECT_EQ(actions.Run(ActionMenuChoice::NotYetArrived, Tapped(party)), wlrRereadAndLocate);
    EXPECT_EQ(StatusOf(party), data::status::kNotYetArrived);
    EXPECT_EQ(actions.Run(ActionMenuChoice::Waiting, Tapped(party)), wlrRereadAndLocate);
    EXPECT_EQ(StatusOf(party), data::status::kWaiting);

    // The first cancel's confirmation is answered no, so nothing is written and no refresh is
    // asked; the second has nothing queued, is let through, and the party is cancelled.
    messages.queueAnswer(false);
    EXPECT_EQ(actions.Run(ActionMenuChoice::Cancelled, Tapped(party)), wlrNone);
    EXPECT_EQ(StatusOf(party), data::status::kWaiting);
    EXPECT_EQ(actions.Run(ActionMenuChoice::Cancelled, Tapped(party)), wlrRereadAndLocate);
    EXPECT_EQ(StatusOf(party), data::status::kCancelled);
    // Exactly two messages, both cancel confirmations; no warning appeared, because every row
    // passed in matched the stored status.
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.kinds[0], ui::bmConfirmation);
    EXPECT_EQ(
        messages.texts[0],
        QStringLiteral("Are you sure you want to cancel this party and\nremove them from the wait list?"));
    EXPECT_TRUE(warnings().isEmpty());
}

// The list showed the party waiting; another station seated it while this one's menu was open.
TEST_P(WaitListActionsTest, AStatusChangeOnAPartySeatedElsewhereIsToldAndWritesNothing) {
    const int party = AddParty(QStringLiteral("Smith"), data::status::kWaiting, 10);
    // The row is read before the other station acts, so it still says Waiting.
    const data::WaitingPartyRow tapped = Tapped(party);
    auto otherStation = openAnother();
    data::WaitList elsewhere(*otherStation, clock);
    // A second connection moves the party from Waiting to Seated, a change this station's row does
    // not show.
    ASSERT_TRUE(elsewhere.changeStatus(party, data::status::kWaiting, data::status::kSeated));

    data::WaitList waitList(conn(), clock);
    WaitListActions actions(waitList, dialogs, nullptr);
    // Each choice runs with the stale row; its old status no longer matches, so nothing is
    // written, yet the list is still told to re-read and locate.
    for (ActionMenuChoice code :
         {ActionMenuChoice::NotYetArrived, ActionMenuChoice::Waiting, ActionMenuChoice::Cancelled})
        EXPECT_EQ(actions.Run(code, tapped), wlrRereadAndLocate) << int(code);
    EXPECT_EQ(StatusOf(party), data::status::kSeated);
    // One warning for each refused change.
    ASSERT_EQ(warnings().size(), 3);
    EXPECT_EQ(warnings()[0],
              QStringLiteral("The party you are trying to edit was deleted (or changed) by another user."));
}

TEST_P(WaitListActionsTest, TheMenuShowsThePartyAndItsStatus) {
    const int party = AddParty(QStringLiteral("Smith"), data::status::kNotYetArrived, 10);
    // The update has no WHERE clause, so it touches every row, here only the one party.
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Wait Station\" = 'Bar', \"Pager\" = 7"));
    // The seating preference reads First Available though the test never set it, and the pager
    // comes back as text.
    const ActionMenuParty shown = ReadActionMenuParty(conn(), party, false);
    EXPECT_EQ(shown.Status, data::status::kNotYetArrived);
    EXPECT_EQ(shown.WaitStation, QStringLiteral("Bar"));
    EXPECT_EQ(shown.Pager, QStringLiteral("7"));
    EXPECT_EQ(shown.SeatingPreference, QStringLiteral("First Available"));
    // A number with no row gives an empty status instead of failing.
    EXPECT_EQ(ReadActionMenuParty(conn(), party + 1, false).Status, QString());

    struct Case {
        const char* status;
        bool reservation;
        ActionMenuButtons buttons;
    };
    // Each case gives a status, whether the party has a reservation, and the four expected flags
    // in ActionMenuButtons field order; for example Seated without a reservation clears all four,
    // and with one keeps the first and last.
    const Case cases[] = {
        {"Not Yet Arrived", false, {false, true, false, true}},
        {"Waiting", false, {false, false, true, true}},
        {"Seated", false, {false, false, false, false}},
        {"", false, {false, false, false, true}},
        {"Waiting", true, {true, false, true, true}},
        {"Seated", true, {true, false, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionMenuButtonsFor(QString::fromLatin1(c.status), c.reservation), c.buttons)
            << c.status << " " << c.reservation;
}

// Instantiates the parameterised suite; without it none of the TEST_P cases above would run.
OVT_INSTANTIATE_ENGINES(WaitListActionsTest);

} // namespace
