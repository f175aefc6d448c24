/*
 * Drives the real Numberpad dialog through pad taps, physical keyboard input, a fake payment card
 * reader and a fake fingerprint reader. The tests check who ends up signed in, what the display
 * shows and when the pad stays open. NumberpadTest opens a pad with SetUp and show as Execute
 * would, and is instantiated per database engine. NumberpadFingerprintTest adds two enrolled
 * fingers and installs the fake fingerprint reader for each test. Readers are installed globally
 * and reset with nullptr before the test ends, so no later pad sees a fake that has gone out of
 * scope.
 */
#include "touch/Numberpad.h"
#include "db/Query.h"
#include "services/Permissions.h"
#include "services/SignIn.h"
#include "support/DialogRecorder.h"
#include "support/ModalScript.h"
#include "support/PhysicalKeys.h"
#include "support/QtPrinters.h"
#include "support/Snapshots.h"
#include "support/StaffFixture.h"
#include "support/TableAway.h"
#include "touch/EmployeeCardReader.h"
#include "touch/FakeFingerprintReader.h"
#include "touch/FingerprintReader.h"
#include "touch/GlossyButton.h"
#include "touch/NumberpadRules.h"
#include "touch/TouchKey.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <stdexcept>

using namespace touch;

namespace {

// A payment device whose next read the test decides.
class FakeCardReader : public EmployeeCardReader {
public:
    void LoadCCWorkstationSettings() override {}
    bool UseCardReaderForEmployeeCards() const override { return useForEmployees; }
    void SetPINMode(int mode) override { pinMode = mode; }
    // A failing reader throws, and an empty queue returns false so the pad shows ResponseMessage.
    // Otherwise both the value and the scan code become the queued card. nextCard is not consumed,
    // so every later scan returns it again.
    bool ScanEmployeeCard(bool) override {
        if (failing)
            throw std::runtime_error("The card service failed.");
        if (nextCard.isEmpty())
            return false;
        scanCode = value = nextCard;
        return true;
    }
    QString Value() const override { return value; }
    QString ScanCode() const override { return scanCode; }
    void SetScanCode(const QString& code) override { scanCode = code; }
    QString ResponseMessage() const override { return QStringLiteral("Card stripe not read."); }

    // Read by the pad through UseCardReaderForEmployeeCards; SwipedTrackSignsInAtItsEnd sets it
    // false to act as a reader that types into the focused edit.
    bool useForEmployees = true;
    bool failing = false;
    // Stays -1 until the pad calls SetPINMode, so a test can see that opening a pad passed its
    // mode on.
    int pinMode = -1;
    QString nextCard;
    QString value;
    QString scanCode;
};

// A real mouse click runs the key's click handling as a touch would, unlike calling a handler
// directly.
void tap(TouchKey* key) {
    QTest::mouseClick(key, Qt::LeftButton);
}

// Each character must be a digit 0 to 9, since its digitValue indexes btnDigits.
void tapDigits(Numberpad& pad, const QString& digits) {
    for (const QChar d : digits)
        tap(pad.btnDigits[d.digitValue()]);
}

} // namespace

class NumberpadTest : public testsupport::StaffTest {
protected:
    // An open pad in a PIN mode, as Execute shows it.
    void open(Numberpad& pad, int mode, bool allowCard = true) {
        // SetUp returns false when the pad cannot open, for example with no staff at all; the pad
        // must then not be shown.
        ASSERT_TRUE(pad.SetUp(0, QStringLiteral("Enter PIN"), mode, allowCard));
        pad.show();
    }
};

