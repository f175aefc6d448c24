/*
 * Saves screenshots of the station's number pad, the manager override dialog and the main menu at
 * two window sizes. The test builds on StationTest. First it gives the program folder the two
 * wallpaper pictures and an empty time-clock file. Then start() brings up the menu with a stub
 * manager console. At each size the test shows the pad with four digits typed, the override dialog
 * over the menu of the PIN 1111 user, and finally the plain menu of the PIN 1234 user.
 */
#include "StationFixture.h"
#include "platform/ProgramFolders.h"
#include "services/DataModule.h"
#include "support/Snapshots.h"
#include "touch/ManagerOverride.h"
#include "touch/Numberpad.h"
#include "touch/NumberpadRules.h"
#include "touch/TouchKey.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

TEST_F(StationTest, SnapshotsOfTheMainMenuThePadAndTheOverride) {
    // A program folder with the wallpaper pictures and the time clock beside the station.
    for (const char* picture : {"OVTPBG-17.jpg", "OVTPBG-18.jpg"})
        QFile::copy(QDir(platform::programFolder()).filePath(QString::fromLatin1(picture)),
                    QDir(places.ProgramFolder).filePath(QString::fromLatin1(picture)));
    // An empty file is enough; the menu shows the time clock button only when this file exists, as
    // OptionsAndTheTimeClockShapeTheMenu checks.
    QFile(QDir(places.ProgramFolder).filePath(QStringLiteral("OVTTimeClock"))).open(QIODevice::WriteOnly);

    station::MainMenuScreens screens;
    // Giving the console a screen keeps its button from being disabled as the buttons of unset
    // screens are; the stub returns 0 and opens nothing.
    screens.ManagerConsole = [](QWidget*) { return 0; };
    auto menu = start(screens);
    ASSERT_NE(menu, nullptr);
    menu->show();
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        menu->resize(size);
        // Lets layout settle at the new size before anything is grabbed.
        QApplication::processEvents();
        const QString suffix = testsupport::SizeSuffix(size);

        // Cleared so the pad picture shows no user left signed in by the previous size's last
        // step.
        menu->labUser->clear();
        touch::Numberpad pad(menu.get());
        ASSERT_TRUE(pad.SetUp(0, QStringLiteral("Enter PIN"), touch::kSignInMode, true));
        for (int digit : {1, 2, 3, 4})
            QTest::mouseClick(pad.btnDigits[digit], Qt::LeftButton);
        EXPECT_EQ(pad.labTitle->text(), QStringLiteral("Enter PIN"));
        // Composes the dialog over the menu's image so both land in one picture, named by the size
        // suffix.
        testsupport::SaveSnapshot(testsupport::WithDialogInTheMiddle(*menu, pad),
                                  QStringLiteral("numberpad") + suffix);

        ASSERT_TRUE(services::DataModuleMain->LoginUser(QString(), QStringLiteral("1111"), true, false));
        menu->ShowSignedInUser();
        touch::ManagerOverride overrideDialog(menu.get(), 11, QString());
        testsupport::SaveSnapshot(testsupport::WithDialogInTheMiddle(*menu, overrideDialog),
                                  QStringLiteral("override") + suffix);

        ASSERT_TRUE(services::DataModuleMain->LoginUser(QString(), QStringLiteral("1234"), true, false));
        menu->ShowSignedInUser();
        // Lets the bottom bar resize before the grab.
        QApplication::processEvents(); // lets the bottom bar make room for the new user's name
        testsupport::SaveSnapshot(menu->grab(), QStringLiteral("mainmenu") + suffix);
    }
}
