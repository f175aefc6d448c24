/*
 * Tests gift cards on each route that GiftProcessorKind selects: as card requests through the
 * payment controls, through the gift library, or none. It first checks jsonValue, the flat reader
 * that pulls one key's value from the gift library's replies. The fixture points the record folder
 * at a temporary directory and sets the gift merchant number, and gift() builds a transaction for
 * each action. The tests compare request lines, how replies become amounts and messages, the card
 * read that comes first when no number is given, and the messages of failed reads and missing
 * controls.
 */
#include "CardTestSupport.h"
#include "cards/JsonValue.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cards;
using namespace testsupport;

TEST(JsonValue, FlatRepliesOfTheGiftLibrary) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    };
    // A quoted value ends at its closing quote and null comes back as text; a bare value skips
    // leading spaces, keeps trailing ones and stops at a comma or brace. A key must match whole,
    // and a value with no end, no value or no colon gives an empty string.
    const Case cases[] = {
        {R"({"FinalTransactionAmount":"12.50"})", "FinalTransactionAmount", "12.50"},
        {R"({"FinalTransactionAmount":null,"x":1})", "FinalTransactionAmount", "null"},
        {R"({"CardBalance": 20.00})", "CardBalance", "20.00"},
        {R"({"CardBalance": 20.00)", "CardBalance", ""}, // runs to the end
        {R"({"Message":"Card not found" ,"a":2})", "Message", "Card not found"},
        {R"({"Code": 12 34 ,"a":2})", "Code", "12 34 "},
        {R"({"StatusCode":"200"})", "Status", ""},
        {R"({"StatusCode":"200)", "StatusCode", ""},
        {R"({"StatusCode":)", "StatusCode", ""},
        {R"("StatusCode")", "StatusCode", ""},
        {"", "StatusCode", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jsonValue(QString::fromLatin1(c.key), QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.value))
            << c.text;
}

class GiftCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder takes any record files, since SaveXMLtoFile is switched on later.
        service.Settings.RecordFolder = records.path();
        // The gift merchant number replaces the transaction's own, both in the request's
        // MerchantID and in the record after a library sale.
        service.Settings.GiftNumber = QStringLiteral("GIFT-M");
    }
    CardTransaction gift(CardAction action, const char* card = "6000111122223333") {
        CardTransaction t;
        t.ActionCode = action;
        t.MerchantNumber = QStringLiteral("Gift Card");
        t.CardNumber = QString::fromLatin1(card);
        t.InvoiceNumber = QStringLiteral("INV5");
        t.ReferenceNumber = QStringLiteral("REF3");
        t.AuthorizationCode = QStringLiteral("AUTH");
        t.PurchaseAmount = Money::fromCents(1250);
        return t;
    }

    QTemporaryDir records;
    RecordingPaymentControls controls;
    CardServices service{controls};
};

TEST_F(GiftCardsTest, GiftTagsInTheCardRequest) {
    struct Case {
        CardAction action;
        QStringList lines;
    };
    service.Settings.GiftProcessorKind = GiftProcessor::CardRequests;
    // With no invoice number a balance check sends "Balance Check" as both invoice and reference,
    // with a purchase of 0.00.
    CardTransaction balance = gift(CardAction::GiftBalance);
    balance.InvoiceNumber.clear();
    service.ProcessCardTransaction(balance);
    EXPECT_EQ(actionLines(controls.requests().last()),
              (QStringList{"<InvoiceNo>Balance Check</InvoiceNo>", "<RefNo>Balance Check</RefNo>", "<Amount>",
                           "<Purchase>0.00</Purchase>", "</Amount>"}));
    const Case cases[] = {
        {CardAction::GiftSale,
         {"<RefNo>INV5</RefNo>", "<Amount>", "<Purchase>12.50</Purchase>", "</Amount>"}},
        {CardAction::GiftVoidActivation,
         {"<RefNo>INV5</RefNo>", "<Amount>", "<Purchase>12.50</Purchase>", "</Amount>", "<TranInfo>",
          "<AuthCode>AUTH</AuthCode>", "</TranInfo>"}},
        {CardAction::GiftVoidSale,
         {"<RefNo>REF3</RefNo>", "<Amount>", "<Purchase>12.50</Purchase>", "</Amount>", "<TranInfo>",
          "<AuthCode>AUTH</AuthCode>", "</TranInfo>"}},
    };
    for (const Case& c : cases) {
        CardTransaction t = gift(c.action);
        service.ProcessCardTransaction(t);
        EXPECT_EQ(actionLines(controls.requests().last()), c.lines) << static_cast<int>(c.action);
        EXPECT_TRUE(controls.requests().last().contains(QLatin1String("<MerchantID>GIFT-M</MerchantID>")));
    }
    // With no gift processor a request is still recorded, but it carries no action lines.
    service.Settings.GiftProcessorKind = GiftProcessor::None;
    CardTransaction none = gift(CardAction::GiftSale);
    service.ProcessCardTransaction(none);
    EXPECT_TRUE(actionLines(controls.requests().last()).isEmpty());
}

