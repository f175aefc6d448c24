#include "reservations/ReservationEntryDialog.h"

#include "data/Customers.h"
#include "data/PartyStatus.h"
#include "db/DbError.h"
#include "reservations/CustomerLookup.h"
#include "reservations/EntryFields.h"
#include "reservations/PlannerOptions.h"
#include "reservations/PlannerTaps.h"
#include "reservations/ReservationEntryRules.h"
#include "services/DataModule.h"
#include "services/LocaleFormats.h"
#include "services/PhoneFields.h"
#include "touch/CodePad.h"
#include "touch/DateTimeEntry.h"
#include "touch/PadField.h"
#include "touch/PromiseTimeEntry.h"
#include "touch/StatusKey.h"
#include "touch/TouchKey.h"
#include "touch/TouchKeyboard.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/BottomBar.h"
#include "ui/ComponentStyles.h"
#include "ui/DropDownList.h"
#include "ui/FillScreen.h"
#include "ui/Fonts.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace reservations {
namespace {

const QString kReservation = QStringLiteral("reservation");
const QString kStayOption = QStringLiteral("Estimated Duration");

} // namespace

ReservationEntryDialog::ReservationEntryDialog(QWidget* owner, data::Reservations& reservations,
                                               core::ServerClock& clock, const QString& userCode,
                                               const data::ReservationRow& row, bool isNew, int slotCount)
    : QDialog(owner, Qt::Window | Qt::FramelessWindowHint), FData(reservations),
      FWaitStations(reservations.connection(), clock), FClock(clock), FUserCode(userCode), FRow(row),
      FReadStatus(row.status), FNewReservation(isNew), FEstStayMinutes(row.estimatedDuration) {
    setWindowTitle(QStringLiteral("Reservation Entry"));
    setFont(ui::ArialFont(19, true));
    BuildFields(slotCount);
    ui::SetComponentStyles(this);
    BindFields();
    ShowRow();
    btnCustomerSearch->setVisible(data::Customers(FData.connection()).any());
    // A new reservation starts in the name, whose keyboard opens with the dialog; a changed one on the bar.
    if (FNewReservation)
        edName->setFocus();
    else
        panelBottom->setFocus();
}

