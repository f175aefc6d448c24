/*
 * Drives PlannerTaps, which turns taps on the planner into dialogs and reservation writes. Every
 * dialog is replaced by a callback that records how it was called and returns the answer the test
 * has set. The tests add reservations through the fixture, call NewReservation, ReservationsUnder
 * or RunMenuChoice, and then check the recorded dialogs, the messages and the stored columns.
 * Several tests change the reservation from a second connection standing for another station while
 * a dialog is open. They check that the action then writes nothing and warns the host.
 */
#include "reservations/PlannerTaps.h"
#include "support/BigMessageRecorder.h"
#include "support/InjectedConflict.h"
#include "support/QtPrinters.h"
#include "support/ReservationFixture.h"

#include <gmock/gmock.h>

using namespace reservations;
using floorplan::FloorPlanOpening;
using reservationtest::At;
using reservationtest::kToday;

namespace {

// The warning expected whenever the stored reservation no longer matches what was read, whether it
// was changed or deleted.
const QString kChangedElsewhere =
    QStringLiteral("The reservation you are trying to edit was deleted (or changed) by another user.");
const QString kCancelQuestion = QStringLiteral("Are you sure you want to cancel this reservation?");

// The planner's taps with every dialog answered by the test; the planner is 700 x 600.
class PlannerTapsTest : public reservationtest::ReservationTest {
protected:
    // Each callback appends to a list, so a test can check which dialogs opened and at what
    // points. The taps object is built last, over the book and the filled-in dialogs.
    void SetUp() override {
        ReservationTest::SetUp();
        if (IsSkipped())
            return;
        m_book.emplace(conn());
        dialogs.ActionMenu = [this](int number, QPoint at) {
            menus << std::pair(number, at);
            return menuChoice;
        };
        dialogs.PickList = [this](const std::vector<data::PickListRow>& rows, QPoint at) {
            pickLists << rows.size();
            pickListAt = at;
            return picked;
        };
        dialogs.LocateParty = [this](QPoint at) {
            prompts << at;
            return locate;
        };
        dialogs.ReservationEntry = [this](int& number, const QDateTime& start, int slot) {
            entries << std::tuple(number, start, slot);
            return true;
        };
        // The picker stores the time it was shown in pickerShowed. While movedTo is invalid it
        // returns false, as a host does by closing it without choosing.
        dialogs.DateTimePicker = [this](QDateTime& t) {
            pickerShowed = t;
            if (!movedTo.isValid())
                return false;
            t = movedTo;
            return true;
        };
        dialogs.FloorPlan = [this](FloorPlanOpening opening, int number) {
            floorPlans << std::pair(opening, number);
        };
        m_taps.emplace(book(), clock, dialogs, nullptr);
    }

    data::Reservations& book() { return *m_book; }
    PlannerTaps& taps() { return *m_taps; }
    // A tap on the item of rows 19:00 to 20:00 in the slot.
    TapOutcome TapItem(int slot, const QPoint& at = QPoint(200, 100)) {
        // Rows 19:00 to 20:00 are passed as 19:00 to 19:59, so a reservation starting at 20:00 is
        // not under the item.
        return taps().ReservationsUnder({At(19, 0), At(19, 59)}, slot, at, QSize(700, 600));
    }
    // Keeps only warnings, so confirmation questions such as the cancel question are not counted.
    QStringList Warnings() const {
        QStringList texts;
        for (size_t i = 0; i < messages.kinds.size(); ++i)
            if (messages.kinds[i] == ui::bmWarning)
                texts << messages.texts[int(i)];
        return texts;
    }

