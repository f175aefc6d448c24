/*
 * Checks the four table choice dialogs: every button returns its own answer, any other close
 * cancels, their messages read as expected, and pictures are saved of them and of the table
 * legend. press queues a ModalScript step before the dialog's Execute blocks. That step then
 * clicks the named button or rejects the dialog, and the loop compares what Execute returned.
 */
#include "floorplan/TableChoices.h"
#include "floorplan/TableLegendDialog.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"
#include "ui/RoundedButton.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace floorplan;

namespace {

// Presses the button of the given caption on the next choice dialog; an empty caption closes it otherwise.
void press(testsupport::ModalScript& script, const QString& caption) {
    // Matched as TableChoiceDialog, so one step serves the closed, open, held and move-party
    // dialogs alike.
    script.then<TableChoiceDialog>([caption](TableChoiceDialog* form) {
        if (caption.isEmpty()) {
            // Rejecting stands for a close made without a button, which each dialog answers with
            // its Cancel value.
            form->reject();
            return;
        }
        for (ui::RoundedButton* button : form->findChildren<ui::RoundedButton*>())
            if (button->text() == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        // Rejects after reporting the failure so that Execute still returns and the loop goes on.
        ADD_FAILURE() << "no button " << caption.toStdString();
        form->reject();
    });
}

} // namespace

TEST(TableChoices, EachButtonGivesItsAnswerAndAnyOtherCloseCancels) {
    testsupport::ModalScript script;
    struct Case {
        const char* dialog;
        std::function<int()> execute;
        QString caption;
        int result;
    };
    // Each answer as its place among the dialog's answers, so that one table holds all four dialogs.
    const auto closed = [] { return int(ClosedTableDialog::Execute(nullptr)); };
    const auto open = [] { return int(OpenTableDialog::Execute(nullptr)); };
    const auto held = [] { return int(HoldTableDialog::Execute(nullptr)); };
    // The caption passed here becomes the list button's text, which is why "Wait List" below
    // yields BackToList.
    const auto move = [] { return int(MovePartyDialog::Execute(nullptr, QStringLiteral("Wait List"))); };
    using T = TableChoice;
    using M = MovePartyChoice;
    const Case cases[] = {
        {"closed", closed, QStringLiteral("Open Table"), int(T::OpenTable)},
        {"closed", closed, QStringLiteral("Open and Seat New"), int(T::OpenAndSeatNew)},
        {"closed", closed, QStringLiteral("Holds..."), int(T::Holds)},
        {"closed", closed, QStringLiteral("Open and Seat From List"), int(T::OpenAndSeatFromList)},
        {"closed", closed, QStringLiteral("Cancel"), int(T::Cancel)},
        {"closed", closed, QString(), int(T::Cancel)},
        {"open", open, QStringLiteral("Seat New"), int(T::SeatNew)},
        {"open", open, QStringLiteral("Close Table"), int(T::CloseTable)},
        {"open", open, QStringLiteral("Holds..."), int(T::Holds)},
        {"open", open, QStringLiteral("Seat From List"), int(T::SeatFromList)},
        {"open", open, QStringLiteral("Cancel"), int(T::Cancel)},
        {"open", open, QString(), int(T::Cancel)},
        {"held", held, QStringLiteral("Open Table"), int(T::OpenTable)},
        {"held", held, QStringLiteral("Close Table"), int(T::CloseTable)},
        {"held", held, QStringLiteral("Holds..."), int(T::Holds)},
        {"held", held, QStringLiteral("Cancel"), int(T::Cancel)},
        {"held", held, QString(), int(T::Cancel)},
        {"move", move, QStringLiteral("Wait List"), int(M::BackToList)},
        {"move", move, QStringLiteral("Different Table"), int(M::DifferentTable)},
        {"move", move, QStringLiteral("Cancel"), int(M::Cancel)},
        {"move", move, QString(), int(M::Cancel)},
    };
    for (const Case& c : cases) {
        // Queued before Execute, which blocks in the dialog's loop until the step presses or
        // rejects.
        press(script, c.caption);
        EXPECT_EQ(c.execute(), c.result) << c.dialog << " " << c.caption.toStdString();
    }
}

TEST(TableChoices, MessagesAndTheMovePartyListButton) {
    EXPECT_EQ(ClosedTableDialog().labMessage->text(),
              QStringLiteral("This table is closed.  What would you like to do with this table?"));
    EXPECT_EQ(OpenTableDialog().labMessage->text(),
              QStringLiteral("This table is open.  What would you like to do with this table?"));
    EXPECT_EQ(HoldTableDialog().labMessage->text(),
              QStringLiteral("This table is being held.  What would you like to do with this table?"));
    MovePartyDialog move(nullptr, QStringLiteral("Reservation List"));
    EXPECT_EQ(move.windowTitle(), QStringLiteral("Move Party"));
    EXPECT_EQ(move.labMessage->text(), QStringLiteral("Where do you need to move this party?"));
    EXPECT_EQ(move.btnSourceList->text(), QStringLiteral("Reservation List"));
    // An empty source list leaves the button's text empty.
    EXPECT_EQ(MovePartyDialog(nullptr, QString()).btnSourceList->text(), QString());
}

TEST(TableChoices, Snapshots) {
    // The directory is made first, since saving an image into a folder that does not exist fails.
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    ClosedTableDialog closed;
    OpenTableDialog open;
    HoldTableDialog held;
    MovePartyDialog move(nullptr, QStringLiteral("Wait List"));
    TableLegendDialog legend;
    const std::pair<QWidget*, const char*> shots[] = {
        {&closed, "closed-table-dialog"}, {&open, "open-table-dialog"}, {&held, "hold-table-dialog"},
        {&move, "move-party-dialog"},     {&legend, "table-legend"},
    };
    // Each widget is grabbed unshown at its own size, and the name picks the PNG file.
    for (const auto& [form, name] : shots)
        EXPECT_TRUE(form->grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/%1.png").arg(QLatin1String(name))));
}