TEST_P(NumberpadTest, SignsInByPinAndStaysOpenUntilSomebodyIs) {
    // A user is signed in first so the test can see that opening the sign-in pad signs them out.
    ASSERT_TRUE(dm->LoginUser(QString(), QStringLiteral("1234"), true, false));
    Numberpad pad;
    open(pad, kSignInMode);
    // Opening the sign-in signs the previous user out.
    EXPECT_EQ(dm->UserGroup(), services::kSignedOutGroup);
    // In sign-in mode Cancel is hidden, so no one can leave without signing in.
    EXPECT_TRUE(pad.btnCancel->isHidden());

    // Neither OK on nothing, nor Cancel, Escape or the window can close it.
    pad.btnOKClick();
    pad.btnCancelClick();
    QTest::keyClick(pad.edCardNumber, Qt::Key_Escape);
    pad.close();
    EXPECT_TRUE(pad.isVisible());
    EXPECT_TRUE(bigMessages.texts.isEmpty());

    // An unknown PIN (typed after a card number), then a former employee's.
    pad.edCardNumber->setText(QStringLiteral("7"));
    for (const char* refused : {"9999", "3333"}) {
        tapDigits(pad, QString::fromLatin1(refused));
        pad.btnOKClick();
        EXPECT_TRUE(pad.isVisible()) << refused;
        // Each refused PIN shows "Access Denied" as an error box.
        EXPECT_EQ(bigMessages.texts.takeLast(), QStringLiteral("Access Denied"));
        EXPECT_EQ(bigMessages.kinds.back(), ui::bmError);
        EXPECT_TRUE(pad.Value().isEmpty());
        EXPECT_TRUE(pad.edCardNumber->text().isEmpty());
    }

    tapDigits(pad, QStringLiteral("1111"));
    // The display shows one star per digit, never the PIN itself.
    EXPECT_EQ(pad.labDisplay->text(), QStringLiteral("****"));
    pad.btnOKClick();
    EXPECT_FALSE(pad.isVisible());
    EXPECT_TRUE(pad.OKPressed());
    // PIN 1111 belongs to user 200, Bob Host; 1234 is user 100 and 3333 is refused as a former
    // employee.
    EXPECT_EQ(dm->UserID(), QStringLiteral("200"));
    EXPECT_EQ(dm->UserName(), QStringLiteral("Bob Host"));
}

