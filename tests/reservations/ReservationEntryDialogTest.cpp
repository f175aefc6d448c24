/*
 * Exercises ReservationEntryDialog, the form in which a host enters or changes a reservation,
 * together with the field rules and the customer lookup it uses. A test either opens the dialog
 * directly over the test clock and clicks its keys, or runs the modal Execute. In the second case
 * a ModalScript answers, in order, each pad, keyboard and picker the dialog opens. Messages go to
 * a recorder whose queued answers stand in for the host, and the stored reservation is read back
 * through the fixture or the book. Several tests change the row at another station while the
 * dialog is open and expect OK to write nothing.
 */
#include "reservations/ReservationEntryDialog.h"
#include "data/ProgramOptions.h"
#include "reservations/CustomerLookup.h"
#include "reservations/ReservationEntryRules.h"
#include "services/LocaleFormats.h"
#include "services/PhoneFields.h"
#include "services/WorkstationSettings.h"
#include "support/BigMessageRecorder.h"
#include "support/ModalScript.h"
#include "support/PadKeys.h"
#include "support/PhysicalKeys.h"
#include "support/QtPrinters.h"
#include "support/ReservationFixture.h"
#include "support/StationData.h"
#include "touch/CodePad.h"
#include "touch/GlossyButton.h"
#include "touch/PromiseTimeEntry.h"
#include "touch/TouchKey.h"
#include "touch/TouchKeyboard.h"
#include "touch/WrappedLineEdit.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>

using namespace reservations;
using reservationtest::At;
using testsupport::ModalScript;

namespace {

// A zero-time single shot runs once control is back in an event loop, such as a modal dialog's own
// loop. The action therefore lands after that dialog is showing.
void Later(std::function<void()> action) {
    QTimer::singleShot(0, std::move(action));
}

class ReservationEntryDialogTest : public reservationtest::ReservationTest {
protected:
    // US formats and the 555 area code make the phone layouts below predictable: ten digits
    // 5551234567 show as (555) 123-4567, and seven digits take the area code. The keyboard stays
    // hidden unless a test turns it on.
    void SetUp() override {
        ReservationTest::SetUp();
        if (IsSkipped())
            return;
        services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
        services::gsDefaultAreaCode = QStringLiteral("555");
        services::WorkstationSettings = services::WorkstationRecord();
        services::WorkstationSettings.ShowKeyboard = false;
        m_book.emplace(conn());
    }

    // A dialog made directly over the test's clock, shown without its own modal loop.
    std::unique_ptr<ReservationEntryDialog> Open(const data::ReservationRow& row, bool isNew) {
        // The dialog is sized and shown so that widget visibility and clicks behave as they would
        // on a station; the caller owns it.
        auto form = std::make_unique<ReservationEntryDialog>(nullptr, book(), clock, QStringLiteral("102"),
                                                             row, isNew, 4);
        form->resize(1024, 768);
        form->show();
        return form;
    }
    data::Reservations& book() { return *m_book; }
    // Counts every reservation row, to show whether anything was written.
    int Rows() { return db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"Reservation\"")).toInt(); }

    std::optional<data::Reservations> m_book;
    testsupport::BigMessageRecorder messages;
};

