/*
 * Tests how card server replies are read into a CardTransaction, and which requests CardServices
 * sends through a RecordingPaymentControls that records every call. The readCardReply tests feed
 * reply text straight in and check the return value, message, card number and amounts. The fixture
 * gives the control a one-reader device list and a port, and selectReader sends the initialization
 * request first. Tests that need the card dialog hold a request on the control while WhileHeld,
 * driven by a timer, presses dialog buttons. Sent requests are compared as strings, mostly through
 * requestsAfterSetUp, which drops that first initialization request.
 */
#include "RecordingPaymentControls.h"
#include "cards/CardDialog.h"
#include "cards/CardReplyReading.h"
#include "cards/CardServices.h"
#include "cards/XmlReply.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace cards;
using testsupport::RecordingPaymentControls;

namespace {

// Wraps the track in PrePaidTrack2 inside a success reply, as a stripe read returns it. The tests
// expect the part before '=' as CardNumber, or the whole track when there is no '=':
// ";1234567=8901?" gives ";1234567", and "7654321" stays whole.
QString stripeReply(const QString& track) {
    return RecordingPaymentControls::success(
        QStringLiteral("<TextResponse>Read</TextResponse><PrePaidTrack2>") + track +
        QStringLiteral("</PrePaidTrack2>"));
}

// Merchant, invoice and cashier all share one value, so the exact-request test expects the same
// text in MerchantID, OperatorID and InvoiceNo.
CardTransaction employeeCardRead() {
    CardTransaction t;
    t.ActionCode = CardAction::GetPrepaidStripe;
    t.MerchantNumber = t.InvoiceNumber = t.Cashier = QStringLiteral("EMPLOYEECARD");
    return t;
}

// Runs one action each time a request is held on the device while the card dialog is up.
class WhileHeld {
public:
    // Actions run in order, at most one per timer tick. Action k (counting from 0) runs only once
    // the control has counted more than k holds, the active modal widget is a CardDialog and a
    // request is still held. Each held request therefore gets at most one new action.
    WhileHeld(RecordingPaymentControls& controls, std::vector<std::function<void(CardDialog*)>> actions)
        : m_actions(std::move(actions)) {
        // The lambda keeps a reference to controls, so a WhileHeld must end before the controls it
        // watches. The timer is a member, so its connection ends with this object.
        QObject::connect(&m_timer, &QTimer::timeout, [this, &controls] {
            auto* dialog = qobject_cast<CardDialog*>(QApplication::activeModalWidget());
            if (!dialog || !controls.holding() || controls.holds() <= m_done ||
                m_done >= int(m_actions.size()))
                return;
            // The count rises before the action runs, so a tick handled while the action is
            // clicking buttons cannot pick the same action again.
            m_actions[static_cast<std::size_t>(m_done++)](dialog);
        });
        m_timer.start(5);
    }
    // Checked when the object goes out of scope. A test must therefore hold at least as many
    // requests as it gives actions, or this expectation fails.
    ~WhileHeld() { EXPECT_EQ(m_done, int(m_actions.size())) << "held requests that were not acted on"; }

private:
    std::vector<std::function<void(CardDialog*)>> m_actions;
    int m_done = 0;
    QTimer m_timer;
};

} // namespace