// The keyboard goes on signing in after "Access Denied" was answered with Enter, as no window manager
// gives the keys back to the pad.
TEST_P(NumberpadTest, AfterAWrongPinTheNextOneTypedOnTheKeyboardSignsIn) {
    using testsupport::PressOnKeyboard;
    using testsupport::TypeOnKeyboard;
    // Installing an empty handler returns the fixture's recording handler and lets the real
    // message box appear. The scope guard puts the recorder back when the test leaves, even after
    // a failed ASSERT.
    const ui::BigMessageHandler recorder = ui::SetBigMessageHandler({}); // the real box
    const auto recording = qScopeGuard([&recorder] { ui::SetBigMessageHandler(recorder); });
    Numberpad pad;
    open(pad, kSignInMode);
    pad.activateWindow();
    ASSERT_TRUE(testsupport::WaitUntilActive(&pad));
    testsupport::ModalScript script;
    // The script answers the real box with Enter once it runs modally.
    script.then<ui::BigMessageDialog>([](ui::BigMessageDialog* box) {
        EXPECT_EQ(box->labMessage->text(), QStringLiteral("Access Denied"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    TypeOnKeyboard(QStringLiteral("9999"));
    PressOnKeyboard(Qt::Key_Return);
    // finish waits until the scripted step has run, so the box has been dismissed before the pad
    // is checked.
    ASSERT_TRUE(script.finish());
    ASSERT_TRUE(pad.isVisible());

    // The pad must be active again before typing, or the keys would go to another window.
    EXPECT_TRUE(testsupport::WaitUntilActive(&pad));
    TypeOnKeyboard(QStringLiteral("1234"));
    PressOnKeyboard(Qt::Key_Return);
    EXPECT_FALSE(pad.isVisible());
    EXPECT_EQ(dm->UserID(), QStringLiteral("100"));
}

TEST_P(NumberpadTest, SwipedTrackSignsInAtItsEnd) {
    FakeCardReader reader;
    reader.useForEmployees = false; // a keyboard-wedge reader: it types into the focused card-number edit
    SetEmployeeCardReader(&reader);
    Numberpad pad;
    open(pad, kSignInMode);
    // Opening the pad passed its sign-in mode on to the reader.
    EXPECT_EQ(reader.pinMode, kSignInMode);
    // The focus must be in the card-number edit, since that is where the reader's text arrives.
    EXPECT_EQ(pad.focusWidget(), pad.edCardNumber);

    QTest::keyClicks(pad.edCardNumber, QStringLiteral(";1234=5678"));
    // The reader's Enter right after the start of a track does not press OK.
    QTest::keyClick(pad.edCardNumber, Qt::Key_Return);
    EXPECT_TRUE(pad.isVisible());
    // By the time of Enter the pad has stored the track without its leading ';' as the reader's
    // scan code.
    EXPECT_EQ(reader.scanCode, QStringLiteral("1234=5678"));
    // The closing '?' completes the track and signs in card user 400 with no further key.
    QTest::keyClicks(pad.edCardNumber, QStringLiteral("?"));
    EXPECT_FALSE(pad.isVisible());
    EXPECT_EQ(dm->UserID(), QStringLiteral("400"));
    // The global reader is cleared before the local fake goes out of scope.
    SetEmployeeCardReader(nullptr);

    // Typed on the keyboard, a PIN is entered with Enter.
    Numberpad typed;
    open(typed, kSignInMode);
    QTest::keyClicks(typed.edCardNumber, QStringLiteral("1111"));
    // Keyboard typing sets the value just as taps do.
    EXPECT_EQ(typed.Value(), QStringLiteral("1111"));
    QTest::keyClick(typed.edCardNumber, Qt::Key_Return);
    EXPECT_FALSE(typed.isVisible());
    EXPECT_EQ(dm->UserID(), QStringLiteral("200"));
}

// The keyboard types into the card-number edit, whose changes also set the value: what the keys, Delete and
// Backspace did to the value must hold there too, or a right PIN arrives with older digits in front of it.
TEST_P(NumberpadTest, KeysAndKeyboardMixedGiveTheValueTheyShow) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "the keys work alike on both engines; each digit costs the pad's 100 ms pause";
    struct Case {
        const char* steps; // "99" typed, "C" and "B" tapped, "[Del]" and "[Bksp]" pressed, "(11)" tapped
        const char* user;
    };
    // The last: a track swiped after stray digits is the card alone.
    const Case cases[] = {
        {"99C1111", "200"}, {"99[Del]1111", "200"},       {"1112B1", "200"},        {"1112[Bksp]1", "200"},
        {"(11)11", "200"},  {"12B(1)[Del]11(11)", "200"}, {"77;1234=5678?", "400"},
    };
    for (const Case& c : cases) {
        Numberpad pad;
        open(pad, kSignInMode);
        const QString steps = QString::fromLatin1(c.steps);
        bool tapping = false;
        // Bracketed names are skipped past by adding their length less one, because the loop adds
        // the last one. For example, "[Del]" is five characters, so i += 4.
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QChar s = steps[i];
            if (steps.mid(i).startsWith(QLatin1String("[Del]"))) {
                QTest::keyClick(pad.edCardNumber, Qt::Key_Delete);
                i += 4;
            } else if (steps.mid(i).startsWith(QLatin1String("[Bksp]"))) {
                QTest::keyClick(pad.edCardNumber, Qt::Key_Backspace);
                i += 5;
            } else if (s == u'(' || s == u')') {
                // '(' starts tapping pad keys and ')' goes back to typing on the keyboard.
                tapping = s == u'(';
            } else if (s == u'C') {
                tap(pad.btnClear);
            } else if (s == u'B') {
                tap(pad.btnBackspace);
            } else if (tapping) {
                tap(pad.btnDigits[s.digitValue()]);
            } else {
                QTest::keyClicks(pad.edCardNumber, QString(s));
            }
        }
        // A completed track has already closed the pad, so Enter is pressed only while it is still
        // open.
        if (pad.isVisible())
            QTest::keyClick(pad.edCardNumber, Qt::Key_Return);
        EXPECT_FALSE(pad.isVisible()) << c.steps;
        EXPECT_EQ(dm->UserID(), QString::fromLatin1(c.user)) << c.steps;
        EXPECT_TRUE(bigMessages.texts.isEmpty())
            << c.steps << ": " << bigMessages.texts.join(u'|').toStdString();
        // The fixture's message list carries over between cases, so it is cleared for the next
        // one.
        bigMessages.texts.clear();
    }
}

TEST_P(NumberpadTest, ManagerModeIdentifiesAManagerAndKeepsTheUser) {
    ASSERT_TRUE(dm->LoginUser(QString(), QStringLiteral("1111"), true, false));
    Numberpad pad;
    open(pad, kManagerMode);
    // An empty manager-mode display shows its prompt instead of stars.
    EXPECT_EQ(pad.labDisplay->text(), QStringLiteral("Manager PIN"));
    tapDigits(pad, QStringLiteral("1234"));
    pad.btnOKClick();
    EXPECT_FALSE(pad.isVisible());
    // Manager mode does not sign anyone in: user 200 stays, and manager 100 is kept only as an
    // override that ClearManagerOverride returns as "Name (ID)".
    EXPECT_EQ(dm->UserID(), QStringLiteral("200"));
    EXPECT_TRUE(dm->CanManagerOverride(services::operations::kLeaveProgram, QString()));
    EXPECT_EQ(dm->ClearManagerOverride(), QStringLiteral("Ann Admin (100)"));
}

TEST_P(NumberpadTest, EmptyStaffTableEndsTheSignIn) {
    // With no rows in Staff, Execute refuses to open and shows one error telling where to set
    // staff up.
    db::execute(conn(), QStringLiteral("DELETE FROM \"Staff\""));
    int value = 5;
    EXPECT_FALSE(Numberpad::Execute(nullptr, value, QStringLiteral("Enter PIN"), kSignInMode, true));
    EXPECT_EQ(bigMessages.texts,
              QStringList{QStringLiteral("Staff members need to be setup first using the Backhall program")});
    EXPECT_EQ(bigMessages.kinds, std::vector{ui::bmError});
}

TEST_P(NumberpadTest, EmployeeCardOnThePaymentDevice) {
    FakeCardReader reader;
    SetEmployeeCardReader(&reader);
    Numberpad withoutCard;
    open(withoutCard, kSignInMode, false);
    // The employee-card row adds 406 - 347 = 59 pixels below the title.
    EXPECT_EQ(withoutCard.height(), withoutCard.labTitle->height() + 347);
    EXPECT_TRUE(withoutCard.btnEmployeeCard->isHidden());

    Numberpad pad;
    open(pad, kSignInMode);
    EXPECT_EQ(pad.height(), pad.labTitle->height() + 406);
    EXPECT_FALSE(pad.btnEmployeeCard->isHidden());
    // The two digits typed before a failed card read are dropped: the value is empty afterwards.
    tapDigits(pad, QStringLiteral("12"));
    tap(pad.btnEmployeeCard);
    EXPECT_EQ(bigMessages.texts.takeLast(), QStringLiteral("Card stripe not read."));
    EXPECT_TRUE(pad.Value().isEmpty());
    EXPECT_TRUE(pad.isVisible());

    // A card service that fails ends the tap with its message, and the pad stays.
    reader.failing = true;
    {
        // The reader's exception does not escape the tap; its text is shown once as a dialog and
        // the pad stays open.
        testsupport::DialogRecorder dialogs;
        tap(pad.btnEmployeeCard);
        EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("The card service failed.")});
    }
    EXPECT_TRUE(pad.isVisible());
    reader.failing = false;

    // With a card queued, the tap signs in card user 400 directly, without OK.
    reader.nextCard = QStringLiteral("12345678");
    tap(pad.btnEmployeeCard);
    EXPECT_FALSE(pad.isVisible());
    EXPECT_EQ(dm->UserID(), QStringLiteral("400"));
    SetEmployeeCardReader(nullptr);
}

