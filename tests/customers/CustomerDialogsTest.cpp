/*
 * Drives the customer lookup dialog, the phone numbers dialog, the name search prompt and the wait
 * and reservation entry forms through simulated taps and key presses, then checks their widgets,
 * the database and the results they hand back against the customer fixture's data. Each test's
 * SetUp resets the workstation settings, turns the on-screen keyboard off and shortens the
 * caller-ID client timeout, and TearDown restores that timeout. A modal dialog opened by a click
 * or by Execute is answered by a ModalScript whose then<T> steps are queued before the click, and
 * finish() reports whether every queued step ran. Message boxes and other dialogs go to recorders,
 * which let the tests read their texts and kinds and queue answers. EntrySearchTest also installs
 * the lookup as the reservations customer search and removes it again in TearDown.
 */
#include "CallerIdServer.h"
#include "core/Colors.h"
#include "customers/CallerIdClient.h"
#include "customers/CallerIdLineTile.h"
#include "customers/CallerIdPanel.h"
#include "customers/CustomerLookupDialog.h"
#include "customers/CustomerPhoneGrid.h"
#include "customers/PhoneNumbersDialog.h"
#include "customers/SearchTextPrompt.h"
#include "data/ProgramOptions.h"
#include "db/Transaction.h"
#include "reservations/CustomerLookup.h"
#include "reservations/ReservationEntryDialog.h"
#include "reservations/ReservationEntryRules.h"
#include "services/WorkstationSettings.h"
#include "support/BigMessageRecorder.h"
#include "support/CustomerFixture.h"
#include "support/DialogRecorder.h"
#include "support/ModalScript.h"
#include "support/StationData.h"
#include "touch/CodePad.h"
#include "touch/GlyphButtonTypes.h"
#include "touch/TouchKey.h"
#include "ui/ApplicationColors.h"
#include "ui/RoundedButton.h"
#include "waitlist/WaitEntryDialog.h"
#include "waitlist/WaitEntryRules.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

using namespace customers;
using customertest::CallerIdServer;
using customertest::CustomerTest;
using testsupport::ModalScript;

namespace {

// Shared fixture for both test classes; the recorders are reachable to every test, and the timeout
// swap keeps the shortened caller-ID timeout from reaching later tests.
class CustomerDialogsTest : public CustomerTest {
protected:
    void SetUp() override {
        CustomerTest::SetUp();
        // Starts every test from a default workstation record, so settings changed by an earlier
        // test cannot carry over.
        services::WorkstationSettings = services::WorkstationRecord();
        services::WorkstationSettings.ShowKeyboard = false;
        // SetDefaultTimeout hands back the value it replaced, and TearDown puts that value back.
        m_previousTimeout = CallerIdClient::SetDefaultTimeout(250);
    }
    void TearDown() override {
        // Restores the timeout before the base teardown, undoing SetUp in reverse order.
        CallerIdClient::SetDefaultTimeout(m_previousTimeout);
        CustomerTest::TearDown();
    }

    // Builds a lookup on the fixture's customers and lines, with whole numbers at 7 and 10 digits,
    // and starts it with no code and no phone; showAll decides whether the list opens on every
    // phone. ShowState copies the lookup's state into the widgets before the dialog is shown.
    std::unique_ptr<CustomerLookupDialog> Lookup(bool showAll) {
        auto dialog =
            std::make_unique<CustomerLookupDialog>(nullptr, customers(), lines(), clock, PhoneLengths{7, 10});
        dialog->Lookup().Start({}, {}, showAll);
        dialog->ShowState();
        dialog->show();
        return dialog;
    }
    // Maps each digit to a keypad button index: '1' to '9' become 0 to 8 and '0' becomes 9, so
    // "950265" taps indexes 8, 4, 9, 1, 5, 4.
    static void TapDigits(CustomerLookupDialog* dialog, const QString& digits) {
        for (const QChar d : digits)
            QTest::mouseClick(dialog->btnDigits[d == u'0' ? 9 : d.digitValue() - 1], Qt::LeftButton);
    }
    // The tests expect yellow while the number is empty or incomplete and white once it is whole.
    static QColor DisplayColour(CustomerLookupDialog& dialog) {
        return dialog.labPhoneNumber->palette().color(QPalette::Window);
    }
    // The port is stored as text without any check, which lets a test store "abc"; the server
    // address is the loopback address.
    void SetCallerIdOptions(const QString& port) {
        data::options::setString(conn(), QStringLiteral("Caller ID Port"), port);
        data::options::setString(conn(), QStringLiteral("Caller ID Server IP"), QStringLiteral("127.0.0.1"));
    }

