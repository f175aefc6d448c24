/*
 * Taps tables on a floor plan with no window and answers the dialogs those taps open, then checks
 * what each choice changed in the database and in the floor plan's mode. SetUp builds one room
 * with an open, a closed, a held and a seated table, then a FloorPlanTaps over a
 * WindowlessFloorPlanView with TableDialogs. A test queues its steps with press or script.then
 * before calling tap, because the tap blocks in each dialog's modal loop until the step answers
 * it. Steps are consumed in the order the dialogs appear.
 */
#include "floorplan/TableDialogs.h"
#include "floorplan/FloorPlanTaps.h"
#include "floorplan/HoldListDialog.h"
#include "floorplan/PartyEntry.h"
#include "floorplan/PickPartyDialog.h"
#include "floorplan/SeatedTableDialog.h"
#include "floorplan/TableChoices.h"
#include "floorplan/TableLegendDialog.h"
#include "floorplan/WindowlessFloorPlanView.h"
#include "support/BigMessageRecorder.h"
#include "support/FloorPlanFixture.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"
#include "ui/RoundedButton.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace floorplan;
using namespace floorplantest;

namespace {

// User 100 with three rights set to true, the manager every tap acts for.
const FloorPlanUser kManager{QStringLiteral("100"), QStringLiteral("Diane Walsh"), true, true, true};

} // namespace

class TableDialogsTest : public FloorPlanTest {
protected:
    void SetUp() override {
        FloorPlanTest::SetUp();
        if (IsSkipped())
            return;
        room(1, QStringLiteral("Main"), 0);
        table(QStringLiteral("OPEN"), 0);
        // The false argument makes the table unavailable; HELD is also made unavailable and then
        // given a hold from 19:00.
        table(QStringLiteral("CLOSED"), 0, false);
        table(QStringLiteral("HELD"), 0, false);
        hold(QStringLiteral("HELD"), at(19, 0));
        table(QStringLiteral("SEATED"), 0);
        seatedRow = seated(QStringLiteral("SEATED"), at(19, 0), 4, QStringLiteral("Miller"));
        view = std::make_unique<WindowlessFloorPlanView>(conn(), clock);
        taps = std::make_unique<FloorPlanTaps>(conn(), clock, kManager, kToday,
                                               TableDialogs({conn(), clock, kManager.code}), *view, nullptr);
    }

    // On the next dialog, of kind T: `before`, then a tap on the button of the caption.
    template <class T> void press(const QString& caption, const std::function<void()>& before = {}) {
        script.then<T>([caption, before](T* form) {
            // before runs while the dialog is up, so it can record that the dialog was reached.
            if (before)
                before();
            for (ui::RoundedButton* button : form->template findChildren<ui::RoundedButton*>())
                if (button->text() == caption) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no button " << caption.toStdString();
            // Rejects after the failure so that the blocked tap returns.
            form->reject();
        });
    }
    // A tap on the table drawn just now in that state.
    void tap(const char* code, DiningTableStatus status) {
        const QString tableCode = QString::fromLatin1(code);
        // The dialog that opens follows the status given here rather than the database, and only a
        // seated tap carries the shown party.
        taps->DiningTableClick({tableCode, status, 12,
                                status == dtsSeated ? shownAt(tableCode) : tables::ShownParty(), 1,
                                clock.localNow()});
    }
    int seatedAt(const char* code) {
        // Counts the seated DiningTableItem rows of that table.
        return count(
            QStringLiteral("DiningTableItem"),
            QStringLiteral("\"Status\" = 'Seated' AND \"Table Code\" = '%1'").arg(QString::fromLatin1(code)));
    }

    std::unique_ptr<WindowlessFloorPlanView> view;
    std::unique_ptr<FloorPlanTaps> taps;
    int seatedRow = 0;
    // Collects the texts of the big messages raised during a test, for the checks below.
    testsupport::BigMessageRecorder messages;
    testsupport::ModalScript script;
};