// The fake reader from the pad's first capture to the end of the test.
class NumberpadFingerprintTest : public NumberpadTest {
protected:
    // Fingers "bob" and "cal" are enrolled for users 200 and 300 before the reader is installed. A
    // skipped base SetUp leaves no connection to enroll into.
    void SetUp() override {
        NumberpadTest::SetUp();
        if (IsSkipped())
            return;
        testsupport::enroll(conn(), QStringLiteral("200"), "bob");
        testsupport::enroll(conn(), QStringLiteral("300"), "cal");
        SetFingerprintReader(&reader);
    }
    // The reader is removed before the base teardown, so no pad keeps the fake after the test.
    void TearDown() override {
        SetFingerprintReader(nullptr);
        NumberpadTest::TearDown();
    }

    // Counts audit rows whose description ends in the failed-attempt text.
    int failedAttempts() {
        return db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"Audit\" WHERE \"Description\" LIKE "
                                                 "'%Fingerprint login attempt failed.'"))
            .toInt();
    }

    testsupport::FakeFingerprintReader reader;
};

TEST_P(NumberpadFingerprintTest, APoorSampleThenAGoodOneSignsIn) {
    Numberpad pad;
    open(pad, kSignInMode);
    EXPECT_FALSE(pad.labFingerprintMessage->isHidden());
    EXPECT_EQ(pad.labFingerprintMessage->text(), QStringLiteral("Fingerprint Login is Active"));

    // A poor sample only changes the message, shown in red, and the pad keeps capturing.
    reader.Press("poor");
    EXPECT_EQ(pad.labFingerprintMessage->text(),
              QStringLiteral("Quality of the fingerprint sample was poor. Try again."));
    EXPECT_TRUE(pad.labFingerprintMessage->styleSheet().contains(QStringLiteral("red")));
    EXPECT_TRUE(pad.isVisible());
    testsupport::SaveSnapshot(pad.grab(), QStringLiteral("number_pad_poor_fingerprint"));

    reader.Press("bob");
    EXPECT_FALSE(pad.isVisible());
    EXPECT_EQ(dm->UserID(), QStringLiteral("200"));
    EXPECT_TRUE(testsupport::lastLogin(conn(), QStringLiteral("200")).isValid());
    // A successful match stops capture exactly once.
    EXPECT_EQ(reader.stops, 1);
    EXPECT_TRUE(bigMessages.texts.isEmpty());
}

