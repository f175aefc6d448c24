/*
 * Drives FloorPlanTaps, the rules behind taps on floor plan tables and on its buttons, against a
 * real database, with each test run once per engine. FakeView records what the rules ask of the
 * screen as strings, so tests can check both what was asked and in what order. FloorPlanDialogs
 * members are replaced by lambdas that choose an answer or change the database in the middle of a
 * dialog, and the message recorder keeps each message and returns queued answers. Many tests use a
 * second connection as another station that changes a table between its drawing and the tap, or
 * while a question is up. They then check that the rules act on what the database holds at that
 * moment and not on what was drawn.
 */
#include "floorplan/FloorPlanTaps.h"
#include "db/SqlValue.h"
#include "stations/StationAssignment.h"
#include "support/BigMessageRecorder.h"
#include "support/FloorPlanFixture.h"
#include "support/InjectedConflict.h"
#include "support/QtPrinters.h"
#include "support/TableAway.h"
#include "tables/TableActions.h"
#include "tables/TableAvailability.h"

#include <QSet>

using namespace floorplan;
using namespace stations;
using namespace tables;
using namespace floorplantest;

namespace {

// Records what the rules ask of the screen.
class FakeView : public FloorPlanView {
public:
    // Each entry starts with a fixed word and the table code, so did() can look for an exact
    // string such as "blink BACK".
    void StartFlashingTable(const QString& code) override { log << QStringLiteral("blink ") + code; }
    void StopFlashingTable() override { log << QStringLiteral("stop blink"); }
    void ShowWaitingPanel(const QString& prompt, const QString& caption) override {
        // The prompt is trimmed before it is logged, so padding in the prompt text does not change
        // the entry that tests expect.
        log << QStringLiteral("prompt ") + prompt.trimmed() + QStringLiteral(" | ") + caption;
    }
    void HideWaitingPanel() override { log << QStringLiteral("hide prompt"); }
    void FlashWaitPanel() override { log << QStringLiteral("flash prompt"); }
    // Logged as 0 or 1, which is how the tests look for "buttons 0" and "buttons 1".
    void ShowHideButtons(bool visible) override { log << QStringLiteral("buttons %1").arg(visible); }
    void ShowAssignStationsPanel(const QString& message) override {
        log << QStringLiteral("assign ") + message;
    }
    void HideAssignStationsPanel() override { log << QStringLiteral("hide assign"); }
    void UpdateRoomDiningTables() override { log << QStringLiteral("update page"); }
    tables::ShownParty RefreshDiningTable(const QString& code) override {
        log << QStringLiteral("refresh ") + code;
        // With no redraw set, a redrawn table shows no party. The fixture sets redraw to whatever
        // the database seats there now.
        return redraw ? redraw(code) : tables::ShownParty();
    }
    bool LocateDiningTable(const QString& code) override {
        log << QStringLiteral("locate ") + code;
        // Locating succeeds only for codes that a test put into drawn. Any other code takes the
        // not-found path.
        return drawn.contains(code);
    }
    void SelectFirstPage() override { log << QStringLiteral("first page"); }
    void CloseScreen() override { log << QStringLiteral("close"); }

    bool did(const QString& entry) const { return log.contains(entry); }

    QStringList log;
    QSet<QString> drawn;
    std::function<tables::ShownParty(const QString&)> redraw; // what a table redrawn shows seated there
};

// The host may manage tables, but may not serve other stations' tables or edit stations without a
// manager. The tests that flip those flags on a copy show this.
const FloorPlanUser kHost{QStringLiteral("101"), QStringLiteral("Emma Lopez"), false, false, true};

} // namespace

// Seeds one room with two stations. Front has no server code and Back has server code "203". It
// adds tables in each state: OPEN and OPEN2 open, CLOSED closed, HELD closed with a hold, SEATED
// with Miller's party of four, and BACK on the other station.
class FloorPlanTapsTest : public FloorPlanTest {
protected:
    void SetUp() override {
        FloorPlanTest::SetUp();
        // When the fixture skips this engine, nothing is seeded and the test body doesn't run.
        if (IsSkipped())
            return;
        room(1, QStringLiteral("Main"), 0);
        front = station(QStringLiteral("Front"), QString(), QStringLiteral("Marc"), 0x336699);
        back = station(QStringLiteral("Back"), QStringLiteral("203"), QStringLiteral("Liam"), 0x996633);
        table(QStringLiteral("OPEN"), front);
        table(QStringLiteral("OPEN2"), front);
        table(QStringLiteral("CLOSED"), front, false);
        table(QStringLiteral("HELD"), front, false);
        hold(QStringLiteral("HELD"), at(19, 0));
        table(QStringLiteral("SEATED"), front);
        seatedRow = seated(QStringLiteral("SEATED"), at(19, 0), 4, QStringLiteral("Miller"));
        table(QStringLiteral("BACK"), back);
        // Each redraw re-reads the database, so a table that another station changed shows its
        // current party after a refresh.
        view.redraw = [this](const QString& code) { return shownAt(code); };
    }

    // Each call builds a fresh FloorPlanTaps and drops the one before it. Tests call this again to
    // restart in another opening mode.
    FloorPlanTaps& taps(const FloorPlanUser& user = kHost) {
        m_taps = std::make_unique<FloorPlanTaps>(conn(), clock, user, kToday, dialogs, view, nullptr);
        return *m_taps;
    }
    // A tap on the table drawn just now in that state.
    void tap(const char* code, DiningTableStatus status) {
        const QString tableCode = QString::fromLatin1(code);
        // The 12 is the minutes seated that reach SeatedTableDialog, as the move test checks. A
        // seated tap carries the party the database shows now, so only tests that build a
        // TappedTable by hand present a stale one.
        m_taps->DiningTableClick({tableCode, status, 12,
                                  status == dtsSeated ? shownAt(tableCode) : tables::ShownParty(), 1,
                                  clock.localNow()});
    }

