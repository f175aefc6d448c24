/*
 * Tests the code pad, covering its value model, its keyboard filter and the modal pad over a bound
 * field. CodePadValue holds what was typed, either as a phone number that is laid out for display
 * or as a plain number with a length limit. TakeOnlyWhatTheCodePadTakes makes a QLineEdit take
 * from a physical keyboard only what the pad would take. CodePad::Execute opens the pad over a
 * PadField, and ModalScript steps drive it once it shows. Phone layout depends on global locale
 * formats and the default area code, so the fixture sets both before every test.
 */
#include "touch/CodePad.h"
#include "services/LocaleFormats.h"
#include "services/PhoneFields.h"
#include "support/ModalScript.h"
#include "touch/CodePadLimit.h"
#include "touch/PadField.h"
#include "touch/TouchKey.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace touch;

namespace {

class CodePadValueTest : public ::testing::Test {
protected:
    // These settings are global and other tests change them, so each test starts from US formats
    // and area code 555; layouts such as "(555) 123-4567" depend on both.
    void SetUp() override {
        services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
        services::gsDefaultAreaCode = QStringLiteral("555");
    }
};

TEST_F(CodePadValueTest, PhoneNumbersGrowToTheLongLengthAndAreLaidOut) {
    // The true argument makes this a phone value, and its length is MyPhoneLenLong; the checks
    // below show the value stops at ten digits.
    CodePadValue phone(true, services::MyPhoneLenLong);
    for (const QChar d : QStringLiteral("5551234567"))
        EXPECT_TRUE(phone.AddADigit(QString(d)));
    EXPECT_EQ(phone.Shown(), QStringLiteral("(555) 123-4567"));
    // At the long length AddADigit returns false and leaves Value unchanged.
    EXPECT_FALSE(phone.AddADigit(QStringLiteral("8"))); // the eleventh digit
    EXPECT_EQ(phone.Value(), QStringLiteral("5551234567"));

    // Seven digits take the area code; an eighth, which the layout would drop, leaves the digits as typed.
    phone.SetValue(QStringLiteral("5551234"));
    // Seven digits are shown with the default area code from SetUp in front, so "5551234" appears
    // as "(555) 555-1234".
    EXPECT_EQ(phone.Shown(), QStringLiteral("(555) 555-1234"));
    EXPECT_TRUE(phone.AddADigit(QStringLiteral("5")));
    EXPECT_EQ(phone.Shown(), QStringLiteral("55512345"));

    // A text holding letters keeps them and is shown unchanged.
    phone.SetValue(AlphaNumOnly(QStringLiteral("Ask for Bob!")));
    EXPECT_EQ(phone.Value(), QStringLiteral("AskforBob"));
    EXPECT_EQ(phone.Shown(), QStringLiteral("AskforBob"));
}

TEST_F(CodePadValueTest, OtherNumbersTakeThreeKeysAndDoubleZeroCanPassTheLimitByOne) {
    struct Case {
        const char* start;
        const char* key;
        const char* result;
        bool added;
    };
    // Each row gives the start value, the key, the value expected afterwards and what AddADigit
    // should return, with a limit of 3 digits. For example, "12" plus "00" gives "1200", one digit
    // past the limit, but "123" plus "00" is refused because the value is already full.
    const Case cases[] = {
        {"12", "3", "123", true},   {"123", "4", "123", false},  {"1", "00", "100", true},
        {"12", "00", "1200", true}, {"123", "00", "123", false},
    };
    for (const Case& c : cases) {
        CodePadValue size(false, 3);
        size.SetValue(QString::fromLatin1(c.start));
        EXPECT_EQ(size.AddADigit(QString::fromLatin1(c.key)), c.added) << c.start << " + " << c.key;
        EXPECT_EQ(size.Value(), QString::fromLatin1(c.result)) << c.start << " + " << c.key;
    }
    CodePadValue size(false, 3);
    size.SetValue(QStringLiteral("4"));
    // Backspace removes the last digit, and on an empty value it is a no-op.
    size.Backspace();
    EXPECT_EQ(size.Value(), QString());
    size.Backspace();
    EXPECT_EQ(size.Value(), QString());
}

// Keys of a physical keyboard give a field what its pad would: a number laid out as each locale lays it out
// arrives whole, key by key; letters, a mark out of place and digits past the pad's length do not.
TEST_F(CodePadValueTest, AFieldTakesFromTheKeyboardOnlyWhatItsPadTakes) {
    struct Case {
        QLocale::Territory territory;
        const char* areaCode;
        const char* digits;
    };
    // Each row is a territory and its phone layout, with and without an area code, including
    // numbers of different lengths in the same territory.
    const Case cases[] = {
        {QLocale::UnitedStates, "555", "2125550123"}, {QLocale::UnitedStates, "", "5550123"},
        {QLocale::UnitedKingdom, "", "01632960123"},  {QLocale::Australia, "", "0255501234"},
        {QLocale::Australia, "", "55501234"},         {QLocale::Ireland, "", "0155501234"},
        {QLocale::Ireland, "", "015550123"},
    };
    for (const Case& c : cases) {
        services::SetMyInternationalFormats(QLocale(QLocale::English, c.territory));
        services::gsDefaultAreaCode = QString::fromLatin1(c.areaCode);
        // The expected text comes from FormatPhone under the same locale, so the filter is checked
        // against each locale's own layout rather than against fixed strings.
        const QString laidOut = services::FormatPhone(QString::fromLatin1(c.digits));
        QLineEdit phone;
        TakeOnlyWhatTheCodePadTakes(&phone, true);
        // The word "call", the spaces around it and the trailing "x(" must all be dropped, while
        // the marks of the layout itself are kept.
        QTest::keyClicks(&phone, QStringLiteral(" call ") + laidOut + QStringLiteral("x("));
        EXPECT_EQ(phone.text(), laidOut) << c.digits;
    }
    services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
    QLineEdit phone;
    TakeOnlyWhatTheCodePadTakes(&phone, true);
    // Twelve digits are typed, and under US formats only the first ten are kept.
    QTest::keyClicks(&phone, QStringLiteral("212555012345"));
    EXPECT_EQ(phone.text(), QStringLiteral("2125550123"));

    QLineEdit size;
    TakeOnlyWhatTheCodePadTakes(&size, false);
    // A plain-number field drops the minus sign, the letter and the space; the fourth digit is
    // past this pad's length and is refused.
    QTest::keyClicks(&size, QStringLiteral("-1a2 34"));
    EXPECT_EQ(size.text(), QStringLiteral("123"));
}

TEST_F(CodePadValueTest, ThePadOpensOnTheDigitsOfAStoredPhoneAndCancelPutsTheStoredTextBack) {
    QWidget form;
    auto* edit = new QLineEdit(QStringLiteral("(555) 123-4567"), &form);
    QString stored;
    // The callback gets the text that the field stores, and recording it lets the test check what
    // Cancel and OK commit.
    PadField* field = PadField::Bind(edit, [&stored](const QString& t) { stored = t; });
    form.show();

    testsupport::ModalScript script;
    script.then<CodePad>([&](CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Phone Number"));
        // The pad opens on the digits only, without the layout marks of the stored text.
        EXPECT_EQ(pad->Value(), QStringLiteral("5551234567"));
        EXPECT_TRUE(field->PadOpen());
        // Keys of the physical keyboard: Delete clears, digits add, Backspace removes, Escape cancels.
        QTest::keyClick(pad, Qt::Key_Delete);
        QTest::keyClicks(pad, QStringLiteral("4169"));
        QTest::keyClick(pad, Qt::Key_Backspace);
        EXPECT_EQ(pad->Value(), QStringLiteral("416"));
        // While the pad is open the edit already shows the typed value laid out, so Cancel has to
        // put the old text back.
        EXPECT_EQ(edit->text(), services::FormatPhone(QStringLiteral("416")));
        QTest::keyClick(pad, Qt::Key_Escape);
    });
    CodePad::Execute(&form, field, QStringLiteral("Enter Phone Number"), true);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr); // Execute returns before the pad shows
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(script.stepsLeft(), 0);
    // After Escape, both the visible text and the stored text are the original laid-out number.
    EXPECT_EQ(edit->text(), QStringLiteral("(555) 123-4567"));
    EXPECT_EQ(stored, QStringLiteral("(555) 123-4567"));
    EXPECT_FALSE(field->PadOpen());

    // Enter acts as OK.
    script.then<CodePad>([](CodePad* pad) {
        // An empty caption gives this default title.
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Number")); // no caption given
        QTest::keyClick(pad, Qt::Key_Delete);
        QTest::keyClicks(pad, QStringLiteral("2125550100"));
        QTest::keyClick(pad, Qt::Key_Return);
    });
    CodePad::Execute(&form, field, QString(), true);
    ASSERT_TRUE(script.finish());
    // The ten digits typed come back laid out before they are stored.
    EXPECT_EQ(stored, QStringLiteral("(212) 555-0100"));
}

} // namespace