// Each case starts from a fresh transaction with only the action set, so no field carries over
// from one case to the next.
TEST(CardReply, ReadIntoTheTransaction) {
    struct Case {
        const char* name;
        CardAction action;
        const char* reply;
        bool good;
        const char* message;
        const char* cardNumber;
    };
    // In these cases an approval reads its status without regard to case and gives "status  text"
    // with two spaces. A failure gives the text, a carriage return, "(Message Origin: origin)" and
    // then " #code". The code is left out for "000000", and "003360" replaces the text with a
    // swipe-again message. "Approved.Success" and an unclosed tag count as no status.
    const Case cases[] = {
        {"lower-case approval", CardAction::Sale,
         "<CmdStatus>approved</CmdStatus><TextResponse>AP</TextResponse><AcctNo>XXXX1111</AcctNo>", true,
         "approved  AP", "XXXX1111"},
        {"decline", CardAction::Sale,
         "<CmdStatus>Declined</CmdStatus><TextResponse>DECLINE</TextResponse><ResponseOrigin>Processor"
         "</ResponseOrigin><DSIXReturnCode>100201</DSIXReturnCode>",
         false, "DECLINE\r(Message Origin: Processor) #100201", ""},
        {"cancelled on the client", CardAction::GetPrepaidStripe,
         "<CmdStatus>Error</CmdStatus><TextResponse>Cancelled</TextResponse><ResponseOrigin>Client"
         "</ResponseOrigin><DSIXReturnCode>000000</DSIXReturnCode>",
         false, "Cancelled\r(Message Origin: Client)", ""},
        {"stripe not read", CardAction::GetPrepaidStripe,
         "<CmdStatus>Error</CmdStatus><TextResponse>x</TextResponse><DSIXReturnCode>003360</DSIXReturnCode>",
         false, "Card stripe not read, please swipe the card again.\r(Message Origin: ) #003360", ""},
        {"no status", CardAction::Sale, "<TextResponse>AP</TextResponse>", false, "AP\r(Message Origin: ) #",
         ""},
        {"several statuses", CardAction::Sale, "<CmdStatus>Approved.Success</CmdStatus>", false,
         "\r(Message Origin: ) #", ""},
        {"track", CardAction::GetPrepaidStripe,
         "<CmdStatus>Success</CmdStatus><PrePaidTrack2>1234567890=1234"
         "</PrePaidTrack2>",
         true, "Success  ", "1234567890"},
        {"track without its number", CardAction::GetPrepaidStripe,
         "<CmdStatus>Success</CmdStatus><PrePaidTrack2>=123</PrePaidTrack2><AcctNo>555</AcctNo>", true,
         "Success  ", "555"},
        {"track alone", CardAction::GetPrepaidStripe,
         "<CmdStatus>Success</CmdStatus><PrePaidTrack2>=123</PrePaidTrack2>", true, "Success  ", "=123"},
        {"closing tag missing", CardAction::Sale, "<CmdStatus>Approved", false, "\r(Message Origin: ) #", ""},
    };
    for (const Case& c : cases) {
        CardTransaction t;
        t.ActionCode = c.action;
        EXPECT_EQ(readCardReply(QString::fromLatin1(c.reply), t), c.good) << c.name;
        EXPECT_EQ(t.ResponseMessage, QString::fromLatin1(c.message)) << c.name;
        EXPECT_EQ(t.CardNumber, QString::fromLatin1(c.cardNumber)) << c.name;
    }
}

// "12,50" uses a comma, so PurchaseAmount keeps its 100 cents. "20.00" reads as 2000 cents of
// balance, and the partial approval's "7.25" reads as 725 cents authorized.
TEST(CardReply, AmountsOfPrepaidAndPartialApprovals) {
    CardTransaction gift;
    gift.ActionCode = CardAction::GiftBalance;
    gift.PurchaseAmount = Money::fromCents(100);
    readCardReply(QStringLiteral("<CmdStatus>Approved</CmdStatus><AcctNo>6000111122223333</AcctNo>"
                                 "<Purchase>12,50</Purchase><Balance>20.00</Balance>"),
                  gift);
    EXPECT_EQ(gift.PurchaseAmount, Money::fromCents(100)); // not a protocol number: kept
    EXPECT_EQ(gift.BalanceAmount, Money::fromCents(2000));
    EXPECT_EQ(gift.CardNumber, QStringLiteral("6000111122223333"));

    CardTransaction partial;
    partial.ActionCode = CardAction::PreAuth;
    readCardReply(QStringLiteral("<CmdStatus>Approved</CmdStatus><TextResponse>Partial AP</TextResponse>"
                                 "<Authorize>7.25</Authorize>"),
                  partial);
    EXPECT_EQ(partial.AuthorizedAmount, Money::fromCents(725));
}

