/*
 * Checks rules of CardTransaction and its helpers that need no device or server. These cover
 * transaction names for each token type, action descriptions and types, the address and CVV
 * results, the record helpers, the text routines used for requests and files, masking of secrets,
 * the known processor list, and Money parsing, formatting and range checks. Each test calls the
 * functions directly against a table of cases.
 */
#include "cards/CardProcessors.h"
#include "cards/CardText.h"
#include "cards/CardTransaction.h"
#include "cards/Money.h"
#include "core/PhoneFormat.h"
#include "support/QtPrinters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace cards;

// The token is "REC1" or empty. A token under TokenType::None changes nothing. Processor tokens
// add "ByRecordNo" to Adjust and Sale but not to AuthOnly. Card-server tokens name only VoidSale
// and Adjust that way. BarTabStart is sent as "PreAuth", GiftSale as "NoNSFSale", and None has no
// name.
TEST(CardActions, NamesFollowTheTokenRuleOfEachTokenType) {
    struct Case {
        CardAction action;
        TokenType tokenType;
        bool token;
        const char* name;
    };
    const Case cases[] = {
        {CardAction::GratuityAdjust, TokenType::None, true, "Adjust"},
        {CardAction::GratuityAdjust, TokenType::Processor, false, "Adjust"},
        {CardAction::GratuityAdjust, TokenType::Processor, true, "AdjustByRecordNo"},
        {CardAction::BarTabStart, TokenType::Processor, true, "PreAuth"},
        {CardAction::Sale, TokenType::Processor, true, "SaleByRecordNo"},
        // Card-server tokens name only void sales and tip adjustments.
        {CardAction::Sale, TokenType::CardServer, true, "Sale"},
        {CardAction::VoidSale, TokenType::CardServer, true, "VoidSaleByRecordNo"},
        {CardAction::GratuityAdjust, TokenType::CardServer, true, "AdjustByRecordNo"},
        {CardAction::AuthOnly, TokenType::Processor, true, "AuthOnly"},
        {CardAction::GiftSale, TokenType::Processor, true, "NoNSFSale"},
        {CardAction::GetPrepaidStripe, TokenType::None, false, "GetPrePaidStripe"},
        {CardAction::None, TokenType::Processor, true, ""},
    };
    for (const Case& c : cases) {
        CardTransaction t;
        t.ActionCode = c.action;
        t.Token = c.token ? QStringLiteral("REC1") : QString();
        EXPECT_EQ(t.ActionCodeName(c.tokenType), QString::fromLatin1(c.name))
            << static_cast<int>(c.action) << " token type " << static_cast<int>(c.tokenType);
    }
}

// CardAction::None has an empty description and type. BatchSettle is described as "Batch Close",
// and the stripe read counts as PrePaid.
TEST(CardActions, DescriptionsAndTransactionTypes) {
    struct Case {
        CardAction action;
        const char* description;
        const char* type;
    };
    for (const Case& c : {Case{CardAction::None, "", ""}, Case{CardAction::Sale, "Credit Sale", "Credit"},
                          Case{CardAction::PurchaseAdjust, "Credit Purchase Adjust", "Credit"},
                          Case{CardAction::BarTabEnd, "Bar Tab End", "Credit"},
                          Case{CardAction::BatchSettle, "Batch Close", "Batch"},
                          Case{CardAction::GiftVoidSale, "Gift Card Void Sale", "PrePaid"},
                          Case{CardAction::GetPrepaidStripe, "Get Prepaid Stripe", "PrePaid"},
                          Case{CardAction::GetSignature, "Get Signature", "Other"}}) {
        EXPECT_EQ(actionCodeDescription(c.action), QString::fromLatin1(c.description));
        EXPECT_EQ(transactionType(c.action), QString::fromLatin1(c.type));
    }
}

