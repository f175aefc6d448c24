/*
 * Tests the rules a number pad applies without a window. These are how long a value may grow in
 * each mode, how the value is shown with PINs starred, and how a typed or swiped card text becomes
 * a number with a flag saying whether it was a complete track.
 */
#include "touch/NumberpadRules.h"
#include "services/SignIn.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace touch;

// Limits traced from the rows: number mode takes keys up to 8 characters, the guest count up to 2,
// and sign-in and manager modes up to 31. A value at the limit refuses the next key.
TEST(NumberpadRules, KeysStopAtTheLimitOfTheMode) {
    struct Case {
        int length; // of the value before the key
        int mode;
        bool guest;
        bool accepted;
    };
    const Case cases[] = {
        {7, kNumberMode, false, true},   {8, kNumberMode, false, false},   {1, kNumberMode, true, true},
        {2, kNumberMode, true, false},   {30, kSignInMode, false, true},   {31, kSignInMode, false, false},
        {30, kManagerMode, false, true}, {31, kManagerMode, false, false},
    };
    // The value before the key is built from the case's length in '7' characters.
    for (const Case& c : cases)
        EXPECT_EQ(MayAddKey(QString(c.length, QLatin1Char('7')), c.mode, c.guest), c.accepted)
            << c.length << " characters, mode " << c.mode << (c.guest ? ", guests" : "");
}

TEST(NumberpadRules, DisplayHidesPins) {
    EXPECT_EQ(DisplayText(QStringLiteral("0042"), kNumberMode), QStringLiteral("0042"));
    EXPECT_EQ(DisplayText(QStringLiteral("1234"), kSignInMode), QStringLiteral("****"));
    // The display is capped at 30 stars even though 31 characters were entered.
    EXPECT_EQ(DisplayText(QString(31, QLatin1Char('1')), kManagerMode), QString(30, QLatin1Char('*')));
    // The fingerprint sign-in token is replaced by a status text rather than starred.
    EXPECT_EQ(DisplayText(services::kFingerprintSignInToken, kSignInMode),
              QStringLiteral("Checking Fingerprint"));
    EXPECT_EQ(DisplayText(QString(), kManagerMode), QString());
}

// A text starting with ';' and ending with '?' counts as a scanned track. Without the closing '?'
// the digits are still taken but Scanned is false. Letters are dropped from plain text, while a
// text starting with '~' is kept whole.
TEST(NumberpadRules, CardTextBecomesTheValue) {
    struct Case {
        QString text;
        QString number;
        bool scanned;
    };
    const QString fortyDigits = QString(40, QLatin1Char('9'));
    const Case cases[] = {
        {QStringLiteral(";1234=5678?"), QStringLiteral("12345678"), true},
        {QStringLiteral(";1234=5678"), QStringLiteral("12345678"), false},
        {QStringLiteral("?4321"), QStringLiteral("4321"), false}, // a "?" at the start ends no track
        {QStringLiteral("12a34"), QStringLiteral("1234"), false},
        {QStringLiteral("~AB12"), QStringLiteral("~AB12"), false},
        // A track is cut before its digits are taken, a plain text after.
        {QLatin1Char(';') + fortyDigits + QLatin1Char('?'), QString(29, QLatin1Char('9')), true},
        {fortyDigits, QString(30, QLatin1Char('9')), false},
    };
    for (const Case& c : cases) {
        const std::optional<CardNumber> card = ReadCardNumber(c.text);
        ASSERT_TRUE(card) << c.text.toStdString();
        EXPECT_EQ(card->Number, c.number) << c.text.toStdString();
        EXPECT_EQ(card->Scanned, c.scanned) << c.text.toStdString();
    }
    // Empty text yields no card at all, unlike every non-empty row above.
    EXPECT_FALSE(ReadCardNumber(QString()));
}
