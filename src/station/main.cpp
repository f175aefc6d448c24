#include "app/InternationalFormats.h"
#include "app/StationCommandLine.h"
#include "cards/CardServices.h"
#include "floorplan/TableLayout.h"
#include "platform/ProcessLauncher.h"
#include "platform/RegistryKey.h"
#include "station/CardServicesLink.h"
#include "station/StartUp.h"
#include "station/TMMain.h"
#include "waitlist/TableManagement.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The locale's formats are fixed before any screen exists.
    app::SetMyInternationalFormats();
    QApplication::setApplicationDisplayName(QStringLiteral("OVT Ridod Irazeruzez"));
    platform::QtProcessLauncher launcher;
    station::StartUp startUp(app::StationCommandLine::parse(QApplication::arguments()), launcher,
                             station::StartUpPlaces::OfThisProgram());
    station::TMMainScreens screens;
    screens.TableLayout = [](QWidget* owner) {
        int orderNumber = 0;
        floorplan::TableLayout::Execute(owner, 0, 0, orderNumber, false, QString());
    };
    screens.TableManagement = [](QWidget* owner) { waitlist::TableManagement::Execute(owner); };
    station::TformTMMain formTMMain(startUp, launcher, screens);

    const std::unique_ptr<cards::PaymentControls> paymentControls =
        station::PaymentControlsFromCommandLine(QApplication::arguments());
    cards::InstallPaymentControls(paymentControls.get());
    startUp.InitializeCardDevice = station::CardDeviceSetUp(cards::CardService(), &formTMMain);
    cards::EmployeeCardScanner cardScanner(cards::CardService(), platform::RegistryKey::defaultFile(),
                                           station::UseCardServer);
    station::PaymentDeviceCardReader cardReader(cardScanner);
    touch::SetEmployeeCardReader(&cardReader);

    if (!formTMMain.FormCreate())
        return 1;
    if (const QScreen* screen = formTMMain.screen())
        formTMMain.setGeometry(screen->availableGeometry());
    formTMMain.showMaximized();
    return QApplication::exec();
}
