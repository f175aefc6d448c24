/*
 * Drives station::MainMenu through clicks on its buttons and labels, using StationTest for
 * start-up and a ModalScript that answers the modal number pads the menu opens. signInWith queues
 * one scripted pad answer, so it must come before the action that raises the pad. exitAudits reads
 * the Audit types for leaving the program so a test can compare what was added. The tests cover
 * sign-in and log out with the manager button following permission, and leaving by Exit or by the
 * window system, with and without a manager's override. They also cover starting the time clock,
 * the version label's clicks, and what happens once the database connection is closed.
 */
#include "StationFixture.h"
#include "core/VersionInfo.h"
#include "db/Query.h"
#include "services/DataModule.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"
#include "touch/GlossyButton.h"
#include "touch/Numberpad.h"
#include "touch/TouchKey.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <functional>

using station::MainMenu;

class MainMenuTest : public StationTest {
protected:
    // Signs in on the next number pad.
    void signInWith(const QString& pin) {
        // Adds one step to the script; each digit is clicked by its value and OK ends the pad.
        script.then<touch::Numberpad>([pin](touch::Numberpad* pad) {
            for (const QChar d : pin)
                QTest::mouseClick(pad->btnDigits[d.digitValue()], Qt::LeftButton);
            pad->btnOKClick();
        });
    }

    // The types of the audit records of leaving the program, oldest first.
    static QStringList exitAudits() {
        // Uses the shared data module's connection; the sample restaurant keeps records from
        // earlier tests, so callers compare slices or counts, never totals.
        db::Query q(services::DataModuleMain->GetDataConnection(),
                    QStringLiteral("SELECT \"Type\" FROM \"Audit\" WHERE \"Description\" LIKE '%exit%'\n"
                                   "ORDER BY \"Number\""));
        q.exec();
        QStringList types;
        while (q.next())
            types << q.value(0).toString();
        return types;
    }

    testsupport::ModalScript script;
};

TEST_F(MainMenuTest, SignInShowsTheUserAndTheManagerButtonByPermission) {
    int consoleOpened = 0;
    station::MainMenuScreens screens;
    // The comma expression counts the opening and still returns 0 as the console's result.
    screens.ManagerConsole = [&consoleOpened](QWidget*) { return ++consoleOpened, 0; };
    auto menu = start(screens);
    ASSERT_NE(menu, nullptr);
    menu->show();

    signInWith(QStringLiteral("1111"));
    // Opens the pad the script answers with PIN 1111, a user without the manager permission.
    menu->DoUserLogin();
    EXPECT_EQ(menu->labUser->text(), QStringLiteral("User: Emma Lopez"));
    EXPECT_FALSE(menu->sbManager->isEnabled());

    // Log Out asks for the next user.
    signInWith(QStringLiteral("1234"));
    QTest::mouseClick(menu->sbLogin, Qt::LeftButton);
    EXPECT_EQ(menu->labUser->text(), QStringLiteral("User: Diane Walsh"));
    EXPECT_TRUE(menu->sbManager->isEnabled());

    // With "Login Each Time" the return from the console asks for a PIN again.
    services::WorkstationSettings.LoginEachTime = true;
    signInWith(QStringLiteral("1111"));
    // The console returns at once, so the PIN 1111 queued above answers the sign-in asked on the
    // return, switching back from the PIN 1234 user.
    QTest::mouseClick(menu->sbManager, Qt::LeftButton);
    EXPECT_EQ(consoleOpened, 1);
    EXPECT_EQ(menu->labUser->text(), QStringLiteral("User: Emma Lopez"));
    EXPECT_TRUE(menu->isVisible());
}

