#include "waitlist/WaitEntryDialog.h"

#include "data/Customers.h"

#include "data/ProgramOptions.h"
#include "db/DbError.h"
#include "reservations/EntryFields.h"
#include "services/Audit.h"
#include "services/DataModule.h"
#include "services/LocaleFormats.h"
#include "touch/CodePad.h"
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
#include "waitlist/PartyChangedMessage.h"
#include "waitlist/WaitEntryRules.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace waitlist {
namespace {

const QString kParty = QStringLiteral("party");
const QString kEstimateOption = QStringLiteral("Estimated Wait Time");

} // namespace

WaitEntryDialog::WaitEntryDialog(QWidget* owner, data::WaitList& waitList, const QString& userCode,
                                 const data::WaitListRow& row, bool isNew)
    : QDialog(owner, Qt::Window | Qt::FramelessWindowHint), FData(waitList), FUserCode(userCode), FRow(row),
      FReadStatus(row.status), FNewWaitingParty(isNew), FEstWaitMinutes(row.estimatedWaitTime) {
    setWindowTitle(QStringLiteral("Wait List Entry"));
    setFont(ui::ArialFont(19, true));
    BuildFields();
    ui::SetComponentStyles(this);
    BindFields();
    ShowRow();
    btnCustomerSearch->setVisible(data::Customers(FData.connection()).any());
    // A new party starts in the name, whose keyboard opens with the dialog; a changed one on the bottom bar.
    if (FNewWaitingParty)
        edName->setFocus();
    else
        panelBottom->setFocus();
}

void WaitEntryDialog::BuildFields() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    panelTitle = new ui::Panel(this);
    ui::SetTag(panelTitle, 1);
    panelTitle->setFixedHeight(43);
    auto* labTitle = new QLabel(QStringLiteral(" Wait List Entry"), panelTitle);
    labTitle->setFont(ui::ArialFont(24, true));
    labTitle->setGeometry(8, 0, 400, 43);
    outer->addWidget(panelTitle);

    panelFields = new ui::Panel(this);
    ui::SetTag(panelFields, 2);
    outer->addWidget(panelFields, 1);
    auto* centre = new QHBoxLayout(panelFields);
    auto* fields = new QWidget(panelFields);
    fields->setFixedSize(1000, 470);
    centre->addWidget(fields, 0, Qt::AlignCenter);

    auto label = [fields](const QString& text, int top) {
        auto* l = new QLabel(text, fields);
        l->setGeometry(0, top, 240, 38);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto edit = [fields](int top, int width) {
        auto* e = new QLineEdit(fields);
        e->setGeometry(250, top, width, 38);
        return e;
    };
    label(QStringLiteral("Name:"), 10);
    edName = edit(10, 360);
    edName->setMaxLength(30);
    btnCustomerSearch = new ui::RoundedButton(QStringLiteral("Search..."), fields);
    btnCustomerSearch->setGeometry(622, 6, 130, 46);
    label(QStringLiteral("Party Size:"), 58);
    edPartySize = edit(58, 90);
    label(QStringLiteral("Estimated Wait Time:"), 106);
    btnEstimatedWaitTime = new ui::RoundedButton(fields);
    btnEstimatedWaitTime->setGeometry(250, 102, 200, 46);
    label(QStringLiteral("Seating Preference:"), 158);
    cbSeatingPreference = new ui::DropDownList(fields);
    cbSeatingPreference->setGeometry(250, 158, 240, 38);
    cbSeatingPreference->addItems(
        {QStringLiteral("First Available"), QStringLiteral("Non Smoking"), QStringLiteral("Smoking")});
    label(QStringLiteral("Pager:"), 206);
    edPager = edit(206, 90);
    label(QStringLiteral("Waiting Area:"), 254);
    cbWaitStation = new ui::DropDownList(fields);
    cbWaitStation->setGeometry(250, 254, 240, 38);
    label(QStringLiteral("Phone:"), 302);
    edPhone = edit(302, 240);
    label(QStringLiteral("Notes:"), 350);
    edNotes = new QPlainTextEdit(fields);
    edNotes->setGeometry(250, 350, 528, 114);
    edNotes->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    edPartySize->setValidator(digits);
    edPager->setValidator(digits);

    auto* groupStatus = new QGroupBox(QStringLiteral(" Status "), fields);
    groupStatus->setGeometry(790, 58, 205, 170);
    btnNotYetArrived =
        touch::StatusKey(groupStatus, QStringLiteral("Not Yet Arrived"), QRect(10, 28, 185, 40), 19);
    btnWaiting = touch::StatusKey(groupStatus, QStringLiteral("Waiting"), QRect(10, 74, 185, 40), 19);
    btnCancelled = touch::StatusKey(groupStatus, QStringLiteral("Cancelled"), QRect(10, 120, 185, 40), 19);
    btnWaiting->SetDown(true);

    ckPartialParty = new QCheckBox(QStringLiteral("Partial Party"), fields);
    ckPartialParty->setGeometry(800, 240, 190, 38);
    ckPartialParty->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }"));
    labInTime = new QLabel(QStringLiteral("In Time:"), fields);
    labInTime->setGeometry(790, 302, 90, 38);
    dbtDateCreated = new QLabel(fields);
    dbtDateCreated->setGeometry(884, 302, 110, 38);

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

    // The pads lead from one field to the next in this order; leaving the phone ends the walk.
    setTabOrder(edName, edPartySize);
    setTabOrder(edPartySize, edPager);
    setTabOrder(edPager, edPhone);
    setTabOrder(edPhone, edNotes);
    setTabOrder(edNotes, cbSeatingPreference);
    setTabOrder(cbSeatingPreference, cbWaitStation);

    connect(btnEstimatedWaitTime, &QAbstractButton::clicked, this,
            &WaitEntryDialog::btnEstimatedWaitTimeClick);
    connect(btnOK, &QAbstractButton::clicked, this, &WaitEntryDialog::btnOKClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &WaitEntryDialog::btnCancelClick);
    connect(cbSeatingPreference, &QComboBox::activated, this,
            [this] { FRow.seatingPreference = cbSeatingPreference->currentText(); });
    connect(cbWaitStation, &QComboBox::activated, this,
            [this] { FRow.waitStation = cbWaitStation->currentText(); });
    cbWaitStation->BeforeDropDown = [this] { return cbWaitStationBeforeDropDown(); };
}

