/*
 * Implements the full-screen dialog that adds or changes a wait-list party, together with
 * WaitEntry::Execute, which opens it. The constructor builds the widgets, binds each edit so that
 * its text writes into FRow, and then shows the row. Because of that binding, ShowRow's setText
 * calls also pass through FRow. OK settles the status from the keys, validates the row unless it
 * is cancelled, and posts it through PostWaitEntry with the status as it was read. If the party
 * was changed elsewhere, the dialog says so and closes unsaved. Execute loads the row or makes a
 * new one, runs the dialog over the owner's screen, and returns the new number.
 */
#include "waitlist/WaitEntry.h"

#include "app/Audit.h"
#include "app/BigMessage.h"
#include "app/ComponentStyles.h"
#include "app/Fonts.h"
#include "app/InternationalFormats.h"
#include "app/ProgramOptions.h"
#include "app/SmoothControls.h"
#include "app/dmOVTMain.h"
#include "customers/CustomerForEntry.h"
#include "db/DbError.h"
#include "touch/CodePad.h"
#include "touch/PadField.h"
#include "touch/PromiseTimeEntry.h"
#include "touch/TouchKeyboard.h"
#include "touch/dcTouchButton.h"
#include "waitlist/FullScreen.h"
#include "waitlist/PartyChangedMessage.h"
#include "waitlist/StatusKey.h"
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

// This string is passed to TableEditError with each database error raised here.
const QString kParty = QStringLiteral("party");
// The same name serves both as the option that seeds a new party's estimate and as the option
// passed to PromiseTimeEntry.
const QString kEstimateOption = QStringLiteral("Estimated Wait Time");

// An empty optional shows as an empty edit rather than "0", for example for a party with no pager.
QString NumberText(const std::optional<int>& value) {
    return value ? QString::number(*value) : QString();
}

// The digits validator still lets through an empty text and a digit string too long for int, such
// as "99999999999". toInt rejects both, so the field is stored as no value.
std::optional<int> NumberOf(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// For example, 15 gives "15 minutes".
QString MinutesCaption(qint64 minutes) {
    return QStringLiteral("%1 minutes").arg(minutes);
}

} // namespace

// When no callback is set, the list drops normally. When the callback returns false, the popup
// never opens.
void TDropDownList::showPopup() {
    if (!BeforeDropDown || BeforeDropDown())
        QComboBox::showPopup();
}

// FReadStatus keeps the status as loaded, before any key changes it, and Post passes it to
// PostWaitEntry. FEstWaitMinutes starts from the row's estimate.
TformWaitEntry::TformWaitEntry(QWidget* owner, TWaitListData& data, const QString& userCode,
                               const TWaitListRow& row, bool isNew)
    : QDialog(owner, Qt::Window | Qt::FramelessWindowHint), FData(data), FUserCode(userCode), FRow(row),
      FReadStatus(row.Status), FNewWaitingParty(isNew), FEstWaitMinutes(row.EstimatedWaitTime) {
    setWindowTitle(QStringLiteral("Wait List Entry"));
    setFont(app::ArialFont(19, true));
    // BuildFields must run first, because BindFields and ShowRow use its widgets. BindFields comes
    // before ShowRow, so filling the edits also writes into FRow.
    BuildFields();
    app::SetComponentStyles(this);
    BindFields();
    ShowRow();
    // The search button is shown only when the data reports that customers exist.
    btnCustomerSearch->setVisible(FData.HasCustomers());
    // A new party starts in the name, whose keyboard opens with the dialog; a changed one on the bottom bar.
    if (FNewWaitingParty)
        edName->setFocus();
    else
        panelBottom->setFocus();
}

