/*
 * Builds and runs the "Reservation Entry" dialog on top of PartyEntryDialog's shared party fields,
 * adding the start, the stay, the confirmed flag, the check-in time and the slot. Execute reads
 * the reservation or starts a new row, builds the dialog with the slot count from the options, and
 * runs it. While open, the dialog edits only FRow and FEstStayMinutes; FRead keeps the row as
 * read. OK checks the fields, settles status and slot, and hands all three to
 * PostReservationEntry.
 */
#include "reservations/ReservationEntryDialog.h"

#include "data/PartyStatus.h"
#include "db/DbError.h"
#include "reservations/EntryFields.h"
#include "reservations/PlannerOptions.h"
#include "reservations/PlannerTaps.h"
#include "reservations/ReservationEntryRules.h"
#include "services/DataModule.h"
#include "services/LocaleFormats.h"
#include "touch/DateTimeEntry.h"
#include "touch/StatusKey.h"
#include "touch/TouchKey.h"
#include "touch/WrappedLineEdit.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/ComponentStyles.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace reservations {
namespace {

const QString kReservation = QStringLiteral("reservation");
const QString kStayOption = QStringLiteral("Estimated Duration");

} // namespace

ReservationEntryDialog::ReservationEntryDialog(QWidget* owner, data::Reservations& reservations,
                                               core::ServerClock& clock, const QString& userCode,
                                               const data::ReservationRow& row, bool isNew, int slotCount)
    : PartyEntryDialog(owner, QStringLiteral("Reservation Entry"), QSize(1000, 510)), FData(reservations),
      FWaitStations(reservations.connection(), clock), FClock(clock), FUserCode(userCode), FRow(row),
      FRead(row), FNewReservation(isNew), FEstStayMinutes(row.estimatedDuration) {
    // BuildFields comes first, since ShowRow fills the widgets it creates.
    BuildFields(slotCount);
    ui::SetComponentStyles(this);
    BindParty(FRow, FWaitStations, FData.connection(), edPager, kReservation);
    ShowRow();
    FocusFirstField(FNewReservation);
}

void ReservationEntryDialog::BuildFields(int slotCount) {
    BuildPartyFields({10, 110, 158, 206, 306, 354, QRect(250, 402, 530, 96)}, data::PartyList::Reservation);
    FieldLabel(QStringLiteral("Date and Time:"), 0, 58);
    btnDateTime = new ui::RoundedButton(Fields());
    btnDateTime->setGeometry(250, 54, 330, 46);
    FieldLabel(QStringLiteral("Duration of Stay:"), 0, 254);
    btnEstimatedDuration = new ui::RoundedButton(Fields());
    btnEstimatedDuration->setGeometry(250, 250, 200, 46);
    ckConfirmed = FieldCheckBox(QStringLiteral("Confirmed"), QRect(800, 58, 190, 38));
    BuildStatusKeys(QRect(790, 106, 205, 170), QStringLiteral(" "));
    labCheckedIn = FieldLabel(QStringLiteral("Checked In:"), 780, 290, 120);
    dbtCheckedIn = new QLabel(Fields());
    dbtCheckedIn->setGeometry(906, 290, 94, 38);
    FieldLabel(QStringLiteral("Slot On Grid:"), 780, 354, 130);
    // Items are numbered from 1, so an item's index is the 0-based slot that ShowRow selects and
    // OK reads back.
    edSlot = new QComboBox(Fields());
    edSlot->setGeometry(916, 354, 80, 38);
    // The reservation's own slot stays on offer when the option has since been lowered.
    for (int slot = 1; slot <= std::max(slotCount, FRow.slot + 1); ++slot)
        edSlot->addItem(QString::number(slot));

    // The pads lead from one field to the next in this order; leaving the pager or the notes ends the walk.
    setTabOrder(edName, edPartySize);
    setTabOrder(edPartySize, edPhone);
    setTabOrder(edPhone, edPager);
    setTabOrder(edPager, edNotes);

    connect(btnDateTime, &QAbstractButton::clicked, this, &ReservationEntryDialog::btnDateTimeClick);
    connect(btnEstimatedDuration, &QAbstractButton::clicked, this,
            &ReservationEntryDialog::btnEstimatedDurationClick);
    connect(btnWaiting, &touch::GlyphButton::clicked, this, &ReservationEntryDialog::btnWaitingClick);
    connect(btnNotYetArrived, &touch::GlyphButton::clicked, this,
            &ReservationEntryDialog::btnNotYetArrivedClick);
    connect(btnOK, &QAbstractButton::clicked, this, &ReservationEntryDialog::btnOKClick);
    // The flag goes into FRow at once, so ShowRow's setChecked also writes the shown value back.
    connect(ckConfirmed, &QCheckBox::toggled, this, [this](bool on) { FRow.confirmed = on; });
}

void ReservationEntryDialog::ShowRow() {
    const data::ReservationRow row = FRow; // the edits write back into FRow as they are filled
    ShowParty(row, FWaitStations.waitStations());
    ckConfirmed->setChecked(row.confirmed);
    edSlot->setCurrentIndex(row.slot);
    // The stay shown and later written is FEstStayMinutes, started from the row's
    // estimatedDuration, not the row field itself.
    btnEstimatedDuration->setText(MinutesCaption(FEstStayMinutes));
    ShowDateTime();
    // A party not yet arrived shows no check-in, also when an earlier one is kept.
    ShowCheckIn(row.status != data::status::kNotYetArrived);
}

