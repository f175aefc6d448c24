#include "StationFixture.h"
#include "app/dmOVTMain.h"
#include "platform/ProgramFolders.h"
#include "touch/ManagerOverride.h"
#include "touch/Numberpad.h"
#include "touch/NumberpadRules.h"
#include "touch/dcTouchButton.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

void save(const QPixmap& shot, const QString& name) {
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    ASSERT_TRUE(shot.save(QStringLiteral(OVT_SNAPSHOT_DIR "/%1.png").arg(name)));
}

// The menu with a dialog over it where the station shows it: in the middle of the screen.
QPixmap withDialog(QWidget& menu, QWidget& dialog) {
    QPixmap shot = menu.grab();
    QPainter painter(&shot);
    painter.drawPixmap((menu.width() - dialog.width()) / 2, (menu.height() - dialog.height()) / 2,
                       dialog.grab());
    return shot;
}

} // namespace

TEST_F(StationTest, SnapshotsOfTheMainMenuThePadAndTheOverride) {
    // A program folder with the wallpaper pictures and the time clock beside the station.
    for (const char* picture : {"OVTPBG-17.jpg", "OVTPBG-18.jpg"})
        QFile::copy(QDir(platform::programFolder()).filePath(QString::fromLatin1(picture)),
                    QDir(places.ProgramFolder).filePath(QString::fromLatin1(picture)));
    QFile(QDir(places.ProgramFolder).filePath(QStringLiteral("OVTTimeClock"))).open(QIODevice::WriteOnly);

    station::TMMainScreens screens;
    screens.ManagerConsole = [](QWidget*) { return 0; };
    auto menu = start(screens);
    ASSERT_NE(menu, nullptr);
    menu->show();
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        menu->resize(size);
        QApplication::processEvents();
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());

        menu->labUser->clear();
        touch::TformNumberPad pad(menu.get());
        ASSERT_TRUE(pad.SetUp(0, QStringLiteral("Enter PIN"), touch::kSignInMode, true));
        for (int digit : {1, 2, 3, 4})
            QTest::mouseClick(pad.btnDigits[digit], Qt::LeftButton);
        save(withDialog(*menu, pad), QStringLiteral("numberpad") + suffix);

        ASSERT_TRUE(app::DataModuleMain->LoginUser(QString(), QStringLiteral("1111"), true, false));
        menu->ShowSignedInUser();
        touch::TformManagerOverride overrideDialog(menu.get(), 11, QString());
        save(withDialog(*menu, overrideDialog), QStringLiteral("override") + suffix);

        ASSERT_TRUE(app::DataModuleMain->LoginUser(QString(), QStringLiteral("1234"), true, false));
        menu->ShowSignedInUser();
        QApplication::processEvents(); // lets the bottom bar make room for the new user's name
        save(menu->grab(), QStringLiteral("mainmenu") + suffix);
    }
}
