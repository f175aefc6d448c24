/*
 * Exercises the hold list dialog for one table against each database engine the fixture runs.
 * SetUp seeds room 1 and table T1. holdList builds the dialog for T1 as user 101, with a time
 * picker that each test can script. shown reads the grid back as "time | note" strings, and holds
 * counts every Hold row in the database. Tests add holds through Holds, drive the dialog's Add and
 * Remove buttons, and check both the grid and the stored rows.
 */
#include "floorplan/HoldListDialog.h"
#include "db/SqlValue.h"
#include "floorplan/DiningTableControl.h"
#include "floorplan/RoomPage.h"
#include "support/BigMessageRecorder.h"
#include "support/FloorPlanFixture.h"
#include "support/QtPrinters.h"
#include "ui/RoundedButton.h"

#include <QDir>
#include <QTableWidget>
#include <QTest>

using namespace floorplan;
using namespace tables;
using namespace floorplantest;

class HoldListDialogTest : public FloorPlanTest {
protected:
    // Returns before seeding once the base fixture has skipped the test, so a skipped test writes
    // no room or table.
    void SetUp() override {
        FloorPlanTest::SetUp();
        if (IsSkipped())
            return;
        room(1, QStringLiteral("Main"), 0);
        table(QStringLiteral("T1"), 0);
    }

    // With no picker given, the dialog gets one that always answers false, like a cancelled pick,
    // so tests that never press Add need nothing more.
    std::unique_ptr<HoldListDialog> holdList(HoldTimePicker picker = {}) {
        if (!picker)
            picker = [](QWidget*, QDateTime&, QString&) { return false; };
        return std::make_unique<HoldListDialog>(nullptr,
                                                TableDialogContext{conn(), clock, QStringLiteral("101")},
                                                QStringLiteral("T1"), std::move(picker));
    }
    // Joins columns 0 and 1 of each grid row in grid order; every row must have an item in both
    // columns.
    QStringList shown(const HoldListDialog& form) {
        QStringList rows;
        for (int row = 0; row < form.gridHoldList->rowCount(); ++row)
            rows << form.gridHoldList->item(row, 0)->text() + QStringLiteral(" | ") +
                        form.gridHoldList->item(row, 1)->text();
        return rows;
    }
    // Counts Hold rows for all tables, not only T1.
    int holds() { return count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Status\" = 'Hold'")); }

    testsupport::BigMessageRecorder messages;
};

// Only T1's holds are listed, sorted by start time. The 6:00 pm hold, already past at the
// fixture's time, is kept, and the one dated a day later comes last. T2's hold and the seated
// party at T1 are left out.
TEST_P(HoldListDialogTest, ListsTheTablesHoldsEarliestFirstAndPastOnesToo) {
    Holds rules(conn(), clock, QStringLiteral("101"));
    table(QStringLiteral("T2"), 0);
    rules.AddHold(QStringLiteral("T1"), at(21, 0), QStringLiteral("Nguyen"));
    rules.AddHold(QStringLiteral("T1"), at(18, 0), QStringLiteral("Past"));
    rules.AddHold(QStringLiteral("T2"), at(20, 0), QStringLiteral("Other table"));
    rules.AddHold(QStringLiteral("T1"), at(12, 15, 0, 1), QStringLiteral("Tomorrow's lunch"));
    seated(QStringLiteral("T1"), at(19, 0), 2);

    auto form = holdList();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Holds for Table: T1"));
    EXPECT_EQ(shown(*form), (QStringList{QStringLiteral("12/12/26 6:00 pm | Past"),
                                         QStringLiteral("12/12/26 9:00 pm | Nguyen"),
                                         QStringLiteral("12/13/26 12:15 pm | Tomorrow's lunch")}));
    EXPECT_TRUE(form->btnRemove->isEnabled());

    // With T1's rows deleted behind the dialog, RefreshHolds empties the grid and Remove turns
    // off, since nothing is left to select.
    db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTableItem\" WHERE \"Table Code\" = 'T1'"));
    form->RefreshHolds();
    EXPECT_EQ(form->gridHoldList->rowCount(), 0);
    EXPECT_FALSE(form->btnRemove->isEnabled());
}