TEST_P(TableDialogsTest, TheTableChoicesReachTheFloorPlan) {
    table(QStringLiteral("ELSEWHERE"), 0, false);
    hold(QStringLiteral("ELSEWHERE"), at(19, 0)); // begun too, on a table nobody taps
    press<ClosedTableDialog>(QStringLiteral("Cancel"));
    tap("CLOSED", dtsClosed);
    EXPECT_FALSE(available("CLOSED"));
    press<ClosedTableDialog>(QStringLiteral("Open Table"));
    tap("CLOSED", dtsClosed);
    // Open Table makes the closed table available, whereas Cancel had left it unavailable.
    EXPECT_TRUE(available("CLOSED"));

    press<OpenTableDialog>(QStringLiteral("Close Table"));
    tap("OPEN", dtsOpen);
    EXPECT_FALSE(available("OPEN"));

    press<HoldTableDialog>(QStringLiteral("Open Table"));
    tap("HELD", dtsHold);
    EXPECT_TRUE(available("HELD"));
    // Opening the held table removes only its own hold: one Hold row remains, and it is
    // ELSEWHERE's.
    EXPECT_EQ(count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Status\" = 'Hold'")), 1);
    EXPECT_EQ(count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Table Code\" = 'ELSEWHERE'")), 1);

    bool holdListShown = false;
    press<OpenTableDialog>(QStringLiteral("Holds..."));
    press<HoldListDialog>(QStringLiteral("Done"), [&] { holdListShown = true; });
    // Tapped as open even though HELD is held, so the open table dialog appears and its Holds...
    // button opens the hold list.
    tap("HELD", dtsOpen);
    EXPECT_TRUE(holdListShown);
    // Nothing along the way raised a big message.
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(TableDialogsTest, SeatNewSeatsAWalkInThroughThePartyEntry) {
    press<OpenTableDialog>(QStringLiteral("Seat New"));
    script.then<PartyEntry>([](PartyEntry* form) {
        form->edName->setText(QStringLiteral("Walk-in"));
        form->edPartySize->setText(QStringLiteral("3"));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    tap("OPEN", dtsOpen);
    // One seated row at OPEN, with the party size typed into the entry.
    EXPECT_EQ(seatedAt("OPEN"), 1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT \"Party Size\" FROM \"DiningTableItem\" WHERE \"Table Code\" = 'OPEN'"))
            .toInt(),
        3);

    // Opened, then the party entry cancelled: the table stays open and empty.
    press<ClosedTableDialog>(QStringLiteral("Open and Seat New"));
    press<PartyEntry>(QStringLiteral("Cancel"));
    // The table that was opened stays available after the cancelled entry, with nobody seated.
    tap("CLOSED", dtsClosed);
    EXPECT_TRUE(available("CLOSED"));
    EXPECT_EQ(seatedAt("CLOSED"), 0);
}

TEST_P(TableDialogsTest, SeatFromListSeatsThePartyPicked) {
    waiting(QStringLiteral("Rivera"), 2, at(19, 10));
    // Patel waits after Rivera, at 19:15 against 19:10.
    const int patel = waiting(QStringLiteral("Patel"), 4, at(19, 15));
    press<OpenTableDialog>(QStringLiteral("Seat From List"));
    script.then<PickPartyDialog>([](PickPartyDialog* form) {
        // Row 1 is the second waiting party, which the expectations below require to be Patel.
        const QRect second = form->gridWaitList->visualItemRect(form->gridWaitList->item(1, 0));
        QTest::mouseClick(form->gridWaitList->viewport(), Qt::LeftButton, {}, second.center());
    });
    tap("OPEN", dtsOpen);
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT \"Source Number\" FROM \"DiningTableItem\" WHERE \"Table Code\" = 'OPEN'"))
                  .toInt(),
              patel);
    EXPECT_EQ(listStatus("WaitList", patel), QStringLiteral("Seated"));
    // Seating from the list leaves the plan browsing.
    EXPECT_EQ(taps->Mode(), FloorPlanMode::Browse);
}

TEST_P(TableDialogsTest, TheSeatedTableActionsReachTheFloorPlan) {
    press<SeatedTableDialog>(QStringLiteral("Move Party"));
    tap("SEATED", dtsSeated);
    // Move Party puts the plan into a mode where the next table tapped receives the party.
    EXPECT_EQ(taps->Mode(), FloorPlanMode::MoveParty);
    tap("OPEN", dtsOpen);
    EXPECT_EQ(seatedAt("OPEN"), 1);
    EXPECT_EQ(taps->Mode(), FloorPlanMode::Browse);

    press<SeatedTableDialog>(QStringLiteral("Make Table Available"));
    // OPEN now holds the moved party, so it is tapped as seated.
    tap("OPEN", dtsSeated);
    EXPECT_EQ(seatedAt("OPEN"), 0);
    // The confirmation was asked exactly once, and the table was emptied.
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("Are you sure you want to make this table available?")});

    // SEATED has been empty since the move, so a new party of two is seated there to combine from.
    seated(QStringLiteral("SEATED"), at(19, 20), 2);
    press<SeatedTableDialog>(QStringLiteral("Combine Tables"));
    tap("SEATED", dtsSeated);
    EXPECT_EQ(taps->Mode(), FloorPlanMode::CombineTables);
    tap("OPEN", dtsOpen);
    // The combine leaves one seated row at OPEN and returns the plan to Browse.
    EXPECT_EQ(seatedAt("OPEN"), 1);
    EXPECT_EQ(taps->Mode(), FloorPlanMode::Browse);

    press<TableLegendDialog>(QStringLiteral("Close"));
    // The legend opens straight from its button, without a table tap.
    taps->btnDiningTableLegendClick();
}

OVT_INSTANTIATE_ENGINES(TableDialogsTest);