// Known address codes get their text. "0" counts as good, while the unknown "Q" has no text and is
// not good. A two-letter code such as "YY" is its own text and good, and empty is good with no
// text. CVV follows the same pattern: "X" has no text and is not good, and "MM" echoes itself as
// good.
TEST(CardVerification, AddressAndCardResultsReadAndJudged) {
    struct Case {
        const char* avs;
        const char* text;
        bool good;
    };
    for (const Case& c : {Case{"Y", "Address and 5 digit ZIP code match", true},
                          Case{"M", "Street Address and postal code matches", true},
                          Case{"0", "No response sent", true}, Case{"YY", "YY", true}, Case{"Q", "", false},
                          Case{"N", "No match on address or ZIP code", false}, Case{"", "", true}}) {
        CardTransaction t;
        t.AVSResponse = QString::fromLatin1(c.avs);
        EXPECT_EQ(t.AVSResponseText(), QString::fromLatin1(c.text)) << c.avs;
        EXPECT_EQ(t.IsAVSResponseGood(), c.good) << c.avs;
    }
    struct CvvCase {
        const char* cvv;
        const char* text;
        bool good;
    };
    for (const CvvCase& c :
         {CvvCase{"M", "CVV2/CVC2/CID match", true}, CvvCase{"N", "CVV2/CVC2/CID mismatch", false},
          CvvCase{"", "", true}, CvvCase{"X", "", false}, CvvCase{"MM", "MM", true}}) {
        CardTransaction t;
        t.CVVResponse = QString::fromLatin1(c.cvv);
        EXPECT_EQ(t.CVVResponseText(), QString::fromLatin1(c.text)) << c.cvv;
        EXPECT_EQ(t.IsCVVResponseGood(), c.good) << c.cvv;
    }
}

TEST(CardTransactionRecord, CardNumbersExpiryAndClear) {
    CardTransaction t;
    // A masked number, a short one and an empty one all count as not having a card number; only
    // the plain sixteen digits do.
    for (const char* masked : {"4111XXXXXXXX1111", "41x1", ""}) {
        t.CardNumber = QString::fromLatin1(masked);
        EXPECT_FALSE(t.HaveCardNumber()) << masked;
    }
    t.CardNumber = QStringLiteral("4111111111111111");
    EXPECT_TRUE(t.HaveCardNumber());
    // The slash is dropped: "12/29" is stored as "1229".
    t.SetExpirationDate(QStringLiteral("12/29"));
    EXPECT_EQ(t.ExpirationDate(), QStringLiteral("1229"));
    t.SetCardSwiped(true);
    EXPECT_TRUE(t.CardPresent);
    EXPECT_EQ(t.ResetCount(), 2);

    t.PromptForGratuity = true;
    t.EMVResetCount = 5;
    t.Log << QStringLiteral("line");
    // Clear empties the card number and log and sets MIDType back to InStore. It keeps
    // PromptForGratuity and EMVResetCount as they were.
    t.Clear();
    EXPECT_TRUE(t.CardNumber.isEmpty());
    EXPECT_TRUE(t.Log.isEmpty());
    EXPECT_EQ(t.MIDType, MerchantType::InStore);
    EXPECT_TRUE(t.PromptForGratuity);
    EXPECT_EQ(t.EMVResetCount, 5);
}

// keepOnlyDigits keeps every digit in both cases shown, whatever the second argument. makeXmlSafe
// escapes an existing "&lt;" again, writes the backslash as "&#92;", and writes characters 160 and
// 255 as decimal references.
TEST(CardText, RoutinesOfTheRequests) {
    EXPECT_EQ(core::keepOnlyDigits(QStringLiteral("12a34"), 3), QStringLiteral("1234"));
    EXPECT_EQ(core::keepOnlyDigits(QStringLiteral("a1-2"), 0), QStringLiteral("12"));
    EXPECT_EQ(makeXmlSafe(QStringLiteral("a&b<c")), QStringLiteral("a&amp;b&lt;c"));
    EXPECT_EQ(makeXmlSafe(QStringLiteral("\"x\\y\" > &lt;")),
              QStringLiteral("&quot;x&#92;y&quot; &gt; &amp;lt;"));
    EXPECT_EQ(makeXmlSafe(QString(QChar(0x00A0)) + QChar(0x00FF)), QStringLiteral("&#160;&#255;"));

    struct Case {
        const char* text;
        const char* field;
        const char* rest;
    };
    // parseAsString returns the text up to the first tab and leaves the rest after it. With no
    // tab, the whole text is the field and the rest is empty.
    for (const Case& c : {Case{"ab\tcd", "ab", "cd"}, Case{"\tcd", "", "cd"}, Case{"abc", "abc", ""}}) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(parseAsString(text), QString::fromLatin1(c.field)) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.rest)) << c.text;
    }
    QString commas = QStringLiteral("a,b");
    EXPECT_EQ(parseAsString(commas, QStringLiteral(",")), QStringLiteral("a"));
}

