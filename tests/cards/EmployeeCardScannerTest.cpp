/*
 * Tests the employee card scanner, which reads a card swipe through the card service, turns the
 * track into a numeric code and loads workstation settings from a registry file. The fixture
 * builds the scanner over a recording service and an ini file in a temporary directory, and passes
 * a lambda that reads useCardServer, so a test can flip that flag between loads. Every scan takes
 * one queued reply from the recording controls, and the tests check the code kept, the request
 * sent and that a failed read clears the previous card.
 */
#include "cards/EmployeeCardScanner.h"
#include "RecordingPaymentControls.h"
#include "cards/CardServices.h"
#include "platform/RegistryKey.h"
#include "services/WorkstationSettings.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cards;
using testsupport::RecordingPaymentControls;

namespace {

// Wraps a track in a PrePaidTrack2 element inside a successful reply, as the scanner expects to
// find it.
QString stripe(const QString& track) {
    return RecordingPaymentControls::success(QStringLiteral("<PrePaidTrack2>") + track +
                                             QStringLiteral("</PrePaidTrack2>"));
}

} // namespace

class EmployeeCardScannerTest : public ::testing::Test {
protected:
    // dir must come before registryFile, which is built from dir.filePath.
    QTemporaryDir dir;
    QString registryFile = dir.filePath(QStringLiteral("CurrentUser.ini"));
    bool useCardServer = true;
    RecordingPaymentControls controls;
    CardServices service{controls};
    EmployeeCardScanner scanner{service, registryFile, [this] { return useCardServer; }};
};

TEST_F(EmployeeCardScannerTest, TrackDigitsBecomeTheCode) {
    struct Case {
        QString track;
        const char* code;
    };
    // Only digits before the first '=' count and other characters are dropped: ";1234567=8901?"
    // gives 1234567, 35 nines are cut to 30, and "12-34 56" gives 123456.
    const Case cases[] = {
        {QStringLiteral(";1234567=8901?"), "1234567"},
        {QStringLiteral(";") + QString(35, QLatin1Char('9')) + QStringLiteral("=1?"),
         "999999999999999999999999999999"},
        {QStringLiteral("12-34 56"), "123456"},
    };
    scanner.SetPINMode(1);
    for (const Case& c : cases) {
        controls.queueReply(stripe(c.track));
        EXPECT_TRUE(scanner.ScanEmployeeCard(true)) << c.track.toStdString();
        EXPECT_EQ(scanner.Value(), QString::fromLatin1(c.code));
        EXPECT_EQ(scanner.ScanCode(), QString::fromLatin1(c.code));
    }
    const QString request = controls.requests().last();
    EXPECT_TRUE(request.contains(QLatin1String("<MerchantID>EMPLOYEECARD</MerchantID>")));
    EXPECT_TRUE(request.contains(QLatin1String("<InvoiceNo>EMPLOYEECARD</InvoiceNo>")));
    // Scanning with false sends OTHER as the operator ID.
    controls.queueReply(stripe(QStringLiteral("4444")));
    scanner.ScanEmployeeCard(false);
    EXPECT_TRUE(controls.requests().last().contains(QLatin1String("<OperatorID>OTHER</OperatorID>")));
}

TEST_F(EmployeeCardScannerTest, AFailedOrShortReadNeverLeavesTheLastCardBehind) {
    scanner.SetPINMode(1);
    controls.queueReply(stripe(QStringLiteral(";1234567=8901?")));
    ASSERT_TRUE(scanner.ScanEmployeeCard(true));

    // A track of two digits is refused, and the scanner then reports an empty value and code
    // rather than the 1234567 of the previous scan.
    controls.queueReply(stripe(QStringLiteral(";12=3?")));
    EXPECT_FALSE(scanner.ScanEmployeeCard(true));
    EXPECT_TRUE(scanner.Value().isEmpty());
    EXPECT_TRUE(scanner.ScanCode().isEmpty());
    EXPECT_EQ(scanner.ResponseMessage(),
              QStringLiteral("Card stripe not read, please swipe the card again."));

    // An error reply from the reader also clears the value and gives the swipe-again message.
    controls.queueReply(QStringLiteral("<CmdStatus>Error</CmdStatus><TextResponse>Timeout</TextResponse>"
                                       "<DSIXReturnCode>003360</DSIXReturnCode>"));
    EXPECT_FALSE(scanner.ScanEmployeeCard(true));
    EXPECT_TRUE(scanner.Value().isEmpty());
    EXPECT_TRUE(scanner.ResponseMessage().startsWith(QLatin1String("Card stripe not read")));

    // A number entry takes at most eight digits.
    scanner.SetPINMode(0);
    // In mode 0 a nine-digit track is refused outright.
    controls.queueReply(stripe(QStringLiteral("123456789")));
    EXPECT_FALSE(scanner.ScanEmployeeCard(true));
    EXPECT_TRUE(scanner.Value().isEmpty());
}

TEST_F(EmployeeCardScannerTest, WorkstationValuesAreReadOnlyWhileTheCardServerIsInUse) {
    {
        // The inner scope closes the registry before the scanner opens the same file.
        platform::RegistryKey registry(registryFile);
        registry.OpenKey(services::kWorkstationKey, true);
        registry.WriteBool(QStringLiteral("Use Card Reader For Employee Cards"), true);
        registry.WriteString(QStringLiteral("Credit Card Device"), QStringLiteral("Counter Reader"));
        registry.WriteString(QStringLiteral("Lane ID"), QStringLiteral("3"));
        registry.CloseKey();
    }
    // With the card server not in use, loading leaves the values at their defaults even though the
    // file holds them.
    useCardServer = false;
    scanner.LoadCCWorkstationSettings();
    EXPECT_FALSE(scanner.UseCardReaderForEmployeeCards());
    EXPECT_TRUE(scanner.CreditCardDevice().isEmpty());

    useCardServer = true;
    scanner.LoadCCWorkstationSettings();
    EXPECT_TRUE(scanner.UseCardReaderForEmployeeCards());
    EXPECT_EQ(scanner.CreditCardDevice(), QStringLiteral("Counter Reader"));
    EXPECT_EQ(scanner.LaneID(), QStringLiteral("3"));
    // No EMV value was written, so the load leaves EMVCompatible at its default of false.
    EXPECT_FALSE(scanner.EMVCompatible()); // missing: unchanged
}
