#include "station/CardServicesLink.h"

#include "app/dmOVTMain.h"
#include "cards/CardDeviceStartUp.h"
#include "cards/CardServerControls.h"
#include "cards/CardServices.h"

#include <QWidget>

namespace station {

std::unique_ptr<cards::PaymentControls> PaymentControlsFromCommandLine(const QStringList& arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg.startsWith(QLatin1String("--card-server=")))
            return cards::CardServerControls::fromAddress(arg.section(QLatin1Char('='), 1));
        if (arg == QLatin1String("--card-server") && i + 1 < arguments.size())
            return cards::CardServerControls::fromAddress(arguments[i + 1]);
    }
    return nullptr;
}

std::function<void(const app::TWorkstationSettings&)> CardDeviceSetUp(cards::CardServices& service,
                                                                      QWidget* window) {
    return [&service, window](const app::TWorkstationSettings& settings) {
        if (window)
            window->setEnabled(false);
        service.Settings.ComPort = settings.CreditCardDeviceComPort;
        service.Settings.LaneID = settings.LaneID;
        cards::InitializeCreditCardDevice(service, settings.CreditCardDevice, settings.EMVCreditCardDevice,
                                          false, settings.EMVCompatible);
        if (window)
            window->setEnabled(true);
    };
}

bool UseCardServer() {
    return app::DataModuleMain &&
           app::DataModuleMain->GetAppOptionBoolean(QStringLiteral("Use Card Server"), false);
}

} // namespace station