// Every masked character becomes one 'X', so lengths stay the same. Sixteen AcctNo digits keep
// their last four, while eleven or four show none, in either tag case. A stripe-read flag masks
// the number whole. Protocol words such as Prompt and SecureDevice stay. A listed secret is masked
// wherever it appears, but an already masked number and "12" are not searched for.
TEST(CardText, SecretsMaskedForFiles) {
    struct Case {
        const char* name;
        const char* text;
        QStringList secrets;
        bool cardNumberWhole;
        const char* masked;
    };
    const Case cases[] = {
        {"a card number keeps its last four",
         "<AcctNo>4111111111111111</AcctNo>",
         {},
         false,
         "<AcctNo>XXXXXXXXXXXX1111</AcctNo>"},
        {"a short card number shows nothing",
         "<AcctNo>12345678901</AcctNo><acctno>1234</acctno>",
         {},
         false,
         "<AcctNo>XXXXXXXXXXX</AcctNo><acctno>XXXX</acctno>"},
        {"a number read from a stripe shows nothing",
         "<AcctNo>4111111111111111</AcctNo>",
         {},
         true,
         "<AcctNo>XXXXXXXXXXXXXXXX</AcctNo>"},
        {"tracks, tokens, the CVV and the address are masked whole",
         "<Track2>;4111111111111111=2912?</Track2><PrePaidTrack2>;4821?</PrePaidTrack2><RecordNo>REC1TOKEN"
         "</RecordNo><Token>T0K3N-UNKNOWN</Token><CVVData>739</CVVData><Address>Probe Street</Address>"
         "<Zip>90210</Zip><PINBlock>A1B2C3D4E5F60718</PINBlock>",
         {},
         false,
         "<Track2>XXXXXXXXXXXXXXXXXXXXXXX</Track2><PrePaidTrack2>XXXXXX</PrePaidTrack2><RecordNo>XXXXXXXXX"
         "</RecordNo><Token>XXXXXXXXXXXXX</Token><CVVData>XXX</CVVData><Address>XXXXXXXXXXXX</Address>"
         "<Zip>XXXXX</Zip><PINBlock>XXXXXXXXXXXXXXXX</PINBlock>"},
        {"words of the protocol stay",
         "<AcctNo>Prompt</AcctNo><AcctNo>SecureDevice</AcctNo><RecordNo>RecordNumberRequested</RecordNo>",
         {},
         false,
         "<AcctNo>Prompt</AcctNo><AcctNo>SecureDevice</AcctNo><RecordNo>RecordNumberRequested</RecordNo>"},
        {"a secret of exactly four digits anywhere is masked whole",
         "Log: PIN 4821 read",
         {"4821"},
         false,
         "Log: PIN XXXX read"},
        {"a secret inside a longer one leaves nothing of either",
         "x 1234567890123 y",
         {"4567", "1234567890123"},
         false,
         "x XXXXXXXXXXXXX y"},
        {"a masked number and a too short secret are not searched",
         "XXXXXXXXXXXX1111 at 12:05",
         {"XXXXXXXXXXXX1111", "12"},
         false,
         "XXXXXXXXXXXX1111 at 12:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maskSecrets(QString::fromLatin1(c.text), c.secrets, c.cardNumberWhole),
                  QString::fromLatin1(c.masked))
            << c.name;
}

// The list has exactly two processors. The lower-case name given here still finds the host
// processor. A name not in the list gives nullptr.
TEST(CardProcessors, FoundByTheNameTheServerReports) {
    const CardProcessorList known = CardProcessorList::known();
    ASSERT_EQ(known.Count(), 2);
    const CardProcessor* host = known.FindItemByName(QStringLiteral("host processor e2e"));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->ProcessorType, QStringLiteral("Host"));
    EXPECT_TRUE(host->AllowBarTabs);
    EXPECT_FALSE(known.FindItemByName(QStringLiteral("Terminal Processor"))->AllowBarTabs);
    EXPECT_EQ(known.FindItemByName(QStringLiteral("Visa")), nullptr);
}

