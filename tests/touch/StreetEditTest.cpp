/*
 * Tests StreetEdit's completion against a Streets table filled in SetUp. Given text of the form
 * "number prefix", the edit looks up a street whose house-number range holds the number,
 * optionally within a postal code. It then appends the rest of the street name as selected text
 * and sets FoundStreet. The tests cover direct PerformFindStreet calls, typing into the shown
 * edit, and completion through the touch keyboard, which happens only when the "Street Database
 * Use" option is 1.
 */
#include "touch/StreetEdit.h"
#include "data/AddressDirectory.h"
#include "data/ProgramOptions.h"
#include "db/RowWriter.h"
#include "services/WorkstationSettings.h"
#include "support/DbFixture.h"
#include "support/ModalScript.h"
#include "support/StationData.h"
#include "touch/GlossyButton.h"
#include "touch/PadField.h"
#include "touch/TouchKey.h"
#include "touch/TouchKeyboard.h"

#include <QTest>

using namespace touch;

class StreetEditTest : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // Four of the five streets start with "MA" and differ in house-number range or postal
        // code, so the number and postal code decide which one completes.
        const struct {
            const char* street;
            const char* postalCode;
            int from;
            int to;
        } streets[] = {
            {"MAPLE AVE", "10001", 1, 50}, {"MAIN ST", "10001", 1, 100},   {"MARKET ST", "10001", 200, 300},
            {"MASON RD", "10002", 1, 30},  {"O'NEIL AVE", "10001", 1, 20},
        };
        for (const auto& s : streets)
            db::insertRow(conn(), QStringLiteral("Streets"),
                          {{QStringLiteral("Street"), QString::fromLatin1(s.street)},
                           {QStringLiteral("Postal Code"), QString::fromLatin1(s.postalCode)},
                           {QStringLiteral("Start House Number"), s.from},
                           {QStringLiteral("End House Number"), s.to}});
        // The lookup builds a directory on this test's connection for every query, so it sees the
        // rows inserted above.
        edit.SetLookupQuery([this](const QString& street, const QString& postalCode, int number) {
            return data::AddressDirectory(conn()).streetFor(street, postalCode, number);
        });
        edit.SetDoStreetLookup(true);
        edit.SetShowMatchText(true);
    }

    StreetEdit edit;
};

TEST_P(StreetEditTest, CompletesTheStreetWhoseNumbersHoldTheHouseNumber) {
    struct Case {
        const char* typed;
        const char* postalCode;
        bool foundBefore;
        const char* text;     // afterwards
        const char* selected; // the completed tail
        bool found;
    };
    // With postal code 10002 only MASON RD qualifies. "250" fits only MARKET ST (200 to 300), and
    // lower-case "map" still completes to MAPLE AVE. Failing lookups leave the text and clear the
    // flag. Text with no blank after the number, or with a leading blank, is never looked up, so
    // the flag stays as it was.
    const Case cases[] = {
        {"12 MA", "", false, "12 MAIN ST", "IN ST", true},
        {"12 map", "", false, "12 MAPLE AVE", "LE AVE", true},
        {"250 ma", "", false, "250 MARKET ST", "RKET ST", true},
        {"12 MA", "10002", false, "12 MASON RD", "SON RD", true},
        {"5 O'NE", "", false, "5 O'NEIL AVE", "IL AVE", true},
        {"120 MA", "", true, "120 MA", "", false},                 // outside every range
        {"12345678901 MA", "", true, "12345678901 MA", "", false}, // no house number that long
        {"12 M_", "", true, "12 M_", "", false},                   // "_" is only itself
        {"12 ", "", true, "12 ", "", false},                       // no street
        {"AB MA", "", true, "AB MA", "", false},                   // no number
        {"12MA", "", true, "12MA", "", true},                      // no blank: no lookup at all
        {" 12 MA", "", true, " 12 MA", "", true},
    };
    for (const Case& c : cases) {
        edit.setText(QString::fromLatin1(c.typed));
        // Setting the flag before every lookup makes the failing cases prove it is cleared and the
        // no-lookup cases prove it is left alone.
        edit.SetFoundStreet(c.foundBefore);
        edit.PerformFindStreet(QString::fromLatin1(c.postalCode));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.text)) << c.typed;
        // Only the completed tail is selected, so the next typed character replaces it.
        EXPECT_EQ(edit.selectedText(), QString::fromLatin1(c.selected)) << c.typed;
        EXPECT_EQ(edit.FoundStreet(), c.found) << c.typed;
    }

    // Without the match text only the flag tells.
    edit.SetShowMatchText(false);
    edit.setText(QStringLiteral("12 MA"));
    // An empty postal code searches every postal code, as in the first case above.
    edit.PerformFindStreet(QString());
    EXPECT_TRUE(edit.FoundStreet());
    EXPECT_EQ(edit.text(), QStringLiteral("12 MA"));
}

