#include "app/InternationalFormats.h"
#include "app/dmOVTMain.h"
#include "platform/ProcessLauncher.h"
#include "station/ServerTimeWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The locale's formats are fixed before any screen exists.
    app::SetMyInternationalFormats();
    QApplication::setApplicationDisplayName(QStringLiteral("OVT Ridod Irazeruzez"));
    const app::StationCommandLine commandLine = app::StationCommandLine::parse(QApplication::arguments());
    platform::QtProcessLauncher launcher;
    if (!app::StartDataModule(&application, commandLine, launcher))
        return 1;
    station::ServerTimeWindow window(app::DataModuleMain->Clock(), app::DataModuleMain->ServerName(),
                                     app::DataModuleMain->DataAlias());
    window.show();
    return QApplication::exec();
}
