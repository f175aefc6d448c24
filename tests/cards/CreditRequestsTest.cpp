/*
 * Tests how the card service turns credit transactions into request text. Each test builds a
 * transaction with credit(), pushes it through ProcessCardTransaction on a CardServices wired to
 * recording payment controls, and compares the action's own lines, cut from the last recorded
 * request by actionLines, with an expected list. SetUp reports one reader and one EMV device and
 * fixes the service clock, so generated customer codes come out the same on every run. Later tests
 * switch the processor, add tokens, select the EMV device or the server type, and check the pad
 * resets around an EMV sale, amounts out of range that send nothing, and a trace tag on
 * administration requests.
 */
#include "CardTestSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

using namespace cards;
using namespace testsupport;

namespace {

// A credit transaction with everything a builder may write.
CardTransaction credit(CardAction action) {
    // Every field a builder may read is filled, so each case shows which fields its action leaves
    // out; a return, for one, sends only RefNo and the purchase.
    CardTransaction t;
    t.ActionCode = action;
    t.MerchantNumber = QStringLiteral("M1");
    t.InvoiceNumber = QStringLiteral("INV9");
    t.CardNumber = QStringLiteral("4111111111111111");
    t.PurchaseAmount = Money::fromCents(2550);
    t.ReferenceNumber = QStringLiteral("REF7");
    t.AuthorizationCode = QStringLiteral("AUTH1");
    t.CustomerCode = QStringLiteral("CUST");
    return t;
}

} // namespace

// The fixture holds one service for the whole test, so settings and recorded requests carry over
// from one send to the next.
class CreditRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reportDevices(controls);
        // With the clock fixed, a customer code the service generates is always 2603041708, built
        // from the clock's two-digit year, month, day, hour and minute.
        service.LocalNow = [] { return QDateTime(QDate(2026, 3, 4), QTime(17, 8)); };
    }
    // The action's own lines of the request the transaction sent.
    QStringList send(CardTransaction& t) {
        // send does not check the reply or ResponseGood; it looks only at what was recorded.
        service.ProcessCardTransaction(t);
        const QStringList sent = controls.requests();
        // When nothing was recorded the helper returns an empty list rather than calling last() on
        // an empty list, so a case that sends nothing fails its comparison instead of crashing.
        return sent.isEmpty() ? QStringList() : actionLines(sent.last());
    }

    // controls is declared before service because service{controls} binds to it and members are
    // built in declaration order.
    RecordingPaymentControls controls;
    CardServices service{controls};
};