TEST_P(StreetEditTest, TypingCompletesAndDeletingNeverCompletesAgain) {
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("12 ma"));
    // Polled rather than checked at once, giving the completion time to appear after the key
    // events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit.text() == QStringLiteral("12 MAIN ST"); }));
    EXPECT_EQ(edit.selectedText(), QStringLiteral("IN ST"));

    // Backspace removes the selected tail. The wait then shows that no new completion replaces "12
    // MA".
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::qWait(50);
    EXPECT_EQ(edit.text(), QStringLiteral("12 MA"));

    // Off (as every screen of the station has it): a plain edit.
    edit.SetDoStreetLookup(false);
    QTest::keyClicks(&edit, QStringLiteral("p"));
    QTest::qWait(50);
    // With lookup off, the lower-case "p" is kept as typed and nothing is appended.
    EXPECT_EQ(edit.text(), QStringLiteral("12 MAp"));
}

TEST_P(StreetEditTest, TheKeyboardCompletesOnlyWhenTheRestaurantUsesItsStreetDirectory) {
    testsupport::StationData station(openAnother());
    // Starts from default workstation settings with the touch keyboard on, so Execute really opens
    // the keyboard.
    services::WorkstationSettings = services::WorkstationRecord();
    services::WorkstationSettings.ShowKeyboard = true;
    QWidget form;
    auto* field = new StreetEdit(&form);
    PadField* binding = PadField::Bind(field);
    form.show();

    // Clicks each character key whose caption equals the upper-cased character. Only btnCharacters
    // is searched, so the blank goes through btnSpace instead.
    auto typeOn = [](TouchKeyboard* keyboard, const QString& keys) {
        for (const QChar c : keys)
            for (TouchKey* key : keyboard->btnCharacters)
                if (key->Caption() == QString(c).toUpper())
                    QTest::mouseClick(key, Qt::LeftButton);
    };
    // With the option at 0, the keyboard's own capitals give "12 Ma" and no street is found. With
    // 1, the text completes to "12 MAIN ST" and the flag is set.
    for (const int use : {0, 1}) {
        data::options::setInteger(conn(), QStringLiteral("Street Database Use"), use);
        field->clear();
        field->SetFoundStreet(false);
        testsupport::ModalScript script;
        script.then<TouchKeyboard>([&](TouchKeyboard* keyboard) {
            typeOn(keyboard, QStringLiteral("12"));
            QTest::mouseClick(keyboard->btnSpace, Qt::LeftButton);
            typeOn(keyboard, QStringLiteral("MA"));
            // A short pause lets the completion arrive before OK closes the keyboard.
            QTest::qWait(50);
            QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
        });
        TouchKeyboard::Execute(&form, binding, QStringLiteral("Enter Street"), 30, false, false);
        // Fails if the scripted keyboard step never ran.
        ASSERT_TRUE(script.finish());
        EXPECT_EQ(field->text(), use ? QStringLiteral("12 MAIN ST") : QStringLiteral("12 Ma")) << use;
        EXPECT_EQ(field->FoundStreet(), use == 1) << use;
    }
}

OVT_INSTANTIATE_ENGINES(StreetEditTest);