void ReservationEntryDialog::BuildFields(int slotCount) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    panelTitle = new ui::Panel(this);
    ui::SetTag(panelTitle, 1);
    panelTitle->setFixedHeight(43);
    auto* labTitle = new QLabel(QStringLiteral(" Reservation Entry"), panelTitle);
    labTitle->setFont(ui::ArialFont(24, true));
    labTitle->setGeometry(8, 0, 400, 43);
    outer->addWidget(panelTitle);

    panelFields = new ui::Panel(this);
    ui::SetTag(panelFields, 2);
    outer->addWidget(panelFields, 1);
    auto* centre = new QHBoxLayout(panelFields);
    auto* fields = new QWidget(panelFields);
    fields->setFixedSize(1000, 510);
    centre->addWidget(fields, 0, Qt::AlignCenter);

    auto label = [fields](const QString& text, int left, int top, int width = 240) {
        auto* l = new QLabel(text, fields);
        l->setGeometry(left, top, width, 38);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto edit = [fields](int top, int width) {
        auto* e = new QLineEdit(fields);
        e->setGeometry(250, top, width, 38);
        return e;
    };
    auto list = [fields](int left, int top, int width) {
        auto* l = new ui::DropDownList(fields);
        l->setGeometry(left, top, width, 38);
        return l;
    };
    label(QStringLiteral("Name:"), 0, 10);
    edName = edit(10, 360);
    edName->setMaxLength(30);
    btnCustomerSearch = new ui::RoundedButton(QStringLiteral("Search..."), fields);
    btnCustomerSearch->setGeometry(622, 6, 130, 46);
    label(QStringLiteral("Date and Time:"), 0, 58);
    btnDateTime = new ui::RoundedButton(fields);
    btnDateTime->setGeometry(250, 54, 330, 46);
    label(QStringLiteral("Party Size:"), 0, 110);
    edPartySize = edit(110, 90);
    label(QStringLiteral("Seating Preference:"), 0, 158);
    cbSeatingPreference = list(250, 158, 240);
    cbSeatingPreference->addItems(
        {QStringLiteral("First Available"), QStringLiteral("Non Smoking"), QStringLiteral("Smoking")});
    label(QStringLiteral("Phone:"), 0, 206);
    edPhone = edit(206, 240);
    label(QStringLiteral("Duration of Stay:"), 0, 254);
    btnEstimatedDuration = new ui::RoundedButton(fields);
    btnEstimatedDuration->setGeometry(250, 250, 200, 46);
    label(QStringLiteral("Waiting Area:"), 0, 306);
    cbWaitStation = list(250, 306, 240);
    label(QStringLiteral("Pager:"), 0, 354);
    edPager = edit(354, 90);
    label(QStringLiteral("Notes:"), 0, 402);
    edNotes = new QPlainTextEdit(fields);
    edNotes->setGeometry(250, 402, 530, 96);
    edNotes->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    edPartySize->setValidator(digits);
    edPager->setValidator(digits);

    ckConfirmed = new QCheckBox(QStringLiteral("Confirmed"), fields);
    ckConfirmed->setGeometry(800, 58, 190, 38);
    ckConfirmed->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }"));

    auto* groupStatus = new QGroupBox(QStringLiteral(" Status "), fields);
    groupStatus->setGeometry(790, 106, 205, 170);
    btnNotYetArrived =
        touch::StatusKey(groupStatus, QStringLiteral(" Not Yet Arrived"), QRect(10, 28, 185, 40), 19);
    btnWaiting = touch::StatusKey(groupStatus, QStringLiteral(" Waiting"), QRect(10, 74, 185, 40), 19);
    btnCancelled = touch::StatusKey(groupStatus, QStringLiteral(" Cancelled"), QRect(10, 120, 185, 40), 19);

    labCheckedIn = label(QStringLiteral("Checked In:"), 780, 290, 120);
    dbtCheckedIn = new QLabel(fields);
    dbtCheckedIn->setGeometry(906, 290, 94, 38);
    label(QStringLiteral("Slot On Grid:"), 780, 354, 130);
    edSlot = new QComboBox(fields);
    edSlot->setGeometry(916, 354, 80, 38);
    // The reservation's own slot stays on offer when the option has since been lowered.
    for (int slot = 1; slot <= std::max(slotCount, FRow.slot + 1); ++slot)
        edSlot->addItem(QString::number(slot));

    panelBottom = ui::BottomBar(this);
    auto* bar = new QHBoxLayout(panelBottom);
    bar->setContentsMargins(12, 9, 12, 9);
    btnOK = new ui::RoundedButton(QStringLiteral("OK"), panelBottom);
    btnCancel = new ui::RoundedButton(QStringLiteral("Cancel"), panelBottom);
    for (ui::RoundedButton* button : {btnOK, btnCancel})
        button->setFixedSize(160, 52);
    bar->addStretch(1);
    bar->addWidget(btnOK);
    bar->addSpacing(20);
    bar->addWidget(btnCancel);
    outer->addWidget(panelBottom);

    // The pads lead from one field to the next in this order; leaving the pager or the notes ends the walk.
    setTabOrder(edName, edPartySize);
    setTabOrder(edPartySize, edPhone);
    setTabOrder(edPhone, edPager);
    setTabOrder(edPager, edNotes);

    connect(btnCustomerSearch, &QAbstractButton::clicked, this,
            &ReservationEntryDialog::btnCustomerSearchClick);
    connect(btnDateTime, &QAbstractButton::clicked, this, &ReservationEntryDialog::btnDateTimeClick);
    connect(btnEstimatedDuration, &QAbstractButton::clicked, this,
            &ReservationEntryDialog::btnEstimatedDurationClick);
    connect(btnWaiting, &touch::GlyphButton::clicked, this, &ReservationEntryDialog::btnWaitingClick);
    connect(btnNotYetArrived, &touch::GlyphButton::clicked, this,
            &ReservationEntryDialog::btnNotYetArrivedClick);
    connect(btnOK, &QAbstractButton::clicked, this, &ReservationEntryDialog::btnOKClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &ReservationEntryDialog::btnCancelClick);
    connect(cbSeatingPreference, &QComboBox::activated, this,
            [this] { FRow.seatingPreference = cbSeatingPreference->currentText(); });
    connect(cbWaitStation, &QComboBox::activated, this,
            [this] { FRow.waitStation = cbWaitStation->currentText(); });
    connect(ckConfirmed, &QCheckBox::toggled, this, [this](bool on) { FRow.confirmed = on; });
    cbWaitStation->BeforeDropDown = [this] {
        return OfferWaitingAreas(this, cbWaitStation, FWaitStations, FRow.waitStation, kReservation);
    };
}

