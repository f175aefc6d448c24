/*
 * Provides the fixture shared by the station tests. The sample restaurant is built once per test
 * program in a temporary folder that lives until the program exits. Each test gets its own folder
 * holding its program folder, user-data folder and registry file. start() creates a StartUp and a
 * MainMenu on those places with the fake launcher and the test's card-device hook, runs FormCreate
 * and returns null when it fails. It also records whether the sign-in timer was started and then
 * stops it, so tests drive sign-in themselves. setOption writes boolean program options straight
 * into the sample database, and SetUp uses it to switch three options off again before every test.
 */
#pragma once

#include "core/WallClock.h"
#include "data/ProgramOptions.h"
#include "dataserver/Provisioning.h"
#include "platform/ProcessLauncher.h"
#include "services/LocaleFormats.h"
#include "services/StationCommandLine.h"
#include "services/WorkstationSettings.h"
#include "station/MainMenu.h"
#include "station/StartUp.h"
#include "support/BigMessageRecorder.h"
#include "support/DialogRecorder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// Records the programs the station starts.
class FakeLauncher : public platform::ProcessLauncher {
public:
    // Starts nothing; answers success so the station carries on as if the program had started.
    bool startDetached(const QString& program, const QStringList&, QString*) override {
        started << program;
        return true;
    }
    QStringList started;
};

// The station started on the embedded sample restaurant, made once per test program; every test has a
// program folder, per-user data folder and registry of its own.
class StationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without a usable folder there is nowhere to build the sample, so suite setup stops here.
        if (!sampleDir().isValid())
            return;
        dataserver::InitOptions options;
        options.sample = true;
        dataserver::initDataFolder(dataFolder(), options, core::wallClockNow());
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Fixes US English formats so the date and time texts the tests compare do not depend on
        // the machine.
        services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
        // Clears the global settings an earlier test's start-up may have filled.
        services::WorkstationSettings = services::WorkstationRecord();
        places.ProgramFolder = dir.filePath(QStringLiteral("program"));
        places.AppPath = dir.filePath(QStringLiteral("user-data"));
        places.RegistryFile = dir.filePath(QStringLiteral("CurrentUser.ini"));
        QDir().mkpath(places.ProgramFolder);
        // Tests switch these three options in the shared sample, so each test starts with them
        // off.
        setOption(QStringLiteral("Show Improper Shutdown Message"), false);
        setOption(QStringLiteral("Hide Exit Button"), false);
        setOption(QStringLiteral("Use Card Server"), false);
    }

    static QTemporaryDir& sampleDir() {
        // A function-local static: one folder for the whole test program, removed when the program
        // exits.
        static QTemporaryDir folder;
        return folder;
    }
    static QString dataFolder() { return sampleDir().filePath(QStringLiteral("data")); }

    static void setOption(const QString& name, bool value) {
        db::Connection sample(
            db::ConnectionSettings::sqlite(db::sqliteFileOf(dataFolder(), QStringLiteral("OVT Sample"))));
        data::options::setBoolean(sample, name, value);
    }

    // The arguments the station would get on its command line, pointing at the sample's data
    // folder unless another is given.
    services::StationCommandLine commandLine(const QString& folder = dataFolder()) const {
        return services::StationCommandLine::parse(
            {QStringLiteral("station"), QStringLiteral("sample"), QStringLiteral("--data-folder"), folder});
    }

    // The main menu after its start-up, or null when start-up ended the program.
    std::unique_ptr<station::MainMenu> start(station::MainMenuScreens screens = {}) {
        startUp = std::make_unique<station::StartUp>(commandLine(), launcher, places);
        // Copied before the menu is made, so the hook a test set is the one start-up calls; left
        // empty, it is passed as it stands.
        startUp->InitializeCardDevice = initializeCardDevice;
        auto menu = std::make_unique<station::MainMenu>(*startUp, launcher, std::move(screens));
        if (!menu->FormCreate())
            return nullptr;
        // Records whether FormCreate got as far as scheduling sign-in, which tests check as
        // signInStarted.
        signInStarted = menu->TimerLogin->isActive();
        menu->TimerLogin->stop(); // tests sign in themselves
        return menu;
    }

    QString markerFile() const {
        // The running marker in the per-test user-data folder.
        return QDir(places.AppPath).filePath(QStringLiteral("DezedIreStartUp.txt"));
    }

    QTemporaryDir dir;
    station::StartUpPlaces places;
    std::function<void(const services::WorkstationRecord&)> initializeCardDevice;
    FakeLauncher launcher;
    bool signInStarted = false;
    std::unique_ptr<station::StartUp> startUp;
    testsupport::DialogRecorder dialogs;
    testsupport::BigMessageRecorder bigMessages;
};
