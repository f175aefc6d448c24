/*
 * Tests cover three things: ShareText's percentage formatting; the floor statistics dialog's
 * counts, shares, guest and seat totals and turn averages; and the wait-and-reservation options
 * dialog's load, validation, save and cancel paths. Fixtures derived from FloorPlanTest seed
 * rooms, tables, holds and seated parties through helpers, and build each dialog on the fixture's
 * connection and clock. Each test then reads the dialog's widgets or the stored program options.
 * The options tests record every message box through a DialogRecorder, and FailingWrites makes
 * option inserts fail partway through a save. Both suites are parameterized and instantiated at
 * the end of the file.
 */
#include "floorplan/FloorStatistics.h"
#include "data/ProgramOptions.h"
#include "floorplan/FloorStatisticsDialog.h"
#include "floorplan/WaitAndResOptionsDialog.h"
#include "support/DialogRecorder.h"
#include "support/FailingWrites.h"
#include "support/FloorPlanFixture.h"
#include "support/QtPrinters.h"
#include "support/Snapshots.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace floorplan;
using namespace tables;
using namespace floorplantest;

// A share is count times 100 over total, rounded to one decimal. For example, 1 of 16 is 6.25,
// shown as 6.3%, and 3 of 16 is 18.75, shown as 18.8%. A zero total yields 0.0% even when the
// count is not zero.
TEST(ShareText, OneDecimalWithHalvesRoundedUpAndNothingToShareAsZero) {
    const struct {
        int count;
        int total;
        const char* share;
    } cases[] = {
        {3, 12, "25.0%"},   {6, 12, "50.0%"}, {1, 12, "8.3%"}, {2, 12, "16.7%"},
        {1, 16, "6.3%"},    {3, 16, "18.8%"}, {1, 3, "33.3%"}, {2, 3, "66.7%"},
        {12, 12, "100.0%"}, {0, 12, "0.0%"},  {0, 0, "0.0%"},  {4, 0, "0.0%"},
    };
    // The failing pair is streamed into the message so a broken case can be told apart from the
    // other eleven.
    for (const auto& c : cases)
        EXPECT_EQ(ShareText(c.count, c.total), QString::fromLatin1(c.share)) << c.count << " of " << c.total;
}

class FloorStatisticsTest : public FloorPlanTest {
protected:
    void SetUp() override {
        FloorPlanTest::SetUp();
        // The room is added only when the base fixture has not skipped the test.
        if (!IsSkipped())
            room(1, QStringLiteral("Main"), 1);
    }

    // Twelve dining tables: three seated, one held by a hold that has begun and two closed.
    void twelveTables() {
        for (int n = 1; n <= 12; ++n)
            table(QStringLiteral("T%1").arg(n), 0, n > 3);
        // The fixture clock lies between these two times, so T1's hold counts as held and T4's
        // does not.
        hold(QStringLiteral("T1"), at(19, 0));
        hold(QStringLiteral("T4"), at(21, 0)); // not yet begun
        // Three parties of three give the nine guests checked later.
        for (const char* code : {"T5", "T6", "T7"})
            seated(QString::fromLatin1(code), at(18, 30), 3);
    }

    // Each line of the dialog: caption, count, share.
    QStringList lines(FloorStatisticsDialog& d) {
        // Caption, count and share are joined by spaces, so one comparison checks every line and a
        // failure prints them all.
        const auto line = [](const char* caption, QLabel* count, QLabel* share) {
            return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(caption), count->text(), share->text());
        };
        // The Total line has a count but no share.
        return {line("Occupied", d.labOccupied, d.labOccupiedShare), line("Open", d.labOpen, d.labOpenShare),
                line("Held", d.labHolding, d.labHoldingShare), line("Closed", d.labClosed, d.labClosedShare),
                QStringLiteral("Total %1").arg(d.labTotal->text())};
    }

    // The context combines the connection, the fixture's settable clock and an empty string.
    TableDialogContext context() { return {conn(), clock, QString()}; }
};

