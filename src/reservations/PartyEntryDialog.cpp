/*
 * Builds the frame shared by the wait and reservation entry dialogs: a title panel, a centred
 * fields area of the given size, and a bottom bar with OK and Cancel. Callers build the party
 * fields and status keys at their own places, bind them to stores and pads, show the record's
 * values, and then call ExecuteFilling. Cancel clears FOKPressed and a successful PostAndClose
 * sets it; ExecuteFilling returns FOKPressed once exec ends. focusNextPrevChild sends focus from
 * the last field or the notes to the bottom bar.
 */
#include "reservations/PartyEntryDialog.h"

#include "data/Customers.h"
#include "data/PartyStatus.h"
#include "db/Schema.h"
#include "reservations/CustomerLookup.h"
#include "reservations/EntryFields.h"
#include "services/PhoneFields.h"
#include "touch/CodePad.h"
#include "touch/CodePadLimit.h"
#include "touch/PromiseTimeEntry.h"
#include "touch/StatusKey.h"
#include "touch/TouchKey.h"
#include "touch/TouchKeyboard.h"
#include "touch/WrappedLineEdit.h"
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
#include <QVBoxLayout>

#include <algorithm>

namespace reservations {
namespace {

// The most characters the on-screen keyboard takes for the notes.
constexpr int kNotesKeyboardLength = 50;

// The notes take what their keyboard takes, and no more than the list's table stores.
int NotesLength(data::PartyList list) {
    // Example: a Notes column 40 wide gives 40, and one 80 wide gives 50. An unknown table, a
    // missing column or a width of 0 also gives 50.
    const db::TableDef* table = db::findTable(data::listTable(list));
    const db::ColumnDef* notes = table ? table->column(QStringLiteral("Notes")) : nullptr;
    return notes && notes->width > 0 ? std::min(kNotesKeyboardLength, notes->width) : kNotesKeyboardLength;
}

} // namespace

PartyEntryDialog::PartyEntryDialog(QWidget* owner, const QString& title, const QSize& fieldsSize)
    : QDialog(owner, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(title);
    setFont(ui::ArialFont(19, true));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    panelTitle = new ui::Panel(this);
    ui::SetTag(panelTitle, 1);
    panelTitle->setFixedHeight(43);
    auto* labTitle = new QLabel(QLatin1Char(' ') + title, panelTitle);
    labTitle->setFont(ui::ArialFont(24, true));
    labTitle->setGeometry(8, 0, 400, 43);
    outer->addWidget(panelTitle);

    panelFields = new ui::Panel(this);
    ui::SetTag(panelFields, 2);
    outer->addWidget(panelFields, 1);
    auto* centre = new QHBoxLayout(panelFields);
    m_fields = new QWidget(panelFields);
    // The fields area keeps its fixed size and is centred in whatever space the panel gets, so the
    // pixel places callers give for fields stay valid on any screen.
    m_fields->setFixedSize(fieldsSize);
    centre->addWidget(m_fields, 0, Qt::AlignCenter);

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
    // Cancel clears FOKPressed first, so ExecuteFilling gives false even after an earlier OK.
    connect(btnCancel, &QAbstractButton::clicked, this, [this] {
        FOKPressed = false;
        reject();
    });
}

bool PartyEntryDialog::ExecuteFilling(QWidget* owner) {
    ui::FillTheScreen(*this, owner);
    // The result of exec is not used; the outcome is FOKPressed, which Cancel and PostAndClose
    // set.
    exec();
    return FOKPressed;
}

QLabel* PartyEntryDialog::FieldLabel(const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, m_fields);
    label->setGeometry(left, top, width, 38);
    // Labels are right-aligned so their text ends next to the field beside them.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QCheckBox* PartyEntryDialog::FieldCheckBox(const QString& text, const QRect& where) {
    auto* box = new QCheckBox(text, m_fields);
    box->setGeometry(where);
    box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }"));
    return box;
}