// The 19:45 cell of slot 3, the keyboard and the pads one field after the other, then OK.
TEST_P(ReservationEntryDialogTest, ANewReservationFromACellIsFilledByThePadsAndWrittenOnOk) {
    // Execute works through the station's data, and the user 101 set here ends up as the row's
    // user code.
    testsupport::StationData station(openAnother());
    station.dataModule().SetUserID(QStringLiteral("101"));
    services::WorkstationSettings.ShowKeyboard = true;
    // The steps follow the order in which the dialog opens things: the name keyboard, then the
    // pads for party size, phone and pager, then a check of the filled form.
    ModalScript script;
    script.then<touch::TouchKeyboard>([](touch::TouchKeyboard* keyboard) {
        EXPECT_EQ(keyboard->windowTitle(), QStringLiteral("Enter Customer Name"));
        testsupport::TapKeys(keyboard, QStringLiteral("ann lee"));
        QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
    });
    for (const char* digits : {"4", "5551234567", "9"})
        script.then<touch::CodePad>([digits](touch::CodePad* pad) {
            testsupport::TapDigits(pad, QString::fromLatin1(digits));
            QTest::mouseClick(pad->btnOK, Qt::LeftButton);
        });
    script.then<ReservationEntryDialog>([this](ReservationEntryDialog* form) {
        // The slot list shows 3 for slot 2, counting from one; nothing is stored before OK.
        EXPECT_EQ(form->btnDateTime->text(), QStringLiteral(" Sat  12/12/26 7:45 pm"));
        EXPECT_EQ(form->btnEstimatedDuration->text(), QStringLiteral("60 minutes"));
        EXPECT_EQ(form->edSlot->currentText(), QStringLiteral("3"));
        EXPECT_TRUE(form->btnNotYetArrived->Down());
        EXPECT_FALSE(form->dbtCheckedIn->isVisible());
        EXPECT_EQ(form->focusWidget(), static_cast<QWidget*>(form->panelBottom));
        EXPECT_EQ(Rows(), 0);
        // The click is posted so that it runs inside Execute's modal loop, not inside this step.
        Later([form] { form->btnOK->click(); });
    });

    int number = 0;
    // Execute fills in the new reservation's number.
    EXPECT_TRUE(ReservationEntryDialog::Execute(nullptr, number, At(19, 45), 2, false));
    ASSERT_TRUE(script.finish());
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();

    const std::optional<data::ReservationRow> row = book().find(number);
    ASSERT_TRUE(row);
    // The lower-case name is stored capitalized, the phone is laid out with its area code, and the
    // end is one 60-minute stay after 19:45.
    EXPECT_EQ(row->customerName, QStringLiteral("Ann Lee"));
    EXPECT_EQ(row->partySize, 4);
    EXPECT_EQ(row->phone, QStringLiteral("(555) 123-4567"));
    EXPECT_EQ(row->pager, 9);
    EXPECT_EQ(row->startTime, At(19, 45));
    EXPECT_EQ(row->endTime, At(20, 45));
    EXPECT_EQ(row->estimatedDuration, 60);
    EXPECT_EQ(row->slot, 2);
    EXPECT_EQ(row->status, data::status::kNotYetArrived);
    EXPECT_EQ(row->seatingPreference, QStringLiteral("First Available"));
    EXPECT_FALSE(row->confirmed);
    EXPECT_FALSE(row->checkInTime.isValid());
    EXPECT_EQ(row->userCode, QStringLiteral("101"));
    EXPECT_TRUE(row->dateCreated.isValid()); // by the station's own clock
}

// The first failing check gives the error, so a blank name comes before everything else, and a
// missing or zero party size comes before the phone. A phone passes when blank or with 7 or 10
// digits; 555-123 has 6 and 555 555 123 has 9. Error holds only the field part, which the dialog
// completes, as in A blank "Customer Name" is not valid!
TEST(ReservationEntryRules, TheChecksInTheirOrder) {
    struct Case {
        const char* name;
        std::optional<int> size;
        const char* phone;
        const char* error; // "" when the fields pass
    } cases[] = {
        {"", std::nullopt, "12", "A blank \"Customer Name\""},
        {"Ann", 0, "12", "A blank \"Party Size\""},
        {"Ann", std::nullopt, "", "A blank \"Party Size\""},
        {"Ann", 2, "555-123", "Phone number"},
        {"Ann", 2, "555-1234", ""},
        {"Ann", 2, "(555) 555-1234", ""},
        {"Ann", 2, "555 555 123", "Phone number"},
        {"Ann", 2, "", ""},
    };
    for (const Case& c : cases) {
        data::ReservationRow row;
        row.customerName = QString::fromLatin1(c.name);
        row.partySize = c.size;
        row.phone = QString::fromLatin1(c.phone);
        const std::optional<InvalidPartyField> invalid = ValidReservationFields(row, 7, 10);
        EXPECT_EQ(invalid ? invalid->Error : QString(), QString::fromLatin1(c.error)) << c.name << c.phone;
    }
}