void ReservationEntryDialog::BindFields() {
    using touch::PadField;
    PadField* name = PadField::Bind(edName, [this](const QString& t) { FRow.customerName = t; });
    PadField* size = PadField::Bind(edPartySize, [this](const QString& t) { FRow.partySize = NumberOf(t); });
    PadField* pager = PadField::Bind(edPager, [this](const QString& t) { FRow.pager = NumberOf(t); });
    PadField* phone = PadField::Bind(edPhone, [this](const QString& t) { FRow.phone = t; });
    PadField* notes = PadField::Bind(edNotes, [this](const QString& t) { FRow.notes = t; });
    name->SetOnEntry([this, name] {
        touch::TouchKeyboard::Execute(this, name, QStringLiteral("Enter Customer Name"), 30, false, false);
    });
    notes->SetOnEntry([this, notes] {
        touch::TouchKeyboard::Execute(this, notes, QStringLiteral("Enter Notes"), 50, true, false);
    });
    size->SetOnEntry(
        [this, size] { touch::CodePad::Execute(this, size, QStringLiteral("Enter Party Size"), false); });
    pager->SetOnEntry(
        [this, pager] { touch::CodePad::Execute(this, pager, QStringLiteral("Enter Pager Number"), false); });
    phone->SetOnEntry(
        [this, phone] { touch::CodePad::Execute(this, phone, QStringLiteral("Enter Phone Number"), true); });
}

void ReservationEntryDialog::ShowRow() {
    const data::ReservationRow row = FRow; // the edits write back into FRow as they are filled
    edName->setText(row.customerName);
    edPartySize->setText(NumberText(row.partySize));
    edPager->setText(NumberText(row.pager));
    edPhone->setText(row.phone);
    edNotes->setPlainText(row.notes);
    ckConfirmed->setChecked(row.confirmed);
    cbSeatingPreference->setCurrentIndex(cbSeatingPreference->findText(row.seatingPreference));
    cbWaitStation->addItems(FWaitStations.waitStations());
    cbWaitStation->setCurrentIndex(cbWaitStation->findText(row.waitStation));
    edSlot->setCurrentIndex(row.slot);
    btnEstimatedDuration->setText(MinutesCaption(FEstStayMinutes));
    ShowDateTime();
    btnNotYetArrived->SetDown(row.status == data::status::kNotYetArrived);
    btnWaiting->SetDown(row.status == data::status::kWaiting);
    btnCancelled->SetDown(row.status == data::status::kCancelled);
    // A party seated (or finished) at a table keeps its status here; the floor plan sends it back.
    for (touch::TouchKey* button : {btnWaiting, btnNotYetArrived, btnCancelled})
        button->setEnabled(touch::StatusChoosable(row.status));
    ShowCheckIn();
}

void ReservationEntryDialog::ShowDateTime() {
    btnDateTime->setText(services::FormatDateTime(QStringLiteral(" ddd  m/d/yy"), FRow.startTime) +
                         QLatin1Char(' ') +
                         services::FormatDateTime(QStringLiteral("h:mm am/pm"), FRow.startTime));
}

void ReservationEntryDialog::ShowCheckIn() {
    const bool shown = FRow.checkInTime.isValid();
    labCheckedIn->setVisible(shown);
    dbtCheckedIn->setVisible(shown);
    dbtCheckedIn->setText(shown ? services::FormatDateTime(QStringLiteral("h:nn am/pm"), FRow.checkInTime)
                                : QString());
}