void ReservationEntryDialog::ShowDateTime() {
    btnDateTime->setText(services::FormatDateTime(QStringLiteral(" ddd  m/d/yy"), FRow.startTime) +
                         QLatin1Char(' ') +
                         services::FormatDateTime(QStringLiteral("h:mm am/pm"), FRow.startTime));
}

void ReservationEntryDialog::ShowCheckIn(bool arrived) {
    // Hidden when the party has not arrived or no check-in time is set.
    const bool shown = arrived && FRow.checkInTime.isValid();
    labCheckedIn->setVisible(shown);
    dbtCheckedIn->setVisible(shown);
    dbtCheckedIn->setText(shown ? services::FormatDateTime(QStringLiteral("h:nn am/pm"), FRow.checkInTime)
                                : QString());
}

void ReservationEntryDialog::btnDateTimeClick() {
    QDateTime t = FRow.startTime;
    // Cancelling the picker leaves the start as it was.
    if (!touch::DateTimeEntry::Execute(this, FClock, t, true))
        return;
    FRow.startTime = t;
    ShowDateTime();
}

void ReservationEntryDialog::btnEstimatedDurationClick() {
    FEstStayMinutes = PickMinutes(QStringLiteral("Change Estimated Length of Stay"), kStayOption,
                                  FEstStayMinutes, kReservation);
    btnEstimatedDuration->setText(MinutesCaption(FEstStayMinutes));
}

void ReservationEntryDialog::btnWaitingClick() {
    // Each press stamps a new check-in at the server's time, replacing an earlier one.
    ui::Guarded(kReservation, [this] { FRow.checkInTime = FClock.serverNow(); });
    ShowCheckIn(true);
}

void ReservationEntryDialog::btnNotYetArrivedClick() {
    // An invalid time clears the check-in, so it is no longer shown.
    FRow.checkInTime = QDateTime();
    ShowCheckIn(false);
}

void ReservationEntryDialog::btnOKClick() {
    // The steps run in order: typed fields are tidied, the status is taken from the status buttons
    // and the current status, and the fields are checked before any question or write.
    TidyTypedFields();
    FRow.status = touch::StatusOfButtons(btnWaiting->Down(), btnNotYetArrived->Down(), btnCancelled->Down(),
                                         FRow.status);
    panelBottom->setFocus();
    // An invalid field is told and keeps the dialog open; a phone must be empty or have the short
    // or long number of digits.
    if (TellInvalidField(ValidReservationFields(FRow, services::MyPhoneLenShort, services::MyPhoneLenLong)))
        return;
    // Answering no keeps the dialog open; the status has already been set in FRow but nothing is
    // written.
    if (btnCancelled->Down() &&
        !ui::BigMessageDlg(this, QStringLiteral("Are you sure you want to cancel this reservation?"),
                           ui::bmConfirmation))
        return;
    // The slot is taken from the list only now, after the checks.
    FRow.slot = edSlot->currentIndex();
    PostAndClose(
        [this] {
            // Success counts only when the write came back Written; a new row gets its number put
            // into FRow by PostReservationEntry.
            return PostReservationEntry(FData, FRow, static_cast<int>(FEstStayMinutes), FNewReservation,
                                        FRead, FUserCode,
                                        FClock.serverNow()) == data::ReservationWrite::Written;
        },
        TellReservationChangedElsewhere, kReservation);
}

bool ReservationEntryDialog::Execute(QWidget* owner, int& Number, const QDateTime& StartTime, int Slot,
                                     bool) {
    db::Connection& connection = services::DataModuleMain->GetDataConnection();
    core::ServerClock& clock = services::DataModuleMain->Clock();
    data::Reservations book(connection);
    // Number 0 is the only sign of a new reservation.
    const bool isNew = Number == 0;
    const QString userCode = services::DataModuleMain->UserID();
    try {
        data::ReservationRow row;
        if (isNew) {
            // A new row starts at StartTime in Slot, staying the option's default.
            row = NewReservationRow(StartTime, Slot, DefaultStayMinutes(connection), userCode);
        } else if (const std::optional<data::ReservationRow> found = book.find(Number)) {
            row = *found;
        } else {
            // A number no longer found is told as changed elsewhere, and nothing is opened.
            TellReservationChangedElsewhere();
            return false;
        }
        ReservationEntryDialog form(owner, book, clock, userCode, row, isNew,
                                    ReadPlannerOptions(connection).reservationsPerInterval);
        const bool written = form.ExecuteFilling(owner);
        // The number is handed back only for a new reservation that OK wrote; a changed one keeps
        // its number.
        if (written && isNew)
            Number = form.Row().number;
        return written;
    } catch (const db::DbError& e) {
        // A database error from the reads, the options or the dialog is shown and counts as not
        // written.
        ui::TableEditError(1, kReservation, e);
        return false;
    }
}

} // namespace reservations