TEST_P(FloorStatisticsTest, TwelveTablesWithThreeSeatedOneHeldAndTwoClosed) {
    twelveTables();
    // This finished item, from 17:00 to 18:15, is the only completed turn: 75 minutes, which both
    // averages show. It leaves the table counts unchanged.
    db::insertRow(conn(), QStringLiteral("DiningTableItem"),
                  {{QStringLiteral("Table Code"), QStringLiteral("T9")},
                   {QStringLiteral("Status"), QStringLiteral("Done")},
                   {QStringLiteral("Start Time"), at(17, 0)},
                   {QStringLiteral("End Time"), at(18, 15)}});
    FloorStatisticsDialog d(nullptr, context());
    EXPECT_EQ(lines(d), (QStringList{QStringLiteral("Occupied 3 25.0%"), QStringLiteral("Open 6 50.0%"),
                                     QStringLiteral("Held 1 8.3%"), QStringLiteral("Closed 2 16.7%"),
                                     QStringLiteral("Total 12")}));
    // Nine guests come from three seated parties of three.
    EXPECT_EQ(d.labTotGuests->text(), QStringLiteral("9"));
    EXPECT_EQ(d.labTotalSeats->text(), QStringLiteral("48"));
    EXPECT_EQ(d.labAverageTurnTitle->text(), QStringLiteral("Average Turn (Last 10):"));
    EXPECT_EQ(d.labAvgVarTurn->text(), QStringLiteral("75 minutes"));
    EXPECT_EQ(d.labAvgDayTurn->text(), QStringLiteral("75 minutes"));
    d.show();
    testsupport::SaveSnapshot(d.grab(), QStringLiteral("floor-statistics"));

    // Changing the option alone leaves the dialog as it was; CalculateStatistics rereads it and
    // retitles the average.
    data::options::setInteger(conn(), QStringLiteral("Turnover Time Tables"), 25);
    d.CalculateStatistics();
    EXPECT_EQ(d.labAverageTurnTitle->text(), QStringLiteral("Average Turn (Last 25):"));
}

// Past midnight, before the closing time, the business day is still yesterday's: the last parties' turn is
// that day's, while the day's turn (the business day not in use) is the calendar day's.
TEST_P(FloorStatisticsTest, AfterMidnightTheLastTurnsAreThoseOfTheBusinessDay) {
    db::insertRow(conn(), QStringLiteral("DiningTableItem"),
                  {{QStringLiteral("Status"), QStringLiteral("Done")},
                   {QStringLiteral("Start Time"), at(17, 0)},
                   {QStringLiteral("End Time"), at(18, 15)}});
    data::options::setString(conn(), QStringLiteral("Auto Close by Time"), QStringLiteral("T"));
    data::options::setString(conn(), QStringLiteral("Schedule Time to Close"),
                             QStringLiteral("0.125")); // 3:00
    // With closing by time at 3:00 and the clock just after 0:30, the business day has not closed
    // yet.
    data::options::setDateTime(conn(), QStringLiteral("Current Business Day"), at(0, 0));
    clock.set(at(0, 30, 0, 1));
    FloorStatisticsDialog d(nullptr, context());
    EXPECT_EQ(d.labAvgVarTurn->text(), QStringLiteral("75 minutes"));
    // The calendar day has no finished item yet, so its average is 0.
    EXPECT_EQ(d.labAvgDayTurn->text(), QStringLiteral("0 minutes"));
}

TEST_P(FloorStatisticsTest, HoldsCountEachAndNeverShowANegativeClosedCount) {
    twelveTables();
    // Held counts holds, not tables: two begun holds on T1 give Held 2. Closed drops from 2 to 1,
    // since held and closed together stay at 3.
    hold(QStringLiteral("T1"), at(19, 10)); // a second begun hold on the same table
    {
        FloorStatisticsDialog d(nullptr, context());
        EXPECT_EQ(lines(d), (QStringList{QStringLiteral("Occupied 3 25.0%"), QStringLiteral("Open 6 50.0%"),
                                         QStringLiteral("Held 2 16.7%"), QStringLiteral("Closed 1 8.3%"),
                                         QStringLiteral("Total 12")}));
    }
    // Holds outnumber the closed tables: the open tables still count right.
    hold(QStringLiteral("T12"), at(18, 0));
    // Four begun holds would drive Closed to minus one. It shows 0 while Open stays 6, so the
    // shares sum past 100%.
    hold(QStringLiteral("T11"), at(18, 0));
    FloorStatisticsDialog d(nullptr, context());
    EXPECT_EQ(lines(d), (QStringList{QStringLiteral("Occupied 3 25.0%"), QStringLiteral("Open 6 50.0%"),
                                     QStringLiteral("Held 4 33.3%"), QStringLiteral("Closed 0 0.0%"),
                                     QStringLiteral("Total 12")}));
}

// With no tables the total is 0, so every share takes the zero-total rule.
TEST_P(FloorStatisticsTest, NoTablesShowNoShares) {
    FloorStatisticsDialog d(nullptr, context());
    EXPECT_EQ(lines(d), (QStringList{QStringLiteral("Occupied 0 0.0%"), QStringLiteral("Open 0 0.0%"),
                                     QStringLiteral("Held 0 0.0%"), QStringLiteral("Closed 0 0.0%"),
                                     QStringLiteral("Total 0")}));
    EXPECT_EQ(d.labAvgVarTurn->text(), QStringLiteral("0 minutes"));
}

class WaitAndResOptionsTest : public FloorPlanTest {
protected:
    // The seven options are read as stored strings, in a fixed order. Unset options come back
    // empty.
    QStringList stored() {
        QStringList values;
        for (const char* name :
             {"Reservation Time Interval", "Reservations Per Interval", "Reservation Red",
              "Reservation Yellow", "Wait Warning Threshold", "Turnover Time Tables", "Make Table Available"})
            values << data::options::getString(conn(), QString::fromLatin1(name));
        return values;
    }