    QString tableOfItem(int number) {
        return columnOf(QStringLiteral("DiningTableItem"), QStringLiteral("Table Code"),
                        QStringLiteral("Number"), number)
            .toString();
    }
    int seatedAt(const char* code) {
        // The code is pasted into the SQL, which is fine for the fixed table codes the tests pass.
        return count(
            QStringLiteral("DiningTableItem"),
            QStringLiteral("\"Status\" = 'Seated' AND \"Table Code\" = '%1'").arg(QString::fromLatin1(code)));
    }
    int groupOf(int number) {
        return columnOf(QStringLiteral("DiningTableItem"), QStringLiteral("Table Group"),
                        QStringLiteral("Number"), number)
            .toInt();
    }
    // The party seated at SEATED came from the wait list, as Miller of 4 waiting since 18:30.
    int seatedFromTheWaitList() {
        const int party = waiting(QStringLiteral("Miller"), 4, at(18, 30));
        // Both updates have no WHERE, so they rely on Miller being the only wait list row and the
        // only table item when this runs.
        db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated'"));
        db::execute(
            conn(),
            QStringLiteral("UPDATE \"DiningTableItem\" SET \"Source List\" = 'Wait', \"Source Number\" = :p"),
            {{QStringLiteral(":p"), party}});
        return party;
    }

    FakeView view;
    FloorPlanDialogs dialogs;
    testsupport::BigMessageRecorder messages;
    int front = 0;
    int back = 0;
    int seatedRow = 0;
    // Declared last so it is destroyed first, before the view, dialogs and recorder it was given.
    std::unique_ptr<FloorPlanTaps> m_taps;
};

TEST_P(FloorPlanTapsTest, AccessToATableFollowsItsStationsServer) {
    const int noServer = front;
    const int liam = back;
    const int mine = station(QStringLiteral("Mine"), QStringLiteral("101"), QStringLiteral("Emma"), 0);
    const int longCode = station(QStringLiteral("Cut"), QStringLiteral("1011"), QStringLiteral("Emma"), 0);
    struct Case {
        int station;
        bool allowOtherTables;
        bool allowed;
    } cases[] = {
        {noServer, false, true}, {mine, false, true},      {99, false, true},      {liam, false, false},
        {liam, true, true},      {longCode, false, false}, {longCode, true, true},
    };
    for (const Case& c : cases) {
        db::execute(
            conn(),
            QStringLiteral("UPDATE \"DiningTable\" SET \"Server Station\" = :s WHERE \"Code\" = 'OPEN'"),
            {{QStringLiteral(":s"), c.station}});
        EXPECT_EQ(
            CanUserAccessThisTable(conn(), QStringLiteral("OPEN"), QStringLiteral("101"), c.allowOtherTables),
            c.allowed)
            << c.station << " " << c.allowOtherTables;
    }

    // Refused: the error and no blink; the page is still brought up to date.
    taps();
    tap("BACK", dtsOpen);
    // The refusal is the only message, and it is an error with the caption and text joined by \r.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0],
              QStringLiteral("Access denied\rAccess to another server's table is not allowed."));
    EXPECT_EQ(messages.kinds[0], ui::bmError);
    EXPECT_FALSE(view.did(QStringLiteral("blink BACK")));
    EXPECT_TRUE(view.did(QStringLiteral("update page")));
}

TEST_P(FloorPlanTapsTest, SeatingAWaitingPartyAsksBeforeOpeningHeldClosedOrSeatedTables) {
    const int party = waiting(QStringLiteral("Rivera"), 2, at(19, 10));
    // The third argument false keeps this screen from being a table picker, and the empty code
    // asks for no table to be shown at start.
    taps().Start(FloorPlanOpening::SeatWaitListParty, party, false, {});
    EXPECT_TRUE(view.did(QStringLiteral("prompt Select the party's table | Cancel Seating Party")));

    // Each No is queued before its tap, so every question is answered and the party stays on the
    // wait list.
    messages.queueAnswer(false);
    tap("CLOSED", dtsClosed);
    messages.queueAnswer(false);
    tap("HELD", dtsHold);
    messages.queueAnswer(false);
    tap("SEATED", dtsSeated);
    EXPECT_EQ(
        messages.texts,
        (QStringList{
            QStringLiteral("This table is closed.  Would you like to open it to seat the selected party?"),
            QStringLiteral("Warning: This table is being held.  \nWould you like open it to seat the "
                           "selected party?"),
            QStringLiteral("A party is already seated at this table.  Would you like to open it for "
                           "Rivera?")}));
    EXPECT_EQ(view.log.count(QStringLiteral("flash prompt")), 2); // held and seated; closed keeps quiet
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::SeatWaitList);
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Waiting"));

    // No answer is queued, so the recorder's Yes applies. The hold is removed as the table opens,
    // and the mode ends.
    tap("HELD", dtsHold); // Yes
    EXPECT_EQ(seatedAt("HELD"), 1);
    EXPECT_TRUE(available("HELD"));
    EXPECT_EQ(count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Status\" = 'Hold'")), 0);
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Seated"));
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);
    EXPECT_TRUE(view.did(QStringLiteral("hide prompt")));
}