// Money counts in ten-thousandths: "12.50" is 125000, and " 7.123456 " rounds to 71235. Commas,
// words, exponents, a lone point and non-ASCII digits are unreadable. So is anything past the
// qint64 range, including a fifth decimal that rounds past it. Leading zeros are accepted.
TEST(Money, ProtocolNumbersReadAndWrittenWithAPoint) {
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    struct Case {
        const char* text;
        std::optional<qint64> tenThousandths;
    };
    for (const Case& c :
         {Case{"12.50", 125000}, Case{"-3", -30000}, Case{".25", 2500}, Case{" 7.123456 ", 71235},
          Case{"12,50", std::nullopt}, Case{"", std::nullopt}, Case{"null", std::nullopt},
          Case{"1e3", std::nullopt}, Case{".", std::nullopt}, Case{"99999999999999999999", std::nullopt},
          // The ends of the stored range read; one step past them, or a fifth decimal rounding past them,
          // is unreadable, never wrapped.
          Case{"922337203685477.5807", kMax}, Case{"-922337203685477.5808", kMin},
          Case{"922337203685477.58074", kMax}, Case{"922337203685478", std::nullopt},
          Case{"922337203685477.5808", std::nullopt}, Case{"922337203685477.58075", std::nullopt},
          Case{"-922337203685477.5809", std::nullopt}, Case{"18446744073709551616", std::nullopt},
          Case{"00000000000000000000012", 120000},
          // Only ASCII digits: Arabic-Indic, fullwidth and other scripts' digits are not amounts.
          Case{"١٠٠", std::nullopt}, Case{"１０", std::nullopt}, Case{"1.٥", std::nullopt},
          Case{"٣.50", std::nullopt}, Case{"12३", std::nullopt}}) {
        const std::optional<Money> m = Money::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(m.has_value(), c.tenThousandths.has_value()) << c.text;
        if (m) {
            EXPECT_EQ(m->tenThousandths(), *c.tenThousandths) << c.text;
        }
    }
    EXPECT_EQ(Money::fromTenThousandths(125050).toText(), QStringLiteral("12.51")); // half away from zero
    EXPECT_EQ(Money::fromTenThousandths(-125050).toText(), QStringLiteral("-12.51"));
    // -0.004 rounds to zero cents and prints without a minus sign.
    EXPECT_EQ(Money::fromTenThousandths(-40).toText(), QStringLiteral("0.00"));
    EXPECT_EQ(Money().toText(), QStringLiteral("0.00"));
    EXPECT_EQ(Money::fromTenThousandths(kMax).toText(), QStringLiteral("922337203685477.58"));
    EXPECT_EQ(Money::fromTenThousandths(kMin).toText(), QStringLiteral("-922337203685477.58"));
}

// max + min is one step below zero. Subtracting min from zero throws, because the result would
// pass max. fromCents multiplies by 100 into ten-thousandths, so max/10 cents overflows and
// throws. fromDouble gives -20.1 as -2010 cents and throws on NaN, on ±1e300 and just past the top
// of the range.
TEST(Money, SumsBeyondTheRangeThrowInsteadOfWrapping) {
    const Money max = Money::fromTenThousandths(std::numeric_limits<qint64>::max());
    const Money min = Money::fromTenThousandths(std::numeric_limits<qint64>::min());
    const Money step = Money::fromTenThousandths(1);
    EXPECT_EQ(Money::fromCents(1999) + Money::fromCents(1), Money::fromCents(2000));
    EXPECT_EQ(max + min, Money() - step);
    EXPECT_EQ((max - step) + step, max);
    EXPECT_THROW(max + step, MoneyOutOfRange);
    EXPECT_THROW(min - step, MoneyOutOfRange);
    EXPECT_THROW(Money() - min, MoneyOutOfRange);
    EXPECT_THROW(min + min, MoneyOutOfRange);
    EXPECT_THROW(Money::fromCents(std::numeric_limits<qint64>::max() / 10), MoneyOutOfRange);
    EXPECT_EQ(Money::fromDouble(-20.1), Money::fromCents(-2010));
    for (double beyond : {1e300, -1e300, 922337203685477.6, std::nan("")})
        EXPECT_THROW(Money::fromDouble(beyond), MoneyOutOfRange) << beyond;
}