bool ReservationEntryDialog::focusNextPrevChild(bool next) {
    QWidget* leaving = focusWidget();
    if (leaving == edPager || leaving == edNotes) {
        panelBottom->setFocus();
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

void ReservationEntryDialog::btnCustomerSearchClick() {
    QString code;
    QString phone;
    if (!LookupCustomer(this, code, phone))
        return;
    ui::Guarded(kReservation, [&] {
        const std::optional<QString> name = data::Customers(FData.connection()).nameOf(code);
        if (!name) {
            ui::BigMessageDlg(this, QStringLiteral("Customer not found!"), ui::bmError);
            return;
        }
        edName->setText(*name);
        edPhone->setText(services::FormatPhone(phone));
        FRow.customerCode = code;
        edPartySize->setFocus();
    });
}

void ReservationEntryDialog::btnDateTimeClick() {
    QDateTime t = FRow.startTime;
    if (!touch::DateTimeEntry::Execute(this, FClock, t, true))
        return;
    FRow.startTime = t;
    ShowDateTime();
}

void ReservationEntryDialog::btnEstimatedDurationClick() {
    try {
        bool futureOrder = false;
        FEstStayMinutes =
            touch::PromiseTimeEntry::Execute(this, QStringLiteral("Change Estimated Length of Stay"),
                                             kStayOption, FEstStayMinutes, futureOrder);
        activateWindow(); // the keys come back to the fields, whatever the window system does
    } catch (const db::DbError& e) {
        ui::TableEditError(0, kReservation, e);
    }
    btnEstimatedDuration->setText(MinutesCaption(FEstStayMinutes));
}

void ReservationEntryDialog::btnWaitingClick() {
    ui::Guarded(kReservation, [this] { FRow.checkInTime = FClock.serverNow(); });
    ShowCheckIn();
}

void ReservationEntryDialog::btnNotYetArrivedClick() {
    FRow.checkInTime = QDateTime();
    ShowCheckIn();
}

void ReservationEntryDialog::btnOKClick() {
    // Blanks around the name are dropped, so that a name of blanks alone counts as blank.
    edName->setText(edName->text().trimmed());
    FRow.status = touch::StatusOfButtons(btnWaiting->Down(), btnNotYetArrived->Down(), btnCancelled->Down(),
                                         FRow.status);
    panelBottom->setFocus();
    const std::optional<InvalidReservationField> invalid =
        ValidReservationFields(FRow, services::MyPhoneLenShort, services::MyPhoneLenLong);
    if (invalid) {
        ui::BigMessageDlg(this, invalid->Error + QStringLiteral(" is not valid!"), ui::bmError);
        activateWindow();
        (invalid->Field == refName        ? edName
         : invalid->Field == refPartySize ? edPartySize
                                          : edPhone)
            ->setFocus();
        return;
    }
    if (btnCancelled->Down() &&
        !ui::BigMessageDlg(this, QStringLiteral("Are you sure you want to cancel this reservation?"),
                           ui::bmConfirmation))
        return;
    FRow.slot = edSlot->currentIndex();
    if (Post()) {
        FOKPressed = true;
        accept();
    }
}

bool ReservationEntryDialog::Post() {
    try {
        if (PostReservationEntry(FData, FRow, static_cast<int>(FEstStayMinutes), FNewReservation, FReadStatus,
                                 FUserCode, FClock.serverNow()) == data::ReservationWrite::Written)
            return true;
        TellReservationChangedElsewhere();
    } catch (const db::DbError& e) {
        if (!ui::TableEditError(1, kReservation, e))
            return false; // stays open: the host may try again or cancel
    }
    reject();
    return false;
}

void ReservationEntryDialog::btnCancelClick() {
    FOKPressed = false;
    reject();
}

bool ReservationEntryDialog::Execute(QWidget* owner, int& Number, const QDateTime& StartTime, int Slot,
                                     bool) {
    db::Connection& connection = services::DataModuleMain->GetDataConnection();
    core::ServerClock& clock = services::DataModuleMain->Clock();
    data::Reservations book(connection);
    const bool isNew = Number == 0;
    const QString userCode = services::DataModuleMain->UserID();
    try {
        data::ReservationRow row;
        if (isNew) {
            row = NewReservationRow(StartTime, Slot, DefaultStayMinutes(connection), userCode);
        } else if (const std::optional<data::ReservationRow> found = book.find(Number)) {
            row = *found;
        } else {
            TellReservationChangedElsewhere();
            return false;
        }
        ReservationEntryDialog form(owner, book, clock, userCode, row, isNew,
                                    ReadPlannerOptions(connection).reservationsPerInterval);
        ui::FillTheScreen(form, owner);
        form.exec();
        if (form.OKPressed() && isNew)
            Number = form.Row().number;
        return form.OKPressed();
    } catch (const db::DbError& e) {
        ui::TableEditError(1, kReservation, e);
        return false;
    }
}

} // namespace reservations