// This screen drew the table open, or with the party another station has since freed and replaced: in every
// mode the tap only redraws the table, and the next tap on it acts on the party it shows now.
TEST_P(FloorPlanTapsTest, ATableChangedSinceItWasDrawnIsOnlyRedrawn) {
    const int party = waiting(QStringLiteral("Rivera"), 2, at(19, 10));
    const int shaw = seated(QStringLiteral("OPEN2"), at(19, 0), 2, QStringLiteral("Shaw"));
    int actionsOpened = 0;
    dialogs.SeatedTableDialog = [&](QWidget*, const QString& code, int, int, int&) {
        ++actionsOpened;
        return code == QStringLiteral("OPEN2") ? TableActionResult::MoveParty : TableActionResult::Nothing;
    };
    dialogs.OpenTableDialog = [&](QWidget*) { return ++actionsOpened, TableChoice::Cancel; };
    auto otherStation = openAnother();
    const struct {
        const char* mode;
        std::function<void()> start;
        FloorPlanMode kept;
    } modes[] = {
        {"seating", [&] { taps().Start(FloorPlanOpening::SeatWaitListParty, party, false, {}); },
         FloorPlanMode::SeatWaitList},
        {"moving",
         [&] {
             taps();
             tap("OPEN2", dtsSeated);
         },
         FloorPlanMode::MoveParty},
        {"picking", [&] { taps().Start(FloorPlanOpening::Browse, 0, true, {}); }, FloorPlanMode::Browse},
        {"browsing", [&] { taps(); }, FloorPlanMode::Browse},
    };
    for (const auto& m : modes) {
        db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTableItem\" WHERE \"Table Code\" IN "
                                           "('SEATED', 'OPEN')"));
        const tables::ShownParty miller{
            {{seated(QStringLiteral("SEATED"), at(19, 0), 4, QStringLiteral("Miller")), 0}}};
        // The mode starts after Miller is seated, so the screen's view of the floor is the one
        // that gets stale.
        m.start();
        TableActions elsewhere(*otherStation, clock, kToday);
        ASSERT_EQ(elsewhere.MakeTableAvailable(*elsewhere.PartyRow(miller.firstRow())),
                  tables::MadeAvailable::Yes);
        const int chen = seated(QStringLiteral("SEATED"), at(19, 29), 3, QStringLiteral("Chen"));
        const int lee = seated(QStringLiteral("OPEN"), at(19, 29), 2, QStringLiteral("Lee"));
        const int items = count(QStringLiteral("DiningTableItem"));
        const int opened = actionsOpened;
        messages.texts.clear();

        for (const TappedTable& asDrawn :
             {TappedTable{QStringLiteral("OPEN"), dtsOpen, 0, {}, 1, clock.localNow()},
              TappedTable{QStringLiteral("SEATED"), dtsSeated, 12, miller, 1, clock.localNow()}}) {
            view.log.clear();
            m_taps->DiningTableClick(asDrawn);
            // Only redrawn: a moving party's blink and the prompt stay as they are.
            EXPECT_EQ(view.log,
                      QStringList{m_taps->IsTablePicker() ? QStringLiteral("refresh ") + asDrawn.code
                                                          : QStringLiteral("update page")})
                << m.mode << " " << asDrawn.code.toStdString();
        }
        EXPECT_TRUE(messages.texts.isEmpty()) << m.mode;
        EXPECT_EQ(actionsOpened, opened) << m.mode;
        EXPECT_EQ(m_taps->Mode(), m.kept) << m.mode;
        // The count of items is unchanged and each party stays at its table, so the stale taps
        // wrote nothing.
        EXPECT_EQ(count(QStringLiteral("DiningTableItem")), items) << m.mode;
        EXPECT_EQ(tableOfItem(chen), QStringLiteral("SEATED")) << m.mode;
        EXPECT_EQ(tableOfItem(lee), QStringLiteral("OPEN")) << m.mode;
        EXPECT_EQ(tableOfItem(shaw), QStringLiteral("OPEN2")) << m.mode;
        EXPECT_EQ(seatedAt("SEATED") + seatedAt("OPEN"), 2) << m.mode;
        EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Waiting")) << m.mode;
    }

    // Seating, tapped again as redrawn: asked about, and Yes replaces the party drawn there.
    taps().Start(FloorPlanOpening::SeatWaitListParty, party, false, {});
    // Chen is the party seated at SEATED in the last pass of the loop. The tap carries Chen as
    // shown, so this time the question comes.
    const int chen = shownAt(QStringLiteral("SEATED")).firstRow();
    tap("SEATED", dtsSeated);
    EXPECT_EQ(messages.texts, QStringList{ReplaceSeatedPartyQuestion(QStringLiteral("Rivera"))});
    // The Yes replaces Chen: Chen's item is marked Done rather than deleted.
    EXPECT_EQ(
        columnOf(QStringLiteral("DiningTableItem"), QStringLiteral("Status"), QStringLiteral("Number"), chen)
            .toString(),
        QStringLiteral("Done"));
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Seated"));
}

TEST_P(FloorPlanTapsTest, APartySeatedByAnotherStationIsNotSeatedTwice) {
    const int party = waiting(QStringLiteral("Rivera"), 2, at(19, 10));
    taps().Start(FloorPlanOpening::SeatWaitListParty, party, false, {});
    auto other = openAnother();
    // The other station seats Rivera at OPEN2 while this screen still waits for a table for
    // Rivera.
    Seating(*other, clock, QStringLiteral("102"), kToday)
        .SeatListParty(data::PartyList::WaitList, party, {QStringLiteral("OPEN2")});

    tap("OPEN", dtsOpen);

    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("This party has already been seated by another station.")});
    EXPECT_EQ(seatedAt("OPEN"), 0);
    // The seating mode ends even though nothing was seated, because the party is no longer
    // waiting.
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);
    EXPECT_TRUE(view.did(QStringLiteral("hide prompt")));
}

TEST_P(FloorPlanTapsTest, AConflictWithAnotherStationIsToldAndTheSeatingGoesOn) {
    if (engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    const int party = waiting(QStringLiteral("Rivera"), 2, at(19, 10));
    taps().Start(FloorPlanOpening::SeatWaitListParty, party, false, {});
    {
        // The conflict lives only for this scope, so the retry below runs without it.
        testsupport::InjectedConflict conflict(conn(), QStringLiteral("DiningTableItem"));
        tap("OPEN", dtsOpen);
    }
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral(
                  "Another station changed this table at the same moment. Please try again.")});
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Waiting"));
    EXPECT_EQ(seatedAt("OPEN"), 0);
    // The mode stays SeatWaitList and the page reloads, so the host can tap again. The retry then
    // seats Rivera and ends the mode.
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::SeatWaitList);
    EXPECT_TRUE(view.did(QStringLiteral("update page")));

    tap("OPEN", dtsOpen);
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Seated"));
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);
}

TEST_P(FloorPlanTapsTest, ATableFilledSinceTheListWasPickedFromIsAskedAbout) {
    const int party = waiting(QStringLiteral("Patel"), 2, at(19, 0));
    const int cancelled = waiting(QStringLiteral("Cole"), 2, at(19, 0));
    dialogs.OpenTableDialog = [](QWidget*) { return TableChoice::SeatFromList; };
    int picked = party;
    dialogs.PickPartyDialog = [&](QWidget*, const QString&) {
        // The first pick seats Chen at OPEN while the list is open. The second pick cancels Cole
        // instead.
        if (picked == party)
            seated(QStringLiteral("OPEN"), at(19, 29), 3, QStringLiteral("Chen")); // meanwhile
        else
            db::execute(conn(),
                        QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Cancelled' WHERE "
                                       "\"Number\" = :n"),
                        {{QStringLiteral(":n"), cancelled}});
        return std::optional<PickedParty>({data::PartyList::WaitList, picked});
    };
    taps();

    messages.queueAnswer(false);
    tap("OPEN", dtsOpen);
    EXPECT_EQ(
        messages.texts.value(0),
        QStringLiteral("A party is already seated at this table.  Would you like to open it for Patel?"));
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Waiting"));
    // After No the screen is back to browsing, because seating from the list was a single try from
    // the open table's choices.
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);

    picked = cancelled; // cancelled on another station while the list was open
    tap("OPEN2", dtsOpen);
    EXPECT_EQ(
        messages.texts.value(1),
        QStringLiteral("This party is no longer waiting to be seated: another station has changed it."));
    EXPECT_EQ(seatedAt("OPEN2"), 0);
    EXPECT_EQ(listStatus("WaitList", cancelled), QStringLiteral("Cancelled"));
}

