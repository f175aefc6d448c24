/*
 * Implements the wait-list entry dialog on top of PartyEntryDialog. The base class provides the
 * common party fields, their binding, validation messages and posting. This class adds the
 * estimated wait time, the status keys, the partial-party check and the in-time. OK settles the
 * status, validates unless the party is cancelled, and hands PostWaitEntry to PostAndClose.
 * Execute loads or creates the row and runs the dialog over the screen.
 */
#include "waitlist/WaitEntryDialog.h"

#include "data/PartyStatus.h"
#include "data/ProgramOptions.h"
#include "db/DbError.h"
#include "reservations/EntryFields.h"
#include "services/DataModule.h"
#include "services/LocaleFormats.h"
#include "touch/StatusKey.h"
#include "touch/TouchKey.h"
#include "touch/WrappedLineEdit.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/ComponentStyles.h"
#include "ui/DropDownList.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "waitlist/PartyChangedMessage.h"
#include "waitlist/WaitEntryRules.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace waitlist {
namespace {

const QString kParty = QStringLiteral("party");
const QString kEstimateOption = QStringLiteral("Estimated Wait Time");

} // namespace

// FRead keeps the whole row as it was loaded, and it is passed to PostWaitEntry alongside the
// edited FRow.
WaitEntryDialog::WaitEntryDialog(QWidget* owner, data::WaitList& waitList, const QString& userCode,
                                 const data::WaitListRow& row, bool isNew)
    : PartyEntryDialog(owner, QStringLiteral("Wait List Entry"), QSize(1000, 470)), FData(waitList),
      FUserCode(userCode), FRow(row), FRead(row), FNewWaitingParty(isNew),
      FEstWaitMinutes(row.estimatedWaitTime) {
    // The fields must exist before they are styled, bound and filled. ShowRow runs after
    // BindParty, and focus is placed last.
    BuildFields();
    ui::SetComponentStyles(this);
    BindParty(FRow, FData, FData.connection(), edPhone, kParty);
    ShowRow();
    FocusFirstField(FNewWaitingParty);
}

void WaitEntryDialog::BuildFields() {
    BuildPartyFields({10, 58, 158, 302, 254, 206, QRect(250, 350, 528, 114)}, data::PartyList::WaitList);
    FieldLabel(QStringLiteral("Estimated Wait Time:"), 0, 106);
    btnEstimatedWaitTime = new ui::RoundedButton(Fields());
    btnEstimatedWaitTime->setGeometry(250, 102, 200, 46);
    BuildStatusKeys(QRect(790, 58, 205, 170), QString());
    ckPartialParty = FieldCheckBox(QStringLiteral("Partial Party"), QRect(800, 240, 190, 38));
    labInTime = new QLabel(QStringLiteral("In Time:"), Fields());
    labInTime->setGeometry(790, 302, 90, 38);
    dbtDateCreated = new QLabel(Fields());
    dbtDateCreated->setGeometry(884, 302, 110, 38);

    // The pads lead from one field to the next in this order; leaving the phone ends the walk.
    setTabOrder(edName, edPartySize);
    setTabOrder(edPartySize, edPager);
    setTabOrder(edPager, edPhone);
    setTabOrder(edPhone, edNotes);
    setTabOrder(edNotes, cbSeatingPreference);
    setTabOrder(cbSeatingPreference, cbWaitStation);

    // Of the bottom buttons, only OK is connected here.
    connect(btnEstimatedWaitTime, &QAbstractButton::clicked, this,
            &WaitEntryDialog::btnEstimatedWaitTimeClick);
    connect(btnOK, &QAbstractButton::clicked, this, &WaitEntryDialog::btnOKClick);
}

void WaitEntryDialog::ShowRow() {
    // The wait stations are read from the database as the row is shown.
    ShowParty(FRow, FData.waitStations());
    btnEstimatedWaitTime->setText(reservations::MinutesCaption(FEstWaitMinutes));
    labInTime->setVisible(!FNewWaitingParty);
    dbtDateCreated->setVisible(!FNewWaitingParty);
    // A new party has no creation time, so the in-time and partial flag are shown only for a party
    // that already exists.
    if (FNewWaitingParty)
        return;
    dbtDateCreated->setText(services::FormatDateTime(QStringLiteral("h:mm am/pm"), FRow.dateCreated));
    ckPartialParty->setChecked(FRow.partialParty == QLatin1String("Partial"));
}

// FRow's estimate is written after every pick, even when the minutes are unchanged.
void WaitEntryDialog::btnEstimatedWaitTimeClick() {
    FEstWaitMinutes =
        PickMinutes(QStringLiteral("Change Estimated Wait Time"), kEstimateOption, FEstWaitMinutes, kParty);
    FRow.estimatedWaitTime = static_cast<int>(FEstWaitMinutes);
    btnEstimatedWaitTime->setText(reservations::MinutesCaption(FEstWaitMinutes));
}

void WaitEntryDialog::btnOKClick() {
    // The typed fields are tidied first, so that validation and posting see their final text.
    TidyTypedFields();
    // The keys decide the status, with the current status passed as the fallback.
    FRow.status = touch::StatusOfButtons(btnWaiting->Down(), btnNotYetArrived->Down(), btnCancelled->Down(),
                                         FRow.status);
    if (FRow.status != data::status::kCancelled) {
        panelBottom->setFocus();
        // When TellInvalidField reports a fault, the dialog stays open for correction.
        if (TellInvalidField(reservations::ValidPartyFields(FRow.customerName, FRow.partySize)))
            return;
        FRow.partialParty = ckPartialParty->isChecked() ? QStringLiteral("Partial") : QString();
    } else if (!ui::BigMessageDlg(this,
                                  QStringLiteral("Are you sure you want to cancel this party\n"
                                                 "and remove them from the wait list?"),
                                  ui::bmConfirmation)) {
        return;
    }
    // PostAndClose runs the lambda. A result other than wepPosted leads to
    // TellPartyChangedElsewhere, and kParty names the table in error messages.
    PostAndClose(
        [this] { return PostWaitEntry(FData, FRow, FNewWaitingParty, FRead, FUserCode) == wepPosted; },
        TellPartyChangedElsewhere, kParty);
}

// Number 0 adds a party and receives its new number only when the row is written. Any db::DbError
// gives the error message and false.
bool WaitEntryDialog::Execute(QWidget* owner, int& Number, bool) {
    data::WaitList waitList(services::DataModuleMain->GetDataConnection(), services::DataModuleMain->Clock());
    const bool isNew = Number == 0;
    try {
        data::WaitListRow row;
        if (isNew) {
            // A new row's estimate is the option's value, or 0 when the option is not set.
            row = NewWaitListRow(data::options::getIntegerOr(waitList.connection(), kEstimateOption, 0));
        } else if (const std::optional<data::WaitListRow> found = waitList.find(Number)) {
            row = *found;
        } else {
            TellPartyChangedElsewhere();
            return false;
        }
        WaitEntryDialog form(owner, waitList, services::DataModuleMain->UserID(), row, isNew);
        const bool written = form.ExecuteFilling(owner);
        if (written && isNew)
            Number = form.Row().number;
        return written;
    } catch (const db::DbError& e) {
        ui::TableEditError(1, kParty, e);
        return false;
    }
}
} // namespace waitlist
