/*
 * Tests how a card server's device report becomes a device list, and how the card service picks
 * and sets up its reader and EMV device from its settings. The `read` helper splits a report into
 * lines and hands them to ReadDeviceList. The fixture gives recording payment controls two canned
 * device reports and a COM port, and `initialize` sets the two device names before each
 * InitializeDevices. A reply must be queued on the controls before any call that sends a request,
 * and the recorded requests and calls then show what went out. The start-up test swaps the
 * big-message handler to catch what is shown, and restores it after each case.
 */
#include "cards/CardDevices.h"
#include "RecordingPaymentControls.h"
#include "cards/CardDeviceStartUp.h"
#include "cards/CardServerControls.h"
#include "cards/CardServices.h"
#include "cards/XmlReply.h"
#include "support/QtPrinters.h"
#include "ui/BigMessage.h"

#include <gtest/gtest.h>

using namespace cards;
using testsupport::RecordingPaymentControls;

namespace {

// Two readers, the first with two pad types, the second with one.
const QString kReaders = QStringLiteral(
    "<DeviceInfo>\n<NumSecureDevices>2</NumSecureDevices>\n"
    "<SecureDevice1>\n<Description1>Counter Reader</Description1>\n<Interface1>USB</Interface1>\n"
    "<SecureDeviceID1>RDR_1</SecureDeviceID1>\n<NumPadTypes1>2</NumPadTypes1>\n"
    "<SecureDevice1PadType1>MSR</SecureDevice1PadType1>\n<SecureDevice1PadType2>KEYED</"
    "SecureDevice1PadType2>\n"
    "</SecureDevice1>\n"
    "<SecureDevice2>\n<Description2>Bar Pad</Description2>\n<Interface2>COM</Interface2>\n"
    "<SecureDeviceID2>PAD_2</SecureDeviceID2>\n<NumPadTypes2>1</NumPadTypes2>\n"
    "<SecureDevice2PadType1>PINPAD</SecureDevice2PadType1>\n</SecureDevice2>\n</DeviceInfo>");
// An EMV report whose one device has no pad-type lines, so both of its pad types stay empty.
const QString kEmvDevices = QStringLiteral(
    "<NumSecureDevices>1</NumSecureDevices>\n<SecureDevice1>\n<Description1>Counter EMV</Description1>\n"
    "<Interface1>USB</Interface1>\n<SecureDeviceID1>EMV_1</SecureDeviceID1>\n</SecureDevice1>");

// The report is split by replyLines before parsing; `emv` and `showAll` pass straight through, and
// `showAll` defaults to true.
CardDeviceList read(const QString& report, bool emv, bool showAll = true) {
    CardDeviceList list;
    ReadDeviceList(replyLines(report), emv, showAll, list);
    return list;
}

} // namespace

TEST(DeviceList, PlaceholderThenTheDevicesWithTheirPadTypes) {
    const CardDeviceList readers = read(kReaders, false);
    // The count is three for a report of two devices, because index 0 holds the placeholder entry.
    ASSERT_EQ(readers.Count(), 3);
    EXPECT_EQ(readers.Device(0), placeholderDevice());
    EXPECT_EQ(readers.Device(1),
              (CardDevice{QStringLiteral("Counter Reader"), QStringLiteral("USB"), QStringLiteral("RDR_1"),
                          QStringLiteral("MSR"), QStringLiteral("KEYED")}));
    // The second device lists one pad type, so PadType2 is left as an empty QString.
    EXPECT_EQ(readers.Device(2), (CardDevice{QStringLiteral("Bar Pad"), QStringLiteral("COM"),
                                             QStringLiteral("PAD_2"), QStringLiteral("PINPAD"), QString()}));
    const CardDeviceList emv = read(kEmvDevices, true);
    ASSERT_EQ(emv.Count(), 2);
    EXPECT_EQ(emv.Device(1).SecureDeviceID, QStringLiteral("EMV_1"));
    EXPECT_TRUE(emv.Device(1).PadType1.isEmpty());

    EXPECT_EQ(readers.FindItemByName(QStringLiteral("Bar Pad")), &readers.Device(2));
    // FindItemByName returns a pointer into the list itself, which is why it is compared with the
    // address of Device(2); the lowercase name finds nothing.
    EXPECT_EQ(readers.FindItemByName(QStringLiteral("bar pad")), nullptr); // letter case counts
    EXPECT_EQ(readers.FindItemByName(QString()), nullptr);
    // With showAll false only the placeholder is left, so no device of this report passes the
    // filter.
    EXPECT_EQ(read(kReaders, false, false).Count(), 1); // neither model is one the station knows
}