    testsupport::BigMessageRecorder messages;
    testsupport::DialogRecorder dialogs;

private:
    // Holds the timeout that SetUp replaced, so TearDown can put it back.
    int m_previousTimeout = 0;
};

// Keys of the keypad and of the keyboard drive the number; the display, OK, "New" and the hint panel follow.
TEST_P(CustomerDialogsTest, TheLookupFollowsItsKeysAndPhysicalKeys) {
    std::unique_ptr<CustomerLookupDialog> dialog = Lookup(false);
    // An empty start shows the hint panel, a yellow display, OK off and New in its white look.
    EXPECT_TRUE(dialog->panelNoList->isVisible());
    EXPECT_EQ(DisplayColour(*dialog), QColor(Qt::yellow));
    EXPECT_FALSE(dialog->btnOK->isEnabled());
    EXPECT_EQ(dialog->btnNew->Look().Color, 0xFFFFFF);

    // Keypad taps and a physical key add to the same number; the seventh digit makes it whole, so
    // it searches by itself, finds one customer and hides the hint panel.
    TapDigits(dialog.get(), QStringLiteral("950265"));
    QTest::keyClick(dialog.get(), Qt::Key_4);
    EXPECT_EQ(dialog->labPhoneNumber->text(), QStringLiteral("9502654"));
    EXPECT_EQ(DisplayColour(*dialog), QColor(Qt::white));
    EXPECT_EQ(dialog->gridCustomer->model()->rowCount(), 1);
    EXPECT_FALSE(dialog->panelNoList->isVisible());
    EXPECT_TRUE(dialog->btnOK->isEnabled());
    EXPECT_TRUE(dialog->btnAddPhoneNumber->isEnabled());

    // Backspace leaves six digits, which is not whole, so OK turns off; Delete then clears every
    // digit.
    QTest::keyClick(dialog.get(), Qt::Key_Backspace);
    EXPECT_EQ(dialog->labPhoneNumber->text(), QStringLiteral("950265"));
    EXPECT_FALSE(dialog->btnOK->isEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_Delete);
    EXPECT_TRUE(dialog->labPhoneNumber->text().isEmpty());

    // A whole number that no one has brings back the panel with its arrow and the no-phone-match
    // text, and New turns highlighted.
    QTest::keyClicks(dialog.get(), QStringLiteral("1112222"));
    EXPECT_TRUE(dialog->panelNoList->isVisible());
    EXPECT_TRUE(dialog->LineArrow->isVisible());
    EXPECT_EQ(dialog->labNoList->text(), kHintNoPhoneMatch);
    EXPECT_EQ(dialog->btnNew->Look().Color, ui::gnColorWhenDown);

    // Show all lists the fixture's seven phone rows, and choosing none leaves Return with nothing
    // to do.
    QTest::mouseClick(dialog->btnShowAll, Qt::LeftButton);
    EXPECT_EQ(dialog->gridCustomer->model()->rowCount(), 7);
    QTest::keyClick(dialog.get(), Qt::Key_Return); // nobody chosen yet: nothing
    EXPECT_TRUE(dialog->isVisible());
    // Tapping a row chooses it; Return then closes as OK and hands back that row's code with its
    // number as bare digits.
    dialog->TapRow(4);
    EXPECT_TRUE(dialog->btnOK->isEnabled());
    EXPECT_EQ(dialog->btnNew->Look().Color, core::fromQColor(touch::clBtnFace)); // no longer highlighted
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->Result().End, CustomerLookupEnd::OK);
    EXPECT_EQ(dialog->Result().Code, QStringLiteral("C1"));
    EXPECT_EQ(dialog->Result().Phone, QStringLiteral("5554816753"));
}