TEST_F(GiftCardsTest, TheGiftLibraryRoad) {
    // On the library route the amounts come from the library's reply: 1250 cents authorised and a
    // balance of 2000 cents.
    service.Settings.GiftProcessorKind = GiftProcessor::GiftLibrary;
    service.Settings.SaveXMLtoFile = true;
    CardTransaction sale = gift(CardAction::GiftSale);
    EXPECT_TRUE(service.ProcessCardTransaction(sale));
    EXPECT_TRUE(sale.ResponseGood);
    EXPECT_EQ(sale.RequestResult, QStringLiteral("Approved"));
    EXPECT_EQ(sale.ResponseMessage, QStringLiteral("Approved type 1"));
    EXPECT_EQ(sale.MerchantNumber, QStringLiteral("GIFT-M"));
    EXPECT_EQ(sale.BalanceAmount, Money::fromCents(2000));
    EXPECT_EQ(sale.AuthorizedAmount, Money::fromCents(1250));
    EXPECT_TRUE(sale.ReferenceNumber.startsWith(QLatin1String("GC")));
    // A library sale with its card number given records nothing on the payment controls.
    EXPECT_TRUE(controls.requests().isEmpty()); // nothing went to the payment controls

    struct Case {
        CardAction action;
        const char* card;
        const char* merchant;
        bool good;
        const char* message;
    };
    // Each case differs from a good sale by one thing: a card that is declined, a merchant whose
    // library does not stop cleanly yet whose sale still counts as good, or an action the library
    // does not take.
    const Case cases[] = {
        {CardAction::GiftVoidReload, "6000111122223333", "Gift Card", true, "Approved type 1"},
        {CardAction::GiftVoidSale, "6000111122223333", "Gift Card", true, "Approved type 4"},
        {CardAction::GiftSale, "6000111122220002", "Gift Card", false, "Declined (51) Insufficient funds"},
        {CardAction::GiftSale, "6000111122223333", "STOPFAILS", true, "Cannot Stop GiftCard DLL"},
        {CardAction::GiftVoidReturn, "6000111122223333", "Gift Card", false, "Action is not suppored."},
    };
    for (const Case& c : cases) {
        CardTransaction t = gift(c.action, c.card);
        t.MerchantNumber = QString::fromLatin1(c.merchant);
        service.ProcessCardTransaction(t);
        EXPECT_EQ(t.ResponseGood, c.good) << c.message;
        EXPECT_EQ(t.ResponseMessage, QString::fromLatin1(c.message));
    }

    // Amounts that do not read as numbers stay as they were, and an approval says so; null is no amount.
    const struct {
        const char* card;
        const char* message;
    } amountCases[] = {
        {"6000111122220003", "Approved type 1\rThe authorized amount could not be read."
                             "\rThe card balance could not be read."},
        {"6000111122220004", "Approved type 1"},
    };
    for (const auto& c : amountCases) {
        CardTransaction t = gift(CardAction::GiftSale, c.card);
        t.BalanceAmount = Money::fromCents(700);
        t.AuthorizedAmount = Money::fromCents(300);
        service.ProcessCardTransaction(t);
        EXPECT_TRUE(t.ResponseGood) << c.card;
        EXPECT_EQ(t.ResponseMessage, QString::fromLatin1(c.message));
        EXPECT_EQ(t.BalanceAmount, Money::fromCents(700)) << c.card;
        EXPECT_EQ(t.AuthorizedAmount, Money::fromCents(300)) << c.card;
    }

    // A library name that cannot be found makes the request fail with a message naming the library
    // file.
    service.Settings.GiftLibraryName = QStringLiteral("NoSuchGiftLibrary");
    CardTransaction missing = gift(CardAction::GiftBalance);
    service.ProcessCardTransaction(missing);
    EXPECT_FALSE(missing.ResponseGood);
    EXPECT_EQ(missing.ResponseMessage, QStringLiteral("GiftCardXE2.dll is not found"));
}

