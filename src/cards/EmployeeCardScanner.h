#pragma once

#include <QString>
#include <functional>

namespace cards {

class CardServices;

// Reads employee cards on the workstation's payment device for the sign-in pad: a stripe read through the
// card service, reduced to the digits that serve as the staff member's PIN.
class EmployeeCardScanner {
public:
    // The registry file holds the workstation's card-reader values; useCardServer reads the program option
    // "Use Card Server" afresh.
    EmployeeCardScanner(CardServices& service, QString registryFile, std::function<bool()> useCardServer);

    // Re-reads the workstation's card-reader values, only while "Use Card Server" is on; a missing value
    // leaves its field as it was.
    void LoadCCWorkstationSettings();
    // Reads one card. True with the code in Value() and ScanCode(); false with ResponseMessage(). Every read
    // starts afresh: a failed or short read never leaves an earlier card's code behind.
    bool ScanEmployeeCard(bool forEmployee);

    // The pad's mode (0 number entry, 1 sign-in, 2 manager), which rules how long a code may be.
    void SetPINMode(int mode) { m_pinMode = mode; }
    void SetScanCode(const QString& code) { m_scanCode = code; }

    QString Value() const { return m_value; }
    QString ScanCode() const { return m_scanCode; }
    QString ResponseMessage() const { return m_responseMessage; }
    bool UseCardReaderForEmployeeCards() const { return m_useForEmployeeCards; }
    QString CreditCardDevice() const { return m_creditCardDevice; }
    QString EMVCreditCardDevice() const { return m_emvCreditCardDevice; }
    bool EMVCompatible() const { return m_emvCompatible; }
    QString CreditCardDeviceComPort() const { return m_comPort; }
    QString LaneID() const { return m_laneID; }

private:
    // Reduces the scan code to at most 30 digits and takes it as the value when it has at least 3 and fits
    // the pad's mode; false (with a beep and a message) otherwise.
    bool ProcessScanCode();

    CardServices& m_service;
    QString m_registryFile;
    std::function<bool()> m_useCardServer;
    QString m_creditCardDevice;
    QString m_emvCreditCardDevice;
    bool m_emvCompatible = false;
    QString m_comPort;
    QString m_laneID;
    bool m_useForEmployeeCards = false;
    int m_pinMode = 0;
    QString m_scanCode;
    QString m_value;
    QString m_responseMessage;
};

} // namespace cards