// Cancelling a reservation still checks its fields first, then asks.
TEST_P(ReservationEntryDialogTest, CancellingChecksTheFieldsBeforeItAsks) {
    const int party = AddReservation({.name = QStringLiteral("Ann"), .start = At(20, 0)});
    auto form = Open(*book().find(party), false);
    // A name of spaces counts as blank, and with Cancelled pressed OK still refuses it before the
    // cancel question is asked.
    form->edName->setText(QStringLiteral("  "));
    QTest::mouseClick(form->btnCancelled, Qt::LeftButton);
    form->btnOK->click();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("A blank \"Customer Name\" is not valid!")});
    EXPECT_FALSE(form->OKPressed());

    form->edName->setText(QStringLiteral("Ann"));
    // A no to the question keeps the dialog open and leaves the status unchanged; the next OK goes
    // through and cancels.
    messages.queueAnswer(false);
    form->btnOK->click();
    EXPECT_EQ(messages.texts.last(), QStringLiteral("Are you sure you want to cancel this reservation?"));
    EXPECT_EQ(StatusOf(party), data::status::kNotYetArrived);
    form->btnOK->click();
    EXPECT_TRUE(form->OKPressed());
    EXPECT_EQ(StatusOf(party), data::status::kCancelled);
}

// Keys typed on a physical keyboard give the fields no more than their pads do, and OK stores the phone laid
// out as the pad lays it out. The notes are stored whole: a longer note written elsewhere is shown and kept
// whole, and the keys can only shorten it.
TEST_P(ReservationEntryDialogTest, PhysicalKeysTypeOnlyWhatThePadsTake) {
    const int party = AddReservation({.name = QStringLiteral("Ann"), .start = At(20, 0)});
    // Four copies make a note longer than keys may type, and it is written straight into the
    // table.
    const QString longNote = QStringLiteral("Anniversary dinner; ").repeated(4);
    db::execute(conn(), QStringLiteral("UPDATE \"Reservation\" SET \"Notes\" = :notes"),
                {{QStringLiteral(":notes"), longNote}});
    auto form = Open(*book().find(party), false);
    form->edPartySize->clear();
    // Letters are dropped and the party size stops at three digits, so 1a234 gives 123.
    QTest::keyClicks(form->edPartySize, QStringLiteral("1a234"));
    EXPECT_EQ(form->edPartySize->text(), QStringLiteral("123"));
    QTest::keyClicks(form->edPhone, QStringLiteral("call 555x0100"));
    EXPECT_EQ(form->edPhone->text(), QStringLiteral("5550100"));

    EXPECT_EQ(form->edNotes->toPlainText(), longNote);
    // At the end of the over-long note a typed x is refused, but Backspace removes the last
    // character, so one character fewer is stored.
    form->edNotes->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->edNotes, QStringLiteral("x"));
    EXPECT_EQ(form->edNotes->toPlainText(), longNote);
    QTest::keyClick(form->edNotes, Qt::Key_Backspace);

    form->btnOK->click();
    ASSERT_TRUE(form->OKPressed()) << messages.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ColumnOf(party, QStringLiteral("Party Size")).toInt(), 123);
    // The seven typed digits take the 555 area code when stored.
    EXPECT_EQ(ColumnOf(party, QStringLiteral("Phone")).toString(), QStringLiteral("(555) 555-0100"));
    EXPECT_EQ(ColumnOf(party, QStringLiteral("Notes")).toString(), longNote.chopped(1));

    // Eight digits, which no layout keeps whole, are refused as typed, not stored as another number. The
    // refusal enters the field, whose pad opens on the digits as typed; neither its OK nor the entry's OK
    // after it changes them.
    auto again = Open(*book().find(party), false);
    // The dialog must be the active window before typing, and WaitUntilActive below waits for it
    // again after the pads close.
    again->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(again.get()));
    again->edPhone->clear();
    QTest::keyClicks(again->edPhone, QStringLiteral("55512345"));
    ModalScript script;
    // First comes the phone's pad, opened by the refusal on the digits as typed; its OK leaves
    // them as they are.
    script.then<touch::CodePad>([&again](touch::CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Phone Number"));
        EXPECT_EQ(pad->labDisplay->text(), QStringLiteral("55512345"));
        EXPECT_EQ(again->edPhone->text(), QStringLiteral("55512345"));
        QTest::mouseClick(pad->btnOK, Qt::LeftButton);
    });
    // The pager's pad opens next; the host cancels it and presses OK again, which enters the phone again.
    for (int pad = 0; pad < 2; ++pad)
        script.then<touch::CodePad>([](touch::CodePad* pad) { QTest::keyClick(pad, Qt::Key_Escape); });
    // The first OK refuses the phone and runs the phone and pager pads. The wait lasts until only
    // the last step is left, and that step takes the phone pad opened again by the second OK's
    // refusal.
    again->btnOK->click();
    ASSERT_TRUE(QTest::qWaitFor([&script] { return script.stepsLeft() == 1; }));
    ASSERT_TRUE(testsupport::WaitUntilActive(again.get()));
    again->btnOK->click();
    ASSERT_TRUE(script.finish());
    EXPECT_FALSE(again->OKPressed());
    // There is one refusal for each OK, and the stored phone keeps its earlier value.
    EXPECT_EQ(messages.texts, QStringList(2, QStringLiteral("Phone number is not valid!")));
    EXPECT_EQ(again->edPhone->text(), QStringLiteral("55512345"));
    EXPECT_EQ(ColumnOf(party, QStringLiteral("Phone")).toString(), QStringLiteral("(555) 555-0100"));
}