// An approval stays one when its authorized amount or card balance cannot be read, but says so instead of
// standing for nothing, in the words of the gift library's road; an amount that is not there leaves its
// field as it was.
TEST(CardReply, AnApprovalWhoseAmountCannotBeReadSaysSo) {
    struct Case {
        CardAction action;
        const char* amounts;
        qint64 authorizedCents;
        qint64 balanceCents;
        const char* message;
    };
    const char* authorizedUnreadable = "Approved  AP\rThe authorized amount could not be read.";
    const char* balanceUnreadable = "Approved  AP\rThe card balance could not be read.";
    // Commas, words and a twenty-digit number are all unreadable amounts. An empty or missing tag
    // leaves the 100 cents untouched. A void does not read Authorize at all. GiftReload still
    // takes Authorize 5.00 as 500 while its balance is unreadable. When both amounts fail, the
    // authorized note comes before the balance note, each after a carriage return.
    const Case cases[] = {
        {CardAction::Sale, "<Authorize>12,50</Authorize>", 100, 100, authorizedUnreadable},
        {CardAction::GiftSale, "<Authorize>twelve</Authorize>", 100, 100, authorizedUnreadable},
        {CardAction::Sale, "<Authorize>99999999999999999999</Authorize>", 100, 100, authorizedUnreadable},
        {CardAction::Sale, "<Authorize>12.50</Authorize>", 1250, 100, "Approved  AP"},
        {CardAction::Sale, "", 100, 100, "Approved  AP"},
        {CardAction::Sale, "<Authorize></Authorize>", 100, 100, "Approved  AP"},
        {CardAction::VoidSale, "<Authorize>12,50</Authorize>", 100, 100,
         "Approved  AP"}, // not read for a void
        {CardAction::GiftBalance, "<Balance>20,00</Balance>", 100, 100, balanceUnreadable},
        {CardAction::GiftReload, "<Balance>twenty</Balance><Authorize>5.00</Authorize>", 500, 100,
         balanceUnreadable},
        {CardAction::GiftSale, "<Authorize>12,50</Authorize><Balance>20,00</Balance>", 100, 100,
         "Approved  AP\rThe authorized amount could not be read.\rThe card balance could not be read."},
        {CardAction::GiftBalance, "<Balance>20.00</Balance>", 100, 2000, "Approved  AP"},
    };
    for (const Case& c : cases) {
        CardTransaction t;
        t.ActionCode = c.action;
        // Both amounts start at 100 cents, so "left as it was" shows up as 100 in the expected
        // values.
        t.AuthorizedAmount = t.BalanceAmount = Money::fromCents(100);
        // Every case expects true: an unreadable amount changes the message but never the
        // approval.
        EXPECT_TRUE(
            readCardReply(QStringLiteral("<CmdStatus>Approved</CmdStatus><TextResponse>AP</TextResponse>") +
                              QString::fromLatin1(c.amounts),
                          t))
            << c.amounts;
        EXPECT_EQ(t.AuthorizedAmount, Money::fromCents(c.authorizedCents)) << c.amounts;
        EXPECT_EQ(t.BalanceAmount, Money::fromCents(c.balanceCents)) << c.amounts;
        EXPECT_EQ(t.ResponseMessage, QString::fromLatin1(c.message)) << c.amounts;
    }
}