// A gift request without a number reads the card first; the number read serves that request only, whatever
// the road, and a later gift request swiped within its own request keeps the card of its own reply.
TEST_F(GiftCardsTest, ANumberReadForAGiftRequestServesThatRequestOnly) {
    const auto stripe = [](const char* track) {
        return RecordingPaymentControls::success(
            QStringLiteral("<PrePaidTrack2>%1</PrePaidTrack2>").arg(QString::fromLatin1(track)));
    };
    // With Processor::None the sale goes out with no card read first, and the card number is taken
    // from the AcctNo in the approval, or left empty when there is none.
    const auto swipedWithin = [this](const char* replyCard) {
        service.Settings.GiftProcessorKind = GiftProcessor::CardRequests;
        service.SetProcessor(Processor::None);
        CardTransaction t = gift(CardAction::GiftSale, "");
        controls.queueReply(approved(QString::fromLatin1(replyCard)));
        service.ProcessCardTransaction(t);
        EXPECT_TRUE(t.ResponseGood);
        return t.CardNumber;
    };

    // The gift library's road.
    service.Settings.GiftProcessorKind = GiftProcessor::GiftLibrary;
    // On the library route an empty number is read from the card first; the number kept is the
    // track up to '=', with its leading ';'.
    CardTransaction library = gift(CardAction::GiftBalance, "");
    controls.queueReply(stripe(";6000111122225555=1?"));
    service.ProcessCardTransaction(library);
    EXPECT_TRUE(library.ResponseGood);
    EXPECT_EQ(library.CardNumber, QStringLiteral(";6000111122225555"));
    // A later request swiped within its own request takes the reply's masked number and not the
    // earlier read.
    EXPECT_EQ(swipedWithin("<AcctNo>XXXXXXXXXXXX7777</AcctNo>"), QStringLiteral("XXXXXXXXXXXX7777"));

    // The card request's road of a processor that reads the card first.
    service.Settings.GiftProcessorKind = GiftProcessor::CardRequests;
    // Processor::First reads the card before the sale, so two replies are queued: the read, then
    // the approval.
    service.SetProcessor(Processor::First);
    CardTransaction request = gift(CardAction::GiftSale, "");
    controls.queueReply(stripe(";6000111122226666=1?"));
    controls.queueReply(approved());
    service.ProcessCardTransaction(request);
    EXPECT_TRUE(request.ResponseGood);
    EXPECT_EQ(request.CardNumber, QStringLiteral(";6000111122226666"));
    EXPECT_TRUE(controls.requests().last().contains(QLatin1String("<AcctNo>;6000111122226666</AcctNo>")));
    // A reply with no number leaves the card number empty instead of reusing an earlier read.
    EXPECT_EQ(swipedWithin(""), QString()); // a reply without a number gives none
}

// A read that gives no number ends the gift request with the read's own message, on either road.
TEST_F(GiftCardsTest, AGiftRequestWhoseCardIsNotReadTellsWhy) {
    struct Case {
        const char* read;
        const char* message;
    };
    // A timeout with return code 003360 gives the swipe-again text, the origin and the code; code
    // 000000 gives the reply's text and origin without a code; a successful read with no track
    // asks for a card number.
    const Case cases[] = {
        {"<CmdStatus>Error</CmdStatus><TextResponse>Timeout</TextResponse><ResponseOrigin>Client"
         "</ResponseOrigin><DSIXReturnCode>003360</DSIXReturnCode>",
         "Card stripe not read, please swipe the card again.\r(Message Origin: Client) #003360"},
        {"<CmdStatus>Error</CmdStatus><TextResponse>Device busy</TextResponse><ResponseOrigin>Client"
         "</ResponseOrigin><DSIXReturnCode>000000</DSIXReturnCode>",
         "Device busy\r(Message Origin: Client)"},
        {"<CmdStatus>Success</CmdStatus><TextResponse>Read</TextResponse>", "Card number is required"},
    };
    for (const GiftProcessor road : {GiftProcessor::GiftLibrary, GiftProcessor::CardRequests}) {
        service.Settings.GiftProcessorKind = road;
        service.SetProcessor(Processor::First);
        for (const Case& c : cases) {
            const qsizetype sentBefore = controls.requests().size();
            CardTransaction t = gift(CardAction::GiftSale, "");
            controls.queueReply(QString::fromLatin1(c.read));
            service.ProcessCardTransaction(t);
            EXPECT_FALSE(t.ResponseGood) << c.message;
            EXPECT_EQ(t.ResponseMessage, QString::fromLatin1(c.message));
            // Each failed read adds exactly one request, so the gift request itself is never sent.
            EXPECT_EQ(controls.requests().size(), sentBefore + 1) << "only the read is sent";
        }
    }

    // Controls marked missing make a library sale that needs a card read fail before any read is
    // made.
    RecordingPaymentControls absent;
    absent.missing = true;
    CardServices withoutControls{absent};
    withoutControls.Settings.GiftProcessorKind = GiftProcessor::GiftLibrary;
    CardTransaction t = gift(CardAction::GiftSale, "");
    withoutControls.ProcessCardTransaction(t);
    EXPECT_FALSE(t.ResponseGood);
    EXPECT_EQ(t.ResponseMessage, QStringLiteral("Cannot initialize Card ActiveX. "));
}
