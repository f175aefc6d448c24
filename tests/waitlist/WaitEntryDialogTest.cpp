/*
 * Tests the wait-list entry dialog, from the on-screen keyboard and pads that fill a new party
 * through to the row that is stored. The fixture fixes US formats and the default area code 555,
 * resets the workstation record with the on-screen keyboard on, and builds the WaitList over the
 * test's connection and clock. Full-flow tests call the static Execute and queue ModalScript steps
 * that answer each keyboard, pad and picker in the order the dialog opens them. Direct tests build
 * the dialog with Open, mostly with the keyboard off, and click it. A recorder catches the large
 * boxes and gives queued answers, and results are read back through WaitList.
 */
#include "waitlist/WaitEntryDialog.h"
#include "data/ProgramOptions.h"
#include "db/Query.h"
#include "services/LocaleFormats.h"
#include "services/PhoneFields.h"
#include "services/WorkstationSettings.h"
#include "support/BigMessageRecorder.h"
#include "support/ModalScript.h"
#include "support/PadKeys.h"
#include "support/PhysicalKeys.h"
#include "support/QtPrinters.h"
#include "support/StationData.h"
#include "support/WaitListFixture.h"
#include "touch/CodePad.h"
#include "touch/GlossyButton.h"
#include "touch/PromiseTimeEntry.h"
#include "touch/TouchKey.h"
#include "touch/TouchKeyboard.h"
#include "touch/WrappedLineEdit.h"
#include "ui/DropDownList.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "waitlist/WaitEntryRules.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <string_view>

using namespace waitlist;
using testsupport::ModalScript;
using testsupport::TapDigits;
using testsupport::TapKeys;
using waitlisttest::WaitListTest;

namespace {

// Defers the action to a later pass of the event loop. A click that opens a modal window or ends
// the dialog then runs after the current script step has returned, not nested inside it.
void Later(std::function<void()> action) {
    QTimer::singleShot(0, std::move(action));
}

// Counts every row of the WaitList table, to prove that nothing is written before OK or after a
// cancel.
int Rows(db::Connection& c) {
    return db::scalar(c, QStringLiteral("SELECT COUNT(*) FROM \"WaitList\"")).toInt();
}

class WaitEntryDialogTest : public WaitListTest {
protected:
    void SetUp() override {
        WaitListTest::SetUp();
        // US formats make the expected phone layouts and times predictable; the tests of other
        // territories set their own in each case.
        services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
        services::gsDefaultAreaCode = QStringLiteral("555");
        // A fresh record drops any settings an earlier test changed, and turning the keyboard on
        // makes Execute walk the fields with the pads.
        services::WorkstationSettings = services::WorkstationRecord();
        services::WorkstationSettings.ShowKeyboard = true;
        // Built only here, after the base SetUp, because conn() and the clock exist only from then
        // on.
        m_waitList.emplace(conn(), clock);
    }