TEST(DeviceList, ReportsThatDoNotHoldWhatTheyCount) {
    struct Case {
        const char* name;
        QString report;
        int count;
    };
    // The report is cut just before the second device's pad-type count, so it ends inside
    // SecureDevice2.
    QString cut = kReaders;
    cut.truncate(cut.indexOf(QLatin1String("<NumPadTypes2>")));
    // Each expected count includes the placeholder. The ">2</Num" replacement hits two places, the
    // device count and the first device's pad-type count: for example, with 9 counted and two
    // listed, the two real devices are still read and the count is 3. A count that is no number,
    // no count and an empty report leave the placeholder alone.
    const Case cases[] = {
        {"more counted than listed",
         QString(kReaders).replace(QLatin1String(">2</Num"), QLatin1String(">9</Num")), 3},
        {"report ends inside a device", cut, 2},
        {"count not a number",
         QString(kReaders).replace(QLatin1String(">2</Num"), QLatin1String(">two</Num")), 1},
        {"huge count", QString(kReaders).replace(QLatin1String(">2</Num"), QLatin1String(">2147483647</Num")),
         3},
        {"no count", QStringLiteral("<SecureDevice1>"), 1},
        {"empty", QString(), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.report, false).Count(), c.count) << c.name;
}

// Every test starts with both device reports in place and COM3 as the port, which the reader's
// set-up request later carries.
class DeviceSetUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        controls.readerDevices = kReaders;
        controls.emvDevices = kEmvDevices;
        service.Settings.ComPort = QStringLiteral("COM3");
    }

    // Names come as Latin-1 literals; an empty string leaves that device name empty rather than
    // "None".
    bool initialize(const char* reader, const char* emv, QString& message) {
        service.Settings.PDCDeviceName = QString::fromLatin1(reader);
        service.Settings.EMVDeviceName = QString::fromLatin1(emv);
        return service.InitializeDevices(message);
    }

    RecordingPaymentControls controls;
    // Declared after `controls`, so the service is built on controls that already exist.
    CardServices service{controls};
};

TEST_F(DeviceSetUpTest, SelectionAndItsMessage) {
    struct Case {
        const char* reader;
        const char* emv;
        const char* message;
        const char* readerID;
        const char* emvID;
        bool initRequest;
    };
    // Names must match the report's descriptions exactly: the lowercase "counter reader" finds no
    // reader. Only the last case, a reader without an EMV device, sends a set-up request and
    // answers "Success"; the other cases expect none.
    const Case cases[] = {
        {"None", "", "No card reader in use and No EMV device in use", "NONE", "NONE", false},
        {"counter reader", "", "No card reader in use and No EMV device in use", "NONE", "NONE", false},
        {"Counter Reader", "Counter EMV", "Card reader is initialized and EMV device is initialized", "RDR_1",
         "EMV_1", false},
        {"", "None", "No card reader in use and EMV device is initialized", "NONE", "NONE", false},
        {"Counter Reader", "", "Success", "RDR_1", "NONE", true},
    };
    for (const Case& c : cases) {
        // A reply is queued only for the case that sends a request, so no reply is left over for a
        // later case.
        if (c.initRequest)
            controls.queueReply(RecordingPaymentControls::success());
        // The fixture lives across all cases, so only the growth of the request list since this
        // case began is compared.
        const int sentBefore = static_cast<int>(controls.requests().size());
        QString message;
        EXPECT_TRUE(initialize(c.reader, c.emv, message)) << c.reader;
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.reader << '/' << c.emv;
        EXPECT_EQ(service.PDCSecureDeviceID(), QString::fromLatin1(c.readerID));
        EXPECT_EQ(service.EMVSecureDeviceID(), QString::fromLatin1(c.emvID));
        EXPECT_EQ(controls.requests().size() - sentBefore, c.initRequest ? 1 : 0) << c.reader << '/' << c.emv;
    }
}