TEST_P(FloorPlanTapsTest, TheTablePickerSeatsOpenTablesAndAsksOnlyAboutTodaysTickets) {
    // The third argument true makes the screen a table picker: choosing a table finishes the task
    // and closes the screen.
    taps().Start(FloorPlanOpening::Browse, 0, true, {});
    ASSERT_TRUE(m_taps->IsTablePicker());

    tap("BACK", dtsOpen);
    EXPECT_EQ(messages.texts.value(0),
              QStringLiteral("Access denied\rAccess to another server's table is not allowed."));
    tap("CLOSED", dtsClosed);
    tap("HELD", dtsHold);
    // Refused, closed and held tables don't finish the picker.
    EXPECT_FALSE(view.did(QStringLiteral("close")));

    tap("OPEN", dtsOpen);
    EXPECT_EQ(seatedAt("OPEN"), 1);
    EXPECT_TRUE(view.did(QStringLiteral("close")));

    order(QStringLiteral("SEATED"), QStringLiteral("201"), kToday.addDays(-1));
    view.log.clear();
    tap("SEATED", dtsSeated);
    // Yesterday's ticket on SEATED asks nothing, so the only message so far is still the refusal
    // at BACK.
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(view.did(QStringLiteral("close")));

    order(QStringLiteral("SEATED"), QStringLiteral("201"));
    view.log.clear();
    messages.queueAnswer(false);
    // Today's ticket raises the question. No keeps the picker open, and the unqueued Yes on the
    // next tap closes it.
    tap("SEATED", dtsSeated);
    EXPECT_EQ(messages.texts.value(1), QStringLiteral("There is already a open ticket for this table. \n"
                                                      "Do you want to add another ticket to this table?"));
    EXPECT_FALSE(view.did(QStringLiteral("close")));
    tap("SEATED", dtsSeated); // Yes
    EXPECT_TRUE(view.did(QStringLiteral("close")));

    // A table filled since it was drawn is only redrawn: the picker neither asks nor closes.
    seated(QStringLiteral("OPEN2"), at(19, 29), 3, QStringLiteral("Chen"));
    view.log.clear();
    tap("OPEN2", dtsOpen);
    // Three messages: the refusal and the two ticket questions. The stale tap on OPEN2 adds none.
    EXPECT_EQ(messages.texts.size(), 3);
    EXPECT_EQ(view.log, QStringList{QStringLiteral("refresh OPEN2")});
    EXPECT_EQ(seatedAt("OPEN2"), 1);
}

TEST_P(FloorPlanTapsTest, MovingAPartyFromTheTableActions) {
    const int todays = order(QStringLiteral("SEATED"), QStringLiteral("201"));
    int actionsAsked = 0;
    dialogs.SeatedTableDialog = [&](QWidget*, const QString& code, int item, int minutes, int&) {
        ++actionsAsked;
        EXPECT_EQ(item, seatedRow);
        EXPECT_EQ(code, QStringLiteral("SEATED"));
        EXPECT_EQ(minutes, 12);
        return TableActionResult::MoveParty;
    };
    taps();

    tap("SEATED", dtsSeated);
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::MoveParty);
    EXPECT_TRUE(view.did(
        QStringLiteral("prompt Select a table to move the highlighted party to | Cancel Moving Party")));
    // The blink comes before the last two entries, the prompt and the page update.
    EXPECT_EQ(view.log.indexOf(QStringLiteral("blink SEATED")), view.log.size() - 3); // then prompt, update
    // Another page keeps the move going; tapping the highlighted table gives it up.
    m_taps->PageChanged();
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::MoveParty);
    // A tap on the highlighted table in move mode cancels the move without opening the actions.
    // That is why actionsAsked ends at 2 and not 3.
    tap("SEATED", dtsSeated);
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);
    EXPECT_EQ(tableOfItem(seatedRow), QStringLiteral("SEATED"));

    tap("SEATED", dtsSeated);
    view.log.clear();
    tap("OPEN", dtsOpen);
    EXPECT_EQ(actionsAsked, 2);
    EXPECT_EQ(tableOfItem(seatedRow), QStringLiteral("OPEN"));
    // Today's ticket on the table follows the party to OPEN.
    EXPECT_EQ(
        columnOf(QStringLiteral("Order"), QStringLiteral("Table Code"), QStringLiteral("Number"), todays)
            .toString(),
        QStringLiteral("OPEN"));
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);
    EXPECT_TRUE(view.did(QStringLiteral("refresh SEATED")));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(FloorPlanTapsTest, CombiningRefusesSeatedTablesAndEndsWithThePage) {
    dialogs.SeatedTableDialog = [](QWidget*, const QString&, int, int, int&) {
        return TableActionResult::CombineTables;
    };
    table(QStringLiteral("OTHER"), front);
    seated(QStringLiteral("OTHER"), at(19, 5), 2);
    taps();

    tap("SEATED", dtsSeated);
    EXPECT_TRUE(view.did(QStringLiteral(
        "prompt Select a table to combine with the highlighted party | Cancel Combine Tables")));
    // OTHER already has a party, so it is refused. The prompt flashes and the combine mode stays.
    tap("OTHER", dtsSeated);
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("You cannot add this table to the party, because another party "
                                         "is already seated here.")});
    EXPECT_TRUE(view.did(QStringLiteral("flash prompt")));
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::CombineTables);
    // Refused, then given up: the party is still at one table.
    m_taps->btnWaitingCancelClick();
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);
    // Group 0 means the party was never grouped.
    EXPECT_EQ(groupOf(seatedRow), 0);

    tap("SEATED", dtsSeated);
    tap("OPEN", dtsOpen);
    EXPECT_EQ(seatedAt("OPEN"), 1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT \"Table Group\" FROM \"DiningTableItem\" WHERE \"Table Code\" = 'OPEN'"))
            .toInt(),
        seatedRow);
    // Combining writes a new seated item at OPEN in group seatedRow, and sets the party's own item
    // to its own number as the group's head.
    EXPECT_EQ(groupOf(seatedRow), seatedRow);
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);

    tap("SEATED", dtsSeated);
    // A page change ends a combine: the blink stops first and then the prompt hides.
    m_taps->PageChanged();
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);
    EXPECT_EQ(view.log.mid(view.log.size() - 2),
              (QStringList{QStringLiteral("stop blink"), QStringLiteral("hide prompt")}));
}

