#include "app/FillScreen.h"
#include "app/InternationalFormats.h"
#include "app/StationCommandLine.h"
#include "floorplan/TableLayout.h"
#include "platform/ProcessLauncher.h"
#include "station/StartUp.h"
#include "station/TMMain.h"
#include "waitlist/TableManagement.h"

#include <QApplication>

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
    if (!formTMMain.FormCreate())
        return 1;
    app::FillTheScreen(formTMMain, nullptr);
    formTMMain.show();
    return QApplication::exec();
}