// The device list names one reader, "Reader", with ID "D". Together with ComPort "P", these show
// up in requests as SecureDevice D and ComPort P once the reader is selected.
class CardRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        controls.readerDevices = QStringLiteral(
            "<NumSecureDevices>1</NumSecureDevices>\n<SecureDevice1>\n<Description1>Reader</Description1>\n"
            "<Interface1>USB</Interface1>\n<SecureDeviceID1>D</SecureDeviceID1>\n<NumPadTypes1>1</"
            "NumPadTypes1>\n"
            "<SecureDevice1PadType1>MSR</SecureDevice1PadType1>\n</SecureDevice1>");
        service.Settings.ComPort = QStringLiteral("P");
    }
    // The queued success reply answers the InitializeDevices request. The device name must equal
    // the list's Description1 for the reader to be chosen.
    void selectReader() {
        controls.queueReply(RecordingPaymentControls::success());
        service.Settings.PDCDeviceName = QStringLiteral("Reader");
        QString message;
        ASSERT_TRUE(service.InitializeDevices(message));
    }
    // Drops only the first recorded request, the one selectReader sends. Tests that skip
    // selectReader read requests() directly.
    QStringList requestsAfterSetUp() const { return controls.requests().mid(1); }

    RecordingPaymentControls controls;
    // Declared after controls, so the control exists before the service that is built on it.
    CardServices service{controls};
};