    std::optional<data::Reservations> m_book;
    std::optional<PlannerTaps> m_taps;
    PlannerDialogs dialogs;
    // Default answers: the menu closes without a choice, no reservation is picked from a list, the
    // locate prompt says yes, and the picker is cancelled.
    ActionMenuChoice menuChoice = ActionMenuChoice::Close;
    int picked = 0;
    bool locate = true;
    QDateTime movedTo;
    QDateTime pickerShowed;
    QList<std::pair<int, QPoint>> menus;
    QList<size_t> pickLists;
    QPoint pickListAt;
    QList<QPoint> prompts;
    QList<std::tuple<int, QDateTime, int>> entries;
    QList<std::pair<FloorPlanOpening, int>> floorPlans;
    testsupport::BigMessageRecorder messages;
};

TEST_P(PlannerTapsTest, AnEmptyCellStartsAReservationThereAskingFirstWhenItsTimeHasPassed) {
    // Tomorrow's 19:00 is ahead of the 19:30 clock and goes straight to the entry. Today's 19:00
    // has passed, so the host is asked first, and a no ends the tap without an entry.
    EXPECT_TRUE(taps().NewReservation(At(19, 0, 1), 2));
    EXPECT_TRUE(messages.texts.isEmpty());

    messages.queueAnswer(false);
    EXPECT_FALSE(taps().NewReservation(At(19, 0), 3));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.kinds[0], ui::bmConfirmation);
    EXPECT_EQ(messages.texts[0],
              QStringLiteral("The selected reservation time is in the past.  Do you want to "
                             "continue entering the reservation?"));
    EXPECT_TRUE(taps().NewReservation(At(19, 0), 3));
    // A new reservation goes to the entry with number 0, its cell's start and its slot.
    EXPECT_EQ(entries, (QList<std::tuple<int, QDateTime, int>>{{0, At(19, 0, 1), 2}, {0, At(19, 0), 3}}));
}

TEST_P(PlannerTapsTest, AnItemOpensByTheStatusOfTheOneReservationUnderIt) {
    const int waiting = AddReservation({.start = At(19, 0), .status = data::status::kWaiting, .slot = 0});
    const int seated = AddReservation({.start = At(19, 10), .status = data::status::kSeated, .slot = 1});
    AddReservation({.start = At(19, 20), .status = data::status::kDone, .slot = 2});
    AddReservation({.start = At(19, 30), .status = data::status::kCancelled, .slot = 3});

    // Each tap finds the one reservation in its slot between 19:00 and 19:59. At (500, 500) the
    // menu would run past the 700 × 600 planner, so it moves to (287, 340).
    TapItem(0, QPoint(500, 500)); // near the corner: the menu moves in
    EXPECT_EQ(menus, (QList<std::pair<int, QPoint>>{{waiting, QPoint(700 - 413, 600 - 260)}}));

    // A seated party gets the locate prompt, moved left to x 389. After a yes the floor plan opens
    // on that reservation; after a no the prompt still shows but no floor plan opens.
    TapItem(1, QPoint(500, 100));
    EXPECT_EQ(prompts, QList<QPoint>{QPoint(700 - 311, 100)});
    EXPECT_EQ(floorPlans,
              (QList<std::pair<FloorPlanOpening, int>>{{FloorPlanOpening::ShowSeatedReservation, seated}}));
    locate = false;
    TapItem(1);
    EXPECT_EQ(floorPlans.size(), 1);

    TapItem(2); // done
    // The done reservation opens nothing, and a slot whose only reservation is cancelled finds
    // none, so neither tap adds a menu, prompt or list.
    TapItem(3); // only a cancelled one: none
    EXPECT_EQ(menus.size(), 1);
    EXPECT_EQ(prompts.size(), 2);
    EXPECT_TRUE(pickLists.isEmpty());
}

TEST_P(PlannerTapsTest, SeveralReservationsUnderAnItemArePickedFromAList) {
    const int done = AddReservation({.start = At(19, 0), .status = data::status::kDone, .slot = 1});
    const int seated = AddReservation({.start = At(19, 45), .status = data::status::kSeated, .slot = 1});
    // This one starts at 20:00, outside the tapped span, so the list holds two rows.
    AddReservation({.start = At(20, 0), .slot = 1}); // the next row

    // The list is placed as a pop-up: tapped at (100, 300) it moves up to y 237. The dialog it
    // leads to then opens at that same point.
    TapItem(1, QPoint(100, 300));
    EXPECT_EQ(pickLists, QList<size_t>{2});
    EXPECT_EQ(pickListAt, QPoint(100, 600 - 363));
    EXPECT_TRUE(menus.isEmpty()); // cancelled

    // A done reservation picked from the list gets the menu, unlike a direct tap.
    picked = done;
    TapItem(1, QPoint(100, 300));
    EXPECT_EQ(menus, (QList<std::pair<int, QPoint>>{{done, QPoint(100, 600 - 363)}}));

    picked = seated;
    TapItem(1, QPoint(100, 300));
    EXPECT_EQ(prompts, QList<QPoint>{QPoint(100, 600 - 363)});
    EXPECT_EQ(floorPlans,
              (QList<std::pair<FloorPlanOpening, int>>{{FloorPlanOpening::ShowSeatedReservation, seated}}));
}

