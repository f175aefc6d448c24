/*
 * Drives the manager console over the evening floor fixture. It checks the figures the console
 * shows, reset with and without confirmation, a reset whose delete fails, the permission to exit,
 * and the saving of the keyboard switch. SetUp adds holds and a finished table, fixes the locale
 * and turns the keyboard switch on. open logs a user in by PIN and shows a console on the fake
 * clock, with the manager override replaced by a lambda that counts its calls and grants them only
 * when grant is set. Modal dialogs are answered by a ModalScript, and each test runs once per
 * database engine.
 */
#include "console/ManagerConsole.h"
#include "console/ResetAllDialog.h"
#include "data/ProgramOptions.h"
#include "db/RowWriter.h"
#include "platform/RegistryKey.h"
#include "services/LocaleFormats.h"
#include "services/WorkstationSettings.h"
#include "support/DialogRecorder.h"
#include "support/EveningFloor.h"
#include "support/FailingWrites.h"
#include "support/FakeClock.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"
#include "support/Snapshots.h"
#include "support/StaffFixture.h"
#include "ui/RoundedButton.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

using console::ManagerConsole;
using console::ManagerConsoleResult;
using console::ResetAllDialog;

class ManagerConsoleTest : public testsupport::StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        // A skipped test returns before any rows are added.
        if (IsSkipped())
            return;
        testsupport::FillEveningFloor(conn());
        // Four begun holds (one off the floor plan) against one closed table: the closed figure is below 0.
        for (const char* table : {"T2", "B1"})
            db::insertRow(conn(), QStringLiteral("DiningTableItem"),
                          {{QStringLiteral("Table Code"), QString::fromLatin1(table)},
                           {QStringLiteral("Status"), QStringLiteral("Hold")},
                           {QStringLiteral("Start Time"), testsupport::EveningAt(19)}});
        // T3 turned from 17:30 to 18:20, 50 minutes, one of the two turns that average to 55.
        db::insertRow(conn(), QStringLiteral("DiningTableItem"),
                      {{QStringLiteral("Table Code"), QStringLiteral("T3")},
                       {QStringLiteral("Status"), QStringLiteral("Done")},
                       {QStringLiteral("Start Time"), testsupport::EveningAt(17, 30)},
                       {QStringLiteral("End Time"), testsupport::EveningAt(18, 20)}});
        // Starting on means the first close in EveryCloseSavesTheKeyboardSwitch, which turns it
        // off, is a real change.
        services::WorkstationSettings.ShowKeyboard = true;
        // As the station fixes them at start-up, so that each date format gives its own text.
        services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    std::unique_ptr<ManagerConsole> open(const char* pin) {
        EXPECT_TRUE(dm->LoginUser(QString(), QString::fromLatin1(pin), true, false));
        // The console gets the fake clock, so its waits, turns and business day are worked out at
        // the clock's time, not the real time.
        auto console = std::make_unique<ManagerConsole>(nullptr, *dm, conn(), clock);
        // Counts every request for an override, and fills the manager's ID and name only when
        // grant is set.
        console->ManagerOverride = [this](int, QString& managerID, QString& managerName) {
            ++overrides;
            managerID = grant ? QStringLiteral("100") : QString();
            managerName = grant ? QStringLiteral("Ann Admin (100)") : QString();
            return grant;
        };
        console->show();
        return console;
    }

    // The reset as a manager does it: "Reset All Tables", then the confirmation's Yes or No.
    void reset(ManagerConsole& console, const char* answer) {
        // The answer is scripted before the click, so it is ready for the confirmation that the
        // click opens.
        script.then<ResetAllDialog>([answer](ResetAllDialog* d) {
            QTest::mouseClick(QByteArray(answer) == "Yes" ? d->sbOK : d->sbCancel, Qt::LeftButton);
        });
        QTest::mouseClick(console.sbTillsAndBanks, Qt::LeftButton);
        // Checks that the scripted dialog really appeared and was answered.
        EXPECT_TRUE(script.finish());
    }

    // Audit records of leaving the program.
    int audits(const char* type) {
        // Counts audit rows of the given type whose description mentions exit.
        return db::scalar(conn(),
                          QStringLiteral("SELECT COUNT(*) FROM \"Audit\"\n"
                                         "WHERE \"Type\" = :type AND \"Description\" LIKE '%exit%'"),
                          {{QStringLiteral(":type"), QString::fromLatin1(type)}})
            .toInt();
    }

    // Reads the setting back through the registry, so the check covers what was stored, not only
    // the setting in memory.
    bool savedKeyboardSetting() {
        platform::RegistryKey registry;
        services::WorkstationRecord record;
        services::LoadWorkstationSettings(registry, record);
        return record.ShowKeyboard;
    }

    // Fixed at 19:30 on the fixture's evening; AfterMidnight moves it on.
    testsupport::FakeClock clock{testsupport::EveningAt(19, 30)};
    testsupport::ModalScript script;
    int overrides = 0;
    bool grant = false;
};

