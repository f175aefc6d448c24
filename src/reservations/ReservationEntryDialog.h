#pragma once

#include "data/Reservations.h"
#include "data/WaitList.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ui {
class DropDownList;
class Panel;
class RoundedButton;
} // namespace ui

namespace touch {
class TouchKey;
}

namespace reservations {

// The full-screen dialog "Reservation Entry" that makes a reservation or changes one. The row stays in memory
// until OK writes it; Cancel writes nothing.
class ReservationEntryDialog : public QDialog {
    Q_OBJECT
public:
    // Number 0 makes a reservation at StartTime in Slot (0-based) and hands back its "Number" when OK wrote
    // it; any other number changes that reservation, StartTime and Slot unused. True when OK wrote the row.
    // The flag is not used.
    static bool Execute(QWidget* owner, int& Number, const QDateTime& StartTime, int Slot, bool Flag);

    // `slotCount` is the option "Reservations Per Interval": the slot list offers that many.
    ReservationEntryDialog(QWidget* owner, data::Reservations& reservations, core::ServerClock& clock,
                           const QString& userCode, const data::ReservationRow& row, bool isNew,
                           int slotCount);

    bool OKPressed() const { return FOKPressed; }
    const data::ReservationRow& Row() const { return FRow; }

    ui::Panel* panelTitle;
    ui::Panel* panelFields;
    ui::Panel* panelBottom;
    QLineEdit* edName;
    ui::RoundedButton* btnCustomerSearch;
    ui::RoundedButton* btnDateTime;
    QLineEdit* edPartySize;
    ui::DropDownList* cbSeatingPreference;
    QLineEdit* edPhone;
    ui::RoundedButton* btnEstimatedDuration;
    ui::DropDownList* cbWaitStation;
    QLineEdit* edPager;
    QPlainTextEdit* edNotes;
    QCheckBox* ckConfirmed;
    touch::TouchKey* btnNotYetArrived;
    touch::TouchKey* btnWaiting;
    touch::TouchKey* btnCancelled;
    QLabel* labCheckedIn;
    QLabel* dbtCheckedIn;
    QComboBox* edSlot;
    ui::RoundedButton* btnOK;
    ui::RoundedButton* btnCancel;

protected:
    // Leaving the pager or the notes for the next field goes to the bottom bar instead.
    bool focusNextPrevChild(bool next) override;

private:
    void BuildFields(int slotCount);
    void BindFields();
    void ShowRow();
    void ShowDateTime();
    void ShowCheckIn();
    void btnCustomerSearchClick();
    void btnDateTimeClick();
    void btnEstimatedDurationClick();
    void btnWaitingClick();
    void btnNotYetArrivedClick();
    void btnOKClick();
    void btnCancelClick();
    // Writes the row; false when it stays open (a database error) or closes unsaved (changed elsewhere).
    bool Post();

    data::Reservations& FData;
    data::WaitList FWaitStations;
    core::ServerClock& FClock;
    QString FUserCode;
    data::ReservationRow FRow;
    QString FReadStatus;
    bool FNewReservation;
    bool FOKPressed = false;
    qint64 FEstStayMinutes = 0;
};

} // namespace reservations