// A search finds more numbers than a page holds: the next page comes when the list is scrolled to its end.
TEST_P(CustomerDialogsTest, ALongListLoadsItsNextPageAtItsEnd) {
    QStringList numbers;
    // Builds 2 * kPageRows + 50 distinct numbers; for example i = 123 gives "(555) 601-0023", from
    // 123 / 100 = 1 padded to "01" and 123 % 100 = 23 padded to "0023".
    for (int i = 0; i < 2 * CustomerLookup::kPageRows + 50; ++i)
        numbers << QStringLiteral("(555) 6%1-%2")
                       .arg(i / 100, 2, 10, QLatin1Char('0'))
                       .arg(i % 100, 4, 10, QLatin1Char('0'));
    // The customer is committed before the dialog is built, so the lookup's queries can see its
    // numbers.
    db::Transaction adding(conn());
    AddCustomer(QStringLiteral("C9"), QStringLiteral("Harbour Party Rentals"), QString(), numbers);
    adding.commit();
    std::unique_ptr<CustomerLookupDialog> dialog = Lookup(false);
    dialog->Lookup().SearchText(QStringLiteral("party rentals"));
    dialog->ShowState();
    QAbstractItemModel* list = dialog->gridCustomer->model();
    // Each pass lets pending events run, expects one more page than before, then scrolls to the
    // end to ask for the next page; the last pass expects every number.
    for (const int rows : {CustomerLookup::kPageRows, 2 * CustomerLookup::kPageRows, int(numbers.size())}) {
        QCoreApplication::processEvents();
        EXPECT_EQ(list->rowCount(), rows);
        QScrollBar* bar = dialog->gridCustomer->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
    // The pages must join with no gap or repeat and keep the order in which the numbers were
    // added.
    QStringList shown;
    for (int row = 0; row < list->rowCount(); ++row)
        shown << list->index(row, 0).data().toString();
    EXPECT_EQ(shown, numbers);
}

TEST_P(CustomerDialogsTest, EscapeCancelsAndHandsBackTheDigits) {
    // Cancelling hands back the five typed digits even though they are not a whole number.
    std::unique_ptr<CustomerLookupDialog> dialog = Lookup(true);
    QTest::keyClicks(dialog.get(), QStringLiteral("95026"));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->Result().End, CustomerLookupEnd::Cancel);
    EXPECT_EQ(dialog->Result().Phone, QStringLiteral("95026"));
}