// Every element ends in CRLF. Memo is the software version, a space and "Reader", so an empty
// version leaves a leading space. LaneID appears here only because the next test sets it.
TEST_F(CardRequestTest, EmployeeCardReadRequestIsExact) {
    selectReader();
    controls.queueReply(stripeReply(QStringLiteral(";1234567=8901?")));
    CardTransaction t = employeeCardRead();
    EXPECT_TRUE(service.ProcessCardTransaction(t));
    EXPECT_TRUE(t.ResponseGood);
    EXPECT_EQ(t.CardNumber, QStringLiteral(";1234567"));
    ASSERT_EQ(requestsAfterSetUp().size(), 1);
    EXPECT_EQ(requestsAfterSetUp()[0], QStringLiteral("<?xml version=\"1.0\"?><TStream><Transaction>\r\n"
                                                      "<MerchantID>EMPLOYEECARD</MerchantID>\r\n"
                                                      "<OperatorID>EMPLOYEECARD</OperatorID>\r\n"
                                                      "<TranCode>GetPrePaidStripe</TranCode>\r\n"
                                                      "<InvoiceNo>EMPLOYEECARD</InvoiceNo>\r\n"
                                                      "<SecureDevice>D</SecureDevice>\r\n"
                                                      "<ComPort>P</ComPort>\r\n"
                                                      "<Memo> Reader</Memo>\r\n"
                                                      "<TranType>PrePaid</TranType>\r\n"
                                                      "<Account>\r\n"
                                                      "<AcctNo>SecureDevice</AcctNo>\r\n"
                                                      "</Account>\r\n"
                                                      "<IpPort>9100</IpPort>\r\n"
                                                      "<MinLen>10</MinLen>\r\n"
                                                      "<MaxLen>30</MaxLen>\r\n"
                                                      "<PrePaidStripeTimeout>20</PrePaidStripeTimeout>\r\n"
                                                      "</Transaction></TStream>\r\n"));
    // The server address is looked up once, then the servers are set before every request.
    QStringList serverCalls;
    for (const auto& call : controls.calls())
        if (call.operation == QLatin1String("GetIPAddressFromHostName") ||
            call.operation == QLatin1String("ServerIPConfig"))
            serverCalls << call.operation + QLatin1Char(':') + call.text;
    CardTransaction again = employeeCardRead();
    service.ProcessCardTransaction(again);
    for (const auto& call : controls.calls())
        if (call.operation == QLatin1String("ServerIPConfig"))
            serverCalls << call.text;
    EXPECT_EQ(serverCalls, (QStringList{QStringLiteral("GetIPAddressFromHostName:"),
                                        QStringLiteral("ServerIPConfig:127.0.0.1"),
                                        QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1")}));
}

// No reader is selected here, so the request names no secure device and asks the device to prompt.
// The expected text shows each '&', '<' and '>' escaped exactly once.
TEST_F(CardRequestTest, WithoutASecureReaderTheDevicePromptsAndValuesAreEscapedOnce) {
    service.Settings.SoftwareVersion = QStringLiteral("OVT <1&2>");
    service.Settings.LaneID = QStringLiteral("7");
    CardTransaction t = employeeCardRead();
    t.Cashier = QStringLiteral("Pat & Lee");
    service.ProcessCardTransaction(t);
    ASSERT_EQ(controls.requests().size(), 1);
    const QString request = controls.requests()[0];
    EXPECT_TRUE(request.contains(QLatin1String("<SecureDevice>NONE</SecureDevice>")));
    EXPECT_TRUE(request.contains(QLatin1String("<AcctNo>Prompt</AcctNo>")));
    EXPECT_TRUE(request.contains(QLatin1String("<OperatorID>Pat &amp; Lee</OperatorID>")));
    EXPECT_TRUE(request.contains(QLatin1String("<Memo>OVT &lt;1&amp;2&gt; Reader</Memo>")));
    EXPECT_TRUE(request.contains(QLatin1String("<LaneID>7</LaneID>")));
    EXPECT_FALSE(request.contains(QLatin1String("TerminalID")));
    EXPECT_TRUE(t.PromptForNumber);
}

// The lookup answers with an error reply. The test expects ServerList to stay empty and the next
// transaction to look the address up again, for two lookups in total.
TEST_F(CardRequestTest, AFailedAddressLookupIsNeverTakenAsTheAddress) {
    controls.lookupReply = QStringLiteral("<CmdStatus>Error</CmdStatus><TextResponse>No host</TextResponse>"
                                          "<DSIXReturnCode>004002</DSIXReturnCode>");
    CardTransaction t = employeeCardRead();
    service.ProcessCardTransaction(t);
    EXPECT_TRUE(service.Settings.ServerList.isEmpty());
    CardTransaction again = employeeCardRead();
    service.ProcessCardTransaction(again);
    int lookups = 0;
    for (const auto& call : controls.calls())
        lookups += call.operation == QLatin1String("GetIPAddressFromHostName");
    EXPECT_EQ(lookups, 2); // asked again, not stuck with an error text
}

// The expected return is false for the bar tab and true for the other two refusals. No request is
// sent in any case. Afterwards a bar tab on Processor::Second is expected to leave ConnectionType
// as CardServer.
TEST_F(CardRequestTest, RequestsRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        CardAction action;
        const char* merchant;
        bool dialog;
        const char* message;
    };
    const Case cases[] = {
        {"bar tab", CardAction::BarTabStart, "M1", false, "Bar Tabs are not suppored by this processor"},
        {"no merchant", CardAction::Sale, "", true, "Merchant Number has not been set up"},
        {"no builder", CardAction::None, "M1", true, "Invalid Transaction Type"},
    };
    for (const Case& c : cases) {
        CardTransaction t;
        t.ActionCode = c.action;
        t.MerchantNumber = QString::fromLatin1(c.merchant);
        EXPECT_EQ(service.ProcessCardTransaction(t), c.dialog) << c.name;
        EXPECT_FALSE(t.ResponseGood) << c.name;
        EXPECT_EQ(t.ResponseMessage, QString::fromLatin1(c.message)) << c.name;
    }
    EXPECT_TRUE(controls.requests().isEmpty());
    service.SetProcessor(Processor::Second);
    CardTransaction t;
    t.ActionCode = CardAction::BarTabStart;
    service.ProcessCardTransaction(t);
    EXPECT_EQ(service.ConnectionType(), ConnectionType::CardServer);
}

TEST_F(CardRequestTest, MerchantNamesResolveToTheServicesAccounts) {
    service.Settings.InStoreNumber = QStringLiteral("111");
    service.Settings.MOTONumber = QStringLiteral("222");
    // "In-store" and "Phone Order" become the in-store and MOTO numbers 111 and 222. The
    // lower-case "in-store" is not matched: the name stays as typed and MIDType is Unknown.
    for (const auto& [name, id, type] : {std::tuple{"In-store", "111", MerchantType::InStore},
                                         std::tuple{"Phone Order", "222", MerchantType::PhoneOrder},
                                         std::tuple{"in-store", "in-store", MerchantType::Unknown}}) {
        CardTransaction t = employeeCardRead();
        t.MerchantNumber = QString::fromLatin1(name);
        service.ProcessCardTransaction(t);
        EXPECT_EQ(t.MerchantNumber, QString::fromLatin1(id));
        EXPECT_EQ(t.MIDType, type);
    }
}

// The first hold checks that the manual button shows beside the swipe instruction. It then holds
// the repeat's reply and clicks. The second hold finds the button hidden and clicks it anyway.
// Exactly two requests result, SecureDevice then Prompt, and the card number comes from the held
// reply.
TEST_F(CardRequestTest, EnterCardNumberRepeatsTheReadOnceWithThePrompt) {
    selectReader();
    controls.holdNextRequest();
    WhileHeld held(controls, {[this](CardDialog* dialog) {
                                  EXPECT_TRUE(dialog->btnManualCard->isVisible());
                                  EXPECT_EQ(dialog->labInstructions->text(),
                                            QStringLiteral("Swipe the card now..."));
                                  // The repeat's reply is held before the click, because the click
                                  // is what starts the second request.
                                  controls.holdNextRequest(stripeReply(QStringLiteral("7654321")));
                                  dialog->btnManualCard->click();
                              },
                              [](CardDialog* dialog) {
                                  // During the repeat the button is gone; even pressed it starts nothing
                                  // more.
                                  EXPECT_FALSE(dialog->btnManualCard->isVisible());
                                  dialog->btnManualCard->click();
                              }});
    CardTransaction t = employeeCardRead();
    EXPECT_TRUE(service.ProcessCardTransaction(t));
    const QStringList sent = requestsAfterSetUp();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[0].contains(QLatin1String("<AcctNo>SecureDevice</AcctNo>")));
    EXPECT_TRUE(sent[1].contains(QLatin1String("<AcctNo>Prompt</AcctNo>")));
    EXPECT_TRUE(t.ResponseGood);
    EXPECT_EQ(t.CardNumber, QStringLiteral("7654321"));
}

// The held read already carries an approved reply, so pressing the manual button sends nothing
// more. The card number comes from that one reply.
TEST_F(CardRequestTest, EnterCardNumberNeverRepeatsAnApprovedRead) {
    selectReader();
    controls.holdNextRequest(stripeReply(QStringLiteral("1111111")));
    WhileHeld held(controls, {[](CardDialog* dialog) { dialog->btnManualCard->click(); }});
    CardTransaction t = employeeCardRead();
    service.ProcessCardTransaction(t);
    EXPECT_EQ(requestsAfterSetUp().size(), 1);
    EXPECT_TRUE(t.ResponseGood);
    EXPECT_EQ(t.CardNumber, QStringLiteral("1111111"));
}

// Cancel ends its own request alone: the next request on the same card service goes through.
TEST_F(CardRequestTest, CancelEndsTheReadWithTheControlsReply) {
    selectReader();
    controls.holdNextRequest();
    {
        // The inner scope ends this WhileHeld, with its timer and count check, before the next
        // transaction, so it cannot act on that transaction's dialog.
        WhileHeld held(controls, {[](CardDialog* dialog) { dialog->btnCancel->click(); }});
        CardTransaction t = employeeCardRead();
        EXPECT_TRUE(service.ProcessCardTransaction(t));
        EXPECT_FALSE(t.ResponseGood);
        EXPECT_EQ(t.ResponseMessage, QStringLiteral("Cancelled\r(Message Origin: Client)"));
        EXPECT_EQ(requestsAfterSetUp().size(), 1);
    }
    // Queued, not held, so the next read is answered straight away and no dialog action is needed.
    controls.queueReply(stripeReply(QStringLiteral("7654321")));
    CardTransaction next = employeeCardRead();
    service.ProcessCardTransaction(next);
    EXPECT_TRUE(next.ResponseGood) << next.ResponseMessage.toStdString();
    EXPECT_EQ(next.CardNumber, QStringLiteral("7654321"));
}

// Enter Card Number followed by Cancel during the card's read ends the request: the read is not repeated
// with the prompt, and on the processor's gift road the gift request, made with the prompt as Enter Card
// Number asked, is answered "Cancelled" at once; no card is read after the Cancel.
TEST_F(CardRequestTest, EnterCardNumberThenCancelEndsTheRequest) {
    selectReader();
    // The transaction codes of the requests the control was given.
    const auto cancelAfterEnterCardNumber = [this](CardTransaction& t) {
        // Counting the requests first means only the requests of this one call are turned into
        // "TranCode AcctNo" pairs.
        const qsizetype sentBefore = controls.requests().size();
        controls.holdNextRequest();
        // Both clicks happen in one action during the same held read.
        WhileHeld held(controls, {[](CardDialog* dialog) {
                           dialog->btnManualCard->click();
                           dialog->btnCancel->click();
                       }});
        service.ProcessCardTransaction(t);
        EXPECT_FALSE(t.ResponseGood);
        EXPECT_EQ(t.ResponseMessage, QStringLiteral("Cancelled\r(Message Origin: Client)"));
        QStringList sent;
        for (const QString& request : controls.requests().mid(sentBefore))
            sent << xmlValue(QStringLiteral("TranCode"), request) + QLatin1Char(' ') +
                        xmlValue(QStringLiteral("AcctNo"), request);
        return sent;
    };
    CardTransaction read = employeeCardRead();
    // A plain read sends its one stripe request and no prompted repeat.
    EXPECT_EQ(cancelAfterEnterCardNumber(read), QStringList{QStringLiteral("GetPrePaidStripe SecureDevice")});

    // Processor::First with CardRequests as the gift kind makes a GiftSale read the stripe first.
    // After the cancel, the expected list still holds a NoNSFSale with Prompt.
    service.SetProcessor(Processor::First);
    service.Settings.GiftProcessorKind = GiftProcessor::CardRequests;
    CardTransaction sale;
    sale.ActionCode = CardAction::GiftSale;
    sale.MerchantNumber = QStringLiteral("G1");
    sale.PurchaseAmount = Money::fromCents(500);
    EXPECT_EQ(cancelAfterEnterCardNumber(sale), (QStringList{QStringLiteral("GetPrePaidStripe SecureDevice"),
                                                             QStringLiteral("NoNSFSale Prompt")}));
}

// On the processor's gift road Enter Card Number during the card's read sends the gift request itself with
// the device prompting for the number: it ended the read, not the request.
TEST_F(CardRequestTest, EnterCardNumberDuringAGiftCardsReadSendsTheGiftRequestWithThePrompt) {
    selectReader();
    service.SetProcessor(Processor::First);
    service.Settings.GiftProcessorKind = GiftProcessor::CardRequests;
    controls.holdNextRequest();
    // One action for the one held read. The gift request that follows is not held and is expected
    // to succeed.
    WhileHeld held(controls, {[](CardDialog* dialog) { dialog->btnManualCard->click(); }});
    CardTransaction sale;
    sale.ActionCode = CardAction::GiftSale;
    sale.MerchantNumber = QStringLiteral("G1");
    sale.PurchaseAmount = Money::fromCents(500);
    service.ProcessCardTransaction(sale);
    const QStringList sent = requestsAfterSetUp();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[0].contains(QLatin1String("<TranCode>GetPrePaidStripe</TranCode>")));
    EXPECT_TRUE(sent[1].contains(QLatin1String("<TranCode>NoNSFSale</TranCode>")));
    EXPECT_TRUE(sent[1].contains(QLatin1String("<AcctNo>Prompt</AcctNo>")));
    EXPECT_TRUE(sale.ResponseGood) << sale.ResponseMessage.toStdString();
}
