/*
 * Checks what StartUp and MainMenu::FormCreate do when the station starts on the sample
 * restaurant. The program must stop when there is no data connection, and it must fall back with
 * one warning on missing or malformed settings. It must also report a card device that fails,
 * write and check the running marker, shape the menu by options and the time-clock file, and fill
 * the labels and default area code. Each test adjusts the registry file, program options or hooks
 * held by StationTest before calling start(). It then reads the menu, the dialog recorders, the
 * shared WorkstationSettings and the marker file. Options a test changes are set back or deleted
 * because the sample database serves the whole test program.
 */
#include "StationFixture.h"
#include "core/VersionInfo.h"
#include "db/Query.h"
#include "platform/RegistryKey.h"
#include "services/DataModule.h"
#include "services/LocaleFormats.h"
#include "services/PhoneFields.h"
#include "support/QtPrinters.h"
#include "touch/GlossyButton.h"
#include "ui/ApplicationColors.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>

using station::MainMenu;

TEST_F(StationTest, NoDataConnectionEndsTheProgramBeforeAnything) {
    // The data folder named here does not exist, so FormCreate fails on the connection before
    // anything else.
    startUp = std::make_unique<station::StartUp>(commandLine(dir.filePath(QStringLiteral("nowhere"))),
                                                 launcher, places);
    MainMenu menu(*startUp, launcher);
    EXPECT_FALSE(menu.FormCreate());
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts[0].startsWith(QStringLiteral("Data connection error: ")));
    // A failed connection writes no marker and schedules no sign-in.
    EXPECT_FALSE(QFile::exists(markerFile()));
    EXPECT_FALSE(menu.TimerLogin->isActive());
}

TEST_F(StationTest, ValuesThatOnlyDressTheScreenFallBackWithOneWarningAndSignInStillStarts) {
    // A workstation key that lacks values the suite always writes, and a colour option that is no number.
    {
        // Writing only Name leaves 'Login Each Time' and 'Cap Lock' absent, which the warning must
        // name.
        platform::RegistryKey registry(places.RegistryFile);
        registry.OpenKey(services::kWorkstationKey, true);
        registry.WriteString(QStringLiteral("Name"), QStringLiteral("Host stand"));
        registry.CloseKey();
    }
    db::Connection sample(
        db::ConnectionSettings::sqlite(db::sqliteFileOf(dataFolder(), QStringLiteral("OVT Sample"))));
    // Written through its own connection so FormCreate reads a colour that is no number; deleted
    // right after start() so later tests never see it.
    data::options::setString(sample, QStringLiteral("Past Due Color"), QStringLiteral("red"));
    auto menu = start();
    db::execute(sample,
                QStringLiteral("DELETE FROM \"ProgramOptions\" WHERE \"Property\" = 'Past Due Color'"));

    ASSERT_NE(menu, nullptr) << dialogs.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(signInStarted);
    // All three problems are gathered into one warning dialog rather than one each.
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.kinds[0], services::DialogKind::Warning);
    for (const char* named : {"'Login Each Time'", "'Cap Lock'", "\"Past Due Color\" is \"red\""})
        EXPECT_TRUE(dialogs.texts[0].contains(QString::fromLatin1(named))) << dialogs.texts[0].toStdString();
    EXPECT_EQ(services::WorkstationSettings.Name, QStringLiteral("Host stand"));
    // The fallbacks expected: CapLock 0, ShowKeyboard on, and a past-due colour of 0xFF.
    EXPECT_EQ(services::WorkstationSettings.CapLock, 0);
    EXPECT_TRUE(services::WorkstationSettings.ShowKeyboard);
    EXPECT_EQ(ui::gnPastDueColor, 0xFF);
    EXPECT_TRUE(QFile::exists(markerFile()));
}

TEST_F(StationTest, ACardDeviceThatFailsIsToldAndStartUpGoesOn) {
    setOption(QStringLiteral("Use Card Server"), true);
    {
        platform::RegistryKey registry(places.RegistryFile);
        services::WorkstationRecord ws;
        ws.CreditCardDevice = QStringLiteral("Pad 9");
        services::SetWorkstationSettings(registry, ws);
    }
    // The hook throws; start-up must catch it, put its message in the defaults warning, and still
    // schedule sign-in.
    initializeCardDevice = [](const services::WorkstationRecord&) {
        throw std::runtime_error("COM9 does not answer");
    };
    auto menu = start();
    // Set back at once, since later tests share the sample database.
    setOption(QStringLiteral("Use Card Server"), false);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(signInStarted);
    EXPECT_EQ(dialogs.texts,
              QStringList{QStringLiteral("The station started with default values in place of these:\n"
                                         "The card device \"Pad 9\" could not be set up: COM9 does "
                                         "not answer")});
}

