#pragma once

#include "cards/CardServices.h"
#include "cards/EmployeeCardScanner.h"
#include "cards/PaymentControl.h"
#include "services/StationCommandLine.h"
#include "services/WorkstationSettings.h"
#include "touch/EmployeeCardReader.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace station {

// The sign-in pad's employee-card reader, read on the payment device through the card services.
class PaymentDeviceCardReader : public touch::EmployeeCardReader {
public:
    explicit PaymentDeviceCardReader(cards::EmployeeCardScanner& scanner) : m_scanner(scanner) {}

    void LoadCCWorkstationSettings() override { m_scanner.LoadCCWorkstationSettings(); }
    bool UseCardReaderForEmployeeCards() const override { return m_scanner.UseCardReaderForEmployeeCards(); }
    void SetPINMode(int mode) override { m_scanner.SetPINMode(mode); }
    bool ScanEmployeeCard(bool forEmployee) override { return m_scanner.ScanEmployeeCard(forEmployee); }
    QString Value() const override { return m_scanner.Value(); }
    QString ScanCode() const override { return m_scanner.ScanCode(); }
    void SetScanCode(const QString& code) override { m_scanner.SetScanCode(code); }
    QString ResponseMessage() const override { return m_scanner.ResponseMessage(); }

private:
    cards::EmployeeCardScanner& m_scanner;
};

// Start-up's card device set-up: the workstation's device on the card service, with the window disabled
// meanwhile. Whatever the set-up reports, start-up goes on.
std::function<void(const services::WorkstationRecord&)> CardDeviceSetUp(cards::CardServices& service,
                                                                        QWidget* window);

// The "Use Card Server" option of the connected database, read afresh.
bool UseCardServer();

// The card services the command line chooses, joined to the station while this lives: the payment controls of
// the card server at --card-server (none without it), the card service on them, and its employee-card reader
// for the sign-in pads, which reads the workstation's card-reader values from the registry file.
class CardServicesChoice {
public:
    CardServicesChoice(const services::StationCommandLine& commandLine, const QString& registryFile);
    ~CardServicesChoice();
    CardServicesChoice(const CardServicesChoice&) = delete;
    CardServicesChoice& operator=(const CardServicesChoice&) = delete;

    // Why the chosen card server cannot be used; empty when it can. The station then has no payment controls.
    QString Problem() const { return m_problem; }
    // Start-up's card device step on this card service.
    std::function<void(const services::WorkstationRecord&)> DeviceSetUp(QWidget* window);

private:
    QString m_problem;
    cards::AbsentPaymentControls m_absent;
    std::unique_ptr<cards::PaymentControls> m_cardServer;
    cards::CardServices m_service;
    cards::EmployeeCardScanner m_scanner;
    PaymentDeviceCardReader m_reader;
};

} // namespace station