// Exit and a close sent by the window system (Alt+F4, where a window manager passes it on) go by one rule: a
// host needs a manager, and both the refusal and the grant are audited; a manager leaves unasked.
TEST_F(MainMenuTest, LeavingNeedsThePermissionOrAManager) {
    // Both ways run in full, each on a fresh menu, so they are held to the same counts and audits.
    const std::pair<const char*, std::function<void(MainMenu&)>> ways[] = {
        {"Exit", [](MainMenu& menu) { QTest::mouseClick(menu.sbExit, Qt::LeftButton); }},
        {"window system", [](MainMenu& menu) { menu.windowHandle()->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        int asked = 0;
        bool grant = false;
        // Always names a manager while grant decides the answer; asked and grant are captured by
        // reference, so setting grant later in the loop takes effect.
        const services::ManagerOverrideAsk manager = [&](int operation, QString& managerID,
                                                         QString& managerName) {
            EXPECT_EQ(operation, 11);
            ++asked;
            managerID = QStringLiteral("100");
            managerName = QStringLiteral("Diane Walsh (100)");
            return grant;
        };
        auto menu = start();
        ASSERT_NE(menu, nullptr);
        // The sample restaurant serves every test of the program.
        const qsizetype earlier = exitAudits().size();
        menu->show();
        // Installed before any attempt so the menu consults this callback instead of a real
        // dialog.
        menu->ManagerOverride = manager;
        ASSERT_TRUE(services::DataModuleMain->LoginUser(QString(), QStringLiteral("1111"), true, false));
        leave(*menu);
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(menu->isVisible());
        // After a refusal the program keeps running and its running marker stays; only the granted
        // exit below removes it.
        EXPECT_TRUE(QFile::exists(markerFile()));
        EXPECT_EQ(exitAudits().mid(earlier), QStringList{QStringLiteral("Access")});

        grant = true;
        leave(*menu);
        EXPECT_EQ(asked, 2);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(QFile::exists(markerFile()));
        EXPECT_EQ(exitAudits().mid(earlier),
                  (QStringList{QStringLiteral("Access"), QStringLiteral("Change")}));

        // The hidden menu is dropped before a new start-up, which then signs in the PIN 1234 user.
        menu.reset();
        auto again = start();
        ASSERT_NE(again, nullptr);
        again->show();
        again->ManagerOverride = manager;
        ASSERT_TRUE(services::DataModuleMain->LoginUser(QString(), QStringLiteral("1234"), true, false));
        leave(*again);
        // Still 2: this user leaves without being asked, and no exit audit is added.
        EXPECT_EQ(asked, 2);
        EXPECT_FALSE(again->isVisible());
        EXPECT_EQ(exitAudits().size(), earlier + 2);
    }
}

TEST_F(MainMenuTest, TimeClockStartsBesideTheStation) {
    QFile timeClock(QDir(places.ProgramFolder).filePath(QStringLiteral("OVTTimeClock")));
    ASSERT_TRUE(timeClock.open(QIODevice::WriteOnly));
    auto menu = start();
    ASSERT_NE(menu, nullptr);
    menu->show();
    QTest::mouseClick(menu->sbTimeClock, Qt::LeftButton);
    // FakeLauncher records the path, showing the time clock is started from the program folder.
    EXPECT_EQ(launcher.started, QStringList{timeClock.fileName()});

    // With Login Each Time the click first asks for a PIN, answered by the script with 1234.
    services::WorkstationSettings.LoginEachTime = true;
    signInWith(QStringLiteral("1234"));
    QTest::mouseClick(menu->sbTimeClock, Qt::LeftButton);
    EXPECT_EQ(launcher.started.size(), 2);
    EXPECT_EQ(menu->labUser->text(), QStringLiteral("User: Diane Walsh"));
}

TEST_F(MainMenuTest, VersionLabelsShowTheFileVersionAndTheServer) {
    auto menu = start();
    ASSERT_NE(menu, nullptr);
    menu->show();
    QTest::mouseClick(menu->labVersion, Qt::LeftButton);
    EXPECT_EQ(menu->labVersion->text(), QStringLiteral("File Version: ") + core::version::kFileVersion);
    const QString server = QStringLiteral(" Server Name: ") + services::DataModuleMain->ServerName();
    QTest::mouseClick(menu->labCopyright, Qt::LeftButton);
    EXPECT_EQ(menu->labVersion->text(), server);
    QTest::mouseClick(menu->labVersion, Qt::LeftButton);
    QTest::mouseDClick(menu->labVersion, Qt::LeftButton);
    EXPECT_EQ(menu->labVersion->text(), server);
}

TEST_F(MainMenuTest, LostConnectionIsShownAndLeavesNobodySignedIn) {
    auto menu = start();
    ASSERT_NE(menu, nullptr);
    menu->show();
    const QString date = menu->labDate->text();
    // Closes the connections the menu uses, so the timer's next tick and the sign-in both fail to
    // reach the database.
    services::DataModuleMain->CloseAppConnections();

    // The clock keeps its last reading and says why.
    menu->TimerUpdateTime->start(1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.texts.isEmpty(); }, 5000));
    EXPECT_TRUE(dialogs.texts.last().startsWith(
        QStringLiteral("The server cannot be reached, so the date and time could not be read or saved.")))
        << dialogs.texts.last().toStdString();
    EXPECT_EQ(menu->labDate->text(), date);
    EXPECT_TRUE(menu->TimerUpdateTime->isActive());
    // Stopped so no further ticks add dialogs after the recorder is cleared.
    menu->TimerUpdateTime->stop();

    // A sign-in that cannot ask the database ends the program instead of leaving the menu to anybody.
    dialogs.texts.clear();
    menu->DoUserLogin();
    // Exactly one message is expected, and the menu ends hidden.
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts[0].startsWith(QStringLiteral("The server cannot be reached, so the sign-in")));
    EXPECT_FALSE(menu->isVisible());
}