TEST_P(ManagerConsoleTest, ShowsTheFiguresOfTheFloor) {
    // With the business day turned on, the label shows the stored Current Business Day.
    data::options::setString(conn(), QStringLiteral("Use Business Day"), QStringLiteral("T"));
    data::options::setDateTime(conn(), QStringLiteral("Current Business Day"), testsupport::EveningAt(0));
    const auto console = open("1234");
    EXPECT_EQ(console->labBusinessDay->text(), QStringLiteral("Dec 12, 2026  Saturday"));
    const std::pair<QLabel*, const char*> shown[] = {
        {console->labWaitingParties, "1"},
        {console->labWaitingGuests, "2"},
        {console->labResPartiesWaiting, "1"},
        {console->labResGuestsWaiting, "2"},
        {console->labTotPartiesWaiting, "2"},
        {console->labTotGuestsWaiting, "4"},
        {console->labLongestWait, "90 minutes"},
        {console->labOccupied, "4"},
        {console->labHolding, "4"},
        {console->labClosed, "0"}, // 1 closed table less 4 begun holds
        {console->labOpen, "1"},   // 6 tables less 4 seated and the closed one
        {console->labTotal, "6"},
        {console->labTotGuests, "8"},
        {console->labTotalSeats, "24"},
        {console->labAverageTurnTitle, "Average Turn (Last 10):"},
        {console->labAvgVarTurn, "55 minutes"}, // 60 and 50
        {console->labAvgDayTurn, "55 minutes"},
    };
    // A failure names the label and the text it should have shown.
    for (const auto& [label, text] : shown)
        EXPECT_EQ(label->text(), QString::fromLatin1(text)) << label->objectName().toStdString() << text;

    // The title follows this option, but only after Refresh reads it again.
    data::options::setInteger(conn(), QStringLiteral("Turnover Time Tables"), 25);
    QTest::mouseClick(console->sbRefresh, Qt::LeftButton);
    EXPECT_EQ(console->labAverageTurnTitle->text(), QStringLiteral("Average Turn (Last 25):"));

    // The confirmation is shown only for the snapshots, placed over the console at each of the two
    // sizes.
    ResetAllDialog confirmation(console.get());
    confirmation.show();
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        console->resize(size);
        testsupport::SaveSnapshot(console->grab(),
                                  QStringLiteral("manager-console") + testsupport::SizeSuffix(size));
        testsupport::SaveSnapshot(testsupport::WithDialogInTheMiddle(*console, confirmation),
                                  QStringLiteral("manager-console-reset") + testsupport::SizeSuffix(size));
    }
}

// Past midnight, before the closing time, the business day and the last parties' turn are still yesterday's.
TEST_P(ManagerConsoleTest, AfterMidnightTheLastTurnsAreThoseOfTheBusinessDay) {
    data::options::setString(conn(), QStringLiteral("Auto Close by Time"), QStringLiteral("T"));
    data::options::setString(conn(), QStringLiteral("Schedule Time to Close"),
                             QStringLiteral("0.125")); // 3:00
    data::options::setDateTime(conn(), QStringLiteral("Current Business Day"), testsupport::EveningAt(0));
    // 00:30 the next morning, before the 3:00 close, so the business day has not yet changed.
    clock.set(testsupport::EveningAt(0, 30).addDays(1));
    const auto console = open("1234");
    // Built with the formats fixed in SetUp, so the check holds for whatever text that format
    // gives.
    EXPECT_EQ(console->labBusinessDay->text(),
              services::FormatDateTime(services::MyDateDOWFormat, testsupport::EveningAt(0)));
    EXPECT_EQ(console->labAvgVarTurn->text(), QStringLiteral("55 minutes"));
    // The turn over the last parties still gives 55, while the day's own figure is 0.
    EXPECT_EQ(console->labAvgDayTurn->text(), QStringLiteral("0 minutes"));
}