TEST_P(FloorPlanTapsTest, APartyBackToItsListFromTheTableActions) {
    const int party = seatedFromTheWaitList();
    int chosenFor = seatedRow;
    std::function<void()> meanwhile;
    // item must be the party the tapped table showed. meanwhile lets a test change the database
    // while the actions are up.
    dialogs.SeatedTableDialog = [&](QWidget*, const QString&, int item, int, int&) {
        EXPECT_EQ(item, chosenFor);
        if (meanwhile)
            meanwhile();
        return TableActionResult::BackToWaitList;
    };
    taps();

    tap("SEATED", dtsSeated);
    EXPECT_EQ(seatedAt("SEATED"), 0);
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Waiting"));
    // Sending a party back clears its table and returns it to Waiting without any message.
    EXPECT_TRUE(view.did(QStringLiteral("stop blink")));
    EXPECT_TRUE(messages.texts.isEmpty());

    // While the actions were open, another station finished the party and seated a walk-in there: the walk-in
    // stays where it is.
    const int again = waiting(QStringLiteral("Chen"), 2, at(19, 0));
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), again}});
    // Chen's item is linked to its wait list row as its source, so a send-back would target that
    // row.
    chosenFor = seated(QStringLiteral("OPEN"), at(19, 5), 2, QStringLiteral("Chen"), 0,
                       QStringLiteral("Wait"), again);
    meanwhile = [&] {
        // Inside the dialog, another station finishes Chen and seats a walk-in at OPEN. The
        // send-back chosen afterwards finds Chen no longer seated.
        auto other = openAnother();
        db::execute(
            *other,
            QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done' WHERE \"Number\" = :n"),
            {{QStringLiteral(":n"), chosenFor}});
        WalkInParty walkIn;
        Seating(*other, clock, QStringLiteral("102"), kToday).SeatWalkIn({QStringLiteral("OPEN")}, walkIn);
    };
    tap("OPEN", dtsSeated);
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral(
                  "This party is no longer seated at its table: another station has changed it.")});
    EXPECT_EQ(seatedAt("OPEN"), 1);
    EXPECT_EQ(listStatus("WaitList", again), QStringLiteral("Seated"));
}

// While the table actions were open, another station moved the party on: a move, a combine or a send-back
// chosen there is not carried out on the party where it sits now.
TEST_P(FloorPlanTapsTest, WhatTheActionsChoseForAPartyMovedElsewhereIsToldAndNotDone) {
    const int party = seatedFromTheWaitList();
    auto otherStation = openAnother();
    TableActionResult chosen = TableActionResult::Nothing;
    dialogs.SeatedTableDialog = [&](QWidget*, const QString&, int item, int, int&) {
        EXPECT_EQ(item, seatedRow);
        EXPECT_EQ(Seating(*otherStation, clock, QStringLiteral("102"), kToday)
                      .MoveParty(seatedRow, QStringLiteral("SEATED"), {QStringLiteral("OPEN2")}),
                  SeatingOutcome::Seated);
        return chosen;
    };
    taps();
    for (TableActionResult result : {TableActionResult::MoveParty, TableActionResult::CombineTables,
                                     TableActionResult::BackToWaitList}) {
        // Only the party's item exists, so this puts it back at SEATED before each pass, for the
        // other station to move again.
        db::execute(conn(), QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Code\" = 'SEATED'"));
        chosen = result;
        messages.texts.clear();
        tap("SEATED", dtsSeated);
        EXPECT_EQ(messages.texts, QStringList{PartyGoneMessage()}) << int(result);
        EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse) << int(result);
        tap("OPEN", dtsOpen); // would be the table to move to or combine with
        // After the refusal the mode is Browse, so the tap on OPEN can't carry out the stale move
        // or combine.
        EXPECT_EQ(tableOfItem(seatedRow), QStringLiteral("OPEN2")) << int(result);
        EXPECT_EQ(seatedAt("OPEN"), 0) << int(result);
        EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Seated")) << int(result);
    }
}

// This screen drew the table open; another station closed it before the tap, and once more while the question
// to open it was up.
TEST_P(FloorPlanTapsTest, ATableClosedByAnotherStationIsRedrawnThenAskedAboutBeforeSeating) {
    const int party = waiting(QStringLiteral("Rivera"), 2, at(19, 10));
    taps().Start(FloorPlanOpening::SeatWaitListParty, party, false, {});
    auto otherStation = openAnother();
    ASSERT_TRUE(CloseDiningTable(*otherStation, clock, QStringLiteral("OPEN")));

    tap("OPEN", dtsOpen);
    // The tap shows OPEN as still open, so it is only redrawn, silently. The next tap presents it
    // closed.
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(seatedAt("OPEN"), 0);
    EXPECT_FALSE(available("OPEN"));
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::SeatWaitList);

    messages.queueAnswer(false);
    tap("OPEN", dtsClosed);
    // A closed table is asked about before it is opened for the party, and No leaves it closed
    // with the mode kept.
    EXPECT_EQ(messages.texts, QStringList{OpenClosedTableQuestion()});
    EXPECT_EQ(seatedAt("OPEN"), 0);
    EXPECT_FALSE(available("OPEN"));
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Waiting"));
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::SeatWaitList);

    tap("OPEN", dtsClosed); // Yes: opened for the party
    EXPECT_EQ(seatedAt("OPEN"), 1);
    EXPECT_TRUE(available("OPEN"));
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Seated"));
}

