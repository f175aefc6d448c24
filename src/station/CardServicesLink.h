#pragma once

#include "cards/EmployeeCardScanner.h"
#include "cards/PaymentControl.h"
#include "services/WorkstationSettings.h"
#include "touch/EmployeeCardReader.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace cards {
class CardServices;
}

// The card services joined to the station: the payment controls the command line names, the employee-card
// reader of the sign-in pads and the card device set-up of start-up.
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

// The payment controls of the card server at "[HOST:]PORT" (the command line's --card-server); none when the
// address is empty or cannot be read, which is logged.
std::unique_ptr<cards::PaymentControls> PaymentControlsAt(const QString& address);

// Start-up's card device set-up: the workstation's device on the card service, with the window disabled
// meanwhile. Whatever the set-up reports, start-up goes on.
std::function<void(const services::WorkstationRecord&)> CardDeviceSetUp(cards::CardServices& service,
                                                                        QWidget* window);

// The "Use Card Server" option of the connected database, read afresh.
bool UseCardServer();

} // namespace station