    // A dialog made directly over the test's clock, shown without its own modal loop.
    std::unique_ptr<WaitEntryDialog> Open(const data::WaitListRow& row, bool isNew) {
        // The dialog's own modal loop is not run, so the test can click its buttons and read its
        // fields while it stays open.
        auto form = std::make_unique<WaitEntryDialog>(nullptr, waitList(), QStringLiteral("102"), row, isNew);
        form->resize(1024, 768);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    std::optional<data::WaitList> m_waitList; // made in SetUp, when the connection is there
    data::WaitList& waitList() { return *m_waitList; }
    testsupport::BigMessageRecorder messages;
    // A second name for the same recorder, used by the tests about edits from other stations.
    testsupport::BigMessageRecorder& warnings = messages; // a changed row is told in the large box
    ModalScript script;
};

// New: the keyboard and the pads fill the party one field after the other; nothing is written before OK.
TEST_P(WaitEntryDialogTest, ANewPartyIsFilledByTheKeyboardAndThePadsAndWrittenOnOk) {
    testsupport::StationData station(openAnother());
    // The user ID set here is the one the new row's user code must carry.
    station.dataModule().SetUserID(QStringLiteral("101"));
    // Gives the 20 minutes shown on the estimate button; the picker below changes it to 25, and OK
    // stores that back as the option.
    data::options::setInteger(conn(), QStringLiteral("Estimated Wait Time"), 20);

    script.then<touch::TouchKeyboard>([](touch::TouchKeyboard* keyboard) {
        EXPECT_EQ(keyboard->windowTitle(), QStringLiteral("Enter Customer Name"));
        // Typed in lower case; the row check below shows the name stored as "Jo Smith".
        TapKeys(keyboard, QStringLiteral("jo smith"));
        QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
    });
    script.then<touch::CodePad>([](touch::CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Party Size"));
        TapDigits(pad, QStringLiteral("4"));
        QTest::mouseClick(pad->btnOK, Qt::LeftButton);
    });
    script.then<touch::CodePad>([](touch::CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Pager Number"));
        TapDigits(pad, QStringLiteral("7"));
        QTest::mouseClick(pad->btnOK, Qt::LeftButton);
    });
    script.then<touch::CodePad>([](touch::CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Phone Number"));
        TapDigits(pad, QStringLiteral("5551234567"));
        QTest::mouseClick(pad->btnOK, Qt::LeftButton);
    });
    // Leaving the phone ends the walk on the bottom bar.
    script.then<WaitEntryDialog>([this](WaitEntryDialog* form) {
        EXPECT_EQ(form->edName->text(), QStringLiteral("Jo Smith"));
        EXPECT_EQ(form->edPhone->text(), QStringLiteral("(555) 123-4567"));
        EXPECT_EQ(form->btnEstimatedWaitTime->text(), QStringLiteral("20 minutes"));
        EXPECT_FALSE(form->labInTime->isVisible());
        // Once the phone pad has closed, the walk rests on the bottom bar, and still no row
        // exists.
        EXPECT_EQ(form->focusWidget(), form->panelBottom);
        EXPECT_EQ(Rows(conn()), 0);
        // Deferred so that this step returns before the picker's modal loop starts.
        Later([form] { form->btnEstimatedWaitTime->click(); });
    });
    script.then<touch::PromiseTimeEntry>([](touch::PromiseTimeEntry* picker) {
        EXPECT_EQ(picker->Minutes(), 20);
        picker->sliderMinutes->setValue(25);
        picker->btnOK->click();
    });
    script.then<WaitEntryDialog>([](WaitEntryDialog* form) {
        EXPECT_EQ(form->btnEstimatedWaitTime->text(), QStringLiteral("25 minutes"));
        form->activateWindow(); // as the window system gives the keys back after the picker
        Later([form] { QTest::mouseClick(form->edNotes->viewport(), Qt::LeftButton); });
    });
    script.then<touch::TouchKeyboard>([](touch::TouchKeyboard* keyboard) {
        EXPECT_EQ(keyboard->windowTitle(), QStringLiteral("Enter Notes"));
        TapKeys(keyboard, QStringLiteral("booth please"));
        QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
    });
    script.then<WaitEntryDialog>([](WaitEntryDialog* form) {
        EXPECT_EQ(form->focusWidget(), form->panelBottom);
        // Deferred so that Execute's loop ends after this step has returned.
        Later([form] { form->btnOK->click(); });
    });

    int number = 0;
    EXPECT_TRUE(WaitEntryDialog::Execute(nullptr, number, false));
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(script.stepsLeft(), 0);
    // Any entries in unexpected are joined into the failure message.
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(u',').toStdString();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();

    const std::optional<data::WaitListRow> row = waitList().find(number);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->customerName, QStringLiteral("Jo Smith"));
    EXPECT_EQ(row->partySize, 4);
    EXPECT_EQ(row->pager, 7);
    EXPECT_EQ(row->phone, QStringLiteral("(555) 123-4567"));
    // The notes were typed as "booth please"; only their first letter comes back capitalised,
    // while the name had each word capitalised.
    EXPECT_EQ(row->notes, QStringLiteral("Booth please"));
    EXPECT_EQ(row->estimatedWaitTime, 25);
    EXPECT_EQ(row->status, data::status::kWaiting);
    EXPECT_EQ(row->seatingPreference, QStringLiteral("First Available"));
    EXPECT_EQ(row->userCode, QStringLiteral("101"));
    EXPECT_TRUE(row->dateCreated.isValid());
    // The estimate picked becomes the next party's.
    EXPECT_EQ(data::options::getInteger(conn(), QStringLiteral("Estimated Wait Time")), 25);
}

// On a physical keyboard Enter closes the keyboard on its press; its release then reaches the Party Size pad
// that opened meanwhile, and must not press OK there (the next digits would land in Pager).
TEST_P(WaitEntryDialogTest, TheReleaseOfTheEnterThatClosedTheKeyboardDoesNotCloseThePartySizePad) {
    testsupport::StationData station(openAnother());
    script.then<touch::TouchKeyboard>([](touch::TouchKeyboard* keyboard) {
        QTest::keyClicks(keyboard->edDisplay, QStringLiteral("lee"));
        // Only the press is sent; the matching release goes to the pad in the next step, as it
        // would on a real keyboard.
        QTest::keyPress(keyboard->edDisplay, Qt::Key_Return);
    });
    script.then<touch::CodePad>([](touch::CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Party Size"));
        // This stray release must leave the pad open; had it pressed OK, the "3" would have landed
        // in the Pager pad.
        QTest::keyRelease(pad, Qt::Key_Return);
        EXPECT_TRUE(pad->isVisible());
        QTest::keyClicks(pad, QStringLiteral("3"));
        QTest::keyClick(pad, Qt::Key_Return);
    });
    script.then<touch::CodePad>([](touch::CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Pager Number"));
        // The Pager pad opens empty, and cancelling it leaves the row with no pager.
        EXPECT_EQ(pad->Value(), QString());
        QTest::mouseClick(pad->btnCancel, Qt::LeftButton);
    });
    script.then<WaitEntryDialog>([](WaitEntryDialog* form) { Later([form] { form->btnOK->click(); }); });
    int number = 0;
    EXPECT_TRUE(WaitEntryDialog::Execute(nullptr, number, false));
    ASSERT_TRUE(script.finish());
    const std::optional<data::WaitListRow> row = waitList().find(number);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->customerName, QStringLiteral("Lee"));
    EXPECT_EQ(row->partySize, 3);
    EXPECT_EQ(row->pager, std::nullopt);
}