TEST_F(StationTest, RunningMarkerTellsOfAnImproperShutdown) {
    struct Case {
        bool markerLeft;
        bool option;
        bool told;
    };
    // Anchored at both ends so the file holds exactly one line: one or two digits, a colon and two
    // digits, two spaces, two digits, a colon and three digits, the startup text, then CRLF.
    const QRegularExpression line(
        QStringLiteral("^\\d{1,2}:\\d\\d  \\d\\d:\\d\\d\\d - Ridod Irazeruzez Startup <<\r\n$"));
    // Only a marker left behind with the option on brings the message; the other three
    // combinations stay quiet.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                         Case{false, false, false}}) {
        setOption(QStringLiteral("Show Improper Shutdown Message"), c.option);
        QDir().mkpath(places.AppPath);
        // Removed first so each case starts in the state markerLeft describes.
        QFile::remove(markerFile());
        if (c.markerLeft) {
            QFile old(markerFile());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        bigMessages.texts.clear();
        auto menu = start();
        ASSERT_NE(menu, nullptr) << dialogs.texts.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(signInStarted);
        if (c.told) {
            EXPECT_EQ(bigMessages.texts, QStringList{QStringLiteral(
                                             "Orvanta Ridod Irazeruzez was improperly shut down. Press OK to "
                                             "continue.")});
            EXPECT_EQ(bigMessages.kinds.back(), ui::bmInformation);
        } else {
            EXPECT_TRUE(bigMessages.texts.isEmpty()) << c.markerLeft << c.option;
        }
        // Every start writes the marker afresh, whatever the option says.
        QFile marker(markerFile());
        ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
        EXPECT_TRUE(line.match(QString::fromLatin1(marker.readAll())).hasMatch());
        marker.close();

        // Ending the program is a proper shutdown.
        menu->show();
        menu->EndProgram();
        EXPECT_FALSE(QFile::exists(markerFile()));
    }
}

TEST_F(StationTest, OptionsAndTheTimeClockShapeTheMenu) {
    struct Case {
        bool timeClock;
        bool hideExit;
        QRect exit;
    };
    // Coordinates at the menu's initial size; with Exit shown and no time clock, Exit spans both
    // slots, x 98 to 562 (98 + 464) instead of 336 to 562 (336 + 226); a hidden Exit keeps the
    // ordinary slot.
    const Case cases[] = {
        {true, false, QRect(336, 308, 226, 76)},
        {false, false, QRect(98, 308, 464, 76)}, // Exit fills the bottom row
        {true, true, QRect(336, 308, 226, 76)},
        {false, true, QRect(336, 308, 226, 76)},
    };
    const QString timeClock = QDir(places.ProgramFolder).filePath(QStringLiteral("OVTTimeClock"));
    for (const Case& c : cases) {
        // Removed each round so the file exists only in the cases that want it.
        QFile::remove(timeClock);
        if (c.timeClock) {
            QFile file(timeClock);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        setOption(QStringLiteral("Hide Exit Button"), c.hideExit);
        auto menu = start();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->sbTimeClock->isHidden(), !c.timeClock);
        // The data module's flag must agree with the button's visibility.
        EXPECT_EQ(services::DataModuleMain->TimeClockAdded(), c.timeClock);
        EXPECT_EQ(menu->sbExit->isHidden(), c.hideExit);
        EXPECT_EQ(menu->sbExit->geometry(), c.exit) << c.timeClock << c.hideExit;
    }
}

TEST_F(StationTest, StartUpFillsTheLabelsAndTheDefaultAreaCode) {
    // Cleared so the test sees start-up fill it, here with the sample's 555.
    services::gsDefaultAreaCode.clear();
    // The labels may be read at either moment around start-up, so both readings are accepted in
    // case the date or minute turns in between.
    const QDateTime before = core::wallClockNow();
    auto menu = start();
    ASSERT_NE(menu, nullptr);
    const QDateTime after = services::GetServerDateTime();
    // Either label text is accepted, from the wall clock before start-up or the server time after
    // it.
    EXPECT_EQ(services::gsDefaultAreaCode, QStringLiteral("555"));
    EXPECT_EQ(menu->labVersion->text(),
              QStringLiteral("Version %1 station").arg(core::version::kProductVersion));
    EXPECT_EQ(menu->labCopyright->text(), QString::fromLatin1(core::version::kLegalCopyright));
    EXPECT_TRUE(menu->labUser->text().isEmpty());
    const QString dateFormat = QStringLiteral("dddd ") + services::MyLongDateFormat;
    EXPECT_TRUE(menu->labDate->text() == services::FormatDateTime(dateFormat, before) ||
                menu->labDate->text() == services::FormatDateTime(dateFormat, after));
    EXPECT_TRUE(menu->labTime->text() == services::FormatDateTime(QStringLiteral("t"), before) ||
                menu->labTime->text() == services::FormatDateTime(QStringLiteral("t"), after));
    // Screens that have not landed leave their buttons disabled.
    EXPECT_FALSE(menu->sbTabMan->isEnabled());
    EXPECT_FALSE(menu->sbTables->isEnabled());
    EXPECT_FALSE(menu->sbManager->isEnabled());
}

TEST_F(StationTest, CardDeviceIsSetUpOnlyWhenTheOptionIsOnAndADeviceIsNamed) {
    QStringList devices;
    initializeCardDevice = [&devices](const services::WorkstationRecord& s) {
        devices << s.CreditCardDevice;
    };
    struct Case {
        bool useCardServer;
        const char* device;
        bool setUp;
    };
    for (const Case c : {Case{true, "Pad 1", true}, Case{false, "Pad 1", false}, Case{true, "", false}}) {
        services::WorkstationRecord settings;
        settings.CreditCardDevice = QString::fromLatin1(c.device);
        platform::RegistryKey registry(places.RegistryFile);
        services::SetWorkstationSettings(registry, settings);
        setOption(QStringLiteral("Use Card Server"), c.useCardServer);
        devices.clear();
        auto menu = start();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(devices, c.setUp ? QStringList{QString::fromLatin1(c.device)} : QStringList())
            << c.useCardServer << c.device;
    }
}