void WaitEntryDialog::BindFields() {
    using touch::PadField;
    PadField* name = PadField::Bind(edName, [this](const QString& t) { FRow.customerName = t; });
    PadField* size =
        PadField::Bind(edPartySize, [this](const QString& t) { FRow.partySize = reservations::NumberOf(t); });
    PadField* pager =
        PadField::Bind(edPager, [this](const QString& t) { FRow.pager = reservations::NumberOf(t); });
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

void WaitEntryDialog::ShowRow() {
    const data::WaitListRow row = FRow; // the edits write back into FRow as they are filled
    edName->setText(row.customerName);
    edPartySize->setText(reservations::NumberText(row.partySize));
    edPager->setText(reservations::NumberText(row.pager));
    edPhone->setText(row.phone);
    edNotes->setPlainText(row.notes);
    cbSeatingPreference->setCurrentIndex(cbSeatingPreference->findText(row.seatingPreference));
    cbWaitStation->addItems(FData.waitStations());
    cbWaitStation->setCurrentIndex(cbWaitStation->findText(row.waitStation));
    btnEstimatedWaitTime->setText(reservations::MinutesCaption(FEstWaitMinutes));
    labInTime->setVisible(!FNewWaitingParty);
    dbtDateCreated->setVisible(!FNewWaitingParty);
    if (FNewWaitingParty)
        return;
    dbtDateCreated->setText(services::FormatDateTime(QStringLiteral("h:mm am/pm"), row.dateCreated));
    ckPartialParty->setChecked(row.partialParty == QLatin1String("Partial"));
    btnWaiting->SetDown(row.status == data::status::kWaiting);
    btnNotYetArrived->SetDown(row.status == data::status::kNotYetArrived);
    btnCancelled->SetDown(row.status == data::status::kCancelled);
    for (touch::TouchKey* button : {btnWaiting, btnNotYetArrived, btnCancelled})
        button->setEnabled(touch::StatusChoosable(row.status));
}

bool WaitEntryDialog::focusNextPrevChild(bool next) {
    QWidget* leaving = focusWidget();
    if (leaving == edPhone || leaving == edNotes) {
        panelBottom->setFocus();
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

void WaitEntryDialog::SetStatus() {
    FRow.status = touch::StatusOfButtons(btnWaiting->Down(), btnNotYetArrived->Down(), btnCancelled->Down(),
                                         FRow.status);
}

void WaitEntryDialog::btnEstimatedWaitTimeClick() {
    try {
        bool futureOrder = false;
        FEstWaitMinutes = touch::PromiseTimeEntry::Execute(this, QStringLiteral("Change Estimated Wait Time"),
                                                           kEstimateOption, FEstWaitMinutes, futureOrder);
        activateWindow(); // the keys come back to the fields, whatever the window system does
    } catch (const db::DbError& e) {
        ui::TableEditError(0, kParty, e);
    }
    FRow.estimatedWaitTime = static_cast<int>(FEstWaitMinutes);
    btnEstimatedWaitTime->setText(reservations::MinutesCaption(FEstWaitMinutes));
}

bool WaitEntryDialog::cbWaitStationBeforeDropDown() {
    return reservations::OfferWaitingAreas(this, cbWaitStation, FData, FRow.waitStation, kParty);
}

void WaitEntryDialog::btnOKClick() {
    // Blanks around the name are dropped, so that a name of blanks alone counts as blank.
    edName->setText(edName->text().trimmed());
    SetStatus();
    if (FRow.status != data::status::kCancelled) {
        panelBottom->setFocus();
        if (const std::optional<InvalidField> invalid = ValidFields(FRow)) {
            ui::BigMessageDlg(this, invalid->Error + QStringLiteral(" is not valid!"), ui::bmError);
            activateWindow();
            (invalid->Field == wefName ? edName : edPartySize)->setFocus();
            return;
        }
        FRow.partialParty = ckPartialParty->isChecked() ? QStringLiteral("Partial") : QString();
    } else if (!ui::BigMessageDlg(this,
                                  QStringLiteral("Are you sure you want to cancel this party\n"
                                                 "and remove them from the wait list?"),
                                  ui::bmConfirmation)) {
        return;
    }
    if (Post()) {
        FOKPressed = true;
        accept();
    }
}

bool WaitEntryDialog::Post() {
    try {
        if (PostWaitEntry(FData, FRow, FNewWaitingParty, FReadStatus, FUserCode) == wepPosted)
            return true;
        TellPartyChangedElsewhere();
    } catch (const db::DbError& e) {
        if (!ui::TableEditError(1, kParty, e))
            return false; // stays open: the host may try again or cancel
    }
    reject();
    return false;
}

void WaitEntryDialog::btnCancelClick() {
    FOKPressed = false;
    reject();
}

bool WaitEntryDialog::Execute(QWidget* owner, int& Number, bool) {
    data::WaitList waitList(services::DataModuleMain->GetDataConnection(), services::DataModuleMain->Clock());
    const bool isNew = Number == 0;
    try {
        data::WaitListRow row;
        if (isNew) {
            row = NewWaitListRow(data::options::getIntegerOr(waitList.connection(), kEstimateOption, 0));
        } else if (const std::optional<data::WaitListRow> found = waitList.find(Number)) {
            row = *found;
        } else {
            TellPartyChangedElsewhere();
            return false;
        }
        WaitEntryDialog form(owner, waitList, services::DataModuleMain->UserID(), row, isNew);
        ui::FillTheScreen(form, owner);
        form.exec();
        if (form.OKPressed() && isNew)
            Number = form.Row().number;
        return form.OKPressed();
    } catch (const db::DbError& e) {
        ui::TableEditError(1, kParty, e);
        return false;
    }
}
} // namespace waitlist