TEST_P(ReservationEntryDialogTest, TheStatusKeysStampAndClearTheCheckIn) {
    const int party = AddReservation({.name = QStringLiteral("Ann"), .start = At(19, 0)});
    auto form = Open(*book().find(party), false);
    // Waiting stamps the check-in with the clock, 7:30 pm. Tapped again four minutes later it
    // stamps 7:34, and that later time is the one stored.
    QTest::mouseClick(form->btnWaiting, Qt::LeftButton);
    EXPECT_EQ(form->dbtCheckedIn->text(), QStringLiteral("7:30 pm"));
    EXPECT_TRUE(form->dbtCheckedIn->isVisibleTo(form.get()));
    clock.advanceSecs(4 * 60);
    QTest::mouseClick(form->btnWaiting, Qt::LeftButton);
    EXPECT_EQ(form->dbtCheckedIn->text(), QStringLiteral("7:34 pm"));
    form->btnOK->click();
    EXPECT_EQ(TimeOf(party, QStringLiteral("Check In Time")), At(19, 34));
    EXPECT_EQ(StatusOf(party), data::status::kWaiting);

    auto again = Open(*book().find(party), false);
    EXPECT_TRUE(again->btnWaiting->Down());
    // Back at not yet arrived, the check-in is hidden and then stored as null.
    QTest::mouseClick(again->btnNotYetArrived, Qt::LeftButton);
    EXPECT_FALSE(again->dbtCheckedIn->isVisibleTo(again.get()));
    again->btnOK->click();
    EXPECT_EQ(StatusOf(party), data::status::kNotYetArrived);
    EXPECT_TRUE(ColumnOf(party, QStringLiteral("Check In Time")).isNull()); // no zero date

    // Sent back to "Not Yet Arrived" elsewhere, keeping its check-in: none is shown until it is checked in.
    const int back = AddReservation(
        {.name = QStringLiteral("Bo"), .status = data::status::kNotYetArrived, .checkIn = At(18, 50)});
    auto kept = Open(*book().find(back), false);
    EXPECT_FALSE(kept->dbtCheckedIn->isVisibleTo(kept.get()));
    EXPECT_FALSE(kept->labCheckedIn->isVisibleTo(kept.get()));
    QTest::mouseClick(kept->btnWaiting, Qt::LeftButton);
    EXPECT_TRUE(kept->dbtCheckedIn->isVisibleTo(kept.get()));
}