TEST_P(NumberpadFingerprintTest, AFormerEmployeeIsRefusedAfterLastLoginIsWritten) {
    Numberpad pad;
    open(pad, kSignInMode);
    reader.Press("cal");
    EXPECT_EQ(bigMessages.texts.takeLast(), QStringLiteral("Access Denied"));
    EXPECT_TRUE(pad.isVisible());
    EXPECT_TRUE(pad.Value().isEmpty());
    // Last login is written for the former employee even though sign-in is refused, and nobody
    // ends up signed in.
    EXPECT_TRUE(testsupport::lastLogin(conn(), QStringLiteral("300")).isValid());
    EXPECT_EQ(dm->UserGroup(), services::kSignedOutGroup);

    // Capture went on: the next finger and then a PIN still work.
    reader.Press("nobody");
    EXPECT_TRUE(pad.isVisible());
    tapDigits(pad, QStringLiteral("1111"));
    pad.btnOKClick();
    EXPECT_FALSE(pad.isVisible());
    EXPECT_EQ(dm->UserID(), QStringLiteral("200"));
}

TEST_P(NumberpadFingerprintTest, AMissIsAuditedAndCaptureStartsAgain) {
    ASSERT_TRUE(dm->LoginUser(QString(), QStringLiteral("1234"), true, false));
    Numberpad pad;
    open(pad, kManagerMode);
    reader.Press("nobody");
    EXPECT_EQ(pad.labFingerprintMessage->text(), QStringLiteral("Fingerprint not valid!"));
    // Two starts: one when the pad opened and one after the miss.
    EXPECT_EQ(reader.starts, 2);
    EXPECT_EQ(failedAttempts(), 1);
    // Named is the user signed in at the station, not whoever the finger was.
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT \"User Code\" FROM \"Audit\" WHERE \"Description\" "
                                                "LIKE '%Fingerprint login attempt failed.'"))
                  .toString(),
              QStringLiteral("100"));

    // The reader's own news only changes the text.
    reader.events.ReaderDisconnected();
    EXPECT_EQ(pad.labFingerprintMessage->text(), QStringLiteral("Fingerprint scanning is not active!"));
    reader.events.ReaderConnected();
    EXPECT_EQ(pad.labFingerprintMessage->text(), QStringLiteral("Fingerprint scanning is active"));
}

