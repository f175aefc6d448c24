#pragma once

#include "reservations/EntryFields.h"
#include "touch/PadField.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace data {
class WaitList;
enum class PartyList;
} // namespace data

namespace db {
class Connection;
}

namespace ui {
class DropDownList;
class Panel;
class RoundedButton;
} // namespace ui

namespace touch {
class TouchKey;
class WrappedLineEdit;
} // namespace touch

namespace reservations {

// Where the texts of the party's fields go in the record an entry dialog holds until its OK.
struct PartyFieldStores {
    touch::FieldStore name;
    touch::FieldStore partySize;
    touch::FieldStore pager;
    touch::FieldStore phone;
    touch::FieldStore notes;
    touch::FieldStore seatingPreference;
    touch::FieldStore waitStation;
};

// The tops of the party's fields in an entry dialog's block of fields, and the notes' place.
struct PartyFieldPlaces {
    int name;
    int partySize;
    int seatingPreference;
    int phone;
    int waitingArea;
    int pager;
    QRect notes;
};

// What the wait entry and the reservation entry share: a full-screen dialog with its title bar, a centred
// block of fields, the party's fields that the keyboard and the pads fill, the status keys, and the bottom
// bar with OK and Cancel.
class PartyEntryDialog : public QDialog {
    Q_OBJECT
public:
    bool OKPressed() const { return FOKPressed; }
    // Shows the dialog modally over the owner's whole screen; true when OK wrote the record.
    bool ExecuteFilling(QWidget* owner);

    ui::Panel* panelTitle;
    ui::Panel* panelFields;
    ui::Panel* panelBottom;
    QLineEdit* edName;
    ui::RoundedButton* btnCustomerSearch;
    QLineEdit* edPartySize;
    ui::DropDownList* cbSeatingPreference;
    QLineEdit* edPhone;
    ui::DropDownList* cbWaitStation;
    QLineEdit* edPager;
    touch::WrappedLineEdit* edNotes;
    touch::TouchKey* btnNotYetArrived;
    touch::TouchKey* btnWaiting;
    touch::TouchKey* btnCancelled;
    ui::RoundedButton* btnOK;
    ui::RoundedButton* btnCancel;

protected:
    // The title bar, a block of fields of that size in the middle and the bottom bar; Cancel closes unsaved.
    PartyEntryDialog(QWidget* owner, const QString& title, const QSize& fieldsSize);

    QWidget* Fields() const { return m_fields; }
    // A right-aligned caption before a field.
    QLabel* FieldLabel(const QString& text, int left, int top, int width = 240);
    QCheckBox* FieldCheckBox(const QString& text, const QRect& where);
    // Name (with "Search..." beside it), party size, seating preference, phone, waiting area, pager and
    // notes, for a party of that list.
    void BuildPartyFields(const PartyFieldPlaces& places, data::PartyList partyList);
    // The box of the three status keys, their captions after `captionPrefix`.
    void BuildStatusKeys(const QRect& box, const QString& captionPrefix);
    // Binds the party's fields to the record (a wait-list party or a reservation) that the dialog holds until
    // its OK: see BindPartyFields and BindCustomerSearch.
    template <class Row>
    void BindParty(Row& row, data::WaitList& waitStations, db::Connection& connection, QWidget* walkEnd,
                   const QString& niceName) {
        BindPartyFields({[&row](const QString& t) { row.customerName = t; },
                         [&row](const QString& t) { row.partySize = NumberOf(t); },
                         [&row](const QString& t) { row.pager = NumberOf(t); },
                         [&row](const QString& t) { row.phone = t; },
                         [&row](const QString& t) { row.notes = t; },
                         [&row](const QString& t) { row.seatingPreference = t; },
                         [&row](const QString& t) { row.waitStation = t; }},
                        waitStations, walkEnd, niceName);
        BindCustomerSearch(
            connection, [&row](const QString& code) { row.customerCode = code; }, niceName);
    }
    // The record's party in the fields and its status on the keys. The record is a copy: the fields write
    // back into the bound one as they are filled.
    template <class Row> void ShowParty(const Row row, const QStringList& waitStations) {
        ShowPartyFields(row.customerName, row.partySize, row.pager, row.phone, row.notes,
                        row.seatingPreference, row.waitStation, waitStations);
        ShowStatus(row.status);
    }
    // What the keys typed, as the pads would have stored it: the name without blanks around it (so that a
    // name of blanks alone counts as blank), the phone laid out. OK calls it before its checks.
    void TidyTypedFields();
    // Tells the field at fault, if any, and enters it, which opens its pad; true when there was one.
    bool TellInvalidField(const std::optional<InvalidPartyField>& invalid);
    // A new party starts in the name, whose keyboard opens with the dialog; a changed one on the bottom bar.
    void FocusFirstField(bool isNew);
    // The minutes picker over this dialog; a failure to store the choice is told with niceName.
    qint64 PickMinutes(const QString& caption, const QString& optionKey, qint64 minutes,
                       const QString& niceName);

    // OK's write: `post` writes the record, false when another station changed it first, which
    // `tellChangedElsewhere` tells. Written, the dialog closes with OK; refused, it closes unsaved; a failure
    // the host may try again keeps it open.
    void PostAndClose(const std::function<bool()>& post, const std::function<void()>& tellChangedElsewhere,
                      const QString& niceName);

    bool focusNextPrevChild(bool next) override;

    bool FOKPressed = false;

private:
    // Each field's pad opens as the field is entered, and every change reaches the record; the waiting areas
    // are offered from `waitStations` as their list drops down. Leaving `walkEnd` or the notes goes to the
    // bottom bar.
    void BindPartyFields(const PartyFieldStores& stores, data::WaitList& waitStations, QWidget* walkEnd,
                         const QString& niceName);
    // "Search...", shown while the restaurant has customers, opens the customer lookup: the customer chosen
    // there fills the name and the phone, its code goes to `storeCode`, and the party size's pad opens. A
    // code the customer file does not hold is told as "Customer not found!".
    void BindCustomerSearch(db::Connection& connection, touch::FieldStore storeCode, const QString& niceName);
    void ShowPartyFields(const QString& name, const std::optional<int>& partySize,
                         const std::optional<int>& pager, const QString& phone, const QString& notes,
                         const QString& seatingPreference, const QString& waitStation,
                         const QStringList& waitStations);
    // The status keys down by the status, and usable only while it is one they set.
    void ShowStatus(const QString& status);

    QWidget* m_fields;
    QWidget* m_walkEnd = nullptr;
};

} // namespace reservations