void TformWaitEntry::BuildFields() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    panelTitle = new app::TPanel(this);
    app::SetTag(panelTitle, 1);
    panelTitle->setFixedHeight(43);
    auto* labTitle = new QLabel(QStringLiteral(" Wait List Entry"), panelTitle);
    labTitle->setFont(app::ArialFont(24, true));
    labTitle->setGeometry(8, 0, 400, 43);
    outer->addWidget(panelTitle);

    panelFields = new app::TPanel(this);
    app::SetTag(panelFields, 2);
    outer->addWidget(panelFields, 1);
    auto* centre = new QHBoxLayout(panelFields);
    auto* fields = new QWidget(panelFields);
    // The field area has a fixed size and is centred in a panel that stretches, so the form keeps
    // its layout whatever the size of the screen.
    fields->setFixedSize(1000, 470);
    centre->addWidget(fields, 0, Qt::AlignCenter);

    // Captions are right-aligned in a 240-pixel column, and the edits start at x 250, just past
    // that column.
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
    // This limit of 30 matches the 30-character limit given to the name keyboard in BindFields.
    edName->setMaxLength(30);
    btnCustomerSearch = new app::TSmoothButton(QStringLiteral("Search..."), fields);
    btnCustomerSearch->setGeometry(622, 6, 130, 46);
    label(QStringLiteral("Party Size:"), 58);
    edPartySize = edit(58, 90);
    label(QStringLiteral("Estimated Wait Time:"), 106);
    btnEstimatedWaitTime = new app::TSmoothButton(fields);
    btnEstimatedWaitTime->setGeometry(250, 102, 200, 46);
    label(QStringLiteral("Seating Preference:"), 158);
    cbSeatingPreference = new TDropDownList(fields);
    cbSeatingPreference->setGeometry(250, 158, 240, 38);
    cbSeatingPreference->addItems(
        {QStringLiteral("First Available"), QStringLiteral("Non Smoking"), QStringLiteral("Smoking")});
    label(QStringLiteral("Pager:"), 206);
    edPager = edit(206, 90);
    label(QStringLiteral("Waiting Area:"), 254);
    cbWaitStation = new TDropDownList(fields);
    cbWaitStation->setGeometry(250, 254, 240, 38);
    label(QStringLiteral("Phone:"), 302);
    edPhone = edit(302, 240);
    label(QStringLiteral("Notes:"), 350);
    edNotes = new QPlainTextEdit(fields);
    edNotes->setGeometry(250, 350, 528, 114);
    edNotes->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    // One validator, owned by the dialog, serves both number edits. It accepts an empty text as
    // well as digits.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    edPartySize->setValidator(digits);
    edPager->setValidator(digits);

    auto* groupStatus = new QGroupBox(QStringLiteral(" Status "), fields);
    groupStatus->setGeometry(790, 58, 205, 170);
    btnNotYetArrived = StatusKey(groupStatus, QStringLiteral("Not Yet Arrived"), QRect(10, 28, 185, 40), 19);
    btnWaiting = StatusKey(groupStatus, QStringLiteral("Waiting"), QRect(10, 74, 185, 40), 19);
    btnCancelled = StatusKey(groupStatus, QStringLiteral("Cancelled"), QRect(10, 120, 185, 40), 19);
    // New parties start as Waiting. ShowRow sets the keys again only for a party that already
    // exists.
    btnWaiting->SetDown(true);

    ckPartialParty = new QCheckBox(QStringLiteral("Partial Party"), fields);
    ckPartialParty->setGeometry(800, 240, 190, 38);
    ckPartialParty->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }"));
    labInTime = new QLabel(QStringLiteral("In Time:"), fields);
    labInTime->setGeometry(790, 302, 90, 38);
    dbtDateCreated = new QLabel(fields);
    dbtDateCreated->setGeometry(884, 302, 110, 38);

    panelBottom = BottomBar(this);
    auto* bar = new QHBoxLayout(panelBottom);
    bar->setContentsMargins(12, 9, 12, 9);
    btnOK = new app::TSmoothButton(QStringLiteral("OK"), panelBottom);
    btnCancel = new app::TSmoothButton(QStringLiteral("Cancel"), panelBottom);
    for (app::TSmoothButton* button : {btnOK, btnCancel})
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
            &TformWaitEntry::btnEstimatedWaitTimeClick);
    connect(btnCustomerSearch, &QAbstractButton::clicked, this, &TformWaitEntry::btnCustomerSearchClick);
    connect(btnOK, &QAbstractButton::clicked, this, &TformWaitEntry::btnOKClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &TformWaitEntry::btnCancelClick);
    // activated fires only when the user picks an item, so the setCurrentIndex calls in ShowRow
    // leave FRow's values untouched.
    connect(cbSeatingPreference, &QComboBox::activated, this,
            [this] { FRow.SeatingPreference = cbSeatingPreference->currentText(); });
    connect(cbWaitStation, &QComboBox::activated, this,
            [this] { FRow.WaitStation = cbWaitStation->currentText(); });
    // The stations are reloaded each time the list is about to drop, so stations added since the
    // dialog opened appear.
    cbWaitStation->BeforeDropDown = [this] { return cbWaitStationBeforeDropDown(); };
}