TEST_P(NumberpadFingerprintTest, StaffOutOfReachEndsTheSampleWithAMessageAndThePadStays) {
    Numberpad pad;
    open(pad, kSignInMode);
    testsupport::DialogRecorder dialogs;
    {
        // The Staff table is out of reach only inside this block. The sample fails with one
        // dialog, and the same finger pressed after the block signs in.
        testsupport::TableAway away(conn(), QStringLiteral("Staff"));
        reader.Press("bob");
    }
    EXPECT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(pad.isVisible());
    reader.Press("bob");
    EXPECT_FALSE(pad.isVisible());
    EXPECT_EQ(dm->UserID(), QStringLiteral("200"));
}

TEST_P(NumberpadFingerprintTest, WithoutAReaderThePadSaysNothingOfFingerprints) {
    // The reader that SetUp installed is removed before the pad opens, so the label stays hidden.
    SetFingerprintReader(nullptr);
    Numberpad plain;
    open(plain, kSignInMode);
    EXPECT_TRUE(plain.labFingerprintMessage->isHidden());
}

OVT_INSTANTIATE_ENGINES(NumberpadFingerprintTest);

OVT_INSTANTIATE_ENGINES(NumberpadTest);

// Runs Execute modally, with the script tapping keys on the shown pad. Traces: nine digits typed
// keep 12345678. A start of 1234567 has seven characters, so "00" is still allowed and adds two,
// giving 123456700. The guests caption keeps two digits, 12. Cancel leaves the start value 77 even
// though 775 was shown.
TEST(NumberpadNumberMode, ReturnsTheTypedNumberWithinItsLimits) {
    testsupport::ModalScript script;
    struct Case {
        const char* caption;
        int start;
        const char* keys; // "0" to "9", "Z" for the "00" key
        bool ok;
        int result;
        const char* display;
    };
    const Case cases[] = {
        {"Enter Number", 0, "123456789", true, 12345678, "12345678"},
        {"Enter Number", 42, "", true, 42, "42"},
        {"Enter Number", 1234567, "Z", true, 123456700, "123456700"},
        {"Enter Number of Guests", 0, "123", true, 12, "12"},
        {"Enter Number", 0, "", true, 0, ""},
        {"Enter Number", 77, "5", false, 77, "775"},
    };
    for (const Case& c : cases) {
        QString display;
        // The display is read before OK or Cancel closes the pad.
        script.then<Numberpad>([&](Numberpad* pad) {
            for (const char key : std::string(c.keys))
                tap(key == 'Z' ? pad->btnDoubleZero : pad->btnDigits[key - '0']);
            display = pad->labDisplay->text();
            if (c.ok)
                pad->btnOKClick();
            else
                pad->btnCancelClick();
        });
        int value = c.start;
        EXPECT_EQ(Numberpad::Execute(nullptr, value, QString::fromLatin1(c.caption), kNumberMode, false),
                  c.ok);
        EXPECT_EQ(value, c.result) << c.keys;
        EXPECT_EQ(display, QString::fromLatin1(c.display)) << c.keys;
    }
}

// Typing into the edit is cut at the same limits as the keys: 8 digits for a number and 2 for
// guests. The display matches the value.
TEST(NumberpadNumberMode, TheKeyboardKeepsTheLimitsOfTheKeys) {
    struct Case {
        const char* caption;
        const char* typed;
        const char* value;
    };
    const Case cases[] = {
        {"Enter Number", "1234567890", "12345678"},
        {"Enter Number of Guests", "123", "12"},
    };
    for (const Case& c : cases) {
        Numberpad pad;
        ASSERT_TRUE(pad.SetUp(0, QString::fromLatin1(c.caption), kNumberMode, false));
        pad.show();
        QTest::keyClicks(pad.edCardNumber, QString::fromLatin1(c.typed));
        EXPECT_EQ(pad.Value(), QString::fromLatin1(c.value)) << c.caption;
        EXPECT_EQ(pad.labDisplay->text(), QString::fromLatin1(c.value)) << c.caption;
    }
}
