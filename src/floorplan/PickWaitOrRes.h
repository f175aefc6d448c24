#pragma once

#include "data/Reservations.h"
#include "data/WaitList.h"
#include "floorplan/TableDialogContext.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace floorplan {

// "Choose a Party to Seat": the wait list on the left, today's open reservations on the right; one tap on
// a row picks that party for the table just tapped.
class TformPickWaitOrRes : public QDialog {
    Q_OBJECT
public:
    TformPickWaitOrRes(QWidget* owner, const TableDialogContext& context, const QString& tableCode);

    // 0 nothing picked, 1 a WaitList party, 2 a Reservation; the picked row's "Number", else 0.
    int SourceList() const { return FSourceList; }
    int SourceNumber() const { return FSourceNumber; }

    QTableWidget* gridWaitList;
    QTableWidget* gridReservations;
    QLabel* labFooter;
    ui::RoundedButton* btnCancel;

    // The release of a tap on a grid, anywhere in it, the titles too: picks its current row.
    void gridWaitListMouseUp();
    void gridReservationsMouseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowWaitList();
    void ShowReservations(const QDateTime& serverNow, int yellowMinutes, int redMinutes);

    std::vector<data::WaitingPartyRow> m_waitList;
    std::vector<data::ReservationToSeatRow> m_reservations;
    QString FDiningTableCode;
    int FWaitWarningThreshold = 5;
    int FSourceList = 0;
    int FSourceNumber = 0;
};

namespace PickWaitOrRes {

// 1 when a WaitList party was picked, 2 for a Reservation, with number that row's "Number"; 0 and number 0
// when nothing was.
int Execute(QWidget* owner, const TableDialogContext& context, const QString& tableCode, int& number);

} // namespace PickWaitOrRes
} // namespace floorplan
