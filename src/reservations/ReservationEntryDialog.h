#pragma once

#include "data/Reservations.h"
#include "data/WaitList.h"
#include "reservations/PartyEntryDialog.h"

class QComboBox;

namespace reservations {

// The full-screen dialog "Reservation Entry" that makes a reservation or changes one. The row stays in memory
// until OK writes it; Cancel writes nothing.
class ReservationEntryDialog : public PartyEntryDialog {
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

    const data::ReservationRow& Row() const { return FRow; }

    ui::RoundedButton* btnDateTime;
    ui::RoundedButton* btnEstimatedDuration;
    QCheckBox* ckConfirmed;
    QLabel* labCheckedIn;
    QLabel* dbtCheckedIn;
    QComboBox* edSlot;

private:
    void BuildFields(int slotCount);
    void ShowRow();
    void ShowDateTime();
    // The check-in time, when the party has arrived and has one.
    void ShowCheckIn(bool arrived);
    void btnDateTimeClick();
    void btnEstimatedDurationClick();
    void btnWaitingClick();
    void btnNotYetArrivedClick();
    void btnOKClick();

    data::Reservations& FData;
    data::WaitList FWaitStations;
    core::ServerClock& FClock;
    QString FUserCode;
    data::ReservationRow FRow;
    data::ReservationRow FRead; // the row as it was read, which OK writes over only while it is still so
    bool FNewReservation;
    qint64 FEstStayMinutes = 0;
};

} // namespace reservations
