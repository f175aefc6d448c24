#include "floorplan/TableChoices.h"
#include "floorplan/TableLegend.h"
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
    script.then<TformTableChoice>([caption](TformTableChoice* form) {
        if (caption.isEmpty()) {
            form->reject();
            return;
        }
        for (ui::RoundedButton* button : form->findChildren<ui::RoundedButton*>())
            if (button->text() == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
        form->reject();
    });
}

} // namespace

TEST(TableChoices, EachButtonGivesItsNumberAndAnyOtherCloseGivesNothing) {
    testsupport::ModalScript script;
    struct Case {
        const char* dialog;
        std::function<int()> execute;
        QString caption;
        int result;
    };
    const auto closed = [] { return ClosedTableDialog::Execute(nullptr); };
    const auto open = [] { return OpenTableDialog::Execute(nullptr); };
    const auto held = [] { return HoldTableDialog::Execute(nullptr); };
    const auto move = [] { return MovePartyDialog::Execute(nullptr, QStringLiteral("Wait List")); };
    const Case cases[] = {
        {"closed", closed, QStringLiteral("Open Table"), 1},
        {"closed", closed, QStringLiteral("Open and Seat New"), 2},
        {"closed", closed, QStringLiteral("Holds..."), 3},
        {"closed", closed, QStringLiteral("Open and Seat From List"), 4},
        {"closed", closed, QStringLiteral("Cancel"), 0},
        {"closed", closed, QString(), 0},
        {"open", open, QStringLiteral("Seat New"), 1},
        {"open", open, QStringLiteral("Close Table"), 2},
        {"open", open, QStringLiteral("Holds..."), 3},
        {"open", open, QStringLiteral("Seat From List"), 4},
        {"open", open, QStringLiteral("Cancel"), 0},
        {"open", open, QString(), 0},
        {"held", held, QStringLiteral("Open Table"), 1},
        {"held", held, QStringLiteral("Close Table"), 2},
        {"held", held, QStringLiteral("Holds..."), 3},
        {"held", held, QStringLiteral("Cancel"), 0},
        {"held", held, QString(), 0},
        {"move", move, QStringLiteral("Wait List"), 1},
        {"move", move, QStringLiteral("Different Table"), 2},
        {"move", move, QStringLiteral("Cancel"), 0},
        {"move", move, QString(), 0},
    };
    for (const Case& c : cases) {
        press(script, c.caption);
        EXPECT_EQ(c.execute(), c.result) << c.dialog << " " << c.caption.toStdString();
    }
}

TEST(TableChoices, MessagesAndTheMovePartyListButton) {
    EXPECT_EQ(TformClosedTableDialog().labMessage->text(),
              QStringLiteral("This table is closed.  What would you like to do with this table?"));
    EXPECT_EQ(TformOpenTableDialog().labMessage->text(),
              QStringLiteral("This table is open.  What would you like to do with this table?"));
    EXPECT_EQ(TformHoldTableDialog().labMessage->text(),
              QStringLiteral("This table is being held.  What would you like to do with this table?"));
    TformMovePartyDialog move(nullptr, QStringLiteral("Reservation List"));
    EXPECT_EQ(move.windowTitle(), QStringLiteral("Move Party"));
    EXPECT_EQ(move.labMessage->text(), QStringLiteral("Where do you need to move this party?"));
    EXPECT_EQ(move.btnSourceList->text(), QStringLiteral("Reservation List"));
    EXPECT_EQ(TformMovePartyDialog(nullptr, QString()).btnSourceList->text(), QString());
}

TEST(TableChoices, Snapshots) {
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    TformClosedTableDialog closed;
    TformOpenTableDialog open;
    TformHoldTableDialog held;
    TformMovePartyDialog move(nullptr, QStringLiteral("Wait List"));
    TformDiningTableLegend legend;
    const std::pair<QWidget*, const char*> shots[] = {
        {&closed, "closed-table-dialog"}, {&open, "open-table-dialog"}, {&held, "hold-table-dialog"},
        {&move, "move-party-dialog"},     {&legend, "table-legend"},
    };
    for (const auto& [form, name] : shots)
        EXPECT_TRUE(form->grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/%1.png").arg(QLatin1String(name))));
}
