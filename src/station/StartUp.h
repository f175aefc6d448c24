#pragma once

#include "services/StationCommandLine.h"
#include "services/WorkstationSettings.h"
#include "station/RunningMarker.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class QObject;

namespace platform {
class ProcessLauncher;
}

namespace station {

// Where the station finds what start-up reads and writes.
struct StartUpPlaces {
    QString ProgramFolder; // the program, its sibling programs and its wallpaper pictures
    QString AppPath;       // the per-user data folder: the running marker
    QString RegistryFile;  // the current user's registry: the workstation settings

    static StartUpPlaces OfThisProgram();
};

// What start-up found for the main menu to show.
struct StartUpFindings {
    QImage Wallpaper; // null: none
    bool TimeClockPresent = false;
    bool ExitVisible = true;
    bool ShowShutDownMsg = false;
    QString Copyright;
    QString Version;
    // Values that only dress the screen and could not be used, each naming the value: defaults stand in.
    QStringList Warnings;
};

// The station's start-up apart from the main menu's widgets, step by step in the order the menu runs them.
class StartUp {
public:
    StartUp(const services::StationCommandLine& commandLine, platform::ProcessLauncher& launcher,
            StartUpPlaces places);

    // Sets up the payment device when "Use Card Server" is on and the workstation names a card device;
    // while empty (no card services) the step is skipped.
    std::function<void(const services::WorkstationRecord&)> InitializeCardDevice;

    // The data module, its connection and the check for a newer build. False when the program must end; the
    // reason has been shown.
    bool StartDataModule(QObject* owner);
    // Application services, help file, default area code, workstation settings, card device, colours,
    // wallpaper, time clock, Exit button, shutdown message option and version labels. Workstation settings,
    // card device, colours and wallpaper that cannot be used become warnings; a database error throws.
    StartUpFindings LoadSettings(QObject* owner);
    // Tells of an improper shutdown when the marker is there and the option asks for it, then writes the
    // marker of this start. Returns a warning when the marker cannot be written.
    QStringList CheckRunningMarker(bool showShutDownMsg);
    // The main menu closes normally.
    void RemoveRunningMarker();

    const StartUpPlaces& Places() const { return m_places; }

private:
    services::StationCommandLine m_commandLine;
    platform::ProcessLauncher& m_launcher;
    StartUpPlaces m_places;
    RunningMarker m_marker;
};

} // namespace station