// The host answered Yes about the party at the table; before the answer landed, another station freed that
// party and seated one from its wait list there. That party keeps the table, nothing is written, and the host
// is asked about it once the table shows it; No leaves it there and keeps the mode.
TEST_P(FloorPlanTapsTest, AYesToReplaceAPartyLeavesAPartySeatedSinceAlone) {
    const int party = waiting(QStringLiteral("Rivera"), 2, at(19, 10));
    const int moving = seated(QStringLiteral("OPEN2"), at(19, 0), 2, QStringLiteral("Shaw"));
    dialogs.SeatedTableDialog = [](QWidget*, const QString&, int, int, int&) {
        return TableActionResult::MoveParty;
    };
    const struct {
        const char* mode;
        std::function<void()> start;
        QString name;
        FloorPlanMode kept;
    } modes[] = {
        {"seating", [&] { taps().Start(FloorPlanOpening::SeatWaitListParty, party, false, {}); },
         QStringLiteral("Rivera"), FloorPlanMode::SeatWaitList},
        {"moving",
         [&] {
             taps();
             tap("OPEN2", dtsSeated);
         },
         QStringLiteral("Shaw"), FloorPlanMode::MoveParty},
    };
    for (const auto& m : modes) {
        db::execute(conn(),
                    QStringLiteral("DELETE FROM \"DiningTableItem\" WHERE \"Table Code\" = 'SEATED'"));
        const int shown = seated(QStringLiteral("SEATED"), at(19, 0), 4, QStringLiteral("Miller"));
        const int chen = waiting(QStringLiteral("Chen"), 2, at(19, 0));
        m.start();
        int chenRow = 0;
        int items = 0;
        messages.texts.clear();
        messages.whileShown = [&](const QString&) {
            // The guard runs the replacement only under the first question, so the second question
            // is about Chen, who is left in place.
            if (chenRow != 0)
                return;
            chenRow = replacedByAnotherStation(shown, chen);
            items = count(QStringLiteral("DiningTableItem"));
        };
        // Yes for the stale question about the replaced party, and No for the question that
        // follows about Chen.
        messages.queueAnswer(true);
        messages.queueAnswer(false);
        tap("SEATED", dtsSeated);
        messages.whileShown = {};

        const QString question = ReplaceSeatedPartyQuestion(m.name);
        // The same text twice, because the question names the party being seated or moved and not
        // the one at the table.
        EXPECT_EQ(messages.texts, (QStringList{question, question})) << m.mode;
        EXPECT_EQ(columnOf(QStringLiteral("DiningTableItem"), QStringLiteral("Status"),
                           QStringLiteral("Number"), chenRow)
                      .toString(),
                  QStringLiteral("Seated"))
            << m.mode;
        EXPECT_EQ(tableOfItem(chenRow), QStringLiteral("SEATED")) << m.mode;
        EXPECT_EQ(listStatus("WaitList", chen), QStringLiteral("Seated")) << m.mode;
        // The count taken right after the replacement still holds, so the Yes wrote nothing.
        EXPECT_EQ(count(QStringLiteral("DiningTableItem")), items) << m.mode;
        EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Waiting")) << m.mode;
        EXPECT_EQ(tableOfItem(moving), QStringLiteral("OPEN2")) << m.mode;
        EXPECT_EQ(m_taps->Mode(), m.kept) << m.mode;
        EXPECT_TRUE(view.did(QStringLiteral("refresh SEATED"))) << m.mode;
        EXPECT_TRUE(view.did(QStringLiteral("flash prompt"))) << m.mode;
    }
}

// The host answers Yes about Miller, and before the answer lands another station replaces Miller. Then either
// that party has left too by the time the table is redrawn, and the host, who sees it free, is not asked
// about it; or another station replaces whoever the table shows during every question, and the questions end.
// Nothing is written either way, and Rivera is still being seated.
TEST_P(FloorPlanTapsTest, TheQuestionsAboutAChangedTableEnd) {
    const int party = waiting(QStringLiteral("Rivera"), 2, at(19, 10));
    const QString question = ReplaceSeatedPartyQuestion(QStringLiteral("Rivera"));
    const struct {
        const char* what;
        bool leftWhenRedrawn;
        int questions;
    } cases[] = {
        {"free when redrawn", true, 1},
        {"changed under every question", false, 4},
    };
    for (const auto& c : cases) {
        db::execute(conn(),
                    QStringLiteral("DELETE FROM \"DiningTableItem\" WHERE \"Table Code\" = 'SEATED'"));
        seated(QStringLiteral("SEATED"), at(19, 0), 4, QStringLiteral("Miller"));
        taps().Start(FloorPlanOpening::SeatWaitListParty, party, false, {});
        auto other = openAnother();
        messages.texts.clear();
        messages.whileShown = [&](const QString&) {
            // Each question seats a new Chen in place of the party shown, which adds one item per
            // question. That is the items + c.questions expected below.
            replacedByAnotherStation(shownAt(QStringLiteral("SEATED")).firstRow(),
                                     waiting(QStringLiteral("Chen"), 2, at(19, 0)));
        };
        view.redraw = [&](const QString& code) {
            if (c.leftWhenRedrawn) {
                TableActions elsewhere(*other, clock, kToday);
                // This frees the party just before the redraw reads the table, so the table comes
                // back empty and no further question is asked.
                EXPECT_EQ(elsewhere.MakeTableAvailable(*elsewhere.PartyRow(shownAt(code).firstRow())),
                          tables::MadeAvailable::Yes);
            }
            return shownAt(code);
        };
        const int items = count(QStringLiteral("DiningTableItem"));

        tap("SEATED", dtsSeated);
        EXPECT_EQ(messages.texts, QStringList(c.questions, question)) << c.what;
        EXPECT_EQ(count(QStringLiteral("DiningTableItem")), items + c.questions) << c.what;
        // In the first case the freed table stays empty. In the second, the last Chen is still
        // seated.
        EXPECT_EQ(seatedAt("SEATED"), c.leftWhenRedrawn ? 0 : 1) << c.what;
        EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Waiting")) << c.what;
        EXPECT_EQ(m_taps->Mode(), FloorPlanMode::SeatWaitList) << c.what;
        messages.whileShown = {};
    }
}

// This screen drew the table open; another station seated a party there while the choices were up.
TEST_P(FloorPlanTapsTest, ATableSeatedByAnotherStationIsNotClosed) {
    auto otherStation = openAnother();
    dialogs.OpenTableDialog = [&](QWidget*) {
        WalkInParty walkIn;
        // The walk-in is seated from inside the open table's choices, so CloseTable arrives for a
        // table that now has a party.
        EXPECT_EQ(Seating(*otherStation, clock, QStringLiteral("102"), kToday)
                      .SeatWalkIn({QStringLiteral("OPEN")}, walkIn),
                  SeatingOutcome::Seated);
        return TableChoice::CloseTable;
    };
    taps();
    tap("OPEN", dtsOpen);
    EXPECT_EQ(messages.texts, QStringList{TableNotClosedMessage()});
    EXPECT_TRUE(available("OPEN"));
    EXPECT_EQ(seatedAt("OPEN"), 1);
}