TEST_P(WaitEntryDialogTest, ACancelledNewPartyCreatesNoRow) {
    testsupport::StationData station(openAnother());
    script.then<touch::TouchKeyboard>([](touch::TouchKeyboard* keyboard) {
        TapKeys(keyboard, QStringLiteral("ann"));
        QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
    });
    script.then<touch::CodePad>([](touch::CodePad* pad) {
        TapDigits(pad, QStringLiteral("2"));
        QTest::mouseClick(pad->btnCancel, Qt::LeftButton);
    });
    script.then<WaitEntryDialog>([](WaitEntryDialog* form) {
        // With no estimate option set, the estimate shows 0 minutes.
        EXPECT_EQ(form->btnEstimatedWaitTime->text(), QStringLiteral("0 minutes")); // no estimate option
        Later([form] { form->btnCancel->click(); });
    });
    int number = 0;
    EXPECT_FALSE(WaitEntryDialog::Execute(nullptr, number, false));
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(script.stepsLeft(), 0);
    // A cancelled dialog leaves the number passed in untouched.
    EXPECT_EQ(number, 0);
    EXPECT_EQ(Rows(conn()), 0);
}

TEST_P(WaitEntryDialogTest, OkChecksTheNameThenTheSizeAndOpensThePadOfTheFieldAtFault) {
    // With the keyboard off, a blank name only takes the focus back to the name field, while a bad
    // size still opens its pad, as the loop below expects.
    services::WorkstationSettings.ShowKeyboard = false;
    auto form = Open(NewWaitListRow(15), true);
    form->btnOK->click();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.kinds[0], ui::bmError);
    EXPECT_EQ(messages.texts[0], QStringLiteral("A blank \"Customer Name\" is not valid!"));
    EXPECT_EQ(form->focusWidget(), form->edName);

    QTest::keyClicks(form->edName, QStringLiteral("Lee"));
    // A size left blank, then one of 0.
    for (const char* size : {"", "0"}) {
        form->edPartySize->setText(QString::fromLatin1(size));
        script.then<touch::CodePad>([](touch::CodePad* pad) {
            EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Party Size"));
            QTest::mouseClick(pad->btnCancel, Qt::LeftButton);
        });
        form->btnOK->click();
        ASSERT_TRUE(script.finish());
        EXPECT_EQ(script.stepsLeft(), 0);
        EXPECT_EQ(messages.texts.last(), QStringLiteral("A blank \"Party Size\" is not valid!")) << size;
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Rows(conn()), 0);
    }

    // Cancelled needs no name or size, only the host's word.
    data::WaitListRow empty = NewWaitListRow(15);
    auto second = Open(empty, true);
    // Marking the party Cancelled skips the checks of name and size; OK asks for confirmation
    // instead.
    QTest::mouseClick(second->btnCancelled, Qt::LeftButton);
    // The first confirmation is answered No, so nothing is written; the second OK, with no answer
    // queued, goes through and writes a row of Cancelled status.
    messages.queueAnswer(false);
    second->btnOK->click();
    EXPECT_EQ(Rows(conn()), 0);
    second->btnOK->click();
    EXPECT_EQ(
        messages.texts.last(),
        QStringLiteral("Are you sure you want to cancel this party\nand remove them from the wait list?"));
    EXPECT_EQ(Rows(conn()), 1);
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT \"Status\" FROM \"WaitList\"")).toString(),
              data::status::kCancelled);
    EXPECT_TRUE(second->OKPressed());
}

