#include "station/StartUp.h"

#include "app/ActionGuard.h"
#include "app/BigMessage.h"
#include "app/JpegWallpaper.h"
#include "app/OVTColors.h"
#include "app/OVTCommon.h"
#include "app/dcApplicationService.h"
#include "app/dmOVTMain.h"
#include "core/VersionInfo.h"
#include "db/DbError.h"
#include "platform/ProgramFolders.h"
#include "platform/RegistryKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace station {

StartUpPlaces StartUpPlaces::OfThisProgram() {
    return {platform::programFolder(), platform::programDataFolder(), platform::RegistryKey::defaultFile()};
}

StartUp::StartUp(const app::StationCommandLine& commandLine, platform::ProcessLauncher& launcher,
                 StartUpPlaces places)
    : m_commandLine(commandLine), m_launcher(launcher), m_places(std::move(places)),
      m_marker(m_places.AppPath) {}

bool StartUp::StartDataModule(QObject* owner) {
    return app::StartDataModule(owner, m_commandLine, m_launcher);
}

StartUpFindings StartUp::LoadSettings(QObject* owner) {
    app::TDataModuleMain& dm = *app::DataModuleMain;
    new app::TdcApplicationServices(dm, owner);
    QCoreApplication::instance()->setProperty(
        "HelpFile", QDir(m_places.ProgramFolder).filePath(QStringLiteral("Help/OVTP.chm")));
    app::gsDefaultAreaCode = dm.GetAppOptionString(QStringLiteral("Default Area Code")).left(3);

    StartUpFindings found;
    platform::RegistryKey registry(m_places.RegistryFile);
    found.Warnings << app::LoadWorkstationSettings(registry, app::WorkstationSettings);
    if (dm.GetAppOptionBoolean(QStringLiteral("Use Card Server"), false) &&
        !app::WorkstationSettings.CreditCardDevice.isEmpty() && InitializeCardDevice) {
        // Only employee cards depend on it: the station works on without.
        app::Guarded([this] { InitializeCardDevice(app::WorkstationSettings); },
                     [&found](const std::exception& e) {
                         found.Warnings << QStringLiteral("The card device \"%1\" could not be set up: %2")
                                               .arg(app::WorkstationSettings.CreditCardDevice,
                                                    QString::fromStdString(e.what()));
                     });
    }
    found.Warnings << app::LoadApplicationColors(dm);

    const int wallpaper = app::ScreenColorDepth() == 32 ? 18 : 17;
    if (!app::LoadWallpaperPicture(wallpaper, found.Wallpaper, m_places.ProgramFolder) &&
        QFileInfo::exists(app::WallpaperFile(wallpaper, m_places.ProgramFolder)))
        found.Warnings << QStringLiteral("The wallpaper \"%1\" is not a picture that can be shown.")
                              .arg(QDir::toNativeSeparators(
                                  app::WallpaperFile(wallpaper, m_places.ProgramFolder)));
    found.TimeClockPresent = QFileInfo::exists(
        platform::siblingProgram(QStringLiteral("OVTTimeClock.exe"), m_places.ProgramFolder));
    dm.SetTimeClockAdded(found.TimeClockPresent);
    found.ExitVisible = !dm.GetAppOptionBoolean(QStringLiteral("Hide Exit Button"), false);
    found.ShowShutDownMsg = dm.GetAppOptionBoolean(QStringLiteral("Show Improper Shutdown Message"), false);
    found.Copyright = QString::fromLatin1(core::version::kLegalCopyright);
    found.Version = QStringLiteral("Version ") + QString::fromLatin1(core::version::kProductVersion) +
                    QLatin1Char(' ') + QString::fromLatin1(core::version::kStationFileName);
    return found;
}

QStringList StartUp::CheckRunningMarker(bool showShutDownMsg) {
    if (m_marker.Exists() && showShutDownMsg)
        app::BigMessageDlg(nullptr,
                           QStringLiteral("Orvanta Ridod Irazeruzez was improperly shut down. Press OK to "
                                          "continue."),
                           app::bmInformation);
    const QDateTime now = app::DataModuleMain->Clock().localNow();
    try {
        m_marker.Write(now);
    } catch (const std::runtime_error& e) {
        return {QString::fromStdString(e.what()) +
                QStringLiteral(": an improper shutdown cannot be told next time.")};
    }
    return {};
}

void StartUp::RemoveRunningMarker() {
    m_marker.Remove();
}

} // namespace station