void PartyEntryDialog::BuildPartyFields(const PartyFieldPlaces& places, data::PartyList partyList) {
    // Each edit stands at x 250 beside its label, 38 pixels high, at the top the caller gives.
    auto edit = [this](const QString& caption, int top, int width) {
        FieldLabel(caption, 0, top);
        auto* e = new QLineEdit(m_fields);
        e->setGeometry(250, top, width, 38);
        return e;
    };
    auto list = [this](const QString& caption, int top) {
        FieldLabel(caption, 0, top);
        auto* l = new ui::DropDownList(m_fields);
        l->setGeometry(250, top, 240, 38);
        return l;
    };
    edName = edit(QStringLiteral("Name:"), places.name, 360);
    // The edit holds at most 30 characters, the same limit its keyboard gets in BindPartyFields.
    edName->setMaxLength(30);
    btnCustomerSearch = new ui::RoundedButton(QStringLiteral("Search..."), m_fields);
    // The button is 4 pixels higher and 8 taller than the name edit (46 against 38), so the two
    // share a centre line.
    btnCustomerSearch->setGeometry(622, places.name - 4, 130, 46);
    edPartySize = edit(QStringLiteral("Party Size:"), places.partySize, 90);
    cbSeatingPreference = list(QStringLiteral("Seating Preference:"), places.seatingPreference);
    cbSeatingPreference->addItems(
        {QStringLiteral("First Available"), QStringLiteral("Non Smoking"), QStringLiteral("Smoking")});
    edPhone = edit(QStringLiteral("Phone:"), places.phone, 240);
    cbWaitStation = list(QStringLiteral("Waiting Area:"), places.waitingArea);
    edPager = edit(QStringLiteral("Pager:"), places.pager, 90);
    FieldLabel(QStringLiteral("Notes:"), 0, places.notes.top());
    // The notes limit depends on the party list's table, so wait and reservation entries can
    // differ.
    edNotes = new touch::WrappedLineEdit(NotesLength(partyList), m_fields);
    edNotes->setGeometry(places.notes);

    // The keys of a physical keyboard give no more than the pads do.
    touch::TakeOnlyWhatTheCodePadTakes(edPartySize, false);
    touch::TakeOnlyWhatTheCodePadTakes(edPager, false);
    touch::TakeOnlyWhatTheCodePadTakes(edPhone, true);
}

void PartyEntryDialog::BuildStatusKeys(const QRect& box, const QString& captionPrefix) {
    auto* groupStatus = new QGroupBox(QStringLiteral(" Status "), m_fields);
    groupStatus->setGeometry(box);
    // The three keys stand 46 pixels apart inside the box (tops 28, 74 and 120), and each caption
    // starts with captionPrefix.
    auto key = [&](const char* caption, int top) {
        return touch::StatusKey(groupStatus, captionPrefix + QLatin1String(caption), QRect(10, top, 185, 40),
                                19);
    };
    btnNotYetArrived = key("Not Yet Arrived", 28);
    btnWaiting = key("Waiting", 74);
    btnCancelled = key("Cancelled", 120);
}

void PartyEntryDialog::BindPartyFields(const PartyFieldStores& stores, data::WaitList& waitStations,
                                       QWidget* walkEnd, const QString& niceName) {
    using touch::PadField;
    // The walk end is kept so that focusNextPrevChild can leave the fields after it.
    m_walkEnd = walkEnd;
    // Each edit is bound to its store, and its entry handler opens a keyboard for the name and
    // notes or a code pad for the size, pager and phone.
    PadField* name = PadField::Bind(edName, stores.name);
    PadField* size = PadField::Bind(edPartySize, stores.partySize);
    PadField* pager = PadField::Bind(edPager, stores.pager);
    PadField* phone = PadField::Bind(edPhone, stores.phone);
    PadField* notes = PadField::Bind(edNotes, stores.notes);
    name->SetOnEntry([this, name] {
        touch::TouchKeyboard::Execute(this, name, QStringLiteral("Enter Customer Name"), 30, false, false);
    });
    notes->SetOnEntry([this, notes] {
        // The keyboard takes no more than the notes edit holds, so the NotesLength limit applies
        // to typing on the screen too.
        touch::TouchKeyboard::Execute(this, notes, QStringLiteral("Enter Notes"), edNotes->MaxLength(), true,
                                      false);
    });
    size->SetOnEntry(
        [this, size] { touch::CodePad::Execute(this, size, QStringLiteral("Enter Party Size"), false); });
    pager->SetOnEntry(
        [this, pager] { touch::CodePad::Execute(this, pager, QStringLiteral("Enter Pager Number"), false); });
    phone->SetOnEntry(
        [this, phone] { touch::CodePad::Execute(this, phone, QStringLiteral("Enter Phone Number"), true); });
    // activated fires only when the user picks an item, so the index set in ShowPartyFields stores
    // nothing.
    connect(cbSeatingPreference, &QComboBox::activated, this,
            [this, store = stores.seatingPreference] { store(cbSeatingPreference->currentText()); });
    connect(cbWaitStation, &QComboBox::activated, this,
            [this, store = stores.waitStation] { store(cbWaitStation->currentText()); });
    // waitStations is captured by reference and must outlive the dialog. The list is refilled
    // before every drop-down and stays closed when OfferWaitingAreas gives false.
    cbWaitStation->BeforeDropDown = [this, &waitStations, niceName] {
        return OfferWaitingAreas(this, cbWaitStation, waitStations, cbWaitStation->currentText(), niceName);
    };
}

