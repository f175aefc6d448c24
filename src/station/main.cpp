/*
 * Starts the station program. Help, version and command lines that cannot be run are answered
 * before a QApplication exists. After that, main sets up message boxes, key handling and locale
 * formats, and parses the command line a second time for the fingerprint reader and card services;
 * a problem with either is written to stderr and start-up goes on. The main menu is built from the
 * start-up, the launcher and a set of screen callbacks, filled to the screen, shown and handed to
 * the start-up probe, and then Qt's event loop runs.
 */
#include "console/ManagerConsole.h"
#include "core/CommandLineAnswer.h"
#include "customers/CustomerLookupDialog.h"
#include "floorplan/FloorPlanScreen.h"
#include "platform/ProcessLauncher.h"
#include "reservations/CustomerLookup.h"
#include "services/LocaleFormats.h"
#include "services/StationCommandLine.h"
#include "station/CardServicesChoice.h"
#include "station/FingerprintReaderChoice.h"
#include "station/MainMenu.h"
#include "station/StartUp.h"
#include "station/StartUpProbe.h"
#include "ui/FillScreen.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalKeysReturn.h"
#include "waitlist/WaitListScreen.h"

#include <QApplication>
#include <QScreen>
#include <QTextStream>
#include <optional>

namespace {

// --help, --version and a command line that cannot be run are answered before any window system is needed.
std::optional<int> AnswerCommandLine(int argc, char** argv) {
    // argv[0] is kept so the list has the same shape as QApplication::arguments(), which is parsed
    // later.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const services::StationCommandLine asked = services::StationCommandLine::parse(arguments);
    using core::CommandLineRequest;
    // Help wins over version and both win over an error; only a parse with no error leads to Run.
    const CommandLineRequest request = asked.help              ? CommandLineRequest::Help
                                       : asked.version         ? CommandLineRequest::Version
                                       : asked.error.isEmpty() ? CommandLineRequest::Run
                                                               : CommandLineRequest::Error;
    return core::answerCommandLine(QStringLiteral("station"), request, services::StationUsage(), asked.error);
}

} // namespace

int main(int argc, char** argv) {
    // When an answer comes back, main returns it as the exit code and Qt is never started.
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv))
        return *answered;
    // No widget may exist before the QApplication, so every set-up that shows windows comes after
    // this line.
    QApplication application(argc, argv);
    ui::useStandardMessageBoxes();
    ui::GiveKeysBackAfterModalWindows();
    // The locale's formats are fixed before any screen exists.
    services::SetMyInternationalFormats();
    QApplication::setApplicationDisplayName(QStringLiteral("OVT Ridod Irazeruzez"));
    platform::QtProcessLauncher launcher;
    // Parsed again from QApplication::arguments(), from which Qt has already removed the options
    // it handles itself.
    const services::StationCommandLine commandLine =
        services::StationCommandLine::parse(QApplication::arguments());
    const station::FingerprintReaderChoice fingerprintReader(commandLine);
    if (!fingerprintReader.Problem().isEmpty())
        QTextStream(stderr) << "station: " << fingerprintReader.Problem() << "\n";
    station::StartUp startUp(commandLine, launcher, station::StartUpPlaces::OfThisProgram());
    // Reads the registry file named by the start-up's places, so StartUp must be built first.
    station::CardServicesChoice cardServices(commandLine, startUp.Places().RegistryFile);
    if (!cardServices.Problem().isEmpty())
        QTextStream(stderr) << "station: " << cardServices.Problem() << "\n";
    // "Search..." of the wait entry and of the reservation entry opens the customer lookup.
    reservations::SetCustomerLookup(customers::LookUpCustomerForEntry);
    station::MainMenuScreens screens;
    screens.FloorPlanScreen = [](QWidget* owner) {
        int orderNumber = 0;
        // Opens the floor plan for browsing with order number 0; whatever order number it writes
        // back is discarded.
        floorplan::FloorPlanScreen::Execute(owner, floorplan::FloorPlanOpening::Browse, 0, orderNumber, false,
                                            QString());
    };
    screens.WaitListScreen = [](QWidget* owner) { waitlist::WaitListScreen::Execute(owner); };
    screens.ManagerConsole = [](QWidget* owner) {
        // Turns the console's EndProgram answer into 1 for the menu and any other answer into 0.
        return console::ManagerConsole::Execute(owner) == console::ManagerConsoleResult::EndProgram ? 1 : 0;
    };
    station::MainMenu formTMMain(startUp, launcher, screens);
    // Assigned after the menu exists because the device set-up is made from the menu's address,
    // and before FormCreate runs.
    startUp.InitializeCardDevice = cardServices.DeviceSetUp(&formTMMain);
    // A failed FormCreate ends the program with exit code 1 before any window is shown.
    if (!formTMMain.FormCreate())
        return 1;
    ui::FillTheScreen(formTMMain, nullptr);
    formTMMain.show();
    station::WatchStartUp(formTMMain, screens.FloorPlanScreen);
    return QApplication::exec();
}