// The name prompt: its text searches; Enter closes it as OK even when empty, which lists all.
TEST_P(CustomerDialogsTest, TheNamePromptSearchesItsText) {
    std::unique_ptr<CustomerLookupDialog> dialog = Lookup(false);
    // The steps are queued before each click, because the prompt runs modally inside mouseClick
    // and only the script can answer it.
    ModalScript script;
    script.then<SearchTextPrompt>([](SearchTextPrompt* prompt) {
        EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Search Name or Address"));
        prompt->edName->setText(QStringLiteral("o'brien"));
        QTest::mouseClick(prompt->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(dialog->btnSearchNameAddress, Qt::LeftButton);
    ASSERT_TRUE(script.finish());
    // The customer with code C1 matches twice, once for each of its phone rows.
    EXPECT_EQ(Codes(dialog->Lookup().Rows()), QStringList({"C1", "C1"}));

    // The prompt opens empty with OK on, turns OK off once text has been typed and cleared, yet
    // Return still closes it as OK, and the empty search lists all seven rows.
    script.then<SearchTextPrompt>([](SearchTextPrompt* prompt) {
        EXPECT_TRUE(prompt->edName->text().isEmpty());
        EXPECT_TRUE(prompt->btnOK->isEnabled());
        prompt->edName->setText(QStringLiteral("x"));
        prompt->edName->clear();
        EXPECT_FALSE(prompt->btnOK->isEnabled());
        QTest::keyClick(prompt, Qt::Key_Return);
    });
    QTest::mouseClick(dialog->btnSearchNameAddress, Qt::LeftButton);
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(dialog->Lookup().Rows().size(), 7u);

    // Cancel runs no search, so the full list from the previous step stays.
    script.then<SearchTextPrompt>([](SearchTextPrompt* prompt) {
        prompt->edName->setText(QStringLiteral("zoë"));
        QTest::mouseClick(prompt->btnCancel, Qt::LeftButton);
    });
    QTest::mouseClick(dialog->btnSearchNameAddress, Qt::LeftButton);
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(dialog->Lookup().Rows().size(), 7u); // cancelled: no search
}

// Numbers typed in the lookup are offered to the chosen customer; the one added last is searched and chosen.
TEST_P(CustomerDialogsTest, ANumberTypedInTheLookupIsAddedToTheChosenCustomer) {
    std::unique_ptr<CustomerLookupDialog> dialog = Lookup(false);
    // The typed number is whole at seven digits, so the lookup records it; Show all then lists
    // every phone so that C2 can be picked by its code.
    TapDigits(dialog.get(), QStringLiteral("7771234"));
    QTest::mouseClick(dialog->btnShowAll, Qt::LeftButton);
    const int zoe = static_cast<int>(Codes(dialog->Lookup().Rows()).indexOf(QStringLiteral("C2")));
    dialog->TapRow(zoe);
    ModalScript script;
    // The phones dialog offers only the one number typed in the lookup; adding it stores it for C2
    // as "(555) 777-1234", with 555 in front of the seven digits.
    script.then<PhoneNumbersDialog>([](PhoneNumbersDialog* phones) {
        EXPECT_EQ(phones->labName->text(), QStringLiteral("Zoë Rossi"));
        EXPECT_EQ(phones->lbPhones->count(), 1);
        phones->lbPhones->setCurrentRow(0);
        QTest::mouseClick(phones->btnAddPhone, Qt::LeftButton);
        QTest::mouseClick(phones->btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(dialog->btnAddPhoneNumber, Qt::LeftButton);
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(numbersOf(QStringLiteral("C2")),
              QStringList({QStringLiteral("(555) 210-1234"), QStringLiteral("(555) 777-1234")}));
    // After the dialog closes, the lookup shows the added number as ten digits, searches it,
    // narrows the list to C2 and turns OK on.
    EXPECT_EQ(dialog->labPhoneNumber->text(), QStringLiteral("5557771234"));
    EXPECT_EQ(Codes(dialog->Lookup().Rows()), QStringList{"C2"});
    EXPECT_TRUE(dialog->btnOK->isEnabled());
}

// Adding needs a number chosen on the left and hands back the last one added, also when deleted again;
// deleting acts on the current number on the right, the first one until another is tapped, asks first, and
// never takes the last.
TEST_P(CustomerDialogsTest, PhoneNumbersAreAddedAndDeletedOneAtATime) {
    // The last argument lists the numbers offered for adding, shown on the left; the grid on the
    // right shows the numbers C1 already has.
    PhoneNumbersDialog dialog(nullptr, customers(), clock, QStringLiteral("C1"),
                              QStringLiteral("Matthew O'Brien"),
                              {QStringLiteral("(555) 111-0000"), QStringLiteral("(555) 111-0001")});
    dialog.ShowExisting();
    dialog.show();
    // With no row tapped, delete asks about the first number on file; answering No deletes
    // nothing.
    messages.queueAnswer(false);
    QTest::mouseClick(dialog.btnDelete, Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{DeletePhoneQuestion(QStringLiteral("(555) 950-2654"))});
    messages.texts.clear();

    // Add with nothing chosen on the left adds nothing and leaves LastPhoneAdded empty.
    QTest::mouseClick(dialog.btnAddPhone, Qt::LeftButton);
    EXPECT_TRUE(dialog.LastPhoneAdded().isEmpty());
    EXPECT_EQ(dialog.gridPhone->count(), 2);
    // Adding both offered numbers brings the grid from 2 to 4 rows, and the one added last becomes
    // LastPhoneAdded.
    for (const int row : {0, 1}) {
        dialog.lbPhones->setCurrentRow(row);
        QTest::mouseClick(dialog.btnAddPhone, Qt::LeftButton);
    }
    EXPECT_EQ(dialog.LastPhoneAdded(), QStringLiteral("(555) 111-0001"));
    EXPECT_EQ(dialog.gridPhone->count(), 4);

    // A chosen row that is answered No with stays, so the grid keeps all four numbers.
    dialog.gridPhone->setCurrentRow(3);
    messages.queueAnswer(false);
    QTest::mouseClick(dialog.btnDelete, Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{DeletePhoneQuestion(QStringLiteral("(555) 111-0001"))});
    EXPECT_EQ(dialog.gridPhone->count(), 4);

    dialog.gridPhone->setCurrentRow(0); // after each delete the first row is current again
    // Three deletes starting from row 0 bring the grid from 4 rows down to 1.
    for (int left = 3; left >= 1; --left) {
        QTest::mouseClick(dialog.btnDelete, Qt::LeftButton);
        EXPECT_EQ(dialog.gridPhone->count(), left);
    }
    messages.texts.clear();
    // The fourth delete is refused with a warning instead of a question, so C1 keeps its one
    // number.
    QTest::mouseClick(dialog.btnDelete, Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{kLastNumberWarning});
    EXPECT_EQ(messages.kinds.back(), ui::bmWarning);
    EXPECT_EQ(numbersOf(QStringLiteral("C1")), QStringList{QStringLiteral("(555) 111-0001")});
    EXPECT_EQ(dialog.LastPhoneAdded(), QStringLiteral("(555) 111-0001"));
}

// A customer with one number is warned of at once. A number the customer has is not added again; of two
// equal rows (made before that was so) the one chosen goes, and the other keeps its description and e-mail.
TEST_P(CustomerDialogsTest, ANumberOnFileIsNotAddedAgainAndDeleteTakesTheChosenRow) {
    {
        // A customer with only one number gets the last-number warning at once, without being
        // asked first.
        PhoneNumbersDialog single(nullptr, customers(), clock, QStringLiteral("C2"),
                                  QStringLiteral("Zoë Rossi"), {});
        single.ShowExisting();
        single.show();
        QTest::mouseClick(single.btnDelete, Qt::LeftButton);
        EXPECT_EQ(messages.texts, QStringList{kLastNumberWarning});
        messages.texts.clear();
    }
    PhoneNumbersDialog dialog(nullptr, customers(), clock, QStringLiteral("C1"),
                              QStringLiteral("Matthew O'Brien"),
                              {QStringLiteral("(555) 950-2654"), QStringLiteral("(555) 111-0002")});
    dialog.ShowExisting();
    dialog.show();
    // The offered number is already on file for C1, so it is not added again; an information
    // message appears, yet LastPhoneAdded still names it, so the lookup can search for it.
    dialog.lbPhones->setCurrentRow(0);
    QTest::mouseClick(dialog.btnAddPhone, Qt::LeftButton);
    EXPECT_EQ(dialog.LastPhoneAdded(), QStringLiteral("(555) 950-2654")); // the lookup still finds it
    EXPECT_EQ(dialog.gridPhone->count(), 2);
    EXPECT_EQ(messages.texts, QStringList{kNumberOnFileMessage});
    EXPECT_EQ(messages.kinds.back(), ui::bmInformation);

    // Another station adds the same new number while this dialog does not show it yet.
    messages.texts.clear();
    // A second connection adds the number behind the dialog's back; adding it here then gives the
    // on-file message, reloads the grid to three rows and selects that number, which is stored
    // only once.
    const std::unique_ptr<db::Connection> other = openAnother();
    ASSERT_TRUE(data::Customers(*other).addPhone(QStringLiteral("C1"), QStringLiteral("(555) 111-0002"),
                                                 clock.serverNow()));
    dialog.lbPhones->setCurrentRow(1);
    QTest::mouseClick(dialog.btnAddPhone, Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{kNumberOnFileMessage});
    EXPECT_EQ(dialog.gridPhone->count(), 3);
    EXPECT_EQ(dialog.gridPhone->currentItem()->text(), QStringLiteral("(555) 111-0002"));
    EXPECT_EQ(numbersOf(QStringLiteral("C1")).count(QStringLiteral("(555) 111-0002")), 1);

    // Inserts a duplicate row straight into the table; after ShowExisting reloads, row 3 is the
    // duplicate, and deleting it must leave the first row with its own description and e-mail.
    db::insertRow(conn(), QStringLiteral("CustomerPhones"),
                  {{QStringLiteral("Number"), QStringLiteral("(555) 950-2654")},
                   {QStringLiteral("Customer Code"), QStringLiteral("C1")},
                   {QStringLiteral("Description"), QStringLiteral("Added from an order")}});
    dialog.ShowExisting();
    ASSERT_EQ(dialog.gridPhone->count(), 4);
    dialog.gridPhone->setCurrentRow(3);
    QTest::mouseClick(dialog.btnDelete, Qt::LeftButton);
    // Exactly one row for that customer and number may remain after the delete.
    db::Query kept(conn(),
                   QStringLiteral("SELECT \"Description\", \"Email\" FROM \"CustomerPhones\"\n"
                                  "WHERE \"Customer Code\" = 'C1' AND \"Number\" = '(555) 950-2654'"));
    kept.exec();
    ASSERT_TRUE(kept.next());
    EXPECT_EQ(kept.value(0).toString(), QStringLiteral("Home"));
    EXPECT_EQ(kept.value(1).toString(), QStringLiteral("matthew.obrien@mail.example"));
    EXPECT_FALSE(kept.next());
}

// Another station removed the chosen number, or all but the chosen one, while the dialog stood open.
TEST_P(CustomerDialogsTest, ADeleteAfterAnotherStationsDeleteNeitherFailsNorTakesTheLast) {
    PhoneNumbersDialog dialog(nullptr, customers(), clock, QStringLiteral("C1"),
                              QStringLiteral("Matthew O'Brien"), {});
    dialog.ShowExisting();
    dialog.show();
    const std::unique_ptr<db::Connection> other = openAnother();
    data::Customers station2(*other);

    // Another station deletes the current number first; the delete here must raise no message and
    // no dialog, and the grid reloads to one row.
    dialog.gridPhone->setCurrentRow(0);
    ASSERT_EQ(station2.deletePhone(QStringLiteral("C1"), station2.phonesOf(QStringLiteral("C1"))[0]),
              data::PhoneDeletion::Deleted);
    QTest::mouseClick(dialog.btnDelete, Qt::LeftButton);
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_EQ(dialog.gridPhone->count(), 1);

    // After a reload and choosing row 1, another station deletes row 0, which leaves the chosen
    // number as the only one, so the delete is refused as the last.
    station2.addPhone(QStringLiteral("C1"), QStringLiteral("(555) 222-3333"), clock.serverNow());
    dialog.ShowExisting();
    dialog.gridPhone->setCurrentRow(1);
    ASSERT_EQ(station2.deletePhone(QStringLiteral("C1"), station2.phonesOf(QStringLiteral("C1"))[0]),
              data::PhoneDeletion::Deleted);
    QTest::mouseClick(dialog.btnDelete, Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{kLastNumberWarning}); // asked first? no: it is the last one now
    EXPECT_EQ(numbersOf(QStringLiteral("C1")), QStringList{QStringLiteral("(555) 222-3333")});
}

// Options that name no caller-ID server leave the panel off with its message; the lookup works on.
TEST_P(CustomerDialogsTest, TheLookupWorksWithoutLines) {
    // A port that is not a number leaves the caller-ID panel showing its message, while typing and
    // OK still work.
    SetCallerIdOptions(QStringLiteral("abc"));
    testsupport::StationData station(openAnother());
    ModalScript script;
    script.then<CustomerLookupDialog>([](CustomerLookupDialog* dialog) {
        EXPECT_EQ(dialog->panelCallerID->labMessage->text(),
                  QStringLiteral("Caller ID Server port (abc) is not valid"));
        EXPECT_EQ(dialog->Lookup().Rows().size(), 7u); // "Lookup Show All" missing: every phone
        TapDigits(dialog, QStringLiteral("9502654"));
        dialog->OK();
    });
    // Execute runs the dialog modally, and the queued step answers it from inside; the phone comes
    // back as the seven digits that were typed.
    const CustomerLookupResult result = CustomerLookupDialog::Execute(nullptr);
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(result.End, CustomerLookupEnd::OK);
    EXPECT_EQ(result.Code, QStringLiteral("C1"));
    EXPECT_EQ(result.Phone, QStringLiteral("9502654"));
}

// The caller-ID server goes away while the host picks the caller: closing cannot tell it who answered, and
// says so, but the customer chosen is handed back.
TEST_P(CustomerDialogsTest, ALostConnectionBeforeClosingKeepsTheChosenCustomer) {
    // The server is owned through unique_ptr so that the script can destroy it while the dialog is
    // still open.
    auto server = std::make_unique<CallerIdServer>(settings());
    SetCallerIdOptions(QString::number(server->Port));
    lines().ring(1, QStringLiteral("(555) 950-2654"), QStringLiteral("Matthew O'Brien"),
                 core::wallClockNow());
    testsupport::StationData station(openAnother());
    station.dataModule().SetUserID(QStringLiteral("101"));
    ModalScript script;
    script.then<CustomerLookupDialog>([&server](CustomerLookupDialog* dialog) {
        dialog->panelCallerID->UpdateCallLines();
        QTest::mouseClick(dialog->panelCallerID->Tiles[0]->btnLine, Qt::LeftButton);
        EXPECT_EQ(dialog->labPhoneNumber->text(), QStringLiteral("5559502654"));
        EXPECT_TRUE(dialog->btnOK->isEnabled());
        server.reset();
        dialog->OK();
    });
    const CustomerLookupResult result = CustomerLookupDialog::Execute(nullptr);
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(result.End, CustomerLookupEnd::OK);
    EXPECT_EQ(result.Code, QStringLiteral("C1"));
    EXPECT_EQ(result.Phone, QStringLiteral("5559502654"));
    // Closing after the server has gone records exactly one error dialog, but the result still
    // carries the chosen customer.
    EXPECT_EQ(dialogs.kinds, std::vector<services::DialogKind>{services::DialogKind::Error});
}

// New for a caller who is not a customer yet hands back the held line's name, and the server learns who
// answered the line.
TEST_P(CustomerDialogsTest, NewHandsBackTheCallersNameAndAnswersTheLine) {
    CallerIdServer server(settings());
    SetCallerIdOptions(QString::number(server.Port));
    // With "Lookup Show All" off the list opens empty, so the start hint shows until a line is
    // tapped.
    data::options::setBoolean(conn(), QStringLiteral("Lookup Show All"), false);
    lines().ring(2, QStringLiteral("(555) 404-0404"), QStringLiteral("Pat Newcomer"), core::wallClockNow());
    testsupport::StationData station(openAnother());
    station.dataModule().SetUserID(QStringLiteral("101"));
    ModalScript script;
    script.then<CustomerLookupDialog>([](CustomerLookupDialog* dialog) {
        EXPECT_EQ(dialog->labNoList->text(), kHintStart);
        dialog->panelCallerID->UpdateCallLines();
        QTest::mouseClick(dialog->panelCallerID->Tiles[1]->btnLine, Qt::LeftButton);
        EXPECT_EQ(dialog->labNoList->text(), kHintNoPhoneMatch);
        EXPECT_EQ(dialog->btnNew->Look().Color, ui::gnColorWhenDown);
        QTest::mouseClick(dialog->btnNew, Qt::LeftButton);
    });
    const CustomerLookupResult result = CustomerLookupDialog::Execute(nullptr);
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(result.End, CustomerLookupEnd::New);
    EXPECT_TRUE(result.Code.isEmpty());
    EXPECT_EQ(result.Phone, QStringLiteral("5554040404"));
    EXPECT_EQ(result.CallerName, QStringLiteral("Pat Newcomer"));
    // Polls for up to 3000 ms until the server has received the answer line that names the user ID
    // set on the station.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return server.Said().contains(QStringLiteral("Line 2 answered by 101")); }, 3000));
}

// "Search..." of both entries opens the lookup the station installs.
class EntrySearchTest : public CustomerDialogsTest {
protected:
    void SetUp() override {
        CustomerDialogsTest::SetUp();
        // Every "Search..." tap now opens the lookup through LookUpCustomerForEntry; TearDown
        // installs an empty function, so later tests do not inherit it.
        reservations::SetCustomerLookup(LookUpCustomerForEntry);
    }
    void TearDown() override {
        reservations::SetCustomerLookup({});
        CustomerDialogsTest::TearDown();
    }

    // Taps "Search..." of the entry, named "Walk-in" so far, while the script answers the dialogs.
    void Search(reservations::PartyEntryDialog& form, ModalScript& script) {
        // "Walk-in" marks the name as it was before the search, so a test can see whether the
        // search changed it.
        form.edName->setText(QStringLiteral("Walk-in"));
        form.show();
        QTest::mouseClick(form.btnCustomerSearch, Qt::LeftButton);
        // An ASSERT inside a void helper only leaves the helper, and the calling test goes on.
        ASSERT_TRUE(script.finish());
    }
    // Queues two modal steps in order: the lookup closes as OK on C1's number, then the party-size
    // pad that follows is rejected.
    static void ChooseObrienThenCloseThePartySizePad(ModalScript& script) {
        script.then<CustomerLookupDialog>([](CustomerLookupDialog* dialog) {
            TapDigits(dialog, QStringLiteral("9502654"));
            dialog->OK();
        });
        script.then<touch::CodePad>([](touch::CodePad* pad) {
            EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Party Size"));
            pad->reject();
        });
    }
    // The code is passed in separately, because each form reads it from its own row.
    static void ExpectObrien(const reservations::PartyEntryDialog& form, const QString& code) {
        EXPECT_EQ(form.edName->text(), QStringLiteral("Matthew O'Brien"));
        EXPECT_EQ(form.edPhone->text(), QStringLiteral("(555) 950-2654"));
        EXPECT_EQ(code, QStringLiteral("C1"));
    }
};

// Both entries take the chosen customer's name, laid-out phone and code, and go on to the party size.
TEST_P(EntrySearchTest, ACustomerFoundFillsTheWaitEntryAndTheReservationEntry) {
    testsupport::StationData station(openAnother());
    data::WaitList waitList(conn(), clock);
    waitlist::WaitEntryDialog waitEntry(nullptr, waitList, QStringLiteral("101"),
                                        waitlist::NewWaitListRow(20), true);
    ModalScript script;
    ChooseObrienThenCloseThePartySizePad(script);
    Search(waitEntry, script);
    // The wait entry copies the code, the name and the laid-out phone into its row as well as into
    // its fields.
    ExpectObrien(waitEntry, waitEntry.Row().customerCode);
    EXPECT_EQ(waitEntry.Row().customerName, QStringLiteral("Matthew O'Brien"));
    EXPECT_EQ(waitEntry.Row().phone, QStringLiteral("(555) 950-2654"));

    data::Reservations book(conn());
    reservations::ReservationEntryDialog reservationEntry(
        nullptr, book, clock, QStringLiteral("101"),
        reservations::NewReservationRow(clock.serverNow().addSecs(3600), 0, 60, QStringLiteral("101")), true,
        4);
    // The same script is queued again for the reservation form, which must fill in the same way
    // and raise no message.
    ChooseObrienThenCloseThePartySizePad(script);
    Search(reservationEntry, script);
    ExpectObrien(reservationEntry, reservationEntry.Row().customerCode);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(EntrySearchTest, NewAndCancelLeaveTheEntryAsItWas) {
    testsupport::StationData station(openAnother());
    data::WaitList waitList(conn(), clock);
    waitlist::WaitEntryDialog form(nullptr, waitList, QStringLiteral("101"), waitlist::NewWaitListRow(20),
                                   true);
    ModalScript script;
    // New hands back no customer, so the entry reports "Customer not found!" and keeps "Walk-in".
    script.then<CustomerLookupDialog>([](CustomerLookupDialog* dialog) { dialog->New(); });
    Search(form, script);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Customer not found!")});
    // Cancel adds no message, and the entry keeps its name with no customer code.
    script.then<CustomerLookupDialog>([](CustomerLookupDialog* dialog) { dialog->Cancel(); });
    Search(form, script);
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(form.edName->text(), QStringLiteral("Walk-in"));
    EXPECT_TRUE(form.Row().customerCode.isEmpty());
}

} // namespace

// Instantiates every test of each class once for each engine.
OVT_INSTANTIATE_ENGINES(CustomerDialogsTest);
OVT_INSTANTIATE_ENGINES(EntrySearchTest);