// A changed reservation keeps its creation; a new stay moves its end and becomes the next one's default.
TEST_P(ReservationEntryDialogTest, AChangedStayMovesTheEndAndBecomesTheDefault) {
    const int party =
        AddReservation({.name = QStringLiteral("Ann"), .start = At(19, 0), .stay = 60, .slot = 3});
    const QDateTime created = TimeOf(party, QStringLiteral("Date Created"));
    testsupport::StationData station(openAnother()); // the picker stores the stay through it
    auto form = Open(*book().find(party), false);
    ModalScript script;
    script.then<touch::PromiseTimeEntry>([](touch::PromiseTimeEntry* picker) {
        // The picker opens on the stored 60 minutes, and the slider moves it to 90.
        EXPECT_EQ(picker->Minutes(), 60);
        picker->sliderMinutes->setValue(90);
        picker->btnOK->click();
    });
    // The click is posted so that the picker's modal loop is running when the script handles it.
    Later([&form] { form->btnEstimatedDuration->click(); });
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(form->btnEstimatedDuration->text(), QStringLiteral("90 minutes"));
    form->btnOK->click();
    // 90 minutes after 19:00 is 20:30. The slot and the creation time stay, and 90 becomes the
    // default stay read through the connection.
    EXPECT_EQ(TimeOf(party, QStringLiteral("End Time")), At(20, 30));
    EXPECT_EQ(ColumnOf(party, QStringLiteral("Estimated Duration")).toInt(), 90);
    EXPECT_EQ(ColumnOf(party, QStringLiteral("Slot")).toInt(), 3);
    EXPECT_EQ(TimeOf(party, QStringLiteral("Date Created")), created);
    EXPECT_EQ(DefaultStayMinutes(conn()), 90);
}