TEST_P(FloorPlanTapsTest, UsersWhoMayNotManageTablesStillReachSeatedParties) {
    FloorPlanUser host = kHost;
    host.manageTables = false;
    int tableDialogs = 0;
    dialogs.OpenTableDialog = [&](QWidget*) { return ++tableDialogs, TableChoice::CloseTable; };
    dialogs.SeatedTableDialog = [](QWidget*, const QString&, int, int, int&) {
        return TableActionResult::TableAvailable;
    };
    taps(host);

    tap("OPEN", dtsOpen);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("User not authorized to manage tables")});
    // A refusal for lacking rights is information, not an error like the access refusal.
    EXPECT_EQ(messages.kinds, std::vector<ui::BigMessageType>{ui::bmInformation});
    // Entry 0 comes before the tap's blink. The blink starts and then stops around the refusal.
    EXPECT_EQ(view.log.mid(1, 2), (QStringList{QStringLiteral("blink OPEN"), QStringLiteral("stop blink")}));
    EXPECT_EQ(tableDialogs, 0);
    EXPECT_TRUE(available("OPEN"));

    tap("SEATED", dtsSeated);
    // No second message: a seated table still opens its actions for a user who may not manage
    // tables.
    EXPECT_EQ(messages.texts.size(), 1);
}

TEST_P(FloorPlanTapsTest, TableChoicesOpenCloseAndSeatFromTheList) {
    const int party = waiting(QStringLiteral("Patel"), 2, at(19, 0));
    TableChoice choice = TableChoice::OpenTable;
    dialogs.ClosedTableDialog = [&](QWidget*) { return choice; };
    dialogs.OpenTableDialog = [&](QWidget*) { return choice; };
    dialogs.HoldTableDialog = [&](QWidget*) { return choice; };
    QStringList holdLists;
    dialogs.HoldList = [&](QWidget*, const QString& code) { holdLists << code; };
    dialogs.PickPartyDialog = [&](QWidget*, const QString&) {
        return std::optional<PickedParty>({data::PartyList::WaitList, party});
    };
    taps();

    // No question is asked: the chosen OpenTable opens the held table and removes its hold.
    tap("HELD", dtsHold); // opens, and the hold that has begun goes
    EXPECT_TRUE(available("HELD"));
    EXPECT_EQ(count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Status\" = 'Hold'")), 0);
    choice = TableChoice::CloseTable;
    // A party that sat there earlier in the day does not keep it open.
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), seated(QStringLiteral("OPEN2"), at(18, 0), 2)}});
    tap("OPEN2", dtsOpen);
    EXPECT_FALSE(available("OPEN2"));
    choice = TableChoice::Holds;
    tap("OPEN2", dtsClosed);
    EXPECT_EQ(holdLists, QStringList{QStringLiteral("OPEN2")});
    choice = TableChoice::OpenAndSeatFromList;
    // One choice opens the closed table and then seats the party returned by PickPartyDialog.
    tap("CLOSED", dtsClosed); // open, then seat the party picked
    EXPECT_TRUE(available("CLOSED"));
    EXPECT_EQ(seatedAt("CLOSED"), 1);
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Seated"));
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(FloorPlanTapsTest, AFailedReadOfThePartyPickedLeavesTheFloorPlanBrowsing) {
    const int party = waiting(QStringLiteral("Patel"), 2, at(19, 0));
    dialogs.OpenTableDialog = [](QWidget*) { return TableChoice::SeatFromList; };
    std::unique_ptr<testsupport::TableAway> away;
    dialogs.PickPartyDialog = [&](QWidget*, const QString&) {
        // While away lives, reading the WaitList table fails, so the read after the pick throws
        // out of the tap.
        away = std::make_unique<testsupport::TableAway>(conn(), QStringLiteral("WaitList"));
        return std::optional<PickedParty>({data::PartyList::WaitList, party});
    };
    taps();

    EXPECT_ANY_THROW(tap("OPEN", dtsOpen));
    away.reset();
    // A later tap on a table must not seat the party picked without the seating prompt.
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Waiting"));
}

TEST_P(FloorPlanTapsTest, DialogsNotYetPartOfTheStationLeaveTapsAndButtonsQuiet) {
    FloorPlanUser manager = kHost;
    manager.allowOtherTables = true;
    taps(manager);
    const int items = count(QStringLiteral("DiningTableItem"));

    // Every dialog in FloorPlanDialogs is left unset, and taps and buttons that would open one do
    // nothing. Even an unset manager override writes no audit row.
    tap("CLOSED", dtsClosed);
    tap("OPEN", dtsOpen);
    tap("SEATED", dtsSeated);
    m_taps->btnStationSettingsClick();
    m_taps->btnFindPartyClick();
    m_taps->btnDiningTableLegendClick();
    m_taps->btnStatisticsClick();

    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), items);
    EXPECT_FALSE(available("CLOSED"));
    EXPECT_EQ(count(QStringLiteral("Audit")), 0);
    EXPECT_FALSE(m_taps->IsAssigningStations());
}

