/*
 * Reads the workstation's card-reader values from a registry file and turns one stripe read from
 * the card service into a digit code. ScanEmployeeCard clears the previous result, asks the
 * service for a prepaid-stripe read and hands the card number to ProcessScanCode, which filters
 * and length-checks it before setting both the value and the scan code.
 */
#include "cards/EmployeeCardScanner.h"

#include "cards/CardServices.h"
#include "core/PhoneFormat.h"
#include "platform/RegistryKey.h"
#include "services/WorkstationSettings.h"

#include <QApplication>

namespace cards {
namespace {

constexpr int kLongestCode = 30;
// Fewer digits than this are taken as a failed read, not as a short card.
constexpr int kShortestCode = 3;
constexpr int kLongestNumber = 8; // the pad's number entry

// An absent registry value leaves the caller's field untouched, so defaults or values from an
// earlier load survive.
void readText(const platform::RegistryKey& key, const QString& name, QString& field) {
    if (key.ValueExists(name))
        field = key.ReadString(name);
}

void readBool(const platform::RegistryKey& key, const QString& name, bool& field) {
    if (key.ValueExists(name))
        field = key.ReadBool(name);
}

} // namespace

EmployeeCardScanner::EmployeeCardScanner(CardServices& service, QString registryFile,
                                         std::function<bool()> useCardServer)
    : m_service(service), m_registryFile(std::move(registryFile)), m_useCardServer(std::move(useCardServer)) {
}

void EmployeeCardScanner::LoadCCWorkstationSettings() {
    if (!m_useCardServer())
        return;
    platform::RegistryKey registry(m_registryFile);
    // If the workstation key cannot be opened, every field keeps its previous value.
    if (!registry.OpenKeyReadOnly(services::kWorkstationKey))
        return;
    readText(registry, QStringLiteral("Credit Card Device"), m_creditCardDevice);
    readText(registry, QStringLiteral("EMV Credit Card Device"), m_emvCreditCardDevice);
    readText(registry, QStringLiteral("Credit Card Device Com Port"), m_comPort);
    readText(registry, QStringLiteral("Lane ID"), m_laneID);
    readBool(registry, QStringLiteral("Use Card Reader For Employee Cards"), m_useForEmployeeCards);
    readBool(registry, QStringLiteral("EMV Compatible"), m_emvCompatible);
    registry.CloseKey();
}

bool EmployeeCardScanner::ScanEmployeeCard(bool forEmployee) {
    m_responseMessage.clear();
    m_scanCode.clear();
    m_value.clear();

    CardTransaction read;
    read.ActionCode = CardAction::GetPrepaidStripe;
    read.PurchaseAmount = Money();
    const QString purpose = forEmployee ? QStringLiteral("EMPLOYEECARD") : QStringLiteral("OTHER");
    // The purpose text fills the merchant, invoice and cashier fields alike, and the amount is
    // zero.
    read.MerchantNumber = read.InvoiceNumber = read.Cashier = purpose;
    m_service.ProcessCardTransaction(read);
    // The service's message is kept even on success, but ProcessScanCode replaces it when it
    // rejects the code.
    m_responseMessage = read.ResponseMessage;
    if (!read.ResponseGood)
        return false;
    m_scanCode = read.CardNumber;
    return ProcessScanCode();
}

bool EmployeeCardScanner::ProcessScanCode() {
    const QString digits = core::keepOnlyDigits(m_scanCode, 0).left(kLongestCode);
    m_scanCode.clear();
    if (digits.size() < kShortestCode) {
        QApplication::beep();
        m_responseMessage = QStringLiteral("Card stripe not read, please swipe the card again.");
        return false;
    }
    // Mode 0 is number entry and takes at most 8 digits, so a stripe yielding 10 digits is
    // rejected there but accepted in any other mode.
    if (m_pinMode == 0 && digits.size() > kLongestNumber) {
        QApplication::beep();
        m_responseMessage = QStringLiteral("The card number is too long for this entry.");
        return false;
    }
    m_scanCode = m_value = digits;
    return true;
}

} // namespace cards