// The host changed a reservation that another station seated, or removed, while the dialog was open.
TEST_P(ReservationEntryDialogTest, AReservationChangedElsewhereIsToldAndNotWritten) {
    const int seated = AddReservation({.name = QStringLiteral("Ann"), .start = At(19, 0)});
    const int removed = AddReservation({.name = QStringLiteral("Bob"), .start = At(19, 0)});
    auto first = Open(*book().find(seated), false);
    auto second = Open(*book().find(removed), false);
    auto otherStation = openAnother();
    // Both changes are made by plain SQL at the other station: one row is seated and the other is
    // deleted.
    db::execute(*otherStation,
                QStringLiteral("UPDATE \"Reservation\" SET \"Status\" = 'Seated' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), seated}});
    db::execute(*otherStation, QStringLiteral("DELETE FROM \"Reservation\" WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), removed}});

    // Each OK is refused, and the dialog closes without OKPressed. One warning is recorded per
    // dialog.
    for (ReservationEntryDialog* form : {first.get(), second.get()}) {
        form->edName->setText(QStringLiteral("Renamed"));
        form->btnOK->click();
        EXPECT_FALSE(form->OKPressed());
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(
        messages.texts[0],
        QStringLiteral("The reservation you are trying to edit was deleted (or changed) by another user."));
    EXPECT_EQ(ColumnOf(seated, QStringLiteral("Customer Name")).toString(), QStringLiteral("Ann"));
    // The deleted row is gone and the seated one keeps its name, so neither OK wrote.
    EXPECT_EQ(Rows(), 1);
}

// While the dialog was open another station moved the reservation, checked it in, or changed it in its own
// entry: every column goes back on OK, so none of that may be written over.
TEST_P(ReservationEntryDialogTest, AReservationMovedOrEditedElsewhereIsNotWrittenOver) {
    auto otherStation = openAnother();
    data::Reservations elsewhere(*otherStation);
    const struct {
        const char* change;
        std::function<void(int)> make;
        std::function<bool(int)> kept;
    } cases[] = {
        {"moved", [&](int n) { elsewhere.move(*elsewhere.find(n), At(21, 0)); },
         [&](int n) { return TimeOf(n, QStringLiteral("Start Time")) == At(21, 0); }},
        {"checked in",
         [&](int n) {
             elsewhere.changeStatus(n, data::status::kNotYetArrived, data::status::kWaiting, clock);
         },
         [&](int n) { return StatusOf(n) == data::status::kWaiting; }},
        {"confirmed in another entry",
         [&](int n) {
             const data::ReservationRow read = *elsewhere.find(n);
             data::ReservationRow confirmed = read;
             confirmed.confirmed = true;
             elsewhere.update(read, confirmed);
         },
         [&](int n) { return ColumnOf(n, QStringLiteral("Confirmed")).toBool(); }},
    };
    // Each case adds a fresh reservation and opens the dialog before the other station's change,
    // so the row the dialog holds predates that change.
    for (const auto& c : cases) {
        const int party = AddReservation({.name = QStringLiteral("Ann"), .start = At(19, 0)});
        auto form = Open(*book().find(party), false);
        c.make(party);
        form->edName->setText(QStringLiteral("Renamed"));
        form->btnOK->click();
        // One warning per case, with the name unchanged and the other station's change still in
        // place.
        EXPECT_FALSE(form->OKPressed()) << c.change;
        EXPECT_EQ(messages.texts.value(messages.texts.size() - 1),
                  QStringLiteral("The reservation you are trying to edit was deleted (or changed) by another "
                                 "user."))
            << c.change;
        EXPECT_EQ(ColumnOf(party, QStringLiteral("Customer Name")).toString(), QStringLiteral("Ann"))
            << c.change;
        EXPECT_TRUE(c.kept(party)) << c.change;
    }
    EXPECT_EQ(messages.texts.size(), 3);
}

TEST_P(ReservationEntryDialogTest, SearchTakesTheCustomerFromTheLookupOnceThereIsOne) {
    db::insertRow(conn(), QStringLiteral("Customer"),
                  {{QStringLiteral("Code"), QStringLiteral("C0007")},
                   {QStringLiteral("Name"), QStringLiteral("Ann Lee")}});
    auto form = Open(NewReservationRow(At(20, 0), 0, 60, QStringLiteral("102")), true);
    ASSERT_TRUE(form->btnCustomerSearch->isVisible());

    // With no lookup set, the search only says so.
    form->btnCustomerSearch->click();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Customer lookup is not available.")});

    QString handedCode = QStringLiteral("C0007");
    // The lookup hands back a code and a phone. The name comes from the Customer row with that
    // code, and the phone is laid out as the pad would lay it out.
    SetCustomerLookup([&handedCode](QWidget*, QString& code, QString& phone) {
        code = handedCode;
        phone = QStringLiteral("5551234567");
        return true;
    });
    form->btnCustomerSearch->click();
    EXPECT_EQ(form->edName->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(form->edPhone->text(), QStringLiteral("(555) 123-4567"));
    EXPECT_EQ(form->Row().customerCode, QStringLiteral("C0007"));
    // A code with no Customer row gets a not-found message.
    handedCode = QStringLiteral("C9999");
    form->btnCustomerSearch->click();
    EXPECT_EQ(messages.texts.last(), QStringLiteral("Customer not found!"));
    // Clears the lookup so that later tests start without one.
    SetCustomerLookup({});
}

OVT_INSTANTIATE_ENGINES(ReservationEntryDialogTest);

} // namespace
