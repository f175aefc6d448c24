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
        service.Settings.RecordFolder = records.path();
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
    service.Settings.GiftProcessorKind = GiftProcessor::None;
    CardTransaction none = gift(CardAction::GiftSale);
    service.ProcessCardTransaction(none);
    EXPECT_TRUE(actionLines(controls.requests().last()).isEmpty());
}

TEST_F(GiftCardsTest, TheGiftLibraryRoad) {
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
    EXPECT_TRUE(controls.requests().isEmpty()); // nothing went to the payment controls

    struct Case {
        CardAction action;
        const char* card;
        const char* merchant;
        bool good;
        const char* message;
    };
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

    service.Settings.GiftLibraryName = QStringLiteral("NoSuchGiftLibrary");
    CardTransaction missing = gift(CardAction::GiftBalance);
    service.ProcessCardTransaction(missing);
    EXPECT_FALSE(missing.ResponseGood);
    EXPECT_EQ(missing.ResponseMessage, QStringLiteral("GiftCardXE2.dll is not found"));
}