TEST_F(CreditRequestsTest, BuildersOnTheReaderWithoutTokens) {
    struct Case {
        const char* name;
        CardTransaction t;
        QStringList lines;
    };
    // Clearing CustomerCode makes the service generate one from the clock; the tax of 199 cents is
    // sent as 1.99.
    CardTransaction cvvOnly = credit(CardAction::Sale);
    cvvOnly.CardCVV = QStringLiteral("123");
    cvvOnly.CustomerCode.clear();
    cvvOnly.TaxAmount = Money::fromCents(199);
    // ForceDuplicate adds the Duplicate Override line, and the ampersand in the street is escaped
    // as &amp; in the AVS address.
    CardTransaction withAddress = credit(CardAction::PreAuth);
    withAddress.CardStreet = QStringLiteral("1 Elm & Oak");
    withAddress.ForceDuplicate = true;
    // No gratuity is set, so the tip adjustment sends Gratuity 0.00.
    CardTransaction tip = credit(CardAction::GratuityAdjust);
    CardTransaction zero = credit(CardAction::ZeroAuth);
    CardTransaction voidSale = credit(CardAction::VoidSale);
    voidSale.AcqReferenceNumber = QStringLiteral("ACQ");
    voidSale.ProcessData = QStringLiteral("PD");
    CardTransaction postAuth = credit(CardAction::PostAuth);
    // 300 cents of gratuity is sent as 3.00 after the authorised amount.
    postAuth.GratuityAmount = Money::fromCents(300);
    CardTransaction adjust = credit(CardAction::PurchaseAdjust);
    // The original authorised 2000 cents is sent as 20.00, ahead of the purchase.
    adjust.OriginalAuthorizedAmount = Money::fromCents(2000);
    adjust.AcqReferenceNumber = QStringLiteral("ACQ");
    const Case cases[] = {
        {"sale: no AVS block, but the card value",
         cvvOnly,
         {"<RefNo>INV9</RefNo>", "<PartialAuth>Allow</PartialAuth>", "<Amount>", "<Purchase>25.50</Purchase>",
          "<Tax>1.99</Tax>", "</Amount>", "<TranInfo>", "<CustomerCode>2603041708</CustomerCode>",
          "</TranInfo>", "<CVVData>123</CVVData>"}},
        {"pre-authorisation authorises the purchase",
         withAddress,
         {"<RefNo>INV9</RefNo>", "<PartialAuth>Allow</PartialAuth>", "<Duplicate>Override</Duplicate>",
          "<Amount>", "<Purchase>25.50</Purchase>", "<Authorize>25.50</Authorize>", "</Amount>", "<TranInfo>",
          "<CustomerCode>CUST</CustomerCode>", "</TranInfo>", "<AVS>", "<Address>1 Elm &amp; Oak</Address>",
          "</AVS>"}},
        {"tip adjustment sends a zero gratuity",
         tip,
         {"<RefNo>REF7</RefNo>", "<Amount>", "<Purchase>25.50</Purchase>", "<Gratuity>0.00</Gratuity>",
          "</Amount>", "<TranInfo>", "<AuthCode>AUTH1</AuthCode>", "</TranInfo>"}},
        {"zero authorisation",
         zero,
         {"<RefNo>INV9</RefNo>", "<Amount>", "<Purchase>0.00</Purchase>", "</Amount>"}},
        {"void sale",
         voidSale,
         {"<RefNo>REF7</RefNo>", "<TranInfo>", "<AuthCode>AUTH1</AuthCode>", "<AcqRefData>ACQ</AcqRefData>",
          "</TranInfo>", "<Amount>", "<Purchase>25.50</Purchase>", "</Amount>"}},
        {"post-authorisation",
         postAuth,
         {"<PartialAuth>Allow</PartialAuth>", "<RefNo>REF7</RefNo>", "<Amount>", "<Purchase>25.50</Purchase>",
          "<Authorize>25.50</Authorize>", "<Gratuity>3.00</Gratuity>", "</Amount>", "<TranInfo>",
          "<AuthCode>AUTH1</AuthCode>", "<AcqRefData></AcqRefData>", "<CustomerCode>CUST</CustomerCode>",
          "</TranInfo>"}},
        {"purchase adjustment",
         adjust,
         {"<RefNo>REF7</RefNo>", "<Amount>", "<OriginalAuthorized>20.00</OriginalAuthorized>",
          "<Purchase>25.50</Purchase>", "<Gratuity>0.00</Gratuity>", "</Amount>", "<TranInfo>",
          "<AuthCode>AUTH1</AuthCode>", "<AcqRefData>ACQ</AcqRefData>", "</TranInfo>"}},
        {"auth only",
         credit(CardAction::AuthOnly),
         {"<RefNo>INV9</RefNo>", "<Amount>", "<Purchase>25.50</Purchase>", "<Authorize>25.50</Authorize>",
          "</Amount>"}},
        {"return",
         credit(CardAction::Return),
         {"<RefNo>INV9</RefNo>", "<Amount>", "<Purchase>25.50</Purchase>", "</Amount>"}},
    };
    // Each case is copied because send takes a non-const reference and processing can change the
    // transaction, as the generated customer code shows; the const array itself cannot be passed.
    for (Case c : cases)
        EXPECT_EQ(send(c.t), c.lines) << c.name;
    // cvvOnly still has an empty customer code, because the loop only changed the copies.
    CardTransaction sale = cvvOnly;
    send(sale);
    EXPECT_EQ(sale.CustomerCode, QStringLiteral("2603041708")); // the record keeps the code it was sent with
}

