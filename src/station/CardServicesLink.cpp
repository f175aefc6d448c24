/*
 * Offers the card-service pieces as free functions: payment controls from a card server address,
 * the start-up device set-up and the Use Card Server test. An unreadable address is logged with
 * qWarning rather than returned to the caller, and the device set-up re-enables the window after
 * InitializeCreditCardDevice returns.
 */
#include "station/CardServicesLink.h"

#include "cards/CardDeviceStartUp.h"
#include "cards/CardServerControls.h"
#include "cards/CardServices.h"
#include "data/ProgramOptions.h"
#include "services/DataModule.h"

#include <QDebug>
#include <QWidget>

namespace station {

std::unique_ptr<cards::PaymentControls> PaymentControlsAt(const QString& address) {
    if (address.isEmpty())
        return nullptr;
    std::unique_ptr<cards::PaymentControls> controls = cards::CardServerControls::fromAddress(address);
    if (!controls)
        qWarning().noquote() << "No payment controls: the card server address" << address
                             << "cannot be read.";
    return controls;
}

std::function<void(const services::WorkstationRecord&)> CardDeviceSetUp(cards::CardServices& service,
                                                                        QWidget* window) {
    // The service is captured by reference and must outlive the returned function; a null window
    // is skipped.
    return [&service, window](const services::WorkstationRecord& settings) {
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

// False without a connected data module, in which case no option is read.
bool UseCardServer() {
    return services::DataModuleMain && services::DataModuleMain->IsConnected() &&
           data::options::getBoolean(services::DataModuleMain->GetDataConnection(),
                                     QStringLiteral("Use Card Server"), false);
}

} // namespace station