void TformWaitEntry::BindFields() {
    using touch::TPadField;
    // Each Bind hands the edit's text to a lambda that stores it into the matching FRow field,
    // numbers through NumberOf.
    TPadField* name = TPadField::Bind(edName, [this](const QString& t) { FRow.CustomerName = t; });
    TPadField* size =
        TPadField::Bind(edPartySize, [this](const QString& t) { FRow.PartySize = NumberOf(t); });
    TPadField* pager = TPadField::Bind(edPager, [this](const QString& t) { FRow.Pager = NumberOf(t); });
    TPadField* phone = TPadField::Bind(edPhone, [this](const QString& t) { FRow.Phone = t; });
    TPadField* notes = TPadField::Bind(edNotes, [this](const QString& t) { FRow.Notes = t; });
    // Entering a field opens its pad: a keyboard for the name (up to 30 characters) and the notes
    // (up to 50), a code pad for the numbers.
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

void TformWaitEntry::ShowRow() {
    // ShowRow reads from a copy, because each setText below writes into FRow through the bindings.
    // Reading FRow directly would let an earlier field overwrite a later one before it is shown.
    const TWaitListRow row = FRow; // the edits write back into FRow as they are filled
    edName->setText(row.CustomerName);
    edPartySize->setText(NumberText(row.PartySize));
    edPager->setText(NumberText(row.Pager));
    edPhone->setText(row.Phone);
    edNotes->setPlainText(row.Notes);
    // A preference not among the three items gives index -1, so the list shows nothing while FRow
    // keeps the stored text.
    cbSeatingPreference->setCurrentIndex(cbSeatingPreference->findText(row.SeatingPreference));
    // WaitStations can throw db::DbError. That error leaves the constructor and is caught in
    // Execute.
    cbWaitStation->addItems(FData.WaitStations());
    cbWaitStation->setCurrentIndex(cbWaitStation->findText(row.WaitStation));
    btnEstimatedWaitTime->setText(MinutesCaption(FEstWaitMinutes));
    labInTime->setVisible(!FNewWaitingParty);
    dbtDateCreated->setVisible(!FNewWaitingParty);
    if (FNewWaitingParty)
        return;
    // Only a party that already exists has a creation time to show, with its partial flag and its
    // status keys.
    dbtDateCreated->setText(app::FormatDateTime(QStringLiteral("h:mm am/pm"), row.DateCreated));
    ckPartialParty->setChecked(row.PartialParty == QLatin1String("Partial"));
    btnWaiting->SetDown(row.Status == kWaiting);
    btnNotYetArrived->SetDown(row.Status == kNotYetArrived);
    btnCancelled->SetDown(row.Status == kCancelled);
    // Whether the keys can be changed at all depends on the status the party had when it was
    // loaded.
    for (touch::TdcTouchButton* button : {btnWaiting, btnNotYetArrived, btnCancelled})
        button->setEnabled(StatusChoosable(row.Status));
}

// Forward and backward moves alike from the phone or the notes land on the bottom bar. Returning
// true tells Qt that the focus has been handled.
bool TformWaitEntry::focusNextPrevChild(bool next) {
    QWidget* leaving = focusWidget();
    if (leaving == edPhone || leaving == edNotes) {
        panelBottom->setFocus();
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

// The current status is passed as the fallback that StatusOfButtons may return.
void TformWaitEntry::SetStatus() {
    FRow.Status =
        StatusOfButtons(btnWaiting->Down(), btnNotYetArrived->Down(), btnCancelled->Down(), FRow.Status);
}

// If the entry throws, FEstWaitMinutes keeps its old value, and that old value is still written
// into FRow below.
void TformWaitEntry::btnEstimatedWaitTimeClick() {
    try {
        bool futureOrder = false;
        FEstWaitMinutes = touch::PromiseTimeEntry::Execute(this, QStringLiteral("Change Estimated Wait Time"),
                                                           kEstimateOption, FEstWaitMinutes, futureOrder);
        activateWindow(); // the keys come back to the fields, whatever the window system does
    } catch (const db::DbError& e) {
        app::TableEditError(0, kParty, e);
    }
    // The int field receives the minutes narrowed from qint64.
    FRow.EstimatedWaitTime = static_cast<int>(FEstWaitMinutes);
    btnEstimatedWaitTime->setText(MinutesCaption(FEstWaitMinutes));
}

// An empty result means the search was left without a choice, and the fields stay as they were.
void TformWaitEntry::btnCustomerSearchClick() {
    const std::optional<customers::ChosenCustomer> customer = customers::ChooseCustomerForEntry(this);
    activateWindow();
    if (!customer)
        return;
    // These setText calls go through the bindings, so the name and the phone land in FRow as well
    // as on screen.
    edName->setText(customer->Name);
    edPhone->setText(customer->Phone);
    FRow.CustomerCode = customer->Code;
    edPartySize->setFocus(); // its pad opens
}

// On a database error or an empty station list this returns false. The list then stays closed and
// keeps its old items.
bool TformWaitEntry::cbWaitStationBeforeDropDown() {
    QStringList stations;
    try {
        stations = FData.WaitStations();
    } catch (const db::DbError& e) {
        app::TableEditError(0, kParty, e);
        return false;
    }
    if (stations.isEmpty()) {
        app::BigMessageDlg(
            this, QStringLiteral("Wait Stations need to be setup within the Tools center of the Backhall"),
            app::bmInformation);
        return false;
    }
    // The list is rebuilt and the row's station selected again. A station that no longer exists
    // gives index -1.
    cbWaitStation->clear();
    cbWaitStation->addItems(stations);
    cbWaitStation->setCurrentIndex(cbWaitStation->findText(FRow.WaitStation));
    return true;
}

void TformWaitEntry::btnOKClick() {
    // The status is settled first, so that a cancelled party skips validation and the
    // partial-party flag.
    SetStatus();
    if (FRow.Status != kCancelled) {
        panelBottom->setFocus();
        if (const std::optional<TInvalidField> invalid = ValidFields(FRow)) {
            app::BigMessageDlg(this, invalid->Error + QStringLiteral(" is not valid!"), app::bmError);
            activateWindow();
            (invalid->Field == wefName ? edName : edPartySize)->setFocus();
            return;
        }
        FRow.PartialParty = ckPartialParty->isChecked() ? QStringLiteral("Partial") : QString();
    } else if (!app::BigMessageDlg(this,
                                   QStringLiteral("Are you sure you want to cancel this party\n"
                                                  "and remove them from the wait list?"),
                                   app::bmConfirmation)) {
        return;
    }
    // FOKPressed becomes true only when Post wrote the row. Execute relies on this to report
    // success.
    if (Post()) {
        FOKPressed = true;
        accept();
    }
}

// There are three outcomes. A posted row returns true. Any other result tells the host and closes
// unsaved. A database error keeps the dialog open when TableEditError returns false, and otherwise
// closes it unsaved.
bool TformWaitEntry::Post() {
    try {
        if (PostWaitEntry(FData, FRow, FNewWaitingParty, FReadStatus, FUserCode) == wepPosted)
            return true;
        TellPartyChangedElsewhere();
    } catch (const db::DbError& e) {
        if (!app::TableEditError(1, kParty, e))
            return false; // stays open: the host may try again or cancel
    }
    reject();
    return false;
}

// Cancel writes nothing; the edits made in FRow are discarded with the dialog.
void TformWaitEntry::btnCancelClick() {
    FOKPressed = false;
    reject();
}

namespace WaitEntry {

// A nonzero Number that is no longer found gives the changed-elsewhere message and false, without
// opening the dialog. Any db::DbError, including one from the constructor, ends with the error
// message and false.
bool Execute(QWidget* owner, int& Number, bool) {
    TWaitListData data(app::DataModuleMain->GetDataConnection(), app::DataModuleMain->Clock());
    const bool isNew = Number == 0;
    try {
        TWaitListRow row;
        if (isNew) {
            // A new row's estimate is the option's value, or 0 when the option is not set.
            row = NewWaitListRow(app::options::getIntegerOr(data.Connection(), kEstimateOption, 0));
        } else if (const std::optional<TWaitListRow> found = data.Find(Number)) {
            row = *found;
        } else {
            TellPartyChangedElsewhere();
            return false;
        }
        TformWaitEntry form(owner, data, app::DataModuleMain->UserID(), row, isNew);
        // The dialog is sized over the owner's screen before it runs modally.
        FillTheScreen(form, owner);
        form.exec();
        // Number is handed back only for a new party that was written; for a changed party it is
        // left untouched.
        if (form.OKPressed() && isNew)
            Number = form.Row().Number;
        return form.OKPressed();
    } catch (const db::DbError& e) {
        app::TableEditError(1, kParty, e);
        return false;
    }
}

} // namespace WaitEntry
} // namespace waitlist