TEST_F(CreditRequestsTest, BuildersWithTokens) {
    // With Processor::First a token replaces the card lines with Frequency and RecordNo and turns
    // the sale into SaleByRecordNo; mid(0, 4) compares only the start of the list.
    service.SetProcessor(Processor::First);
    CardTransaction sale = credit(CardAction::Sale);
    sale.Token = QStringLiteral("TOK");
    EXPECT_EQ(send(sale).mid(0, 4),
              (QStringList{"<RefNo>INV9</RefNo>", "<PartialAuth>Allow</PartialAuth>",
                           "<Frequency>OneTime</Frequency>", "<RecordNo>TOK</RecordNo>"}));
    EXPECT_TRUE(controls.requests().last().contains(QLatin1String("<TranCode>SaleByRecordNo</TranCode>")));
    CardTransaction ret = credit(CardAction::Return);
    ret.GratuityAmount = Money::fromCents(450);
    // A return without a token still asks for a record number, and its 25.50 purchase plus 4.50
    // gratuity is sent as a single 30.00 purchase.
    EXPECT_EQ(send(ret), (QStringList{"<RefNo>INV9</RefNo>", "<Frequency>OneTime</Frequency>",
                                      "<RecordNo>RecordNumberRequested</RecordNo>", "<Amount>",
                                      "<Purchase>30.00</Purchase>", "</Amount>"}));
    // A purchase and gratuity that add up beyond the range fail the request; nothing is sent.
    ret.PurchaseAmount = Money::fromTenThousandths(std::numeric_limits<qint64>::max());
    // The count is taken first so that the check is that no new request was added.
    const qsizetype sentBefore = controls.requests().size();
    service.ProcessCardTransaction(ret);
    EXPECT_FALSE(ret.ResponseGood);
    EXPECT_EQ(ret.ResponseMessage, QStringLiteral("Amount out of range"));
    EXPECT_EQ(controls.requests().size(), sentBefore);

    // Card-server tokens name only void sales and tip adjustments; a pre-authorisation becomes a sale.
    service.SetProcessor(Processor::Second);
    CardTransaction voidSale = credit(CardAction::VoidSale);
    voidSale.Token = QStringLiteral("TOK");
    EXPECT_EQ(send(voidSale), (QStringList{"<RefNo>REF7</RefNo>", "<Frequency>OneTime</Frequency>",
                                           "<RecordNo>TOK</RecordNo>", "<Amount>",
                                           "<Purchase>25.50</Purchase>", "</Amount>"}));
    CardTransaction preAuth = credit(CardAction::PreAuth);
    send(preAuth);
    // The transaction record itself is rewritten from PreAuth to Sale.
    EXPECT_EQ(preAuth.ActionCode, CardAction::Sale);
}