// The first pick is cancelled and writes nothing. The second returns 20:30 and an 83-character
// note (23 characters of text plus 60 x's), which is stored cut to 60 (23 plus 37).
TEST_P(HoldListDialogTest, AddsAHoldWithTheTimeAndNotePickedFromTheServersTime) {
    clock.setLocal(at(8, 0)); // the proposal is the server's time
    QList<QDateTime> proposals;
    auto form = holdList([&](QWidget*, QDateTime& startTime, QString& note) {
        proposals << startTime;
        if (proposals.size() == 1)
            return false; // cancelled
        startTime = at(20, 30);
        note = QStringLiteral("O'Brien, window please ") + QString(60, QLatin1Char('x'));
        return true;
    });

    QTest::mouseClick(form->btnAdd, Qt::LeftButton);
    EXPECT_EQ(holds(), 0);
    QTest::mouseClick(form->btnAdd, Qt::LeftButton);

    // Both proposals are 19:30, the server's time rather than the local 8:00, and the cancelled
    // pick does not change the next proposal.
    EXPECT_EQ(proposals, (QList<QDateTime>{at(19, 30), at(19, 30)}));
    ASSERT_EQ(form->ListedHolds().size(), 1u);
    const data::HoldRow& hold = form->ListedHolds()[0];
    EXPECT_EQ(hold.startTime, at(20, 30));
    EXPECT_EQ(hold.note, QStringLiteral("O'Brien, window please ") + QString(37, QLatin1Char('x')));
    EXPECT_EQ(columnOf(QStringLiteral("DiningTableItem"), QStringLiteral("User Code"),
                       QStringLiteral("Number"), hold.number)
                  .toString(),
              QStringLiteral("101"));
    // Date Created is the server's 19:30 at the moment the hold was added, not the picked 20:30
    // start.
    EXPECT_EQ(db::toDateTime(columnOf(QStringLiteral("DiningTableItem"), QStringLiteral("Date Created"),
                                      QStringLiteral("Number"), hold.number)),
              at(19, 30));
    EXPECT_EQ(columnOf(QStringLiteral("DiningTableItem"), QStringLiteral("Table Code"),
                       QStringLiteral("Number"), hold.number)
                  .toString(),
              QStringLiteral("T1"));
}

TEST_P(HoldListDialogTest, RemovesTheSelectedHoldAfterAskingAndOnlyThatOne) {
    Holds rules(conn(), clock, QStringLiteral("101"));
    rules.AddHold(QStringLiteral("T1"), at(20, 0), QStringLiteral("First"));
    const int second = rules.AddHold(QStringLiteral("T1"), at(21, 0), QStringLiteral("Second"));
    const int seatedRow = seated(QStringLiteral("T1"), at(19, 0), 2);
    auto form = holdList();
    // The grid lists 20:00 before 21:00, so row 1 is the hold noted Second.
    form->gridHoldList->selectRow(1);

    messages.queueAnswer(false);
    QTest::mouseClick(form->btnRemove, Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Are you sure you want to delete this hold?")});
    EXPECT_EQ(messages.kinds, std::vector<ui::BigMessageType>{ui::bmConfirmation});
    EXPECT_EQ(holds(), 2);

    // No answer is queued this time, and the drop to one hold shows the confirmation was taken as
    // yes.
    QTest::mouseClick(form->btnRemove, Qt::LeftButton);
    EXPECT_EQ(holds(), 1);
    EXPECT_EQ(shown(*form).value(0).section(QStringLiteral(" | "), 1), QStringLiteral("First"));

    // Gone at another station since the list was read: no row is deleted in its place.
    EXPECT_FALSE(rules.RemoveHold(second));
    // A seated party's row is not a hold, so RemoveHold refuses it too.
    EXPECT_FALSE(rules.RemoveHold(seatedRow));
    db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTableItem\" WHERE \"Status\" = 'Hold'"));
    // The dialog still lists First, which is now gone. It reports the removal elsewhere, deletes
    // nothing in its place (the seated row remains), and disables Remove.
    QTest::mouseClick(form->btnRemove, Qt::LeftButton);
    EXPECT_EQ(messages.texts.last(),
              QStringLiteral("This hold has already been removed at another station."));
    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), 1);
    EXPECT_FALSE(form->btnRemove->isEnabled());
}

// A hold added after the page loaded leaves T1 open at 19:30. Once the clock reaches its 20:00
// start, the next UpdateRoomDiningTables marks the table held, and the table stops being
// available.
TEST_P(HoldListDialogTest, AHoldClosesTheTableOnTheFirstRefreshAfterItBegins) {
    TableStates states(conn(), clock, kToday);
    RoomPage page(data::RoomRow{1, QStringLiteral("Main"), 0}, clock);
    page.LoadDiningTablesInRoom(states);
    Holds(conn(), clock, QStringLiteral("101"))
        .AddHold(QStringLiteral("T1"), at(20, 0), QStringLiteral("Kim"));

    page.UpdateRoomDiningTables(states);
    EXPECT_EQ(page.FindDiningTable(QStringLiteral("T1"))->Status(), dtsOpen);

    clock.set(at(20, 0));
    page.UpdateRoomDiningTables(states);
    EXPECT_EQ(page.FindDiningTable(QStringLiteral("T1"))->Status(), dtsHold);
    EXPECT_FALSE(available("T1"));
}

// Runs on SQLite only and saves a picture of the dialog with six holds, two of them with long
// notes.
TEST_P(HoldListDialogTest, Snapshot) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "one picture is enough";
    Holds rules(conn(), clock, QStringLiteral("101"));
    rules.AddHold(QStringLiteral("T1"), at(20, 0), QStringLiteral("Garcia, party of six, birthday cake"));
    rules.AddHold(QStringLiteral("T1"), at(21, 30), QStringLiteral("Mr. Lee"));
    // More holds than fit: the note column ends beside the scroll bar, not under it.
    for (int hour : {14, 15, 16, 17})
        rules.AddHold(QStringLiteral("T1"), at(hour, 0), QStringLiteral("Lunch meeting, window side please"));
    auto form = holdList();
    // Creates the snapshot directory first, so saving the picture does not fail for want of it.
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    EXPECT_TRUE(form->grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/hold-list.png")));
}

// Instantiates the parameterized tests above over the engines that engine() reports.
OVT_INSTANTIATE_ENGINES(HoldListDialogTest);