TEST_P(PlannerTapsTest, TheMenusActionsOnTheTappedReservation) {
    const int party = AddReservation({.start = At(19, 0), .stay = 75, .slot = 2});
    const QString nya = data::status::kNotYetArrived;

    // Seating asks the caller to reread the wait list.
    EXPECT_TRUE(taps().RunMenuChoice(ActionMenuChoice::Seat, party, nya).rereadWaitList);
    EXPECT_EQ(floorPlans,
              (QList<std::pair<FloorPlanOpening, int>>{{FloorPlanOpening::SeatReservation, party}}));
    taps().RunMenuChoice(ActionMenuChoice::Change, party, nya);
    // An existing reservation goes to the entry under its own number, with no start and slot 0.
    EXPECT_EQ(entries, (QList<std::tuple<int, QDateTime, int>>{{party, QDateTime(), 0}}));

    // A move the host gives up writes nothing; one to tomorrow keeps slot and stay and shows that day.
    EXPECT_EQ(taps().RunMenuChoice(ActionMenuChoice::Move, party, nya).movedTo, std::nullopt);
    // The cancelled picker was shown the reservation's start. The move to tomorrow's 20:15 keeps
    // the 75-minute stay, so the end is 21:30, and the slot stays 2.
    EXPECT_EQ(pickerShowed, At(19, 0));
    movedTo = At(20, 15, 1);
    EXPECT_EQ(taps().RunMenuChoice(ActionMenuChoice::Move, party, nya).movedTo, std::optional(At(20, 15, 1)));
    EXPECT_EQ(TimeOf(party, QStringLiteral("Start Time")), At(20, 15, 1));
    EXPECT_EQ(TimeOf(party, QStringLiteral("End Time")), At(21, 30, 1));
    EXPECT_EQ(ColumnOf(party, QStringLiteral("Slot")).toInt(), 2);

    taps().RunMenuChoice(ActionMenuChoice::Waiting, party, nya);
    EXPECT_EQ(StatusOf(party), data::status::kWaiting);
    // Waiting stamps the check-in with the clock, 19:30.
    EXPECT_EQ(TimeOf(party, QStringLiteral("Check In Time")), At(19, 30));
    taps().RunMenuChoice(ActionMenuChoice::NotYetArrived, party, data::status::kWaiting);
    EXPECT_EQ(StatusOf(party), nya);

    // The cancel question is asked each time, and a no leaves the status. Twelve minutes later the
    // cancel is written with an actual wait of 12, the minutes the clock has moved since 19:30.
    messages.queueAnswer(false);
    taps().RunMenuChoice(ActionMenuChoice::Cancelled, party, nya);
    EXPECT_EQ(StatusOf(party), nya);
    clock.advanceSecs(12 * 60);
    taps().RunMenuChoice(ActionMenuChoice::Cancelled, party, nya);
    EXPECT_EQ(StatusOf(party), data::status::kCancelled);
    EXPECT_EQ(ColumnOf(party, QStringLiteral("Actual Wait Time")).toInt(), 12);
    EXPECT_EQ(messages.texts, (QStringList{kCancelQuestion, kCancelQuestion}));
}

// The menu was opened on a reservation not yet arrived; another station seated it before the host chose.
TEST_P(PlannerTapsTest, AnActionOnAReservationChangedElsewhereIsToldAndWritesNothing) {
    // A second reservation that must be left as it was.
    const int party = AddReservation({.start = At(19, 0), .slot = 2});
    const int other = AddReservation({.start = At(19, 0), .slot = 3});
    auto otherStation = openAnother();
    ASSERT_EQ(data::Reservations(*otherStation)
                  .changeStatus(party, data::status::kNotYetArrived, data::status::kSeated, clock),
              data::ReservationWrite::Written);

    movedTo = At(21, 0);
    // Each action was chosen against a not-yet-arrived status that is now seated, so each one
    // warns and returns no move. This holds even for Move, although movedTo gives its picker a
    // time to return.
    for (ActionMenuChoice choice :
         {ActionMenuChoice::Waiting, ActionMenuChoice::Cancelled, ActionMenuChoice::Move})
        EXPECT_EQ(taps().RunMenuChoice(choice, party, data::status::kNotYetArrived).movedTo, std::nullopt);
    EXPECT_EQ(Warnings(), (QStringList{kChangedElsewhere, kChangedElsewhere, kChangedElsewhere}));
    EXPECT_EQ(StatusOf(party), data::status::kSeated);
    EXPECT_EQ(TimeOf(party, QStringLiteral("Start Time")), At(19, 0));
    EXPECT_TRUE(ColumnOf(party, QStringLiteral("Check In Time")).isNull());
    EXPECT_EQ(StatusOf(other), data::status::kNotYetArrived);

    // Picked from a list, then removed elsewhere before it is read.
    const int gone = AddReservation({.start = At(19, 5), .slot = 3});
    picked = gone;
    // The list callback deletes the reservation at the other station between the pick and its
    // read. The tap then warns instead of opening a menu.
    dialogs.PickList = [&](const std::vector<data::PickListRow>&, QPoint) {
        db::execute(*otherStation, QStringLiteral("DELETE FROM \"Reservation\" WHERE \"Number\" = :n"),
                    {{QStringLiteral(":n"), gone}});
        return gone;
    };
    TapItem(3);
    EXPECT_TRUE(menus.isEmpty());
    EXPECT_EQ(Warnings().size(), 4);
}