// Three replies are queued in the order the EMV sale consumes them: reset, sale, reset.
TEST_F(CreditRequestsTest, AnEmvSaleIsSentBetweenTwoPadResets) {
    selectEmvDevice(service);
    service.Settings.ServerList = QStringLiteral("10.0.0.1");
    CardTransaction sale = credit(CardAction::Sale);
    // The card number is cleared so that nothing but the pad supplies the card.
    sale.CardNumber.clear();
    sale.GratuityAmount = Money::fromCents(100);
    controls.queueReply(RecordingPaymentControls::success());
    controls.queueReply(approved());
    controls.queueReply(RecordingPaymentControls::success());
    service.ProcessCardTransaction(sale);
    EXPECT_TRUE(sale.ResponseGood);
    const QStringList sent = controls.requests();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_TRUE(sent[0].contains(QLatin1String("<TranCode>EMVPadReset</TranCode>")));
    EXPECT_TRUE(sent[2].contains(QLatin1String("<TranCode>EMVPadReset</TranCode>")));
    // The header lines must come in this order; the device ID comes from the reported EMV device
    // and the memo ends in EMV.
    EXPECT_TRUE(sent[1].startsWith(QStringLiteral("<?xml version=\"1.0\"?><TStream><Transaction>\r\n"
                                                  "<HostOrIP>10.0.0.1</HostOrIP>\r\n"
                                                  "<SequenceNo>0010010010</SequenceNo>\r\n"
                                                  "<CollectData>CardholderName</CollectData>\r\n"
                                                  "<MerchantID>M1</MerchantID>\r\n"
                                                  "<TranCode>EMVSale</TranCode>\r\n"
                                                  "<InvoiceNo>INV9</InvoiceNo>\r\n"
                                                  "<SecureDevice>EMV</SecureDevice>\r\n"
                                                  "<ComPort></ComPort>\r\n"
                                                  "<Memo> EMV</Memo>\r\n")))
        << sent[1].toStdString();
    EXPECT_TRUE(sent[1].contains(QLatin1String("<TranCode>EMVSale</TranCode>")));
    EXPECT_TRUE(sent[1].contains(QLatin1String("<SecureDevice>EMV</SecureDevice>")));
    EXPECT_EQ(actionLines(sent[1]),
              (QStringList{"<RefNo>INV9</RefNo>", "<PartialAuth>Allow</PartialAuth>", "<Amount>",
                           "<Purchase>25.50</Purchase>", "<Gratuity>1.00</Gratuity>", "</Amount>",
                           "<TranInfo>", "<CustomerCode>CUST</CustomerCode>", "</TranInfo>"}));
    // Every ProcessTransaction call of the sale went through the control named "emv".
    for (const auto& call : controls.calls()) {
        if (call.operation == QLatin1String("ProcessTransaction")) {
            EXPECT_EQ(call.control, QStringLiteral("emv"));
        }
    }

    // A pad that does not reset ends the sale before it is sent.
    controls.queueReply(QStringLiteral("<CmdStatus>Error</CmdStatus>"));
    CardTransaction refused = credit(CardAction::Sale);
    service.ProcessCardTransaction(refused);
    EXPECT_FALSE(refused.ResponseGood);
    EXPECT_EQ(refused.RequestResult, QStringLiteral("Failed"));
    EXPECT_EQ(refused.ResponseMessage, QStringLiteral("Remove card from device"));
    EXPECT_EQ(controls.requests().size(), 4);
}

TEST_F(CreditRequestsTest, EmvAdministrationCarriesTheTestTraceOnlyOnTheTestServer) {
    // With no EMV device selected, a reset counts as done and a parameter download as failed, and
    // neither sends a request.
    EXPECT_TRUE(service.EMVResetPad()); // no EMV pad: nothing to reset
    EXPECT_FALSE(service.EMVParamDownload());
    EXPECT_TRUE(controls.requests().isEmpty());

    selectEmvDevice(service);
    // Each pass sends one reset and one download, so the last two recorded requests belong to that
    // pass; the trace line must appear only when the server type is Test.
    for (const CardServerType type : {CardServerType::Live, CardServerType::Test}) {
        service.SetCardServerType(type);
        controls.queueReply(RecordingPaymentControls::success());
        EXPECT_TRUE(service.EMVResetPad());
        controls.queueReply(RecordingPaymentControls::success());
        EXPECT_TRUE(service.EMVParamDownload());
        const QStringList sent = controls.requests().mid(controls.requests().size() - 2);
        for (const QString& request : sent) {
            EXPECT_EQ(request.contains(QLatin1String("<UserTrace>Quelmar Card Service</UserTrace>")),
                      type == CardServerType::Test);
        }
        // The reset goes out with the placeholder merchant ID none, and the download goes out as
        // an Admin stream rather than a Transaction.
        EXPECT_TRUE(sent[0].contains(QLatin1String("<MerchantID>none</MerchantID>")));
        EXPECT_TRUE(sent[1].startsWith(QLatin1String("<?xml version=\"1.0\"?><TStream><Admin>")));
    }
}