void PartyEntryDialog::BindCustomerSearch(db::Connection& connection, touch::FieldStore storeCode,
                                          const QString& niceName) {
    // The button is shown only when Customers reports any customer to look up.
    btnCustomerSearch->setVisible(data::Customers(connection).any());
    connect(btnCustomerSearch, &QAbstractButton::clicked, this,
            [this, &connection, storeCode = std::move(storeCode), niceName] {
                QString code;
                QString phone;
                if (!LookupCustomer(this, code, phone))
                    return;
                ui::Guarded(niceName, [&] {
                    const std::optional<QString> name = data::Customers(connection).nameOf(code);
                    // A chosen code with no customer name is reported, and the name, phone and
                    // stored code keep their values.
                    if (!name) {
                        ui::BigMessageDlg(this, QStringLiteral("Customer not found!"), ui::bmError);
                        return;
                    }
                    edName->setText(*name);
                    // The lookup gives the phone as digits only; it is formatted here the way the
                    // phone edit shows it.
                    edPhone->setText(services::FormatPhone(phone));
                    // The code is stored only after its name was found, so the stored code always
                    // belongs to the name shown.
                    storeCode(code);
                    edPartySize->setFocus(); // its pad opens
                });
            });
}

void PartyEntryDialog::ShowPartyFields(const QString& name, const std::optional<int>& partySize,
                                       const std::optional<int>& pager, const QString& phone,
                                       const QString& notes, const QString& seatingPreference,
                                       const QString& waitStation, const QStringList& waitStations) {
    edName->setText(name);
    edPartySize->setText(NumberText(partySize));
    edPager->setText(NumberText(pager));
    edPhone->setText(phone);
    edNotes->setPlainText(notes);
    // A preference or station not among the items leaves findText at -1, so nothing is chosen.
    cbSeatingPreference->setCurrentIndex(cbSeatingPreference->findText(seatingPreference));
    // The stations are added to what the list already holds; OfferWaitingAreas clears and refills
    // it on each later drop-down.
    cbWaitStation->addItems(waitStations);
    cbWaitStation->setCurrentIndex(cbWaitStation->findText(waitStation));
}

void PartyEntryDialog::ShowStatus(const QString& status) {
    // At most the one key matching the status is down. StatusChoosable enables or disables all
    // three keys together.
    btnWaiting->SetDown(status == data::status::kWaiting);
    btnNotYetArrived->SetDown(status == data::status::kNotYetArrived);
    btnCancelled->SetDown(status == data::status::kCancelled);
    for (touch::TouchKey* button : {btnWaiting, btnNotYetArrived, btnCancelled})
        button->setEnabled(touch::StatusChoosable(status));
}

void PartyEntryDialog::TidyTypedFields() {
    edName->setText(edName->text().trimmed());
    touch::LayOutAsTheCodePad(edPhone);
}

bool PartyEntryDialog::TellInvalidField(const std::optional<InvalidPartyField>& invalid) {
    if (!invalid)
        return false;
    // Example: a blank name shows "A blank "Customer Name" is not valid!" and puts focus on the
    // name edit. The phone field takes focus for any field other than the name and size. Giving
    // true tells the caller that OK must stop.
    ui::BigMessageDlg(this, invalid->Error + QStringLiteral(" is not valid!"), ui::bmError);
    (invalid->Field == PartyField::Name        ? edName
     : invalid->Field == PartyField::PartySize ? edPartySize
                                               : edPhone)
        ->setFocus();
    return true;
}

void PartyEntryDialog::FocusFirstField(bool isNew) {
    // A new party starts at the name. An existing one starts on the bottom bar, so no field's pad
    // opens straight away.
    if (isNew)
        edName->setFocus();
    else
        panelBottom->setFocus();
}

qint64 PartyEntryDialog::PickMinutes(const QString& caption, const QString& optionKey, qint64 minutes,
                                     const QString& niceName) {
    try {
        bool futureOrder = false;
        // When the time entry throws, the error is reported and the minutes passed in are returned
        // unchanged.
        minutes = touch::PromiseTimeEntry::Execute(this, caption, optionKey, minutes, futureOrder);
    } catch (const std::exception& e) {
        ui::TableEditError(0, niceName, e);
    }
    return minutes;
}

void PartyEntryDialog::PostAndClose(const std::function<bool()>& post,
                                    const std::function<void()>& tellChangedElsewhere,
                                    const QString& niceName) {
    try {
        // True from post means the record was written: OK counts and the dialog is accepted. False
        // means the row was changed elsewhere, which is reported before the dialog closes as
        // cancelled.
        if (post()) {
            FOKPressed = true;
            accept();
            return;
        }
        tellChangedElsewhere();
    } catch (const std::exception& e) {
        // When TableEditError gives false, the dialog stays open for another try without changing
        // FOKPressed; otherwise it closes as cancelled.
        if (!ui::TableEditError(1, niceName, e))
            return;
    }
    reject();
}

bool PartyEntryDialog::focusNextPrevChild(bool next) {
    QWidget* leaving = focusWidget();
    // Leaving the walk end or the notes in either direction moves focus to the bottom bar instead
    // of the next child, so Tab does not loop back into the fields.
    if (leaving == m_walkEnd || leaving == edNotes) {
        panelBottom->setFocus();
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

} // namespace reservations
