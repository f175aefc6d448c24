/*
 * Holds the station's start-up steps in the order the main menu runs them. StartDataModule comes
 * first. LoadSettings then gathers options, workstation settings, colours, wallpaper and labels
 * into a StartUpFindings, and turns what only dresses the screen into warning texts.
 * CheckRunningMarker tells of an improper shutdown and writes this run's marker. LoadSettings and
 * CheckRunningMarker dereference services::DataModuleMain without a check, so it must be set
 * before they run.
 */
#include "station/StartUp.h"

#include "core/VersionInfo.h"
#include "data/ProgramOptions.h"
#include "db/DbError.h"
#include "discovery/FindServer.h"
#include "platform/ProgramFolders.h"
#include "platform/RegistryKey.h"
#include "services/ApplicationServices.h"
#include "services/DataModule.h"
#include "services/PhoneFields.h"
#include "ui/ActionGuard.h"
#include "ui/ApplicationColors.h"
#include "ui/BigMessage.h"
#include "ui/JpegWallpaper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace station {

StartUpPlaces StartUpPlaces::OfThisProgram() {
    return {platform::programFolder(), platform::programDataFolder(), platform::RegistryKey::defaultFile()};
}

StartUp::StartUp(const services::StationCommandLine& commandLine, platform::ProcessLauncher& launcher,
                 StartUpPlaces places)
    : m_commandLine(commandLine), m_launcher(launcher), m_places(std::move(places)),
      m_marker(m_places.AppPath) {}

bool StartUp::StartDataModule(QObject* owner) {
    return services::StartDataModule(owner, m_commandLine, discovery::NetworkSearch(), m_launcher);
}

StartUpFindings StartUp::LoadSettings(QObject* owner) {
    services::DataModule& dm = *services::DataModuleMain;
    new services::ApplicationServices(dm, owner);
    QCoreApplication::instance()->setProperty(
        "HelpFile", QDir(m_places.ProgramFolder).filePath(QStringLiteral("Help/OVTP.chm")));
    // Only the first three characters are kept: an option of "5551" gives "555", and an empty
    // option gives an empty code.
    services::gsDefaultAreaCode =
        data::options::getString(dm.GetDataConnection(), QStringLiteral("Default Area Code")).left(3);

    StartUpFindings found;
    platform::RegistryKey registry(m_places.RegistryFile);
    // The card step below reads the same global WorkstationSettings, so this load must come first.
    found.Warnings << services::LoadWorkstationSettings(registry, services::WorkstationSettings);
    // InitializeCardDevice is tested last, so an empty callback is never called. When any
    // condition fails, the card step is skipped without a warning.
    if (data::options::getBoolean(dm.GetDataConnection(), QStringLiteral("Use Card Server"), false) &&
        !services::WorkstationSettings.CreditCardDevice.isEmpty() && InitializeCardDevice) {
        // Only employee cards depend on it: the station works on without.
        ui::Guarded([this] { InitializeCardDevice(services::WorkstationSettings); },
                    [&found](const std::exception& e) {
                        // A card device failure becomes a warning naming the device and the
                        // exception's text, and the start-up goes on.
                        found.Warnings << QStringLiteral("The card device \"%1\" could not be set up: %2")
                                              .arg(services::WorkstationSettings.CreditCardDevice,
                                                   QString::fromStdString(e.what()));
                    });
    }
    found.Warnings << ui::LoadApplicationColors(dm);

    // The wallpaper number depends on colour depth: 18 at 32 bits per pixel, 17 at any other
    // depth.
    const int wallpaper = ui::ScreenColorDepth() == 32 ? 18 : 17;
    // A missing wallpaper file gives no warning. Only a file that exists but cannot be loaded is
    // reported.
    if (!ui::LoadWallpaperPicture(wallpaper, found.Wallpaper, m_places.ProgramFolder) &&
        QFileInfo::exists(ui::WallpaperFile(wallpaper, m_places.ProgramFolder)))
        found.Warnings << QStringLiteral("The wallpaper \"%1\" is not a picture that can be shown.")
                              .arg(QDir::toNativeSeparators(
                                  ui::WallpaperFile(wallpaper, m_places.ProgramFolder)));
    found.TimeClockPresent = QFileInfo::exists(
        platform::siblingProgram(QStringLiteral("OVTTimeClock.exe"), m_places.ProgramFolder));
    dm.SetTimeClockAdded(found.TimeClockPresent);
    // Exit is shown unless the "Hide Exit Button" option is true; when the option is absent, the
    // false default keeps Exit visible.
    found.ExitVisible =
        !data::options::getBoolean(dm.GetDataConnection(), QStringLiteral("Hide Exit Button"), false);
    found.ShowShutDownMsg = data::options::getBoolean(
        dm.GetDataConnection(), QStringLiteral("Show Improper Shutdown Message"), false);
    found.Copyright = QString::fromLatin1(core::version::kLegalCopyright);
    found.Version = QStringLiteral("Version ") + QString::fromLatin1(core::version::kProductVersion) +
                    QLatin1Char(' ') + QString::fromLatin1(core::version::kStationFileName);
    return found;
}

QStringList StartUp::CheckRunningMarker(bool showShutDownMsg) {
    // The marker is checked before Write, which would make it exist whatever the last run left.
    if (m_marker.Exists() && showShutDownMsg)
        ui::BigMessageDlg(nullptr,
                          QStringLiteral("Orvanta Ridod Irazeruzez was improperly shut down. Press OK to "
                                         "continue."),
                          ui::bmInformation);
    // The marker carries the local time from the data module's clock.
    const QDateTime now = services::DataModuleMain->Clock().localNow();
    try {
        m_marker.Write(now);
    } catch (const std::runtime_error& e) {
        // A marker that cannot be written is only a warning, so the station still starts.
        return {QString::fromStdString(e.what()) +
                QStringLiteral(": an improper shutdown cannot be told next time.")};
    }
    return {};
}

void StartUp::RemoveRunningMarker() {
    m_marker.Remove();
}

} // namespace station