TEST_P(FloorPlanTapsTest, StationAssignmentAndTemplates) {
    auto templateRow = [&](const char* tableCode, int stationNumber) {
        db::insertRow(conn(), QStringLiteral("StationTemplate"),
                      {{QStringLiteral("Name"), QStringLiteral("Evening")},
                       {QStringLiteral("Table Code"), QString::fromLatin1(tableCode)},
                       {QStringLiteral("Server Station"), stationNumber}});
    };
    templateRow("OPEN", back);
    // Rows whose table no longer exists are skipped when the template is applied.
    templateRow("GONE", back); // a table deleted since the template was saved
    templateRow("CLOSED", front);
    QList<int> lastStations;
    dialogs.StationSettings = [&](QWidget*, int lastStation, QString& templateName) {
        lastStations << lastStation;
        if (lastStations.size() == 1)
            templateName = QStringLiteral("Evening");
        // The first call names the template and chooses Back. The second chooses no station, which
        // ends the assignment.
        return lastStations.size() == 1 ? back : 0;
    };
    FloorPlanUser manager = kHost;
    manager.editStation = true;
    taps(manager);

    m_taps->btnStationSettingsClick();
    EXPECT_EQ(columnOf(QStringLiteral("DiningTable"), QStringLiteral("Server Station"),
                       QStringLiteral("Code"), QStringLiteral("OPEN"))
                  .toInt(),
              back);
    // Two tables on Back: BACK itself and OPEN from the template. CLOSED goes to Front, where it
    // already was.
    EXPECT_EQ(count(QStringLiteral("DiningTable"), QStringLiteral("\"Server Station\" = %1").arg(back)), 2);
    EXPECT_TRUE(m_taps->IsAssigningStations());
    EXPECT_TRUE(view.did(QStringLiteral("assign Select a table to add it to the 'Back' station")));
    EXPECT_TRUE(view.did(QStringLiteral("buttons 0")));

    view.log.clear();
    tap("OPEN2", dtsOpen); // only assigns, whoever serves the table
    EXPECT_EQ(columnOf(QStringLiteral("DiningTable"), QStringLiteral("Server Station"),
                       QStringLiteral("Code"), QStringLiteral("OPEN2"))
                  .toInt(),
              back);
    // In assignment mode a tap only reassigns the table and refreshes it, with no access check or
    // dialog.
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("stop blink"), QStringLiteral("refresh OPEN2")}));

    m_taps->btnAssignNextStationClick(); // the screen answers no station this time
    // Each call passes the station last chosen: 0 at first, then Back.
    EXPECT_EQ(lastStations, (QList<int>{0, back}));
    EXPECT_FALSE(m_taps->IsAssigningStations());
    EXPECT_TRUE(view.did(QStringLiteral("buttons 1")));
    EXPECT_TRUE(view.did(QStringLiteral("hide assign")));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(FloorPlanTapsTest, StationsNeedAManagerWithoutThePermission) {
    int opened = 0;
    dialogs.StationSettings = [&](QWidget*, int, QString&) { return ++opened, 0; };
    bool authorise = false;
    // 30 is the operation number the taps pass for station settings. The code and name are filled
    // in only when the override is granted.
    dialogs.ManagerOverride = [&](QWidget*, int operation, QString& code, QString& name) {
        EXPECT_EQ(operation, 30);
        if (authorise) {
            code = QStringLiteral("100");
            name = QStringLiteral("Diane Walsh (100)");
        }
        return authorise;
    };
    taps();

    m_taps->btnStationSettingsClick();
    authorise = true;
    m_taps->btnStationSettingsClick();

    // The refused try doesn't open the settings. Only the authorised one does.
    EXPECT_EQ(opened, 1);
    db::Query audit(conn(),
                    QStringLiteral("SELECT \"Type\", \"Description\", \"User Code\", \"Override By\" FROM "
                                   "\"Audit\" ORDER BY \"Number\""));
    audit.exec();
    ASSERT_TRUE(audit.next());
    EXPECT_EQ(audit.value(0).toString(), QStringLiteral("Access"));
    EXPECT_TRUE(audit.value(1).toString().endsWith(
        QStringLiteral("Emma Lopez (101) tried to access Server Station Settings but failed.")));
    ASSERT_TRUE(audit.next());
    EXPECT_EQ(audit.value(0).toString(), QStringLiteral("Change"));
    EXPECT_TRUE(audit.value(1).toString().endsWith(QStringLiteral(
        "Emma Lopez (101) accessed Server Station Settings.  Manager Diane Walsh (100) authorized it.")));
    // The audit row keeps both the user's code and the manager's code.
    EXPECT_EQ(audit.value(2).toString(), QStringLiteral("101"));
    EXPECT_EQ(audit.value(3).toString(), QStringLiteral("100"));
}

TEST_P(FloorPlanTapsTest, OpeningModesFindPartyAndCancel) {
    // Where a seated reservation sits.
    const int booked = reservation(QStringLiteral("Anderson"), 6, at(19, 0));
    seated(QStringLiteral("OPEN2"), at(19, 5), 6, QStringLiteral("Anderson"), 0,
           QStringLiteral("Reservation"), booked);
    // Only OPEN2 is drawn, so locating it succeeds and any other code fails.
    view.drawn = {QStringLiteral("OPEN2")};
    taps().Start(FloorPlanOpening::ShowSeatedReservation, booked, false, {});
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("locate OPEN2"), QStringLiteral("blink OPEN2")}));
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);
    view.log.clear();
    // With no seated row for that reservation, the screen only goes to its first page.
    taps().Start(FloorPlanOpening::ShowSeatedReservation, booked + 1, false, {});
    EXPECT_EQ(view.log, QStringList{QStringLiteral("first page")});

    // A table asked for when the screen shows, and Find Party.
    taps().Start(FloorPlanOpening::Browse, 0, false, QStringLiteral("NOWHERE"));
    // The table code given at start is looked for when the screen shows, not in Start.
    m_taps->FormShow();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("The table was not located.")});
    dialogs.FindParty = [](QWidget*) { return QStringLiteral("OPEN2"); };
    taps();
    view.log.clear();
    m_taps->btnFindPartyClick();
    // Find Party stops any blink before locating and blinking the party's table.
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("stop blink"), QStringLiteral("locate OPEN2"),
                                     QStringLiteral("blink OPEN2")}));

    // Cancel closes the screen while seating from a list, and ends a move.
    taps().Start(FloorPlanOpening::SeatReservation, booked, false, {});
    view.log.clear();
    m_taps->btnWaitingCancelClick();
    // Seating from a list was the reason the screen opened, so Cancel closes it rather than going
    // back to browsing.
    EXPECT_EQ(view.log, QStringList{QStringLiteral("close")});
    dialogs.SeatedTableDialog = [](QWidget*, const QString&, int, int, int&) {
        return TableActionResult::MoveParty;
    };
    taps();
    tap("SEATED", dtsSeated);
    view.log.clear();
    m_taps->btnWaitingCancelClick();
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("hide prompt"), QStringLiteral("stop blink")}));
    EXPECT_EQ(m_taps->Mode(), FloorPlanMode::Browse);
}

// Runs every TEST_P above once for each database engine, and engine() tells the runs apart.
OVT_INSTANTIATE_ENGINES(FloorPlanTapsTest);