// Both stations open Move on one reservation. While this station's picker shows 19:00, the other one moves
// the reservation an hour later with its own Move, or puts it in another slot through its entry, and commits.
// The time picked here was chosen from what the picker showed: nothing is written and the host is told.
TEST_P(PlannerTapsTest, AMoveWritesNothingOverAChangeMadeWhileItsPickerWasOpen) {
    const QString nya = data::status::kNotYetArrived;
    auto otherStation = openAnother();
    data::Reservations elsewhere(*otherStation);
    // The other station shares this fixture's callbacks except for its picker, which moves a
    // reservation an hour later.
    PlannerDialogs otherDialogs = dialogs;
    otherDialogs.DateTimePicker = [](QDateTime& t) {
        t = t.addSecs(60 * 60);
        return true;
    };
    PlannerTaps otherTaps(elsewhere, clock, otherDialogs, nullptr);
    const struct {
        const char* change;
        std::function<void(int)> make;
        QDateTime start;
        int slot;
    } cases[] = {
        {"moved an hour later",
         [&](int n) {
             EXPECT_EQ(otherTaps.RunMenuChoice(ActionMenuChoice::Move, n, nya).movedTo,
                       std::optional(At(20, 0)));
         },
         At(20, 0), 2},
        {"put in another slot",
         [&](int n) {
             const data::ReservationRow read = *elsewhere.find(n);
             data::ReservationRow changed = read;
             changed.slot = 3;
             EXPECT_EQ(elsewhere.update(read, changed), data::ReservationWrite::Written);
         },
         At(19, 0), 3},
    };
    // Each case adds its own reservation. This station's picker records the shown 19:00, lets the
    // other station make its change and commit, and then returns 21:30. The move is refused, and
    // the other station's start, end and slot remain.
    for (const auto& c : cases) {
        const int party = AddReservation({.start = At(19, 0), .stay = 90, .slot = 2});
        dialogs.DateTimePicker = [&](QDateTime& t) {
            pickerShowed = t;
            c.make(party);
            t = At(21, 30);
            return true;
        };
        EXPECT_EQ(taps().RunMenuChoice(ActionMenuChoice::Move, party, nya).movedTo, std::nullopt) << c.change;
        EXPECT_EQ(pickerShowed, At(19, 0)) << c.change;
        EXPECT_EQ(TimeOf(party, QStringLiteral("Start Time")), c.start) << c.change;
        // The 90-minute stay holds for whichever write stands.
        EXPECT_EQ(TimeOf(party, QStringLiteral("End Time")), c.start.addSecs(90 * 60)) << c.change;
        EXPECT_EQ(ColumnOf(party, QStringLiteral("Slot")).toInt(), c.slot) << c.change;
    }
    // Told once each time here, and nothing at the other station.
    EXPECT_EQ(messages.texts, (QStringList{kChangedElsewhere, kChangedElsewhere}));
}

// A conflict the server reports while the status is written ends the action with the station's message.
TEST_P(PlannerTapsTest, AFailedWriteIsToldAndLeavesTheReservation) {
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    const int party = AddReservation({.start = At(19, 0)});
    {
        // The conflict is in force only while this scope lasts, so the status write inside it
        // fails.
        testsupport::InjectedConflict conflict(conn(), QStringLiteral("Reservation"));
        taps().RunMenuChoice(ActionMenuChoice::Waiting, party, data::status::kNotYetArrived);
    }
    EXPECT_EQ(Warnings(), QStringList{QStringLiteral(
                              "Another station changed this table at the same moment. Please try again.")});
    // The failed write leaves the status as it was.
    EXPECT_EQ(StatusOf(party), data::status::kNotYetArrived);
}

OVT_INSTANTIATE_ENGINES(PlannerTapsTest);

} // namespace