// After the box that names the field at fault, a physical keyboard types into that field.
TEST_P(WaitEntryDialogTest, AfterTheBoxOfAFieldAtFaultTheKeyboardTypesIntoIt) {
    services::WorkstationSettings.ShowKeyboard = false;
    // Installing an empty handler returns the recorder that was in place, so the real box appears;
    // the guard puts the recorder back on every exit.
    const ui::BigMessageHandler recorder = ui::SetBigMessageHandler({}); // the real box
    const auto recording = qScopeGuard([&recorder] { ui::SetBigMessageHandler(recorder); });
    auto form = Open(NewWaitListRow(15), true);
    script.then<ui::BigMessageDialog>([](ui::BigMessageDialog* box) {
        EXPECT_EQ(box->labMessage->text(), QStringLiteral("A blank \"Customer Name\" is not valid!"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    form->btnOK->click();
    ASSERT_TRUE(script.finish());
    EXPECT_TRUE(testsupport::WaitUntilActive(form.get()));
    testsupport::TypeOnKeyboard(QStringLiteral("Lee"));
    EXPECT_EQ(form->edName->text(), QStringLiteral("Lee"));
}

// Once the estimate's minutes picker closes, the keys go back to the field that had them.
TEST_P(WaitEntryDialogTest, AfterTheMinutesPickerTheKeyboardTypesIntoTheField) {
    services::WorkstationSettings.ShowKeyboard = false;
    testsupport::StationData station(openAnother()); // the picker stores the estimate through it
    auto form = Open(NewWaitListRow(15), true);
    ASSERT_EQ(form->focusWidget(), form->edName);
    script.then<touch::PromiseTimeEntry>([](touch::PromiseTimeEntry* picker) { picker->btnOK->click(); });
    // Queued rather than clicked directly, since a direct click would block in the picker's modal
    // loop before finish() is reached.
    Later([&form] { form->btnEstimatedWaitTime->click(); });
    ASSERT_TRUE(script.finish());
    EXPECT_TRUE(testsupport::WaitUntilActive(form.get()));
    testsupport::TypeOnKeyboard(QStringLiteral("Lee"));
    EXPECT_EQ(form->edName->text(), QStringLiteral("Lee"));
}

// Backspace (also with Shift) and Delete on a physical keyboard take one character each in every layout: the
// last one of a group, and the next one beyond the layout's marks (blank, hyphen, brackets), a letter as a
// digit. The last digit takes the marks with it. A selection or a word goes whole. Typed keys still give only
// what the pad takes, also after such a removal.
TEST_P(WaitEntryDialogTest, BackspaceAndDeleteTakeOneCharacterEachInEveryLayout) {
    services::WorkstationSettings.ShowKeyboard = false;
    auto form = Open(NewWaitListRow(15), true);
    // The one field is reused by every case, since each case sets the territory, the text and the
    // selection afresh.
    QLineEdit* phone = form->edPhone;
    struct Case {
        QLocale::Territory territory;
        const char* shown;
        int cursor;
        int selected;
        const char* keys; // '<' Backspace, '^' Shift+Backspace, '{' Ctrl+Backspace, '>' Delete, '$' End,
                          // any other typed
        const char* result;
    };
    const Case cases[] = {
        {QLocale::UnitedStates, "(555) 123-4567", 9, 0, "<<<", "(555) -4567"},
        {QLocale::UnitedStates, "(555) 123-4567", 10, 0, "^", "(555) 12-4567"},
        {QLocale::UnitedStates, "(555) 123-4567", 14, 0, "<<<<<<<<<", "(5) -"},
        {QLocale::UnitedStates, "(555) 123-4567", 14, 0, "<<<<<<<<<<", ""},
        {QLocale::UnitedStates, "() 123-4567", 3, 0, ">>>>>>>", ""},
        {QLocale::UnitedStates, "555-0123 home", 13, 0, "<", "555-0123 hom"},
        {QLocale::UnitedStates, "555-0123 home", 9, 0, "<", "555-012 home"},
        {QLocale::UnitedStates, "Ask for Bob 5550123", 3, 0, ">", "Ask or Bob 5550123"},
        {QLocale::UnitedStates, "Ask for Bob 5550123", 12, 0, "<", "Ask for Bo 5550123"},
        {QLocale::UnitedStates, "(555) 123-4567", 9, 0, "<<<9x(", "(555) 9-4567"},
        {QLocale::UnitedStates, "(555) 123-4567", 6, 0, ">>>", "(555) -4567"},
        {QLocale::UnitedStates, "(555) 123-4567", 10, 0, "<9", "(555) 12-94567"},
        {QLocale::UnitedStates, "(555) 123-4567", 9, 0, ">", "(555) 123-567"},
        {QLocale::UnitedStates, "(555) 123-4567", 9, 0, "<<<1234", "(555) 123-4567"},
        {QLocale::UnitedStates, "(555) 123-4567", 6, 3, ">", "(555) -4567"},
        {QLocale::UnitedStates, "(555) 123-4567", 9, 0, "{", "(555) -4567"},
        {QLocale::UnitedKingdom, "01632 960123", 5, 0, "<<<<<", " 960123"},
        {QLocale::UnitedKingdom, "01632 960123", 5, 0, "<<<<< a07", "07 960123"},
        {QLocale::UnitedKingdom, "01632 960123", 6, 0, "<", "0163 960123"},
        {QLocale::UnitedKingdom, "01632 960123", 5, 0, "<<<<<$45", " 96012345"},
        {QLocale::Australia, "5550-1234", 4, 0, "<<<<", "-1234"},
        {QLocale::Australia, "(02)5550-1234", 3, 0, ">", "(02)550-1234"},
        {QLocale::Australia, "(02)5550-1234", 0, 0, ">>>>>>>>>>", ""},
        {QLocale::Ireland, "555-0123", 3, 0, "<<<", "-0123"},
    };
    for (const Case& c : cases) {
        services::SetMyInternationalFormats(QLocale(QLocale::English, c.territory));
        phone->setText(QString::fromLatin1(c.shown));
        phone->setSelection(c.cursor, c.selected);
        // Each character of the key string stands for one key event, as the legend on the keys
        // field gives.
        for (const char key : std::string_view(c.keys)) {
            if (key == '<' || key == '^' || key == '{')
                QTest::keyClick(phone, Qt::Key_Backspace,
                                key == '^'   ? Qt::ShiftModifier
                                : key == '{' ? Qt::ControlModifier
                                             : Qt::NoModifier);
            else if (key == '>')
                QTest::keyClick(phone, Qt::Key_Delete);
            else if (key == '$')
                QTest::keyClick(phone, Qt::Key_End);
            else
                QTest::keyClicks(phone, QString(QLatin1Char(key)));
        }
        // The message names the starting text, the cursor and the keys, to tell the failing case
        // apart.
        EXPECT_EQ(phone->text(), QString::fromLatin1(c.result))
            << c.shown << " at " << c.cursor << ": " << c.keys;
    }
}

// A phone typed on a physical keyboard stays as typed while the host edits it; leaving the field, or OK,
// lays it out as the pad does, and the row stores it laid out.
TEST_P(WaitEntryDialogTest, APhoneTypedOnTheKeyboardIsLaidOutOnLeavingAndStoredSo) {
    services::WorkstationSettings.ShowKeyboard = false;
    struct Case {
        QLocale::Territory territory;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {QLocale::UnitedStates, "5551234567", "(555) 123-4567"},
        {QLocale::UnitedStates, "2120100", "(555) 212-0100"},
        {QLocale::UnitedStates, "21201009", "21201009"}, // the layout would drop the last digit
        {QLocale::UnitedStates, "55555555", "55555555"}, // nor adds the area code to eight digits
        {QLocale::UnitedStates, "555555555", "555555555"},
        {QLocale::UnitedKingdom, "01632960123", "01632 960123"},
        {QLocale::Australia, "0255501234", "(02)5550-1234"},
        {QLocale::Australia, "55501234", "5550-1234"},
        {QLocale::Australia, "025550123", "0255-50123"},
        {QLocale::Ireland, "015550123", "(01)555-0123"},
    };
    for (const Case& c : cases) {
        services::SetMyInternationalFormats(QLocale(QLocale::English, c.territory));
        auto form = Open(NewWaitListRow(15), true);
        QTest::keyClicks(form->edName, QStringLiteral("Lee"));
        form->edPartySize->setText(QStringLiteral("2"));
        QTest::keyClicks(form->edPhone, QString::fromLatin1(c.typed));
        EXPECT_EQ(form->edPhone->text(), QString::fromLatin1(c.typed));
        form->btnOK->click();
        ASSERT_TRUE(form->OKPressed()) << c.typed;
        // Row() gives the number the new row was stored under, so the stored phone can be read
        // back through WaitList.
        EXPECT_EQ(waitList().find(form->Row().number)->phone, QString::fromLatin1(c.stored)) << c.typed;
    }

    // Into the field, where its pad opens; the host cancels it and types, then leaves with Tab.
    services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
    auto form = Open(NewWaitListRow(15), true);
    // Moving the focus into the phone field opens its pad even with the keyboard off; Escape
    // cancels the pad so that the physical keys can be used.
    script.then<touch::CodePad>([](touch::CodePad* pad) { QTest::keyClick(pad, Qt::Key_Escape); });
    form->edPhone->setFocus();
    ASSERT_TRUE(script.finish());
    ASSERT_TRUE(testsupport::WaitUntilActive(form.get()));
    testsupport::TypeOnKeyboard(QStringLiteral("5551234567"));
    EXPECT_EQ(form->edPhone->text(), QStringLiteral("5551234567"));
    // Tab leaves the field for the bottom bar; the layout is applied to both the field and Row()
    // on leaving, before any OK.
    testsupport::PressOnKeyboard(Qt::Key_Tab);
    EXPECT_EQ(form->focusWidget(), form->panelBottom);
    EXPECT_EQ(form->edPhone->text(), QStringLiteral("(555) 123-4567"));
    EXPECT_EQ(form->Row().phone, QStringLiteral("(555) 123-4567"));
}

TEST_P(WaitEntryDialogTest, ANameOfBlanksIsBlankAndOthersAreStoredWithoutTheBlanksAround) {
    services::WorkstationSettings.ShowKeyboard = false;
    struct Case {
        const char* typed;
        const char* stored; // nullptr: refused as blank
    };
    const Case cases[] = {
        {"", nullptr},
        {"   ", nullptr},
        {"O'Brien", "O'Brien"},
        {"Zo\u00EB", "Zo\u00EB"},
        {"  Ann Lee ", "Ann Lee"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the check compares only the messages of this case.
        messages.texts.clear();
        auto form = Open(NewWaitListRow(15), true);
        form->edName->setText(QString::fromUtf8(c.typed));
        form->edPartySize->setText(QStringLiteral("2"));
        form->btnOK->click();
        if (!c.stored) {
            EXPECT_EQ(messages.texts, QStringList{QStringLiteral("A blank \"Customer Name\" is not valid!")})
                << '"' << c.typed << '"';
            EXPECT_EQ(form->focusWidget(), form->edName);
            EXPECT_FALSE(form->OKPressed());
            continue;
        }
        ASSERT_TRUE(form->OKPressed()) << c.typed;
        EXPECT_EQ(waitList().find(form->Row().number)->customerName, QString::fromUtf8(c.stored));
    }
    // Three of the five names are accepted, and the refused ones write nothing.
    EXPECT_EQ(Rows(conn()), 3);
}

// Keys typed on a physical keyboard give the fields no more than their pads do, and what is shown is stored.
TEST_P(WaitEntryDialogTest, PhysicalKeysTypeOnlyWhatThePadsTake) {
    services::WorkstationSettings.ShowKeyboard = false;
    auto form = Open(NewWaitListRow(15), true);
    QTest::keyClicks(form->edName, QStringLiteral("Lee"));
    QTest::keyClicks(form->edPartySize, QStringLiteral("99999999999"));
    // Eleven nines are cut to the three digits the size pad takes.
    EXPECT_EQ(form->edPartySize->text(), QStringLiteral("999"));
    QTest::keyClicks(form->edPager, QStringLiteral("-4x21"));
    // The minus sign and the letter are refused, so only the digits 4, 2 and 1 remain.
    EXPECT_EQ(form->edPager->text(), QStringLiteral("421"));
    QTest::keyClicks(form->edPhone, QStringLiteral("call me abc"));
    EXPECT_EQ(form->edPhone->text(), QString());
    QTest::keyClicks(form->edPhone, QStringLiteral("(555) 123-456789"));
    // Digits beyond what the US layout holds are dropped, so the last two 8 and 9 never appear.
    EXPECT_EQ(form->edPhone->text(), QStringLiteral("(555) 123-4567"));

    // The notes hold what their column holds, on one line, whether typed or pasted.
    const QString sixty = QStringLiteral("Birthday, needs a high chair and a quiet table by the window");
    ASSERT_EQ(sixty.size(), 60);
    QTest::keyClicks(form->edNotes, sixty.left(20));
    // Return adds no line break, since the notes stay on one line.
    QTest::keyClick(form->edNotes, Qt::Key_Return);
    // The pasted text holds a line break where the sixty-character text has a blank, at index 28;
    // it comes back as that blank, and the 60 characters are cut to the first 50.
    QApplication::clipboard()->setText(sixty.mid(20, 8) + QStringLiteral("\n") + sixty.mid(29));
    QTest::keyClick(form->edNotes, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->edNotes->toPlainText(), sixty.left(50));
    // Once 50 characters are reached, further typing is refused.
    QTest::keyClicks(form->edNotes, QStringLiteral("x"));
    EXPECT_EQ(form->edNotes->toPlainText(), sixty.left(50));

    form->btnOK->click();
    ASSERT_TRUE(form->OKPressed()) << messages.texts.join(QLatin1Char('|')).toStdString();
    const data::WaitListRow row = *waitList().find(form->Row().number);
    EXPECT_EQ(row.partySize, 999);
    EXPECT_EQ(row.pager, 421);
    EXPECT_EQ(row.phone, QStringLiteral("(555) 123-4567"));
    EXPECT_EQ(row.notes, sixty.left(50));
}

TEST_P(WaitEntryDialogTest, AChangedPartyKeepsItsStampsAndShowsItsStatus) {
    services::WorkstationSettings.ShowKeyboard = false;
    const int party =
        AddParty(QStringLiteral("Smith"), data::status::kNotYetArrived, 30, 20, 3, QStringLiteral("Partial"));
    // Set directly, to a code no station here uses, so that keeping the old stamp can be told
    // apart from writing the station's own.
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"User Code\" = '103'"));
    auto form = Open(*waitList().find(party), false);
    EXPECT_TRUE(form->btnNotYetArrived->Down());
    EXPECT_FALSE(form->btnWaiting->Down());
    EXPECT_TRUE(form->ckPartialParty->isChecked());
    EXPECT_EQ(form->dbtDateCreated->text(), QStringLiteral("7:00 pm"));
    // An existing party opens with the focus on the bottom bar and not on the name.
    EXPECT_EQ(form->focusWidget(), form->panelBottom);

    QTest::mouseClick(form->btnWaiting, Qt::LeftButton);
    form->ckPartialParty->setChecked(false);
    form->edNotes->setPlainText(QStringLiteral("Arrived"));
    form->btnOK->click();
    const data::WaitListRow row = *waitList().find(party);
    EXPECT_EQ(row.status, data::status::kWaiting);
    EXPECT_EQ(row.notes, QStringLiteral("Arrived"));
    // Unchecking Partial Party stores an empty string.
    EXPECT_EQ(row.partialParty, QString());
    EXPECT_EQ(row.userCode, QStringLiteral("103"));
    // The creation time stays as it was first stamped, although the row was changed.
    EXPECT_EQ(row.dateCreated, waitlisttest::Evening(30));
}

TEST_P(WaitEntryDialogTest, ANewPartyIsStampedWithTheServersTime) {
    services::WorkstationSettings.ShowKeyboard = false;
    clock.setServer(waitlisttest::Evening(-7)); // the workstation's clock is 7 minutes behind
    auto form = Open(NewWaitListRow(15), true);
    QTest::keyClicks(form->edName, QStringLiteral("Lee"));
    form->edPartySize->setText(QStringLiteral("2"));
    form->btnOK->click();
    ASSERT_TRUE(form->OKPressed());
    // The creation stamp follows the server's clock and not the workstation's.
    EXPECT_EQ(waitList().find(form->Row().number)->dateCreated, waitlisttest::Evening(-7));
}

TEST_P(WaitEntryDialogTest, ACancelledPartyCanBeSetBackToWaiting) {
    services::WorkstationSettings.ShowKeyboard = false;
    const int party = AddParty(QStringLiteral("Smith"), data::status::kCancelled, 30);
    auto form = Open(*waitList().find(party), false);
    EXPECT_TRUE(form->btnCancelled->Down());
    QTest::mouseClick(form->btnWaiting, Qt::LeftButton);
    form->btnOK->click();
    EXPECT_TRUE(form->OKPressed());
    EXPECT_EQ(StatusOf(party), data::status::kWaiting);
}

// Another station seats the party while this one edits it.
TEST_P(WaitEntryDialogTest, APartySeatedElsewhereIsNeverWrittenBackAsWaiting) {
    services::WorkstationSettings.ShowKeyboard = false;
    const int party = AddParty(QStringLiteral("Smith"), data::status::kWaiting, 30);
    auto form = Open(*waitList().find(party), false);
    form->edName->setText(QStringLiteral("Smythe"));
    auto otherStation = openAnother();
    data::WaitList elsewhere(*otherStation, clock);
    // Another station moves the party from Waiting to Seated, so the row the form holds no longer
    // matches the stored one.
    ASSERT_TRUE(elsewhere.changeStatus(party, data::status::kWaiting, data::status::kSeated));

    form->btnOK->click();
    // OK fails and closes the dialog with a warning, and neither the new name nor the old status
    // is written.
    EXPECT_FALSE(form->OKPressed());
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(warnings.texts.size(), 1);
    EXPECT_EQ(warnings.texts[0],
              QStringLiteral("The party you are trying to edit was deleted (or changed) by another user."));
    EXPECT_EQ(waitList().find(party)->status, data::status::kSeated);
    EXPECT_EQ(waitList().find(party)->customerName, QStringLiteral("Smith"));

    // Opened after it was seated: no status stands down and none can be chosen, so OK keeps it seated.
    auto seated = Open(*waitList().find(party), false);
    for (touch::TouchKey* button : {seated->btnWaiting, seated->btnNotYetArrived, seated->btnCancelled}) {
        EXPECT_FALSE(button->Down());
        EXPECT_FALSE(button->isEnabled());
    }
    seated->edNotes->setPlainText(QStringLiteral("Window table"));
    seated->btnOK->click();
    EXPECT_TRUE(seated->OKPressed());
    EXPECT_EQ(waitList().find(party)->status, data::status::kSeated);
    EXPECT_EQ(waitList().find(party)->notes, QStringLiteral("Window table"));
}

// Two stations edit one waiting party: the second OK does not write the first one's change over.
TEST_P(WaitEntryDialogTest, APartyEditedElsewhereIsNotWrittenOver) {
    services::WorkstationSettings.ShowKeyboard = false;
    const int party = AddParty(QStringLiteral("Smith"), data::status::kWaiting, 30);
    auto form = Open(*waitList().find(party), false);
    auto otherStation = openAnother();
    data::WaitList elsewhere(*otherStation, clock);
    const data::WaitListRow read = *elsewhere.find(party);
    data::WaitListRow grown = read;
    grown.partySize = 6;
    // Succeeds because the row read elsewhere still matches the stored row; the form's copy is
    // stale from here on.
    ASSERT_TRUE(elsewhere.update(read, grown));

    form->edName->setText(QStringLiteral("Smythe"));
    form->btnOK->click();
    EXPECT_FALSE(form->OKPressed());
    EXPECT_EQ(warnings.texts,
              QStringList{QStringLiteral(
                  "The party you are trying to edit was deleted (or changed) by another user.")});
    // The other station's size of 6 stays, and the form's new name is not written.
    EXPECT_EQ(waitList().find(party)->partySize, 6);
    EXPECT_EQ(waitList().find(party)->customerName, QStringLiteral("Smith"));
}

TEST_P(WaitEntryDialogTest, APartyRemovedBeforeTheDialogOpensIsToldAndNotShown) {
    testsupport::StationData station(openAnother());
    // No party has been added, so this number matches no row.
    int number = 4711;
    EXPECT_FALSE(WaitEntryDialog::Execute(nullptr, number, false));
    ASSERT_TRUE(script.finish());
    EXPECT_TRUE(script.unexpected.isEmpty());
    // The dialog never opens, so only the warning appears and the script meets no window.
    EXPECT_EQ(warnings.texts.size(), 1);
}

TEST_P(WaitEntryDialogTest, TheWaitingAreaListNeedsWaitStations) {
    services::WorkstationSettings.ShowKeyboard = false;
    auto form = Open(NewWaitListRow(15), true);
    // With no wait stations stored, opening the list gives an information box instead of choices.
    form->cbWaitStation->showPopup();
    EXPECT_EQ(messages.texts.value(0),
              QStringLiteral("Wait Stations need to be setup within the Tools center of the Backhall"));
    ASSERT_FALSE(messages.kinds.empty());
    EXPECT_EQ(messages.kinds[0], ui::bmInformation);
    EXPECT_FALSE(form->btnCustomerSearch->isVisible()); // no customers

    db::insertRow(conn(), QStringLiteral("WaitStation"),
                  {{QStringLiteral("Description"), QStringLiteral("Patio")}});
    form->cbWaitStation->showPopup();
    form->cbWaitStation->hidePopup();
    // Once a station exists, the list opens with its one entry and gives no further message.
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(form->cbWaitStation->count(), 1);
}

OVT_INSTANTIATE_ENGINES(WaitEntryDialogTest);

} // namespace