    // Records the text and kind of each message box the dialogs show, in order.
    testsupport::DialogRecorder boxes;
};

// With nothing stored, the dialog offers its defaults and saving writes all seven. The checkbox is
// stored as "F" or "T".
TEST_P(WaitAndResOptionsTest, SavingUnsetOptionsStoresWhatTheDialogOffers) {
    WaitAndResOptionsDialog d(nullptr, conn());
    d.show();
    testsupport::SaveSnapshot(d.grab(), QStringLiteral("wait-and-reservation-options"));
    QTest::mouseClick(d.btnSave, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("30"), QStringLiteral("6"), QStringLiteral("15"),
                                     QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("10"),
                                     QStringLiteral("F")}));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_P(WaitAndResOptionsTest, RedMustLieAboveYellow) {
    data::options::setInteger(conn(), QStringLiteral("Reservation Time Interval"), 45);
    // A stored zero per interval is shown as 6, the value offered when the option is unset.
    data::options::setString(conn(), QStringLiteral("Reservations Per Interval"), QStringLiteral("0"));
    data::options::setBoolean(conn(), QStringLiteral("Make Table Available"), true);
    WaitAndResOptionsDialog d(nullptr, conn());
    EXPECT_EQ(d.edReservationTimeInterval->value(), 45);
    EXPECT_EQ(d.edReservationsPerInterval->value(), 6);
    EXPECT_TRUE(d.ckMakeTableAvailable->isChecked());
    d.show();
    d.edResWarnThreshRed->setValue(10);
    // Red equal to yellow is rejected: red must be strictly greater.
    d.edResWarnThreshYellow->setValue(10);
    QTest::mouseClick(d.btnSave, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(boxes.texts,
              QStringList{QStringLiteral("The Reservation Warning Threshold (Red) must be greater\n"
                                         "than the Reservation Warning Threshold (Yellow).")});
    EXPECT_EQ(boxes.kinds, std::vector{services::DialogKind::Error});
    // The rejected save writes nothing, so Reservation Red stays unset.
    EXPECT_EQ(stored()[2], QString());

    // 11 over 10 passes, and the interval of 45 loaded earlier is stored unchanged.
    d.edResWarnThreshRed->setValue(11);
    QTest::mouseClick(d.btnSave, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("45"), QStringLiteral("6"), QStringLiteral("11"),
                                     QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("10"),
                                     QStringLiteral("T")}));
}

TEST_P(WaitAndResOptionsTest, CancelStoresNothing) {
    WaitAndResOptionsDialog d(nullptr, conn());
    d.show();
    d.edWaitWarningThreshold->setValue(20);
    QTest::mouseClick(d.btnCancel, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Edits followed by Cancel leave all seven options unset.
    EXPECT_EQ(stored(), QStringList(7, QString()));
}

TEST_P(WaitAndResOptionsTest, AFailedSaveStoresNoneAndStaysOpen) {
    for (const char* name : {"Reservation Time Interval", "Reservations Per Interval", "Reservation Red",
                             "Reservation Yellow", "Wait Warning Threshold", "Turnover Time Tables"})
        data::options::setInteger(conn(), QString::fromLatin1(name), 7);
    // Red is raised to 20 so it exceeds yellow's 7, letting the save pass validation and reach the
    // writes.
    data::options::setInteger(conn(), QStringLiteral("Reservation Red"), 20);
    const QStringList before = stored();
    WaitAndResOptionsDialog d(nullptr, conn());
    d.show();
    // The interval edit updates an existing row. Checking the box needs a new row for the one
    // unset option.
    d.edReservationTimeInterval->setValue(15);
    d.ckMakeTableAvailable->setChecked(true);
    {
        // The last option is the only one not stored yet: its row is added last.
        testsupport::FailingWrites failing(conn(), QStringLiteral("ProgramOptions"),
                                           QStringLiteral("INSERT"));
        // Inserts into ProgramOptions fail only while failing is in scope, which ends before the
        // checks.
        QTest::mouseClick(d.btnSave, Qt::LeftButton);
    }
    EXPECT_TRUE(d.isVisible());
    // The interval update made before the failed insert is not kept either: the save stores all
    // options or none.
    EXPECT_EQ(stored(), before);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.kinds[0], services::DialogKind::Error);
    // The error box carries the failed write's message.
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("injected failure"))) << boxes.texts[0].toStdString();
}

// Each TEST_P above runs only for the parameters these instantiations supply.
OVT_INSTANTIATE_ENGINES(FloorStatisticsTest);
OVT_INSTANTIATE_ENGINES(WaitAndResOptionsTest);
