/*
 * Tests the date and time picker and its hold-time form. TimeListsOf and TimeOfLists convert
 * between a QTime and the four list selections, which are the hour row, the PM flag, the minute
 * tens and the minute units. DateTimeEntry::Execute opens the picker on a FakeClock and writes the
 * chosen time back only on OK, dropping seconds. HoldTimeEntry adds a note that is cut to a fixed
 * length. ModalScript steps drive each modal form as it shows, and a snapshot test saves images of
 * both forms.
 */
#include "touch/DateTimeEntry.h"
#include "core/WallClock.h"
#include "services/LocaleFormats.h"
#include "services/WorkstationSettings.h"
#include "support/FakeClock.h"
#include "support/ModalScript.h"
#include "support/PadKeys.h"
#include "support/QtPrinters.h"
#include "touch/GlossyButton.h"
#include "touch/HoldTimeEntry.h"
#include "touch/TimeLists.h"
#include "touch/TouchKey.h"
#include "touch/TouchKeyboard.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace touch;

namespace {

// Expected values are built through core::wallClock so they compare in the same form that the
// forms produce.
QDateTime at(int year, int month, int day, int hour, int minute, int second = 0) {
    return core::wallClock(QDate(year, month, day), QTime(hour, minute, second));
}

// Clicks the centre of the row on the viewport, so the selection goes through the list's own mouse
// handling.
void tapRow(QListWidget* list, int row) {
    const QRect cell = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

TEST(TimeLists, TwelveHourDialBothWays) {
    struct Case {
        QTime time;
        TimeLists lists;
    } cases[] = {
        {QTime(0, 5), {11, false, 0, 5}}, {QTime(12, 30), {11, true, 3, 0}},
        {QTime(1, 0), {0, false, 0, 0}},  {QTime(11, 59), {10, false, 5, 9}},
        {QTime(13, 7), {0, true, 0, 7}},  {QTime(23, 45), {10, true, 4, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeListsOf(c.time), c.lists) << c.time.toString().toStdString();
        EXPECT_EQ(TimeOfLists(c.lists), c.time) << c.time.toString().toStdString();
    }
    // The lists hold no seconds, so a round trip drops them: 18:12:44 comes back as 18:12.
    EXPECT_EQ(TimeOfLists(TimeListsOf(QTime(18, 12, 44))), QTime(18, 12));
}

class DateTimeEntryTest : public ::testing::Test {
protected:
    // The formats of the station's default settings, whatever another test chose before.
    void SetUp() override { services::FormatSettings = core::DateTimeFormatSettings(); }

    // The time shown on the local clock here is what the picker opens on when no time is given.
    testsupport::FakeClock clock{at(2026, 12, 12, 19, 30, 40)};
    testsupport::ModalScript script;
};

TEST_F(DateTimeEntryTest, OpensOnTheGivenTimeAndGivesBackTheTappedOne) {
    QDateTime chosen = at(2026, 12, 31, 0, 5, 33);
    script.then<DateTimeEntry>([](DateTimeEntry* form) {
        EXPECT_TRUE(form->panelTop->isVisible());
        EXPECT_EQ(form->labOldDateTime->text(),
                  QStringLiteral("Old Date and Time: 12/31/2026 12:05 am   Thursday"));
        EXPECT_EQ(form->labDate->text(), QStringLiteral("Thursday, 12/31/2026"));
        EXPECT_EQ(form->labTime->text(), QStringLiteral("12:05 am"));
        // 00:05 selects "12" and "AM" in the hour lists.
        EXPECT_EQ(form->lbHour->currentItem()->text(), QStringLiteral("12"));
        EXPECT_EQ(form->lbAMPM->currentItem()->text(), QStringLiteral("AM"));
        EXPECT_EQ(form->lbMinutes->currentItem()->text(), QStringLiteral("0"));
        EXPECT_EQ(form->lbMinutes1->currentItem()->text(), QStringLiteral("5"));
        EXPECT_EQ(form->MonthCalendar->monthShown(), 12);

        // The rows start at the first value of each list, so row 7 of the hour list is 8, row 4 of
        // the tens is 40 and row 2 of the units is 2.
        tapRow(form->lbHour, 7);     // 8
        tapRow(form->lbAMPM, 1);     // PM
        tapRow(form->lbMinutes, 4);  // 40
        tapRow(form->lbMinutes1, 2); // 2
        EXPECT_EQ(form->labTime->text(), QStringLiteral("8:42 pm"));
        form->MonthCalendar->setSelectedDate(QDate(2027, 1, 2));
        EXPECT_EQ(form->labDate->text(), QStringLiteral("1/2/2027 Saturday"));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(DateTimeEntry::Execute(nullptr, clock, chosen, false));
    // The date comes from the calendar and the time from the lists, with seconds at zero.
    EXPECT_EQ(chosen, at(2027, 1, 2, 20, 42));
}

TEST_F(DateTimeEntryTest, NoTimeOpensOnTheLocalClockAndOKDropsTheSeconds) {
    clock.setServer(at(2026, 12, 12, 8, 0)); // the local clock rules the picker
    QDateTime chosen;
    script.then<DateTimeEntry>([](DateTimeEntry* form) {
        EXPECT_FALSE(form->panelTop->isVisible());
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(DateTimeEntry::Execute(nullptr, clock, chosen, true));
    // The local time is 19:30:40, and it comes back as 19:30 because OK drops the seconds.
    EXPECT_EQ(chosen, at(2026, 12, 12, 19, 30));
}

TEST_F(DateTimeEntryTest, CancelOrClosingLeavesTheTimeAlone) {
    QDateTime chosen = at(2026, 12, 12, 12, 30);
    script.then<DateTimeEntry>([](DateTimeEntry* form) {
        // A tapped hour before Cancel must not reach the caller's value.
        tapRow(form->lbHour, 2);
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(DateTimeEntry::Execute(nullptr, clock, chosen, false));
    // reject() is what closing the window does.
    script.then<DateTimeEntry>([](DateTimeEntry* form) { form->reject(); });
    EXPECT_FALSE(DateTimeEntry::Execute(nullptr, clock, chosen, false));
    EXPECT_EQ(chosen, at(2026, 12, 12, 12, 30));
}

TEST_F(DateTimeEntryTest, HoldTimeGivesTheNoteTypedAndNotTheOneHandedIn) {
    QDateTime start = at(2026, 12, 12, 12, 30);
    QString note = QStringLiteral("old note");
    script.then<HoldTimeEntry>([](HoldTimeEntry* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Hold Time"));
        EXPECT_EQ(form->labOldDateTime->text(),
                  QStringLiteral("Old Date and Time: 12/12/2026  12:30 pm   Saturday"));
        EXPECT_EQ(form->lbHour->currentItem()->text(), QStringLiteral("12"));
        EXPECT_EQ(form->lbAMPM->currentItem()->text(), QStringLiteral("PM"));
        // The note handed in is not shown, and the typed note replaces it.
        EXPECT_TRUE(form->eNote->text().isEmpty());
        form->MonthCalendar->setSelectedDate(QDate(2026, 12, 13));
        EXPECT_EQ(form->labDate->text(), QStringLiteral("12/13/2026  Sunday"));
        // Seventy characters are typed; the check after Execute expects the note cut to sixty.
        form->eNote->setText(QString(70, QLatin1Char('x')));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(HoldTimeEntry::Execute(nullptr, clock, start, false, note));
    EXPECT_EQ(start, at(2026, 12, 13, 12, 30));
    EXPECT_EQ(note, QString(60, QLatin1Char('x')));
}

TEST_F(DateTimeEntryTest, ATapOnTheHoldNoteOpensTheKeyboard) {
    // The settings are reset first, so that only ShowKeyboard differs from the defaults.
    services::WorkstationSettings = services::WorkstationRecord();
    services::WorkstationSettings.ShowKeyboard = true;
    script.then<HoldTimeEntry>([](HoldTimeEntry* form) {
        // The click is queued on the event loop, so this step returns before the keyboard opens
        // and the next step can handle the keyboard.
        QTimer::singleShot(0, form, [form] { QTest::mouseClick(form->eNote, Qt::LeftButton); });
    });
    script.then<TouchKeyboard>([](TouchKeyboard* keyboard) {
        EXPECT_EQ(keyboard->windowTitle(), QStringLiteral("Enter Hold Notes"));
        testsupport::TapKeys(keyboard, QStringLiteral("K"));
        QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
    });
    script.then<HoldTimeEntry>([](HoldTimeEntry* form) { QTest::mouseClick(form->btnOK, Qt::LeftButton); });
    QDateTime start = at(2026, 12, 12, 20, 0);
    QString note;
    EXPECT_TRUE(HoldTimeEntry::Execute(nullptr, clock, start, true, note));
    ASSERT_TRUE(script.finish());
    // Compared in upper case, so the check does not depend on the letter case the keyboard gives.
    EXPECT_EQ(note.toUpper(), QStringLiteral("K"));
}

TEST(DateTimeEntrySnapshots, DateTimeAndHoldTime) {
    // OVT_SNAPSHOT_DIR is a compile-time path; it is created before the images are saved into it.
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    DateTimeEntry dateTime;
    dateTime.SetDateTime(at(2026, 12, 12, 19, 30));
    EXPECT_TRUE(dateTime.grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/date-time-entry.png")));
    HoldTimeEntry hold;
    // Hides the old date-and-time line, so the hold form is captured without it.
    hold.SetOldDateTimeVisible(false);
    hold.SetDateTime(at(2026, 12, 12, 20, 15));
    hold.eNote->setText(QStringLiteral("Garcia, birthday"));
    EXPECT_TRUE(hold.grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/hold-time-entry.png")));
}