// The set-up request must match to the character, with "\r\n" after each element; the pad type
// sent is MSR, the reader's first one.
TEST_F(DeviceSetUpTest, SecureReaderSetUpRequestIsExact) {
    controls.queueReply(RecordingPaymentControls::success());
    QString message;
    ASSERT_TRUE(initialize("Counter Reader", "", message));
    ASSERT_EQ(controls.requests().size(), 1);
    EXPECT_EQ(controls.requests()[0], QStringLiteral("<?xml version=\"1.0\"?><TStream><Admin>\r\n"
                                                     "<TranType>Setup</TranType>\r\n"
                                                     "<TranCode>SecureDeviceInit</TranCode>\r\n"
                                                     "<PadType>MSR</PadType>\r\n"
                                                     "<SecureDevice>RDR_1</SecureDevice>\r\n"
                                                     "<ComPort>COM3</ComPort>\r\n"
                                                     "</Admin></TStream>\r\n"));
    EXPECT_EQ(service.PadType(), QStringLiteral("MSR"));
    // Made once, with the reader's time-outs.
    int timeouts = 0;
    for (const auto& call : controls.calls())
        timeouts += call.operation.endsWith(QLatin1String("Timeout"));
    EXPECT_EQ(timeouts, 2);
}

TEST_F(DeviceSetUpTest, FailedReaderSetUpIsAFailureWithItsMessage) {
    struct Case {
        const char* code;
        const char* message;
    };
    // Both cases have the same error reply, apart from the return code: code 003327 adds the "MSR
    // Device is not initialized." sentence, while 004001 gives the text response with its code in
    // brackets.
    for (const Case& c : {Case{"003327", "Error: MSR Device is not initialized. Device error (003327)"},
                          Case{"004001", "Error: Device error (004001)"}}) {
        controls.queueReply(
            QStringLiteral("<CmdStatus>Error</CmdStatus><TextResponse>Device error</TextResponse>"
                           "<DSIXReturnCode>%1</DSIXReturnCode>")
                .arg(QString::fromLatin1(c.code)));
        QString message;
        EXPECT_FALSE(initialize("Counter Reader", "", message));
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
}

// With controls that cannot be made, no call reaches them at all, the message given in is emptied,
// and the reason is kept in LastControlError.
TEST(DeviceSetUp, MissingControlsFailWithoutARequest) {
    RecordingPaymentControls controls;
    controls.missing = true;
    CardServices service(controls);
    QString message = QStringLiteral("old");
    EXPECT_FALSE(service.InitializeDevices(message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_FALSE(service.LastControlError().isEmpty());
    EXPECT_TRUE(controls.calls().empty());
}

// Start-up with payment controls that cannot be made, or a card server that does not answer for them, tells
// a workstation without an EMV device that the card device is unavailable, with nothing after the two
// carriage returns, and an EMV-compatible one nothing. The reason kept for the log is the reader's.
TEST(DeviceStartUp, ControlsThatCannotBeMadeLeaveTheCardDeviceUnavailable) {
    // Port 1 on the local host stands for a card server that does not answer; its reason names the
    // address and the port.
    AbsentPaymentControls absent;
    CardServerControls noServer(QStringLiteral("127.0.0.1"), 1);
    struct Case {
        const char* name;
        // A reference: the cases must not outlive `absent` and `noServer`.
        PaymentControls& controls;
        bool emvCompatible;
        QStringList shown;
        const char* reason;
    };
    // The shown text ends in a space and two carriage returns with nothing after them.
    const QStringList unavailable{QStringLiteral("Credit card device is unavailable \r\r")};
    const Case cases[] = {
        {"no controls", absent, false, unavailable, "no card reader control is installed"},
        {"no controls, EMV compatible", absent, true, {}, "no card reader control is installed"},
        {"no card server", noServer, false, unavailable, "The card server at 127.0.0.1:1 does not answer"},
    };
    for (const Case& c : cases) {
        CardServices service(c.controls);
        QStringList shown;
        // Every message shown during start-up is checked to be an error and collected; the handler
        // that was set before is kept so it can be put back.
        const ui::BigMessageHandler before =
            ui::SetBigMessageHandler([&shown](ui::BigMessageType type, const QString& text) {
                EXPECT_EQ(type, ui::bmError);
                shown << text;
                return true;
            });
        EXPECT_FALSE(InitializeCreditCardDevice(service, QStringLiteral("Reader"), QStringLiteral("Pad"),
                                                false, c.emvCompatible))
            << c.name;
        // Restored before the checks, so every case installs its handler over the same one and
        // nothing from this test stays set.
        ui::SetBigMessageHandler(before);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(service.LastControlError(), QString::fromLatin1(c.reason)) << c.name;
    }
}