TEST_P(ManagerConsoleTest, ResetClearsTheFloorOnlyAfterYes) {
    const auto console = open("1234");
    const QStringList before = testsupport::EveningFloorRows(conn());
    // No must leave every floor row as it was and show no message.
    reset(*console, "No");
    EXPECT_EQ(testsupport::EveningFloorRows(conn()), before);
    EXPECT_TRUE(bigMessages.texts.isEmpty());

    reset(*console, "Yes");
    EXPECT_EQ(bigMessages.texts, QStringList{QStringLiteral("All open dining tables have been cleared.")});
    QStringList after = testsupport::EveningFloorAfterReset();
    // The finished T3 row this fixture added survives the reset, while its holds are removed.
    after.insert(7, QStringLiteral("item T3  Done 18:20")); // this test's own holds have gone
    EXPECT_EQ(testsupport::EveningFloorRows(conn()), after);
    // The figures are read again at once, without Refresh.
    EXPECT_EQ(console->labOccupied->text(), QStringLiteral("0"));
    EXPECT_EQ(console->labTotGuests->text(), QStringLiteral("0"));
    // One hold is still counted after the reset.
    EXPECT_EQ(console->labHolding->text(), QStringLiteral("1"));
}

TEST_P(ManagerConsoleTest, AFailedResetChangesNothingShowsWhyAndGivesTheCursorBack) {
    const auto console = open("1234");
    const QStringList before = testsupport::EveningFloorRows(conn());
    {
        // Only DELETE on DiningTableItem fails. The scope ends before the checks below, so later
        // reads work normally.
        testsupport::FailingWrites failing(conn(), QStringLiteral("DiningTableItem"),
                                           QStringLiteral("DELETE"));
        testsupport::DialogRecorder errors;
        reset(*console, "Yes");
        ASSERT_EQ(errors.texts.size(), 1);
        EXPECT_TRUE(errors.texts[0].contains(QStringLiteral("injected failure")))
            << errors.texts[0].toStdString();
    }
    // The busy cursor must be gone even though the reset failed.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(testsupport::EveningFloorRows(conn()), before);
    EXPECT_TRUE(bigMessages.texts.isEmpty());
    EXPECT_TRUE(console->isVisible());
}

TEST_P(ManagerConsoleTest, ExitProgramWithThePermissionOrAManager) {
    {
        // This user may leave, so the override is never asked for and no exit audit is written.
        const auto console = open("1234"); // allowed to leave
        console->ckShowKeyboard->setChecked(false);
        QTest::mouseClick(console->sbExitProgram, Qt::LeftButton);
        EXPECT_EQ(console->Result(), ManagerConsoleResult::EndProgram);
        EXPECT_FALSE(console->isVisible());
        EXPECT_EQ(overrides, 0);
        EXPECT_EQ(audits("Change") + audits("Access"), 0);
        // Exiting saves the switch, just as the other ways of closing do.
        EXPECT_FALSE(savedKeyboardSetting()); // saved on this close too
    }
    const auto console = open("1111"); // a host, who may not
    // Refused: one override is asked for and denied, which leaves an Access audit and keeps the
    // console open.
    QTest::mouseClick(console->sbExitProgram, Qt::LeftButton);
    EXPECT_EQ(console->Result(), ManagerConsoleResult::Stay);
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(audits("Access"), 1);
    grant = true;
    // With the override granted, the exit goes ahead and is audited as a Change; this makes two
    // overrides in all.
    QTest::mouseClick(console->sbExitProgram, Qt::LeftButton);
    EXPECT_EQ(console->Result(), ManagerConsoleResult::EndProgram);
    EXPECT_EQ(audits("Change"), 1);
    EXPECT_EQ(overrides, 2);
}

TEST_P(ManagerConsoleTest, EveryCloseSavesTheKeyboardSwitch) {
    // Alternating the values means every close changes what is stored, and Escape and Close are
    // each tried.
    for (bool on : {false, true, false}) {
        const auto console = open("1234");
        // The checkbox opens on the setting in memory, which the previous round set.
        EXPECT_EQ(console->ckShowKeyboard->isChecked(), services::WorkstationSettings.ShowKeyboard);
        console->ckShowKeyboard->setChecked(on);
        if (on)
            QTest::mouseClick(console->sbClose, Qt::LeftButton);
        else
            QTest::keyClick(console.get(), Qt::Key_Escape);
        EXPECT_EQ(console->Result(), ManagerConsoleResult::Stay);
        EXPECT_EQ(services::WorkstationSettings.ShowKeyboard, on);
        EXPECT_EQ(savedKeyboardSetting(), on);
    }
}

// Runs every test above once for each database engine.
OVT_INSTANTIATE_ENGINES(ManagerConsoleTest);
