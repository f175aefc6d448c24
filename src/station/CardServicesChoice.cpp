/*
 * Chooses the station's payment controls from --card-server and wires a card service, an
 * employee-card scanner and its reader onto them for as long as a CardServicesChoice lives. The
 * constructor depends on member declaration order: m_problem and m_absent exist before
 * cardServerAt writes the problem and before m_service binds to either the card server's controls
 * or the absent ones. The reader is registered with touch on construction and unregistered on
 * destruction.
 */
#include "station/CardServicesChoice.h"

#include "cards/CardDeviceStartUp.h"
#include "cards/CardServerControls.h"
#include "data/ProgramOptions.h"
#include "services/DataModule.h"

#include <QScopeGuard>
#include <QWidget>

namespace station {
namespace {

std::unique_ptr<cards::PaymentControls> cardServerAt(const QString& address, QString& problem) {
    // No address means no card server and no problem; only an address that fromAddress rejects
    // sets one.
    if (address.isEmpty())
        return nullptr;
    std::unique_ptr<cards::PaymentControls> controls = cards::CardServerControls::fromAddress(address);
    if (!controls)
        problem =
            QStringLiteral("--card-server is [HOST:]PORT, not \"%1\": no payment controls").arg(address);
    return controls;
}

} // namespace

std::function<void(const services::WorkstationRecord&)> CardDeviceSetUp(cards::CardServices& service,
                                                                        QWidget* window) {
    // The service is captured by reference, so it must outlive the returned function; a null
    // window is skipped.
    return [&service, window](const services::WorkstationRecord& settings) {
        if (window)
            window->setEnabled(false);
        // Start-up goes on after a set-up that throws: the window must not stay disabled.
        const auto enabled = qScopeGuard([window] {
            if (window)
                window->setEnabled(true);
        });
        service.Settings.ComPort = settings.CreditCardDeviceComPort;
        service.Settings.LaneID = settings.LaneID;
        cards::InitializeCreditCardDevice(service, settings.CreditCardDevice, settings.EMVCreditCardDevice,
                                          false, settings.EMVCompatible);
    };
}

// With no data module, or one not connected, the option is not queried and the answer is false.
bool UseCardServer() {
    return services::DataModuleMain && services::DataModuleMain->IsConnected() &&
           data::options::getBoolean(services::DataModuleMain->GetDataConnection(),
                                     QStringLiteral("Use Card Server"), false);
}

CardServicesChoice::CardServicesChoice(const services::StationCommandLine& commandLine,
                                       const QString& registryFile)
    : m_cardServer(cardServerAt(commandLine.cardServer, m_problem)),
      m_service(m_cardServer ? *m_cardServer : m_absent), m_scanner(m_service, registryFile, UseCardServer),
      m_reader(m_scanner) {
    touch::SetEmployeeCardReader(&m_reader);
}

CardServicesChoice::~CardServicesChoice() {
    touch::SetEmployeeCardReader(nullptr);
}

std::function<void(const services::WorkstationRecord&)> CardServicesChoice::DeviceSetUp(QWidget* window) {
    return CardDeviceSetUp(m_service, window);
}

} // namespace station
